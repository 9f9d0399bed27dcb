// The main window's menus, tool panel, row menu and grid clicks.
#include "app/AppTitle.h"
#include "app/JukoraApplication.h"
#include "app/MainWindow.h"
#include "app/ToolPictures.h"
#include "browser/ColumnLayout.h"
#include "browser/Selection.h"
#include "browser/forms/TrackGridView.h"
#include "platform/IniFile.h"
#include "platform/Ui.h"
#include "platform/WorkProgress.h"
#include "platform/forms/WindowUi.h"

#include <QAction>
#include <QFrame>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// A View item's action is named after its caption: "viewAlbumAction", "viewGenre1Action".
QString ViewItemName(const ViewItem& item)
{
    return QStringLiteral("view") + QString::fromLatin1(item.Caption) + QStringLiteral("Action");
}

// The caption with its underlined letter: the first letter that begins a word
// and is not yet taken in the same menu, else any letter or digit not taken.
// The menu or menu bar keeps the letters it has given out.
QString WithMnemonic(QObject* container, const QString& caption)
{
    static const char* const Taken = "jukoraMnemonics";
    QString taken = container->property(Taken).toString();
    auto free = [&](int i) { return caption[i].isLetterOrNumber() && !taken.contains(caption[i].toLower()); };
    int at = -1;
    for (int i = 0; i < caption.size() && at < 0; ++i)
        if ((i == 0 || !caption[i - 1].isLetterOrNumber()) && free(i))
            at = i;
    for (int i = 0; i < caption.size() && at < 0; ++i)
        if (free(i))
            at = i;
    QString text = caption;
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (at < 0)
        return text;
    container->setProperty(Taken, taken + caption[at].toLower());
    return text.insert(at + caption.left(at).count(QLatin1Char('&')), QLatin1Char('&'));
}

}  // namespace

QAction* MainWindow::Item(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler,
                          const QString& shortcut)
{
    auto* action = new QAction(WithMnemonic(menu, caption), this);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(QKeySequence(shortcut));
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    connect(action, &QAction::triggered, this, Guarded(std::move(handler)));
    menu->addAction(action);
    addAction(action);  // shortcuts work while the menu bar is closed
    return action;
}

