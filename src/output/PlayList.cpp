#include "output/PlayList.h"

#include "browser/Selection.h"
#include "browser/TrackGrid.h"
#include "output/OutputEnvironment.h"
#include "output/TrackFiles.h"

PlayList MarkedPlayList(OutputEnvironment& env)
{
    PlayList list;
    list.Lines << QStringLiteral("#EXTM3U");
    const TrackGrid& g = env.grid;
    for (int row = 1; row < g.RowCount(); ++row) {
        if (!IsMarked(g, row) || !IsTrackRow(g, env.columns, row))
            continue;
        if (!IsLocalRow(g, env.columns, row)) {
            ++list.LeftOutOnCds;
            continue;
        }
        const QString& track = g.Cell(env.columns[ColTrack], row);
        // MP3, WAV and the other audio files: CD audio and applications are no files to play.
        if (track.isEmpty() || track[0] < u'2' || track[0] > u'9' || track[0] == u'4')
            continue;
        const QString& artist = g.Cell(env.columns[ColArtist], row);
        const QString title = track.mid(1);
        list.Lines << QStringLiteral("#EXTINF:-1,") + (artist.isEmpty() ? title : artist + QStringLiteral(" - ") + title);
        list.Lines << RowFilePath(env, row).Shown();
    }
    return list;
}
