#include "browser/TrackKeys.h"

#include "browser/RowKey.h"

#include <QStringList>

namespace {

constexpr int ContinuationOffset = 50;
constexpr int MaxLevels = 100;  // two key digits

// The stored folder without its leading ":\" (the drive letter was never stored).
QString StripDriveColon(const QString& path)
{
    return path.startsWith(QLatin1Char(':')) ? path.mid(2) : path;
}

}  // namespace

TrackKeyBuilder::TrackKeyBuilder(TrackGrid& grid, const ColumnIndex& columns, bool pathSort)
    : grid_(grid), pathCol_(columns[ColPath]), trackCol_(columns[ColTrack]), pathSort_(pathSort),
      lastAtLevel_(MaxLevels + 1, 0)
{
    grid_.SetRowCount(2);
    for (int c = 0; c < TrackGrid::MaxCols; ++c)
        grid_.SetCell(c, 1, QString());
    grid_.SetCell(0, 1, QStringLiteral(" "));
    grid_.SetCell(pathCol_, 1, MakeRowKey(0, 0, 0, QString()));
    grid_.SetCell(trackCol_, 1, QStringLiteral(" "));
    attached_.assign(2, 0);
    pending_.assign(2, 0);
    open_.push_back({1, 0, QString()});
    lastAtLevel_[0] = 1;
}

TrackKeyBuilder::~TrackKeyBuilder() { Finish(); }

int TrackKeyBuilder::AppendTrackRow(const QString& path, const QString& previousPath)
{
    if (!pathSort_)
        return AppendFlatTrackRow(path.toUtf8());

    const QString s = StripDriveColon(path);
    // The folder path without its closing backslash, split into its folders.
    const QStringList parts = s.isEmpty() ? QStringList{QString()}
                                          : s.left(s.size() - 1).split(QLatin1Char('\\'));
    const int depth = int(parts.size());
    for (int k = 1; k < depth; ++k)
        EnsureFolder(k, parts[k - 1]);

    const QString& folder = parts.back();
    if (s == StripDriveColon(previousPath))
        return AppendKeyedRow(depth + ContinuationOffset, NearestAt(depth), folder, true);
    return AppendKeyedRow(depth, NearestBelow(depth), folder, true);
}

void TrackKeyBuilder::EnsureFolder(int depth, const QString& name)
{
    const Open& nearest = NearestAtOrBelow(depth);
    if (nearest.Level == depth && nearest.NodeText == name)
        return;
    AppendKeyedRow(depth, NearestBelow(depth), name, false);
}

int TrackKeyBuilder::AppendKeyedRow(int level, int parentRow, const QString& nodeText, bool isTrack)
{
    const int row = grid_.AppendRow();
    grid_.SetCell(0, row, QStringLiteral(" "));
    const int count = isTrack ? 1 : 0;
    grid_.SetCell(pathCol_, row, isTrack ? TrackKey(level, parentRow, nodeText)
                                         : MakeRowKey(level, count, parentRow, nodeText));
    if (!isTrack)
        grid_.SetCell(trackCol_, row, QStringLiteral(" "));
    attached_.push_back(count);
    pending_.push_back(0);
    if (parentRow > 0)
        Attach(parentRow);

    // A row hides every row above it whose level is not lower than its own.
    while (!open_.empty() && open_.back().Level >= level)
        open_.pop_back();
    open_.push_back({row, level, nodeText});
    if (level >= 0 && level <= MaxLevels)
        lastAtLevel_[level] = row;
    return row;
}

int TrackKeyBuilder::AppendFlatTrackRow(QByteArrayView path)
{
    const int row = grid_.AppendRow();
    grid_.SetCell(0, row, QStringLiteral(" "));
    // Outside the path sort a track's key depends on its folder alone, so
    // the tracks of one folder share one key wherever they stand.
    const QString* key = flatKeys_.Find(path);
    if (!key)
        key = &flatKeys_.Add(path, MakeRowKey(1, 1, 1, StripDriveColon(QString::fromUtf8(path))));
    grid_.SetCell(pathCol_, row, *key);
    attached_.push_back(1);
    pending_.push_back(0);
    Attach(1);
    return row;
}

const QString& TrackKeyBuilder::TrackKey(int level, int parentRow, const QString& nodeText)
{
    // The tracks of one folder often have the same key: they share one text.
    if (lastKey_.isEmpty() || level != lastLevel_ || parentRow != lastParent_ || nodeText != lastNodeText_) {
        lastKey_ = MakeRowKey(level, 1, parentRow, nodeText);
        lastLevel_ = level;
        lastParent_ = parentRow;
        lastNodeText_ = nodeText;
    }
    return lastKey_;
}

void TrackKeyBuilder::Attach(int parentRow)
{
    if (!pending_[parentRow]) {
        pending_[parentRow] = 1;
        changed_.push_back(parentRow);
    }
    ++attached_[parentRow];
}

const TrackKeyBuilder::Open& TrackKeyBuilder::NearestAtOrBelow(int level) const
{
    // open_ rises strictly from bottom to top and always holds the root row.
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        if (it->Level <= level)
            return *it;
    return open_.front();
}

int TrackKeyBuilder::NearestBelow(int level) const
{
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        if (it->Level < level)
            return it->Row;
    return 0;
}

int TrackKeyBuilder::NearestAt(int level) const
{
    return level >= 0 && level <= MaxLevels ? lastAtLevel_[level] : 0;
}

void TrackKeyBuilder::Finish()
{
    for (int row : changed_) {
        QString key = grid_.Cell(pathCol_, row);
        if (key.size() < KeyTextStart)
            continue;
        key.replace(KeyCountStart, KeyCountWidth, RowKeyCountText(attached_[row]));
        grid_.SetCell(pathCol_, row, key);
        pending_[row] = 0;
    }
    changed_.clear();
}
