#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

class Connection;
class Platform;
class Query;
class ScanQuestions;
class Ui;

enum class ScanKind { CD, Local };

// The kind of scan a command starts: ScanDisc1 and spdScanCD scan the CD,
// every other sender a local drive.
ScanKind ScanKindOfSender(const QString& senderObjectName);

// What a scan needs of the window (or of the companion command).
struct ScanEnvironment {
    Ui& ui;
    Platform& platform;
    Connection& conn;
    Query& qry;
    const QStringList& fileTypes;  // the catalogue's type words, "APP" last
    QChar cdDrive;
    ScanQuestions& questions;
};

// Runs a whole disc scan. Returns true when a disc was written, so the caller
// reloads its grid. The disc's old rows, its row and its tracks are written
// in one transaction, after the walk, which decides the disc's number, its
// identity and its name again under the write lock (Transaction.h); a track
// that fails is left out and reported after the commit, so an interrupted
// scan leaves the catalogue as it was. A database failure before the tracks
// throws DbError and changes nothing.
bool ScanDisc(ScanKind kind, ScanEnvironment& env);
