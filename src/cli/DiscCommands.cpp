// The disc commands: discs, rename-disc and delete-disc, with the window's
// rules and messages.
#include "cli/CommandWorkspace.h"
#include "cli/Commands.h"
#include "cli/ListCommand.h"

#include "catalog/DiscNames.h"
#include "catalog/DiscOperations.h"
#include "editing/DiscEdit.h"
#include "platform/Errors.h"

namespace {

// Parses a command that takes exactly `count` names; nullopt when it should run.
std::optional<int> ParseNames(CliContext& context, const char* name, const QStringList& args, int count,
                              QStringList& names)
{
    // The name must be one FindCliCommand knows, as its result is dereferenced at once; self then
    // supplies the usage text for an error.
    const CliCommand& self = *FindCliCommand(QString::fromLatin1(name));
    QCommandLineParser parser;
    if (const auto status = ParseCommandLine(context, self, parser, args))
        return status;
    names = parser.positionalArguments();
    // Too few and too many names both end here with ExitUsage: rename-disc with one name prints
    // "rename-disc takes" and its synopsis, while discs with an extra word prints "discs takes no
    // arguments".
    if (names.size() != count)
        return UsageError(context.Err,
                          QStringLiteral("%1 takes %2")
                              .arg(QString::fromLatin1(name),
                                   count ? QString::fromUtf8(self.Synopsis) : QStringLiteral("no arguments")),
                          &self);
    return std::nullopt;
}

int Fail(CliContext& context, const QString& message)
{
    context.Err << message << Qt::endl;
    return ExitFailure;
}

QString NoSuchDisc(const QString& name) { return QStringLiteral("There is no disc ") + name; }

}  // namespace

// Prints one line per disc: DiscID, name, identity and track count, each put through EscapeField
// and joined by tabs. An empty list prints nothing and still exits 0.
int RunDiscsCommand(CliContext& context, const QStringList& args)
{
    QStringList none;
    if (const auto status = ParseNames(context, "discs", args, 0, none))
        return *status;
    CommandWorkspace command(context);
    if (!OpenCommandCatalog(command))
        return ExitFailure;
    Connection& conn = command.Workspace.CatalogConnection();
    try {
        for (const DiscListing& disc : ListDiscsWithTrackCounts(conn)) {
            const QStringList fields{EscapeField(disc.DiscID), EscapeField(disc.Name), EscapeField(disc.Identity),
                                     EscapeField(disc.TrackCount)};
            context.Out << fields.join(QLatin1Char('\t')) << '\n';
        }
    } catch (const JukoraError& e) {
        return Fail(context, e.Message());
    }
    // The rows end in a plain '\n', which can leave them in the stream's buffer, so they are
    // pushed out before success is returned.
    context.Out.flush();
    return 0;
}

int RunRenameDiscCommand(CliContext& context, const QStringList& args)
{
    QStringList names;
    if (const auto status = ParseNames(context, "rename-disc", args, 2, names))
        return *status;
    const QString& oldName = names[0];
    const QString& typed = names[1];
    CommandWorkspace command(context);
    if (!OpenCommandCatalog(command))
        return ExitFailure;
    Connection& conn = command.Workspace.CatalogConnection();
    try {
        // Tested first, so an unknown name is reported as missing before the local disc rule or
        // the new name is looked at.
        if (!DiscNameInUse(conn, oldName))
            return Fail(context, NoSuchDisc(oldName));
        if (IsLocalDiscName(oldName))
            return Fail(context, LocalDiscRefusal);
        const RenameResult result = RenameDisc(conn, oldName, typed);
        // Still possible after the test above: another program may have removed or renamed the
        // disc in between.
        if (result == RenameResult::NotFound)
            return Fail(context, NoSuchDisc(oldName));
        // What is left besides Renamed is a refusal, worded from the result and the new name as
        // typed.
        if (result != RenameResult::Renamed)
            return Fail(context, RenameRefusal(result, typed));
    } catch (const JukoraError& e) {
        return Fail(context, e.Message());
    }
    return 0;
}

// The command itself is the Yes to the window's question.
int RunDeleteDiscCommand(CliContext& context, const QStringList& args)
{
    QStringList names;
    if (const auto status = ParseNames(context, "delete-disc", args, 1, names))
        return *status;
    CommandWorkspace command(context);
    if (!OpenCommandCatalog(command))
        return ExitFailure;
    Connection& conn = command.Workspace.CatalogConnection();
    try {
        // No separate test for the name: false from the deletion itself means no disc had it,
        // which ends in ExitFailure.
        if (!DeleteDiscNamed(conn, names[0]))
            return Fail(context, NoSuchDisc(names[0]));
    } catch (const JukoraError& e) {
        return Fail(context, e.Message());
    }
    return 0;
}
