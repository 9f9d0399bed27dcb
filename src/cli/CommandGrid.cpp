/*
 * Opens a catalogue and loads its tracks into a grid, in steps that build on each other: the
 * connection fills the genre lists, the columns are settled, then the headers and rows are placed
 * by them. A failure to open or to load is printed and ends in false.
 */
#include "cli/CommandGrid.h"

#include "browser/ColumnLayout.h"
#include "browser/TrackLoad.h"
#include "platform/Errors.h"

bool LoadCommandGrid(CommandGrid& view, const QString& catalogPath, const IniFile* layout, int mode,
                     bool ascending, QTextStream& err)
{
    const OpenOutcome outcome =
        OpenCatalogConnection(view.Conn, view.Qry, QStringLiteral("Data Source=") + catalogPath, view.Lists);
    if (outcome != OpenOutcome::Success) {
        err << OpenFailureMessage(outcome, catalogPath) << Qt::endl;
        return false;
    }
    if (layout) {
        BuildColumnLayout(view.Grid, view.Columns, *layout);
    } else {
        view.Columns = ColumnIndex();
        view.Grid.SetColCount(10);
    }
    SetGridHeaders(view.Grid, view.Columns);
    TrackLoadRequest request;
    request.Mode = mode;
    request.Ascending = ascending;
    // The request only points at the lists in view, which the open above has filled.
    request.GenreNames = &view.Lists.GenreNames;
    request.GenreIds = &view.Lists.GenreIds;
    try {
        FillTrackGrid(view.Grid, view.Qry, view.Columns, request);
    } catch (const JukoraError& e) {
        err << e.Message() << Qt::endl;
        return false;
    }
    return true;
}
