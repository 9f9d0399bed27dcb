/*
 * Copies the marked, copyable rows of the track grid into an album folder. Planning comes first:
 * it counts the rows, asks for the folder and may clear it, and the plan it returns is what the
 * copy run works from. The run goes through the catalogue's discs and, for each, through the whole
 * grid, so a CD's files are copied together. Counts and target paths are written into the caller's
 * objects as it goes, so they still tell how far it got when an exception ends it.
 */
#include "output/BuildAlbum.h"

#include "browser/Selection.h"
#include "browser/TrackGrid.h"
#include "catalog/Database.h"
#include "catalog/DiscOperations.h"
#include "catalog/PathForms.h"
#include "output/AlbumFolder.h"
#include "output/AlbumPrompts.h"
#include "output/CopyTrackFile.h"
#include "output/DiscPresence.h"
#include "output/OutputEnvironment.h"
#include "output/TrackFiles.h"
#include "platform/Errors.h"
#include "platform/NativeNames.h"
#include "platform/Ui.h"
#include "platform/WorkProgress.h"

#include <QFileInfo>

namespace {

// The first character of a track cell is its type code. Rows with either of these codes are not
// copied; those with the first are also counted, for the summary.
const QChar CdaCode = u'1';
const QChar AppCode = u'4';

QChar TypeCode(const OutputEnvironment& env, int row)
{
    // An empty cell gives a null QChar, which equals neither code above.
    const QString& track = env.Grid.Cell(env.Columns[LogicalColumn::Track], row);
    return track.isEmpty() ? QChar() : track[0];
}

bool IsCopyable(const OutputEnvironment& env, int row)
{
    const QChar code = TypeCode(env, row);
    return IsMarked(env.Grid, row) && code != CdaCode && code != AppCode;
}

int CopyableCount(const OutputEnvironment& env)
{
    int n = 0;
    // Row 0 is the header, so every walk over the grid starts at 1.
    for (int row = 1; row < env.Grid.RowCount(); ++row)
        n += IsCopyable(env, row);
    return n;
}

// What clearing the album folder must leave: the files the album copies from
// and the catalogue and settings files.
QStringList FilesToKeep(OutputEnvironment& env)
{
    QStringList keep{env.OwnFiles.CatalogFile, env.OwnFiles.SettingsFile};
    for (int row = 1; row < env.Grid.RowCount(); ++row)
        if (IsCopyable(env, row))
            if (const CatalogPlace source = RowFilePath(env, row); source.Known())
                keep << source.NativePath;
    return keep;
}

// The normal cursor while a question waits, the hourglass again after.
class NormalCursor {
public:
    // Expects the busy state to be on, as BuildAlbum has it around the copy run. Being a scope
    // object, it restores that state on the early return after a refusal too.
    explicit NormalCursor(Ui& ui) : ui_(ui) { ui_.EndBusy(); }
    ~NormalCursor() { ui_.BeginBusy(); }

private:
    Ui& ui_;
};

// "/music/a.mp3" gives "a.mp3". Without a slash lastIndexOf gives -1, so mid(0) returns the whole
// text.
QString NameOf(const QString& nativePath) { return nativePath.mid(nativePath.lastIndexOf(u'/') + 1); }

void CopyRow(OutputEnvironment& env, int row, const QString& nativeFolder, const QString& shownFolder,
             AlbumCounts& counts, QStringList& copies)
{
    const CatalogPlace source = RowFilePath(env, row);
    // Named after the file found on disc, not after the stored name.
    const QString name = source.Known() ? NameOf(source.NativePath) : FileNameOf(source.LetterPath);
    const QString target = nativeFolder + name;
    // With an empty folder the target would be a bare name, looked up in the working directory, so
    // the question is skipped.
    if (!nativeFolder.isEmpty() && NativeExists(target)) {
        NormalCursor normal(env.Ui);
        // A refusal passes over this one file: it is neither counted nor added to the copies, and
        // the run goes on.
        if (!ConfirmOverwrite(env, ReadableText(name)))
            return;
    }
    if (env.Progress) {
        env.Progress->SetLine(ReadableText(name));
        env.Progress->SetPart(0, 0);  // until this file's copy begins
    }
    // An empty folder is handed on as an empty target, never as a bare name. CopyTrackFile refuses
    // an empty target with an error that shows targetShown.
    CopyTrackFile(source.NativePath, nativeFolder.isEmpty() ? QString() : target, ReadableText(source.Shown()),
                  ReadableText(shownFolder + name), env.Progress);
    // Reached only when the copy did not throw, so the count and the list of targets grow
    // together.
    ++counts.Copied;
    copies << target;
    if (env.Progress)
        env.Progress->SetCount(counts.Copied);
}

void CopyDiscs(OutputEnvironment& env, const QStringList& discNames, const QString& nativeFolder,
               const QString& shownFolder, QStringList& copies, AlbumCounts& counts)
{
    for (const QString& disc : discNames) {
        // Settled at the first copyable row of the disc, so a disc with nothing to copy is never
        // asked for, and one that is in is not checked again for its later rows.
        bool present = false;
        for (int row = 1; row < env.Grid.RowCount(); ++row) {
            if (!IsMarked(env.Grid, row) || env.Grid.Cell(env.Columns[LogicalColumn::Disc], row) != disc)
                continue;
            const QChar code = TypeCode(env, row);
            if (code == CdaCode) {
                ++counts.AudioIgnored;
                continue;
            }
            if (code == AppCode)
                continue;
            // Tested before the disc check, so a cancelled build does not ask for another CD.
            if (env.Progress && env.Progress->Cancelled())
                throw WorkCancelled();
            if (!present)
                present = EnsureDiscPresent(env, disc);
            if (!present) {
                counts.DiscMissing = true;
                // Gives up the rest of this disc only; the next disc still gets its turn. Audio
                // rows further down go uncounted, which does not show, as CopySummary leaves their
                // number out once a disc is missing.
                break;
            }
            CopyRow(env, row, nativeFolder, shownFolder, counts, copies);
        }
    }
}

}  // namespace

