/*
 * Prints the play list of the chosen rows. ChooseRows does the work up to the marking of the rows,
 * the workspace builds a play list from the marked ones, and its lines go to standard output.
 * Counts of the rows left out go to standard error and do not change the exit status, which stays
 * 0.
 */
#include "cli/Commands.h"
#include "cli/RowChoice.h"

#include "output/PlayList.h"
#include "platform/Errors.h"
#include "platform/Ui.h"

namespace {

// Nothing in a play list asks a person anything.
class SilentUi : public Ui {
public:
    // Takes Cancel wherever it is offered, and Ok otherwise.
    Button Message(Kind, const QString&, Buttons buttons) override { return (buttons & Cancel) ? Cancel : Ok; }
    std::optional<QString> InputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> OpenFile(const OpenFileRequest&) override { return std::nullopt; }
    void ErrorDialog(const QString&) override {}
    void BeginBusy() override {}
    void EndBusy() override {}
};

}  // namespace

int RunPlaylistCommand(CliContext& context, const QStringList& args)
{
    const CliCommand& self = *FindCliCommand(QStringLiteral("playlist"));
    QCommandLineParser parser;
    AddRowChoiceOptions(parser);
    if (const auto status = ParseCommandLine(context, self, parser, args))
        return *status;
    ChosenRows chosen;
    if (const auto status = ChooseRows(context, self, parser, chosen))
        return *status;
    SilentUi ui;
    try {
        // The list is built whole before its first line is printed, so an error here leaves
        // standard output empty.
        const PlayList list = chosen.Workspace().MarkedPlayList(ui);
        for (const QString& line : list.Lines)
            context.Out << line << '\n';
        // Sends the lines out before the warnings, so that the two streams keep their order where
        // they share a terminal.
        context.Out.flush();
        if (list.LeftOutOnCds > 0)
            context.Err << list.LeftOutOnCds << " chosen rows on CDs were left out" << Qt::endl;
        if (list.LeftOutUnfound > 0)
            context.Err << list.LeftOutUnfound << " chosen rows whose files cannot be found were left out" << Qt::endl;
    } catch (const JukoraError& e) {
        context.Err << e.Message() << Qt::endl;
        return ExitFailure;
    }
    return 0;
}
