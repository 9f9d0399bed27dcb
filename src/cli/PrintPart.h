#pragma once

class QCoreApplication;

// Qt Gui and the painter are needed by print alone: they live in a part of
// their own (platform/PartLibrary.h), loaded by the print command only.
// The application print runs in, a GUI one; null after printing why the
// part could not be loaded.
QCoreApplication* MakePrintApplication(int& argc, char** argv);
