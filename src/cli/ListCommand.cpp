#include "cli/ListCommand.h"

#include "cli/Commands.h"

#include "browser/TrackGrid.h"
#include "browser/TrackLoad.h"
#include "catalog/OpenCatalog.h"
#include "platform/Errors.h"

QString EscapeField(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else
            out += c;
    }
    return out;
}

int RunListCommand(const QString& catalogPath, int mode, bool ascending, QTextStream& out,
                   QTextStream& err)
{
    Connection conn;
    Query qry(conn);
    CatalogLists lists;
    const OpenOutcome outcome =
        OpenCatalogConnection(conn, qry, QStringLiteral("Data Source=") + catalogPath, lists);
    if (outcome != OpenOutcome::Success) {
        err << OpenFailureMessage(outcome, catalogPath, conn.ServerOpenError()) << Qt::endl;
        return 1;
    }

    TrackGrid grid;
    const ColumnIndex columns;
    grid.SetColCount(10);
    SetGridHeaders(grid, columns);
    TrackLoadRequest request;
    request.Mode = mode;
    request.Ascending = ascending;
    request.GenreNames = &lists.GenreNames;
    request.GenreIds = &lists.GenreIds;
    try {
        FillTrackGrid(grid, qry, columns, request);
    } catch (const JukoraError& e) {
        err << e.Message() << Qt::endl;
        return 1;
    }
    for (int row = 1; row < grid.RowCount(); ++row) {
        for (int n = 1; n <= 9; ++n) {
            if (n > 1)
                out << '\t';
            out << EscapeField(grid.Cell(columns[n], row));
        }
        out << '\n';
    }
    out.flush();
    return 0;
}

int RunListCommandLine(CliContext& context, const QStringList& args)
{
    const CliCommand& self = *FindCliCommand(QStringLiteral("list"));
    QCommandLineParser parser;
    AddSortOptions(parser);
    if (const auto status = ParseCommandLine(context, self, parser, args))
        return *status;
    if (!parser.positionalArguments().isEmpty())
        return UsageError(context.Err, QStringLiteral("unknown argument to list: ") + parser.positionalArguments()[0],
                          &self);
    int mode = 9;
    bool ascending = true;
    if (!ReadSortOptions(context, self, parser, mode, ascending))
        return ExitUsage;
    return RunListCommand(context.CatalogPath, mode, ascending, context.Out, context.Err);
}
