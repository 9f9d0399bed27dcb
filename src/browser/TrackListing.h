#pragma once

#include "browser/TrackRowOutput.h"

#include <QByteArray>
#include <QString>
#include <vector>

// Appends one field of a listing line, UTF-8: a backslash as "\\", a tab as
// "\t", a line feed as "\n", a carriage return as "\r", any other control
// character as "\xHH". They are ASCII, so escaping the encoded bytes is
// escaping the text.
void AppendListingField(QByteArray& out, QByteArrayView utf8);
void AppendListingField(QByteArray& out, const QString& text);

class TrackGrid;
struct ColumnIndex;

// One grid row as a listing line, its line feed included: the cells of the
// logical columns in order, tab-separated and escaped.
void AppendGridRowText(QByteArray& out, const TrackGrid& grid, const ColumnIndex& columns, int row);

// The listing of a load written as its rows come, without a grid: one line
// per row from the root row on, the cells of the logical columns in order,
// tab-separated and escaped. Every row goes into one text; the counts of the
// keys are patched in place once the last row is in.
class TrackListing : public TrackRowOutput {
public:
    // The rows written so far.
    QByteArray& Text();

    void KeyedRow(int row, int level, int count, int parentRow, QByteArrayView nodeText, bool isTrack) override;
    void TrackCells(const TrackCellTexts& cells) override;
    void SetAttachedCount(int row, int count) override;

private:
    // Room for `bytes` more at the end of the text; returns where they go.
    char* Room(qsizetype bytes);

    QByteArray text_;  // its first used_ bytes are written
    qsizetype used_ = 0;
    std::vector<qsizetype> countAt_;  // by row: where the count of its key stands in text_
};