void MainWindow::BuildMenus()
{
    QMenuBar* bar = menuBar();
    auto menu = [&](QMenu* parent, const char* name, const QString& caption) {
        QObject* container = parent ? static_cast<QObject*>(parent) : bar;
        QMenu* m =
            parent ? parent->addMenu(WithMnemonic(container, caption)) : bar->addMenu(WithMnemonic(container, caption));
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Item"));
        return m;
    };
    Commands& c = commands_;

    QMenu* file = menu(nullptr, "fileMenu", QStringLiteral("File"));
    c.openSelected = Item(
        file, "openSelectedAction", QStringLiteral("Open Selected"),
        [this] { workspace_.OpenSelected(ApplicationTitle()); }, QStringLiteral("F12"));
    file->addSeparator();
    c.buildAlbum = Item(file, "buildAlbumAction", QStringLiteral("Build Album..."), [this] { BuildAlbumOfMarked(); });
    c.setCdDrive = Item(file, "setCdDriveAction", QStringLiteral("Set CD Drive..."), [this] { ChooseCdDrive(); });
    Item(file, "drivesAction", QStringLiteral("Drives..."), [this] { EditDriveMap(); });
    file->addSeparator();
    Item(file, "aboutAction", QStringLiteral("About..."), [this] { ShowAbout(); });
    Item(file, "newCatalogAction", QStringLiteral("New Catalog..."), [this] { workspace_.CreateCatalogFile(); });
    Item(file, "openCatalogAction", QStringLiteral("Open Catalog..."), [this] { workspace_.OpenCatalogFile(); });
    c.print = Item(file, "printAction", QStringLiteral("Print"), [this] { PrintListing(); });
    c.exportRows = Item(file, "exportAction", QStringLiteral("Export..."), [this] { ExportRows(); });
    file->addSeparator();
    Item(file, "exitAction", QStringLiteral("Exit"), [this] { close(); });

    c.searchMenu = menu(nullptr, "searchMenu", QStringLiteral("Search"));
    QMenu* search = c.searchMenu;
    Item(
        search, "findAction", QStringLiteral("Find..."), [this] { Find(); }, QStringLiteral("F3"));
    Item(
        search, "findDuplicatesAction", QStringLiteral("Find Duplicates..."), [this] { FindDuplicates(); },
        QStringLiteral("Shift+F3"));
    Item(
        search, "viewAllAction", QStringLiteral("View All"), [this] { workspace_.ShowAllTracks(true); },
        QStringLiteral("Ctrl+V"));
    search->addSeparator();
    const struct {
        const char* name;
        const char* caption;
        LogicalColumn column;
    } sorts[] = {
        {"sortByAlbumAction", "Sort By Album", ColAlbum},     {"sortByArtistAction", "Sort By Artist", ColArtist},
        {"sortByDiscAction", "Sort By Disc", ColDisc},        {"sortByGenre1Action", "Sort By Genre 1", ColGenre1},
        {"sortByGenre2Action", "Sort By Genre 2", ColGenre2}, {"sortByGenre3Action", "Sort By Genre 3", ColGenre3},
        {"sortByPathAction", "Sort By Path", ColPath},        {"sortBySizeAction", "Sort By Size", ColSize},
        {"sortByTrackAction", "Sort By Track", ColTrack}};
    for (const auto& s : sorts)
        Item(search, s.name, QString::fromLatin1(s.caption), [this, column = s.column] { workspace_.SortBy(column); });

    c.editMenu = menu(nullptr, "editMenu", QStringLiteral("Edit"));
    QMenu* edit = c.editMenu;
    c.addApplication = Item(edit, "addApplicationAction", QStringLiteral("Add Application (as Track)..."),
                            [this] { AddApplication(); });
    c.deleteTrack =
        Item(edit, "deleteTrackAction", QStringLiteral("Delete Track"), [this] { workspace_.DeleteCurrentTrack(); });
    c.editTrack = Item(edit, "editTrackAction", QStringLiteral("Edit Track..."), [this] { EditCurrentTrack(); });
    Item(edit, "batchEditAction", QStringLiteral("Batch Track Edit..."), [this] { EditMarkedTracks(); });
    edit->addSeparator();
    c.deleteDisc =
        Item(edit, "deleteDiscAction", QStringLiteral("Delete Disc"), [this] { workspace_.DeleteCurrentDisc(); });
    c.renameDisc =
        Item(edit, "renameDiscAction", QStringLiteral("Rename Disc..."), [this] { workspace_.RenameCurrentDisc(); });
    edit->addSeparator();
    Item(edit, "scanCdAction", QStringLiteral("Scan Disc (CD)..."), [this] { ScanDisc(ScanKind::CD); });
    Item(edit, "scanLocalDriveAction", QStringLiteral("Scan Disc (Local Drive)..."),
         [this] { ScanDisc(ScanKind::Local); });
    edit->addSeparator();
    c.viewMenu = menu(edit, "viewMenu", QStringLiteral("View"));
    for (std::size_t i = 0; i < ViewItems.size(); ++i) {
        const ViewItem& v = ViewItems[i];
        c.viewItems[i] = Item(c.viewMenu, ViewItemName(v).toLatin1().constData(), QString::fromLatin1(v.Caption),
                              [this, column = v.Column] { workspace_.ToggleColumn(column); });
        c.viewItems[i]->setCheckable(true);
    }

    c.selectMenu = menu(nullptr, "selectMenu", QStringLiteral("Select"));
    QMenu* select = c.selectMenu;
    const struct {
        const char* name;
        const char* caption;
        const char* key;
        SelectCommand command;
    } selects[] = {{"selectAllAction", "Select All", "Ctrl+A", SelectCommand::All},
                   {"selectNoneAction", "Select None", "Ctrl+N", SelectCommand::None},
                   {"invertSelectionAction", "Invert Selection", "Ctrl+I", SelectCommand::Invert}};
    for (const auto& s : selects)
        Item(
            select, s.name, QString::fromLatin1(s.caption),
            [this, command = s.command] { workspace_.ApplySelection(command); }, QString::fromLatin1(s.key));
    c.markAllButFirst = Item(select, "markAllButFirstAction", QStringLiteral("Mark All But First In Each Group"),
                             [this] { workspace_.MarkAllButFirstCopies(); });
    c.markAllButFirst->setEnabled(false);  // while duplicates are shown
    QMenu* random = menu(select, "randomSelectionMenu", QStringLiteral("Random Selection"));
    const struct {
        const char* name;
        const char* caption;
        std::optional<int> count;
    } randoms[] = {{"random5Action", "5 Items", 5},
                   {"random10Action", "10 Items", 10},
                   {"random20Action", "20 Items", 20},
                   {"randomXAction", "X Items...", std::nullopt}};
    for (const auto& r : randoms)
        Item(random, r.name, QString::fromLatin1(r.caption),
             [this, count = r.count] { workspace_.SelectRandom(count, commands_.localDrivesOnly->isChecked()); });
    random->addSeparator();
    // The check mark turns over by itself; the random selection reads it.
    c.localDrivesOnly = Item(random, "localDrivesOnlyAction", QStringLiteral("Restrict To Local Drives"), [] {});
    c.localDrivesOnly->setCheckable(true);
    c.localDrivesOnly->setChecked(true);  // on at start-up, never saved

    c.sendToMenu = menu(nullptr, "sendToMenu", QStringLiteral("Send To"));
    QMenu* tools = c.sendToMenu;
    connect(tools, &QMenu::aboutToShow, this, Guarded([this] { UpdateSendToMenu(); }));
    Item(tools, "configurePlayersAction", QStringLiteral("Configure..."), [this] { ConfigurePlayers(); });
    tools->addSeparator();
    QMenu* selection = menu(tools, "sendSelectionMenu", QStringLiteral("Selection"));
    QMenu* directory = menu(tools, "sendDirectoryMenu", QStringLiteral("Directory"));
    c.sendToJukoraNormal = Item(
        selection, "sendToJukoraNormalAction", QStringLiteral("Jukora (Normal Play)"),
        [this] { SendMarkedToPlayer(HandOffTarget::JukoraPlay); }, QStringLiteral("Ctrl+Z"));
    c.sendToJukoraRandom = Item(
        selection, "sendToJukoraRandomAction", QStringLiteral("Jukora (Random Play)"),
        [this] { SendMarkedToPlayer(HandOffTarget::JukoraRandom); }, QStringLiteral("Ctrl+Alt+Z"));
    c.sendToWinAmp = Item(
        selection, "sendToWinAmpAction", QStringLiteral("WinAmp"),
        [this] { SendMarkedToPlayer(HandOffTarget::WinAmp); }, QStringLiteral("Ctrl+W"));
    Item(
        directory, "sendFolderToJukoraNormalAction", QStringLiteral("Jukora (Normal Play)"),
        [this] { SendFolderToPlayer(HandOffTarget::JukoraPlay); }, QStringLiteral("Ctrl+D"));
    Item(
        directory, "sendFolderToJukoraRandomAction", QStringLiteral("Jukora (Random Play)"),
        [this] { SendFolderToPlayer(HandOffTarget::JukoraRandom); }, QStringLiteral("Ctrl+Alt+D"));
    Item(
        directory, "sendFolderToWinAmpAction", QStringLiteral("WinAmp"),
        [this] { SendFolderToPlayer(HandOffTarget::WinAmp); }, QStringLiteral("Ctrl+Alt+W"));
}

