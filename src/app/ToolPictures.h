#pragma once

#include <QIcon>

// The pictures of the main window's tool buttons, painted in code so they
// stay crisp at any scale.
enum class ToolPicture {
    OpenCatalog,
    Print,
    ScanHD,
    ScanCD,
    Find,
    ViewAll,
    SelectAll,
    SelectNone,
    OpenTrack,
    WinAmp,
    Jukora,
    WinAmpDir,
    JukoraDir,
    ToolConfig
};

QIcon ToolIcon(ToolPicture picture);
