#include "browser/TrackKeys.h"

#include "browser/RowKey.h"

#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <cstring>

namespace {

constexpr int ContinuationOffset = 50;
constexpr int MaxLevels = 100;  // two key digits

QString StripDriveColon(const QString& path) { return path.startsWith(QLatin1Char(':')) ? path.mid(2) : path; }

bool IsAscii(char c) { return uchar(c) < 0x80; }

// Cutting UTF-16 can leave half a surrogate pair, which the listing writes
// as a replacement character (toUtf8 would write "?").
QByteArray EncodeAsListed(const QString& text)
{
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

}  // namespace

QByteArrayView ValidUtf8(QByteArrayView utf8, QByteArray& scratch)
{
    // Eight bytes at a time while they are ASCII.
    qsizetype i = 0;
    for (; i + 8 <= utf8.size(); i += 8) {
        quint64 word;
        std::memcpy(&word, utf8.data() + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    for (; i < utf8.size(); ++i)
        if (!IsAscii(utf8[i])) {
            if (utf8.isValidUtf8())
                return utf8;
            scratch = QString::fromUtf8(utf8).toUtf8();
            return scratch;
        }
    return utf8;
}

TrackKeyBuilder::TrackKeyBuilder(TrackRowOutput& out, bool pathSort)
    : out_(out), pathSort_(pathSort), lastAtLevel_(MaxLevels + 1, 0)
{
    out_.KeyedRow(1, 0, 0, 0, {}, false);
    attached_.assign(2, 0);
    pending_.assign(2, 0);
    open_.push_back({1, 0, std::string()});
    openCount_ = 1;
    lastAtLevel_[0] = 1;
}

TrackKeyBuilder::~TrackKeyBuilder() { Finish(); }

int TrackKeyBuilder::AppendTrackRow(QByteArrayView path)
{
    path = ValidUtf8(path, scratch_);
    if (!SplitFast(path, pathSort_))
        SplitSlow(path, pathSort_);
    return pathSort_ ? AppendPathTrackRow() : AppendFlatTrackRow();
}

bool TrackKeyBuilder::SplitFast(QByteArrayView path, bool split)
{
    // Byte by byte is character by character while the characters cut off
    // (the one after the colon, the closing one) are ASCII.
    QByteArrayView s = path;
    if (s.startsWith(':')) {
        if (s.size() >= 2 && !IsAscii(s[1]))
            return false;
        s = s.size() >= 2 ? s.sliced(2) : QByteArrayView();
    }
    stripped_ = s;
    if (!split)
        return true;
    parts_.clear();
    if (s.isEmpty()) {
        parts_.push_back({});
        return true;
    }
    if (!IsAscii(s.back()))
        return false;
    const QByteArrayView body = s.chopped(1);
    qsizetype from = 0;
    for (qsizetype i = 0; i < body.size(); ++i)
        if (body[i] == '\\') {
            parts_.push_back(body.sliced(from, i - from));
            from = i + 1;
        }
    parts_.push_back(body.sliced(from));
    return true;
}

void TrackKeyBuilder::SplitSlow(QByteArrayView path, bool split)
{
    const QString s = StripDriveColon(QString::fromUtf8(path));
    slowStripped_ = EncodeAsListed(s);
    stripped_ = slowStripped_;
    if (!split)
        return;
    // The folder path without its closing character, split into its folders.
    const QStringList parts = s.isEmpty() ? QStringList{QString()} : s.left(s.size() - 1).split(QLatin1Char('\\'));
    slowParts_.clear();
    parts_.clear();
    for (const QString& part : parts)
        slowParts_ << EncodeAsListed(part);
    for (const QByteArray& part : slowParts_)
        parts_.push_back(part);
}

int TrackKeyBuilder::AppendPathTrackRow()
{
    const int depth = int(parts_.size());
    for (int k = 1; k < depth; ++k)
        EnsureFolder(k, parts_[k - 1]);

    const QByteArrayView folder = parts_.back();
    const bool sameFolder = QByteArrayView(previous_) == stripped_;
    previous_.assign(stripped_.data(), size_t(stripped_.size()));
    if (sameFolder)
        return AppendKeyedRow(depth + ContinuationOffset, NearestAt(depth), folder, true);
    return AppendKeyedRow(depth, NearestBelow(depth), folder, true);
}

void TrackKeyBuilder::EnsureFolder(int depth, QByteArrayView name)
{
    const Open& nearest = NearestAtOrBelow(depth);
    if (nearest.Level == depth && QByteArrayView(nearest.NodeText) == name)
        return;
    AppendKeyedRow(depth, NearestBelow(depth), name, false);
}

int TrackKeyBuilder::AppendKeyedRow(int level, int parentRow, QByteArrayView nodeText, bool isTrack)
{
    const int row = ++rows_;
    const int count = isTrack ? 1 : 0;
    out_.KeyedRow(row, level, count, parentRow, nodeText, isTrack);
    attached_.push_back(count);
    pending_.push_back(0);
    if (parentRow > 0)
        Attach(parentRow);

    // A row hides every row above it whose level is not lower than its own.
    // The entries above stay allocated, so their texts' room is used again.
    while (openCount_ > 0 && open_[openCount_ - 1].Level >= level)
        --openCount_;
    if (openCount_ == open_.size())
        open_.emplace_back();
    Open& top = open_[openCount_++];
    top.Row = row;
    top.Level = level;
    top.NodeText.assign(nodeText.data(), size_t(nodeText.size()));
    if (level >= 0 && level <= MaxLevels)
        lastAtLevel_[level] = row;
    return row;
}

int TrackKeyBuilder::AppendFlatTrackRow()
{
    // Outside the path sort a track's key depends on its folder alone.
    const int row = ++rows_;
    out_.KeyedRow(row, 1, 1, 1, stripped_, true);
    attached_.push_back(1);
    pending_.push_back(0);
    Attach(1);
    return row;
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
    for (size_t i = openCount_; i-- > 0;)
        if (open_[i].Level <= level)
            return open_[i];
    return open_.front();
}

int TrackKeyBuilder::NearestBelow(int level) const
{
    for (size_t i = openCount_; i-- > 0;)
        if (open_[i].Level < level)
            return open_[i].Row;
    return 0;
}

int TrackKeyBuilder::NearestAt(int level) const { return level >= 0 && level <= MaxLevels ? lastAtLevel_[level] : 0; }

void TrackKeyBuilder::Finish()
{
    for (int row : changed_) {
        out_.SetAttachedCount(row, attached_[row]);
        pending_[row] = 0;
    }
    changed_.clear();
}
