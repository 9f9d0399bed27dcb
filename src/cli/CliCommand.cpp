/*
 * Holds the table of commands and the steps the commands share: looking up an entry, parsing
 * arguments, reading sort options and reporting usage errors. The lookup, the whole usage text and
 * the help of one command are drawn from that one table, so a new entry shows up in each of them.
 * The helpers print their own messages, which leaves the caller only the exit status to return.
 */
#include "cli/CliCommand.h"

#include "cli/Commands.h"
#include "cli/ScanCommandLine.h"
#include "platform/ProgramFiles.h"
#include "platform/SafeWrite.h"

namespace {

const QString Program = QStringLiteral("jukora-catalog");

// Gives one line per synopsis line, each made of the lead, the command's name and that piece, and
// ended by a newline. Splitting an empty synopsis still yields one empty piece, so "discs" gets a
// line with its bare name and no blank after it.
QString SynopsisLines(const CliCommand& command, const QString& lead)
{
    QString text;
    for (const QString& line : QString::fromUtf8(command.Synopsis).split(QLatin1Char('\n')))
        text += lead + QString::fromUtf8(command.Name) + (line.isEmpty() ? QString() : QLatin1Char(' ') + line) +
                QLatin1Char('\n');
    return text;
}

}  // namespace

const std::vector<CliCommand>& CliCommands()
{
    // Built at the first call and kept until the program ends, so pointers to entries stay valid.
    // A name here must equal the text its own function looks up: RunCopyCommand, for one,
    // dereferences the result for "copy" without a null check.
    static const std::vector<CliCommand> commands = {
        {"new", "[--if-missing] FILE|postgresql://...",
         "create an empty catalogue (refuses an existing file, or a database that holds one)", RunNewCommand},
        {"list", "[--sort N] [--desc]", "print every grid row, sorted as the window sorts", RunListCommandLine},
        {"scan", ScanSynopsis, "scan the CD drive of the settings, or a fixed or network drive, into the catalogue",
         RunScanCommandLine},
        {"find", "(--text TEXT [--case] | --genre NAME) [--sort N] [--desc]",
         "print the rows that the window's Find shows, in list's format", RunFindCommand},
        {"duplicates", "[--by title|size] [--across-discs] [--sort N] [--desc]",
         "print the groups of tracks catalogued twice that the window's Find Duplicates shows", RunDuplicatesCommand},
        {"discs", "", "print every disc: DiscID, DiscName, DiscNo and its number of tracks", RunDiscsCommand},
        {"rename-disc", "OLD NEW", "give a disc a new name, with the window's rules", RunRenameDiscCommand},
        {"delete-disc", "NAME", "delete a disc and all its tracks", RunDeleteDiscCommand},
        {"album",
         "--to FOLDER [--clear] [--overwrite] (--all | --text TEXT [--case] | --genre NAME) [--sort N] [--desc] "
         "[--drive LETTER=KIND:PATH ...]",
         "copy the chosen rows' MP3 and WAV files into a folder, disc by disc, as Build Album does", RunAlbumCommand},
        {"playlist", "(--all | --text TEXT [--case] | --genre NAME) [--sort N] [--desc] [--drive LETTER=KIND:PATH ...]",
         "print the chosen rows' files on local drives as an extended M3U play list", RunPlaylistCommand},
        {"export", "--format csv|json [--to FILE] (--all | --text TEXT [--case] | --genre NAME) [--sort N] [--desc]",
         "write the chosen tracks' fields as CSV or JSON, in grid order, to standard output or a file",
         RunExportCommand},
        {"copy", "FROM TO", "copy a whole catalogue into an empty one: a file to a server (postgresql://...) or back",
         RunCopyCommand},
        {"print",
         "(--pdf FILE | --printer NAME | --default-printer) [--sort N] [--desc] [--text TEXT [--case] | --genre NAME]",
         "print the listing, or a search's results, as the window prints them, on A4 pages: into a PDF file or "
         "on a print queue",
         RunPrintCommandLine},
        {"help", "[COMMAND]", "show the usage of every command, or of one", RunHelpCommand},
    };
    return commands;
}

// Compares the whole name and its letter case, so "List" or "lis" gives null.
const CliCommand* FindCliCommand(const QString& name)
{
    for (const CliCommand& command : CliCommands())
        if (name == QLatin1String(command.Name))
            return &command;
    return nullptr;
}

