#pragma once

#include "browser/ColumnIndex.h"

#include <QChar>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>

class IniFile;
class TrackGrid;

// The main window's settings as the settings file holds them (sections
// Settings and Tools), read at start-up and written back at close.
struct MainSettings {
    static constexpr int DesignWidth = 625;
    static constexpr int DesignHeight = 479;
    static constexpr int DefaultColWidth = 50;

    QChar CDDrive = QLatin1Char('D');
    QString AlbumPath = QStringLiteral("C:\\");
    bool ClearAlbumPath = false;
    QString ConnectionTemplate = DefaultConnectionTemplate();
    QString CatalogPath;
    ColumnIndex Columns;
    std::array<int, 10> ColWidths{};  // by logical column, as read at start-up
    QRect Bounds;                     // window left, top, width and height
    QString WinAmpPath;
    QString PlayerPath;
    bool DirSendMP3 = true;
    bool DirSendWAV = false;

    static QString DefaultConnectionTemplate();

    // Reads every key in the order of the settings table; never complains.
    void Read(const IniFile& ini, const QString& programFolder, QSize screen);
    // Writes every key, in order, even when unchanged; the width of a shown
    // column comes from the grid. Throws JukoraError when the file cannot be
    // written (the keys after the failing one are then not written).
    void Write(IniFile& ini, const TrackGrid& grid, const QRect& bounds) const;

    // Cuts the grid to the mark column and adds one column per shown logical
    // column, with its width; the mark column keeps its design width.
    void ApplyColumns(TrackGrid& grid) const;
};
