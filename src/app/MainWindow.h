#pragma once

#include "app/MainMenus.h"
#include "app/WindowCommands.h"
#include "browser/GridMouse.h"
#include "platform/ProgramFiles.h"
#include "workspace/BackgroundWork.h"
#include "workspace/CatalogWorkspace.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class IniFile;
class Platform;
class QLabel;
class QStatusBar;
class QTimer;
class QToolBar;
class SplashScreen;
class TrackGridView;
class UserInputDrop;
class WindowUi;
class WorkProgress;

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
    void SetDriveMapDialog(DriveMapDialog* form, DriveMap* map) { commands_.SetDriveMapDialog(form, map); }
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
    WindowCommands& Commands() { return commands_; }
    MainMenus& Menus() { return menus_; }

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

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Run(const QString& title, WorkProgress& progress, Ui& ui, const std::function<void(Ui& ui)>& work) override;
    void BuildWindow(const QString& programPath, const ProgramLocations& locations);
    void FollowWorkspace();
    void WriteSettings();
    void ConnectGrid(TrackGridView& grid, bool isSearch);

    // What the window shows follows the workspace.
    void FollowCatalog();
    void FollowShown();
    void FollowLoadStart();
    void FollowLoadEnd();
    void ShowStatus(const QString& text);
    // A message beside the selection summary that goes by itself.
    void ShowPassingMessage(const QString& text);
    void FitStatusPanel();
    void UpdateLoadProgress();

    // The sort rule for a header click on grid column x, when the press armed it.
    void SortByHeaderClick(int x, bool fromSearchGrid);
    void ShowRowMenu(TrackGridView& grid, QPoint globalPos);
    // Every handler runs through here: what it throws ends in the error dialog.
    std::function<void()> Guarded(std::function<void()> handler);
    // The one gate of every command, menu, button, key or grid click: none
    // starts while the grid is being rebuilt.
    void RunCommand(const std::function<void()>& handler);

    WindowUi& ui_;
    Platform& platform_;
    CatalogWorkspace workspace_;
    WindowCommands commands_{ui_, workspace_};
    MainMenus menus_;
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
