/*
 * Builds the throwaway catalogues that tests run on, either a file in a temporary folder or a
 * database on the test server. Each fixture first becomes a working file catalogue; for the server
 * engine it then copies a shared template database and moves its open connection there. The
 * helpers below write rows or run statements through short-lived queries on that connection. The
 * destructor closes the connection before it drops the server database.
 */
#include "CatalogFixture.h"

#include "catalog/ConnectionString.h"
#include "catalog/NewCatalog.h"
#include "workspace/MainSettings.h"

#include <QCoreApplication>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>

namespace {

const QString TemplateDatabase = QStringLiteral("jukora_test_template");

QString DatabaseAddress(const QString& database)
{
    QUrl url(CatalogFixture::TestServer());
    // Only the path is replaced, so the host and any query items of the server's address carry
    // over to the new database.
    url.setPath(QLatin1Char('/') + database);
    return url.toString();
}

// Every server catalogue of the tests is a copy of one laid out by "new":
// copying a database is faster than laying one out.
void EnsureTemplate(Query& admin)
{
    admin.Prepare(QStringLiteral("SELECT count(*) AS Found FROM pg_database WHERE datname = ?"));
    admin.Bind(TemplateDatabase);
    admin.Exec();
    admin.Next();
    // The template outlives the fixture that made it, so later fixtures on the same server stop
    // here.
    if (admin.ValueInt(QStringLiteral("Found")) > 0)
        return;
    // PostgreSQL takes no bound parameter for a database name, so it is joined into the text.
    admin.Prepare(QStringLiteral("CREATE DATABASE ") + TemplateDatabase);
    admin.Exec();
    CreateEmptyCatalog(DatabaseAddress(TemplateDatabase));
}

}  // namespace

QString CatalogFixture::TestServer() { return qEnvironmentVariable("JUKORA_TEST_SERVER"); }

void CatalogFixture::AdminExec(const QString& sql)
{
    // Opens a connection of its own, so it also works in the destructor, where the fixture's
    // connection is already gone.
    Connection admin;
    admin.SetConnectionString(QStringLiteral("Data Source=") + TestServer());
    admin.Open();
    Query q(admin);
    q.Prepare(sql);
    q.Exec();
}

void BothEngines::SetUp()
{
    if (GetParam() == CatalogEngine::Server && CatalogFixture::TestServer().isEmpty())
        GTEST_SKIP() << "no test server: JUKORA_TEST_SERVER is not set (scripts/test starts one)";
}

std::string CatalogEngineName(const ::testing::TestParamInfo<CatalogEngine>& info)
{
    // These become part of the test names, where GoogleTest allows only letters, digits and
    // underscores.
    return info.param == CatalogEngine::File ? "File" : "Server";
}

// The file constructor runs to its end first, so if creating the server database throws, the
// destructor still runs and cleans up.
CatalogFixture::CatalogFixture(CatalogEngine engine) : CatalogFixture(QStringLiteral("FileCatalog.mdb"))
{
    if (engine == CatalogEngine::Server && !TestServer().isEmpty())
        CreateServerDatabase();
}

void CatalogFixture::CreateServerDatabase()
{
    static std::atomic<int> serial{0};
    // The process id keeps parallel test programs apart and the serial keeps fixtures within one
    // apart: process 4711 makes jukora_test_4711_1, then jukora_test_4711_2.
    const QString name = QStringLiteral("jukora_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
    {
        Connection admin;
        admin.SetConnectionString(QStringLiteral("Data Source=") + TestServer());
        admin.Open();
        Query q(admin);
        // One test program lays the template out; the others wait for it.
        q.Prepare(QStringLiteral("SELECT pg_advisory_lock(7418915302147616002)"));
        q.Exec();
        EnsureTemplate(q);
        // The lock belongs to the session, so if EnsureTemplate throws, the end of the admin
        // connection releases it and the waiting programs go on.
        q.Prepare(QStringLiteral("SELECT pg_advisory_unlock(7418915302147616002)"));
        q.Exec();
        q.Prepare(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, TemplateDatabase));
        q.Exec();
    }
    // Set only once the database exists, because OnServer and the drop in the destructor go by
    // this name.
    database_ = name;
    path_ = DatabaseAddress(name);
    // The query lets go of its statement before the connection closes. Both objects are kept and
    // reopened rather than replaced, so query_ still refers to the right connection; path_ must
    // already hold the new address, since ConnectionText reads it.
    query_->Reset();
    conn_->Close();
    conn_->SetConnectionString(ConnectionText());
    conn_->Open();
}

