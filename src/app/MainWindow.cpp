/*
 * Builds the main window around the workspace and carries events between the two. Input from
 * menus, buttons and grids goes through RunCommand, which refuses it during a reload and
 * afterwards runs any reload that is due; the workspace's signals come back to update the title,
 * the enabled states and the two grid views. Start-up makes the widgets and connections first,
 * then reads the settings, then opens the catalogue behind the splash screen. Long work runs on a
 * worker, and a close asked for meanwhile waits until it ends. Closing writes the settings.
 */
#include "app/MainWindow.h"

#include "app/AppTitle.h"
#include "app/JukoraApplication.h"
#include "app/ReloadProgressDialog.h"
#include "app/SplashScreen.h"
#include "app/ThreadedUi.h"
#include "app/UserInputDrop.h"
#include "app/WindowPlacement.h"
#include "app/WorkRunner.h"
#include "browser/forms/GridDelegate.h"
#include "browser/forms/TrackGridView.h"
#include "catalog/ConnectionString.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/ProgramFiles.h"
#include "platform/WorkProgress.h"
#include "platform/forms/WindowUi.h"
#include "scan/forms/NamingDialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

MainWindow::MainWindow(WindowUi& ui, Platform& platform, const QString& programPath, QWidget* parent)
    : MainWindow(ui, platform, programPath, LocationsBesideProgram(programPath), parent)
{}

MainWindow::MainWindow(WindowUi& ui, Platform& platform, const QString& programPath, const ProgramLocations& locations,
                       QWidget* parent)
    : QMainWindow(parent), ui_(ui), platform_(platform), workspace_(ui, platform),
      menus_(*this, workspace_, commands_,
             [this](std::function<void()> handler) { return Guarded(std::move(handler)); })
{
    setObjectName(QStringLiteral("mainWindow"));
    // Comes before BuildWindow, which already opens the catalogue and so starts workspace work.
    workspace_.SetBackgroundWork(this);
    BuildWindow(programPath, locations);
}

// The window's destruction closes the catalogue.
MainWindow::~MainWindow()
{
    // The grid views read the workspace's grids and settings, which go
    // before QWidget's own destructor would delete the views.
    delete centralWidget();
    // The views went with the central widget, so the pointers are cleared rather than left
    // pointing at deleted objects.
    trackView_ = nullptr;
    resultsView_ = nullptr;
}

// The forms arrive after construction, so progress during the first load goes to the splash screen
// and moves to the reload dialog from here on.
void MainWindow::SetForms(const WindowForms& forms)
{
    commands_.SetForms(forms);
    UpdateLoadProgress();
}

void MainWindow::UpdateLoadProgress()
{
    ReloadProgressDialog* reload = commands_.Forms().ReloadProgress;
    // The reload dialog comes first, then the splash screen; when neither exists the workspace
    // gets null. The casts give both branches the one pointer type that the conditional needs.
    workspace_.SetLoadProgress(reload ? static_cast<ProgressDisplay*>(reload) : static_cast<ProgressDisplay*>(splash_));
}

std::function<void()> MainWindow::Guarded(std::function<void()> handler)
{
    return [this, handler = std::move(handler)] { RunCommand(handler); };
}

void MainWindow::RunCommand(const std::function<void()>& handler)
{
    // A command that started inside a reload would work on a half-built grid
    // (or rebuild it inside the rebuild): it is refused, not run later.
    if (reloading_ > 0)
        return;
    RunGuarded(ui_, handler);
    // Guarded separately from the handler, so a reload that is due still runs after the handler
    // has failed, and an error in either is shown.
    RunGuarded(ui_, [this] { workspace_.ReloadIfDue(); });
}

