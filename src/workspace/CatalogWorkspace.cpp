/*
 * Carries out the commands on one music catalogue: opening or creating it, sorting, searching,
 * scanning discs, editing, deleting, building albums, exporting and printing. A catalogue is
 * connected first, then Load fills tracks_ from the database through gridQuery_; a search fills
 * search_ from the rows of tracks_, so a new sort order has to be followed by a new search.
 * Commands that act on what the user sees take GridInView, the others work on tracks_ directly.
 * Scan, album and export plan and ask on the calling thread, then lend the shared connection to
 * RunInBackground and show their result once it returns. Views follow along through the signals.
 */
#include "workspace/CatalogWorkspace.h"

#include "browser/ColumnLayout.h"
#include "browser/TrackLoad.h"
#include "catalog/CatalogAddress.h"
#include "catalog/ConnectionString.h"
#include "catalog/NewCatalog.h"
#include "catalog/ServerConnection.h"
#include "editing/DiscEdit.h"
#include "editing/TrackDelete.h"
#include "output/BuildAlbum.h"
#include "output/ExportRows.h"
#include "output/OutputEnvironment.h"
#include "platform/IniFile.h"
#include "platform/SafeWrite.h"
#include "platform/Ui.h"
#include "platform/WorkProgress.h"
#include "scan/ScanQuestions.h"
#include "workspace/BackgroundWork.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMetaMethod>
#include <QSaveFile>

namespace {

// The grid column shown second, whose order search results take instead of the path order.
constexpr int SecondColumn = 2;

}  // namespace

CatalogWorkspace::CatalogWorkspace(Ui& ui, Platform& platform, QObject* parent)
    : QObject(parent), ui_(ui), platform_(platform)
{}

// The order is spelled out rather than left to the members' own destruction: the grid's query is
// reset while the connection is still open, and only then is the connection closed.
CatalogWorkspace::~CatalogWorkspace()
{
    gridQuery_.Reset();
    connection_.Close();
}

QString CatalogWorkspace::OpenCatalogName() const
{
    return catalogOpen_ ? CatalogDisplayName(connection_, openCatalogPath_) : QString();
}

// Row 0 is the header, so a count of 2 means one row below it. A catalogue with a single track has
// that count too, and its filled Track cell is what tells it from an empty one.
bool CatalogWorkspace::TracksLoaded() const
{
    // No catalogue: row 1 has an empty Track cell and the grid has two rows.
    return !(tracks_.RowCount() == 2 && tracks_.Cell(settings_.Columns[LogicalColumn::Track], 1).isEmpty());
}

// With no background_ set, the work runs in line on the calling thread and asks the ui it was
// given. In both cases the call returns after the work has ended, so work may capture the caller's
// locals by reference, and whatever the work throws reaches the caller.
void CatalogWorkspace::RunInBackground(const QString& title, WorkProgress& progress, Ui& ui,
                                       const std::function<void(Ui& ui)>& work)
{
    if (background_)
        background_->Run(title, progress, ui, work);
    else
        work(ui);
}

// False means the connection failed and the user has been told. An error while the rows load is
// not turned into false but thrown on to the caller.
bool CatalogWorkspace::OpenCatalog(const QString& connectionText, const QString& whyMissing)
{
    if (!ConnectCatalog(connectionText, whyMissing))
        return false;
    Load(SortModeOf(LogicalColumn::Disc), true);
    return true;
}

// Connects without loading any rows. A failure drops the open path and cuts the grid to two rows
// before the message appears, so the views have already been told when the user reads it. The
// message takes its path from settings_.CatalogPath, which the caller must have set to the
// catalogue being tried.
bool CatalogWorkspace::ConnectCatalog(const QString& connectionText, const QString& whyMissing)
{
    const OpenOutcome outcome = OpenCatalogConnection(connection_, connectionText, lists_);
    catalogOpen_ = outcome == OpenOutcome::Success;
    if (!catalogOpen_) {
        openCatalogPath_.clear();
        tracks_.SetRowCount(2);
        emit CatalogChanged();
        QString message = OpenFailureMessage(outcome, settings_.CatalogPath, connection_.ServerOpenError());
        if (!whyMissing.isEmpty())
            message += QStringLiteral("\n\n") + whyMissing;
        ui_.Message(Ui::Kind::Warning, message, Ui::Ok);
        return false;
    }
    // Reached on success alone: after a failed attempt keptCatalog_ still holds the earlier path,
    // while settings_.CatalogPath already names the one that would not open.
    keptCatalog_ = settings_.CatalogPath;
    openCatalogPath_ = settings_.CatalogPath;
    // Load records the sort mode but not the direction, so the direction is set here to match the
    // ascending load that OpenCatalog does next.
    sort_.SortAscending = true;
    emit CatalogChanged();
    return true;
}

