// A click on a column header of the main window over a big catalogue, from
// the press to the repainted grid, against the grid's load on its own (the
// same query and rows, no window). Each click on the Album header reverses
// the order, so every click is a full re-sort.
#include "BenchCatalogue.h"
#include "app/MainWindow.h"
#include "app/MainWindowDialogs.h"
#include "app/QtUi.h"
#include "browser/TrackLoad.h"
#include "browser/forms/TrackGridView.h"
#include "platform/LinuxPlatform.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Window {
    QTemporaryDir Dir;
    QtUi Ui;
    LinuxPlatform Platform{DriveMap()};
    std::unique_ptr<MainWindowDialogs> Forms;

    explicit Window(int tracks)
    {
        MakeBenchCatalogue(Dir.filePath("FileCatalog.mdb"), tracks);
        Forms = std::make_unique<MainWindowDialogs>(Ui, Platform, Dir.filePath("JukoraCataloger"));
        Ui.SetParentWindow(Forms->Window.get());
        Forms->Window->resize(1000, 700);
        Forms->Window->show();
        QApplication::processEvents();
    }
};

// One window at a time: the next size replaces it; gone before the application.
std::unique_ptr<Window> Made;
int MadeTracks = 0;

Window& WindowOf(int tracks)
{
    if (!Made || MadeTracks != tracks) {
        Made.reset();
        Made = std::make_unique<Window>(tracks);
        MadeTracks = tracks;
    }
    return *Made;
}

void Send(QWidget* target, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void BM_HeaderClick(benchmark::State& state)
{
    Window& w = WindowOf(int(state.range(0)));
    TrackGridView& grid = *w.Forms->Window->TrackView();
    QHeaderView& header = *grid.horizontalHeader();
    const int col = w.Forms->Window->Workspace().Settings().Columns[LogicalColumn::Album];
    const QPoint at(header.sectionViewportPosition(col) + header.sectionSize(col) / 2, header.height() / 2);
    for (auto _ : state) {
        Send(header.viewport(), QEvent::MouseButtonPress, at);
        Send(header.viewport(), QEvent::MouseButtonRelease, at);
        grid.viewport()->repaint();
        header.viewport()->repaint();
        QApplication::processEvents();
    }
    if (w.Forms->Window->Workspace().SortOrder().SortMode != SortModeOf(LogicalColumn::Album))
        state.SkipWithError("the click did not sort");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The load alone, in the same order, into a grid of its own.
void BM_LoadAlone(benchmark::State& state)
{
    Window& w = WindowOf(int(state.range(0)));
    MainWindow& main = *w.Forms->Window;
    TrackGrid grid;
    grid.SetColCount(main.Workspace().Tracks().ColCount());
    TrackLoadRequest request;
    request.Mode = SortModeOf(LogicalColumn::Album);
    request.GenreNames = &main.Workspace().Lists().GenreNames;
    request.GenreIds = &main.Workspace().Lists().GenreIds;
    bool ascending = true;
    for (auto _ : state) {
        request.Ascending = ascending = !ascending;
        FillTrackGrid(grid, main.Workspace().GridQuery(), main.Workspace().Settings().Columns, request);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

#define SIZES Arg(1000)->Arg(10000)->Arg(99999)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(BM_LoadAlone)->SIZES;
BENCHMARK(BM_HeaderClick)->SIZES;

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Made.reset();
    return 0;
}
