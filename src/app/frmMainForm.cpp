/*
 * Builds the main window and runs start-up, loading, sorting and closing around one connection and
 * one query. FormCreate builds the widgets, shows the splash window, reads the settings and then
 * opens the catalogue. Opening a catalogue and choosing a sort both end in LoadTrackGrid, which
 * refills tracks_ for the track grid; the Find results live in a second grid laid over it. Closing
 * writes all settings in one go, unless work is still running, in which case the close is put off
 * until that has stopped.
 */
#include "app/frmMainForm.h"

#include "app/AppTitle.h"
#include "app/JukoraApplication.h"
#include "app/frmProgress.h"
#include "app/frmSplash.h"
#include "browser/ColumnLayout.h"
#include "browser/Selection.h"
#include "browser/TrackLoad.h"
#include "browser/forms/GridDelegate.h"
#include "browser/forms/TrackGridView.h"
#include "catalog/CatalogAddress.h"
#include "catalog/ConnectionString.h"
#include "scan/forms/frmNaming.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/ProgramFiles.h"
#include "platform/Ui.h"
#include "platform/WorkProgress.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTextStream>
#include <QVBoxLayout>

TfrmMain::TfrmMain(Ui& ui, Platform& platform, const QString& programPath, QWidget* parent)
    : TfrmMain(ui, platform, programPath, LocationsBesideProgram(programPath), parent)
{
}

TfrmMain::TfrmMain(Ui& ui, Platform& platform, const QString& programPath, const ProgramLocations& locations,
                   QWidget* parent)
    : QMainWindow(parent), ui_(ui), platform_(platform)
{
    setObjectName(QStringLiteral("TfrmMain"));
    FormCreate(programPath, locations);
}

// The window's destruction closes the catalogue.
TfrmMain::~TfrmMain()
{
    // The grid views read tracks_ and Settings, which go before QWidget's own
    // destructor would delete the views.
    delete centralWidget();
    sgTracks = nullptr;
    sgSearch = nullptr;
    // The query runs on the connection, so it is closed first.
    qrySQL.Close();
    ADOConn.Close();
}

std::function<void()> TfrmMain::Guarded(std::function<void()> handler)
{
    // The returned function owns the handler but only points to this window, so it must not be
    // called after the window is gone.
    return [this, handler = std::move(handler)] { RunGuarded(ui_, handler); };
}

