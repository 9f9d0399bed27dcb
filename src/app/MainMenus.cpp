// The main window's menus and tool panel, and the handlers of commands that
// other parts of the program carry out.
#include "app/ThreadedUi.h"
#include "app/ToolPictures.h"
#include "app/frmMainForm.h"
#include "browser/ColumnLayout.h"
#include "browser/Selection.h"
#include "browser/forms/TrackGridView.h"
#include "platform/IniFile.h"
#include "platform/Ui.h"
#include "platform/WorkProgress.h"
#include "scan/DiscScan.h"
#include "scan/forms/FormScanQuestions.h"
#include "app/JukoraApplication.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

// A View item is named after its caption: "Album1", "Genre11", "CD1".
QString ViewItemName(const ViewItem& item) { return QString::fromLatin1(item.Caption) + QLatin1Char('1'); }

}  // namespace

QAction* TfrmMain::Item(QMenu* menu, const char* name, const QString& caption,
                        std::function<void()> handler, const QString& shortcut)
{
    auto* action = new QAction(caption, this);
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

void TfrmMain::BuildMenus()
{
    QMenuBar* bar = menuBar();
    auto menu = [&](QMenu* parent, const char* name, const QString& caption) {
        QMenu* m = parent ? parent->addMenu(caption) : bar->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Item"));
        return m;
    };

    QMenu* file = menu(nullptr, "File1", QStringLiteral("File"));
    Item(file, "OpenSelected1", QStringLiteral("Open Selected"), [this] { OpenSelected1Click(); },
         QStringLiteral("F12"));
    file->addSeparator();
    Item(file, "BuildAlbum1", QStringLiteral("Build Album..."), [this] { BuildAlbum1Click(); });
    Item(file, "SetCDDrive1", QStringLiteral("Set CD Drive..."), [this] { SetCDDrive1Click(); });
    Item(file, "Drives1", QStringLiteral("Drives..."), [this] { Drives1Click(); });
    file->addSeparator();
    Item(file, "About1", QStringLiteral("About..."), [this] { About1Click(); });
    Item(file, "OpenDB1", QStringLiteral("Open Catalog..."), [this] { OpenDB1Click(); });
    Item(file, "Print1", QStringLiteral("Print"), [this] { Print1Click(); });
    file->addSeparator();
    Item(file, "Exit1", QStringLiteral("Exit"), [this] { Exit1Click(); });

    QMenu* search = menu(nullptr, "Search1", QStringLiteral("Search"));
    Item(search, "Find1", QStringLiteral("Find..."), [this] { Filter1Click(); }, QStringLiteral("F3"));
    Item(search, "ViewAll1", QStringLiteral("View All"), [this] { ViewAll1Click(true); },
         QStringLiteral("Ctrl+V"));
    search->addSeparator();
    const struct { const char* name; const char* caption; int column; } sorts[] = {
        {"SortByAlbum1", "Sort By Album", ColAlbum},     {"SortByArtist1", "Sort By Artist", ColArtist},
        {"SortByDisc1", "Sort By Disc", ColDisc},        {"SortByGenre11", "Sort By Genre 1", ColGenre1},
        {"SortByGenre21", "Sort By Genre 2", ColGenre2}, {"SortByGenre31", "Sort By Genre 3", ColGenre3},
        {"SortByPath1", "Sort By Path", ColPath},        {"SortBySize1", "Sort By Size", ColSize},
        {"SortByTrack1", "Sort By Track", ColTrack}};
    for (const auto& s : sorts) {
        const int column = s.column;
        Item(search, s.name, QString::fromLatin1(s.caption), [this, column] { SortByTrack1Click(column); });
    }

    QMenu* edit = menu(nullptr, "Edit1", QStringLiteral("Edit"));
    Item(edit, "AddApplication1", QStringLiteral("Add Application (as Track)..."),
         [this] { AddApplication1Click(); });
    Item(edit, "DeleteTrack1", QStringLiteral("Delete Track"), [this] { btnDelTrackClick(); });
    Item(edit, "EditTrack1", QStringLiteral("Edit Track..."), [this] { btnEditTrackClick(); });
    Item(edit, "BatchEdit1", QStringLiteral("Batch Track Edit..."), [this] { BatchEdit1Click(); });
    edit->addSeparator();
    Item(edit, "DeleteDisc1", QStringLiteral("Delete Disc"), [this] { btnDelDiscClick(); });
    Item(edit, "EditDisc1", QStringLiteral("Rename Disc..."), [this] { EditDisc1Click(); });
    edit->addSeparator();
    Item(edit, "ScanDisc1", QStringLiteral("Scan Disc (CD)..."),
                  [this] { btnScanDiscClick(findChild<QAction*>(QStringLiteral("ScanDisc1"))); });
    Item(edit, "ScanDisc2", QStringLiteral("Scan Disc (Local Drive)..."),
         [this] { btnScanDiscClick(findChild<QAction*>(QStringLiteral("ScanDisc2"))); });
    edit->addSeparator();
    QMenu* view = menu(edit, "View1", QStringLiteral("View"));
    for (const ViewItem& v : ViewItems) {
        const QString objectName = ViewItemName(v);
        QAction* item = Item(view, objectName.toLatin1().constData(), QString::fromLatin1(v.Caption),
                             [this, objectName] { Album1Click(findChild<QAction*>(objectName)); });
        item->setCheckable(true);
    }

    QMenu* select = menu(nullptr, "Select1", QStringLiteral("Select"));
    for (const auto& [name, caption, key] :
         {std::tuple{"SelectAll1", "Select All", "Ctrl+A"}, std::tuple{"SelectNone1", "Select None", "Ctrl+N"},
          std::tuple{"InvertSelection1", "Invert Selection", "Ctrl+I"}}) {
        const QString objectName = QString::fromLatin1(name);
        Item(select, name, QString::fromLatin1(caption),
             [this, objectName] { SelectAll1Click(findChild<QAction*>(objectName)); }, QString::fromLatin1(key));
    }
    QMenu* random = menu(select, "RandomSelection1", QStringLiteral("Random Selection"));
    for (const auto& [name, caption] :
         {std::pair{"N5Items1", "5 Items"}, std::pair{"N10Items1", "10 Items"},
          std::pair{"N20Items1", "20 Items"}, std::pair{"XItems1", "X Items..."}}) {
        const QString objectName = QString::fromLatin1(name);
        Item(random, name, QString::fromLatin1(caption),
             [this, objectName] { N5Items1Click(findChild<QAction*>(objectName)); });
    }
    random->addSeparator();
    QAction* localOnly = Item(random, "LocalDrivesOnly1", QStringLiteral("Restrict To Local Drives"),
                              [this] { LocalDrivesOnly1Click(); });
    localOnly->setCheckable(true);
    localOnly->setChecked(true);  // on at start-up, never saved

    QMenu* tools = menu(nullptr, "Tools1", QStringLiteral("Send To"));
    connect(tools, &QMenu::aboutToShow, this, Guarded([this] { Tools1Click(); }));
    Item(tools, "Configure1", QStringLiteral("Configure..."), [this] { Configure1Click(); });
    tools->addSeparator();
    QMenu* selection = menu(tools, "Selection1", QStringLiteral("Selection"));
    QMenu* directory = menu(tools, "Directory11", QStringLiteral("Directory"));
    const struct { QMenu* menu; const char* name; const char* caption; const char* key; bool dir; } sends[] = {
        {selection, "SendToJukora2", "Jukora (Normal Play)", "Ctrl+Z", false},
        {selection, "SendToJukora1", "Jukora (Random Play)", "Ctrl+Alt+Z", false},
        {selection, "SendToWinAmp1", "WinAmp", "Ctrl+W", false},
        {directory, "JukoraNormalPlay1", "Jukora (Normal Play)", "Ctrl+D", true},
        {directory, "JukoraRandomPlay1", "Jukora (Random Play)", "Ctrl+Alt+D", true},
        {directory, "WinAmp1", "WinAmp", "Ctrl+Alt+W", true}};
    for (const auto& s : sends) {
        const QString objectName = QString::fromLatin1(s.name);
        const bool dir = s.dir;
        Item(s.menu, s.name, QString::fromLatin1(s.caption), [this, objectName, dir] {
            QObject* sender = findChild<QAction*>(objectName);
            dir ? WinAmp1Click(sender) : SendToWinAmp1Click(sender);
        }, QString::fromLatin1(s.key));
    }
}

QToolButton* TfrmMain::ToolButton(const char* name, int picture, const QString& hint,
                                  std::function<void()> handler)
{
    auto* button = new QToolButton(Panel1);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);  // flat until the mouse is over it
    button->setFixedSize(31, 31);
    button->setIconSize(QSize(24, 24));
    button->setIcon(ToolIcon(ToolPicture(picture)));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, Guarded(std::move(handler)));
    Panel1->layout()->addWidget(button);
    return button;
}

