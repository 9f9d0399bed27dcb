#pragma once

#include <QByteArrayView>
#include <QChar>

class GenreCells;

// The cells of one track row as the grid query gives them, UTF-8 as stored
// (each valid UTF-8, see ValidUtf8), before they become the grid's text.
struct TrackCellTexts {
    QChar TypeCode;
    QByteArrayView Title;
    QByteArrayView Album;
    QByteArrayView Artist;
    qint64 Genre[3] = {0, 0, 0};
    QByteArrayView Size;
    QByteArrayView Disc;
    qint64 TrackId = 0;  // the catalogue row, where the load asked for it
    const GenreCells* Genres = nullptr;
};

// Where the rows of a grid load go, in grid order: the window's grid, or the
// companion command's listing, which writes them without building a grid.
// Rows are numbered as in the grid, the root row being row 1.
class TrackRowOutput {
public:
    virtual ~TrackRowOutput() = default;
    // Row `row` with the key made of these fields (nodeText UTF-8). A folder
    // row and the root row are complete with it (mark " ", Track " ", the
    // rest empty); a track row's cells follow in TrackCells.
    virtual void KeyedRow(int row, int level, int count, int parentRow, QByteArrayView nodeText, bool isTrack) = 0;
    virtual void TrackCells(const TrackCellTexts& cells) = 0;
    // The final count of a row's key, for a row whose count grew after it
    // was keyed; once per row, after every row is in.
    virtual void SetAttachedCount(int row, int count) = 0;
};

// The text as it stands when it is valid UTF-8, or else as the grid would
// hold it (each bad sequence decoded as a replacement character) in scratch.
QByteArrayView ValidUtf8(QByteArrayView utf8, QByteArray& scratch);
