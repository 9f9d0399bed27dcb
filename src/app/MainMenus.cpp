// The main window's menus, tool panel and row menu.
#include "app/MainMenus.h"

#include "app/AppTitle.h"
#include "app/WindowCommands.h"
#include "browser/GridMouse.h"
#include "browser/Selection.h"
#include "output/PlayerHandOff.h"
#include "workspace/CatalogWorkspace.h"

#include <QAction>
#include <QFrame>
#include <QLayout>
#include <QMainWindow>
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
    // The letters given out are kept in lower case as a dynamic property of the menu itself, so
    // each menu has its own set and the set lasts from one call to the next.
    static const char* const takenProperty = "jukoraMnemonics";
    QString taken = container->property(takenProperty).toString();
    auto free = [&](int i) { return caption[i].isLetterOrNumber() && !taken.contains(caption[i].toLower()); };
    int at = -1;
    // First pass, over the starts of words. In the Search menu "Find..." takes F, so "Find
    // Duplicates..." gets D; "Sort By Genre 1" takes G, so "Sort By Genre 2" gets its digit 2.
    for (int i = 0; i < caption.size() && at < 0; ++i)
        if ((i == 0 || !caption[i - 1].isLetterOrNumber()) && free(i))
            at = i;
    // Second pass, over any position. For "Sort By Disc" the letters S, B and D are gone by then,
    // so the o of "Sort" is underlined.
    for (int i = 0; i < caption.size() && at < 0; ++i)
        if (free(i))
            at = i;
    QString text = caption;
    // Qt reads a single ampersand in a caption as the mark of the underlined letter; a doubled one
    // is shown as a plain ampersand.
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (at < 0)
        return text;
    // Recorded before the caption is returned, so the next item in this menu cannot get the same
    // letter.
    container->setProperty(takenProperty, taken + caption[at].toLower());
    // The index was found in the caption before doubling, so it moves right by one for each
    // ampersand in front of it. With R taken, "R&B" picks B at index 2, the text is "R&&B" by now,
    // and the mark goes in at 3, giving "R&&&B".
    return text.insert(at + caption.left(at).count(QLatin1Char('&')), QLatin1Char('&'));
}

}  // namespace

// Only stores its arguments. The actions and buttons are null until BuildToolBar and BuildMenus
// have run, so the methods that set states must not be called before that.
MainMenus::MainMenus(QMainWindow& window, CatalogWorkspace& workspace, WindowCommands& commands, Gate gate)
    : window_(window), workspace_(workspace), commands_(commands), gate_(std::move(gate))
{}

void MainMenus::OpenSelected() { workspace_.OpenSelected(ApplicationTitle()); }

// Creates an action that the window owns, names it for lookup and puts its handler behind the
// gate. The underlined letter depends on what earlier items of the menu took, so changing the
// order of these calls can change the letters.
QAction* MainMenus::Item(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler,
                         const QString& shortcut)
{
    auto* action = new QAction(WithMnemonic(menu, caption), &window_);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(QKeySequence(shortcut));
        // With this context the key also works while another window of the program is active, not
        // only the main window.
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    // The window is the connection's context object, so the handler is dropped when the window
    // goes.
    QObject::connect(action, &QAction::triggered, &window_, gate_(std::move(handler)));
    menu->addAction(action);
    window_.addAction(action);  // shortcuts work while the menu bar is closed
    return action;
}

// With a null parent the menu goes on the menu bar, else it becomes a submenu of the parent.
// Letters are given out per container, so a submenu starts with all of them free.
QMenu* MainMenus::Menu(QMenu* parent, const char* name, const QString& caption)
{
    QMenuBar* bar = window_.menuBar();
    QObject* container = parent ? static_cast<QObject*>(parent) : bar;
    QMenu* m =
        parent ? parent->addMenu(WithMnemonic(container, caption)) : bar->addMenu(WithMnemonic(container, caption));
    m->setObjectName(QString::fromLatin1(name));
    // The menu's entry in its container is an object of its own and gets its own name: "viewMenu"
    // has the entry "viewMenuItem".
    m->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Item"));
    return m;
}

