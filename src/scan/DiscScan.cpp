#include "scan/DiscScan.h"

#include "catalog/CancellableBusyWait.h"
#include "catalog/Database.h"
#include "catalog/DiscOperations.h"
#include "catalog/PathForms.h"
#include "catalog/QueryCloser.h"
#include "catalog/Transaction.h"
#include "platform/Errors.h"
#include "platform/Platform.h"
#include "platform/Ui.h"
#include "platform/WorkProgress.h"
#include "scan/CollectFiles.h"
#include "scan/DiscIdentity.h"
#include "scan/Naming.h"
#include "scan/ScanFeed.h"
#include "scan/ScanQuestions.h"
#include "scan/TrackInserter.h"

#include <optional>

namespace {

const QString RescanQuestion =
    QStringLiteral("This Disc has already been scanned. Do you want to rescan it (and replace any existing data)?");

struct DiscNumber {
    qint64 DiscID = 1;
    QString DefaultName = QStringLiteral("New Disc");
    bool Known = false;
};

DiscNumber LookUpDisc(Query& qry, const QString& identity)
{
    QueryCloser closer(qry);
    DiscNumber d;
    qry.Clear();
    qry.Add(QStringLiteral("SELECT * FROM [Discs] WHERE DiscNo=?"));
    qry.Bind(identity);
    qry.Open();
    if (!qry.Eof()) {
        d.Known = true;
        d.DiscID = qry.FieldInt(QStringLiteral("DiscID"));
        d.DefaultName = qry.FieldText(QStringLiteral("DiscName"));
        return d;
    }
    qry.Clear();
    qry.Add(QStringLiteral("SELECT MAX(DiscID) AS MaxID FROM [Discs]"));
    qry.Open();
    if (!qry.FieldText(QStringLiteral("MaxID")).isEmpty())
        d.DiscID = qry.FieldInt(QStringLiteral("MaxID")) + 1;
    return d;
}

bool NameTaken(Query& qry, const QString& name, qint64 discId) { return DiscNameTaken(qry, name, discId); }

void InsertDisc(Query& qry, qint64 discId, const QString& identity, const QString& name)
{
    QueryCloser closer(qry);
    qry.Clear();
    qry.Add(QStringLiteral("INSERT INTO [Discs] VALUES (?, ?, ?)"));
    qry.Bind(discId);
    qry.Bind(identity);
    qry.Bind(CleanText(name, false));
    qry.ExecSQL();
}


TrackRow RowOf(const QString& path, qint64 discId, TrackNames&& names, const QString& size, const QString& storedPath)
{
    return {StoredFileNameText(FileNameOf(path)), discId, std::move(names.Artist), std::move(names.Track),
            std::move(names.Album), names.Genre1, names.Genre2, names.Genre3, size, storedPath};
}

void ReportAdding(WorkProgress* progress, int n)
{
    if (progress)
        progress->SetStage(QStringLiteral("Adding tracks..."), QStringLiteral("%1 of %2 tracks added"), n);
}

// Names and inserts the files in collection order as the feed gives them.
// Gives their number.
int WriteDisc(ScanEnvironment& env, ScanKind kind, const ScanPlan& plan, ScanFeed& feed)
{
    WorkProgress* progress = env.progress;
    Transaction tx(env.conn);
    DeleteDiscById(env.qry, plan.DiscID);
    InsertDisc(env.qry, plan.DiscID, plan.Identity, plan.DiscName);
    // A track that fails is missing, with a message; the scan goes on.
    TrackInserter inserter(env.conn, [&](const TrackRow& row, const DbError&) {
        env.ui.Message(Ui::Kind::Error, QStringLiteral("SQL Error: ") + TrackInserter::TextWithValues(row), Ui::Ok);
    });
    int n = -1;  // known once the walk has ended
    if (feed.WalkEnded())
        ReportAdding(progress, n = feed.WaitForCount());
    int i = 0;
    QString folder, storedPath;  // the files of one folder follow each other
    ScanFiles files;
    while (feed.Next(files)) {
        for (qsizetype k = 0; k < files.ScanPaths.size(); ++k) {
            if (progress && progress->Cancelled())
                throw WorkCancelled();
            const QString& path = files.ScanPaths[k];
            if (n < 0 && (NameNeedsFileCount(path) || feed.WalkEnded()))
                ReportAdding(progress, n = feed.WaitForCount());
            ++i;
            if (folder.isEmpty() || !path.startsWith(folder) || path.indexOf(u'\\', folder.size()) >= 0) {
                folder = FolderOf(path);
                storedPath = StoredFolderText(folder);
            }
            inserter.Insert(RowOf(path, plan.DiscID,
                                  NameTrack(path, i, std::max(n, i), plan.DiscName, kind == ScanKind::CD,
                                            plan.Options, files.TagBlocks[k]),
                                  files.ScanSizes[k], storedPath));
            if (progress && n >= 0)
                progress->SetCount(i);
        }
    }
    if (n < 0)
        ReportAdding(progress, n = feed.WaitForCount());
    inserter.Finish();
    if (progress) {
        progress->SetCount(n);
        if (!progress->BeginCommit())
            throw WorkCancelled();
    }
    tx.Commit();
    return n;
}

}  // namespace

