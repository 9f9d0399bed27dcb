#include "cli/CommandWork.h"
#include "cli/Commands.h"
#include "cli/RowChoice.h"

#include "output/AlbumPrompts.h"
#include "platform/CancelOnSignals.h"
#include "platform/Errors.h"
#include "platform/Ui.h"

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

// Information goes to standard output, warnings and errors to standard
// error; the album's questions are answered by AlbumCommandPrompts.
class AlbumCommandUi : public Ui {
public:
    AlbumCommandUi(QTextStream& out, QTextStream& err, CommandWork& work) : out_(out), err_(err), work_(work) {}

    bool Failed = false;

    Button Message(Kind kind, const QString& text, Buttons buttons) override
    {
        // The progress line is cleared while anything else is printed.
        Button answer = Ok;
        work_.Aside([&] { answer = Answer(kind, text, buttons); });
        return answer;
    }
    std::optional<QString> InputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> OpenFile(const OpenFileRequest&) override { return std::nullopt; }
    void ErrorDialog(const QString& message) override
    {
        work_.Aside([&] { err_ << message << Qt::endl; });
    }
    void BeginBusy() override {}
    void EndBusy() override {}

private:
    Button Answer(Kind kind, const QString& text, Buttons buttons)
    {
        if (kind == Kind::Information && buttons == Ok) {
            out_ << text << Qt::endl;
            return Ok;
        }
        err_ << text << Qt::endl;
        Failed = true;
        // A question nobody answers up front changes nothing.
        return (buttons & Cancel) ? Cancel : (buttons & No) ? No : Ok;
    }

    QTextStream& out_;
    QTextStream& err_;
    CommandWork& work_;
};

// The clearing question comes only with --clear, so it is answered Yes; the
// overwrite question takes --overwrite; a disc prompt waits for Enter or "q"
// at a terminal and passes the disc over otherwise. Each is printed with its
// answer on standard error.
class AlbumCommandPrompts : public AlbumPrompts {
public:
    AlbumCommandPrompts(bool overwrite, QTextStream& err, CommandWork& work)
        : overwrite_(overwrite), err_(err), work_(work)
    {}

    bool ConfirmClearFolder(const QString& shownFolder) override
    {
        return Answered(ClearFolderQuestion(shownFolder), true);
    }
    bool ConfirmOverwrite(const QString& fileName) override
    {
        return Answered(OverwriteQuestion(fileName), overwrite_);
    }
    bool AskForDisc(const QString& discName) override
    {
        bool in = false;
        work_.Aside([&] { in = WaitForDisc(DiscPrompt(discName)); });
        return in;
    }

private:
    bool Answered(const QString& question, bool yes)
    {
        work_.Aside([&] { err_ << question << (yes ? " yes" : " no") << Qt::endl; });
        return yes;
    }

    bool WaitForDisc(const QString& prompt)
    {
        if (!isatty(STDIN_FILENO)) {
            err_ << prompt << " (no terminal to wait at: cancelled)" << Qt::endl;
            return false;
        }
        err_ << prompt << " - press Enter when it is in, or q and Enter to pass it over: " << Qt::flush;
        char line[256];
        if (!std::fgets(line, sizeof line, stdin))
            return false;
        return QByteArray(line).trimmed().toLower() != "q";
    }

    bool overwrite_;
    QTextStream& err_;
    CommandWork& work_;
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

    // A signal ends the copy under way; what was copied before stays. The
    // settings file is left as it is.
    CommandWork work(true);
    AlbumCommandUi ui(context.Out, context.Err, work);
    AlbumCommandPrompts prompts(parser.isSet(QStringLiteral("overwrite")), context.Err, work);
    GivenFolder folder({AlbumFolderOf(parser.value(QStringLiteral("to"))), parser.isSet(QStringLiteral("clear"))});
    CatalogWorkspace& workspace = chosen.Workspace();
    workspace.SetBackgroundWork(&work);
    CatalogWorkspace::AlbumOutcome built;
    try {
        built = workspace.BuildAlbum(folder, ui, &prompts);
    } catch (const JukoraError& e) {
        context.Err << e.Message() << Qt::endl;
        return ExitFailure;
    }
    if (built.Cancelled)
        return 128 + CancelOnSignals::Received();
    return !built.Planned || built.Counts.DiscMissing || ui.Failed ? ExitFailure : 0;
}
