#include "cli/ListCommand.h"

#include "cli/CommandGrid.h"
#include "cli/Commands.h"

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
    CommandGrid view;
    if (!LoadCommandGrid(view, catalogPath, nullptr, mode, ascending, err))
        return 1;
    const TrackGrid& grid = view.Grid;
    for (int row = 1; row < grid.RowCount(); ++row) {
        for (int n = 1; n <= 9; ++n) {
            if (n > 1)
                out << '\t';
            out << EscapeField(grid.Cell(view.Columns[n], row));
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
