#pragma once

#include "browser/Duplicates.h"
#include "browser/Find.h"
#include "browser/Selection.h"
#include "browser/SortRule.h"
#include "browser/TrackGrid.h"
#include "catalog/Database.h"
#include "catalog/OpenCatalog.h"
#include "editing/TrackEdit.h"
#include "output/BuildAlbum.h"
#include "output/ExportWriter.h"
#include "output/PlayList.h"
#include "output/PlayerHandOff.h"
#include "output/PrintLayout.h"
#include "scan/DiscScan.h"
#include "workspace/MainSettings.h"

#include <QObject>
#include <array>
#include <optional>
#include <random>
#include <vector>

class AlbumPrompts;
class AlbumQuestions;
class BackgroundWork;
class IniFile;
class Platform;
class ProgressDisplay;
class ScanQuestions;
class TrackRowOutput;
class Ui;
struct OutputEnvironment;

// The open catalogue and what is on show of it: the connection, the
// catalogue's lists, the loaded track grid and the search results, the sort
// in force and the marks. Every command is a method; its questions go
// through the Ui port, and what changed goes out as signals. The window and
// the companion command both drive one of these and hold no copy of it.
class CatalogWorkspace : public QObject {
    Q_OBJECT
public:
    enum class Showing { AllTracks, FindResults, Duplicates };

    CatalogWorkspace(Ui& ui, Platform& platform, QObject* parent = nullptr);
    ~CatalogWorkspace() override;

    // The state.
    MainSettings& Settings() { return settings_; }
    const ColumnIndex& Columns() const { return settings_.Columns; }
    const QString& SettingsPath() const { return settingsPath_; }
    void SetSettingsPath(const QString& path) { settingsPath_ = path; }
    SortState& SortOrder() { return sort_; }
    CatalogLists& Lists() { return lists_; }
    Connection& CatalogConnection() { return connection_; }
    Query& GridQuery() { return gridQuery_; }  // kept compiled from one load to the next
    TrackGrid& Tracks() { return tracks_; }
    // The Find or Find Duplicates results.
    TrackGrid& SearchRows() { return search_; }
    // The results while shown, else the track grid.
    TrackGrid& GridInView() { return SearchShown() ? search_ : tracks_; }
    Showing Shown() const { return shown_; }
    bool SearchShown() const { return shown_ != Showing::AllTracks; }
    bool DuplicatesShown() const { return shown_ == Showing::Duplicates; }
    const DuplicateGroups& ShownGroups() const { return groups_; }
    bool CatalogOpen() const { return catalogOpen_; }
    // The open catalogue's name as the title shows it; empty while none is open.
    QString OpenCatalogName() const;
    // The last catalogue that opened, which the settings keep.
    const QString& KeptCatalog() const { return keptCatalog_; }
    void SetKeptCatalog(const QString& path) { keptCatalog_ = path; }
    // False while no catalogue is loaded: row 1 is then empty.
    bool TracksLoaded() const;

    // Where a load shows its progress (none: it shows none).
    void SetLoadProgress(ProgressDisplay* progress) { loadProgress_ = progress; }
    // Where long work runs (none: here, asking through the workspace's Ui).
    void SetBackgroundWork(BackgroundWork* work) { background_ = work; }

    // Opening, then loading by disc. A failure is warned of, with whyMissing added.
    bool OpenCatalog(const QString& connectionText, const QString& whyMissing = QString());
    // The same without the load.
    bool ConnectCatalog(const QString& connectionText, const QString& whyMissing = QString());
    // Asks for a file, or for a new one's name, and opens it.
    void OpenCatalogFile();
    void CreateCatalogFile();
    void OpenCatalogAt(const QString& path);

    // Loading and sorting.
    void SetGridHeaders();
    // The column layout of a settings file, with the grid's headers.
    void UseColumnLayout(const IniFile& ini);
    void Load(int mode, bool ascending);
    // Every row of a load in the given order as text, one row at a time,
    // without the grid.
    void ListRows(int mode, bool ascending, TrackRowOutput& out);
    void Reload() { Load(sort_.SortMode, sort_.SortAscending); }
    // A change whose commit went unanswered shows as it was stored, once the
    // server can be reached again.
    void ReloadIfDue();
    // The sort rule of a click on grid column x; a shown search runs again.
    void SortByGridColumn(int x, bool fromSearchGrid);
    void SortBy(LogicalColumn column);
    // The order search results show in: never the path order, which gives
    // way to the column shown second, ascending.
    SortState SearchedSort(int mode, bool ascending) const;
    // Shows or hides a column: written to the settings file, then reloaded.
    void ToggleColumn(LogicalColumn column);

    // What is on show. keepResultWidths: the widths the user gave the
    // results' columns go to the track grid.
    void ShowAllTracks(bool keepResultWidths);
    // False, after "Unable to find any matches", when nothing matched.
    bool Find(const FindCriteria& criteria);
    bool FindDuplicates(const DuplicateCriteria& criteria);
    // The criteria a shown search runs again with after a reload.
    void KeepFindCriteria(const FindCriteria& criteria) { findCriteria_ = criteria; }
    void KeepDuplicateCriteria(const DuplicateCriteria& criteria) { duplicateCriteria_ = criteria; }
    void RerunSearch();

