#pragma once

#include "app/MainSettings.h"
#include "browser/Find.h"
#include "browser/GridMouse.h"
#include "browser/SortRule.h"
#include "browser/TrackGrid.h"
#include "catalog/Database.h"
#include "catalog/OpenCatalog.h"
#include "platform/ProgramFiles.h"

#include <QMainWindow>
#include <functional>
#include <random>

class IniFile;
class Platform;
class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QToolButton;
class TAboutForm;
class DriveMap;
class TAddAppForm;
class TCDDriveSelect;
class TDrivesForm;
class TEditTrack;
class TFindForm;
class TProgressForm;
class TfrmFileNames;
class TfrmPath;
class TToolConfig;
class TSplashForm;
class TrackGridView;
class Ui;
struct AlbumCounts;
struct AlbumPlan;
struct OutputEnvironment;
class WorkProgress;

// The main window: it holds the state of the catalogue view (settings, the
// one connection and query, the grid) and wires every command to its handler.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // Runs the whole start-up: settings, splash, opening the catalogue.
    // The first keeps the settings file and the catalogue beside the program.
    TfrmMain(Ui& ui, Platform& platform, const QString& programPath, QWidget* parent = nullptr);
    TfrmMain(Ui& ui, Platform& platform, const QString& programPath, const ProgramLocations& locations,
             QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The progress window exists only once start-up is over; until then the
    // splash window's bar shows a grid load.
    void SetProgressForm(TProgressForm* form) { progressForm_ = form; }
    // The dialogs that the scans and Set CD Drive ask with.
    void SetScanForms(TCDDriveSelect* drives, TfrmFileNames* naming)
    {
        drives_ = drives;
        naming_ = naming;
    }
    // The About window that About... shows.
    void SetAboutForm(TAboutForm* form) { aboutForm_ = form; }
    // The Drives dialog and the drive map it edits (the platform's own).
    void SetDrivesForm(TDrivesForm* form, DriveMap* map)
    {
        drivesForm_ = form;
        driveMap_ = map;
    }
    // The dialogs of albums and of the players' configuration.
    void SetOutputForms(TfrmPath* path, TToolConfig* tools)
    {
        path_ = path;
        tools_ = tools;
    }
    // The dialogs of Find and of the editing commands.
    void SetFindForm(TFindForm* form) { findForm_ = form; }
    void SetEditForms(TEditTrack* edit, TAddAppForm* addApp)
    {
        editTrack_ = edit;
        addApp_ = addApp;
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
    MainSettings Settings;
    QString SettingsPath;
    QString ProgramFolder;
    ProgramLocations Locations;
    SortState Sort;
    CatalogLists Lists;
    Connection ADOConn;
    Query qrySQL{ADOConn};
    TSplashForm* Splash = nullptr;

    // Mouse state of the grids (ClickArmed, PathResizeX, MouseDownX/Y).
    GridMouseState Mouse;
    std::mt19937 Rng{std::random_device{}()};

    TrackGrid& Tracks() { return tracks_; }
    TrackGridView* sgTracks = nullptr;
    // The Find results, laid over sgTracks while shown.
    TrackGrid& SearchRows() { return search_; }
    TrackGridView* sgSearch = nullptr;
    QStatusBar* sbStatus = nullptr;
    QWidget* Panel1 = nullptr;

    // Opens a catalogue and updates the window; the outcome shows in the
    // title, the enabled commands and a warning.
    // whyMissing: why the catalogue could not be made ready, added to the warning.
    void OpenCatalog(const QString& connectionText, const QString& whyMissing = QString());
    // Rebuilds the grid from the catalogue in the given order.
    void LoadTrackGrid(int mode, bool ascending);
    void SetGridHeaders();
    void UpdateSelectionStatus();
    void UpdateSelectionStatus(TrackGridView& grid);
    // The grid in view: the Find results while shown, else sgTracks.
    TrackGridView& GridInView();
    // The sort rule for grid column x, when a click armed it.
    void ApplySortRule(int x, bool fromSearchGrid);
    bool CatalogOpen() const { return catalogOpen_; }
    // Whether the Find results grid is on screen.
    bool SearchShown() const;
    // The last search again, with the Find dialog's criteria as they are now.
    void RerunFind();

    // Long work on a worker thread behind the progress window. Closing the
    // window meanwhile cancels the work, waits for it and then closes.
    void RunOnWorker(const QString& title, WorkProgress& progress, std::function<void()> work);

    // Command handlers.
    void OpenDB1Click();
    void Exit1Click();
    void SortByTrack1Click(int logicalColumn);
    void ViewAll1Click(bool fromMenu);
    void SelectAll1Click(QObject* sender);
    void N5Items1Click(QObject* sender);
    void Album1Click(QObject* sender);
    void btnScanDiscClick(QObject* sender);
    void SetCDDrive1Click();
    // File > "Drives...": edits the drive map and writes [Drives] on Ok.
    // Nullopt when nothing changed, else the letter a folder was added as
    // (a null QChar when none was).
    std::optional<QChar> Drives1Click();
    void OpenSelected1Click();
    void BuildAlbum1Click();
    void About1Click();
    void Print1Click();
    void Filter1Click();
    void AddApplication1Click();
    void btnDelTrackClick();
    void btnEditTrackClick();
    void BatchEdit1Click();
    void btnDelDiscClick();
    void EditDisc1Click();
    void Configure1Click();
    void Tools1Click();
    void SendToWinAmp1Click(QObject* sender);
    void WinAmp1Click(QObject* sender);
    void LocalDrivesOnly1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate(const QString& programPath, const ProgramLocations& locations);
    void FormShow();
    void FormClose();
    void BuildMenus();
    void BuildToolPanel();
    void SetCatalogCommandsEnabled(bool enabled);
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
    void SetFullViewCommandsEnabled(bool enabled);
    void BuildPopupMenu();
    void PopupMenu1Popup(TrackGridView& grid, QPoint globalPos);
    QAction* Item(QMenu* menu, const char* name, const QString& caption,
                  std::function<void()> handler, const QString& shortcut = QString());
    QToolButton* ToolButton(const char* name, int picture, const QString& hint,
                            std::function<void()> handler);
    // Every handler runs through here: what it throws ends in the error dialog.
    std::function<void()> Guarded(std::function<void()> handler);

    Ui& ui_;
    Platform& platform_;
    WorkProgress* work_ = nullptr;  // the work on the worker thread, while one runs
    bool closeAfterWork_ = false;
    bool settingsWriteFailed_ = false;
    bool settingsWrittenAtClose_ = false;
    bool quitSignalled_ = false;
    TrackGrid tracks_;
    TrackGrid search_;
    TFindForm* findForm_ = nullptr;
    TEditTrack* editTrack_ = nullptr;
    TAddAppForm* addApp_ = nullptr;
    TProgressForm* progressForm_ = nullptr;
    TCDDriveSelect* drives_ = nullptr;
    TfrmFileNames* naming_ = nullptr;
    TAboutForm* aboutForm_ = nullptr;
    TDrivesForm* drivesForm_ = nullptr;
    DriveMap* driveMap_ = nullptr;
    TfrmPath* path_ = nullptr;
    TToolConfig* tools_ = nullptr;
    QLabel* statusPanel_ = nullptr;
    QMenu* PopupMenu1 = nullptr;
    std::function<void(IniFile&)> closeWriter_;
    bool catalogOpen_ = false;
    bool shownOnce_ = false;
};
