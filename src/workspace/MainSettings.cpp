/*
 * Moves the program's settings between an ini file and a MainSettings. Read gives each field its
 * key's value or a default and has the grid's columns built on the way. Write stores the fields
 * under the same two sections, but takes the window's place from its caller.
 */
#include "workspace/MainSettings.h"

#include "browser/ColumnLayout.h"
#include "browser/TrackGrid.h"
#include "platform/IniFile.h"

#include "platform/ProgramFiles.h"

namespace {
const QString Settings = QStringLiteral("Settings");
const QString Tools = QStringLiteral("Tools");
}  // namespace

QString MainSettings::DefaultConnectionTemplate()
{
    // Both the field's initial value and Read's fallback for ADO, so settings never read and
    // settings read without that key hold the same text.
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<%PATH%>;Persist Security Info=False");
}

void MainSettings::Read(const IniFile& ini, const QString& catalogFolder, QSize screen, TrackGrid& grid)
{
    const QString drive = ini.ReadString(Settings, QStringLiteral("Drive"), QStringLiteral("D"));
    // Only the first character counts: "E:\" gives E. An empty value has no drive[0], hence the
    // check before it.
    CDDrive = drive.isEmpty() ? QLatin1Char('D') : drive[0];
    AlbumPath = ini.ReadString(Settings, QStringLiteral("AlbumPath"), QStringLiteral("C:\\"));
    ClearAlbumPath = ini.ReadBool(Settings, QStringLiteral("ClearAlbumPath"), false);
    ConnectionTemplate = ini.ReadString(Settings, QStringLiteral("ADO"), DefaultConnectionTemplate());
    CatalogSetting = ini.ReadString(Settings, QStringLiteral("DB"), QStringLiteral("FileCatalog.mdb"));
    // CatalogSetting keeps the text as found; Write stores this resolved path under DB instead.
    CatalogPath = ResolveBesideProgram(CatalogSetting, catalogFolder);

    BuildColumnLayout(grid, Columns, ini);

    // The centring defaults use the design size, before FormW and FormH apply.
    const int left = ini.ReadInteger(Settings, QStringLiteral("FormL"), (screen.width() - DesignWidth) / 2);
    // Without stored keys, a 1920 by 1080 screen gives left (1920 - 625) / 2 = 647 and top (1080 -
    // 479) / 2 = 300, in whole numbers.
    const int top = ini.ReadInteger(Settings, QStringLiteral("FormT"), (screen.height() - DesignHeight) / 2);
    const int width = ini.ReadInteger(Settings, QStringLiteral("FormW"), DesignWidth);
    const int height = ini.ReadInteger(Settings, QStringLiteral("FormH"), DesignHeight);
    Bounds = QRect(left, top, width, height);
    Maximised = ini.ReadBool(Settings, QStringLiteral("FormMax"), false);

    WinAmpPath = ini.ReadString(Tools, QStringLiteral("WinAmp"), QString());
    PlayerPath = ini.ReadString(Tools, QStringLiteral("Jukora"), QString());
    DirSendMP3 = ini.ReadBool(Tools, QStringLiteral("DirSendMP3"), true);
    DirSendWAV = ini.ReadBool(Tools, QStringLiteral("DirSendWAV"), false);
}

void MainSettings::Write(IniFile& ini, const TrackGrid& grid, const QRect& bounds) const
{
    ini.WriteString(Settings, QStringLiteral("DB"), CatalogPath);
    ini.WriteString(Settings, QStringLiteral("Drive"), QString(CDDrive));
    ini.WriteString(Settings, QStringLiteral("AlbumPath"), AlbumPath);
    ini.WriteBool(Settings, QStringLiteral("ClearAlbumPath"), ClearAlbumPath);
    SaveColumnLayout(grid, Columns, ini);
    ini.WriteInteger(Settings, QStringLiteral("FormL"), bounds.left());
    ini.WriteInteger(Settings, QStringLiteral("FormT"), bounds.top());
    ini.WriteInteger(Settings, QStringLiteral("FormW"), bounds.width());
    ini.WriteInteger(Settings, QStringLiteral("FormH"), bounds.height());
    // Unlike the four values above, this comes from the field, so the caller must bring Maximised
    // up to date first.
    ini.WriteBool(Settings, QStringLiteral("FormMax"), Maximised);
    ini.WriteString(Tools, QStringLiteral("WinAmp"), WinAmpPath);
    ini.WriteString(Tools, QStringLiteral("Jukora"), PlayerPath);
    ini.WriteBool(Tools, QStringLiteral("DirSendMP3"), DirSendMP3);
    ini.WriteBool(Tools, QStringLiteral("DirSendWAV"), DirSendWAV);
}
