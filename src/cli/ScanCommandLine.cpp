/*
 * Runs a disc or drive scan with no one to ask. RunScanCommand parses the words, ReadScanArguments
 * turns them into ScanArguments, and RunScan builds the drive map, connects the catalogue and
 * starts the workspace's scan. During the scan CommandQuestions and CommandUi answer from those
 * arguments what would otherwise be asked, and CommandUi remembers in Failed whether a message was
 * printed that makes the exit status 1. CDDriveOf and BuildDriveMap also serve the commands that
 * choose rows.
 */
#include "cli/ScanCommandLine.h"
#include "cli/CommandWork.h"
#include "cli/CommandWorkspace.h"

#include "catalog/ConnectionString.h"
#include "catalog/Database.h"
#include "catalog/OpenCatalog.h"
#include "platform/CancelOnSignals.h"
#include "platform/DriveMap.h"
#include "platform/IniFile.h"
#include "platform/LinuxPlatform.h"
#include "platform/Ui.h"
#include "scan/DiscScan.h"
#include "scan/Naming.h"
#include "scan/ScanQuestions.h"

#include <QCommandLineParser>
#include <optional>

// The line break separates the two forms; ScanUsage splits the text there and puts the program's
// name before each.
const char ScanSynopsis[] = "--cd [--name NAME] [--rescan] [--rich-tags] [--all-audio] [--drive LETTER=KIND:PATH ...]\n"
                            "--local LETTER [--rescan] [--rich-tags] [--all-audio] [--drive LETTER=KIND:PATH ...]";

void AddScanOptions(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("cd"), QStringLiteral("Scan the CD drive of the settings.")});
    parser.addOption(
        {QStringLiteral("local"), QStringLiteral("Scan the fixed or network drive LETTER."), QStringLiteral("LETTER")});
    parser.addOption({QStringLiteral("name"), QStringLiteral("The CD's name (else the one the window proposes)."),
                      QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("rescan"), QStringLiteral("Answer Yes when the disc is already catalogued.")});
    parser.addOption({QStringLiteral("rich-tags"),
                      QStringLiteral("Read ID3v2, Vorbis, MP4 and WMA tags in this run (ReadRichTags).")});
    parser.addOption(
        {QStringLiteral("all-audio"),
         QStringLiteral("Also catalogue FLAC, Ogg, Opus, M4A and WMA files in this run (CollectAllAudio).")});
    parser.addOption({QStringLiteral("drive"),
                      QStringLiteral("Add or replace a drive-map entry for this run (repeatable)."),
                      QStringLiteral("LETTER=KIND:PATH")});
}

// An empty problem means that the options are good, so the caller must pass the string in empty:
// text left in it would make every command line fail.
std::optional<ScanArguments> ReadScanArguments(const QCommandLineParser& parser, QString& problem)
{
    ScanArguments a;
    const QStringList locals = parser.values(QStringLiteral("local"));
    const bool cd = parser.isSet(QStringLiteral("cd"));
    // The order of these tests matters. The second counts --cd and every --local, so neither gives
    // 0, --cd with --local E gives 2 and --local given twice gives 2, and all are refused. Only
    // after it is locals[0] sure to exist when --cd was not given.
    if (!parser.positionalArguments().isEmpty())
        problem = QStringLiteral("Unexpected argument: ") + parser.positionalArguments().first();
    else if (locals.size() + (cd ? 1 : 0) != 1)
        problem = QStringLiteral("Say --cd or --local LETTER");
    else if (!cd && (locals[0].size() != 1 || !locals[0][0].isLetter()))
        problem = QStringLiteral("Not a drive letter: ") + locals[0];
    else if (!cd && parser.isSet(QStringLiteral("name")))
        problem = QStringLiteral("--name belongs to a CD scan");
    if (!problem.isEmpty())
        return std::nullopt;
    a.Kind = cd ? ScanKind::CD : ScanKind::Local;
    // Drive letters are kept in upper case: --local e scans E.
    if (!cd)
        a.Local = locals[0][0].toUpper();
    // Name stays unset without --name, which differs from an empty name: InputBox then accepts the
    // proposed one.
    if (parser.isSet(QStringLiteral("name")))
        a.Name = parser.value(QStringLiteral("name"));
    a.Rescan = parser.isSet(QStringLiteral("rescan"));
    a.RichTags = parser.isSet(QStringLiteral("rich-tags"));
    a.AllAudio = parser.isSet(QStringLiteral("all-audio"));
    a.Drives = parser.values(QStringLiteral("drive"));
    return a;
}