void TfrmMain::BuildToolPanel()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(35);
    Panel1->setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    auto separator = [&] {
        auto* line = new QFrame(Panel1);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setFixedWidth(8);
        row->addWidget(line);
    };
    auto self = [this](const char* name) { return findChild<QToolButton*>(QString::fromLatin1(name)); };

    ToolButton("spdOpenCatalog", int(ToolPicture::OpenCatalog), QStringLiteral("Open Catalog"),
               [this] { OpenDB1Click(); });
    ToolButton("spdPrint", int(ToolPicture::Print), QStringLiteral("Print Catalog"), [this] { Print1Click(); });
    separator();
    ToolButton("spdScanHD", int(ToolPicture::ScanHD), QStringLiteral("Scan Local Disc"),
               [this, self] { btnScanDiscClick(self("spdScanHD")); });
    ToolButton("spdScanCD", int(ToolPicture::ScanCD), QStringLiteral("Scan CD"),
               [this, self] { btnScanDiscClick(self("spdScanCD")); });
    separator();
    ToolButton("spdSearch", int(ToolPicture::Find), QStringLiteral("Find"), [this] { Filter1Click(); });
    ToolButton("spdViewAll", int(ToolPicture::ViewAll), QStringLiteral("View All Tracks"),
               [this] { ViewAll1Click(false); });
    separator();
    ToolButton("spdSelectAll", int(ToolPicture::SelectAll), QStringLiteral("Select All"),
               [this, self] { SelectAll1Click(self("spdSelectAll")); });
    ToolButton("spdSelectNone", int(ToolPicture::SelectNone), QStringLiteral("Clear Selection(s)"),
               [this, self] { SelectAll1Click(self("spdSelectNone")); });
    separator();
    ToolButton("spdOpen", int(ToolPicture::OpenTrack), QStringLiteral("Open Selected Track"),
               [this] { OpenSelected1Click(); });
    ToolButton("spdWinAmp", int(ToolPicture::WinAmp), QStringLiteral("Send Selection(s) To WinAmp"),
               [this, self] { SendToWinAmp1Click(self("spdWinAmp")); });
    ToolButton("spdJukora", int(ToolPicture::Jukora), QStringLiteral("Send Selection(s) To Jukora"),
               [this, self] { SendToWinAmp1Click(self("spdJukora")); });
    ToolButton("spdWinAmpDir", int(ToolPicture::WinAmpDir), QStringLiteral("Send Directory To WinAmp"),
               [this, self] { WinAmp1Click(self("spdWinAmpDir")); });
    ToolButton("spdJukoraDir", int(ToolPicture::JukoraDir), QStringLiteral("Send Directory To Jukora"),
               [this, self] { WinAmp1Click(self("spdJukoraDir")); });
    ToolButton("spdToolConfig", int(ToolPicture::ToolConfig), QStringLiteral("Configure Tools"),
               [this] { Configure1Click(); });
    row->addStretch(1);
}

