/*
 * Runs one disc scan from command-line words, without a window. The words are parsed first, then
 * the drive map is built, then the catalogue opened, so a mistake in the words or drives ends the
 * run before the catalogue is touched. ScanDisc asks its questions through the two adapters here,
 * which answer from the parsed words and the settings file. The exit code is 0 for a disc written
 * without complaint, 1 when the catalogue or the scan failed or a message was reported as an
 * error, and 2 for wrong arguments.
 */
#include "scan/ScanCommandLine.h"

#include "catalog/Database.h"
#include "catalog/OpenCatalog.h"
#include "platform/DriveMap.h"
#include "platform/IniFile.h"
#include "platform/LinuxPlatform.h"
#include "platform/Ui.h"
#include "scan/DiscScan.h"
#include "scan/Naming.h"
#include "scan/ScanQuestions.h"

#include <optional>

namespace {

const QString Usage = QStringLiteral(
    "usage: jukora-catalog scan --cd [--name NAME] [--rescan] [--drive LETTER=KIND:PATH]...\n"
    "       jukora-catalog scan --local LETTER [--rescan] [--drive LETTER=KIND:PATH]...");

// Kind stays empty until --cd or --local is seen, and Local has a meaning only for a local scan.
struct ScanArguments {
    std::optional<ScanKind> Kind;
    QChar Local;
    std::optional<QString> Name;
    bool Rescan = false;
    QStringList Drives;
};

// nullopt with a message in `problem` when the words do not make a scan.
std::optional<ScanArguments> ParseArguments(const QStringList& args, QString& problem)
{
    ScanArguments a;
    for (int i = 0; i < args.size(); ++i) {
        const QString& w = args[i];
        // An option that lacks its value matches no branch and ends as an unexpected argument, as
        // does a second --cd or --local.
        const bool hasValue = i + 1 < args.size();
        if (w == QLatin1String("--cd") && !a.Kind) {
            a.Kind = ScanKind::CD;
        } else if (w == QLatin1String("--local") && !a.Kind && hasValue) {
            const QString letter = args[++i];
            if (letter.size() != 1 || !letter[0].isLetter()) {
                problem = QStringLiteral("Not a drive letter: ") + letter;
                return std::nullopt;
            }
            a.Kind = ScanKind::Local;
            a.Local = letter[0].toUpper();
        } else if (w == QLatin1String("--name") && hasValue) {
            // When --name is repeated, the last one counts.
            a.Name = args[++i];
        } else if (w == QLatin1String("--rescan")) {
            a.Rescan = true;
        } else if (w == QLatin1String("--drive") && hasValue) {
            a.Drives << args[++i];
        } else {
            problem = QStringLiteral("Unexpected argument: ") + w;
            return std::nullopt;
        }
    }
    // Checked after the loop because the options may come in any order.
    if (!a.Kind)
        problem = QStringLiteral("Say --cd or --local LETTER");
    else if (a.Kind == ScanKind::Local && a.Name)
        problem = QStringLiteral("--name belongs to a CD scan");
    // This relies on `problem` being empty when the caller passes it in.
    if (!problem.isEmpty())
        return std::nullopt;
    return a;
}

// The Ui port answered from the command line: the disc name and the rescan
// answer are given up front, every message is printed.
class CommandUi : public Ui {
public:
    // Only references are kept, so the arguments and both streams must outlive this object.
    CommandUi(const ScanArguments& args, QTextStream& out, QTextStream& err) : args_(args), out_(out), err_(err) {}

    // Set by Print and not reset here; it turns the exit code to 1 even when the disc was written.
    bool Failed = false;

    // A question that offers Yes gets it silently under --rescan; otherwise its text is printed as
    // an error and the answer is No. Information goes to the normal output and does not count as a
    // failure. Other messages are printed as errors and answered with Ok, else Cancel, else No, by
    // what the buttons allow.
    Button Message(Kind kind, const QString& text, Buttons buttons) override
    {
        if (buttons & Yes) {
            if (args_.Rescan)
                return Yes;
            Print(text);
            return No;
        }
        if (kind == Kind::Information) {
            out_ << text << Qt::endl;
            return Ok;
        }
        Print(text);
        return (buttons & Ok) ? Ok : (buttons & Cancel) ? Cancel : No;
    }
    std::optional<QString> InputBox(const QString&, const QString&, const QString& value) override
    {
        // Without --name the suggested value is accepted, as if the box were confirmed unchanged.
        return args_.Name ? *args_.Name : value;
    }
    std::optional<QString> OpenFile(const OpenFileRequest&) override { return std::nullopt; }
    void ShowModal(QDialog&) override {}
    void ErrorDialog(const QString& message) override { Print(message); }
    void BeginBusy() override {}
    void EndBusy() override {}
    void ProcessMessages() override {}