namespace {

// The Ui port answered from the command line: the disc name and the rescan
// answer are given up front, every message is printed. Information goes to
// standard output, but a cancel's to standard error: the scan failed.
class CommandUi : public Ui {
public:
    CommandUi(const ScanArguments& args, QTextStream& out, QTextStream& err, CommandWork& work)
        : args_(args), out_(out), err_(err), work_(work)
    {}

    // Set by Print and never cleared, so a single printed message is enough to make RunScan return
    // 1. Information messages and the warning about unreadable folders leave it alone.
    bool Failed = false;

    Button Message(Kind kind, const QString& text, Buttons buttons) override
    {
        // A question that offers Yes gets it only with --rescan. Otherwise the question is printed
        // and answered No, and as Print sets Failed, the command then ends with 1.
        if (buttons & Yes) {
            if (args_.Rescan)
                return Yes;
            Print(text);
            return No;
        }
        if (kind == Kind::Information) {
            QTextStream& to = work_.Cancelled() ? err_ : out_;
            work_.Aside([&] { to << text << Qt::endl; });
            return Ok;
        }
        Print(text);
        // With both buttons on offer Ok wins over Cancel; No is what remains when neither is
        // there.
        return (buttons & Ok) ? Ok : (buttons & Cancel) ? Cancel : No;
    }
    // The name is given once: a name asked for again was refused, and
    // asking again would get the same answer.
    std::optional<QString> InputBox(const QString&, const QString&, const QString& value) override
    {
        if (nameGiven_)
            return std::nullopt;
        nameGiven_ = true;
        // Without --name the proposed value is taken as it stands.
        return args_.Name ? *args_.Name : value;
    }
    std::optional<QString> OpenFile(const OpenFileRequest&) override { return std::nullopt; }
    void ErrorDialog(const QString& message) override { Print(message); }
    void BeginBusy() override {}
    void EndBusy() override {}

    void Print(const QString& text)
    {
        work_.Aside([&] { err_ << text << Qt::endl; });
        Failed = true;
    }

private:
    bool nameGiven_ = false;
    const ScanArguments& args_;
    QTextStream& out_;
    QTextStream& err_;
    CommandWork& work_;
};

// Answers the scan's questions from the arguments and the naming options fixed before the scan. It
// holds references to the arguments, platform, user interface and error stream, so these must
// outlive it; RunScan makes it after them.
class CommandQuestions : public ScanQuestions {
public:
    CommandQuestions(const ScanArguments& args, NamingOptions options, Platform& platform, CommandUi& ui,
                     QTextStream& err)
        : args_(args), options_(std::move(options)), platform_(platform), ui_(ui), err_(err)
    {}

    // The drive dialog offers fixed and network drives only.
    std::optional<QChar> ChooseLocalDrive(QChar) override
    {
        // Nobody picks from a dialog here, so the letter is checked against the drive map's
        // platform instead. With a CD-ROM or removable drive the answer is nullopt, and Print has
        // made the run a failed one.
        const auto type = platform_.DriveKind(args_.Local);
        if (type == Platform::DriveType::Fixed || type == Platform::DriveType::Remote)
            return args_.Local;
        ui_.Print(QStringLiteral("Drive %1: is not a fixed or network drive").arg(args_.Local));
        return std::nullopt;
    }
    std::optional<NamingOptions> AskNamingOptions() override { return options_; }
    // Folders passed over are worth a word, every name whole, not a failed scan.
    bool TellUnreadableFolders(const QStringList& folders) override
    {
        // Written straight to the stream and not through Print, which would set Failed and turn
        // the exit status into 1.
        err_ << UnreadableFoldersWarning(folders) << Qt::endl;
        return true;
    }

private:
    const ScanArguments& args_;
    NamingOptions options_;
    Platform& platform_;
    CommandUi& ui_;
    QTextStream& err_;
};

}  // namespace

QChar CDDriveOf(const IniFile& ini)
{
    const QString drive = ini.ReadString(QStringLiteral("Settings"), QStringLiteral("Drive"), QStringLiteral("D"));
    // The default "D" covers a missing key, this test a key with an empty value. Only the first
    // character counts, so "e:" gives E.
    return drive.isEmpty() ? QChar(u'D') : drive[0].toUpper();
}

