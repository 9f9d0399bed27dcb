/*
 * Turns tracks into export records and hands them to a writer, by two routes that share the type
 * words and the size format. One reads the catalogue through the grid query, filters with an
 * optional search and converts each row in FromStored; the other reads the cells of the window's
 * grid. Both return how far the writer's count rose during the call, and both stop early once the
 * writer reports a failure, leaving it to the caller to ask the writer about it.
 */
#include "output/ExportRows.h"

#include "browser/ColumnIndex.h"
#include "browser/RowKey.h"
#include "browser/Selection.h"
#include "browser/TrackGrid.h"
#include "browser/TrackRowOutput.h"
#include "catalog/Database.h"
#include "catalog/DiscNames.h"
#include "catalog/OpenCatalog.h"
#include "catalog/StoredSize.h"
#include "output/OutputEnvironment.h"
#include "output/TrackFiles.h"
#include "platform/WorkProgress.h"

#include <algorithm>
#include <array>

namespace {

// The grid query's columns.
enum StoredField { FFileName, FPath, FFileSize, FTrack, FAlbum, FArtist, FGenre1, FGenre2, FGenre3, FDiscName };

// Keeps the buffer for the next row's text.
void Assign(QByteArray& to, QByteArrayView from)
{
    to.truncate(0);
    to.append(from.data(), from.size());
}

// A stored text as the window holds it (bytes that are not UTF-8 decoded
// as replacement characters), so that every export is valid UTF-8 and both
// exports agree.
void SetText(QByteArray& to, QByteArrayView from, QByteArray& scratch) { Assign(to, ValidUtf8(from, scratch)); }

// The SizeKB of a size: its number, or empty for none. Both exports take the
// size by the one rule.
void SetKilobytes(QByteArray& to, std::optional<qint64> kilobytes)
{
    if (kilobytes)
        to.setNum(*kilobytes);
    else
        to.truncate(0);
}

}  // namespace

ExportFields::ExportFields(const CatalogLists& lists, QChar cdDrive)
    : genres_(lists.GenreNames, lists.GenreIds), fileTypes_(lists.FileTypes), cdDrive_(cdDrive)
{}

// Text that is not a number converts to 0 and is looked up as that.
const QString& ExportFields::GenreText(QByteArrayView value) const { return genres_.Text(value.toLongLong()); }

QByteArray ExportFields::TypeWord(QChar code) const
{
    // Codes count from "1" and the list from 0: "2" gives index 1, the second file type. "0" gives
    // -1, which the range test turns into an empty word, as it does any code past the end of the
    // list.
    const int index = code.unicode() - u'1';
    return index >= 0 && index < fileTypes_.size() ? fileTypes_[index].toUtf8() : QByteArray();
}

void ExportFields::FromStored(const QByteArrayView* f, ExportRecord& r)
{
    SetText(r.Values[ExportRecord::Disc], f[FDiscName], scratch_);
    // Rows of one disc that follow each other reuse the letter instead of deriving it again. The
    // test for an empty letter covers the first row: a disc name that is empty there would equal
    // the initial lastDisc_ and leave the letter unset.
    if (f[FDiscName] != lastDisc_ || lastLetter_.isEmpty()) {
        Assign(lastDisc_, f[FDiscName]);
        lastLetter_ = QString(DriveLetterOf(QString::fromUtf8(f[FDiscName]), cdDrive_)).toUtf8();
    }
    QByteArray& folder = r.Values[ExportRecord::Folder];
    Assign(folder, lastLetter_);
    // Decoded into a buffer of its own because SetText replaces what its target holds, and the
    // folder already starts with the letter.
    SetText(path_, f[FPath], scratch_);
    folder.append(path_);
    QByteArray& file = r.Values[ExportRecord::File];
    SetText(file, f[FFileName], scratch_);
    file.replace('*', '\'');
    // Takes the stored bytes, not the record's file name, in which "*" has already been replaced.
    r.Values[ExportRecord::Type] = TypeWord(TypeCodeOfStoredFile(f[FPath], f[FFileName]));
    SetText(r.Values[ExportRecord::Track], f[FTrack], scratch_);
    SetText(r.Values[ExportRecord::Artist], f[FArtist], scratch_);
    SetText(r.Values[ExportRecord::Album], f[FAlbum], scratch_);
    // Relies on the three genres standing next to each other, in the same order, in both
    // StoredField and the record.
    for (int g = 0; g < 3; ++g)
        r.Values[ExportRecord::Genre1 + g] = genres_.Utf8(f[FGenre1 + g].toLongLong());
    SetKilobytes(r.Values[ExportRecord::SizeKB], StoredSizeKb(f[FFileSize]));
}

