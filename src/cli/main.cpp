// jukora-catalog: the catalogue's operations from the command line, with no
// windows and no display.
#include "catalog/NewCatalog.h"
#include "cli/ListCommand.h"
#include "cli/ScanCommand.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/ProgramFiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

namespace {

constexpr int ExitUsage = 2;

const char* const UsageText =
    "usage: jukora-catalog [--settings FILE] [--catalog FILE] COMMAND ...\n"
    "  new [--if-missing] FILE     create an empty catalogue\n"
    "  list [--sort N] [--desc]    print the grid rows (N: 1 Path .. 9 Disc, default 9)\n"
    "  scan --cd [--name NAME] [--rescan] [--drive LETTER=KIND:PATH ...]\n"
    "  scan --local LETTER [--rescan] [--drive LETTER=KIND:PATH ...]\n"
    "                              scan a disc into the catalogue\n";

int Usage(QTextStream& err, const QString& problem)
{
    if (!problem.isEmpty())
        err << "jukora-catalog: " << problem << '\n';
    err << UsageText;
    err.flush();
    return ExitUsage;
}

int NewCommand(QStringList args, QTextStream& err)
{
    const bool ifMissing = args.removeAll(QStringLiteral("--if-missing")) > 0;
    if (args.size() != 1 || args[0].startsWith(QLatin1String("--")))
        return Usage(err, QStringLiteral("new takes one file"));
    if (ifMissing && QFileInfo::exists(args[0]))
        return 0;
    try {
        CreateEmptyCatalog(args[0]);
    } catch (const JukoraError& e) {
        err << e.Message() << Qt::endl;
        return 1;
    }
    return 0;
}

int ListCommand(const QString& catalogPath, QStringList args, QTextStream& out, QTextStream& err)
{
    int mode = 9;
    bool ascending = true;
    while (!args.isEmpty()) {
        const QString word = args.takeFirst();
        if (word == QLatin1String("--desc")) {
            ascending = false;
        } else if (word == QLatin1String("--sort") && !args.isEmpty()) {
            bool ok = false;
            mode = args.takeFirst().toInt(&ok);
            if (!ok || mode < 1 || mode > 9)
                return Usage(err, QStringLiteral("--sort takes a number from 1 to 9"));
        } else {
            return Usage(err, QStringLiteral("unknown argument to list: ") + word);
        }
    }
    return RunListCommand(catalogPath, mode, ascending, out, err);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    const QString programFolder = QCoreApplication::applicationDirPath();
    QString settingsPath = programFolder + QStringLiteral("/JukoraCataloger.INI");
    QString catalogPath;
    while (!args.isEmpty() && args[0].startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (args.isEmpty())
            return Usage(err, option + QStringLiteral(" needs a value"));
        if (option == QLatin1String("--settings"))
            settingsPath = args.takeFirst();
        else if (option == QLatin1String("--catalog"))
            catalogPath = args.takeFirst();
        else
            return Usage(err, QStringLiteral("unknown option ") + option);
    }
    if (args.isEmpty())
        return Usage(err, QString());
    if (catalogPath.isEmpty()) {
        const IniFile ini(settingsPath);
        catalogPath = ResolveBesideProgram(
            ini.ReadString(QStringLiteral("Settings"), QStringLiteral("DB"), QStringLiteral("FileCatalog.mdb")),
            programFolder);
    }

    const QString command = args.takeFirst();
    if (command == QLatin1String("new"))
        return NewCommand(args, err);
    if (command == QLatin1String("list"))
        return ListCommand(catalogPath, args, out, err);
    if (command == QLatin1String("scan")) {
        const int status = RunScanCommand(settingsPath, catalogPath, args, out, err);
        if (status == ExitUsage)
            err << UsageText;
        return status;
    }
    return Usage(err, QStringLiteral("unknown command ") + command);
}
