/*
 * Runs the grid query and turns each result row into a keyed row with its cells, either in the
 * window's grid or in another TrackRowOutput. FillTrackGrid and StreamTrackRows prepare the query;
 * for each row a GridRowReader has its key builder append the row and then hands the cells to the
 * output. GridRowOutput writes those cells into the row it appended last, so the key has to come
 * before the cells. GenreCells supplies the names for the genre numbers.
 */
#include "browser/TrackLoad.h"

#include "browser/RowKey.h"
#include "browser/SharedText.h"
#include "browser/TrackKeys.h"
#include "catalog/Database.h"
#include "catalog/QueryCloser.h"
#include "catalog/StoredSize.h"
#include "catalog/TrackRowQueries.h"

#include <algorithm>
#include <array>

// The captions stand in the order of ColumnNumber, not of the places on screen. A column's own
// number picks its caption, and columns gives the grid column it is written to.
void SetGridHeaders(TrackGrid& grid, const ColumnIndex& columns)
{
    static const std::array<const char*, 10> captions{"",        "Path",    "Track",   "Album", "Artist",
                                                      "Genre 1", "Genre 2", "Genre 3", "Size",  "CD/Drive"};
    grid.SetCell(0, 0, QString());
    for (const LogicalColumn column : LogicalColumns)
        grid.SetCell(columns[column], 0, QString::fromLatin1(captions[std::size_t(ColumnNumber(column))]));
}