// The settings file's map, this run's changes, then the places still unmapped.
std::optional<DriveMap> BuildDriveMap(const IniFile& ini, const QStringList& changes, QTextStream& err)
{
    // The order decides who wins: a --drive change replaces the settings file's entry for its
    // letter, and a later change replaces an earlier one for the same letter. AssignMissing comes
    // last so that it sees the finished entries.
    DriveMap map;
    map.Load(ini);
    for (const QString& change : changes) {
        const auto entry = DriveMap::ParseAssignment(change);
        if (!entry) {
            // One unreadable change gives up the whole map, even when those before it were good;
            // callers return status 2.
            err << "Not a drive (LETTER=KIND:PATH, KIND cdrom, fixed, removable or remote): " << change << Qt::endl;
            return std::nullopt;
        }
        map.Entries.insert(entry->first, entry->second);
    }
    map.AssignMissing(FindOpticalDevices(), ReadMountedFileSystems());
    return map;
}

namespace {

QString ScanUsage()
{
    QString text;
    // The empty text marks the first round: that line gets "usage: ", and later ones a line break
    // and seven spaces, the width of "usage: ", so the forms line up.
    for (const QString& line : QString::fromUtf8(ScanSynopsis).split(u'\n'))
        text += (text.isEmpty() ? QStringLiteral("usage: ") : QStringLiteral("\n       ")) +
                QStringLiteral("jukora-catalog scan ") + line;
    return text;
}

}  // namespace

int RunScanCommand(const QString& settingsPath, const QString& catalogPath, const QStringList& args, QTextStream& out,
                   QTextStream& err)
{
    QCommandLineParser parser;
    // Lets a long option be written with one dash, so -rescan is read as --rescan and not as a row
    // of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    AddScanOptions(parser);
    QString problem;
    std::optional<ScanArguments> parsed;
    // parse() reports a bad option by returning false, where process() would end the program. It
    // takes the first word as the program's name, so "scan" stands in that place and args begins
    // after it.
    if (!parser.parse(QStringList{QStringLiteral("scan")} + args))
        problem = parser.errorText();
    else
        parsed = ReadScanArguments(parser, problem);
    // Both kinds of failure meet here: a parser error leaves parsed unset, and so does a refusal
    // by ReadScanArguments, each with its text in problem.
    if (!parsed) {
        err << problem << Qt::endl << ScanUsage() << Qt::endl;
        return 2;
    }
    return RunScan(settingsPath, catalogPath, *parsed, out, err);
}

// Sets things up in order of need: drive map, platform, workspace, settings, connection, and only
// then the scan. The arguments must come with Kind set, as ReadScanArguments leaves it, because it
// is dereferenced without a test.
int RunScan(const QString& settingsPath, const QString& catalogPath, const ScanArguments& args, QTextStream& out,
            QTextStream& err)
{
    const IniFile ini(settingsPath);
    auto map = BuildDriveMap(ini, args.Drives, err);
    if (!map)
        return 2;

    LinuxPlatform platform(std::move(*map));
    // Serves the workspace and its connection; the scan gets its own CommandUi below, which needs
    // the CommandWork that does not exist yet.
    CommandErrorUi openUi(err);
    CatalogWorkspace workspace(openUi, platform);
    workspace.Settings().CatalogPath = catalogPath;
    workspace.Settings().CDDrive = CDDriveOf(ini);
    if (!workspace.ConnectCatalog(DataSourceText(catalogPath)))
        return 1;

    // A signal before the commit rolls the scan back; once the commit has
    // begun, the scan ends as a finished one.
    CommandWork work;
    workspace.SetBackgroundWork(&work);
    CommandUi ui(args, out, err, work);
    NamingOptions naming = NamingOptions::Load(ini);
    // The options can only switch these on for the run. A setting that is already on in the file
    // stays on without them.
    naming.ReadRichTags = naming.ReadRichTags || args.RichTags;
    naming.CollectAllAudio = naming.CollectAllAudio || args.AllAudio;
    CommandQuestions questions(args, naming, platform, ui, err);
    try {
        const CatalogWorkspace::ScanOutcome scanned = workspace.Scan(*args.Kind, questions, ui);
        // Tested before the other results, so a cancelled scan is told apart from a failed one.
        // The status follows the shell's custom of 128 plus the signal: SIGINT, 2, gives 130 and
        // SIGTERM, 15, gives 143.
        if (scanned.Cancelled)
            return 128 + CancelOnSignals::Received();
        // Success takes both: something was added and no message went through Print. A scan that
        // added its tracks but printed an error still returns 1.
        return scanned.Added && !ui.Failed ? 0 : 1;
    } catch (const JukoraError& e) {
        err << e.Message() << Qt::endl;
        return 1;
    }
}