void CatalogWorkspace::OpenCatalogFile()
{
    Ui::OpenFileRequest request;
    request.Title = QStringLiteral("Open Catalog...");
    request.Filter = QStringLiteral("Access Database Files (*.MDB);;All Files (*)");
    request.InitialPath = QFileInfo(settings_.CatalogPath).absolutePath();
    const std::optional<QString> chosen = ui_.OpenFile(request);
    if (!chosen)
        return;
    OpenCatalogAt(*chosen);
}

void CatalogWorkspace::OpenCatalogAt(const QString& path)
{
    // Search results belong to the catalogue being left, so the view goes back to all tracks
    // before the path changes.
    if (SearchShown())
        ShowAllTracks(false);
    settings_.CatalogPath = QFileInfo(path).absoluteFilePath();
    OpenCatalog(BuildConnectionString(settings_.ConnectionTemplate, settings_.CatalogPath));
}

void CatalogWorkspace::CreateCatalogFile()
{
    Ui::SaveFileRequest request;
    request.Title = QStringLiteral("New Catalog...");
    request.Filter = QStringLiteral("Access Database Files (*.MDB);;All Files (*)");
    request.DefaultSuffix = QStringLiteral("mdb");
    request.InitialPath = QFileInfo(settings_.CatalogPath).absolutePath();
    request.ConfirmOverwrite = false;  // an existing file is refused below, never replaced
    std::optional<QString> chosen = ui_.SaveFile(request);
    if (!chosen)
        return;
    QString path = QFileInfo(*chosen).absoluteFilePath();
    // A typed name without a suffix gets one: "Music" becomes "Music.mdb", while "Music.old" stays
    // as it is. This has to come before the existence test, which must look at the final name.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".mdb");
    const QString exists = QStringLiteral("The file %1 exists already").arg(QDir::toNativeSeparators(path));
    // QFileInfo::exists follows links and is false for a link whose target is gone; the isSymLink
    // test refuses such a name as well.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        ui_.Message(Ui::Kind::Warning, exists, Ui::Ok);
        return;
    }
    try {
        // The busy cursor lives inside the try block, so it is already gone when the handler below
        // shows its message.
        BusyCursor busy(ui_);
        CreateEmptyCatalog(path);
    } catch (const CatalogExistsError&) {
        ui_.Message(Ui::Kind::Warning, exists, Ui::Ok);  // made meanwhile by another program
        return;
    }
    OpenCatalogAt(path);
}

void CatalogWorkspace::SetGridHeaders() { ::SetGridHeaders(tracks_, settings_.Columns); }

void CatalogWorkspace::UseColumnLayout(const IniFile& ini)
{
    // The layout fills settings_.Columns, which the headers are then placed by, so the two calls
    // cannot change places.
    BuildColumnLayout(tracks_, settings_.Columns, ini);
    SetGridHeaders();
}

namespace {

// The request points into lists instead of copying the genre tables, so lists must outlive it;
// both callers pass the workspace's own lists_. A null progress means that none is shown.
TrackLoadRequest LoadRequest(int mode, bool ascending, const CatalogLists& lists, ProgressDisplay* progress)
{
    TrackLoadRequest request;
    request.Mode = mode;
    request.Ascending = ascending;
    request.GenreNames = &lists.GenreNames;
    request.GenreIds = &lists.GenreIds;
    request.Progress = progress;
    return request;
}

}  // namespace

// Sends the rows to out and leaves tracks_, the sort state and the signals alone. It shares
// gridQuery_ with Load, so the two must not run at the same time.
void CatalogWorkspace::ListRows(int mode, bool ascending, TrackRowOutput& out)
{
    StreamTrackRows(gridQuery_, out, LoadRequest(mode, ascending, lists_, nullptr));
}