void MainWindow::BuildWindow(const QString& programPath, const ProgramLocations& locations)
{
    setWindowTitle(ApplicationTitle());
    resize(MainSettings::DesignWidth, MainSettings::DesignHeight);

    MainSettings& settings = workspace_.Settings();
    SortState& sort = workspace_.SortOrder();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBar_ = menus_.BuildToolBar();
    layout->addWidget(toolBar_);
    // Both grids share one cell of the layout, so the Find results lie
    // exactly over the track grid.
    auto* grids = new QWidget(central);
    auto* stack = new QGridLayout(grids);
    stack->setContentsMargins(0, 0, 0, 0);
    trackView_ = new TrackGridView(workspace_.Tracks(), grids);
    trackView_->setObjectName(QStringLiteral("trackView"));
    // The grid hides while it is rebuilt; the window keeps its shape meanwhile.
    QSizePolicy policy = trackView_->sizePolicy();
    // A hidden widget normally gives up its space in the layout; this keeps the cell's size.
    policy.setRetainSizeWhenHidden(true);
    trackView_->setSizePolicy(policy);
    stack->addWidget(trackView_, 0, 0);
    layout->addWidget(grids, 1);
    trackView_->setItemDelegate(new GridDelegate(settings.Columns, sort.SortMode, sort.SortAscending, trackView_));
    resultsView_ = new TrackGridView(workspace_.SearchRows(), grids);
    resultsView_->setObjectName(QStringLiteral("resultsView"));
    // Both views share one delegate and so draw alike. Its parent is the track view, and
    // setItemDelegate takes no ownership, so the results view must not be used after the track
    // view is gone.
    resultsView_->setItemDelegate(trackView_->itemDelegate());
    // The models get a pointer to the workspace's column index, not a copy, so later changes to
    // the columns reach both grids.
    trackView_->GridModel()->SetColumns(&settings.Columns);
    resultsView_->GridModel()->SetColumns(&settings.Columns);
    resultsView_->hide();
    stack->addWidget(resultsView_, 0, 0);
    setCentralWidget(central);
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("statusBar"));
    statusBar_->setSizeGripEnabled(true);
    statusPanel_ = new QLabel(statusBar_);
    statusPanel_->setFixedWidth(200);
    statusBar_->addWidget(statusPanel_);
    groupsPanel_ = new QLabel(statusBar_);
    groupsPanel_->setObjectName(QStringLiteral("duplicateGroupsPanel"));
    statusBar_->addWidget(groupsPanel_);
    passingMessage_ = new QLabel(statusBar_);
    passingMessage_->setObjectName(QStringLiteral("passingMessage"));
    statusBar_->addWidget(passingMessage_, 1);
    passingTimer_ = new QTimer(this);
    passingTimer_->setSingleShot(true);
    connect(passingTimer_, &QTimer::timeout, passingMessage_, &QLabel::clear);
    setStatusBar(statusBar_);
    menus_.BuildMenus();
    ConnectGrid(*trackView_, false);
    ConnectGrid(*resultsView_, true);
    // Connected once every widget and menu item exists, because the slots use them, and before the
    // catalogue is opened, so that its first signals are not missed.
    FollowWorkspace();

    locations_ = locations;
    workspace_.SetSettingsPath(locations_.SettingsPath);
    const QScreen* screen = QGuiApplication::primaryScreen();
    settings.Read(IniFile(workspace_.SettingsPath()), locations_.CatalogFolder,
                  screen ? screen->size() : QSize(MainSettings::DesignWidth, MainSettings::DesignHeight),
                  workspace_.Tracks());
    // Gives the workspace the catalogue setting as read from the file; WriteSettings later takes
    // the value to save from KeptCatalog.
    workspace_.SetKeptCatalog(settings.CatalogSetting);
    menus_.SetColumnChecks();
    // Before anything makes the native window (the splash does), so that the
    // window manager takes the position as the frame's.
    normalBounds_ = RestorePlacement(*this, settings.Bounds, settings.Maximised);

    splash_ = new SplashScreen(this);
    // With the splash screen made and no forms set yet, this sends the progress of the first load
    // to the splash screen.
    UpdateLoadProgress();
    splash_->show();
    ui_.KeepWindowAlive();

    // What could not be prepared is not reported here but handed to OpenCatalog with the
    // connection text.
    const QString unprepared = PrepareProgramLocations(locations_, settings.CatalogPath);
    const QString connectionText = BuildConnectionString(settings.ConnectionTemplate, settings.CatalogPath);

    workspace_.SetGridHeaders();
    // Guarded, so that a catalogue that fails to open is reported in the error dialog and the
    // window still starts.
    RunGuarded(ui_, [&] { workspace_.OpenCatalog(connectionText, unprepared); });

    splash_->hide();
    delete splash_;
    // Cleared before UpdateLoadProgress, which would otherwise give the workspace a pointer to the
    // deleted splash screen.
    splash_ = nullptr;
    UpdateLoadProgress();
}

