#pragma once

#include "app/MainSettings.h"
#include "browser/GridMouse.h"
#include "browser/SortRule.h"
#include "browser/TrackGrid.h"
#include "catalog/Database.h"
#include "catalog/OpenCatalog.h"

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
class TCDDriveSelect;
class TProgressForm;
class TfrmFileNames;
class TSplashForm;
class TrackGridView;
class Ui;

// The main window: it holds the state of the catalogue view (settings, the
// one connection and query, the grid) and wires every command to its handler.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // Runs the whole start-up: settings, splash, opening the catalogue.
    TfrmMain(Ui& ui, Platform& platform, const QString& programPath, QWidget* parent = nullptr);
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
    // More settings that the window's close writes after its own (the drive map).
    void SetCloseWriter(std::function<void(IniFile&)> writer) { closeWriter_ = std::move(writer); }

    // Settings and catalogue state that the commands share.
    MainSettings Settings;
    QString SettingsPath;
    QString ProgramFolder;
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
    QStatusBar* sbStatus = nullptr;
    QWidget* Panel1 = nullptr;

    // Opens a catalogue and updates the window; the outcome shows in the
    // title, the enabled commands and a warning.
    void OpenCatalog(const QString& connectionText);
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
    bool SearchShown() const { return false; }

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
    void FormCreate(const QString& programPath);
    void FormShow();
    void FormClose();
    void BuildMenus();
    void BuildToolPanel();
    void SetCatalogCommandsEnabled(bool enabled);
    // The View items are checked while their columns are shown.
    void SetColumnChecks();
    void ConnectGrid(TrackGridView& grid, bool isSearch);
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
    TrackGrid tracks_;
    TProgressForm* progressForm_ = nullptr;
    TCDDriveSelect* drives_ = nullptr;
    TfrmFileNames* naming_ = nullptr;
    TAboutForm* aboutForm_ = nullptr;
    QLabel* statusPanel_ = nullptr;
    QMenu* PopupMenu1 = nullptr;
    std::function<void(IniFile&)> closeWriter_;
    bool catalogOpen_ = false;
    bool shownOnce_ = false;
};
