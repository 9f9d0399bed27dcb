#include "output/TrackFiles.h"

#include "browser/TrackGrid.h"
#include "catalog/Database.h"
#include "catalog/QueryCloser.h"
#include "catalog/StoredPaths.h"
#include "output/OutputEnvironment.h"

namespace {

struct StoredTrack {
    QString FileName;
    QString Path;
    QChar Letter;
};

StoredTrack LookUpTrack(OutputEnvironment& env, int row)
{
    const TrackGrid& g = env.grid;
    const QString disc = g.Cell(env.columns[ColDisc], row);
    QueryCloser closer(env.qry);
    env.qry.Clear();
    env.qry.Add(QStringLiteral("SELECT T.[FileName], T.[Path] FROM [Tracks] AS T INNER JOIN [Discs] AS D"));
    env.qry.Add(QStringLiteral("ON T.[DiscID] = D.[DiscID]"));
    env.qry.Add(QStringLiteral("WHERE T.[Track] = ? AND T.[Artist] = ? AND T.[Album] = ? AND D.[DiscName] = ?"));
    env.qry.Bind(g.Cell(env.columns[ColTrack], row).mid(1));
    env.qry.Bind(g.Cell(env.columns[ColArtist], row));
    env.qry.Bind(g.Cell(env.columns[ColAlbum], row));
    env.qry.Bind(disc);
    env.qry.Open();
    return {env.qry.FieldText(QStringLiteral("FileName")), env.qry.FieldText(QStringLiteral("Path")),
            DriveLetterOf(disc, env.cdDrive)};
}

}  // namespace

CatalogPlace RowFilePath(OutputEnvironment& env, int row)
{
    const StoredTrack t = LookUpTrack(env, row);
    CatalogPlace place;
    place.LetterPath = QString(t.Letter) + t.Path + LetterFileNameOf(t.FileName);
    if (!t.Path.isEmpty() || !t.FileName.isEmpty())
        place.NativePath = ResolveStoredFile(env.platform, t.Letter, t.Path, t.FileName);
    return place;
}

CatalogPlace RowFolderPath(OutputEnvironment& env, int row)
{
    StoredTrack t = LookUpTrack(env, row);
    if (!t.Path.isEmpty() && !t.Path.endsWith(u'\\'))
        t.Path += u'\\';
    CatalogPlace place;
    place.LetterPath = QString(t.Letter) + t.Path;
    if (!t.Path.isEmpty())
        place.NativePath = ResolveStoredFolder(env.platform, t.Letter, t.Path, t.FileName);
    return place;
}