void MainWindow::FollowWorkspace()
{
    CatalogWorkspace* w = &workspace_;
    connect(w, &CatalogWorkspace::CatalogChanged, this, &MainWindow::FollowCatalog);
    connect(w, &CatalogWorkspace::ShownChanged, this, &MainWindow::FollowShown);
    connect(w, &CatalogWorkspace::LoadStarting, this, &MainWindow::FollowLoadStart);
    connect(w, &CatalogWorkspace::LoadEnded, this, &MainWindow::FollowLoadEnd);
    connect(w, &CatalogWorkspace::StatusChanged, this, &MainWindow::ShowStatus);
    connect(w, &CatalogWorkspace::Notice, this, &MainWindow::ShowPassingMessage);
    connect(w, &CatalogWorkspace::ColumnsChanged, this, [this] { menus_.SetColumnChecks(); });
    connect(w, &CatalogWorkspace::SortChanged, this, [this] {
        // A header paints its sections on its viewport, so that is the widget to repaint when the
        // sort changes.
        trackView_->horizontalHeader()->viewport()->update();
        resultsView_->horizontalHeader()->viewport()->update();
    });
}

void MainWindow::FollowCatalog()
{
    const bool open = workspace_.CatalogOpen();
    menus_.SetCatalogCommandsEnabled(open);
    trackView_->setEnabled(open);
    resultsView_->setEnabled(open);
    setWindowTitle(ApplicationTitle() + (workspace_.CatalogOpen()
                                             ? QStringLiteral(" - [") + workspace_.OpenCatalogName() + QLatin1Char(']')
                                             : QStringLiteral(" - [No Database]")));
}

void MainWindow::FollowShown()
{
    const bool results = workspace_.SearchShown();
    const bool duplicates = workspace_.DuplicatesShown();
    groupsPanel_->setText(duplicates ? DuplicateSummaryText(workspace_.ShownGroups()) : QString());
    menus_.SetDuplicatesShown(duplicates);
    menus_.SetFullViewCommandsEnabled(!results);
    if (results) {
        // The results share a layout cell with the track view, which stays visible beneath, so
        // they have to be raised above it.
        resultsView_->show();
        resultsView_->raise();
        return;
    }
    resultsView_->hide();
    // Back on the track grid, a click armed earlier is forgotten; otherwise its release could
    // still sort through SortByHeaderClick.
    mouse_.ClickArmed = false;
    mouse_.PathResizeX = -1;
}

// Loads can nest, so they are counted: the first takes the count from 0 to 1 and starts dropping
// input, while a second, going from 1 to 2, leaves that as it is.
void MainWindow::FollowLoadStart()
{
    // Commands may start again once the input that came meanwhile is dropped.
    if (reloading_++ == 0)
        dropInput_ = std::make_unique<UserInputDrop>();
    trackView_->hide();
    if (ReloadProgressDialog* reload = commands_.Forms().ReloadProgress)
        reload->ShowPainted();
}

