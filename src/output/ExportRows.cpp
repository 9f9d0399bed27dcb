#include "output/ExportRows.h"

#include "browser/ColumnIndex.h"
#include "browser/RowKey.h"
#include "browser/Selection.h"
#include "browser/TrackGrid.h"
#include "catalog/Database.h"
#include "catalog/DiscNames.h"
#include "catalog/OpenCatalog.h"
#include "output/OutputEnvironment.h"
#include "output/TrackFiles.h"
#include "platform/WorkProgress.h"

#include <algorithm>

namespace {

// The grid query's columns.
enum StoredField { FFileName, FPath, FFileSize, FTrack, FAlbum, FArtist, FGenre1, FGenre2, FGenre3, FDiscName };

// Whether a text is UTF-8 as Qt decodes it: no stray or overlong bytes, no
// surrogates, nothing beyond U+10FFFF.
bool IsValidUtf8(QByteArrayView text)
{
    const auto* p = reinterpret_cast<const uchar*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const uchar c = *p++;
        if (c < 0x80)
            continue;
        int more;
        uint min;
        uint code;
        if ((c & 0xe0) == 0xc0) {
            more = 1, min = 0x80, code = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            more = 2, min = 0x800, code = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            more = 3, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        if (end - p < more)
            return false;
        for (int i = 0; i < more; ++i, ++p) {
            if ((*p & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (*p & 0x3f);
        }
        if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
    }
    return true;
}

// Keeps the buffer for the next row's text.
void Assign(QByteArray& to, QByteArrayView from)
{
    to.truncate(0);
    to.append(from.data(), from.size());
}

// A stored text as the window holds it: bytes that are not UTF-8 become
// U+FFFD, as they do on their way into the grid, so that every export is
// valid UTF-8 and both exports agree.
void SetText(QByteArray& to, QByteArrayView from)
{
    const bool ascii = std::all_of(from.begin(), from.end(), [](char c) { return uchar(c) < 0x80; });
    if (ascii || IsValidUtf8(from))
        Assign(to, from);
    else
        to = QString::fromUtf8(from).toUtf8();
}

}  // namespace

QByteArray SizeKbOf(QByteArrayView sizeText)
{
    qsizetype i = 0;
    while (i < sizeText.size() && sizeText[i] == ' ')
        ++i;
    while (i + 1 < sizeText.size() && sizeText[i] == '0' && sizeText[i + 1] >= '0' && sizeText[i + 1] <= '9')
        ++i;
    const qsizetype from = i;
    while (i < sizeText.size() && sizeText[i] >= '0' && sizeText[i] <= '9')
        ++i;
    return sizeText.sliced(from, i - from).toByteArray();
}

ExportFields::ExportFields(const CatalogLists& lists, QChar cdDrive)
    : genres_(lists.GenreNames, lists.GenreIds), fileTypes_(lists.FileTypes), cdDrive_(cdDrive)
{
    for (qsizetype v = 0; v < lists.GenreNames.size(); ++v)
        genreUtf8_.push_back(genres_.Text(v).toUtf8());
}

const QString& ExportFields::GenreText(QByteArrayView value) const { return genres_.Text(value.toLongLong()); }

QByteArray ExportFields::TypeWord(QChar code) const
{
    const int index = code.unicode() - u'1';
    return index >= 0 && index < fileTypes_.size() ? fileTypes_[index].toUtf8() : QByteArray();
}

void ExportFields::FromStored(const QByteArrayView* f, ExportRecord& r)
{
    SetText(r.Values[ExportRecord::Disc], f[FDiscName]);
    if (f[FDiscName] != lastDisc_ || lastLetter_.isEmpty()) {
        Assign(lastDisc_, f[FDiscName]);
        lastLetter_ = QString(DriveLetterOf(QString::fromUtf8(f[FDiscName]), cdDrive_)).toUtf8();
    }
    QByteArray& folder = r.Values[ExportRecord::Folder];
    Assign(folder, lastLetter_);
    SetText(path_, f[FPath]);
    folder.append(path_);
    QByteArray& file = r.Values[ExportRecord::File];
    SetText(file, f[FFileName]);
    file.replace('*', '\'');
    r.Values[ExportRecord::Type] = TypeWord(TypeCodeOfStoredFile(f[FPath], f[FFileName]));
    SetText(r.Values[ExportRecord::Track], f[FTrack]);
    SetText(r.Values[ExportRecord::Artist], f[FArtist]);
    SetText(r.Values[ExportRecord::Album], f[FAlbum]);
    for (int g = 0; g < 3; ++g) {
        const qint64 v = f[FGenre1 + g].toLongLong();
        QByteArray& genre = r.Values[ExportRecord::Genre1 + g];
        if (v >= 0 && v < qint64(genreUtf8_.size()))
            genre = genreUtf8_[v];
        else
            genre = genres_.Text(v).toUtf8();
    }
    r.Values[ExportRecord::SizeKB] = SizeKbOf(f[FFileSize]);
}

qint64 ExportStoredRows(Query& qry, const CatalogLists& lists, QChar cdDrive, const StoredExportRequest& request,
                        ExportWriter& writer, const std::function<bool()>& stop)
{
    ExportFields fields(lists, cdDrive);
    std::optional<FindMatcher> matcher;
    if (request.Search)
        matcher.emplace(*request.Search);
    ExportRecord record;
    qry.Clear();
    qry.Add(GridQueryText());
    qry.Add(GridOrderBy(request.Mode, request.Ascending));
    const qint64 before = writer.Count();
    qry.ForEachRow(
        [&](const QByteArrayView* f) {
            if (matcher) {
                const QString title = QString::fromUtf8(f[FTrack]);
                const QString artist = QString::fromUtf8(f[FArtist]);
                const QString album = QString::fromUtf8(f[FAlbum]);
                if (!matcher->MatchesTrack(title, artist, album,
                                           {fields.GenreText(f[FGenre1]), fields.GenreText(f[FGenre2]),
                                            fields.GenreText(f[FGenre3])}))
                    return true;
            }
            fields.FromStored(f, record);
            writer.Write(record);
            return !writer.Failed();
        },
        stop);
    return writer.Count() - before;
}

qint64 ExportGridRows(OutputEnvironment& env, const CatalogLists& lists, bool markedOnly, ExportWriter& writer)
{
    const TrackGrid& grid = env.grid;
    const ColumnIndex& c = env.columns;
    std::vector<int> rows;
    for (int row = 1; row < grid.RowCount(); ++row)
        if (IsTrackRow(grid, c, row) && (!markedOnly || IsMarked(grid, row)))
            rows.push_back(row);
    if (env.progress)
        env.progress->SetStage(QStringLiteral("Exporting..."), QStringLiteral("%1 of %2 tracks exported"),
                               qint64(rows.size()));
    const ExportFields fields(lists, env.cdDrive);
    ExportRecord r;
    const qint64 before = writer.Count();
    for (const int row : rows) {
        if (env.progress && env.progress->Cancelled())
            throw WorkCancelled{};
        const QString& track = grid.Cell(c[ColTrack], row);
        const LetterFile file = RowLetterFile(env, row);
        r.Values[ExportRecord::Disc] = grid.Cell(c[ColDisc], row).toUtf8();
        r.Values[ExportRecord::Folder] = file.Folder.toUtf8();
        r.Values[ExportRecord::File] = file.Name.toUtf8();
        r.Values[ExportRecord::Type] = fields.TypeWord(track.isEmpty() ? QChar(u'0') : track[0]);
        r.Values[ExportRecord::Track] = QStringView(track).mid(std::min<qsizetype>(1, track.size())).toUtf8();
        r.Values[ExportRecord::Artist] = grid.Cell(c[ColArtist], row).toUtf8();
        r.Values[ExportRecord::Album] = grid.Cell(c[ColAlbum], row).toUtf8();
        for (int g = 0; g < 3; ++g)
            r.Values[ExportRecord::Genre1 + g] = grid.Cell(c[ColGenre1 + g], row).toUtf8();
        r.Values[ExportRecord::SizeKB] = SizeKbOf(grid.Cell(c[ColSize], row).toUtf8());
        writer.Write(r);
        if (writer.Failed())
            break;
        if (env.progress)
            env.progress->SetCount(writer.Count() - before);
    }
    return writer.Count() - before;
}
