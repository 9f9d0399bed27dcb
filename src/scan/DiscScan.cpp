#include "scan/DiscScan.h"

#include "catalog/CancellableBusyWait.h"
#include "catalog/Database.h"
#include "catalog/DiscNames.h"
#include "catalog/DiscOperations.h"
#include "catalog/OpenCatalog.h"
#include "catalog/PathForms.h"
#include "catalog/TrackInserter.h"
#include "catalog/TrackStage.h"
#include "catalog/Transaction.h"
#include "platform/Errors.h"
#include "platform/Platform.h"
#include "platform/Ui.h"
#include "platform/WorkProgress.h"
#include "scan/CollectFiles.h"
#include "scan/DiscIdentity.h"
#include "scan/GenreMatch.h"
#include "scan/Naming.h"
#include "scan/ScanFeed.h"
#include "scan/ScanQuestions.h"

#include <QScopeGuard>
#include <memory>
#include <system_error>
#include <thread>

#include <optional>
#include <vector>

namespace {

const QString RescanQuestion =
    QStringLiteral("This Disc has already been scanned. Do you want to rescan it (and replace any existing data)?");

struct DiscNumber {
    qint64 DiscID = 1;
    QString DefaultName = QStringLiteral("New Disc");
    bool Known = false;
};

DiscNumber LookUpDisc(Connection& conn, const QString& identity)
{
    DiscNumber d;
    if (const std::optional<DiscRecord> known = DiscWithIdentity(conn, identity)) {
        d.Known = true;
        d.DiscID = known->DiscID;
        d.DefaultName = known->Name;
        return d;
    }
    if (const std::optional<qint64> highest = HighestDiscId(conn))
        d.DiscID = *highest + 1;
    return d;
}

TrackRow RowOf(const QString& path, qint64 discId, TrackNames&& names, const QString& size, const QString& storedPath)
{
    return {StoredFileNameText(FileNameOf(path)),
            discId,
            std::move(names.Artist),
            std::move(names.Track),
            std::move(names.Album),
            names.Genre1,
            names.Genre2,
            names.Genre3,
            size,
            storedPath};
}

QString NameInUseWarning(const QString& name)
{
    return QStringLiteral("The disc name ") + name + QStringLiteral(" is already in use. Scanning aborted");
}

// What the writing leaves to say once the lock is released: a refusal
// (nothing was written), or the "SQL Error: " messages of the tracks that
// failed, in their order, and the number of files collected.
struct WriteOutcome {
    std::optional<QString> Refusal;
    QStringList TrackErrors;
    int Added = 0;
};

// Under the write lock, the number, the identity and the name are decided
// again: another program may have written the catalogue since the plan was
// made. A number taken meanwhile gives the next free one; a disc or a name
// stored meanwhile refuses the scan.
std::optional<QString> Recheck(ScanEnvironment& env, ScanKind kind, ScanPlan& plan)
{
    const DiscNumber now = LookUpDisc(env.Conn, plan.Identity);
    if (now.Known && (!plan.Rescan || now.DiscID != plan.DiscID))
        return QStringLiteral("This Disc has just been scanned by another program. Scanning aborted");
    // A rescanned disc that another program deleted meanwhile comes back as a new one.
    plan.DiscID = now.DiscID;
    if (kind == ScanKind::CD && DiscNameTaken(env.Conn, plan.DiscName, plan.DiscID))
        return NameInUseWarning(plan.DiscName);
    return std::nullopt;
}

void ReportAdding(WorkProgress* progress, int n)
{
    if (progress)
        progress->SetStage(QStringLiteral("Adding tracks..."), QStringLiteral("%1 of %2 tracks added"), n);
}

// Where the named tracks wait for the write lock: in a table in memory of a file
// catalogue's connection, from which they are copied in a few statements, or
// as rows for a server, which takes them in batches.
struct NamedTracks {
    std::unique_ptr<TrackStage> Stage;
    std::vector<TrackRow> Rows;