void TfrmMain::SetCatalogCommandsEnabled(bool enabled)
{
    for (const char* name : {"Search1", "Edit1", "Select1", "Tools1"})
        findChild<QMenu*>(QString::fromLatin1(name))->menuAction()->setEnabled(enabled);
    for (const char* name : {"OpenSelected1", "BuildAlbum1", "SetCDDrive1", "Print1"})
        findChild<QAction*>(QString::fromLatin1(name))->setEnabled(enabled);
    sgTracks->setEnabled(enabled);
    sgSearch->setEnabled(enabled);
    for (const char* name : {"spdPrint", "spdSelectAll", "spdSelectNone", "spdOpen", "spdWinAmp", "spdJukora",
                             "spdWinAmpDir", "spdJukoraDir", "spdToolConfig", "spdSearch", "spdViewAll",
                             "spdScanCD", "spdScanHD"})
        findChild<QToolButton*>(QString::fromLatin1(name))->setEnabled(enabled);
}

void TfrmMain::SetColumnChecks()
{
    for (const ViewItem& v : ViewItems)
        findChild<QAction*>(ViewItemName(v))->setChecked(Settings.Columns.Shown(v.Column));
}

void TfrmMain::ConnectGrid(TrackGridView& grid, bool isSearch)
{
    TrackGridView* g = &grid;
    auto context = [this, g, isSearch] {
        return GridMouseContext{*g, Settings.Columns, isSearch, [this, isSearch](int x) { ApplySortRule(x, isSearch); }};
    };
    connect(g, &TrackGridView::GridMouseDown, this,
            [this, g](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
                RunGuarded(ui_, [&] {
                    Panel1->setFocus();  // the grid does not keep the focus
                    GridMouseDown(Mouse, *g, x, y);
                });
            });
    connect(g, &TrackGridView::GridMouseMove, this, [this, g](Qt::KeyboardModifiers, int x, int y) {
        RunGuarded(ui_, [&] { GridMouseMove(Mouse, *g, x, y); });
    });
    connect(g, &TrackGridView::GridMouseUp, this,
            [this, g, context](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
                if (button != Qt::LeftButton)
                    return;
                RunGuarded(ui_, [&] {
                    if (GridMouseUp(Mouse, context(), modifiers & Qt::ControlModifier, x, y) ==
                        MouseUpResult::Clicked)
                        UpdateSelectionStatus(*g);
                });
            });
    connect(g, &TrackGridView::GridContextMenu, this,
            [this, g](QPoint globalPos) { RunGuarded(ui_, [&] { PopupMenu1Popup(*g, globalPos); }); });
    connect(g, &TrackGridView::GridDoubleClick, this, Guarded([this] { OpenSelected1Click(); }));
}