// Fills tracks_ in the given order. The caller must store the direction in sort_.SortAscending
// itself, since just the mode is recorded here.
void CatalogWorkspace::Load(int mode, bool ascending)
{
    BusyCursor busy(ui_);
    // Whatever happens, the views come back.
    struct Ended {
        CatalogWorkspace& Owner;
        ~Ended() { emit Owner.LoadEnded(); }
    };
    emit LoadStarting();
    // Its destructor sends LoadEnded on a normal return and on an exception alike. RowsReset, by
    // contrast, is skipped when the fill throws. Being declared after busy, it goes first, so
    // LoadEnded is sent while the busy cursor still shows.
    const Ended ended{*this};
    sort_.SortMode = mode;
    // Set before the fill, so a load that fails counts as well; Scan reads it to decide whether
    // there is a grid to bring up to date.
    gridLoaded_ = true;
    FillTrackGrid(tracks_, gridQuery_, settings_.Columns, LoadRequest(mode, ascending, lists_, loadProgress_));
    emit RowsReset();
    ReportSelection(tracks_);
}

void CatalogWorkspace::ReloadIfDue()
{
    // Server() is null for a catalogue that is not on a server. TakeReloadDue clears the flag as
    // it reads it, so one notice leads to one reload.
    if (connection_.Server() && connection_.Server()->TakeReloadDue())
        Reload();
}

// Takes x as a position in the grid, not as a logical column, and turns it into a sort mode. The
// next direction must be worked out before Load, because it depends on the old mode in sort_,
// which Load overwrites.
void CatalogWorkspace::SortByGridColumn(int x, bool fromSearchGrid)
{
    const int mode = SortModeOf(SortColumnFor(settings_.Columns, x, fromSearchGrid));
    sort_.SortAscending = NextSortAscending(sort_, mode);
    Load(mode, sort_.SortAscending);
    emit SortChanged();
    if (SearchShown()) {
        RerunSearch();
        emit SortChanged();
    }
}

// Tells which sort a search would settle on, without sorting anything. Path order gives way to the
// column at SecondColumn, ascending, the same column that ShowResults switches to; other modes
// come back unchanged.
SortState CatalogWorkspace::SearchedSort(int mode, bool ascending) const
{
    if (SortColumnOf(mode) != LogicalColumn::Path)
        return {mode, ascending};
    return {SortModeOf(SortColumnFor(settings_.Columns, SecondColumn, false)), true};
}

void CatalogWorkspace::SortBy(LogicalColumn column)
{
    // Turns the logical column into its grid position. Positions run from 0 to ColCount() - 1, so
    // with 8 columns an index of 8 or more stands for a hidden one.
    const int x = settings_.Columns[column];
    if (x >= tracks_.ColCount())
        return;  // a hidden column cannot be sorted by
    SortByGridColumn(x, false);
}

void CatalogWorkspace::ToggleColumn(LogicalColumn column)
{
    IniFile ini(settingsPath_);
    try {
        ::ToggleColumn(tracks_, settings_.Columns, ini, column);
    } catch (...) {
        emit ColumnsChanged();  // the layout stayed as it was
        throw;
    }
    // The change has moved columns to other positions, so the headers and then the rows are
    // written again by the new indexes.
    emit ColumnsChanged();
    SetGridHeaders();
    Reload();
}

// The duplicate groups describe rows of search_ and are meaningless for any other view, so they
// are dropped on leaving it. ShownChanged is sent even when the view stays the same, as after a
// repeated search.
void CatalogWorkspace::SetShown(Showing shown)
{
    shown_ = shown;
    if (shown != Showing::Duplicates)
        groups_ = {};
    emit ShownChanged();
}

void CatalogWorkspace::ShowAllTracks(bool keepResultWidths)
{
    // The widths are taken over before SetShown, after which SearchShown would be false and the
    // result grid no longer counted as the one in view.
    if (keepResultWidths && SearchShown())
        for (int c = 0; c < tracks_.ColCount(); ++c)
            tracks_.SetColWidth(c, search_.ColWidth(c));
    SetShown(Showing::AllTracks);
    ReportSelection(tracks_);
}

bool CatalogWorkspace::Find(const FindCriteria& criteria)
{
    // Kept first, so that RerunSearch can repeat the search after a sort or an edit. RerunSearch
    // passes findCriteria_ itself, in which case this assigns the member to itself and criteria
    // stays valid.
    findCriteria_ = criteria;
    if (FillSearchGrid(tracks_, settings_.Columns, criteria, search_) == 0) {
        ShowAllTracks(false);
        ui_.Message(Ui::Kind::Information, QStringLiteral("Unable to find any matches"), Ui::Ok);
        return false;
    }
    SetShown(Showing::FindResults);
    ShowResults();
    return true;
}