    explicit NamedTracks(Connection& conn)
    {
        if (conn.Handle())
            Stage = std::make_unique<TrackStage>(conn);
    }
    void Add(TrackRow&& row)
    {
        if (Stage)
            Stage->Add(row);
        else
            Rows.push_back(std::move(row));
    }
    int Count() const { return Stage ? Stage->Count() : int(Rows.size()); }
};

// Names the files in collection order as the feed gives them, while the walk
// of a local drive goes on: the walk takes no lock, so neither does this.
void NameFiles(ScanEnvironment& env, ScanKind kind, const ScanPlan& plan, ScanFeed& feed, NamedTracks& named)
{
    WorkProgress* progress = env.Progress;
    const GenreMatch genres = env.Lists ? GenreMatch(env.Lists->GenreNames, env.Lists->GenreIds) : GenreMatch();
    int n = -1;  // known once the walk has ended
    if (feed.WalkEnded())
        n = feed.WaitForCount();
    int i = 0;
    QString folder, storedPath;  // the files of one folder follow each other
    ScanFiles files;
    while (feed.Next(files)) {
        for (qsizetype k = 0; k < files.ScanPaths.size(); ++k) {
            if (progress && progress->Cancelled())
                throw WorkCancelled();
            const QString& path = files.ScanPaths[k];
            if (n < 0 && (NameNeedsFileCount(path) || feed.WalkEnded()))
                n = feed.WaitForCount();
            ++i;
            if (folder.isEmpty() || !path.startsWith(folder) || path.indexOf(u'\\', folder.size()) >= 0) {
                folder = FolderOf(path);
                storedPath = StoredFolderText(folder);
            }
            // The disc's number is decided under the lock.
            named.Add(RowOf(path, 0,
                            NameTrack(path, i, std::max(n, i), plan.DiscName, kind == ScanKind::CD, plan.Options,
                                      files.TagBlocks[k], files.RichTags[k], &genres),
                            files.ScanSizes[k], storedPath));
        }
    }
}

// Writes the disc and its named files. The write lock is taken first; no
// question is asked and no message shown until it is released.
WriteOutcome WriteDisc(ScanEnvironment& env, ScanKind kind, ScanPlan plan, NamedTracks& named)
{
    WorkProgress* progress = env.Progress;
    WriteOutcome outcome;
    const int n = named.Count();
    ReportAdding(progress, n);
    Transaction tx(env.Conn);
    outcome.Refusal = Recheck(env, kind, plan);
    if (outcome.Refusal)
        return outcome;
    DeleteDiscById(env.Conn, plan.DiscID);
    InsertDisc(env.Conn, {plan.DiscID, plan.Identity, CleanText(plan.DiscName, false)});
    // A track that fails is missing, with a message after the commit; the scan goes on.
    TrackInserter inserter(env.Conn, [&](const TrackRow& row, const DbError&) {
        outcome.TrackErrors << QStringLiteral("SQL Error: ") + TrackInserter::TextWithValues(row);
    });
    if (progress && progress->Cancelled())
        throw WorkCancelled();
    if (named.Stage) {
        inserter.CopyStaged(*named.Stage, plan.DiscID, [&](int added) {
            if (!progress)
                return;
            progress->SetCount(added);
            if (progress->Cancelled())
                throw WorkCancelled();
        });
    }
    for (int i = 0; i < int(named.Rows.size()); ++i) {
        if (progress && progress->Cancelled())
            throw WorkCancelled();
        named.Rows[i].DiscID = plan.DiscID;
        inserter.Insert(named.Rows[i]);
        if (progress)
            progress->SetCount(i + 1);
    }
    inserter.Finish();
    if (progress) {
        progress->SetCount(n);
        if (!progress->BeginCommit())
            throw WorkCancelled();
    }
    tx.Commit();
    outcome.Added = n;
    return outcome;
}

}  // namespace

std::optional<ScanPlan> PlanScan(ScanKind kind, ScanEnvironment& env)
{
    ScanPlan plan;
    if (kind == ScanKind::Local) {
        const auto letter = env.Questions.ChooseLocalDrive(u'C');
        if (!letter)
            return std::nullopt;
        plan.Folder = QString(letter->toUpper()) + QStringLiteral(":\\");
    }
    const auto options = env.Questions.AskNamingOptions();
    if (!options)
        return std::nullopt;
    plan.Options = *options;
    if (kind == ScanKind::CD) {
        try {
            plan.Identity = TrimText(ReadDiscIdentity(env.Ui, env.Platform, env.CdDrive));
        } catch (const DbError&) {
            throw;
        } catch (const JukoraError& e) {
            env.Ui.Message(Ui::Kind::Error, e.Message(), Ui::Ok);
            return std::nullopt;
        }
        plan.Folder = QString(env.CdDrive.toUpper()) + QStringLiteral(":\\");
    } else {
        plan.Identity = plan.Folder;
    }
    // Read without the lock, for the questions; WriteDisc decides again.
    const DiscNumber disc = LookUpDisc(env.Conn, plan.Identity);
    plan.DiscID = disc.DiscID;
    plan.Rescan = disc.Known;
    if (disc.Known && env.Ui.Message(Ui::Kind::Warning, RescanQuestion, Ui::Yes | Ui::No) != Ui::Yes)
        return std::nullopt;
    if (kind == ScanKind::Local) {
        plan.DiscName = plan.Folder;
        return plan;
    }
    std::optional<QString> name;
    for (;;) {
        name = env.Ui.InputBox(QStringLiteral("Add Disc..."), QStringLiteral("Please enter a name for this disc"),
                               disc.DefaultName);
        if (!name)
            return std::nullopt;
        // A CD named like a drive root would pass for a local drive.
        if (!IsReservedDiscName(*name))
            break;
        env.Ui.Message(Ui::Kind::Warning, ReservedDiscNameWarning(*name), Ui::Ok);
    }
    if (DiscNameTaken(env.Conn, *name, plan.DiscID)) {
        env.Ui.Message(Ui::Kind::Warning, NameInUseWarning(*name), Ui::Ok);
        return std::nullopt;
    }
    plan.DiscName = *name;
    return plan;
}