QToolButton* MainWindow::ToolButton(const char* name, ToolPicture picture, const QString& hint,
                                    std::function<void()> handler)
{
    auto* button = new QToolButton(toolBar_);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);  // flat until the mouse is over it
    button->setFixedSize(31, 31);
    button->setIconSize(QSize(24, 24));
    button->setIcon(ToolIcon(picture));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, Guarded(std::move(handler)));
    toolBar_->addWidget(button);
    return button;
}

void MainWindow::BuildToolBar()
{
    // The window's top row, laid out by the central widget rather than a
    // tool bar area: it does not move or float, and the style draws no panel
    // under it.
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setFixedHeight(35);
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setFocusPolicy(Qt::StrongFocus);
    toolBar_->layout()->setContentsMargins(2, 2, 2, 2);
    toolBar_->layout()->setSpacing(0);
    auto separator = [&] {
        auto* line = new QFrame(toolBar_);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setFixedWidth(8);
        toolBar_->addWidget(line);
    };
    // Every button but Open Catalog follows whether a catalogue is open.
    std::vector<QToolButton*>& withCatalog = commands_.catalogButtons;
    auto button = [&](const char* name, ToolPicture picture, const char* hint, std::function<void()> handler) {
        withCatalog.push_back(ToolButton(name, picture, QString::fromLatin1(hint), std::move(handler)));
    };

    ToolButton("openCatalogButton", ToolPicture::OpenCatalog, QStringLiteral("Open Catalog"),
               [this] { workspace_.OpenCatalogFile(); });
    button("printButton", ToolPicture::Print, "Print Catalog", [this] { PrintListing(); });
    separator();
    button("scanLocalDriveButton", ToolPicture::ScanHD, "Scan Local Disc", [this] { ScanDisc(ScanKind::Local); });
    button("scanCdButton", ToolPicture::ScanCD, "Scan CD", [this] { ScanDisc(ScanKind::CD); });
    separator();
    button("findButton", ToolPicture::Find, "Find", [this] { Find(); });
    button("viewAllButton", ToolPicture::ViewAll, "View All Tracks", [this] { workspace_.ShowAllTracks(false); });
    separator();
    button("selectAllButton", ToolPicture::SelectAll, "Select All",
           [this] { workspace_.ApplySelection(SelectCommand::All); });
    button("selectNoneButton", ToolPicture::SelectNone, "Clear Selection(s)",
           [this] { workspace_.ApplySelection(SelectCommand::None); });
    separator();
    button("openButton", ToolPicture::OpenTrack, "Open Selected Track",
           [this] { workspace_.OpenSelected(ApplicationTitle()); });
    button("sendToWinAmpButton", ToolPicture::WinAmp, "Send Selection(s) To WinAmp",
           [this] { SendMarkedToPlayer(HandOffTarget::WinAmp); });
    button("sendToJukoraButton", ToolPicture::Jukora, "Send Selection(s) To Jukora",
           [this] { SendMarkedToPlayer(HandOffTarget::JukoraPlay); });
    button("sendFolderToWinAmpButton", ToolPicture::WinAmpDir, "Send Directory To WinAmp",
           [this] { SendFolderToPlayer(HandOffTarget::WinAmp); });
    button("sendFolderToJukoraButton", ToolPicture::JukoraDir, "Send Directory To Jukora",
           [this] { SendFolderToPlayer(HandOffTarget::JukoraPlay); });
    button("configurePlayersButton", ToolPicture::ToolConfig, "Configure Tools", [this] { ConfigurePlayers(); });
}

