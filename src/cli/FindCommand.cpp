/*
 * Turns the options of the find command into a catalogue search and prints the rows it finds.
 * AddFindOptions declares the search options on a parser and ReadFindOptions reads them once that
 * parser has parsed; the row choice of RowChoice.cpp uses the same pair. RunFindCommand reads
 * every option before it makes a workspace, so a usage error returns before there is one.
 */
#include "cli/FindCommand.h"

#include "cli/CommandWorkspace.h"
#include "cli/Commands.h"
#include "cli/ListCommand.h"

void AddFindOptions(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("text"), QStringLiteral("Find rows whose track, album or artist contain TEXT."),
                      QStringLiteral("TEXT")});
    parser.addOption({QStringLiteral("case"), QStringLiteral("Match the text's letter case.")});
    parser.addOption(
        {QStringLiteral("genre"), QStringLiteral("Find rows that carry the genre NAME."), QStringLiteral("NAME")});
}

bool ReadFindOptions(CliContext& context, const CliCommand& command, const QCommandLineParser& parser,
                     FindCriteria& criteria)
{
    const bool text = parser.isSet(QStringLiteral("text"));
    const bool genre = parser.isSet(QStringLiteral("genre"));
    // Equal flags mean that both options were given or neither was, so this one test refuses both
    // cases.
    if (text == genre) {
        UsageError(context.Err, QStringLiteral("say --text TEXT or --genre NAME"), &command);
        return false;
    }
    if (genre && parser.isSet(QStringLiteral("case"))) {
        UsageError(context.Err, QStringLiteral("--case belongs to --text"), &command);
        return false;
    }
    // value() gives an empty string for an option that was not given, so ByText tells which of
    // Text and Genre counts, not which of them is empty.
    criteria.ByText = text;
    criteria.Text = parser.value(QStringLiteral("text"));
    criteria.CaseSensitive = parser.isSet(QStringLiteral("case"));
    criteria.Genre = parser.value(QStringLiteral("genre"));
    return true;
}

int RunFindCommand(CliContext& context, const QStringList& args)
{
    const CliCommand& self = *FindCliCommand(QStringLiteral("find"));
    QCommandLineParser parser;
    AddFindOptions(parser);
    AddSortOptions(parser);
    if (const auto status = ParseCommandLine(context, self, parser, args))
        return *status;
    if (!parser.positionalArguments().isEmpty())
        return UsageError(context.Err, QStringLiteral("unknown argument to find: ") + parser.positionalArguments()[0],
                          &self);
    FindCriteria criteria;
    int mode = 9;
    bool ascending = true;
    // The || stops at the first reader that fails, so one usage error is printed, not two.
    if (!ReadFindOptions(context, self, parser, criteria) || !ReadSortOptions(context, self, parser, mode, ascending))
        return ExitUsage;
    CommandWorkspace command(context);
    if (!SearchCommandCatalog(command, criteria, mode, ascending))
        return ExitFailure;
    WriteGridRows(command.Workspace.SearchRows(), command.Workspace.Columns(), context.Out);
    return 0;
}
