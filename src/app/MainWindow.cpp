#include "app/MainWindow.h"

#include "app/AppTitle.h"
#include "app/JukoraApplication.h"
#include "app/ReloadProgressDialog.h"
#include "app/SplashScreen.h"
#include "app/UserInputDrop.h"
#include "app/WindowPlacement.h"
#include "browser/ColumnLayout.h"
#include "browser/Selection.h"
#include "browser/TrackLoad.h"
#include "browser/forms/GridDelegate.h"
#include "browser/forms/TrackGridView.h"
#include "catalog/CatalogAddress.h"
#include "catalog/ConnectionString.h"
#include "catalog/NewCatalog.h"
#include "catalog/ServerConnection.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/ProgramFiles.h"
#include "platform/WorkProgress.h"
#include "platform/forms/WindowUi.h"
#include "scan/forms/NamingDialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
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
    : QMainWindow(parent), ui_(ui), platform_(platform)
{
    setObjectName(QStringLiteral("mainWindow"));
    BuildWindow(programPath, locations);
}

// The window's destruction closes the catalogue.
MainWindow::~MainWindow()
{
    // The grid views read tracks_ and Settings, which go before QWidget's own
    // destructor would delete the views.
    delete centralWidget();
    trackView_ = nullptr;
    resultsView_ = nullptr;
    query_.Reset();
    connection_.Close();
}

std::function<void()> MainWindow::Guarded(std::function<void()> handler)
{
    return [this, handler = std::move(handler)] { RunCommand(handler); };
}

void MainWindow::RunCommand(const std::function<void()>& handler)
{
    // A command that started inside a reload would work on a half-built grid
    // (or rebuild it inside the rebuild): it is refused, not run later.
    if (reloading_)
        return;
    RunGuarded(ui_, handler);
    // A change whose commit went unanswered shows as it was stored, once the
    // server can be reached again.
    if (connection_.Server() && connection_.Server()->TakeReloadDue())
        RunGuarded(ui_, [this] { LoadTrackGrid(sort_.SortMode, sort_.SortAscending); });
}

void MainWindow::BuildWindow(const QString& programPath, const ProgramLocations& locations)
{
    setWindowTitle(ApplicationTitle());
    resize(MainSettings::DesignWidth, MainSettings::DesignHeight);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildToolBar();
    layout->addWidget(toolBar_);
    // Both grids share one cell of the layout, so the Find results lie
    // exactly over the track grid.
    auto* grids = new QWidget(central);
    auto* stack = new QGridLayout(grids);
    stack->setContentsMargins(0, 0, 0, 0);
    trackView_ = new TrackGridView(tracks_, grids);
    trackView_->setObjectName(QStringLiteral("trackView"));
    // The grid hides while it is rebuilt; the window keeps its shape meanwhile.
    QSizePolicy policy = trackView_->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    trackView_->setSizePolicy(policy);
    stack->addWidget(trackView_, 0, 0);
    layout->addWidget(grids, 1);
    trackView_->setItemDelegate(new GridDelegate(settings_.Columns, sort_.SortMode, sort_.SortAscending, trackView_));
    resultsView_ = new TrackGridView(search_, grids);
    resultsView_->setObjectName(QStringLiteral("resultsView"));
    resultsView_->setItemDelegate(trackView_->itemDelegate());
    trackView_->GridModel()->SetColumns(&settings_.Columns);
    resultsView_->GridModel()->SetColumns(&settings_.Columns);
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
    BuildMenus();
    BuildRowMenu();
    ConnectGrid(*trackView_, false);
    ConnectGrid(*resultsView_, true);

    programFolder_ = QFileInfo(programPath).absolutePath();
    locations_ = locations;
    settingsPath_ = locations_.SettingsPath;
    const QScreen* screen = QGuiApplication::primaryScreen();
    settings_.Read(IniFile(settingsPath_), locations_.CatalogFolder,
                   screen ? screen->size() : QSize(MainSettings::DesignWidth, MainSettings::DesignHeight), tracks_);
    keptCatalog_ = settings_.CatalogSetting;
    SetColumnChecks();
    // Before anything makes the native window (the splash does), so that the
    // window manager takes the position as the frame's.
    normalBounds_ = RestorePlacement(*this, settings_.Bounds, settings_.Maximised);

    splash_ = new SplashScreen(this);
    splash_->show();
    ui_.KeepWindowAlive();

    const QString unprepared = PrepareProgramLocations(locations_, settings_.CatalogPath);
    const QString connectionText = BuildConnectionString(settings_.ConnectionTemplate, settings_.CatalogPath);

    SetGridHeaders();
    lists_ = CatalogLists();
    RunGuarded(ui_, [&] { OpenCatalog(connectionText, unprepared); });

    splash_->hide();
    delete splash_;
    splash_ = nullptr;
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        Prepare();
    }
}