// The order here is the order on the bar and also settles the letters: File, Search and Edit take
// F, S and E, so Select falls back to its l and Send To gets T.
void MainMenus::BuildMenus()
{
    BuildFileMenu(Menu(nullptr, "fileMenu", QStringLiteral("File")));
    searchMenu_ = Menu(nullptr, "searchMenu", QStringLiteral("Search"));
    BuildSearchMenu(searchMenu_);
    editMenu_ = Menu(nullptr, "editMenu", QStringLiteral("Edit"));
    BuildEditMenu(editMenu_);
    selectMenu_ = Menu(nullptr, "selectMenu", QStringLiteral("Select"));
    BuildSelectMenu(selectMenu_);
    sendToMenu_ = Menu(nullptr, "sendToMenu", QStringLiteral("Send To"));
    BuildSendToMenu(sendToMenu_);
    BuildRowMenu();
}

void MainMenus::BuildFileMenu(QMenu* file)
{
    // The lambdas below hold this reference to the window's commands, which therefore have to
    // outlive the actions.
    WindowCommands& c = commands_;
    openSelected_ = Item(
        file, "openSelectedAction", QStringLiteral("Open Selected"), [this] { OpenSelected(); }, QStringLiteral("F12"));
    file->addSeparator();
    buildAlbum_ = Item(file, "buildAlbumAction", QStringLiteral("Build Album..."), [&c] { c.BuildAlbumOfMarked(); });
    setCdDrive_ = Item(file, "setCdDriveAction", QStringLiteral("Set CD Drive..."), [&c] { c.ChooseCdDrive(); });
    Item(file, "drivesAction", QStringLiteral("Drives..."), [&c] { c.EditDriveMap(); });
    file->addSeparator();
    Item(file, "aboutAction", QStringLiteral("About..."), [&c] { c.ShowAbout(); });
    // Not kept in a member, because it is not switched with the catalogue: without an open
    // catalogue, this item and the next are how the user gets one.
    Item(file, "newCatalogAction", QStringLiteral("New Catalog..."), [this] { workspace_.CreateCatalogFile(); });
    Item(file, "openCatalogAction", QStringLiteral("Open Catalog..."), [this] { workspace_.OpenCatalogFile(); });
    print_ = Item(file, "printAction", QStringLiteral("Print"), [&c] { c.PrintListing(); });
    exportRows_ = Item(file, "exportAction", QStringLiteral("Export..."), [&c] { c.ExportRows(); });
    file->addSeparator();
    // Goes through the window's close event, so leaving by the menu also stops running work and
    // writes the settings.
    Item(file, "exitAction", QStringLiteral("Exit"), [this] { window_.close(); });
}

void MainMenus::BuildSearchMenu(QMenu* search)
{
    WindowCommands& c = commands_;
    Item(
        search, "findAction", QStringLiteral("Find..."), [&c] { c.Find(); }, QStringLiteral("F3"));
    Item(
        search, "findDuplicatesAction", QStringLiteral("Find Duplicates..."), [&c] { c.FindDuplicates(); },
        QStringLiteral("Shift+F3"));
    // Passes true where the tool bar's View All button passes false, so the two handlers are not
    // interchangeable.
    Item(
        search, "viewAllAction", QStringLiteral("View All"), [this] { workspace_.ShowAllTracks(true); },
        QStringLiteral("Ctrl+V"));
    search->addSeparator();
    const struct {
        const char* Name;
        const char* Caption;
        LogicalColumn Column;
    } sorts[] = {{"sortByAlbumAction", "Sort By Album", LogicalColumn::Album},
                 {"sortByArtistAction", "Sort By Artist", LogicalColumn::Artist},
                 {"sortByDiscAction", "Sort By Disc", LogicalColumn::Disc},
                 {"sortByGenre1Action", "Sort By Genre 1", LogicalColumn::Genre1},
                 {"sortByGenre2Action", "Sort By Genre 2", LogicalColumn::Genre2},
                 {"sortByGenre3Action", "Sort By Genre 3", LogicalColumn::Genre3},
                 {"sortByPathAction", "Sort By Path", LogicalColumn::Path},
                 {"sortBySizeAction", "Sort By Size", LogicalColumn::Size},
                 {"sortByTrackAction", "Sort By Track", LogicalColumn::Track}};
    // The column is copied into each handler, since the table is a local that is gone when the
    // menu is used.
    for (const auto& s : sorts)
        Item(search, s.Name, QString::fromLatin1(s.Caption), [this, column = s.Column] { workspace_.SortBy(column); });
}

