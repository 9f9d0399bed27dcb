/*
 * Creates an empty catalogue from the one FILE argument, a path or a postgresql address. With
 * --if-missing an existing catalogue counts as success, and this is decided in two places: by a
 * look for the file beforehand and by the CatalogExistsError of the creation itself.
 */
#include "catalog/NewCatalog.h"
#include "cli/Commands.h"
#include "platform/Errors.h"
#include "platform/NativeNames.h"

#include <QFileInfo>

int RunNewCommand(CliContext& context, const QStringList& args)
{
    const CliCommand& self = *FindCliCommand(QStringLiteral("new"));
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("if-missing"), QStringLiteral("Do nothing when the catalogue exists.")});
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The catalogue file to create, or the postgresql:// address of an "
                                                "existing, empty database to lay the catalogue out in."));
    if (const auto status = ParseCommandLine(context, self, parser, args))
        return *status;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return UsageError(context.Err, QStringLiteral("new takes one file"), &self);
    // Returns 0 without trying to create anything; what exists under that name is not examined.
    if (parser.isSet(QStringLiteral("if-missing")) && NativeExists(files[0]))
        return 0;
    try {
        CreateEmptyCatalog(files[0]);
    } catch (const CatalogExistsError& e) {
        // Covers a catalogue that the check above did not see, such as one made between that check
        // and the creation.
        if (parser.isSet(QStringLiteral("if-missing")))
            return 0;
        context.Err << e.Message() << Qt::endl;
        return ExitFailure;
    } catch (const JukoraError& e) {
        context.Err << e.Message() << Qt::endl;
        return ExitFailure;
    }
    return 0;
}
