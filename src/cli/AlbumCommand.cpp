#include "cli/Commands.h"
#include "cli/RowChoice.h"

#include "output/BuildAlbum.h"
#include "output/DiscPresence.h"
#include "output/OutputEnvironment.h"
#include "platform/CancelOnSignals.h"
#include "platform/Errors.h"
#include "platform/LinuxPlatform.h"
#include "platform/TerminalProgress.h"
#include "platform/Ui.h"
#include "platform/WorkProgress.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

namespace {

// The folder dialog answered from --to and --clear.
class GivenFolder : public AlbumQuestions {
public:
    explicit GivenFolder(AlbumSettings answer) : answer_(std::move(answer)) {}
    std::optional<AlbumSettings> AskAlbumFolder(const AlbumSettings&) override { return answer_; }

private:
    AlbumSettings answer_;
};

// The album's questions answered up front; a disc prompt waits for Enter or
// "q" at a terminal and counts as Cancel otherwise.
class AlbumCommandUi : public Ui {
public:
    AlbumCommandUi(bool overwrite, QTextStream& out, QTextStream& err, TerminalProgress& line)
        : overwrite_(overwrite), out_(out), err_(err), line_(line) {}

    bool Failed = false;

    Button Message(Kind kind, const QString& text, Buttons buttons) override
    {
        // The progress line is cleared while anything else is printed.
        Button answer = Ok;
        line_.Aside([&] { answer = Answer(kind, text, buttons); });
        return answer;
    }
    std::optional<QString> InputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> OpenFile(const OpenFileRequest&) override { return std::nullopt; }
    void ErrorDialog(const QString& message) override
    {
        line_.Aside([&] { err_ << message << Qt::endl; });
    }
    void BeginBusy() override {}
    void EndBusy() override {}

private:
    Button Answer(Kind kind, const QString& text, Buttons buttons)
    {
        if ((buttons & Ok) && (buttons & Cancel))
            return AskForDisc(text);
        if (buttons & Yes) {
            // The clearing question comes only with --clear; the others ask
            // before overwriting.
            const bool yes = text.startsWith(QLatin1String("You have chosen to clear")) || overwrite_;
            err_ << text << (yes ? " yes" : " no") << Qt::endl;
            return yes ? Yes : No;
        }
        if (kind == Kind::Information) {
            out_ << text << Qt::endl;
            return Ok;
        }
        err_ << text << Qt::endl;
        Failed = true;
        return Ok;
    }

    Button AskForDisc(const QString& text)
    {
        if (!isatty(STDIN_FILENO)) {
            err_ << text << " (no terminal to wait at: cancelled)" << Qt::endl;
            return Cancel;
        }
        err_ << text << " - press Enter when it is in, or q and Enter to pass it over: " << Qt::flush;
        char line[256];
        if (!std::fgets(line, sizeof line, stdin))
            return Cancel;
        return QByteArray(line).trimmed().toLower() == "q" ? Cancel : Ok;
    }

    bool overwrite_;
    QTextStream& out_;
    QTextStream& err_;
    TerminalProgress& line_;
};

// A letter-form folder goes through the drive map; a native one is made
// absolute.
QString AlbumFolderOf(const QString& to)
{
    if (to.size() >= 2 && to[1] == u':')
        return to;
    return QFileInfo(to).absoluteFilePath();
}

}  // namespace

int RunAlbumCommand(CliContext& context, const QStringList& args)
{
    const CliCommand& self = *FindCliCommand(QStringLiteral("album"));
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("to"), QStringLiteral("The album folder (native, or in letter form)."),
                      QStringLiteral("FOLDER")});
    parser.addOption({QStringLiteral("clear"), QStringLiteral("Delete the files in the folder first.")});
    parser.addOption({QStringLiteral("overwrite"), QStringLiteral("Replace files of the same name in the folder.")});
    AddRowChoiceOptions(parser);
    if (const auto status = ParseCommandLine(context, self, parser, args))
        return *status;
    if (parser.value(QStringLiteral("to")).isEmpty())
        return UsageError(context.Err, QStringLiteral("say --to FOLDER"), &self);
    ChosenRows chosen;
    if (const auto status = ChooseRows(context, self, parser, chosen))
        return *status;

    // A signal ends the copy under way; what was copied before stays.
    WorkProgress progress;
    CancelOnSignals cancelOnSignals(progress, true);
    TerminalProgress line(progress);
    AlbumCommandUi ui(parser.isSet(QStringLiteral("overwrite")), context.Out, context.Err, line);
    GivenFolder folder({AlbumFolderOf(parser.value(QStringLiteral("to"))), parser.isSet(QStringLiteral("clear"))});
    OutputEnvironment env{ui, *chosen.Platform, chosen.Catalog.Qry, *chosen.Grid, chosen.Catalog.Columns,
                          chosen.CDDrive, &progress};
    env.ownFiles = ProtectedFiles{context.CatalogPath, context.SettingsPath};
    AlbumSettings settings;  // the settings file is left as it is
    QStringList copies;
    AlbumCounts counts;
    std::optional<AlbumPlan> plan;
    try {
        plan = PlanAlbum(env, settings, folder);
        if (!plan)
            return ExitFailure;
        CopyAlbum(env, *plan, copies, counts);
    } catch (const WorkCancelled&) {
        line.Aside([&] { context.Out << AlbumCancelledSummary(counts, *plan) << Qt::endl; });
        return 128 + CancelOnSignals::Received();
    } catch (const JukoraError& e) {
        line.Aside([&] { context.Err << e.Message() << Qt::endl; });
        return ExitFailure;
    }
    ui.Message(Ui::Kind::Information, AlbumSummary(counts), Ui::Ok);
    return counts.DiscMissing || ui.Failed ? ExitFailure : 0;
}