bool CatalogWorkspace::FindDuplicates(const DuplicateCriteria& criteria)
{
    duplicateCriteria_ = criteria;
    // The groups stay local until some are found; with none, ShowAllTracks clears the old groups_
    // on its way through SetShown.
    DuplicateGroups groups = FillDuplicatesGrid(tracks_, settings_.Columns, criteria, search_);
    if (groups.Count() == 0) {
        ShowAllTracks(false);
        ui_.Message(Ui::Kind::Information, QStringLiteral("Unable to find any duplicates"), Ui::Ok);
        return false;
    }
    // Before the path sort gives way, whose reload runs the search again.
    groups_ = std::move(groups);
    SetShown(Showing::Duplicates);
    ShowResults();
    return true;
}

// May search a second time. When the grid is in path order, SortByGridColumn reloads it by the
// second column and calls RerunSearch, which runs Find or FindDuplicates and comes back here; the
// sort mode is then no longer Path and the round ends. The view must therefore be set with
// SetShown beforehand, or RerunSearch would find nothing to repeat.
void CatalogWorkspace::ShowResults()
{
    // The results are never in path order: the path sort gives way to the
    // column shown second, which reloads the grid and searches again.
    if (SortColumnOf(sort_.SortMode) == LogicalColumn::Path)
        SortByGridColumn(SecondColumn, false);
    ReportSelection(search_);
}

void CatalogWorkspace::RerunSearch()
{
    if (shown_ == Showing::Duplicates)
        FindDuplicates(duplicateCriteria_);
    else if (shown_ == Showing::FindResults)
        Find(findCriteria_);
}

void CatalogWorkspace::ApplySelection(SelectCommand command)
{
    ApplySelectCommand(GridInView(), settings_.Columns, command);
}

void CatalogWorkspace::SelectRandom(std::optional<int> count, bool localDrivesOnly)
{
    // An empty count means that the user is asked, and an empty answer ends the command. A count
    // of 0 is a given value and does not ask.
    const std::optional<int> wanted = count ? count : AskRandomCount(ui_);
    if (!wanted)
        return;
    RandomSelect(GridInView(), settings_.Columns, *wanted, localDrivesOnly, ui_, rng_);
}

void CatalogWorkspace::MarkAllButFirstCopies()
{
    if (!DuplicatesShown())
        return;
    MarkAllButFirstInEachGroup(search_, groups_);
    ReportSelection(search_);
}

void CatalogWorkspace::ReportSelection(const TrackGrid& grid)
{
    // A pass over every row: only for a status line that someone shows.
    if (!isSignalConnected(QMetaMethod::fromSignal(&CatalogWorkspace::StatusChanged)))
        return;
    emit StatusChanged(SelectionStatusText(grid, settings_.Columns));
}

// An outcome with neither Added nor Cancelled set means that no plan was made or that the disc
// could not be written; in both cases there is nothing to reload.
CatalogWorkspace::ScanOutcome CatalogWorkspace::Scan(ScanKind kind, ScanQuestions& questions, Ui& ui)
{
    if (SearchShown())
        ShowAllTracks(false);
    ScanEnvironment env{ui, platform_, connection_, lists_.FileTypes, settings_.CDDrive, questions};
    const auto plan = PlanScan(kind, env);
    if (!plan)
        return {};
    // The work borrows the workspace's connection: nothing else uses it
    // meanwhile.
    WorkProgress progress;
    ScanOutcome outcome;
    QStringList unreadable;
    try {
        RunInBackground(QStringLiteral("Scan Disc"), progress, ui, [&](Ui& workUi) {
            // A second environment for the work: it asks through workUi, which may have to pass
            // questions to another thread, and it carries the progress and the lists that planning
            // did not need.
            ScanEnvironment workEnv{workUi,    platform_, connection_, lists_.FileTypes, settings_.CDDrive,
                                    questions, &progress, &lists_};
            outcome.Added = WalkAndWrite(kind, workEnv, *plan, &unreadable);
        });
    } catch (const WorkCancelled&) {
        ui.Message(Ui::Kind::Information, QStringLiteral("Scan cancelled: nothing was changed"), Ui::Ok);
        outcome.Cancelled = true;
        return outcome;
    }
    if (!outcome.Added)
        return outcome;  // another program took the disc or its name meanwhile: warned, nothing changed
    ui.Message(Ui::Kind::Information, QString::number(*outcome.Added) + QStringLiteral(" tracks added"), Ui::Ok);
    // The questions object is offered the full list first; the shortened message box follows only
    // when it answers false.
    if (!unreadable.isEmpty() && !questions.TellUnreadableFolders(unreadable)) {
        // A name of a few lines at most: the message box keeps its Ok on the screen.
        constexpr int LongestShownFolder = 120;
        ui.Message(Ui::Kind::Warning, UnreadableFoldersWarning(unreadable, LongestShownFolder), Ui::Ok);
    }
    // A caller that never loaded the grid is spared a reload.
    if (gridLoaded_)
        Reload();
    return outcome;
}

