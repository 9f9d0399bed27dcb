#include "output/TrackFiles.h"

#include "browser/TrackGrid.h"
#include "catalog/Database.h"
#include "catalog/StoredPaths.h"
#include "catalog/TrackRowQueries.h"
#include "output/OutputEnvironment.h"

#include <QHash>

// The stored files of the discs one command has looked up, each disc read
// once: a lookup of each row on its own would cost a statement a row.
class StoredTrackIndex {
public:
    const StoredTrackFile* Find(Connection& conn, const QString& disc, qint64 trackId)
    {
        auto files = discs_.find(disc);
        if (files == discs_.end())
            files = discs_.insert(disc, ReadTrackFilesOfDisc(conn, disc));
        const auto found = files->constFind(trackId);
        return found == files->constEnd() ? nullptr : &*found;
    }

    // The folders of a disc that this command has listed.
    StoredPathMemo& PathMemoOf(const QString& disc) { return paths_[disc]; }

private:
    QHash<QString, QHash<qint64, StoredTrackFile>> discs_;
    QHash<QString, StoredPathMemo> paths_;
};

namespace {

struct StoredTrack {
    QString FileName;
    QString Path;
    QChar Letter;
    StoredPathMemo* Folders;  // what this command knows of the disc's folders
};

// The row's own track, on the row's disc.
StoredTrack LookUpTrack(OutputEnvironment& env, int row)
{
    const TrackGrid& g = env.Grid;
    const QString& disc = g.Cell(env.Columns[LogicalColumn::Disc], row);
    if (!env.StoredTracks)
        env.StoredTracks = std::make_shared<StoredTrackIndex>();
    const StoredTrackFile* file = env.StoredTracks->Find(env.Conn, disc, g.TrackId(row));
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