QStringList AlbumDiscNames(Connection& conn)
{
    QStringList names;
    // The first spelling met is the one kept.
    for (const DiscRecord& disc : AllDiscs(conn))
        if (!names.contains(disc.Name, Qt::CaseInsensitive))
            names << disc.Name;
    return names;
}

void CopyAlbum(OutputEnvironment& env, const AlbumPlan& plan, QStringList& copies, AlbumCounts& counts)
{
    // Set before anything can throw, so the count of kept files is right even when the run is cut
    // short.
    counts.KeptInFolder = plan.KeptInFolder;
    if (env.Progress)
        env.Progress->SetStage(QStringLiteral("Building album..."), QStringLiteral("%1 of %2 files copied"),
                               plan.Copyable);
    try {
        CopyDiscs(env, AlbumDiscNames(env.Conn), plan.NativeFolder, plan.ShownFolder, copies, counts);
    } catch (const JukoraError&) {
        // A copy that a cancel cut short (a read it interrupted).
        if (env.Progress && env.Progress->Cancelled())
            throw WorkCancelled();
        // A real failure goes on unchanged; only one that coincides with a cancel is turned into
        // WorkCancelled.
        throw;
    }
}

QString AlbumCancelledSummary(const AlbumCounts& counts, const AlbumPlan& plan)
{
    return QStringLiteral("Album building cancelled: %1 of %2 files copied").arg(counts.Copied).arg(plan.Copyable);
}

