/*
 * Forwards the two print entry points to functions looked up by name in a library at run time.
 * When a lookup fails, its reason is printed and nothing is called.
 */
#include "cli/PrintPart.h"

#include "cli/Commands.h"
#include "platform/PartLibrary.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

constexpr const char* PrintPartLibrary = "libjukora-print.so";

void* PrintEntry(const char* name, QString* error) { return PartEntry(PrintPartLibrary, name, error); }

}  // namespace

QCoreApplication* MakePrintApplication(int& argc, char** argv)
{
    using Make = QCoreApplication* (*)(int&, char**);
    QString error;
    // The cast is unchecked: Make must match the signature of the function exported under this
    // name, or the call is undefined behaviour.
    const auto make = reinterpret_cast<Make>(PrintEntry("JukoraMakePrintApplication", &error));
    if (!make) {
        // No CliContext is passed in here, so the reason goes straight to stderr.
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return nullptr;
    }
    return make(argc, argv);
}

int RunPrintCommandLine(CliContext& context, const QStringList& args)
{
    using Run = int (*)(CliContext&, const QStringList&);
    QString error;
    const auto run = reinterpret_cast<Run>(PrintEntry("JukoraRunPrintCommandLine", &error));
    if (!run) {
        context.Err << error << Qt::endl;
        return ExitFailure;
    }
    return run(context, args);
}