std::optional<ScanPlan> PlanScan(ScanKind kind, ScanEnvironment& env)
{
    ScanPlan plan;
    env.ui.ProcessMessages();
    if (kind == ScanKind::Local) {
        const auto letter = env.questions.ChooseLocalDrive(u'C');
        if (!letter)
            return std::nullopt;
        plan.Folder = QString(letter->toUpper()) + QStringLiteral(":\\");
    }
    const auto options = env.questions.AskNamingOptions();
    if (!options)
        return std::nullopt;
    plan.Options = *options;
    if (kind == ScanKind::CD) {
        try {
            plan.Identity = TrimText(ReadDiscIdentity(env.ui, env.platform, env.cdDrive));
        } catch (const DbError&) {
            throw;
        } catch (const JukoraError& e) {
            env.ui.Message(Ui::Kind::Error, e.Message(), Ui::Ok);
            return std::nullopt;
        }
        plan.Folder = QString(env.cdDrive.toUpper()) + QStringLiteral(":\\");
    } else {
        plan.Identity = plan.Folder;
    }
    const DiscNumber disc = LookUpDisc(env.qry, plan.Identity);
    plan.DiscID = disc.DiscID;
    if (disc.Known && env.ui.Message(Ui::Kind::Warning, RescanQuestion, Ui::Yes | Ui::No) != Ui::Yes)
        return std::nullopt;
    if (kind == ScanKind::Local) {
        plan.DiscName = plan.Folder;
        return plan;
    }
    const auto name = env.ui.InputBox(QStringLiteral("Add Disc..."), QStringLiteral("Please enter a name for this disc"),
                                      disc.DefaultName);
    if (!name)
        return std::nullopt;
    if (NameTaken(env.qry, *name, plan.DiscID)) {
        env.ui.Message(Ui::Kind::Warning,
                       QStringLiteral("The disc name ") + *name + QStringLiteral(" is already in use. Scanning aborted"),
                       Ui::Ok);
        return std::nullopt;
    }
    plan.DiscName = *name;
    return plan;
}

ScanKind ScanKindOfSender(const QString& senderObjectName)
{
    return senderObjectName == QLatin1String("ScanDisc1") || senderObjectName == QLatin1String("spdScanCD")
               ? ScanKind::CD
               : ScanKind::Local;
}

int WalkAndWrite(ScanKind kind, ScanEnvironment& env, const ScanPlan& plan)
{
    std::optional<CancellableBusyWait> wait;
    if (env.progress) {
        wait.emplace(env.conn, *env.progress);
        env.progress->SetStage(QStringLiteral("Scanning ") + plan.DiscName + QStringLiteral("..."),
                               QStringLiteral("%1 files found"));
    }
    ScanFeed feed(env.platform, plan.Folder, env.fileTypes, env.progress);
    if (kind == ScanKind::CD)
        feed.WalkNow();
    else
        feed.StartWalking();
    if (kind == ScanKind::CD && env.progress && env.progress->Cancelled())
        throw WorkCancelled();
    try {
        return WriteDisc(env, kind, plan, feed);
    } catch (const DbError&) {
        // A wait for another writer's lock that Cancel ended.
        if (env.progress && env.progress->Cancelled())
            throw WorkCancelled();
        throw;
    }
}

bool ScanDisc(ScanKind kind, ScanEnvironment& env)
{
    const auto plan = PlanScan(kind, env);
    if (!plan)
        return false;
    int added = 0;
    {
        env.ui.ProcessMessages();
        BusyCursor busy(env.ui);
        added = WalkAndWrite(kind, env, *plan);
    }
    env.ui.Message(Ui::Kind::Information, QString::number(added) + QStringLiteral(" tracks added"), Ui::Ok);
    return true;
}
