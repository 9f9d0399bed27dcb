#include "cli/CommandGrid.h"
#include "cli/Commands.h"

#include "output/print/PdfListing.h"
#include "platform/IniFile.h"

int RunPrintCommandLine(CliContext& context, const QStringList& args)
{
    const CliCommand& self = *FindCliCommand(QStringLiteral("print"));
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("pdf"), QStringLiteral("Write the listing to FILE as A4 pages."),
                      QStringLiteral("FILE")});
    AddSortOptions(parser);
    if (const auto status = ParseCommandLine(context, self, parser, args))
        return *status;
    if (!parser.positionalArguments().isEmpty())
        return UsageError(context.Err,
                          QStringLiteral("unknown argument to print: ") + parser.positionalArguments()[0], &self);
    const QString file = parser.value(QStringLiteral("pdf"));
    if (file.isEmpty())
        return UsageError(context.Err, QStringLiteral("print needs --pdf FILE"), &self);
    int mode = 9;
    bool ascending = true;
    if (!ReadSortOptions(context, self, parser, mode, ascending))
        return ExitUsage;

    // The columns as the window starts with them.
    const IniFile layout(context.SettingsPath);
    CommandGrid view;
    if (!LoadCommandGrid(view, context.CatalogPath, &layout, mode, ascending, context.Err))
        return ExitFailure;
    PrintSource source;
    source.Grid = &view.Grid;
    source.Columns = &view.Columns;
    source.IsTrackGrid = true;
    source.CatalogName = CatalogFileName(context.CatalogPath);
    const QString problem = WritePdfListing(file, source);
    if (!problem.isEmpty()) {
        context.Err << "Unable to write " << file << ": " << problem << Qt::endl;
        return ExitFailure;
    }
    return 0;
}