// The table is as long as the name list, so an id counts only when it is smaller than the number
// of names. With three names and the ids 2, 0 and 5, value 2 gets the first name and value 0 the
// second; the 5 is passed over and value 1 stays empty.
GenreCells::GenreCells(const QStringList& genreNames, const QStringList& genreIds) : byValue_(genreNames.size())
{
    // The name of value v is the one beside the first id that reads exactly v.
    std::vector<bool> taken(byValue_.size(), false);
    for (qsizetype i = 0; i < genreIds.size() && i < genreNames.size(); ++i) {
        bool ok = false;
        const qint64 v = genreIds[i].toLongLong(&ok);
        // Writing the number back and comparing drops ids such as 07, which parse as 7 but do not
        // read so. A repeated id is dropped through taken, even when the first one's name is
        // empty.
        if (!ok || v < 0 || v >= qint64(byValue_.size()) || taken[v] || QString::number(v) != genreIds[i])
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

const QByteArray& GenreCells::Utf8(qint64 value) const
{
    static const QByteArray empty;
    static const QByteArray application = QByteArrayLiteral("<Application>");
    if (value == -2)
        return application;
    if (value < 0 || value >= qint64(byValue_.size()))
        return empty;
    // All names are converted together at the first value in range. An empty utf8_ can only mean
    // that this is still to be done, since an empty byValue_ never gets past the range check.
    if (utf8_.empty()) {
        utf8_.reserve(byValue_.size());
        for (const QString& name : byValue_)
            utf8_.push_back(name.toUtf8());
    }
    return utf8_[value];
}

namespace {

// The window's grid as the output of a load. A text that repeats (the mark,
// an album, an artist, a size, a disc, a folder's key) is stored in the grid
// once and shown by number.
class GridRowOutput : public TrackRowOutput {
public:
    using TextId = TrackGrid::TextId;

    GridRowOutput(TrackGrid& grid, const ColumnIndex& columns, bool pathSort)
        : grid_(grid), columns_(columns), pathCol_(columns[LogicalColumn::Path]),
          trackCol_(columns[LogicalColumn::Track]), flat_(!pathSort)
    {
        // Only the header row is kept, so merely building this object discards the rows of the
        // previous load.
        grid_.SetRowCount(1);
        blank_ = grid_.AddText(QStringLiteral(" "));
    }

    // The row number passed in is not used: row_ takes the one AppendRow gives. Outside the path
    // sort a key is found by its folder text alone, so its level, count and parent are those of
    // the first track met. In the path sort the count is not compared, so a run of tracks keeps
    // the count of its first.
    void KeyedRow(int, int level, int count, int parentRow, QByteArrayView nodeText, bool isTrack) override
    {
        row_ = grid_.AppendRow();
        if (!isTrack) {
            grid_.SetCell(pathCol_, row_, MakeRowKey(level, count, parentRow, QString::fromUtf8(nodeText)));
            grid_.SetCellText(trackCol_, row_, blank_);
        } else if (flat_) {
            // Outside the path sort the tracks of one folder share one key
            // wherever they stand.
            const TextId* key = flatKeys_.Find(nodeText);
            if (!key)
                key = &flatKeys_.Add(nodeText,
                                     grid_.AddText(MakeRowKey(level, count, parentRow, QString::fromUtf8(nodeText))));
            grid_.SetCellText(pathCol_, row_, *key);
        } else {
            // The tracks of one folder follow one another with one key.
            if (!lastKey_ || level != lastLevel_ || parentRow != lastParent_ ||
                QByteArrayView(lastNodeText_) != nodeText) {
                lastKey_ = grid_.AddText(MakeRowKey(level, count, parentRow, QString::fromUtf8(nodeText)));
                lastLevel_ = level;
                lastParent_ = parentRow;
                lastNodeText_.assign(nodeText.data(), size_t(nodeText.size()));
            }
            grid_.SetCellText(pathCol_, row_, lastKey_);
        }
    }

    void TrackCells(const TrackCellTexts& c) override
    {
        grid_.SetCellText(columns_[LogicalColumn::Track], row_, grid_.AddText(TrackCellText(c.TypeCode, c.Title)));
        grid_.SetCellText(columns_[LogicalColumn::Album], row_, Shared(albums_, c.Album));
        grid_.SetCellText(columns_[LogicalColumn::Artist], row_, Shared(artists_, c.Artist));
        for (int g = 0; g < 3; ++g)
            grid_.SetCellText(columns_[GenreColumn(g)], row_, Genre(*c.Genres, c.Genre[g]));
        grid_.SetCellText(columns_[LogicalColumn::Size], row_, SizeText(c.Size));
        grid_.SetCellText(columns_[LogicalColumn::Disc], row_, Shared(discs_, c.Disc));
        grid_.SetTrackId(row_, c.TrackId);
    }

    void SetAttachedCount(int row, int count) override
    {
        QString key = grid_.Cell(pathCol_, row);
        if (key.size() < KeyTextStart)
            return;
        key.replace(KeyCountStart, KeyCountWidth, RowKeyCountText(count));
        grid_.SetCell(pathCol_, row, key);
    }

private:
    // Number 0 stands for an empty cell. Looking up by the UTF-8 bytes spares a repeated text the
    // conversion.
    TextId Shared(TextTable<TextId>& texts, QByteArrayView utf8)
    {
        if (utf8.isEmpty())
            return 0;
        if (const TextId* known = texts.Find(utf8))
            return *known;
        return texts.Add(utf8, grid_.AddText(QString::fromUtf8(utf8)));
    }

    // A size text carries its kilobytes, read here once for every row that
    // shows it.
    TextId SizeText(QByteArrayView utf8)
    {
        if (utf8.isEmpty())
            return 0;
        if (const TextId* known = sizes_.Find(utf8))
            return *known;
        const std::optional<qint64> kilobytes = StoredSizeKb(utf8);
        // A size that cannot be read, or that reaches NoValue itself, is stored with NoValue, so a
        // large number is neither cut off nor mistaken for that marker.
        const bool fits = kilobytes && *kilobytes < qint64(TrackGrid::NoValue);
        return sizes_.Add(
            utf8, grid_.AddText(QString::fromUtf8(utf8), fits ? TrackGrid::Value(*kilobytes) : TrackGrid::NoValue));
    }

    TextId Genre(const GenreCells& genres, qint64 value)
    {
        // By value, -2 (an application) first; other values show nothing.
        if (value < -2 || value == -1)
            return 0;
        // Slot 0 belongs to -2 and value v to slot v + 1, so value 5 uses slot 6. A 0 in a slot
        // means no text has been made yet. Slots go by value alone, so one output needs the same
        // genre names throughout.
        const size_t at = value == -2 ? 0 : size_t(value) + 1;
        if (at < genreTexts_.size() && genreTexts_[at])
            return genreTexts_[at];
        const QString& text = genres.Text(value);
        // Leaving before the resize keeps a huge number without a name from growing the table to
        // that size.
        if (text.isEmpty())
            return 0;
        if (at >= genreTexts_.size())
            genreTexts_.resize(at + 1, 0);
        return genreTexts_[at] = grid_.AddText(text);
    }

    static QString TrackCellText(QChar code, QByteArrayView title)
    {
        // In pure ASCII each byte is one character, so the text can be made at its final length
        // and filled directly. The type code stands first either way.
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

    TrackGrid& grid_;
    const ColumnIndex& columns_;
    int pathCol_;
    int trackCol_;
    bool flat_;
    int row_ = 0;
    TextId blank_ = 0;
    // Cells that repeat share one text; the rest are converted once each.
    TextTable<TextId> albums_, artists_, sizes_, discs_, flatKeys_;
    std::vector<TextId> genreTexts_;  // by genre value, see Genre
    TextId lastKey_ = 0;              // the last track key made, and what it was made of
    int lastLevel_ = 0;
    int lastParent_ = 0;
    std::string lastNodeText_;
};

// Reads the grid query's rows one by one into a key builder and an output.
class GridRowReader {
public:
    GridRowReader(const Query& rows, TrackRowOutput& out, const TrackLoadRequest& request)
        : rows_(rows), out_(out),
          genres_(request.GenreNames ? *request.GenreNames : NoList(), request.GenreIds ? *request.GenreIds : NoList()),
          keys_(out, SortColumnOf(request.Mode) == LogicalColumn::Path)
    {
        // This points into the reader itself, so a copied reader would still refer to the first
        // one's names.
        cells_.Genres = &genres_;
    }

    // Learns where the fields stand once the query is open.
    void FindFields()
    {
        fFileName_ = rows_.ColumnOf(QStringLiteral("FileName"));
        fPath_ = rows_.ColumnOf(QStringLiteral("Path"));
        fSize_ = rows_.ColumnOf(QStringLiteral("FileSize"));
        fTrack_ = rows_.ColumnOf(QStringLiteral("Track"));
        fAlbum_ = rows_.ColumnOf(QStringLiteral("Album"));
        fArtist_ = rows_.ColumnOf(QStringLiteral("Artist"));
        fGenre_[0] = rows_.ColumnOf(QStringLiteral("Genre1"));
        fGenre_[1] = rows_.ColumnOf(QStringLiteral("Genre2"));
        fGenre_[2] = rows_.ColumnOf(QStringLiteral("Genre3"));
        fDisc_ = rows_.ColumnOf(QStringLiteral("DiscName"));
        fTrackId_ = rows_.ColumnOf(QStringLiteral("TrackId"));
    }

    // The key goes first, because the output attaches the cells to the row last keyed. Each text
    // has its own scratch buffer, since all the views in cells_ must hold until TrackCells
    // returns. The next row reuses the buffers, so an output must not keep the views.
    void ReadRow()
    {
        const QByteArrayView path = rows_.ValueUtf8(fPath_);
        keys_.AppendTrackRow(path);
        cells_.TypeCode = TypeCodeOfStoredFile(path, rows_.ValueUtf8(fFileName_));
        cells_.Title = ValidUtf8(rows_.ValueUtf8(fTrack_), scratch_[0]);
        cells_.Album = ValidUtf8(rows_.ValueUtf8(fAlbum_), scratch_[1]);
        cells_.Artist = ValidUtf8(rows_.ValueUtf8(fArtist_), scratch_[2]);
        for (int g = 0; g < 3; ++g)
            cells_.Genre[g] = rows_.ValueInt(fGenre_[g]);
        cells_.Size = ValidUtf8(rows_.ValueUtf8(fSize_), scratch_[3]);
        cells_.Disc = ValidUtf8(rows_.ValueUtf8(fDisc_), scratch_[4]);
        cells_.TrackId = fTrackId_ < 0 ? 0 : rows_.ValueInt(fTrackId_);
        out_.TrackCells(cells_);
    }

private:
    static const QStringList& NoList()
    {
        static const QStringList none;
        return none;
    }

    const Query& rows_;  // the row under way
    TrackRowOutput& out_;
    const GenreCells genres_;
    TrackKeyBuilder keys_;
    TrackCellTexts cells_;
    QByteArray scratch_[5];
    int fFileName_ = -1, fPath_ = -1, fSize_ = -1, fTrack_ = -1, fAlbum_ = -1, fArtist_ = -1, fDisc_ = -1;
    int fTrackId_ = -1;
    int fGenre_[3] = {-1, -1, -1};
};

}  // namespace

void FillTrackGrid(TrackGrid& grid, Query& gridQuery, const ColumnIndex& columns, const TrackLoadRequest& request)
{
    grid.BeginUpdate();
    // Ends the update on every way out, exceptions included. Declared first, it is destroyed last,
    // after the reader, the output and the closer.
    struct EndUpdate {
        TrackGrid& Grid;
        ~EndUpdate() { Grid.EndUpdate(); }
    } endUpdate{grid};

    QueryCloser closer(gridQuery);
    if (request.Progress)
        request.Progress->SetMaximum(CountGridRows(gridQuery.Owner()));
    PrepareGridQuery(gridQuery, request.Mode, request.Ascending, true);
    // Made only after the query is prepared, as making it discards the old rows. The reader refers
    // to it and is declared later, so the reader's key builder is gone before the output is.
    GridRowOutput out(grid, columns, SortColumnOf(request.Mode) == LogicalColumn::Path);
    GridRowReader reader(gridQuery, out, request);
    // The rows go into the grid as the engine makes them, so that the whole
    // result is never held beside the grid.
    bool first = true;
    // The fields are looked up at the first row, when the query is certain to be open. An empty
    // result needs no positions and never gets here.
    gridQuery.ForEachRow([&] {
        if (first) {
            reader.FindFields();
            first = false;
        }
        reader.ReadRow();
        if (request.Progress)
            request.Progress->StepProgress();
    });
}

// Shares GridRowReader with FillTrackGrid, so both make keys and cells alike. request.Progress is
// not used here.
void StreamTrackRows(Query& gridQuery, TrackRowOutput& out, const TrackLoadRequest& request)
{
    PrepareGridQuery(gridQuery, request.Mode, request.Ascending, false);
    GridRowReader reader(gridQuery, out, request);
    bool first = true;
    gridQuery.ForEachRow([&] {
        if (first) {
            reader.FindFields();
            first = false;
        }
        reader.ReadRow();
    });
}