void CopyMarkedRows(const TrackGrid& from, TrackGrid& to)
{
    to.SetColCount(from.ColCount());
    // Cutting down to the header first drops the rows an earlier use left in the target grid.
    to.SetRowCount(1);
    for (int col = 0; col < TrackGrid::MaxCols; ++col)
        to.SetCell(col, 0, from.Cell(col, 0));
    for (int row = 1; row < from.RowCount(); ++row)
        if (IsMarked(from, row))
            to.AppendRowFrom(from, row);
}

namespace {

QString CopySummary(const AlbumCounts& counts)
{
    const QString copied = QString::number(counts.Copied);
    // The order of the tests matters: a missing disc outranks ignored audio tracks. With 3 copied,
    // 2 ignored and no disc missing, the text is "3 files copied (2 audio tracks ignored)".
    if (counts.DiscMissing)
        return copied + QStringLiteral(" files copied but at least one disc was not available");
    if (counts.AudioIgnored == 0)
        return copied + QStringLiteral(" files copied");
    if (counts.Copied > 0)
        return copied + QStringLiteral(" files copied (") + QString::number(counts.AudioIgnored) +
               QStringLiteral(" audio tracks ignored)");
    return QStringLiteral("No files copied (only audio tracks selected)");
}

}  // namespace

QString AlbumSummary(const AlbumCounts& counts)
{
    QString summary = CopySummary(counts);
    if (counts.KeptInFolder > 0)
        summary += QStringLiteral("\n%1 files were kept in the album folder: they are the album's own songs or the "
                                  "open catalogue")
                       .arg(counts.KeptInFolder);
    return summary;
}

std::optional<AlbumPlan> PlanAlbum(OutputEnvironment& env, AlbumSettings& settings, AlbumQuestions& questions)
{
    AlbumPlan plan;
    plan.Copyable = CopyableCount(env);
    // Counted before any question, so the user is not asked for a folder when there is nothing to
    // put in it.
    if (plan.Copyable == 0) {
        env.Ui.Message(Ui::Kind::Warning,
                       QStringLiteral("No copyable files selected. Please select one or more MP3/WAV Files"), Ui::Ok);
        return std::nullopt;
    }
    const auto chosen = questions.AskAlbumFolder(settings);
    if (!chosen)
        return std::nullopt;
    // The settings change only once the folder dialog is confirmed; a cancel leaves them as they
    // were. The closing separator matters because CopyRow joins folder and name without adding
    // one.
    settings.AlbumPath = WithClosingSeparator(chosen->AlbumPath);
    settings.ClearAlbumPath = chosen->ClearAlbumPath;
    plan.NativeFolder = NativeAlbumFolder(env.Platform, settings.AlbumPath);
    plan.ShownFolder = ShownAlbumFolder(env.Platform, settings.AlbumPath);
    if (settings.ClearAlbumPath) {
        // Answering no skips the clearing, not the build: the files are then copied into the
        // folder as it stands. The files to keep are worked out before anything is deleted, since
        // the album's sources may lie in that same folder.
        if (ConfirmClearFolder(env, plan.ShownFolder) && !plan.NativeFolder.isEmpty())
            plan.KeptInFolder = ClearAlbumFolder(plan.NativeFolder, FilesToKeep(env));
    }
    return plan;
}

bool BuildAlbum(OutputEnvironment& env, AlbumSettings& settings, AlbumQuestions& questions, QStringList& copies,
                bool announce, AlbumCounts* countsOut)
{
    // Emptied before planning, so a build that ends there does not leave the caller with an
    // earlier build's list.
    copies.clear();
    const auto plan = PlanAlbum(env, settings, questions);
    if (!plan)
        return false;
    AlbumCounts counts;
    {
        // The inner block ends the busy state before the summary box opens.
        BusyCursor busy(env.Ui);
        CopyAlbum(env, *plan, copies, counts);
    }
    // Not reached when the copy throws, so the caller's counts are then left untouched.
    if (countsOut)
        *countsOut = counts;
    if (announce)
        env.Ui.Message(Ui::Kind::Information, AlbumSummary(counts), Ui::Ok);
    return true;
}