namespace {

std::array<QString, 3> GenreCellsOf(const TrackGrid& grid, const ColumnIndex& columns, int row)
{
    return {grid.Cell(columns[LogicalColumn::Genre1], row), grid.Cell(columns[LogicalColumn::Genre2], row),
            grid.Cell(columns[LogicalColumn::Genre3], row)};
}

}  // namespace

// Takes a snapshot of the current row: EditTrack finds the track in the catalogue by the old texts
// and patches the grid by the row number. The grid must not be reloaded or sorted in between, or
// the number would point at another track.
std::optional<CatalogWorkspace::TrackToEdit> CatalogWorkspace::CurrentTrackToEdit() const
{
    const ColumnIndex& cols = settings_.Columns;
    const int row = tracks_.Row();
    if (!TracksLoaded() || !IsTrackRow(tracks_, cols, row))
        return std::nullopt;
    return TrackToEdit{row, RowTexts(tracks_, cols, row), GenreCellsOf(tracks_, cols, row),
                       IsApplicationRow(tracks_, cols, row)};
}

void CatalogWorkspace::EditTrack(const TrackToEdit& track, const TrackChange& change)
{
    // A failure goes to the error dialog and leaves the row as it was; a
    // track that another program removed meanwhile is not shown changed.
    if (UpdateTrack(connection_, lists_, track.Old, change, track.Application) > 0)
        PatchEditedRow(tracks_, settings_.Columns, track.Row, lists_, change, track.Application);
}

std::optional<CatalogWorkspace::TracksToEdit> CatalogWorkspace::TracksInViewToEdit()
{
    const ColumnIndex& cols = settings_.Columns;
    if (!TracksLoaded())
        return std::nullopt;
    const TrackGrid& grid = GridInView();
    const int current = grid.Row();
    // Artist, album and genres come from the current row alone, while the loop below gathers the
    // track names of the whole view.
    TracksToEdit tracks{grid.Cell(cols[LogicalColumn::Artist], current),
                        grid.Cell(cols[LogicalColumn::Album], current),
                        GenreCellsOf(grid, cols, current),
                        {},
                        {}};
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (!IsTrackRow(grid, cols, r))
            continue;
        // Names and Rows grow together, so one index serves both. If rows 1 and 3 are tracks and
        // row 2 is not, Rows is {1, 3}, and choosing index 1 means grid row 3.
        tracks.Names << RowTexts(grid, cols, r).Track;
        tracks.Rows.push_back(r);
    }
    if (tracks.Rows.empty())
        return std::nullopt;
    return tracks;
}

// The numbers in chosen are indexes into tracks.Rows, not grid rows, and must lie within it. The
// texts are read from the grid in view, which must be the same, unchanged one that
// TracksInViewToEdit looked at.
void CatalogWorkspace::EditTracks(const TracksToEdit& tracks, const std::vector<int>& chosen, const BatchFields& fields)
{
    const TrackGrid& grid = GridInView();
    const ColumnIndex& cols = settings_.Columns;
    std::vector<BatchItem> items;
    items.reserve(chosen.size());
    for (const int i : chosen)
        items.push_back({RowTexts(grid, cols, tracks.Rows[i]), IsApplicationRow(grid, cols, tracks.Rows[i])});
    {
        BusyCursor busy(ui_);
        BatchUpdate(connection_, lists_, fields, items);
    }
    // The order matters: the search reads tracks_, so it would show the old texts if it ran before
    // the reload.
    Reload();
    if (SearchShown())
        RerunSearch();
}

