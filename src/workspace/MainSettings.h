#pragma once

#include "browser/ColumnIndex.h"

#include <QChar>
#include <QRect>
#include <QSize>
#include <QString>

class IniFile;
class TrackGrid;

// The program's settings as the settings file holds them (sections
// Settings and Tools), read at start-up and written back at close.
struct MainSettings {
    static constexpr int DesignWidth = 625;
    static constexpr int DesignHeight = 479;

    QChar CDDrive = QLatin1Char('D');
    QString AlbumPath = QStringLiteral("C:\\");
    bool ClearAlbumPath = false;
    QString ConnectionTemplate = DefaultConnectionTemplate();
    QString CatalogPath;
    QString CatalogSetting;  // the DB value as read, before it is resolved
    ColumnIndex Columns;
    QRect Bounds;            // the frame's left and top, the client's width and height
    bool Maximised = false;  // Bounds then hold the normal place
    QString WinAmpPath;
    QString PlayerPath;
    bool DirSendMP3 = true;
    bool DirSendWAV = false;

    static QString DefaultConnectionTemplate();

    // Reads every key in the order of the settings table and builds the
    // grid's columns from them; never complains. A catalogue named without a
    // folder lies in catalogFolder.
    void Read(const IniFile& ini, const QString& catalogFolder, QSize screen, TrackGrid& grid);
    // Writes every key, in order, even when unchanged; the width of a shown
    // column comes from the grid. Throws JukoraError when the file cannot be
    // written (the keys after the failing one are then not written).
    void Write(IniFile& ini, const TrackGrid& grid, const QRect& bounds) const;
};