void MainWindow::Prepare()
{
    // The grid should not hold the focus when the window appears.
    toolBar_->setFocus();
    mouse_.PathResizeX = -1;
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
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
        event->ignore();
        return;
    }
    // A settings file that cannot be written is reported; the window still
    // closes, so the user is never stuck in the program. After a quit signal
    // nobody may be there to answer a dialog.
    bool written = false;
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
    quitSignalled_ = true;
    // Refused while work runs: it stops first and closes the window then.
    if (close())
        QCoreApplication::exit(settingsWriteFailed_ ? 1 : 0);
}

void MainWindow::WriteSettings()
{
    // Every key in memory first, then the file once.
    IniFile ini(settingsPath_);
    ini.DeferWrites();
    // DB names the last catalogue that opened, so that a file that failed to
    // open does not fail the next start too.
    MainSettings kept = settings_;
    kept.CatalogPath = keptCatalog_;
    kept.Maximised = isMaximized();
    kept.Write(ini, tracks_, normalBounds_);
    if (closeWriter_)
        closeWriter_(ini);
    if (namingDialog_)
        namingDialog_->SaveSettings(ini);
    ini.WriteDeferred();
}

void MainWindow::OpenCatalog(const QString& connectionText, const QString& whyMissing)
{
    const OpenOutcome outcome = OpenCatalogConnection(connection_, query_, connectionText, lists_);
    catalogOpen_ = outcome == OpenOutcome::Success;
    SetCatalogCommandsEnabled(catalogOpen_);
    if (!catalogOpen_) {
        openCatalogPath_.clear();
        tracks_.SetRowCount(2);
        setWindowTitle(ApplicationTitle() + QStringLiteral(" - [No Database]"));
        QString message = OpenFailureMessage(outcome, settings_.CatalogPath, connection_.ServerOpenError());
        if (!whyMissing.isEmpty())
            message += QStringLiteral("\n\n") + whyMissing;
        ui_.Message(Ui::Kind::Warning, message, Ui::Ok);
        return;
    }
    keptCatalog_ = settings_.CatalogPath;
    openCatalogPath_ = settings_.CatalogPath;
    sort_.SortAscending = true;
    setWindowTitle(ApplicationTitle() + QStringLiteral(" - [") +
                   CatalogDisplayName(connection_, settings_.CatalogPath) + QStringLiteral("]"));
    LoadTrackGrid(ColDisc, true);
}

void MainWindow::OpenCatalogFile()
{
    Ui::OpenFileRequest request;
    request.Title = QStringLiteral("Open Catalog...");
    request.Filter = QStringLiteral("Access Database Files (*.MDB);;All Files (*)");
    request.InitialPath = QFileInfo(settings_.CatalogPath).absolutePath();
    const std::optional<QString> chosen = ui_.OpenFile(request);
    if (!chosen)
        return;
    OpenCatalogAt(*chosen);
}

void MainWindow::OpenCatalogAt(const QString& path)
{
    if (SearchShown())
        ShowAllTracks(false);
    settings_.CatalogPath = QFileInfo(path).absoluteFilePath();
    OpenCatalog(BuildConnectionString(settings_.ConnectionTemplate, settings_.CatalogPath));
}

void MainWindow::CreateCatalogFile()
{
    Ui::SaveFileRequest request;
    request.Title = QStringLiteral("New Catalog...");
    request.Filter = QStringLiteral("Access Database Files (*.MDB);;All Files (*)");
    request.DefaultSuffix = QStringLiteral("mdb");
    request.InitialPath = QFileInfo(settings_.CatalogPath).absolutePath();
    request.ConfirmOverwrite = false;  // an existing file is refused below, never replaced
    std::optional<QString> chosen = ui_.SaveFile(request);
    if (!chosen)
        return;
    QString path = QFileInfo(*chosen).absoluteFilePath();
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".mdb");
    const QString exists = QStringLiteral("The file %1 exists already").arg(QDir::toNativeSeparators(path));
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        ui_.Message(Ui::Kind::Warning, exists, Ui::Ok);
        return;
    }
    try {
        BusyCursor busy(ui_);
        CreateEmptyCatalog(path);
    } catch (const CatalogExistsError&) {
        ui_.Message(Ui::Kind::Warning, exists, Ui::Ok);  // made meanwhile by another program
        return;
    }
    OpenCatalogAt(path);
}