void MainWindow::FollowLoadEnd()
{
    // Only the outermost load stops the dropping. The count is lowered last, so a command that
    // arrives while the filter goes or the grid reappears is still refused.
    if (reloading_ == 1)
        dropInput_.reset();
    trackView_->show();
    if (ReloadProgressDialog* reload = commands_.Forms().ReloadProgress)
        reload->hide();
    --reloading_;
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Show events come again whenever the window reappears; only the first one moves the focus.
    if (!shownOnce_) {
        shownOnce_ = true;
        // The grid should not hold the focus when the window appears.
        toolBar_->setFocus();
        mouse_.PathResizeX = -1;
    }
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // Only the normal state is recorded. A window of 625 by 479 that is maximised keeps those
    // numbers in normalBounds_, and they are what gets saved. Changes before the window is visible
    // do not count, so the restored placement stands.
    if (isVisible() && InNormalState(*this))
        normalBounds_.moveTopLeft(pos());
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (isVisible() && InNormalState(*this))
        normalBounds_.setSize(size());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (work_) {
        // The work stops first (or finishes its commit); RunOnWorker closes.
        work_->RequestCancel();
        closeAfterWork_ = true;
        // An ignored event makes close() return false, which CloseOnQuitSignal relies on to leave
        // the program running.
        event->ignore();
        return;
    }
    // A settings file that cannot be written is reported; the window still
    // closes, so the user is never stuck in the program. After a quit signal
    // nobody may be there to answer a dialog.
    bool written = false;
    // The flag written is set only after WriteSettings has returned, so it stays false after an
    // exception. On this path the message goes to standard error, where no answer is needed.
    if (quitSignalled_) {
        try {
            WriteSettings();
            written = true;
        } catch (const JukoraError& e) {
            QTextStream(stderr) << e.Message() << Qt::endl;
        }
    } else {
        RunGuarded(ui_, [&] {
            WriteSettings();
            written = true;
        });
    }
    settingsWriteFailed_ = !written;
    settingsWrittenAtClose_ = true;
    event->accept();
}

void MainWindow::CloseOnQuitSignal()
{
    // Set before close(), which runs closeEvent at once and reads it there. It stays set when the
    // close is refused, so the later close after the work shows no dialog either.
    quitSignalled_ = true;
    // Refused while work runs: it stops first and closes the window then.
    if (close())
        QCoreApplication::exit(settingsWriteFailed_ ? 1 : 0);
}

void MainWindow::WriteSettings()
{
    // Every key in memory first, then the file once.
    IniFile ini(workspace_.SettingsPath());
    ini.DeferWrites();
    // DB names the last catalogue that opened, so that a file that failed to
    // open does not fail the next start too.
    MainSettings kept = workspace_.Settings();
    kept.CatalogPath = workspace_.KeptCatalog();
    kept.Maximised = isMaximized();
    // The normal bounds are saved instead of the present ones, so a maximised window still has a
    // size to go back to.
    kept.Write(ini, workspace_.Tracks(), normalBounds_);
    if (closeWriter_)
        closeWriter_(ini);
    if (NamingDialog* naming = commands_.Forms().Naming)
        naming->SaveSettings(ini);
    // Has to come last: the close writer and the naming dialog have added their keys to the same
    // deferred set.
    ini.WriteDeferred();
}

// An armed click is used up by one sort; a release without one does nothing.
void MainWindow::SortByHeaderClick(int x, bool fromSearchGrid)
{
    if (!mouse_.ClickArmed)
        return;
    mouse_.ClickArmed = false;
    workspace_.SortByGridColumn(x, fromSearchGrid);
}

void MainWindow::ConnectGrid(TrackGridView& grid, bool isSearch)
{
    // The lambdas below outlive this call, so they copy this pointer.
    TrackGridView* g = &grid;
    // Builds a fresh context for each event. Its callback carries isSearch, so a heading click
    // sorts the grid it came from.
    auto context = [this, g, isSearch] {
        return GridMouseContext{*g, workspace_.Columns(), isSearch,
                                [this, isSearch](int x) { SortByHeaderClick(x, isSearch); }};
    };
    auto marksChanged = [this, g] { workspace_.ReportSelection(g->Grid()); };
    connect(g, &TrackGridView::GridMouseDown, this, [this, g](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        // The grid keeps the keyboard focus, so that its keys work after a click.
        RunCommand([&] { GridMouseDown(mouse_, *g, x, y); });
    });
    connect(g, &TrackGridView::GridMouseMove, this,
            [this, g](Qt::KeyboardModifiers, int x, int y) { RunCommand([&] { GridMouseMove(mouse_, *g, x, y); }); });
    connect(g, &TrackGridView::GridMouseUp, this,
            [this, context, marksChanged](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
                if (button != Qt::LeftButton)
                    return;
                RunCommand([&] {
                    // Only a release that counts as a click on a row's mark reports the selection
                    // again; other outcomes, such as a sort, leave the status text alone.
                    if (GridMouseUp(mouse_, context(), modifiers & Qt::ControlModifier, x, y) == MouseUpResult::Clicked)
                        marksChanged();
                });
            });
    // Marking by key runs through the same context and report as the mouse, so the two keep the
    // status text alike.
    connect(g, &TrackGridView::GridMarkKey, this, [this, context, marksChanged] {
        RunCommand([&] {
            if (GridMarkCurrentRow(context()) == MouseUpResult::Clicked)
                marksChanged();
        });
    });
    connect(g, &TrackGridView::GridContextMenu, this,
            [this, g](QPoint globalPos) { RunCommand([&] { ShowRowMenu(*g, globalPos); }); });
    connect(g, &TrackGridView::GridDoubleClick, this, Guarded([this] { workspace_.OpenSelected(ApplicationTitle()); }));
}