void MainWindow::SetCatalogCommandsEnabled(bool enabled)
{
    const Commands& c = commands_;
    for (QMenu* menu : {c.searchMenu, c.editMenu, c.selectMenu, c.sendToMenu})
        menu->menuAction()->setEnabled(enabled);
    for (QAction* action : {c.openSelected, c.buildAlbum, c.setCdDrive, c.print, c.exportRows})
        action->setEnabled(enabled);
    trackView_->setEnabled(enabled);
    resultsView_->setEnabled(enabled);
    for (QToolButton* button : c.catalogButtons)
        button->setEnabled(enabled);
}

void MainWindow::SetFullViewCommandsEnabled(bool enabled)
{
    const Commands& c = commands_;
    for (QAction* action : {c.deleteTrack, c.deleteDisc, c.editTrack, c.renameDisc, c.addApplication})
        action->setEnabled(enabled);
    c.viewMenu->menuAction()->setEnabled(enabled);
}

void MainWindow::SetColumnChecks()
{
    for (std::size_t i = 0; i < ViewItems.size(); ++i)
        commands_.viewItems[i]->setChecked(workspace_.Columns().Shown(ViewItems[i].Column));
}

void MainWindow::ConnectGrid(TrackGridView& grid, bool isSearch)
{
    TrackGridView* g = &grid;
    auto context = [this, g, isSearch] {
        return GridMouseContext{*g, workspace_.Columns(), isSearch,
                                [this, isSearch](int x) { SortByHeaderClick(x, isSearch); }};
    };
    connect(g, &TrackGridView::GridMouseDown, this, [this, g](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        // The grid keeps the keyboard focus, so that its keys work after a click.
        RunCommand([&] { GridMouseDown(mouse_, *g, x, y); });
    });
    connect(g, &TrackGridView::GridMouseMove, this,
            [this, g](Qt::KeyboardModifiers, int x, int y) { RunCommand([&] { GridMouseMove(mouse_, *g, x, y); }); });
    connect(g, &TrackGridView::GridMouseUp, this,
            [this, g, context](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
                if (button != Qt::LeftButton)
                    return;
                RunCommand([&] {
                    if (GridMouseUp(mouse_, context(), modifiers & Qt::ControlModifier, x, y) == MouseUpResult::Clicked)
                        UpdateSelectionStatus(*g);
                });
            });
    connect(g, &TrackGridView::GridMarkKey, this, [this, g, context] {
        RunCommand([&] {
            if (GridMarkCurrentRow(context()) == MouseUpResult::Clicked)
                UpdateSelectionStatus(*g);
        });
    });
    connect(g, &TrackGridView::GridContextMenu, this,
            [this, g](QPoint globalPos) { RunCommand([&] { ShowRowMenu(*g, globalPos); }); });
    connect(g, &TrackGridView::GridDoubleClick, this, Guarded([this] { workspace_.OpenSelected(ApplicationTitle()); }));
}

