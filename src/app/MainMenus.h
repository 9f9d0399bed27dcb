#pragma once

#include "app/ToolPictures.h"
#include "browser/ColumnLayout.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

class CatalogWorkspace;
class QAction;
class QMainWindow;
class QMenu;
class QPoint;
class QToolBar;
class QToolButton;
class WindowCommands;
struct PopupInfo;

// The window's menu bar, tool bar and row menu. Every item calls a workspace
// method or a window command through the window's gate, and the items'
// states follow the catalogue and what is on show.
class MainMenus {
public:
    // gate: wraps a handler so that it runs as the window runs its commands.
    using Gate = std::function<std::function<void()>(std::function<void()>)>;

    MainMenus(QMainWindow& window, CatalogWorkspace& workspace, WindowCommands& commands, Gate gate);
    // Builds the menu bar and the row menu; the tool bar, which the window
    // lays out itself, is built first.
    QToolBar* BuildToolBar();
    void BuildMenus();

    // The items and buttons that need an open catalogue.
    void SetCatalogCommandsEnabled(bool enabled);
    // The items that work on the track grid only, off while results show.
    void SetFullViewCommandsEnabled(bool enabled);
    void SetDuplicatesShown(bool shown);
    // The View items are checked while their columns are shown.
    void SetColumnChecks();
    // The Send To menu's player items follow whether the players exist.
    void UpdateSendToMenu();
    // The row menu for the row under the last press, as the popup rule saw it.
    void ShowRowMenu(const PopupInfo& info, const QPoint& globalPos);

private:
    void BuildFileMenu(QMenu* file);
    void BuildSearchMenu(QMenu* search);
    void BuildEditMenu(QMenu* edit);
    void BuildSelectMenu(QMenu* select);
    void BuildSendToMenu(QMenu* tools);
    void BuildRowMenu();
    QMenu* Menu(QMenu* parent, const char* name, const QString& caption);
    QAction* Item(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler,
                  const QString& shortcut = QString());
    QToolButton* ToolButton(const char* name, ToolPicture picture, const QString& hint, std::function<void()> handler);
    void OpenSelected();

    QMainWindow& window_;
    CatalogWorkspace& workspace_;
    WindowCommands& commands_;
    Gate gate_;
    QToolBar* toolBar_ = nullptr;
    QMenu* rowMenu_ = nullptr;
    QMenu* searchMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* selectMenu_ = nullptr;
    QMenu* sendToMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QAction* openSelected_ = nullptr;
    QAction* buildAlbum_ = nullptr;
    QAction* setCdDrive_ = nullptr;
    QAction* print_ = nullptr;
    QAction* exportRows_ = nullptr;
    QAction* addApplication_ = nullptr;
    QAction* deleteTrack_ = nullptr;
    QAction* editTrack_ = nullptr;
    QAction* deleteDisc_ = nullptr;
    QAction* renameDisc_ = nullptr;
    QAction* localDrivesOnly_ = nullptr;
    QAction* markAllButFirst_ = nullptr;
    QAction* sendToJukoraNormal_ = nullptr;
    QAction* sendToJukoraRandom_ = nullptr;
    QAction* sendToWinAmp_ = nullptr;
    std::array<QAction*, ViewItems.size()> viewItems_{};
    QAction* rowTitle_ = nullptr;
    QAction* rowEdit_ = nullptr;
    QAction* rowDelete_ = nullptr;
    QAction* rowOpen_ = nullptr;
    std::vector<QToolButton*> catalogButtons_;  // every button but Open Catalog
};