QString UsageText()
{
    QString text =
        QStringLiteral("usage: ") + Program + QStringLiteral(" [--settings FILE] [--catalog FILE] COMMAND ...\n");
    for (const CliCommand& command : CliCommands()) {
        text += SynopsisLines(command, QStringLiteral("  "));
        text += QStringLiteral("      ") + QString::fromUtf8(command.Summary) + QLatin1Char('\n');
    }
    text += QStringLiteral("Run '") + Program + QStringLiteral(" help COMMAND' for a command's options.\n");
    return text;
}

QString CommandUsage(const CliCommand& command)
{
    // Trimming drops the last newline, so only the newlines between synopsis lines gain the seven
    // blanks. That is the width of "usage: ", which puts the lines exactly under each other.
    return QStringLiteral("usage: ") +
           SynopsisLines(command, Program + QLatin1Char(' '))
               .trimmed()
               .replace(QLatin1Char('\n'), QLatin1Char('\n') + QStringLiteral("       ")) +
           QLatin1Char('\n') + QString::fromUtf8(command.Summary) + QLatin1Char('\n');
}

int UsageError(QTextStream& err, const QString& problem, const CliCommand* command)
{
    if (!problem.isEmpty())
        err << Program << ": " << problem << '\n';
    err << (command ? CommandUsage(*command) : UsageText());
    err.flush();
    return ExitUsage;
}

void PrepareCommandCatalog(const CliContext& context)
{
    if (!context.Locations)
        return;
    // The open's own message follows; this one says why it fails.
    const QString problem = PrepareProgramLocations(*context.Locations, context.CatalogPath);
    if (!problem.isEmpty())
        context.Err << problem << Qt::endl;
}

std::optional<int> ParseCommandLine(CliContext& context, const CliCommand& command, QCommandLineParser& parser,
                                    const QStringList& args)
{
    // Makes "-sort 3" mean "--sort 3" rather than the separate letters s, o, r and t.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    parser.addOption(help);
    // parse() skips its first element as the program's name, so without Program in front the first
    // real argument would be lost. Unlike process(), it returns false on an error instead of
    // ending the program, so the status can go back through the caller.
    if (!parser.parse(QStringList{Program} + args))
        return UsageError(context.Err, parser.errorText(), &command);
    // Looked at only after a successful parse: an unknown option beside --help still ends as a
    // usage error.
    if (parser.isSet(help)) {
        // Qt's help text opens with its own usage line and a blank one. Taking it from section 2
        // on drops both, since CommandUsage has already printed the synopsis.
        context.Out << CommandUsage(command) << '\n' << parser.helpText().section(QLatin1Char('\n'), 2);
        context.Out.flush();
        return 0;
    }
    return std::nullopt;
}

void AddSortOptions(QCommandLineParser& parser)
{
    // The default of 9 lets ReadSortOptions treat a missing --sort like a given one.
    parser.addOption({QStringLiteral("sort"),
                      QStringLiteral("Sort mode: 1 Path, 2 Track, 3 Album, 4 Artist, 5-7 Genre 1-3, 8 Size, 9 Disc."),
                      QStringLiteral("N"), QStringLiteral("9")});
    parser.addOption({QStringLiteral("desc"), QStringLiteral("Sort in descending order.")});
}

bool ReadSortOptions(CliContext& context, const CliCommand& command, const QCommandLineParser& parser, int& mode,
                     bool& ascending)
{
    bool ok = false;
    // mode is written before the check and means nothing after a false return: "12" leaves 12
    // there, and "abc" leaves 0 with ok false.
    mode = parser.value(QStringLiteral("sort")).toInt(&ok);
    if (!ok || mode < 1 || mode > 9) {
        UsageError(context.Err, QStringLiteral("--sort takes a number from 1 to 9"), &command);
        return false;
    }
    ascending = !parser.isSet(QStringLiteral("desc"));
    return true;
}

bool RefusesOutputFile(const CliContext& context, const QString& file)
{
    // Judged against the paths of this run, so a catalogue named by --catalog is the one guarded.
    // An empty text means no objection; on true the caller must still end the command.
    const QString refusal = ProtectedFiles{context.CatalogPath, context.SettingsPath}.RefusalFor(file);
    if (refusal.isEmpty())
        return false;
    context.Err << refusal << Qt::endl;
    return true;
}