void MainWindow::ShowRowMenu(TrackGridView& grid, QPoint globalPos)
{
    const bool isSearch = &grid == resultsView_;
    const GridMouseContext context{grid, workspace_.Columns(), isSearch,
                                   [this, isSearch](int x) { SortByHeaderClick(x, isSearch); }};
    // Also finishes the press that opened the menu: when that counted as a click, the selection is
    // reported before the menu appears.
    const PopupInfo info = GridPopup(mouse_, context);
    if (info.Release == MouseUpResult::Clicked)
        workspace_.ReportSelection(grid.Grid());
    menus_.ShowRowMenu(info, globalPos);
}

void MainWindow::FitStatusPanel()
{
    // 200 pixels at the default font; wide enough for its text at any font.
    const QFontMetrics metrics(statusPanel_->font());
    const int margins = statusPanel_->contentsMargins().left() + statusPanel_->contentsMargins().right() + 8;
    // The widest of three: 200, a long sample text and the present text, each text with its
    // margins. If they come to 200, 230 and 180 the panel is 230 wide, and shorter texts do not
    // make it jump.
    const int wanted =
        std::max({200, metrics.horizontalAdvance(QStringLiteral("1 Track Selected (999999 Kb)")) + margins,
                  metrics.horizontalAdvance(statusPanel_->text()) + margins});
    if (statusPanel_->width() != wanted || statusPanel_->minimumWidth() != wanted)
        statusPanel_->setFixedWidth(wanted);
}

void MainWindow::ShowStatus(const QString& text)
{
    statusPanel_->setText(text);
    FitStatusPanel();
}

void MainWindow::ShowPassingMessage(const QString& text)
{
    passingMessage_->setText(text);
    // Starting a running timer begins again from zero, so a new message stays for its full five
    // seconds even right after another.
    passingTimer_->start(5000);
}

TrackGridView& MainWindow::GridInView() { return workspace_.SearchShown() ? *resultsView_ : *trackView_; }

void MainWindow::RunOnWorker(const QString& title, WorkProgress& progress, std::function<void()> work)
{
    // While this is set, closeEvent asks the work to cancel instead of closing the window.
    work_ = &progress;
    struct Reset {
        MainWindow* Window;
        // A destructor does the clean-up, so it also happens when RunWork throws. The put-off
        // close goes through the event loop with a zero delay, so it runs after this call has
        // unwound, and is dropped if the window is gone by then.
        ~Reset()
        {
            Window->work_ = nullptr;
            if (Window->closeAfterWork_)
                QTimer::singleShot(0, Window, [w = Window->window()] { w->close(); });
        }
    } reset{this};
    RunWork(this, title, progress, std::move(work));
}

// The workspace's long work: on a worker, its questions asked on this thread.
void MainWindow::Run(const QString& title, WorkProgress& progress, Ui& ui, const std::function<void(Ui& ui)>& work)
{
    ThreadedUi workerUi(ui, *this);
    // The lambda refers to locals of this method, so RunOnWorker must not return before the work
    // has ended.
    RunOnWorker(title, progress, [&] { work(workerUi); });
}
