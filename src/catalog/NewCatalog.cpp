#include "catalog/NewCatalog.h"

#include "catalog/CatalogAddress.h"
#include "catalog/Id3Genres.h"
#include "catalog/ServerCatalog.h"
#include "platform/Errors.h"
#include "platform/NativeNames.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Text columns ignore letter case in equality and ORDER BY, as the catalogue's
// lookups by disc name, track, album and artist expect.
const char* const SchemaStatements[] = {
    "CREATE TABLE Discs (DiscID INTEGER, DiscNo TEXT COLLATE NOCASE, DiscName TEXT COLLATE NOCASE)",
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one statement over three lines
    "CREATE TABLE Tracks (FileName TEXT COLLATE NOCASE, DiscID INTEGER, Artist TEXT COLLATE NOCASE,"
    " Track TEXT COLLATE NOCASE, Album TEXT COLLATE NOCASE, Genre1 INTEGER, Genre2 INTEGER,"
    " Genre3 INTEGER, FileSize TEXT COLLATE NOCASE, Path TEXT COLLATE NOCASE)",
    "CREATE TABLE Genres (GenreID INTEGER, GenreText TEXT COLLATE NOCASE)",
    "CREATE INDEX TracksByDisc ON Tracks (DiscID)",
    "CREATE INDEX DiscsById ON Discs (DiscID)",
    "CREATE INDEX DiscsByNo ON Discs (DiscNo)",
    "CREATE INDEX DiscsByName ON Discs (DiscName)",
};

class NewDatabase {
public:
    // path is the file being built and shownPath the name that was asked for, so the messages made
    // here leave out the temporary name.
    NewDatabase(const QString& path, const QString& shownPath) : path_(path), shown_(shownPath) {}
    // Closing with the transaction still open rolls it back; a null handle is accepted.
    ~NewDatabase() { sqlite3_close_v2(db_); }

    void Open()
    {
        if (sqlite3_open_v2(NativeBytes(path_).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            Fail();
    }

    void Exec(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail();
    }

    void InsertGenres()
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, "INSERT INTO Genres VALUES (?, ?)", -1, &stmt, nullptr) != SQLITE_OK)
            Fail();
        const QStringList& names = Id3GenreNames();
        bool ok = true;
        for (int id = 0; ok && id < names.size(); ++id) {
            const QByteArray text = names[id].toUtf8();
            ok = sqlite3_bind_int(stmt, 1, id) == SQLITE_OK &&
                 sqlite3_bind_text(stmt, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
                 sqlite3_step(stmt) == SQLITE_DONE && sqlite3_reset(stmt) == SQLITE_OK;
        }
        if (!ok) {
            const QString message = Message();
            sqlite3_finalize(stmt);
            throw JukoraError(message);
        }
        sqlite3_finalize(stmt);
    }

private:
    QString Message() const
    {
        const QString engine = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
        return QStringLiteral("Unable to create the catalog %1: %2").arg(shown_, engine);
    }
    [[noreturn]] void Fail() const { throw JukoraError(Message()); }

    QString path_;
    QString shown_;
    sqlite3* db_ = nullptr;
};

void FillNewCatalog(const QString& path, const QString& shownPath)
{
    // The handle closes when this returns or throws, so the caller renames or removes a file this
    // code no longer has open.
    NewDatabase db(path, shownPath);
    db.Open();
    db.Exec("BEGIN");
    for (const char* sql : SchemaStatements)
        db.Exec(sql);
    db.InsertGenres();
    db.Exec("COMMIT");
}

// Gives the finished file its name, unless a file of that name appeared
// meanwhile: "never overwrite" holds even against another program.
bool MoveIntoPlace(const QByteArray& from, const QByteArray& to, int* error)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    *error = errno;
    // These two codes can mean that the no-replace flag is not supported here; any other, such as
    // EEXIST, is the final answer.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without that rename: a second link, then the first goes.
    if (::link(from.constData(), to.constData()) != 0) {
        *error = errno;
        // link also fails with EEXIST when the name is taken, so the caller sees the same code
        // from either way.
        return false;
    }
    ::unlink(from.constData());
    return true;
}

}  // namespace

void CreateEmptyCatalog(const QString& path)
{
    if (IsServerAddress(path))
        return CreateServerCatalog(path);
    // By the path's bytes throughout: a name that is not UTF-8 is created
    // exactly as given, and messages show it readably.
    const QFileInfo info(path);
    const QString shown = ReadableText(path);
    struct stat st {};
    if (::lstat(NativeBytes(path).constData(), &st) == 0)
        throw CatalogExistsError(QStringLiteral("The catalog %1 exists already").arg(shown));
    // Built under a name of its own beside it, so that the name holds a whole
    // catalogue or nothing, even when the command is killed half-way.
    QString building;
    for (int attempt = 0; attempt < 100 && building.isEmpty(); ++attempt) {
        const QString candidate = info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                                  QStringLiteral(".new-") + QString::number(QRandomGenerator::global()->generate(), 16);
        const int fd = ::open(NativeBytes(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            building = candidate;
        } else if (errno != EEXIST) {
            throw JukoraError(QStringLiteral("Unable to create the catalog %1: %2")
                                  .arg(shown, QString::fromLocal8Bit(std::strerror(errno))));
        }
    }
    if (building.isEmpty())
        throw JukoraError(QStringLiteral("Unable to create the catalog %1").arg(shown));
    try {
        FillNewCatalog(building, shown);
        int error = 0;
        if (!MoveIntoPlace(NativeBytes(building), NativeBytes(path), &error)) {
            if (error == EEXIST)
                throw CatalogExistsError(QStringLiteral("The catalog %1 exists already").arg(shown));
            throw JukoraError(QStringLiteral("Unable to create the catalog %1: %2")
                                  .arg(shown, QString::fromLocal8Bit(std::strerror(error))));
        }
    } catch (...) {
        ::unlink(NativeBytes(building).constData());
        throw;
    }
}