void MainWindow::BuildRowMenu()
{
    rowMenu_ = new QMenu(this);
    rowMenu_->setObjectName(QStringLiteral("rowMenu"));
    Commands& c = commands_;
    auto item = [&](const char* name, const QString& caption, std::function<void()> handler) {
        auto* action = rowMenu_->addAction(caption.isEmpty() ? caption : WithMnemonic(rowMenu_, caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, Guarded(std::move(handler)));
        return action;
    };
    c.rowTitle = item("rowTitleAction", QString(), [] {});
    rowMenu_->addSeparator();
    c.rowEdit = item("rowEditAction", QStringLiteral("Edit..."), [this] { EditCurrentTrack(); });
    c.rowDelete = item("rowDeleteAction", QStringLiteral("Delete..."), [this] { workspace_.DeleteCurrentTrack(); });
    c.rowOpen = item("rowOpenAction", QStringLiteral("Open"), [this] { workspace_.OpenSelected(ApplicationTitle()); });
}

void MainWindow::ShowRowMenu(TrackGridView& grid, QPoint globalPos)
{
    const bool isSearch = &grid == resultsView_;
    const GridMouseContext context{grid, workspace_.Columns(), isSearch,
                                   [this, isSearch](int x) { SortByHeaderClick(x, isSearch); }};
    const PopupInfo info = GridPopup(mouse_, context);
    const Commands& c = commands_;
    c.rowTitle->setText(info.BodyRow ? QString(info.Title).replace(QLatin1Char('&'), QStringLiteral("&&")) : QString());
    const bool track = info.BodyRow && info.TrackRow;
    c.rowEdit->setEnabled(track && c.editTrack->isEnabled());
    c.rowDelete->setEnabled(track && c.deleteTrack->isEnabled());
    c.rowOpen->setEnabled(track);
    if (info.Release == MouseUpResult::Clicked)
        UpdateSelectionStatus(grid);
    rowMenu_->popup(globalPos);
}