void MainMenus::BuildEditMenu(QMenu* edit)
{
    WindowCommands& c = commands_;
    CatalogWorkspace& w = workspace_;
    // Kept in a member, like the other items that SetFullViewCommandsEnabled switches off while
    // results show. Batch Track Edit is not among them and stays available for results.
    addApplication_ = Item(edit, "addApplicationAction", QStringLiteral("Add Application (as Track)..."),
                           [&c] { c.AddApplication(); });
    deleteTrack_ = Item(edit, "deleteTrackAction", QStringLiteral("Delete Track"), [&w] { w.DeleteCurrentTrack(); });
    editTrack_ = Item(edit, "editTrackAction", QStringLiteral("Edit Track..."), [&c] { c.EditCurrentTrack(); });
    Item(edit, "batchEditAction", QStringLiteral("Batch Track Edit..."), [&c] { c.EditMarkedTracks(); });
    edit->addSeparator();
    deleteDisc_ = Item(edit, "deleteDiscAction", QStringLiteral("Delete Disc"), [&w] { w.DeleteCurrentDisc(); });
    renameDisc_ = Item(edit, "renameDiscAction", QStringLiteral("Rename Disc..."), [&w] { w.RenameCurrentDisc(); });
    edit->addSeparator();
    Item(edit, "scanCdAction", QStringLiteral("Scan Disc (CD)..."), [&c] { c.ScanDisc(ScanKind::CD); });
    Item(edit, "scanLocalDriveAction", QStringLiteral("Scan Disc (Local Drive)..."),
         [&c] { c.ScanDisc(ScanKind::Local); });
    edit->addSeparator();
    viewMenu_ = Menu(edit, "viewMenu", QStringLiteral("View"));
    // The action at index i belongs to ViewItems[i]; SetColumnChecks relies on the two arrays
    // running in step.
    for (std::size_t i = 0; i < ViewItems.size(); ++i) {
        const ViewItem& v = ViewItems[i];
        // The temporary Latin-1 name lives until the call ends, which is long enough because Item
        // makes its own string from it.
        viewItems_[i] = Item(viewMenu_, ViewItemName(v).toLatin1().constData(), QString::fromLatin1(v.Caption),
                             [&w, column = v.Column] { w.ToggleColumn(column); });
        viewItems_[i]->setCheckable(true);
    }
}