void CatalogWorkspace::DeleteCurrentTrack()
{
    const ColumnIndex& cols = settings_.Columns;
    const int row = tracks_.Row();
    if (row < 1 || !TracksLoaded() || !IsTrackRow(tracks_, cols, row))
        return;
    const TrackTexts texts = RowTexts(tracks_, cols, row);
    if (ui_.Message(Ui::Kind::Confirmation,
                    QStringLiteral("Are you sure that you want to delete the track \"") + texts.Track +
                        QStringLiteral("\"?"),
                    Ui::Yes | Ui::No) != Ui::Yes)
        return;
    // The catalogue goes first: if the delete throws, the row stays in the grid. One row is then
    // taken out without a reload.
    DeleteTrack(connection_, texts, tracks_.Cell(cols[LogicalColumn::Disc], row));
    RemoveTrackRow(tracks_, cols, row);
    ReportSelection(tracks_);
}

// The row merely supplies the disc's name; the delete goes by that name and takes all its tracks,
// so the grid is reloaded instead of patched.
void CatalogWorkspace::DeleteCurrentDisc()
{
    const ColumnIndex& cols = settings_.Columns;
    const int row = tracks_.Row();
    if (row < 1 || !IsTrackRow(tracks_, cols, row))
        return;
    const QString disc = tracks_.Cell(cols[LogicalColumn::Disc], row);
    if (ui_.Message(Ui::Kind::Confirmation,
                    QStringLiteral("Are you sure that you want to delete the disc \"") + disc +
                        QStringLiteral("\" (all tracks will be removed)?"),
                    Ui::Yes | Ui::No) != Ui::Yes)
        return;
    // A disc that another program removed meanwhile is simply gone after the reload.
    DeleteDiscNamed(connection_, disc);
    Reload();
}

void CatalogWorkspace::RenameCurrentDisc()
{
    const ColumnIndex& cols = settings_.Columns;
    const int row = tracks_.Row();
    if (row < 1 || !TracksLoaded() || !IsTrackRow(tracks_, cols, row))
        return;
    const QString disc = tracks_.Cell(cols[LogicalColumn::Disc], row);
    // Local discs are turned away before the user is asked for a name.
    if (IsLocalRow(tracks_, cols, row)) {
        ui_.Message(Ui::Kind::Warning, LocalDiscRefusal, Ui::Ok);
        return;
    }
    const std::optional<QString> name =
        ui_.InputBox(QStringLiteral("Edit Disc..."), QStringLiteral("Please enter the new name for this disc"), disc);
    if (!name)
        return;
    const RenameResult result = RenameDisc(connection_, disc, *name);
    // The refusal is shown once the write lock is given back.
    if (const QString refusal = RenameRefusal(result, *name); !refusal.isEmpty()) {
        ui_.Message(Ui::Kind::Warning, refusal, Ui::Ok);
        return;
    }
    Reload();
}

// The names come from the loaded grid, not from the database, so a grid without discs gives the
// warning and no list.
std::optional<QStringList> CatalogWorkspace::DiscsForApplication()
{
    QStringList discs = GridDiscNames(tracks_, settings_.Columns);
    if (discs.isEmpty()) {
        ui_.Message(Ui::Kind::Warning,
                    QStringLiteral("No discs exist to add an application to. Unable to add application"), Ui::Ok);
        return std::nullopt;
    }
    return discs;
}

void CatalogWorkspace::AddApplication(const QString& discName, const QString& appName)
{
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    const QString fileName = ApplicationFileName(locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                                                 locale.toString(now.time(), QLocale::LongFormat));
    // The leading :: is needed: inside this method the plain name would find the member itself,
    // which hides the free function.
    if (!::AddApplication(connection_, discName, appName, fileName)) {
        ui_.Message(Ui::Kind::Warning, QStringLiteral("Unable to locate disc in database. Unable to add application"),
                    Ui::Ok);
        return;
    }
    Reload();
}

