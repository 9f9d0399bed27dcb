// The entries of the print part: the companion command's print, with Qt Gui
// and the painter, in a library that only print loads (PrintPartCall.cpp).
#include "cli/Commands.h"

#include <QGuiApplication>

#define JUKORA_ENTRY extern "C" __attribute__((visibility("default")))

// Drawing text takes fonts and so a GUI application. Fonts come through
// Qt's offscreen platform unless told otherwise, so a listing prints the
// same with or without a display.
JUKORA_ENTRY QCoreApplication* JukoraMakePrintApplication(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
}

JUKORA_ENTRY int JukoraRunPrintCommandLine(CliContext& context, const QStringList& args)
{
    return RunPrintCommandLine(context, args);
}