    void Print(const QString& text)
    {
        err_ << text << Qt::endl;
        Failed = true;
    }

private:
    const ScanArguments& args_;
    QTextStream& out_;
    QTextStream& err_;
};

// Answers the scan's questions: the drive from --local, provided its type fits, and the naming
// options as the settings file holds them, without asking.
class CommandQuestions : public ScanQuestions {
public:
    CommandQuestions(const ScanArguments& args, NamingOptions options, Platform& platform, CommandUi& ui)
        : args_(args), options_(std::move(options)), platform_(platform), ui_(ui) {}

    // The drive dialog offers fixed and network drives only.
    std::optional<QChar> ChooseLocalDrive(QChar) override
    {
        const auto type = platform_.GetDriveType(args_.Local);
        if (type == Platform::DriveType::Fixed || type == Platform::DriveType::Remote)
            return args_.Local;
        ui_.Print(QStringLiteral("Drive %1: is not a fixed or network drive").arg(args_.Local));
        return std::nullopt;
    }
    std::optional<NamingOptions> AskNamingOptions() override { return options_; }

private:
    const ScanArguments& args_;
    NamingOptions options_;
    Platform& platform_;
    CommandUi& ui_;
};

QChar CDDriveOf(const IniFile& ini)
{
    const QString drive = ini.ReadString(QStringLiteral("Settings"), QStringLiteral("Drive"), QStringLiteral("D"));
    // Only the first character counts, so "e:\" gives E; an empty setting falls back to D.
    return drive.isEmpty() ? QChar(u'D') : drive[0].toUpper();
}

// The settings file's map, this run's changes, then the places still unmapped.
std::optional<DriveMap> BuildDriveMap(const IniFile& ini, const QStringList& changes, QTextStream& err)
{
    // The order sets the precedence: a --drive change replaces the loaded entry of the same
    // letter, and AssignMissing comes last so that it sees both. The map is not written back here,
    // so the changes hold for this run only.
    DriveMap map;
    map.Load(ini);
    for (const QString& change : changes) {
        const auto entry = DriveMap::ParseAssignment(change);
        if (!entry) {
            err << "Not a drive (LETTER=KIND:PATH, KIND cdrom, fixed, removable or remote): " << change << Qt::endl;
            return std::nullopt;
        }
        map.Entries.insert(entry->first, entry->second);
    }
    map.AssignMissing(FindOpticalDevices(), ReadMountedFileSystems());
    return map;
}

}  // namespace

int RunScanCommand(const QString& settingsPath, const QString& catalogPath, const QStringList& args,
                   QTextStream& out, QTextStream& err)
{
    QString problem;
    const auto parsed = ParseArguments(args, problem);
    if (!parsed) {
        err << problem << Qt::endl << Usage << Qt::endl;
        return 2;
    }
    const IniFile ini(settingsPath);
    auto map = BuildDriveMap(ini, parsed->Drives, err);
    if (!map)
        return 2;

    Connection conn;
    Query qry(conn);
    CatalogLists lists;
    const OpenOutcome outcome =
        OpenCatalogConnection(conn, qry, QStringLiteral("Data Source=") + catalogPath, lists);
    if (outcome != OpenOutcome::Success) {
        err << OpenFailureMessage(outcome, catalogPath, conn.ServerOpenError()) << Qt::endl;
        return 1;
    }

    // The map is moved into the platform and must not be used after this line.
    LinuxPlatform platform(std::move(*map));
    CommandUi ui(*parsed, out, err);
    CommandQuestions questions(*parsed, NamingOptions::Load(ini), platform, ui);
    // The environment refers to the locals above, so they have to stay alive until ScanDisc
    // returns.
    ScanEnvironment env{ui, platform, conn, qry, lists.FileTypes, CDDriveOf(ini), questions};
    try {
        const bool written = ScanDisc(*parsed->Kind, env);
        // A written disc still gives 1 when the ui printed an error along the way.
        return written && !ui.Failed ? 0 : 1;
    } catch (const JukoraError& e) {
        err << e.Message() << Qt::endl;
        return 1;
    }
}