namespace {

// The values are matched by position, so their order must follow the fields of PlayerSettings.
// DirSendOtherAudio is not among them; SendFolderToPlayer sets it afterwards.
PlayerSettings PlayersOf(const MainSettings& s) { return {s.WinAmpPath, s.PlayerPath, s.DirSendMP3, s.DirSendWAV}; }

// The album settings for one command; what the build decided stays, even
// when it ends in an error.
class AlbumSettingsOf {
public:
    explicit AlbumSettingsOf(MainSettings& s) : s_(s), Album{s.AlbumPath, s.ClearAlbumPath} {}
    // Writes the album settings back on each way out, including a return without a plan and a
    // cancelled copy. An instance must therefore live until the command has finished, and copying
    // is ruled out so that two of them cannot write over each other.
    ~AlbumSettingsOf()
    {
        s_.AlbumPath = Album.AlbumPath;
        s_.ClearAlbumPath = Album.ClearAlbumPath;
    }
    AlbumSettingsOf(const AlbumSettingsOf&) = delete;
    AlbumSettingsOf& operator=(const AlbumSettingsOf&) = delete;

private:
    MainSettings& s_;

public:
    AlbumSettings Album;
};

bool AnyMarked(const TrackGrid& grid)
{
    for (int row = 1; row < grid.RowCount(); ++row)
        if (IsMarked(grid, row))
            return true;
    return false;
}

}  // namespace

// The grid is the one in view at the moment of the call, so the environment is made afresh for
// each command and not kept across a change of view. OwnFiles names the catalogue and the settings
// file as protected.
OutputEnvironment CatalogWorkspace::OutputEnvironmentFor(Ui& ui)
{
    OutputEnvironment env{ui, platform_, connection_, GridInView(), settings_.Columns, settings_.CDDrive};
    env.OwnFiles = ProtectedFiles{settings_.CatalogPath, settingsPath_};
    return env;
}

OutputEnvironment CatalogWorkspace::OutputEnv() { return OutputEnvironmentFor(ui_); }

void CatalogWorkspace::OpenSelected(const QString& applicationTitle)
{
    OutputEnvironment env = OutputEnv();
    OpenSelectedRow(env, applicationTitle);
}

// Results go into the caller's copies and counts as the work proceeds, not into a return value, so
// they survive a WorkCancelled; BuildAlbum needs them for its summary of a cancelled copy.
void CatalogWorkspace::CopyAlbumInBackground(const OutputEnvironment& env, const AlbumPlan& plan, QStringList& copies,
                                             AlbumCounts& counts)
{
    // The work reads a copy of the marked rows and borrows the workspace's
    // connection: nothing else uses either meanwhile.
    TrackGrid marked;
    CopyMarkedRows(env.Grid, marked);
    WorkProgress progress;
    RunInBackground(QStringLiteral("Build Album"), progress, env.Ui, [&](Ui& workUi) {
        OutputEnvironment workEnv{workUi,   platform_, connection_, marked, settings_.Columns, settings_.CDDrive,
                                  &progress};
        workEnv.Prompts = env.Prompts;
        CopyAlbum(workEnv, plan, copies, counts);
    });
}

CatalogWorkspace::AlbumOutcome CatalogWorkspace::BuildAlbum(AlbumQuestions& questions, Ui& ui, AlbumPrompts* prompts)
{
    OutputEnvironment env = OutputEnvironmentFor(ui);
    env.Prompts = prompts;
    AlbumSettingsOf settings(settings_);
    AlbumOutcome outcome;
    const auto plan = PlanAlbum(env, settings.Album, questions);
    if (!plan)
        return outcome;
    // Set before the copying starts, so a cancelled build reports both Planned and Cancelled,
    // while a build given up during planning reports neither.
    outcome.Planned = true;
    QStringList copies;
    try {
        CopyAlbumInBackground(env, *plan, copies, outcome.Counts);
    } catch (const WorkCancelled&) {
        ui.Message(Ui::Kind::Information, AlbumCancelledSummary(outcome.Counts, *plan), Ui::Ok);
        outcome.Cancelled = true;
        return outcome;
    }
    ui.Message(Ui::Kind::Information, AlbumSummary(outcome.Counts), Ui::Ok);
    return outcome;
}

void CatalogWorkspace::SendMarkedToPlayer(HandOffTarget target, AlbumQuestions& questions)
{
    OutputEnvironment env = OutputEnv();
    AlbumSettingsOf settings(settings_);
    // SendSelection gets the copying as a callback and decides itself whether an album has to be
    // built. A WorkCancelled from the copy is not caught here and passes through SendSelection.
    SendSelection(env, PlayersOf(settings_), target, settings.Album, questions,
                  [&](const AlbumPlan& plan, QStringList& copies, AlbumCounts& counts) {
                      CopyAlbumInBackground(env, plan, copies, counts);
                  });
}