void MainMenus::BuildSelectMenu(QMenu* select)
{
    CatalogWorkspace& w = workspace_;
    const struct {
        const char* Name;
        const char* Caption;
        const char* Key;
        SelectCommand Command;
    } selects[] = {{"selectAllAction", "Select All", "Ctrl+A", SelectCommand::All},
                   {"selectNoneAction", "Select None", "Ctrl+N", SelectCommand::None},
                   {"invertSelectionAction", "Invert Selection", "Ctrl+I", SelectCommand::Invert}};
    // The command is copied into the handler, as the table does not outlive this method.
    for (const auto& s : selects)
        Item(
            select, s.Name, QString::fromLatin1(s.Caption), [&w, command = s.Command] { w.ApplySelection(command); },
            QString::fromLatin1(s.Key));
    // Enabled again by SetDuplicatesShown, which the window calls whenever what is on show
    // changes.
    markAllButFirst_ = Item(select, "markAllButFirstAction", QStringLiteral("Mark All But First In Each Group"),
                            [&w] { w.MarkAllButFirstCopies(); });
    markAllButFirst_->setEnabled(false);  // while duplicates are shown
    QMenu* random = Menu(select, "randomSelectionMenu", QStringLiteral("Random Selection"));
    const struct {
        const char* Name;
        const char* Caption;
        // An empty count, used by "X Items...", leaves the number open for the workspace's
        // SelectRandom to deal with.
        std::optional<int> Count;
    } randoms[] = {{"random5Action", "5 Items", 5},
                   {"random10Action", "10 Items", 10},
                   {"random20Action", "20 Items", 20},
                   {"randomXAction", "X Items...", std::nullopt}};
    // The handler captures this and reads the check mark when it runs. The member is still null at
    // this point, so capturing the pointer itself would keep a null.
    for (const auto& r : randoms)
        Item(random, r.Name, QString::fromLatin1(r.Caption),
             [this, count = r.Count] { workspace_.SelectRandom(count, localDrivesOnly_->isChecked()); });
    random->addSeparator();
    // The check mark turns over by itself; the random selection reads it.
    localDrivesOnly_ = Item(random, "localDrivesOnlyAction", QStringLiteral("Restrict To Local Drives"), [] {});
    localDrivesOnly_->setCheckable(true);
    localDrivesOnly_->setChecked(true);  // on at start-up, never saved
}

void MainMenus::BuildSendToMenu(QMenu* tools)
{
    WindowCommands& c = commands_;
    // Whether the players exist is looked up each time the menu opens, so a player added or
    // removed while the program runs is noticed.
    QObject::connect(tools, &QMenu::aboutToShow, &window_, gate_([this] { UpdateSendToMenu(); }));
    Item(tools, "configurePlayersAction", QStringLiteral("Configure..."), [&c] { c.ConfigurePlayers(); });
    tools->addSeparator();
    QMenu* selection = Menu(tools, "sendSelectionMenu", QStringLiteral("Selection"));
    QMenu* directory = Menu(tools, "sendDirectoryMenu", QStringLiteral("Directory"));
    // The three items for the selection are kept, because UpdateSendToMenu enables them by the
    // players found. The folder items below are not kept and are left alone by it.
    sendToJukoraNormal_ = Item(
        selection, "sendToJukoraNormalAction", QStringLiteral("Jukora (Normal Play)"),
        [&c] { c.SendMarkedToPlayer(HandOffTarget::JukoraPlay); }, QStringLiteral("Ctrl+Z"));
    sendToJukoraRandom_ = Item(
        selection, "sendToJukoraRandomAction", QStringLiteral("Jukora (Random Play)"),
        [&c] { c.SendMarkedToPlayer(HandOffTarget::JukoraRandom); }, QStringLiteral("Ctrl+Alt+Z"));
    sendToWinAmp_ = Item(
        selection, "sendToWinAmpAction", QStringLiteral("WinAmp"),
        [&c] { c.SendMarkedToPlayer(HandOffTarget::WinAmp); }, QStringLiteral("Ctrl+W"));
    Item(
        directory, "sendFolderToJukoraNormalAction", QStringLiteral("Jukora (Normal Play)"),
        [&c] { c.SendFolderToPlayer(HandOffTarget::JukoraPlay); }, QStringLiteral("Ctrl+D"));
    Item(
        directory, "sendFolderToJukoraRandomAction", QStringLiteral("Jukora (Random Play)"),
        [&c] { c.SendFolderToPlayer(HandOffTarget::JukoraRandom); }, QStringLiteral("Ctrl+Alt+D"));
    Item(
        directory, "sendFolderToWinAmpAction", QStringLiteral("WinAmp"),
        [&c] { c.SendFolderToPlayer(HandOffTarget::WinAmp); }, QStringLiteral("Ctrl+Alt+W"));
}

