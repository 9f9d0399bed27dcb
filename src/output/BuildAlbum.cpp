#include "output/BuildAlbum.h"

#include "browser/Selection.h"
#include "browser/TrackGrid.h"
#include "catalog/Database.h"
#include "catalog/PathForms.h"
#include "catalog/QueryCloser.h"
#include "output/AlbumFolder.h"
#include "output/CopyTrackFile.h"
#include "output/DiscPresence.h"
#include "output/OutputEnvironment.h"
#include "output/TrackFiles.h"
#include "platform/Ui.h"

#include <QFileInfo>

namespace {

const QChar CdaCode = u'1';
const QChar AppCode = u'4';

QChar TypeCode(const OutputEnvironment& env, int row)
{
    const QString& track = env.grid.Cell(env.columns[ColTrack], row);
    return track.isEmpty() ? QChar() : track[0];
}

int CopyableCount(const OutputEnvironment& env)
{
    int n = 0;
    for (int row = 1; row < env.grid.RowCount(); ++row) {
        const QChar code = TypeCode(env, row);
        n += IsMarked(env.grid, row) && code != CdaCode && code != AppCode;
    }
    return n;
}

// The normal cursor while a question waits, the hourglass again after.
class NormalCursor {
public:
    explicit NormalCursor(Ui& ui) : ui_(ui) { ui_.EndBusy(); }
    ~NormalCursor() { ui_.BeginBusy(); }

private:
    Ui& ui_;
};

QString NameOf(const QString& nativePath) { return nativePath.mid(nativePath.lastIndexOf(u'/') + 1); }

void CopyRow(OutputEnvironment& env, int row, const QString& nativeFolder, const QString& shownFolder,
             AlbumCounts& counts, QStringList& copies)
{
    const CatalogPlace source = RowFilePath(env, row);
    // Named after the file found on disc, not after the stored name.
    const QString name = source.Known() ? NameOf(source.NativePath) : FileNameOf(source.LetterPath);
    const QString target = nativeFolder + name;
    if (!nativeFolder.isEmpty() && QFileInfo::exists(target)) {
        NormalCursor normal(env.ui);
        const QString question = QStringLiteral("The file ") + name + QStringLiteral(" already exists. Overwrite it?");
        if (env.ui.Message(Ui::Kind::Warning, question, Ui::Yes | Ui::No) != Ui::Yes)
            return;
    }
    CopyTrackFile(source.NativePath, nativeFolder.isEmpty() ? QString() : target, source.Shown(), shownFolder + name);
    ++counts.Copied;
    copies << target;
}

}  // namespace

QStringList AlbumDiscNames(Query& qry)
{
    QueryCloser closer(qry);
    qry.Clear();
    qry.Add(QStringLiteral("SELECT * FROM [Discs]"));
    qry.Open();
    QStringList names;
    for (qry.First(); !qry.Eof(); qry.Next()) {
        const QString name = qry.FieldText(QStringLiteral("DiscName"));
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

AlbumCounts CopyMarkedFiles(OutputEnvironment& env, const QStringList& discNames, const QString& nativeFolder,
                            const QString& shownFolder, QStringList& copies)
{
    AlbumCounts counts;
    for (const QString& disc : discNames) {
        bool present = false;
        for (int row = 1; row < env.grid.RowCount(); ++row) {
            if (!IsMarked(env.grid, row) || env.grid.Cell(env.columns[ColDisc], row) != disc)
                continue;
            const QChar code = TypeCode(env, row);
            if (code == CdaCode) {
                ++counts.AudioIgnored;
                continue;
            }
            if (code == AppCode)
                continue;
            if (!present)
                present = EnsureDiscPresent(env, disc);
            if (!present) {
                counts.DiscMissing = true;
                break;
            }
            CopyRow(env, row, nativeFolder, shownFolder, counts, copies);
        }
    }
    return counts;
}

QString AlbumSummary(const AlbumCounts& counts)
{
    const QString copied = QString::number(counts.Copied);
    if (counts.DiscMissing)
        return copied + QStringLiteral(" files copied but at least one disc was not available");
    if (counts.AudioIgnored == 0)
        return copied + QStringLiteral(" files copied");
    if (counts.Copied > 0)
        return copied + QStringLiteral(" files copied (") + QString::number(counts.AudioIgnored) +
               QStringLiteral(" audio tracks ignored)");
    return QStringLiteral("No files copied (only audio tracks selected)");
}

bool BuildAlbum(OutputEnvironment& env, AlbumSettings& settings, AlbumQuestions& questions, QStringList& copies,
                bool announce, AlbumCounts* countsOut)
{
    copies.clear();
    if (CopyableCount(env) == 0) {
        env.ui.Message(Ui::Kind::Warning,
                       QStringLiteral("No copyable files selected. Please select one or more MP3/WAV Files"), Ui::Ok);
        return false;
    }
    const auto chosen = questions.AskAlbumFolder(settings);
    if (!chosen)
        return false;
    settings.AlbumPath = WithClosingSeparator(chosen->AlbumPath);
    settings.ClearAlbumPath = chosen->ClearAlbumPath;
    const QString nativeFolder = NativeAlbumFolder(env.platform, settings.AlbumPath);
    const QString shownFolder = ShownAlbumFolder(env.platform, settings.AlbumPath);
    if (settings.ClearAlbumPath) {
        const QString question = QStringLiteral("You have chosen to clear the destination path for your album. "
                                                "Are you sure that you want to delete all files from ") +
                                 shownFolder + u'?';
        if (env.ui.Message(Ui::Kind::Warning, question, Ui::Yes | Ui::No) == Ui::Yes && !nativeFolder.isEmpty())
            ClearAlbumFolder(nativeFolder);
    }
    AlbumCounts counts;
    {
        BusyCursor busy(env.ui);
        counts = CopyMarkedFiles(env, AlbumDiscNames(env.qry), nativeFolder, shownFolder, copies);
    }
    if (countsOut)
        *countsOut = counts;
    if (announce)
        env.ui.Message(Ui::Kind::Information, AlbumSummary(counts), Ui::Ok);
    return true;
}
