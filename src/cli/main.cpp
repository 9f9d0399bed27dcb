// jukora-catalog: the catalogue's operations from the command line, with no
// windows and no display.
#include "cli/CliCommand.h"
#include "platform/IniFile.h"
#include "platform/ProgramFiles.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    CliContext context{QString(), QString(), QCoreApplication::applicationDirPath(), out, err};
    // The same places as the window's: beside a build or portable copy, else
    // the user's XDG folders.
    const ProgramLocations locations = FindProgramLocations(context.ProgramFolder);
    context.SettingsPath = locations.SettingsPath;
    while (!args.isEmpty() && args[0].startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--help")) {
            out << UsageText();
            return 0;
        }
        if (args.isEmpty())
            return UsageError(err, option + QStringLiteral(" needs a value"));
        if (option == QLatin1String("--settings"))
            context.SettingsPath = args.takeFirst();
        else if (option == QLatin1String("--catalog"))
            context.CatalogPath = args.takeFirst();
        else
            return UsageError(err, QStringLiteral("unknown option ") + option);
    }
    if (args.isEmpty())
        return UsageError(err, QString());
    if (context.CatalogPath.isEmpty()) {
        const IniFile ini(context.SettingsPath);
        context.CatalogPath = locations.ResolveCatalog(
            ini.ReadString(QStringLiteral("Settings"), QStringLiteral("DB"), DefaultCatalogName));
        // "new" makes its own file; every other command starts as the window does.
        if (args[0] != QLatin1String("new"))
            PrepareProgramLocations(locations, context.CatalogPath);
    }

    const QString name = args.takeFirst();
    const CliCommand* command = FindCliCommand(name);
    if (!command)
        return UsageError(err, QStringLiteral("unknown command ") + name);
    return command->Run(context, args);
}