void MainWindow::LoadTrackGrid(int mode, bool ascending)
{
    BusyCursor busy(ui_);
    ProgressDisplay* progress =
        reloadProgress_ ? static_cast<ProgressDisplay*>(reloadProgress_) : static_cast<ProgressDisplay*>(splash_);
    // Whatever happens, the grid comes back, the progress window goes, and
    // commands may start again once the input that came meanwhile is dropped.
    struct Restore {
        MainWindow& w;
        bool wasReloading = w.reloading_;
        ~Restore()
        {
            w.TrackView()->show();
            if (w.reloadProgress_)
                w.reloadProgress_->hide();
            w.reloading_ = wasReloading;
        }
    } restore{*this};
    reloading_ = true;
    const UserInputDrop dropInput;
    trackView_->hide();
    if (reloadProgress_)
        reloadProgress_->ShowPainted();

    sort_.SortMode = mode;
    TrackLoadRequest request;
    request.Mode = mode;
    request.Ascending = ascending;
    request.GenreNames = &lists_.GenreNames;
    request.GenreIds = &lists_.GenreIds;
    request.Progress = progress;
    FillTrackGrid(tracks_, query_, settings_.Columns, request);
    UpdateSelectionStatus();
}

void MainWindow::SetGridHeaders() { ::SetGridHeaders(tracks_, settings_.Columns); }

void MainWindow::ApplySortRule(int x, bool fromSearchGrid)
{
    if (!mouse_.ClickArmed)
        return;
    mouse_.ClickArmed = false;
    const int column = SortColumnFor(settings_.Columns, x, fromSearchGrid);
    sort_.SortAscending = NextSortAscending(sort_, column);
    LoadTrackGrid(column, sort_.SortAscending);
    trackView_->horizontalHeader()->viewport()->update();
    if (SearchShown()) {
        RerunFind();
        resultsView_->horizontalHeader()->viewport()->update();
    }
}

void MainWindow::SortBy(LogicalColumn column)
{
    const int x = settings_.Columns[column];
    if (x >= tracks_.ColCount())
        return;  // a hidden column cannot be sorted by
    mouse_.ClickArmed = true;
    ApplySortRule(x, false);
}

void MainWindow::ShowAllTracks(bool fromMenu)
{
    // Only the menu item carries widths the user set on the results back.
    if (fromMenu && SearchShown())
        for (int c = 0; c < tracks_.ColCount(); ++c)
            tracks_.SetColWidth(c, search_.ColWidth(c));
    resultsView_->hide();
    SetFullViewCommandsEnabled(true);
    ShowDuplicateGroups(false);
    mouse_.ClickArmed = false;
    mouse_.PathResizeX = -1;
    UpdateSelectionStatus();
}

void MainWindow::FitStatusPanel()
{
    // 200 pixels at the default font; wide enough for its text at any font.
    const QFontMetrics metrics(statusPanel_->font());
    const int margins = statusPanel_->contentsMargins().left() + statusPanel_->contentsMargins().right() + 8;
    const int wanted =
        std::max({200, metrics.horizontalAdvance(QStringLiteral("1 Track Selected (999999 Kb)")) + margins,
                  metrics.horizontalAdvance(statusPanel_->text()) + margins});
    if (statusPanel_->width() != wanted || statusPanel_->minimumWidth() != wanted)
        statusPanel_->setFixedWidth(wanted);
}

void MainWindow::UpdateSelectionStatus() { UpdateSelectionStatus(*trackView_); }

void MainWindow::UpdateSelectionStatus(TrackGridView& grid)
{
    statusPanel_->setText(SelectionStatusText(grid.Grid(), settings_.Columns));
    FitStatusPanel();
}

TrackGridView& MainWindow::GridInView() { return SearchShown() ? *resultsView_ : *trackView_; }
