#include "cli/ListCommand.h"

#include "cli/Commands.h"

#include "browser/TrackGrid.h"
#include "browser/TrackLoad.h"
#include "catalog/OpenCatalog.h"
#include "platform/Errors.h"

void AppendEscapedField(QString& out, const QString& value)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const char* escaped = c == QLatin1Char('\\') ? "\\\\"
                              : c == QLatin1Char('\t') ? "\\t"
                              : c == QLatin1Char('\n') ? "\\n"
                                                       : nullptr;
        if (!escaped)
            continue;
        out.append(QStringView(value).mid(from, i - from));
        out.append(QLatin1StringView(escaped, 2));
        from = i + 1;
    }
    out.append(QStringView(value).mid(from));
}

QString EscapeField(const QString& value)
{
    QString out;
    out.reserve(value.size());
    AppendEscapedField(out, value);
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
        err << OpenFailureMessage(outcome, catalogPath) << Qt::endl;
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
    QString line;
    for (int row = 1; row < grid.RowCount(); ++row) {
        line.truncate(0);
        for (int n = 1; n <= 9; ++n) {
            if (n > 1)
                line.append(QLatin1Char('\t'));
            AppendEscapedField(line, grid.Cell(columns[n], row));
        }
        line.append(QLatin1Char('\n'));
        out << line;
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