void TfrmMain::FormCreate(const QString& programPath, const ProgramLocations& locations)
{
    setWindowTitle(ApplicationTitle());
    resize(MainSettings::DesignWidth, MainSettings::DesignHeight);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // This must come first, as it creates the Panel1 that the next line puts in the layout.
    BuildToolPanel();
    layout->addWidget(Panel1);
    // Both grids share one cell of the layout, so the Find results lie
    // exactly over the track grid.
    auto* grids = new QWidget(central);
    auto* stack = new QGridLayout(grids);
    stack->setContentsMargins(0, 0, 0, 0);
    sgTracks = new TrackGridView(tracks_, grids);
    sgTracks->setObjectName(QStringLiteral("sgTracks"));
    // The grid hides while it is rebuilt; the window keeps its shape meanwhile.
    QSizePolicy policy = sgTracks->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    sgTracks->setSizePolicy(policy);
    stack->addWidget(sgTracks, 0, 0);
    // The stretch of 1 gives all spare height to the grids, so the tool panel keeps its own height
    // when the window grows.
    layout->addWidget(grids, 1);
    sgTracks->setItemDelegate(new GridDelegate(Settings.Columns, Sort.SortMode, Sort.SortAscending, sgTracks));
    sgSearch = new TrackGridView(search_, grids);
    sgSearch->setObjectName(QStringLiteral("sgSearch"));
    // A view does not own its delegate, so both grids can share the one made for sgTracks.
    sgSearch->setItemDelegate(sgTracks->itemDelegate());
    sgSearch->hide();
    stack->addWidget(sgSearch, 0, 0);
    setCentralWidget(central);
    sbStatus = new QStatusBar(this);
    sbStatus->setObjectName(QStringLiteral("sbStatus"));
    sbStatus->setSizeGripEnabled(true);
    statusPanel_ = new QLabel(sbStatus);
    statusPanel_->setFixedWidth(200);
    sbStatus->addWidget(statusPanel_);
    setStatusBar(sbStatus);
    BuildMenus();
    BuildPopupMenu();
    ConnectGrid(*sgTracks, false);
    ConnectGrid(*sgSearch, true);

    Splash = new TSplashForm(this);
    Splash->show();
    // Lets the splash window paint itself now, because the loading below keeps this thread busy.
    ui_.ProcessMessages();

    ProgramFolder = QFileInfo(programPath).absolutePath();
    Locations = locations;
    SettingsPath = Locations.SettingsPath;
    const QScreen* screen = QGuiApplication::primaryScreen();
    Settings.Read(IniFile(SettingsPath), Locations.CatalogFolder,
                  screen ? screen->size() : QSize(MainSettings::DesignWidth, MainSettings::DesignHeight),
                  tracks_);
    // The settings must be read by now, since they supply the catalogue path. The returned text
    // says why the catalogue could not be made ready and is empty when there is nothing to say;
    // OpenCatalog adds it to its warning.
    const QString unprepared = PrepareProgramLocations(Locations, Settings.CatalogPath);
    const QString connectionText = BuildConnectionString(Settings.ConnectionTemplate, Settings.CatalogPath);
    SetColumnChecks();
    move(Settings.Bounds.topLeft());
    resize(Settings.Bounds.size());

    SetGridHeaders();
    Lists = CatalogLists();
    // An error while opening ends in the error dialog, so start-up goes on, the splash window is
    // still removed and the user can open another catalogue.
    RunGuarded(ui_, [&] { OpenCatalog(connectionText, unprepared); });

    Splash->hide();
    delete Splash;
    // LoadTrackGrid falls back on this pointer when there is no progress window, so it must not be
    // left pointing at the deleted splash.
    Splash = nullptr;
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Qt sends a show event every time the window reappears, but the first-show work must run
    // once.
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

void TfrmMain::FormShow()
{
    // The grid should not hold the focus when the window appears.
    Panel1->setFocus();
    Mouse.PathResizeX = -1;
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (work_) {
        // The work stops first (or finishes its commit); RunOnWorker closes.
        work_->RequestCancel();
        closeAfterWork_ = true;
        event->ignore();
        return;
    }
    // A settings file that cannot be written is reported; the window still
    // closes, so the user is never stuck in the program. After a quit signal
    // nobody may be there to answer a dialog.
    bool written = false;
    // In both branches written becomes true only after FormClose has returned, so an exception
    // leaves it false and the failure is remembered for the exit code.
    if (quitSignalled_) {
        try {
            FormClose();
            written = true;
        } catch (const JukoraError& e) {
            QTextStream(stderr) << e.Message() << Qt::endl;
        }
    } else {
        RunGuarded(ui_, [&] {
            FormClose();
            written = true;
        });
    }
    settingsWriteFailed_ = !written;
    // Set after a failed write too: it records that the settings had their turn, and
    // settingsWriteFailed_ tells how that went.
    settingsWrittenAtClose_ = true;
    event->accept();
}

void TfrmMain::CloseOnQuitSignal()
{
    quitSignalled_ = true;
    // Refused while work runs: it stops first and closes the window then.
    if (close())
        QCoreApplication::exit(settingsWriteFailed_ ? 1 : 0);
}

void TfrmMain::FormClose()
{
    // Every key in memory first, then the file once.
    IniFile ini(SettingsPath);
    // Must come before the first write, as the three writers below share this one file object and
    // its single write at the end.
    ini.DeferWrites();
    // pos() includes the window frame and size() does not, which matches the move() and resize()
    // that restore them. Using geometry() instead would shift the window by its frame at each
    // start.
    Settings.Write(ini, tracks_, QRect(pos(), size()));
    if (closeWriter_)
        closeWriter_(ini);
    if (naming_)
        naming_->SaveSettings(ini);
    ini.WriteDeferred();
}

void TfrmMain::Exit1Click() { close(); }

void TfrmMain::OpenCatalog(const QString& connectionText, const QString& whyMissing)
{
    const OpenOutcome outcome = OpenCatalogConnection(ADOConn, qrySQL, connectionText, Lists);
    catalogOpen_ = outcome == OpenOutcome::Success;
    // Done before the two outcomes part, so the commands of an earlier catalogue are also disabled
    // when opening the next one fails.
    SetCatalogCommandsEnabled(catalogOpen_);
    if (!catalogOpen_) {
        tracks_.SetRowCount(2);
        setWindowTitle(ApplicationTitle() + QStringLiteral(" - [No Database]"));
        QString message = OpenFailureMessage(outcome, Settings.CatalogPath, ADOConn.ServerOpenError());
        if (!whyMissing.isEmpty())
            message += QStringLiteral("\n\n") + whyMissing;
        ui_.Message(Ui::Kind::Warning, message, Ui::Ok);
        return;
    }
    // LoadTrackGrid records the sort column but not the direction, so each caller sets
    // SortAscending itself to match what it passes.
    Sort.SortAscending = true;
    setWindowTitle(ApplicationTitle() + QStringLiteral(" - [") + CatalogDisplayName(ADOConn, Settings.CatalogPath) +
                   QStringLiteral("]"));
    LoadTrackGrid(ColDisc, true);
}

void TfrmMain::OpenDB1Click()
{
    Ui::OpenFileRequest request;
    request.Title = QStringLiteral("Open Catalog...");
    request.Filter = QStringLiteral("Access Database Files (*.MDB);;All Files (*)");
    request.InitialPath = QFileInfo(Settings.CatalogPath).absolutePath();
    const std::optional<QString> chosen = ui_.OpenFile(request);
    if (!chosen)
        return;
    // The results on screen belong to the old catalogue, so they are put away before the new one
    // is opened. Passing false leaves the track grid's column widths as they are.
    if (SearchShown())
        ViewAll1Click(false);
    // Stored before opening, because the connection string, the window title and the failure
    // message are all made from it. It stays set when opening fails.
    Settings.CatalogPath = QFileInfo(*chosen).absoluteFilePath();
    OpenCatalog(BuildConnectionString(Settings.ConnectionTemplate, Settings.CatalogPath));
}

void TfrmMain::LoadTrackGrid(int mode, bool ascending)
{
    BusyCursor busy(ui_);
    // The two window classes are different pointer types, so both are cast to their common base.
    // With neither window there, the load gets a null pointer and shows no progress.
    ProgressDisplay* progress = progressForm_ ? static_cast<ProgressDisplay*>(progressForm_)
                                              : static_cast<ProgressDisplay*>(Splash);
    sgTracks->hide();
    if (progressForm_)
        progressForm_->ShowPainted();
    // Whatever happens, the grid comes back and the progress window goes.
    struct Restore {
        // Done in a destructor so that it also runs when the load below throws.
        TfrmMain& w;
        ~Restore()
        {
            w.sgTracks->show();
            if (w.progressForm_)
                w.progressForm_->hide();
        }
    } restore{*this};

    Sort.SortMode = mode;
    TrackLoadRequest request;
    request.Mode = mode;
    request.Ascending = ascending;
    // The request only borrows the lists, which are members and so outlive the call.
    request.GenreNames = &Lists.GenreNames;
    request.GenreIds = &Lists.GenreIds;
    request.Progress = progress;
    FillTrackGrid(tracks_, qrySQL, Settings.Columns, request);
    // The rows have been replaced, so the status text is worked out again from the grid as it now
    // stands.
    UpdateSelectionStatus();
}

// The leading :: picks the free function; without it the name would find this member, which takes
// no arguments.
void TfrmMain::SetGridHeaders() { ::SetGridHeaders(tracks_, Settings.Columns); }

void TfrmMain::ApplySortRule(int x, bool fromSearchGrid)
{
    if (!Mouse.ClickArmed)
        return;
    // The arming is used up before anything can throw, so one click sorts at most once.
    Mouse.ClickArmed = false;
    const int column = SortColumnFor(Settings.Columns, x, fromSearchGrid);
    // Sort.SortMode still holds the previous column here, and LoadTrackGrid overwrites it, so the
    // new direction must be worked out first.
    Sort.SortAscending = NextSortAscending(Sort, column);
    LoadTrackGrid(column, Sort.SortAscending);
    sgTracks->horizontalHeader()->viewport()->update();
    if (SearchShown()) {
        // The results shown were found before the reload, so the search is run again on the new
        // rows.
        RerunFind();
        sgSearch->horizontalHeader()->viewport()->update();
    }
}

void TfrmMain::SortByTrack1Click(int logicalColumn)
{
    // Columns maps a fixed column number to its present place in the grid; hidden columns are
    // mapped to places at or past ColCount.
    const int x = Settings.Columns[logicalColumn];
    if (x >= tracks_.ColCount())
        return;  // a hidden column cannot be sorted by
    // A menu command has no mouse press before it, so it arms the click itself; otherwise
    // ApplySortRule would return without sorting.
    Mouse.ClickArmed = true;
    ApplySortRule(x, false);
}

void TfrmMain::ViewAll1Click(bool fromMenu)
{
    // Only the menu item carries widths the user set on the results back.
    if (fromMenu && SearchShown())
        for (int c = 0; c < tracks_.ColCount(); ++c)
            tracks_.SetColWidth(c, search_.ColWidth(c));
    sgSearch->hide();
    SetFullViewCommandsEnabled(true);
    // Forgets any mouse action begun on the results, so that it cannot carry on in the track grid.
    Mouse.ClickArmed = false;
    Mouse.PathResizeX = -1;
    UpdateSelectionStatus();
}

void TfrmMain::UpdateSelectionStatus() { UpdateSelectionStatus(*sgTracks); }

void TfrmMain::UpdateSelectionStatus(TrackGridView& grid)
{
    // The text is made from the grid passed in, so the same code serves the track grid and the
    // Find results.
    statusPanel_->setText(SelectionStatusText(grid.Grid(), Settings.Columns));
}

TrackGridView& TfrmMain::GridInView() { return SearchShown() ? *sgSearch : *sgTracks; }