void TfrmMain::BuildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [&](const char* name, const QString& caption, std::function<void()> handler) {
        auto* action = PopupMenu1->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, Guarded(std::move(handler)));
        return action;
    };
    item("mnuSelect", QString(), [] {});
    PopupMenu1->addSeparator();
    item("Edit2", QStringLiteral("Edit..."), [this] { btnEditTrackClick(); });
    item("Delete1", QStringLiteral("Delete..."), [this] { btnDelTrackClick(); });
    item("Open1", QStringLiteral("Open"), [this] { OpenSelected1Click(); });
}

void TfrmMain::PopupMenu1Popup(TrackGridView& grid, QPoint globalPos)
{
    const bool isSearch = &grid == sgSearch;
    const GridMouseContext context{grid, Settings.Columns, isSearch,
                                   [this, isSearch](int x) { ApplySortRule(x, isSearch); }};
    const PopupInfo info = GridPopup(Mouse, context);
    auto* title = findChild<QAction*>(QStringLiteral("mnuSelect"));
    title->setText(info.BodyRow ? info.Title : QString());
    const bool track = info.BodyRow && info.TrackRow;
    findChild<QAction*>(QStringLiteral("Edit2"))
        ->setEnabled(track && findChild<QAction*>(QStringLiteral("EditTrack1"))->isEnabled());
    findChild<QAction*>(QStringLiteral("Delete1"))
        ->setEnabled(track && findChild<QAction*>(QStringLiteral("DeleteTrack1"))->isEnabled());
    findChild<QAction*>(QStringLiteral("Open1"))->setEnabled(track);
    if (info.Release == MouseUpResult::Clicked)
        UpdateSelectionStatus(grid);
    PopupMenu1->popup(globalPos);
}

