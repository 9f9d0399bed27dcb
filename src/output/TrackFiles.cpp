#include "output/TrackFiles.h"

#include "browser/TrackGrid.h"
#include "catalog/Database.h"
#include "catalog/StoredPaths.h"
#include "catalog/TextRules.h"
#include "catalog/TrackRowQueries.h"
#include "output/OutputEnvironment.h"

#include <QHash>

// The stored files of the discs one command has looked up, each disc read
// once: a lookup of each row on its own would cost a statement a row.
class StoredTrackIndex {
public:
    // The names by which a grid row knows its track (the Track cell without its
    // type code).
    struct RowNames {
        QStringView Track;
        QStringView Artist;
        QStringView Album;
    };

    // The row's own track while its rowid still names a track with the row's
    // names. A file catalogue gives rowids again once a disc is deleted and
    // scanned anew, so a rowid whose track now carries other names is not
    // trusted: the first track of the disc with the row's names stands in,
    // and with none there is no file. Names compare as the catalogue compares
    // text.
    const StoredTrackFile* Find(Connection& conn, const QString& disc, qint64 trackId, const RowNames& names)
    {
        if (trackId == 0)
            return nullptr;  // the row was not loaded from the catalogue
        auto found = discs_.find(disc);
        if (found == discs_.end())
            found = discs_.insert(disc, Read(conn, disc));
        Disc& d = *found;
        const auto byId = d.ById.constFind(trackId);
        if (byId != d.ById.constEnd() && HasNames(d.Files[*byId], names))
            return &d.Files[*byId];
        if (!d.NamesIndexed) {
            // Only now: while the rowids hold, no row needs it.
            d.NamesIndexed = true;
            d.ByNames.reserve(d.Files.size());
            for (qsizetype i = 0; i < d.Files.size(); ++i) {
                const QString key = NamesKey(d.Files[i].Track, d.Files[i].Artist, d.Files[i].Album);
                if (!d.ByNames.contains(key))
                    d.ByNames.insert(key, i);
            }
        }
        const auto byNames = d.ByNames.constFind(NamesKey(names.Track, names.Artist, names.Album));
        return byNames == d.ByNames.constEnd() ? nullptr : &d.Files[*byNames];
    }

    // The folders of a disc that this command has listed.
    StoredPathMemo& PathMemoOf(const QString& disc) { return paths_[disc]; }

private:
    struct Disc {
        QList<StoredTrackFile> Files;  // in the order the store returns them
        QHash<qint64, qsizetype> ById;
        QHash<QString, qsizetype> ByNames;  // the first track of each key
        bool NamesIndexed = false;
    };

    static Disc Read(Connection& conn, const QString& disc)
    {
        Disc d{ReadTrackFilesOfDisc(conn, disc), {}, {}, false};
        d.ById.reserve(d.Files.size());
        for (qsizetype i = 0; i < d.Files.size(); ++i)
            d.ById.insert(d.Files[i].TrackId, i);
        return d;
    }
    static bool HasNames(const StoredTrackFile& file, const RowNames& names)
    {
        return CaselessEqual(file.Track, names.Track) && CaselessEqual(file.Artist, names.Artist) &&
               CaselessEqual(file.Album, names.Album);
    }
    static QString NamesKey(QStringView track, QStringView artist, QStringView album)
    {
        QString key;
        key.reserve(track.size() + artist.size() + album.size() + 2);
        key.append(track).append(QChar(0)).append(artist).append(QChar(0)).append(album);
        return CaselessKey(key);
    }

    QHash<QString, Disc> discs_;
    QHash<QString, StoredPathMemo> paths_;
};

namespace {

struct StoredTrack {
    QString FileName;
    QString Path;
    QChar Letter;
    StoredPathMemo* Folders;  // what this command knows of the disc's folders
};

// The row's own track, on the row's disc, as StoredTrackIndex finds it.
StoredTrack LookUpTrack(OutputEnvironment& env, int row)
{
    const TrackGrid& g = env.Grid;
    const QString& disc = g.Cell(env.Columns[LogicalColumn::Disc], row);
    if (!env.StoredTracks)
        env.StoredTracks = std::make_shared<StoredTrackIndex>();
    const StoredTrackIndex::RowNames names{QStringView(g.Cell(env.Columns[LogicalColumn::Track], row)).mid(1),
                                           g.Cell(env.Columns[LogicalColumn::Artist], row),
                                           g.Cell(env.Columns[LogicalColumn::Album], row)};
    const StoredTrackFile* file = env.StoredTracks->Find(env.Conn, disc, g.TrackId(row), names);
    StoredTrack t{QString(), QString(), DriveLetterOf(disc, env.CdDrive), &env.StoredTracks->PathMemoOf(disc)};
    if (file) {
        t.FileName = file->FileName;
        t.Path = file->Path;
    }
    return t;
}

}  // namespace

CatalogPlace RowFilePath(OutputEnvironment& env, int row)
{
    const StoredTrack t = LookUpTrack(env, row);
    CatalogPlace place;
    place.LetterPath = QString(t.Letter) + t.Path + LetterFileNameOf(t.FileName);
    if (!t.Path.isEmpty() || !t.FileName.isEmpty())
        place.NativePath = ResolveStoredFile(env.Platform, t.Letter, t.Path, t.FileName, t.Folders);
    return place;
}

LetterFile RowLetterFile(OutputEnvironment& env, int row)
{
    const StoredTrack t = LookUpTrack(env, row);
    return {QString(t.Letter) + t.Path, LetterFileNameOf(t.FileName)};
}

CatalogPlace RowFolderPath(OutputEnvironment& env, int row)
{
    StoredTrack t = LookUpTrack(env, row);
    if (!t.Path.isEmpty() && !t.Path.endsWith(u'\\'))
        t.Path += u'\\';
    CatalogPlace place;
    place.LetterPath = QString(t.Letter) + t.Path;
    if (!t.Path.isEmpty())
        place.NativePath = ResolveStoredFolder(env.Platform, t.Letter, t.Path, t.FileName, t.Folders);
    return place;
}