CatalogFixture::CatalogFixture(const QString& fileName)
    : path_(dir_.filePath(fileName)), conn_(std::make_unique<Connection>()), query_(std::make_unique<Query>(*conn_))
{
    // Checked before anything is written; path_ was only put together as text.
    if (!dir_.isValid())
        throw JukoraError(QStringLiteral("No temporary folder for the test catalog"));
    CreateEmptyCatalog(path_);
    conn_->SetConnectionString(ConnectionText());
    conn_->Open();
}

CatalogFixture::~CatalogFixture()
{
    // The query goes first because it was made over the connection, and both go before the drop.
    // FORCE ends sessions that others still hold on the database.
    query_.reset();
    conn_.reset();
    if (OnServer()) {
        try {
            AdminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database_));
        } catch (const std::exception&) {
            // The cluster is thrown away at the end anyway.
        }
    }
}

QString CatalogFixture::ConnectionText() const
{
    return BuildConnectionString(MainSettings::DefaultConnectionTemplate(), path_);
}

void CatalogFixture::AddDisc(qint64 id, const QString& discNo, const QString& name)
{
    Query q(*conn_);
    q.Prepare(QStringLiteral("INSERT INTO Discs VALUES (?, ?, ?)"));
    q.Bind(id);
    q.Bind(discNo);
    q.Bind(name);
    q.Exec();
}

void CatalogFixture::AddTrack(const TrackRow& row)
{
    Query q(*conn_);
    q.Prepare(QStringLiteral("INSERT INTO Tracks VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The order must match the table's columns, since the INSERT names none.
    for (const QVariant& v :
         {QVariant(row.FileName), QVariant(row.DiscID), QVariant(row.Artist), QVariant(row.Track), QVariant(row.Album),
          QVariant(row.Genre1), QVariant(row.Genre2), QVariant(row.Genre3), QVariant(row.FileSize), QVariant(row.Path)})
        q.Bind(v);
    q.Exec();
}

void CatalogFixture::Exec(const QString& sql)
{
    Query q(*conn_);
    q.Prepare(sql);
    q.Exec();
}

void CatalogFixture::AddDiscsAndTracks(const std::vector<DiscRow>& discs, const std::vector<qint64>& trackDiscs,
                                       const QString& title)
{
    for (const DiscRow& disc : discs)
        AddDisc(disc.Id, disc.DiscNo, disc.Name);
    for (const qint64 disc : trackDiscs) {
        TrackRow row;
        row.DiscID = disc;
        row.Track = title;
        AddTrack(row);
    }
}

void CatalogFixture::RefuseTrackInsert(const QString& fileName, bool allBut)
{
    // A CHECK states which rows may enter, a trigger which rows to refuse, so the operators are
    // opposite. For "a.mp3" without allBut, the CHECK demands FileName <> 'a.mp3' and the trigger
    // fires on FileName = 'a.mp3'. PostgreSQL also tests the rows already present when the
    // constraint is added, so they must satisfy it. The name is pasted into the SQL and must hold
    // no single quote.
    if (OnServer())
        Exec(QStringLiteral("ALTER TABLE Tracks ADD CONSTRAINT refuse CHECK (FileName::text %1 '%2')")
                 .arg(allBut ? QStringLiteral("=") : QStringLiteral("<>"), fileName));
    else
        Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Tracks WHEN NEW.FileName %1 '%2'"
                            " BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(allBut ? QStringLiteral("<>") : QStringLiteral("="), fileName));
}

QString CatalogFixture::Scalar(const QString& sql)
{
    Query q(*conn_);
    q.Prepare(sql);
    q.Exec();
    q.Next();
    return q.ValueText(0);
}
