#pragma once

#include "app/ToolPictures.h"
#include "browser/ColumnLayout.h"
#include "browser/GridMouse.h"
#include "platform/ProgramFiles.h"
#include "workspace/BackgroundWork.h"
#include "workspace/CatalogWorkspace.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class IniFile;
class Platform;
class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class AboutDialog;
class AddApplicationDialog;
class AlbumFolderDialog;
class DriveChoiceDialog;
class DriveMap;
class DriveMapDialog;
class DuplicatesDialog;
class ExportDialog;
class FindDialog;
class NamingDialog;
class PlayerSettingsDialog;
class ReloadProgressDialog;
class SplashScreen;
class TrackEditDialog;
class TrackGridView;
class UserInputDrop;
class WindowUi;
class WorkProgress;

// The dialogs that the window's commands show, made and owned by
// MainWindowDialogs; a null one leaves its command doing nothing.
struct WindowForms {
    FindDialog* Find = nullptr;
    DuplicatesDialog* Duplicates = nullptr;
    TrackEditDialog* TrackEdit = nullptr;
    AddApplicationDialog* AddApplication = nullptr;
    DriveChoiceDialog* DriveChoice = nullptr;
    NamingDialog* Naming = nullptr;
    DriveMapDialog* DriveMapEdit = nullptr;
    AlbumFolderDialog* AlbumFolder = nullptr;
    PlayerSettingsDialog* PlayerSettings = nullptr;
    AboutDialog* About = nullptr;
    ExportDialog* Export = nullptr;
    // Exists only once start-up is over; until then the splash window's bar
    // shows a grid load.
    ReloadProgressDialog* ReloadProgress = nullptr;
};

// The main window: a view of the catalogue workspace. Its menus, buttons
// and grid clicks call workspace methods (through a dialog where a command
// asks for more than a yes or no), and its grids, status line and enabled
// commands follow the workspace's signals.
class MainWindow : public QMainWindow, private BackgroundWork {
    Q_OBJECT
public:
    // Runs the whole start-up: settings, splash, opening the catalogue.
    // The first keeps the settings file and the catalogue beside the program.
    MainWindow(WindowUi& ui, Platform& platform, const QString& programPath, QWidget* parent = nullptr);
    MainWindow(WindowUi& ui, Platform& platform, const QString& programPath, const ProgramLocations& locations,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    void SetForms(const WindowForms& forms);
    // The Drives dialog and the drive map it edits (the platform's own).
    void SetDriveMapDialog(DriveMapDialog* form, DriveMap* map);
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

    CatalogWorkspace& Workspace() { return workspace_; }
    const QString& SettingsPath() const { return workspace_.SettingsPath(); }
    // The workspace's state, for the tests that look at it through the window.
    MainSettings& Settings() { return workspace_.Settings(); }
    SortState& SortOrder() { return workspace_.SortOrder(); }
    CatalogLists& Lists() { return workspace_.Lists(); }
    Connection& CatalogConnection() { return workspace_.CatalogConnection(); }
    Query& CatalogQuery() { return workspace_.CatalogQuery(); }
    TrackGrid& Tracks() { return workspace_.Tracks(); }
    TrackGrid& SearchRows() { return workspace_.SearchRows(); }
    bool SearchShown() const { return workspace_.SearchShown(); }
    bool DuplicatesShown() const { return workspace_.DuplicatesShown(); }
    bool CatalogOpen() const { return workspace_.CatalogOpen(); }
    QString OpenCatalogName() const { return workspace_.OpenCatalogName(); }
    void LoadTrackGrid(int mode, bool ascending) { workspace_.Load(mode, ascending); }

    SplashScreen* Splash() const { return splash_; }
    // Mouse state of the grids (ClickArmed, PathResizeX, MouseDownX/Y).
    GridMouseState& Mouse() { return mouse_; }
    TrackGridView* TrackView() const { return trackView_; }
    // The Find results, laid over the track view while shown.
    TrackGridView* ResultsView() const { return resultsView_; }
    // The grid in view: the Find results while shown, else track view.
    TrackGridView& GridInView();
    QStatusBar* StatusBar() const { return statusBar_; }

    // Long work on a worker thread behind the progress window. Closing the
    // window meanwhile cancels the work, waits for it and then closes.
    void RunOnWorker(const QString& title, WorkProgress& progress, std::function<void()> work);

    // File > "Drives...": edits the drive map and writes [Drives] on Ok.
    // Nullopt when nothing changed, else the letter a folder was added as
    // (a null QChar when none was).
    std::optional<QChar> EditDriveMap();
    // The Send To menu's player items follow whether the players exist.
    void UpdateSendToMenu();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Run(const QString& title, WorkProgress& progress, const std::function<void(Ui& ui)>& work) override;
    void BuildWindow(const QString& programPath, const ProgramLocations& locations);
    void FollowWorkspace();
    void WriteSettings();
    void BuildMenus();
    void BuildToolBar();
    void BuildRowMenu();
    void ConnectGrid(TrackGridView& grid, bool isSearch);

    // What the window shows follows the workspace.
    void FollowCatalog();
    void FollowShown();
    void FollowLoadStart();
    void FollowLoadEnd();
    void ShowStatus(const QString& text);
    // A message beside the selection summary that goes by itself.
    void ShowPassingMessage(const QString& text);
    void SetCatalogCommandsEnabled(bool enabled);
    void SetFullViewCommandsEnabled(bool enabled);
    // The View items are checked while their columns are shown.
    void SetColumnChecks();
    void FitStatusPanel();
    void UpdateLoadProgress();

    // The commands that show a dialog of the window.
    void Find();
    void FindDuplicates();
    void EditCurrentTrack();
    void EditMarkedTracks();
    void AddApplication();
    void ScanDisc(ScanKind kind);
    void ChooseCdDrive();
    void BuildAlbumOfMarked();
    void SendMarkedToPlayer(HandOffTarget target);
    void SendFolderToPlayer(HandOffTarget target);
    void ConfigurePlayers();
    void ExportRows();
    void PrintListing();
    void ShowAbout();
    // The sort rule for a header click on grid column x, when the press armed it.
    void SortByHeaderClick(int x, bool fromSearchGrid);
    void ShowRowMenu(TrackGridView& grid, QPoint globalPos);
    void UpdateSelectionStatus(TrackGridView& grid);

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
    CatalogWorkspace workspace_;
    WindowForms forms_;
    DriveMap* driveMap_ = nullptr;
    Commands commands_;
    ProgramLocations locations_;
    SplashScreen* splash_ = nullptr;
    GridMouseState mouse_;
    TrackGridView* trackView_ = nullptr;
    TrackGridView* resultsView_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QLabel* statusPanel_ = nullptr;
    QLabel* groupsPanel_ = nullptr;
    QLabel* passingMessage_ = nullptr;
    QTimer* passingTimer_ = nullptr;
    QMenu* rowMenu_ = nullptr;
    WorkProgress* work_ = nullptr;  // the work on the worker thread, while one runs
    bool closeAfterWork_ = false;
    bool settingsWriteFailed_ = false;
    bool settingsWrittenAtClose_ = false;
    bool quitSignalled_ = false;
    std::function<void(IniFile&)> closeWriter_;
    QRect normalBounds_;  // the frame's position and the client size in the normal state
    bool shownOnce_ = false;
    int reloading_ = 0;                         // while the workspace loads (loads may nest)
    std::unique_ptr<UserInputDrop> dropInput_;  // while reloading_
};