namespace {

// The start and the end of a long name around "…", never splitting a
// character that takes two UTF-16 units.
QString ShortenedName(const QString& name, int longest)
{
    if (longest < 3 || name.size() <= longest)
        return name;
    qsizetype head = (longest - 1) / 2;
    qsizetype tail = name.size() - (longest - 1 - head);
    if (name[head].isLowSurrogate())
        --head;
    if (name[tail].isLowSurrogate())
        ++tail;
    return name.left(head) + QChar(0x2026) + name.mid(tail);
}

}  // namespace

QString UnreadableFoldersWarning(const QStringList& folders, int longestName)
{
    if (folders.isEmpty())
        return {};
    constexpr int Named = 3;
    QStringList named = folders.mid(0, Named);
    for (QString& folder : named)
        folder = ShortenedName(folder, longestName);
    QString text =
        QStringLiteral("%1 folders could not be read: ").arg(folders.size()) + named.join(QStringLiteral(", "));
    if (folders.size() > Named)
        text += QStringLiteral(", ...");
    return text;
}

std::optional<int> WalkAndWrite(ScanKind kind, ScanEnvironment& env, const ScanPlan& plan, QStringList* unreadable)
{
    std::optional<CancellableBusyWait> wait;
    if (env.Progress) {
        wait.emplace(env.Conn, *env.Progress);
        env.Progress->SetStage(QStringLiteral("Scanning ") + plan.DiscName + QStringLiteral("..."),
                               QStringLiteral("%1 files found"));
    }
    const CollectChoice choice{plan.Options.CollectAllAudio, plan.Options.ReadRichTags && plan.Options.UseTagInfo};
    ScanFeed feed(env.Platform, plan.Folder, env.FileTypes, env.Progress, choice);
    if (kind == ScanKind::CD)
        feed.WalkNow();
    else
        feed.StartWalking();
    if (kind == ScanKind::CD && env.Progress && env.Progress->Cancelled())
        throw WorkCancelled();
    NamedTracks named(env.Conn);
    NameFiles(env, kind, plan, feed, named);
    // The walk's files are freed beside the writing, which keeps one core busy.
    std::thread freeing;
    try {
        freeing = std::thread([taken = feed.ReleaseTaken()]() mutable { taken.clear(); });
    } catch (const std::system_error&) {
        // No thread to spare: the files were freed here.
    }
    const auto joinFreeing = qScopeGuard([&] {
        if (freeing.joinable())
            freeing.join();
    });
    WriteOutcome outcome;
    try {
        outcome = WriteDisc(env, kind, plan, named);
    } catch (const DbError&) {
        // A wait for another writer's lock that Cancel ended.
        if (env.Progress && env.Progress->Cancelled())
            throw WorkCancelled();
        throw;
    }
    if (outcome.Refusal) {
        env.Ui.Message(Ui::Kind::Warning, *outcome.Refusal, Ui::Ok);
        return std::nullopt;
    }
    for (const QString& error : outcome.TrackErrors)
        env.Ui.Message(Ui::Kind::Error, error, Ui::Ok);
    if (unreadable)
        *unreadable = feed.UnreadableFolders();
    return outcome.Added;
}

bool ScanDisc(ScanKind kind, ScanEnvironment& env)
{
    const auto plan = PlanScan(kind, env);
    if (!plan)
        return false;
    std::optional<int> added;
    QStringList unreadable;
    {
        BusyCursor busy(env.Ui);
        added = WalkAndWrite(kind, env, *plan, &unreadable);
    }
    if (!added)
        return false;
    env.Ui.Message(Ui::Kind::Information, QString::number(*added) + QStringLiteral(" tracks added"), Ui::Ok);
    if (const QString warning = UnreadableFoldersWarning(unreadable); !warning.isEmpty())
        env.Ui.Message(Ui::Kind::Warning, warning, Ui::Ok);
    return true;
}
