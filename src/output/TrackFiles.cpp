#include "output/TrackFiles.h"

#include "browser/TrackGrid.h"
#include "catalog/Database.h"
#include "catalog/QueryCloser.h"
#include "catalog/StoredPaths.h"
#include "catalog/TextRules.h"
#include "output/OutputEnvironment.h"

#include <QHash>

// The catalogue's rows of one disc by track name, artist and album, each key
// taking the first row the store returns, as a lookup of that row would.
class StoredTrackIndex {
public:
    struct StoredFile {
        QString FileName;
        QString Path;
    };

    const StoredFile* Find(Query& qry, const QString& disc, const QString& track, const QString& artist,
                           const QString& album)
    {
        auto files = discs_.find(disc);
        if (files == discs_.end())
            files = discs_.insert(disc, Load(qry, disc));
        const auto found = files->constFind(Key(track, artist, album));
        return found == files->constEnd() ? nullptr : &*found;
    }

    // The folders of a disc that this command has listed.
    StoredPathMemo& PathMemoOf(const QString& disc) { return paths_[disc]; }

private:
    // The columns compare as the catalogue compares text (only A to Z fold).
    static QString Key(const QString& track, const QString& artist, const QString& album)
    {
        return CaselessKey(track + QChar(0) + artist + QChar(0) + album);
    }

    static QHash<QString, StoredFile> Load(Query& qry, const QString& disc)
    {
        QueryCloser closer(qry);
        qry.Prepare(
            QStringLiteral("SELECT T.[FileName], T.[Path], T.[Track], T.[Artist], T.[Album] FROM [Tracks] AS T\n"
                           "INNER JOIN [Discs] AS D ON T.[DiscID] = D.[DiscID] WHERE D.[DiscName] = ?"));
        qry.Bind(disc);
        qry.Exec();
        QHash<QString, StoredFile> files;
        while (qry.Next()) {
            const QString key = Key(qry.ValueText(QStringLiteral("Track")), qry.ValueText(QStringLiteral("Artist")),
                                    qry.ValueText(QStringLiteral("Album")));
            if (!files.contains(key))
                files.insert(key, {qry.ValueText(QStringLiteral("FileName")), qry.ValueText(QStringLiteral("Path"))});
        }
        return files;
    }

    QHash<QString, QHash<QString, StoredFile>> discs_;
    QHash<QString, StoredPathMemo> paths_;
};

namespace {

struct StoredTrack {
    QString FileName;
    QString Path;
    QChar Letter;
    StoredPathMemo* Folders;  // what this command knows of the disc's folders
};

// The first [Tracks] row with the row's track name, artist and album on the
// row's disc. The rows of a disc are read once per command: a lookup of each
// row on its own would read the whole disc again every time.
StoredTrack LookUpTrack(OutputEnvironment& env, int row)
{
    const TrackGrid& g = env.grid;
    const QString& disc = g.Cell(env.columns[ColDisc], row);
    if (!env.storedTracks)
        env.storedTracks = std::make_shared<StoredTrackIndex>();
    const auto* file = env.storedTracks->Find(env.qry, disc, g.Cell(env.columns[ColTrack], row).mid(1),
                                              g.Cell(env.columns[ColArtist], row), g.Cell(env.columns[ColAlbum], row));
    StoredTrack t{QString(), QString(), DriveLetterOf(disc, env.cdDrive), &env.storedTracks->PathMemoOf(disc)};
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
        place.NativePath = ResolveStoredFile(env.platform, t.Letter, t.Path, t.FileName, t.Folders);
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
        place.NativePath = ResolveStoredFolder(env.platform, t.Letter, t.Path, t.FileName, t.Folders);
    return place;
}