// Needs toolBar_, which becomes the button's parent, so it can only be called once BuildToolBar
// has created the bar.
QToolButton* MainMenus::ToolButton(const char* name, ToolPicture picture, const QString& hint,
                                   std::function<void()> handler)
{
    auto* button = new QToolButton(toolBar_);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);  // flat until the mouse is over it
    // A height of 31 and the bar's margins of 2 above and below add up to the bar's fixed 35;
    // change one and the others have to follow.
    button->setFixedSize(31, 31);
    button->setIconSize(QSize(24, 24));
    button->setIcon(ToolIcon(picture));
    button->setToolTip(hint);
    // The button shows only a picture, so the hint also serves as the name that screen readers
    // announce.
    button->setAccessibleName(hint);
    // A click leaves the keyboard focus where it was, so the grid's keys keep working after a
    // button is used.
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QToolButton::clicked, &window_, gate_(std::move(handler)));
    toolBar_->addWidget(button);
    return button;
}

QToolBar* MainMenus::BuildToolBar()
{
    // The window's top row, laid out by the central widget rather than a
    // tool bar area: it does not move or float, and the style draws no panel
    // under it.
    toolBar_ = new QToolBar(&window_);
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setFixedHeight(35);
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    // Lets the bar itself take the focus; the window gives it the focus when first shown, to keep
    // it off the grid.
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
    // Buttons made through this lambda are also listed in catalogButtons_ and so are disabled
    // while no catalogue is open.
    auto button = [&](const char* name, ToolPicture picture, const char* hint, std::function<void()> handler) {
        catalogButtons_.push_back(ToolButton(name, picture, QString::fromLatin1(hint), std::move(handler)));
    };
    WindowCommands& c = commands_;
    CatalogWorkspace& w = workspace_;

    // Calls ToolButton directly and so stays out of catalogButtons_: it has to work while no
    // catalogue is open.
    ToolButton("openCatalogButton", ToolPicture::OpenCatalog, QStringLiteral("Open Catalog"),
               [&w] { w.OpenCatalogFile(); });
    button("printButton", ToolPicture::Print, "Print Catalog", [&c] { c.PrintListing(); });
    separator();
    button("scanLocalDriveButton", ToolPicture::ScanHD, "Scan Local Disc", [&c] { c.ScanDisc(ScanKind::Local); });
    button("scanCdButton", ToolPicture::ScanCD, "Scan CD", [&c] { c.ScanDisc(ScanKind::CD); });
    separator();
    button("findButton", ToolPicture::Find, "Find", [&c] { c.Find(); });
    button("viewAllButton", ToolPicture::ViewAll, "View All Tracks", [&w] { w.ShowAllTracks(false); });
    separator();
    button("selectAllButton", ToolPicture::SelectAll, "Select All", [&w] { w.ApplySelection(SelectCommand::All); });
    button("selectNoneButton", ToolPicture::SelectNone, "Clear Selection(s)",
           [&w] { w.ApplySelection(SelectCommand::None); });
    separator();
    button("openButton", ToolPicture::OpenTrack, "Open Selected Track", [this] { OpenSelected(); });
    button("sendToWinAmpButton", ToolPicture::WinAmp, "Send Selection(s) To WinAmp",
           [&c] { c.SendMarkedToPlayer(HandOffTarget::WinAmp); });
    button("sendToJukoraButton", ToolPicture::Jukora, "Send Selection(s) To Jukora",
           [&c] { c.SendMarkedToPlayer(HandOffTarget::JukoraPlay); });
    button("sendFolderToWinAmpButton", ToolPicture::WinAmpDir, "Send Directory To WinAmp",
           [&c] { c.SendFolderToPlayer(HandOffTarget::WinAmp); });
    button("sendFolderToJukoraButton", ToolPicture::JukoraDir, "Send Directory To Jukora",
           [&c] { c.SendFolderToPlayer(HandOffTarget::JukoraPlay); });
    button("configurePlayersButton", ToolPicture::ToolConfig, "Configure Tools", [&c] { c.ConfigurePlayers(); });
    return toolBar_;
}

