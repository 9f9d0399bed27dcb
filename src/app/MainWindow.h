#pragma once

#include "app/MainSettings.h"
#include "app/ToolPictures.h"
#include "browser/ColumnLayout.h"
#include "browser/Duplicates.h"
#include "browser/Find.h"
#include "browser/GridMouse.h"
#include "browser/Selection.h"
#include "browser/SortRule.h"
#include "browser/TrackGrid.h"
#include "catalog/Database.h"
#include "catalog/OpenCatalog.h"
#include "output/PlayerHandOff.h"
#include "platform/ProgramFiles.h"
#include "scan/DiscScan.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <optional>
#include <random>

class IniFile;
class Platform;
class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;
class AboutDialog;
class DriveMap;
class AddApplicationDialog;
class DriveChoiceDialog;
class DriveMapDialog;
class TrackEditDialog;
class FindDialog;
class DuplicatesDialog;
class ExportDialog;
class QTimer;
class ReloadProgressDialog;
class NamingDialog;
class AlbumFolderDialog;
class PlayerSettingsDialog;
class SplashScreen;
class TrackGridView;
class WindowUi;
struct AlbumCounts;
struct AlbumPlan;
struct OutputEnvironment;
class WorkProgress;

// The main window: it holds the state of the catalogue view (settings, the
// one connection and query, the grid) and wires every command to its handler.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Runs the whole start-up: settings, splash, opening the catalogue.
    // The first keeps the settings file and the catalogue beside the program.
    MainWindow(WindowUi& ui, Platform& platform, const QString& programPath, QWidget* parent = nullptr);
    MainWindow(WindowUi& ui, Platform& platform, const QString& programPath, const ProgramLocations& locations,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The progress window exists only once start-up is over; until then the
    // splash window's bar shows a grid load.
    void SetReloadProgressDialog(ReloadProgressDialog* form) { reloadProgress_ = form; }
    // The dialogs that the scans and Set CD Drive ask with.
    void SetScanDialogs(DriveChoiceDialog* drives, NamingDialog* naming)
    {
        driveChoiceDialog_ = drives;
        namingDialog_ = naming;
    }
    // The About window that About... shows.
    void SetAboutDialog(AboutDialog* form) { aboutDialog_ = form; }
    // The Drives dialog and the drive map it edits (the platform's own).
    void SetDriveMapDialog(DriveMapDialog* form, DriveMap* map)
    {
        driveMapDialog_ = form;
        driveMap_ = map;
    }
    // The dialogs of albums and of the players' configuration.
    void SetOutputDialogs(AlbumFolderDialog* path, PlayerSettingsDialog* tools)
    {
        albumFolderDialog_ = path;
        playerSettingsDialog_ = tools;
    }
    // The dialog of File > "Export...".
    void SetExportDialog(ExportDialog* form) { exportDialog_ = form; }
    // The dialogs of Find and of the editing commands.
    void SetFindDialog(FindDialog* form) { findDialog_ = form; }
    void SetDuplicatesDialog(DuplicatesDialog* form) { duplicatesDialog_ = form; }
    void SetEditDialogs(TrackEditDialog* edit, AddApplicationDialog* addApp)
    {
        trackEditDialog_ = edit;
        addApplicationDialog_ = addApp;
    }
    // More settings that the window's close writes after its own (the drive map).
    void SetCloseWriter(std::function<void(IniFile&)> writer) { closeWriter_ = std::move(writer); }
    // True once closing could not write the settings file (and said so).
    bool SettingsWriteFailed() const { return settingsWriteFailed_; }
    // True once a close has written (or tried to write) every setting, the
    // naming dialog's included.
    bool SettingsWrittenAtClose() const { return settingsWrittenAtClose_; }
    // A quit signal: closes as File > Exit does, but shows no dialog (a
    // settings file that cannot be written goes to standard error) and ends
    // the program even while a dialog is open.
    void CloseOnQuitSignal();

    // Settings and catalogue state that the commands share.
    MainSettings& Settings() { return settings_; }
    const QString& SettingsPath() const { return settingsPath_; }
    const QString& ProgramFolder() const { return programFolder_; }
    const ProgramLocations& Locations() const { return locations_; }
    SortState& SortOrder() { return sort_; }
    CatalogLists& Lists() { return lists_; }
    Connection& CatalogConnection() { return connection_; }
    Query& CatalogQuery() { return query_; }
    SplashScreen* Splash() const { return splash_; }
    void SetSplash(SplashScreen* splash) { splash_ = splash; }
    // Mouse state of the grids (ClickArmed, PathResizeX, MouseDownX/Y).
    GridMouseState& Mouse() { return mouse_; }
    std::mt19937& Rng() { return rng_; }

    TrackGrid& Tracks() { return tracks_; }
    TrackGridView* TrackView() const { return trackView_; }
    // The Find results, laid over the track view while shown.
    TrackGrid& SearchRows() { return search_; }
    TrackGridView* ResultsView() const { return resultsView_; }
    QStatusBar* StatusBar() const { return statusBar_; }
    QToolBar* ToolBar() const { return toolBar_; }

    // Opens a catalogue and updates the window; the outcome shows in the
    // title, the enabled commands and a warning.
    // whyMissing: why the catalogue could not be made ready, added to the warning.
    void OpenCatalog(const QString& connectionText, const QString& whyMissing = QString());
    // Rebuilds the grid from the catalogue in the given order.
    void LoadTrackGrid(int mode, bool ascending);
    void SetGridHeaders();
    void UpdateSelectionStatus();
    void UpdateSelectionStatus(TrackGridView& grid);
    // The grid in view: the Find results while shown, else track view.
    TrackGridView& GridInView();
    // The sort rule for grid column x, when a click armed it.
    void ApplySortRule(int x, bool fromSearchGrid);
    bool CatalogOpen() const { return catalogOpen_; }
    // The open catalogue's name as the title shows it; empty while none is open.
    QString OpenCatalogName() const;
    // Whether the Find results grid is on screen.
    bool SearchShown() const;
    // The search that made the results again, with its dialog's criteria as
    // they are now: Find's, or Find Duplicates'.
    void RerunFind();
    // Whether the results on screen are Find Duplicates' groups.
    bool DuplicatesShown() const { return SearchShown() && duplicatesSearched_; }
    const DuplicateGroups& ShownGroups() const { return duplicateGroups_; }

    // Long work on a worker thread behind the progress window. Closing the
    // window meanwhile cancels the work, waits for it and then closes.
    void RunOnWorker(const QString& title, WorkProgress& progress, std::function<void()> work);

    // Command handlers.
    void OpenCatalogFile();
    // File > "New Catalog...": creates an empty catalogue file, as
    // `jukora-catalog new` does, and opens it; an existing file is refused.
    void CreateCatalogFile();
    void SortBy(LogicalColumn column);
    void ShowAllTracks(bool fromMenu);
    void ApplySelection(SelectCommand command);
    // A count of nullopt asks for it.
    void SelectRandom(std::optional<int> count);
    // Shows or hides a column, from the View menu.
    void ToggleColumn(LogicalColumn column);
    void ScanDisc(ScanKind kind);
    void ChooseCdDrive();
    // File > "Drives...": edits the drive map and writes [Drives] on Ok.
    // Nullopt when nothing changed, else the letter a folder was added as
    // (a null QChar when none was).
    std::optional<QChar> EditDriveMap();
    void OpenSelected();
    void BuildAlbumOfMarked();
    void ShowAbout();
    void PrintListing();
    // File > "Export...": the rows in view, or the marked ones, to a CSV or
    // JSON file.
    void ExportRows();
    // A message beside the selection summary that goes by itself.
    void ShowPassingMessage(const QString& text);
    void Find();
    void FindDuplicates();
    // Select > "Mark All But First In Each Group", while duplicates are shown.
    void MarkAllButFirstCopies();
    void AddApplication();
    void DeleteCurrentTrack();
    void EditCurrentTrack();
    void EditMarkedTracks();
    void DeleteCurrentDisc();
    void RenameCurrentDisc();
    void ConfigurePlayers();
    void UpdateSendToMenu();
    void SendMarkedToPlayer(HandOffTarget target);
    void SendFolderToPlayer(HandOffTarget target);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Opens the catalogue file at path as Open Catalog does.
    void OpenCatalogAt(const QString& path);
    void BuildWindow(const QString& programPath, const ProgramLocations& locations);
    void Prepare();
    void WriteSettings();
    void BuildMenus();
    void BuildToolBar();
    void SetCatalogCommandsEnabled(bool enabled);
    void FitStatusPanel();
    // What the album, player and open commands work on: the grid in view.
    OutputEnvironment OutputEnv();
    // The copy run of a planned album on a worker, behind the progress
    // window; a cancel throws WorkCancelled.
    void CopyAlbumOnWorker(const OutputEnvironment& env, const AlbumPlan& plan, QStringList& copies,
                           AlbumCounts& counts);
    // The View items are checked while their columns are shown.
    void SetColumnChecks();
    void ConnectGrid(TrackGridView& grid, bool isSearch);
    // Find: the search itself, and the six commands that the results disable.
    void RunSearch(const FindCriteria& criteria);
    void RunDuplicateSearch(const DuplicateCriteria& criteria);
    // Shows the results grid that a search filled, re-sorting a path sort.
    void ShowResults();
    // The status bar's groups label and the marking command follow whether
    // duplicates are shown.
    void ShowDuplicateGroups(bool shown);
    void SetFullViewCommandsEnabled(bool enabled);
    void BuildRowMenu();
    void ShowRowMenu(TrackGridView& grid, QPoint globalPos);
    QAction* Item(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler,
                  const QString& shortcut = QString());
    QToolButton* ToolButton(const char* name, ToolPicture picture, const QString& hint, std::function<void()> handler);
    // Every handler runs through here: what it throws ends in the error dialog.
    std::function<void()> Guarded(std::function<void()> handler);
    // The one gate of every command, menu, button, key or grid click: none
    // starts while the grid is being rebuilt.
    void RunCommand(const std::function<void()>& handler);

    // The menu items and buttons whose state follows the catalogue and the view.
    struct Commands {
        QMenu* searchMenu = nullptr;
        QMenu* editMenu = nullptr;
        QMenu* selectMenu = nullptr;
        QMenu* sendToMenu = nullptr;
        QMenu* viewMenu = nullptr;
        QAction* openSelected = nullptr;
        QAction* buildAlbum = nullptr;
        QAction* setCdDrive = nullptr;
        QAction* print = nullptr;
        QAction* exportRows = nullptr;
        QAction* addApplication = nullptr;
        QAction* deleteTrack = nullptr;
        QAction* editTrack = nullptr;
        QAction* deleteDisc = nullptr;
        QAction* renameDisc = nullptr;
        QAction* localDrivesOnly = nullptr;
        QAction* markAllButFirst = nullptr;
        QAction* sendToJukoraNormal = nullptr;
        QAction* sendToJukoraRandom = nullptr;
        QAction* sendToWinAmp = nullptr;
        std::array<QAction*, ViewItems.size()> viewItems{};
        QAction* rowTitle = nullptr;
        QAction* rowEdit = nullptr;
        QAction* rowDelete = nullptr;
        QAction* rowOpen = nullptr;
        std::vector<QToolButton*> catalogButtons;
    };

    WindowUi& ui_;
    Platform& platform_;
    Commands commands_;
    MainSettings settings_;
    QString settingsPath_;
    QString programFolder_;
    ProgramLocations locations_;
    SortState sort_;
    CatalogLists lists_;
    Connection connection_;
    Query query_{connection_};
    SplashScreen* splash_ = nullptr;
    GridMouseState mouse_;
    std::mt19937 rng_{std::random_device{}()};
    TrackGridView* trackView_ = nullptr;
    TrackGridView* resultsView_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    WorkProgress* work_ = nullptr;  // the work on the worker thread, while one runs
    bool closeAfterWork_ = false;
    bool settingsWriteFailed_ = false;
    bool settingsWrittenAtClose_ = false;
    bool quitSignalled_ = false;
    TrackGrid tracks_;
    TrackGrid search_;
    FindDialog* findDialog_ = nullptr;
    DuplicatesDialog* duplicatesDialog_ = nullptr;
    bool duplicatesSearched_ = false;  // the results are duplicates, not Find's
    DuplicateGroups duplicateGroups_;
    TrackEditDialog* trackEditDialog_ = nullptr;
    AddApplicationDialog* addApplicationDialog_ = nullptr;
    ReloadProgressDialog* reloadProgress_ = nullptr;
    DriveChoiceDialog* driveChoiceDialog_ = nullptr;
    NamingDialog* namingDialog_ = nullptr;
    AboutDialog* aboutDialog_ = nullptr;
    DriveMapDialog* driveMapDialog_ = nullptr;
    DriveMap* driveMap_ = nullptr;
    AlbumFolderDialog* albumFolderDialog_ = nullptr;
    PlayerSettingsDialog* playerSettingsDialog_ = nullptr;
    QLabel* statusPanel_ = nullptr;
    QLabel* groupsPanel_ = nullptr;
    QLabel* passingMessage_ = nullptr;
    QTimer* passingTimer_ = nullptr;
    ExportDialog* exportDialog_ = nullptr;
    QString exportFolder_;  // where the last export went, for the next one
    QMenu* rowMenu_ = nullptr;
    std::function<void(IniFile&)> closeWriter_;
    bool catalogOpen_ = false;
    QRect normalBounds_;       // the frame's position and the client size in the normal state
    QString keptCatalog_;      // what DB is written as: the last catalogue that opened
    QString openCatalogPath_;  // the catalogue that is open; empty while none is
    bool shownOnce_ = false;
    bool reloading_ = false;  // while LoadTrackGrid runs
};
