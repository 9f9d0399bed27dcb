#include "output/PlayList.h"

#include "browser/Selection.h"
#include "browser/TrackGrid.h"
#include "output/OutputEnvironment.h"
#include "output/TrackFiles.h"
#include "platform/NativeNames.h"

#include <QUrl>
#include <algorithm>

namespace {

bool IsControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }

bool HasControl(const QString& text) { return std::any_of(text.begin(), text.end(), IsControl); }

// A title on one line: a line break in a name must not start a line of its own.
QString OneLine(QString text)
{
    for (QChar& c : text)
        if (IsControl(c))
            c = u' ';
    return text;
}

}  // namespace

QString PlayListEntry(const QString& nativePath)
{
    // A name that is not UTF-8 has no text of its own: the URI holds its bytes.
    if (HoldsOtherBytes(nativePath))
        return NativeFileUri(nativePath);
    if (!HasControl(nativePath))
        return nativePath;
    // Players read URIs in M3U; a plain path would be cut at the line break.
    return QString::fromLatin1(QUrl::fromLocalFile(nativePath).toEncoded());
}

PlayList MarkedPlayList(OutputEnvironment& env)
{
    PlayList list;
    list.Lines << QStringLiteral("#EXTM3U");
    const TrackGrid& g = env.Grid;
    for (int row = 1; row < g.RowCount(); ++row) {
        if (!IsMarked(g, row) || !IsTrackRow(g, env.Columns, row))
            continue;
        if (!IsLocalRow(g, env.Columns, row)) {
            ++list.LeftOutOnCds;
            continue;
        }
        const QString& track = g.Cell(env.Columns[LogicalColumn::Track], row);
        // MP3, WAV and the other audio files: CD audio and applications are no files to play.
        if (track.isEmpty() || track[0] < u'2' || track[0] > u'9' || track[0] == u'4')
            continue;
        const CatalogPlace place = RowFilePath(env, row);
        if (!place.Known()) {
            ++list.LeftOutUnfound;
            continue;
        }
        const QString& artist = g.Cell(env.Columns[LogicalColumn::Artist], row);
        const QString title = track.mid(1);
        list.Lines << QStringLiteral("#EXTINF:-1,") +
                          OneLine(artist.isEmpty() ? title : artist + QStringLiteral(" - ") + title);
        list.Lines << PlayListEntry(place.NativePath);
    }
    return list;
}