void TfrmMain::SelectAll1Click(QObject* sender)
{
    const QString name = sender ? sender->objectName() : QString();
    const SelectCommand command = name == QLatin1String("InvertSelection1") ? SelectCommand::Invert
                                  : (name == QLatin1String("SelectNone1") || name == QLatin1String("spdSelectNone"))
                                      ? SelectCommand::None
                                      : SelectCommand::All;
    ApplySelectCommand(GridInView().Grid(), Settings.Columns, command);
}

void TfrmMain::N5Items1Click(QObject* sender)
{
    const QString name = sender ? sender->objectName() : QString();
    std::optional<int> wanted = name == QLatin1String("N5Items1")    ? 5
                                : name == QLatin1String("N10Items1") ? 10
                                : name == QLatin1String("N20Items1") ? 20
                                                                     : AskRandomCount(ui_);
    if (!wanted)
        return;
    RandomSelect(GridInView().Grid(), Settings.Columns, *wanted,
                 findChild<QAction*>(QStringLiteral("LocalDrivesOnly1"))->isChecked(), ui_, Rng);
}

void TfrmMain::Album1Click(QObject* sender)
{
    const auto* action = qobject_cast<const QAction*>(sender);
    if (!action)
        return;
    int column = 0;
    for (const ViewItem& v : ViewItems)
        if (action->objectName() == ViewItemName(v))
            column = v.Column;
    IniFile ini(SettingsPath);
    try {
        ToggleColumn(tracks_, Settings.Columns, ini, column);
    } catch (...) {
        SetColumnChecks();  // the layout stayed as it was
        throw;
    }
    SetColumnChecks();
    SetGridHeaders();
    LoadTrackGrid(Sort.SortMode, Sort.SortAscending);
}

void TfrmMain::btnScanDiscClick(QObject* sender)
{
    if (!drives_ || !naming_)
        return;
    if (SearchShown())
        ViewAll1Click(false);
    FormScanQuestions questions(ui_, *drives_, *naming_);
    ScanEnvironment env{ui_, platform_, ADOConn, qrySQL, Lists.FileTypes, Settings.CDDrive, questions};
    const ScanKind kind = ScanKindOfSender(sender ? sender->objectName() : QString());
    const auto plan = PlanScan(kind, env);
    if (!plan)
        return;
    // The worker borrows the window's connection: nothing else uses it while
    // the modal progress window is up.
    WorkProgress progress;
    ThreadedUi workerUi(ui_, *this);
    ScanEnvironment workEnv{workerUi, platform_, ADOConn, qrySQL, Lists.FileTypes, Settings.CDDrive, questions,
                            &progress, &Lists};
    std::optional<int> added;
    try {
        RunOnWorker(QStringLiteral("Scan Disc"), progress, [&] { added = WalkAndWrite(kind, workEnv, *plan); });
    } catch (const WorkCancelled&) {
        ui_.Message(Ui::Kind::Information, QStringLiteral("Scan cancelled: nothing was changed"), Ui::Ok);
        return;
    }
    if (!added)
        return;  // another program took the disc or its name meanwhile: warned, nothing changed
    ui_.Message(Ui::Kind::Information, QString::number(*added) + QStringLiteral(" tracks added"), Ui::Ok);
    LoadTrackGrid(Sort.SortMode, Sort.SortAscending);
}

void TfrmMain::SetCDDrive1Click()
{
    if (drives_)
        ChooseCDDrive(ui_, *drives_, Settings.CDDrive);
}

void TfrmMain::LocalDrivesOnly1Click()
{
    // The check mark turns over by itself: the item is checkable.
}
