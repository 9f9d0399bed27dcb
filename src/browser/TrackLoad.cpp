#include "browser/TrackLoad.h"

#include "browser/RowKey.h"
#include "browser/SharedText.h"
#include "browser/TrackKeys.h"
#include "catalog/Database.h"
#include "catalog/QueryCloser.h"

#include <algorithm>
#include <array>

QString GridQueryText()
{
    return QStringLiteral(
        "SELECT T.FileName, T.Path, T.FileSize, T.Track, T.Album, T.Artist, T.Genre1, "
        "T.Genre2, T.Genre3, D.DiscName FROM [Tracks] AS T, [Discs] AS D "
        "WHERE T.DiscID = D.DiscID ");
}

QString GridOrderBy(int mode, bool ascending)
{
    static const std::array<QStringList, 10> orders{{
        {},
        {"T.Path", "T.Track"},
        {"T.Track"},
        {"T.Album", "T.Track"},
        {"T.Artist", "T.Album", "T.Track"},
        {"T.Genre1", "T.Track"},
        {"T.Genre2", "T.Track"},
        {"T.Genre3", "T.Track"},
        {"T.FileSize"},
        {"D.DiscID", "T.Album", "T.Track"},
    }};
    // Rows that tie on every key come in the order they were stored, on
    // every engine (a server catalogue numbers its rows in a rowid column).
    // The "+" keeps SQLite from walking Tracks through its DiscID index for
    // this key, which costs the path sort a third of its time.
    static const QString insertionOrder = QStringLiteral("+T.rowid ASC");
    if (mode < 1 || mode > 9)
        return QStringLiteral("ORDER BY ") + insertionOrder;
    const QString dir = ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    QString text = QStringLiteral("ORDER BY ");
    for (const QString& column : orders[mode])
        text += column + dir + QStringLiteral(", ");
    return text + insertionOrder;
}

void SetGridHeaders(TrackGrid& grid, const ColumnIndex& columns)
{
    static const std::array<const char*, 10> captions{
        "", "Path", "Track", "Album", "Artist", "Genre 1", "Genre 2", "Genre 3", "Size", "CD/Drive"};
    grid.SetCell(0, 0, QString());
    for (int n = 1; n <= 9; ++n)
        grid.SetCell(columns[n], 0, QString::fromLatin1(captions[n]));
}

GenreCells::GenreCells(const QStringList& genreNames, const QStringList& genreIds)
    : byValue_(genreNames.size())
{
    // The name of value v is the one beside the first id that reads exactly v.
    std::vector<bool> taken(byValue_.size(), false);
    for (qsizetype i = 0; i < genreIds.size() && i < genreNames.size(); ++i) {
        bool ok = false;
        const qint64 v = genreIds[i].toLongLong(&ok);
        if (!ok || v < 0 || v >= qint64(byValue_.size()) || taken[v] ||
            QString::number(v) != genreIds[i])
            continue;
        byValue_[v] = genreNames[i];
        taken[v] = true;
    }
}

const QString& GenreCells::Text(qint64 value) const
{
    static const QString empty;
    static const QString application = QStringLiteral("<Application>");
    if (value == -2)
        return application;
    if (value < 0 || value >= qint64(byValue_.size()))
        return empty;
    return byValue_[value];
}

namespace {

// The type code of the file followed by the title.
QString TrackCellText(QByteArrayView path, QByteArrayView fileName, QByteArrayView title)
{
    const QChar code = TypeCodeOfStoredFile(path, fileName);
    const bool ascii = std::all_of(title.begin(), title.end(), [](char c) { return uchar(c) < 0x80; });
    if (!ascii)
        return code + QString::fromUtf8(title);
    QString text(1 + title.size(), Qt::Uninitialized);
    QChar* out = text.data();
    *out++ = code;
    for (char c : title)
        *out++ = QLatin1Char(c);
    return text;
}

}  // namespace

void FillTrackGrid(TrackGrid& grid, Query& qry, const ColumnIndex& columns,
                   const TrackLoadRequest& request)
{
    static const QStringList noList;
    const GenreCells genres(request.GenreNames ? *request.GenreNames : noList,
                            request.GenreIds ? *request.GenreIds : noList);

    grid.BeginUpdate();
    struct EndUpdate {
        TrackGrid& g;
        ~EndUpdate() { g.EndUpdate(); }
    } endUpdate{grid};

    qry.Clear();
    qry.Add(GridQueryText());
    const QString orderBy = GridOrderBy(request.Mode, request.Ascending);
    if (!orderBy.isEmpty())
        qry.Add(orderBy);

    TrackKeyBuilder keys(grid, columns, request.Mode == ColPath);
    QueryCloser closer(qry);
    qry.Open();
    if (request.Progress)
        request.Progress->SetMaximum(qry.RecordCount());

    const int fFileName = qry.FieldIndex(QStringLiteral("FileName"));
    const int fPath = qry.FieldIndex(QStringLiteral("Path"));
    const int fSize = qry.FieldIndex(QStringLiteral("FileSize"));
    const int fTrack = qry.FieldIndex(QStringLiteral("Track"));
    const int fAlbum = qry.FieldIndex(QStringLiteral("Album"));
    const int fArtist = qry.FieldIndex(QStringLiteral("Artist"));
    const int fGenre[3] = {qry.FieldIndex(QStringLiteral("Genre1")),
                           qry.FieldIndex(QStringLiteral("Genre2")),
                           qry.FieldIndex(QStringLiteral("Genre3"))};
    const int fDisc = qry.FieldIndex(QStringLiteral("DiscName"));

    // Cells that repeat share one text; the rest are converted once each.
    SharedText albums, artists, sizes, discs;
    const bool pathSort = request.Mode == ColPath;
    QString previousPath;
    for (qry.First(); !qry.Eof(); qry.Next()) {
        int row;
        if (pathSort) {
            const QString& path = qry.FieldText(fPath);
            row = keys.AppendTrackRow(path, previousPath);
            previousPath = path;
        } else {
            row = keys.AppendFlatTrackRow(qry.FieldUtf8(fPath));
        }
        grid.SetCell(columns[ColTrack], row,
                     TrackCellText(qry.FieldUtf8(fPath), qry.FieldUtf8(fFileName), qry.FieldUtf8(fTrack)));
        grid.SetCell(columns[ColAlbum], row, albums.Get(qry.FieldUtf8(fAlbum)));
        grid.SetCell(columns[ColArtist], row, artists.Get(qry.FieldUtf8(fArtist)));
        for (int g = 0; g < 3; ++g)
            grid.SetCell(columns[ColGenre1 + g], row, genres.Text(qry.FieldUtf8(fGenre[g]).toLongLong()));
        grid.SetCell(columns[ColSize], row, sizes.Get(qry.FieldUtf8(fSize)));
        grid.SetCell(columns[ColDisc], row, discs.Get(qry.FieldUtf8(fDisc)));
        if (request.Progress)
            request.Progress->StepProgress();
    }
}
