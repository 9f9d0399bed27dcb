#pragma once

#include "browser/TrackRowOutput.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <string>
#include <vector>

// Makes the body rows of a track grid in query order: the root row, the
// folder rows a path sort needs and the key of every track row, handed to an
// output (the grid, or a listing written without one).
//
// Parent rows are found as if by looking upward from the last row, but through
// a stack of the rows still able to answer, so a lookup costs the tree depth,
// not the rows above: a folder of 99 999 tracks loads as fast as many small ones.
class TrackKeyBuilder {
public:
    // Starts with the root row.
    TrackKeyBuilder(TrackRowOutput& out, bool pathSort);
    // Writes the counts still pending (see Finish).
    ~TrackKeyBuilder();
    TrackKeyBuilder(const TrackKeyBuilder&) = delete;
    TrackKeyBuilder& operator=(const TrackKeyBuilder&) = delete;

    // Appends the folder rows that the track's folder needs (path sort only),
    // then the track row itself; returns the track row. path is the stored
    // folder (":\\Music\\Rock\\") as the engine gives it, UTF-8.
    int AppendTrackRow(QByteArrayView path);

    // Counts of rows attached to a row are kept aside while rows are added and
    // handed to the output here, once per row. Safe to call more than once.
    void Finish();

private:
    struct Open {  // a row that can still be the nearest one above
        int Row;
        int Level;
        std::string NodeText;
    };

    int AppendPathTrackRow();
    int AppendFlatTrackRow();
    // The stored folder without its leading ":\" (the drive letter was never
    // stored), and with the path sort its folders; false when the text needs
    // the slow way through UTF-16 to give what the grid's text gives.
    bool SplitFast(QByteArrayView path, bool split);
    void SplitSlow(QByteArrayView path, bool split);

    int AppendKeyedRow(int level, int parentRow, QByteArrayView nodeText, bool isTrack);
    void Attach(int parentRow);
    const Open& NearestAtOrBelow(int level) const;
    int NearestBelow(int level) const;
    int NearestAt(int level) const;
    void EnsureFolder(int depth, QByteArrayView name);

    TrackRowOutput& out_;
    bool pathSort_;
    int rows_ = 1;                       // the last row made
    std::vector<Open> open_;             // strictly rising levels, bottom to top
    size_t openCount_ = 0;               // the entries of open_ in use
    std::vector<int> lastAtLevel_;       // last row of each level, 0 for none
    std::vector<int> attached_;          // by row
    std::vector<int> changed_;           // rows whose count differs from their key
    std::vector<char> pending_;          // by row: listed in changed_
    std::string previous_;               // the previous track's folder, stripped
    QByteArray scratch_;                 // the valid UTF-8 of a path that was not
    QByteArrayView stripped_;            // the folder of the track under way, stripped
    std::vector<QByteArrayView> parts_;  // its folders (path sort)
    QByteArray slowStripped_;
    QByteArrayList slowParts_;
};