    // The marks of the grid in view.
    void ApplySelection(SelectCommand command);
    // A count of nullopt asks for it.
    void SelectRandom(std::optional<int> count, bool localDrivesOnly);
    void MarkAllButFirstCopies();
    // Tells the status line about the marks of a grid (after a click).
    void ReportSelection(const TrackGrid& grid);

    // Scanning: the questions come from the given answers, the messages go
    // to ui (else the workspace's own). A disc written reloads the grid, when
    // one was loaded.
    struct ScanOutcome {
        std::optional<int> Added;  // the tracks of a disc written; none when no disc was
        bool Cancelled = false;    // nothing was changed
    };
    ScanOutcome Scan(ScanKind kind, ScanQuestions& questions) { return Scan(kind, questions, ui_); }
    ScanOutcome Scan(ScanKind kind, ScanQuestions& questions, Ui& ui);

    // Editing. Edit Track: the current track row as the form shows it.
    struct TrackToEdit {
        int Row = 0;
        TrackTexts Old;
        std::array<QString, 3> Genres;
        bool Application = false;
    };
    std::optional<TrackToEdit> CurrentTrackToEdit() const;
    void EditTrack(const TrackToEdit& track, const TrackChange& change);
    // Batch Track Edit: the track rows in view, and the current row's texts.
    struct TracksToEdit {
        QString Artist;
        QString Album;
        std::array<QString, 3> Genres;
        QStringList Names;
        std::vector<int> Rows;
    };
    std::optional<TracksToEdit> TracksInViewToEdit();
    // chosen: indexes into tracks.Rows.
    void EditTracks(const TracksToEdit& tracks, const std::vector<int>& chosen, const BatchFields& fields);
    void DeleteCurrentTrack();
    void DeleteCurrentDisc();
    void RenameCurrentDisc();
    // The discs an application may go to; nullopt after the warning that there are none.
    std::optional<QStringList> DiscsForApplication();
    void AddApplication(const QString& discName, const QString& appName);

    // The rows in view as files: open, album, players.
    void OpenSelected(const QString& applicationTitle);
    // Build Album of the marked rows in view: its messages go to ui (else the
    // workspace's own), its clearing and overwrite questions and disc prompts
    // to prompts (none: message boxes through ui).
    struct AlbumOutcome {
        bool Planned = false;    // false: it ended before the copy, nothing copied
        bool Cancelled = false;  // the copy under way left nothing, those before stay
        AlbumCounts Counts;
    };
    AlbumOutcome BuildAlbum(AlbumQuestions& questions) { return BuildAlbum(questions, ui_, nullptr); }
    AlbumOutcome BuildAlbum(AlbumQuestions& questions, Ui& ui, AlbumPrompts* prompts);
    void SendMarkedToPlayer(HandOffTarget target, AlbumQuestions& questions);
    void SendFolderToPlayer(HandOffTarget target, bool collectAllAudio);
    // The marked rows in view as a play list; ui hears of nothing.
    PlayList MarkedPlayList(Ui& ui);

    // What the album, player and open commands work on: the grid in view and
    // the catalogue behind it, their questions through ui.
    OutputEnvironment OutputEnvironmentFor(Ui& ui);

    // Export and print.
    bool AnyMarkedInView();
    // Asks where to, writes the rows in view (or the marked ones) and says so.
    void ExportInView(bool markedOnly, ExportFormat format);
    PrintSource PrintSourceInView();

signals:
    // A load begins and ends (also when it fails): views hide and come back.
    void LoadStarting();
    void LoadEnded();
    // The track grid's rows were replaced.
    void RowsReset();
    // What is on show changed: all tracks, Find's results or duplicates.
    void ShownChanged();
    // A catalogue opened, or failed to.
    void CatalogChanged();
    // The sort in force changed.
    void SortChanged();
    // The shown columns changed (also when writing them failed).
    void ColumnsChanged();
    // The selection summary of the grid on show.
    void StatusChanged(const QString& text);
    // A short message that goes by itself.
    void Notice(const QString& text);

private:
    void SetShown(Showing shown);
    void ShowResults();
    OutputEnvironment OutputEnv();
    // The copy runs with env's prompts, its questions asked of env.ui.
    void CopyAlbumInBackground(const OutputEnvironment& env, const AlbumPlan& plan, QStringList& copies,
                               AlbumCounts& counts);
    void RunInBackground(const QString& title, WorkProgress& progress, Ui& ui, const std::function<void(Ui& ui)>& work);

    Ui& ui_;
    Platform& platform_;
    MainSettings settings_;
    QString settingsPath_;
    SortState sort_;
    CatalogLists lists_;
    Connection connection_;
    Query gridQuery_{connection_};  // the grid query, kept compiled while the sort stays
    TrackGrid tracks_;
    TrackGrid search_;
    Showing shown_ = Showing::AllTracks;
    DuplicateGroups groups_;
    FindCriteria findCriteria_;
    DuplicateCriteria duplicateCriteria_;
    bool catalogOpen_ = false;
    bool gridLoaded_ = false;  // a load has filled the track grid, which a scan's disc then reloads
    QString keptCatalog_;      // what DB is written as: the last catalogue that opened
    QString openCatalogPath_;  // the catalogue that is open; empty while none is
    QString exportFolder_;     // where the last export went, for the next one
    std::mt19937 rng_{std::random_device{}()};
    ProgressDisplay* loadProgress_ = nullptr;
    BackgroundWork* background_ = nullptr;
};