void CatalogWorkspace::SendFolderToPlayer(HandOffTarget target, bool collectAllAudio)
{
    OutputEnvironment env = OutputEnv();
    PlayerSettings players = PlayersOf(settings_);
    players.DirSendOtherAudio = collectAllAudio;
    SendDirectory(env, players, target);
}

PlayList CatalogWorkspace::MarkedPlayList(Ui& ui)
{
    OutputEnvironment env = OutputEnvironmentFor(ui);
    return ::MarkedPlayList(env);
}

bool CatalogWorkspace::AnyMarkedInView() { return AnyMarked(GridInView()); }

void CatalogWorkspace::ExportInView(bool markedOnly, ExportFormat format)
{
    TrackGrid& grid = GridInView();
    const bool csv = format == ExportFormat::Csv;
    const QString suffix = csv ? QStringLiteral("csv") : QStringLiteral("json");
    const QString folder = exportFolder_.isEmpty() ? QDir::homePath() : exportFolder_;
    // The proposed name drops just the last suffix: for a catalogue "My.Songs.mdb" it is
    // "My.Songs", and a CSV export proposes "My.Songs.csv". Without a catalogue path it is
    // "Catalog".
    const QString name = QFileInfo(settings_.CatalogPath).completeBaseName();
    const auto file = ui_.SaveFile(
        {QStringLiteral("Export"), csv ? QStringLiteral("CSV (*.csv)") : QStringLiteral("JSON (*.json)"), suffix,
         QDir(folder).filePath((name.isEmpty() ? QStringLiteral("Catalog") : name) + '.' + suffix)});
    if (!file)
        return;
    // Remembered ahead of the refusal check, so the next export starts in this folder even if this
    // one is refused or fails.
    exportFolder_ = QFileInfo(*file).absolutePath();
    const QString refusal = ProtectedFiles{settings_.CatalogPath, settingsPath_}.RefusalFor(*file);
    if (!refusal.isEmpty()) {
        ui_.Message(Ui::Kind::Warning, refusal, Ui::Ok);
        return;
    }

    // The file appears only when it is complete: a cancel or a failure
    // leaves none.
    NativeSaveFile savedFile(*file);
    QSaveFile& saved = savedFile.File();
    const auto failed = [&](const QString& reason) {
        saved.cancelWriting();
        // Both values go into one arg call, which fills the places in a single pass; a "%2" within
        // the file name is left as it is.
        ui_.Message(Ui::Kind::Warning, QStringLiteral("Unable to write %1: %2").arg(*file, reason), Ui::Ok);
    };
    if (!saved.open(QIODevice::WriteOnly)) {
        failed(saved.errorString());
        return;
    }
    // The work reads the grid in view and borrows the workspace's
    // connection: nothing else touches either meanwhile.
    WorkProgress progress;
    ExportWriter writer(saved, format);
    qint64 count = 0;
    try {
        RunInBackground(QStringLiteral("Export"), progress, ui_, [&](Ui& workUi) {
            OutputEnvironment env{workUi,   platform_, connection_, grid, settings_.Columns, settings_.CDDrive,
                                  &progress};
            count = ExportGridRows(env, lists_, markedOnly, writer);
        });
    } catch (const WorkCancelled&) {
        // A cancel ends without a message, unlike other errors, which are thrown on to the caller.
        saved.cancelWriting();
        return;
    } catch (...) {
        saved.cancelWriting();
        throw;
    }
    // One string carries the result of both steps: the file is committed only if the writer
    // finished well, and an empty reason means that both succeeded.
    const QString reason = writer.Finish() ? savedFile.Commit() : writer.ErrorString();
    if (!reason.isEmpty()) {
        failed(reason);
        return;
    }
    // The count is filled in first and the file name last, so a percent sign with a digit in the
    // name is not taken for a place to fill.
    emit Notice(QStringLiteral("%1 tracks exported to %2").arg(count).arg(*file));
}

// The grid and the columns are handed over as pointers into this workspace, so the source must not
// outlive it, and it should be used before the view or the columns change.
PrintSource CatalogWorkspace::PrintSourceInView()
{
    PrintSource source;
    source.Grid = &GridInView();
    source.Columns = &settings_.Columns;
    source.IsTrackGrid = !SearchShown();
    source.CatalogName = OpenCatalogName();
    return source;
}