// Four menus are switched as a whole through their entries on the bar. The File menu is switched
// item by item, because New Catalog, Open Catalog and Exit must work without a catalogue.
void MainMenus::SetCatalogCommandsEnabled(bool enabled)
{
    for (QMenu* menu : {searchMenu_, editMenu_, selectMenu_, sendToMenu_})
        menu->menuAction()->setEnabled(enabled);
    for (QAction* action : {openSelected_, buildAlbum_, setCdDrive_, print_, exportRows_})
        action->setEnabled(enabled);
    for (QToolButton* button : catalogButtons_)
        button->setEnabled(enabled);
}

// The row menu follows this as well: ShowRowMenu reads the states of the Edit Track and Delete
// Track actions set here.
void MainMenus::SetFullViewCommandsEnabled(bool enabled)
{
    for (QAction* action : {deleteTrack_, deleteDisc_, editTrack_, renameDisc_, addApplication_})
        action->setEnabled(enabled);
    viewMenu_->menuAction()->setEnabled(enabled);
}

void MainMenus::SetDuplicatesShown(bool shown) { markAllButFirst_->setEnabled(shown); }

// Setting a check mark from code does not emit triggered, so this cannot call ToggleColumn again
// and start a loop.
void MainMenus::SetColumnChecks()
{
    for (std::size_t i = 0; i < ViewItems.size(); ++i)
        viewItems_[i]->setChecked(workspace_.Columns().Shown(ViewItems[i].Column));
}

void MainMenus::UpdateSendToMenu()
{
    // One path decides for WinAmp, the other for both ways of sending to Jukora.
    const bool winAmp = PlayerFileExists(workspace_.Settings().WinAmpPath);
    const bool jukora = PlayerFileExists(workspace_.Settings().PlayerPath);
    sendToWinAmp_->setEnabled(winAmp);
    sendToJukoraRandom_->setEnabled(jukora);
    sendToJukoraNormal_->setEnabled(jukora);
}

// These actions belong to the pop-up alone: they have no shortcuts and are not added to the
// window. The menu is built once and adjusted by ShowRowMenu before each use.
void MainMenus::BuildRowMenu()
{
    rowMenu_ = new QMenu(&window_);
    rowMenu_->setObjectName(QStringLiteral("rowMenu"));
    auto item = [&](const char* name, const QString& caption, std::function<void()> handler) {
        auto* action = rowMenu_->addAction(caption.isEmpty() ? caption : WithMnemonic(rowMenu_, caption));
        action->setObjectName(QString::fromLatin1(name));
        QObject::connect(action, &QAction::triggered, &window_, gate_(std::move(handler)));
        return action;
    };
    // The title is an item whose handler does nothing; its text is set for the row each time the
    // menu opens, so it takes no underlined letter.
    rowTitle_ = item("rowTitleAction", QString(), [] {});
    rowMenu_->addSeparator();
    rowEdit_ = item("rowEditAction", QStringLiteral("Edit..."), [this] { commands_.EditCurrentTrack(); });
    rowDelete_ = item("rowDeleteAction", QStringLiteral("Delete..."), [this] { workspace_.DeleteCurrentTrack(); });
    rowOpen_ = item("rowOpenAction", QStringLiteral("Open"), [this] { OpenSelected(); });
}

void MainMenus::ShowRowMenu(const PopupInfo& info, const QPoint& globalPos)
{
    // Works on a copy, since replace changes the string in place. A title such as "Rock & Roll"
    // needs its ampersand doubled, or the menu would take it as a mark. Outside the body rows the
    // title is cleared, so no earlier row's title remains.
    rowTitle_->setText(info.BodyRow ? QString(info.Title).replace(QLatin1Char('&'), QStringLiteral("&&")) : QString());
    const bool track = info.BodyRow && info.TrackRow;
    // On a track row among search results Edit and Delete are off, because their Edit menu
    // counterparts are, while Open stays on. On a row that is not a track all three are off.
    rowEdit_->setEnabled(track && editTrack_->isEnabled());
    rowDelete_->setEnabled(track && deleteTrack_->isEnabled());
    rowOpen_->setEnabled(track);
    // Returns at once; the chosen item's handler runs later, through the gate, as a command of its
    // own.
    rowMenu_->popup(globalPos);
}
