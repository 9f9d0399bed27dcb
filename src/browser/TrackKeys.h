#pragma once

#include "browser/ColumnIndex.h"
#include "browser/SharedText.h"
#include "browser/TrackGrid.h"

#include <QString>
#include <vector>

// Builds the body rows of a track grid in query order: the root row, the
// folder rows a path sort needs and the key of every track row.
//
// Parent rows are found as if by looking upward from the last row, but through
// a stack of the rows still able to answer, so a lookup costs the tree depth,
// not the rows above: a folder of 99 999 tracks loads as fast as many small ones.
class TrackKeyBuilder {
public:
    // Cuts the grid to its header row and a fresh root row.
    TrackKeyBuilder(TrackGrid& grid, const ColumnIndex& columns, bool pathSort);
    // Writes the counts still pending (see Finish).
    ~TrackKeyBuilder();
    TrackKeyBuilder(const TrackKeyBuilder&) = delete;
    TrackKeyBuilder& operator=(const TrackKeyBuilder&) = delete;

    // Appends the folder rows that the track's folder path needs, then the
    // track row itself with its mark " " and key; returns the track row.
    // path is the stored folder (":\\Music\\Rock\\"), previousPath that of the
    // track before (empty for the first).
    int AppendTrackRow(const QString& path, const QString& previousPath);
    // The same outside the path sort, where the previous track does not
    // matter, from the stored folder as the engine gives it (UTF-8).
    int AppendFlatTrackRow(QByteArrayView path);

    // Counts of rows attached to a row are kept aside while rows are added and
    // written into the keys here, once per row. Safe to call more than once.
    void Finish();

private:
    struct Open {  // a row that can still be the nearest one above
        int Row;
        int Level;
        QString NodeText;
    };

    int AppendKeyedRow(int level, int parentRow, const QString& nodeText, bool isTrack);
    void Attach(int parentRow);
    const QString& TrackKey(int level, int parentRow, const QString& nodeText);
    const Open& NearestAtOrBelow(int level) const;
    int NearestBelow(int level) const;
    int NearestAt(int level) const;
    void EnsureFolder(int depth, const QString& name);

    TrackGrid& grid_;
    int pathCol_;
    int trackCol_;
    bool pathSort_;
    std::vector<Open> open_;          // strictly rising levels, bottom to top
    std::vector<int> lastAtLevel_;    // last row of each level, 0 for none
    std::vector<int> attached_;       // by row
    std::vector<int> changed_;        // rows whose count differs from their key
    std::vector<char> pending_;       // by row: listed in changed_
    SharedText flatKeys_;             // folder to key, outside the path sort
    QString lastKey_;                 // the last track key made, and what it was made of
    int lastLevel_ = 0;
    int lastParent_ = 0;
    QString lastNodeText_;
};