qint64 ExportStoredRows(Connection& conn, const CatalogLists& lists, QChar cdDrive, const StoredExportRequest& request,
                        ExportWriter& writer, const std::function<bool()>& stop)
{
    ExportFields fields(lists, cdDrive);
    std::optional<FindMatcher> matcher;
    if (request.Search)
        matcher.emplace(*request.Search);
    ExportRecord record;
    // The writer may already hold records, so only the difference is returned: 5 before and 12
    // after gives 7.
    const qint64 before = writer.Count();
    // Sized by the last enumerator, which gives 10 fields; a column added after FDiscName would be
    // left out here and in the loop below.
    std::array<QByteArrayView, FDiscName + 1> f;
    const auto each = [&](const Query& row) {
        // These are views, not copies, so they are used up before the callback returns and the
        // query moves on.
        for (int c = 0; c <= FDiscName; ++c)
            f[c] = row.ValueUtf8(c);
        if (matcher) {
            const QString title = QString::fromUtf8(f[FTrack]);
            const QString artist = QString::fromUtf8(f[FArtist]);
            const QString album = QString::fromUtf8(f[FAlbum]);
            // A row that does not match returns before the write, so it does not count towards the
            // result either.
            if (!matcher->MatchesTrack(
                    title, artist, album,
                    {fields.GenreText(f[FGenre1]), fields.GenreText(f[FGenre2]), fields.GenreText(f[FGenre3])}))
                return;
        }
        fields.FromStored(f.data(), record);
        writer.Write(record);
    };
    // A failed write ends the reading too; the writer says why.
    try {
        // An empty stop function is allowed, so it is tested before it is called.
        ForEachGridRow(conn, request.Mode, request.Ascending, each,
                       [&] { return writer.Failed() || (stop && stop()); });
    } catch (const WorkCancelled&) {
        // A stop caused by the writer's failure is swallowed and the count so far returned; one
        // the caller asked for goes on as WorkCancelled.
        if (!writer.Failed())
            throw;
    }
    return writer.Count() - before;
}

qint64 ExportGridRows(OutputEnvironment& env, const CatalogLists& lists, bool markedOnly, ExportWriter& writer)
{
    const TrackGrid& grid = env.Grid;
    const ColumnIndex& c = env.Columns;
    // Gathered before writing, so that the progress knows its total from the start.
    std::vector<int> rows;
    for (int row = 1; row < grid.RowCount(); ++row)
        if (IsTrackRow(grid, c, row) && (!markedOnly || IsMarked(grid, row)))
            rows.push_back(row);
    if (env.Progress)
        env.Progress->SetStage(QStringLiteral("Exporting..."), QStringLiteral("%1 of %2 tracks exported"),
                               qint64(rows.size()));
    const ExportFields fields(lists, env.CdDrive);
    ExportRecord r;
    const qint64 before = writer.Count();
    for (const int row : rows) {
        if (env.Progress && env.Progress->Cancelled())
            throw WorkCancelled{};
        const QString& track = grid.Cell(c[LogicalColumn::Track], row);
        const LetterFile file = RowLetterFile(env, row);
        r.Values[ExportRecord::Disc] = grid.Cell(c[LogicalColumn::Disc], row).toUtf8();
        r.Values[ExportRecord::Folder] = file.Folder.toUtf8();
        r.Values[ExportRecord::File] = file.Name.toUtf8();
        // The cell holds the type code followed by the title: "2Song" gives the word for "2" and
        // the title "Song". An empty cell is taken as code "0", so both type and title come out
        // empty.
        r.Values[ExportRecord::Type] = fields.TypeWord(track.isEmpty() ? QChar(u'0') : track[0]);
        r.Values[ExportRecord::Track] = QStringView(track).mid(std::min<qsizetype>(1, track.size())).toUtf8();
        r.Values[ExportRecord::Artist] = grid.Cell(c[LogicalColumn::Artist], row).toUtf8();
        r.Values[ExportRecord::Album] = grid.Cell(c[LogicalColumn::Album], row).toUtf8();
        for (int g = 0; g < 3; ++g)
            r.Values[ExportRecord::Genre1 + g] = grid.Cell(c[GenreColumn(g)], row).toUtf8();
        SetKilobytes(r.Values[ExportRecord::SizeKB], RowSizeKb(grid, c, row));
        writer.Write(r);
        // Checked before the progress is updated, so a failed write is not reported as an exported
        // track.
        if (writer.Failed())
            break;
        if (env.Progress)
            env.Progress->SetCount(writer.Count() - before);
    }
    return writer.Count() - before;
}
