#pragma once

#include "scan/Naming.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;
struct CatalogLists;
class Platform;
class ScanQuestions;
class Ui;
class WorkProgress;

enum class ScanKind { CD, Local };

// What a scan needs of the workspace.
struct ScanEnvironment {
    // Qualified: the fields are named after their types.
    ::Ui& Ui;
    ::Platform& Platform;
    Connection& Conn;
    const QStringList& FileTypes;  // the catalogue's type words, "APP" last
    QChar CdDrive;
    ScanQuestions& Questions;
    // Long work reports here and may be cancelled (none: it runs to its end).
    WorkProgress* Progress = nullptr;
    // The genre list that rich tags' genres are matched to (none: no match).
    const CatalogLists* Lists = nullptr;
};

// What the questions of a scan settled: the disc and how to name its files.
struct ScanPlan {
    QString Identity;
    QString DiscName;
    QString Folder;
    qint64 DiscID = 0;
    bool Rescan = false;  // the disc was found and the rescan question said Yes
    NamingOptions Options;
};

// Runs a whole disc scan. Returns true when a disc was written, so the caller
// reloads its grid. The disc's old rows, its row and its tracks are written
// in one transaction, which first decides the disc's number, identity and
// name again under the write lock (Transaction.h); a track that fails is left
// out and reported after the commit, so an interrupted scan leaves the
// catalogue as it was. A database failure before the tracks throws DbError
// and changes nothing.
bool ScanDisc(ScanKind kind, ScanEnvironment& env);

// The two halves of ScanDisc, for a window that runs the second on a worker.
// The questions (the drive, the naming settings, the identity, the rescan
// question and the name): nullopt when the scan ends there.
std::optional<ScanPlan> PlanScan(ScanKind kind, ScanEnvironment& env);
// The walk and the writing; gives the number of files collected, after the
// "SQL Error: " messages of the tracks that failed; nullopt, after a warning,
// when another program stored the disc or its name meanwhile. A local
// drive's walk overlaps the naming; the write lock is taken once the walk
// has ended, for the inserts alone. With env.progress it reports as it goes,
// and a cancel before the commit throws WorkCancelled with nothing changed.
// `unreadable`, when given, receives the native folders the walk could not
// list (passed over).
std::optional<int> WalkAndWrite(ScanKind kind, ScanEnvironment& env, const ScanPlan& plan,
                                QStringList* unreadable = nullptr);

// "4 folders could not be read: /music/private, /music/a, /music/b, ...":
// the count and the first few; empty for none. With `longestName`, a folder
// named with more characters than that shows its start and its end around
// "…", so that a message box stays on the screen (a folder passed over for
// the path limit has a path of thousands of characters).
QString UnreadableFoldersWarning(const QStringList& folders, int longestName = 0);
