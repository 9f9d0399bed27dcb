// jukora-catalog: the catalogue's operations from the command line, with no
// windows and no display.
#include "cli/CliCommand.h"
#include "cli/PrintPart.h"
#include "platform/IniFile.h"
#include "platform/NativeNames.h"
#include "platform/ProgramFiles.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstring>
#include <memory>

namespace {

// Whether the command draws text, which takes fonts and so a GUI application:
// the command name follows the global options, each of which takes a value.
bool DrawsText(int argc, char** argv)
{
    int i = 1;
    while (i < argc && std::strncmp(argv[i], "--", 2) == 0 && std::strcmp(argv[i], "--help") != 0)
        i += 2;
    return i < argc && std::strcmp(argv[i], "print") == 0;
}

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv)
{
    if (!DrawsText(argc, argv))
        return std::make_unique<QCoreApplication>(argc, argv);
    return std::unique_ptr<QCoreApplication>(MakePrintApplication(argc, argv));
}

}  // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv);
    if (!app)
        return 1;
    QTextStream out(stdout);
    QTextStream err(stderr);

    // The arguments by their bytes (what the application left of them): a
    // file name that is not UTF-8 must name that same file.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << NativeText(argv[i]);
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
        // Only a command that opens the catalogue prepares it (never help,
        // new or a usage error).
        context.Locations = &locations;
    }

    const QString name = args.takeFirst();
    const CliCommand* command = FindCliCommand(name);
    if (!command)
        return UsageError(err, QStringLiteral("unknown command ") + name);
    return command->Run(context, args);
}
