#include "CatalogFixture.h"
#include "CommitDroppingProxy.h"
#include "catalog/BatchInsert.h"
#include "catalog/CatalogAddress.h"
#include "catalog/NewCatalog.h"
#include "catalog/OpenCatalog.h"
#include "catalog/ServerConnection.h"
#include "catalog/ServerStatement.h"
#include "catalog/Transaction.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerStatement, ParametersAreNumberedAndTextKeysSortAsTheFileSortsThem)
{
    struct Case {
        const char* Text;
        const char* Server;
    };
    const Case cases[] = {
        {"DELETE FROM Tracks WHERE DiscID=?", "DELETE FROM Tracks WHERE DiscID=$1"},
        {"SELECT * FROM Tracks AS T WHERE T.Track = ? AND Album = ?",
         "SELECT * FROM Tracks AS T WHERE T.Track = $1 AND Album = $2"},
        {"SELECT '[x] ?' AS \"A?\" FROM Discs WHERE DiscName = 'it''s ?'",
         "SELECT '[x] ?' AS \"A?\" FROM Discs WHERE DiscName = 'it''s ?'"},
        {"SELECT * FROM Genres ORDER BY GenreText",
         "SELECT * FROM Genres ORDER BY lower(GenreText::text COLLATE \"C\") ASC NULLS FIRST"},
        {"SELECT T.Track FROM Tracks AS T\nORDER BY D.DiscID DESC, T.Album DESC, T.rowid ASC",
         "SELECT T.Track FROM Tracks AS T\nORDER BY D.DiscID DESC NULLS LAST, lower(T.Album::text COLLATE \"C\") "
         "DESC NULLS LAST, T.rowid ASC NULLS FIRST"},
        {"SELECT (SELECT COUNT(*) FROM Tracks ORDER BY Track) AS N FROM Discs",
         "SELECT (SELECT COUNT(*) FROM Tracks ORDER BY Track) AS N FROM Discs"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerStatementText(c.Text), c.Server) << c.Text;
}

TEST(CatalogAddress, ServerAddressesAndNames)
{
    EXPECT_TRUE(IsServerAddress("postgresql://nas/music"));
    EXPECT_TRUE(IsServerAddress("POSTGRES:///music?host=/run/postgresql"));
    EXPECT_FALSE(IsServerAddress("/home/me/FileCatalog.mdb"));
    EXPECT_EQ(ServerConnInfo("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=postgresql://nas/music"),
              "postgresql://nas/music");
    EXPECT_EQ(ServerConnInfo("Provider=PostgreSQL;Data Source=host=nas dbname=music"), "host=nas dbname=music");
    EXPECT_EQ(ServerConnInfo("Provider=PostgreSQL;Data Source=music"), "dbname='music'");
    EXPECT_EQ(ServerConnInfo("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/x/FileCatalog.mdb"), std::nullopt);
    EXPECT_EQ(ShownCatalogPath("postgresql://me:secret@nas/music?password=x&sslmode=require"),
              "postgresql://me:*****@nas/music?password=*****&sslmode=require");
    Connection none;
    EXPECT_EQ(CatalogDisplayName(none, "/x/y/FileCatalog.mdb"), "FileCatalog.mdb");
}

// With no connection open (the server refused it), the title and About take
// the name from the address: never with its password.
TEST(CatalogAddress, TheNameShownWithoutAConnectionHidesAPassword)
{
    const Connection none;
    const struct {
        const char* Address;
        const char* Shown;
    } cases[] = {
        {"postgresql://nas/music?password=secret", "music?password=*****"},
        {"postgresql://me:secret@nas", "me:*****@nas"},
        {"postgres://nas/music?sslmode=require&PASSWORD=secret&user=me",
         "music?sslmode=require&PASSWORD=*****&user=me"},
        {"host=nas dbname=music password=secret", "host=nas dbname=music password=*****"},
        {"host=nas password = 'se cr\\'et' dbname=music", "host=nas password = ***** dbname=music"},
        {"C:\\Music\\FileCatalog.mdb", "FileCatalog.mdb"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CatalogDisplayName(none, c.Address), c.Shown) << c.Address;
        EXPECT_FALSE(ShownCatalogPath(c.Address).contains("secret")) << c.Address;
    }
}

class ServerOnly : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (CatalogFixture::TestServer().isEmpty())
            GTEST_SKIP() << "no test server: JUKORA_TEST_SERVER is not set (scripts/test starts one)";
    }
};

TEST_F(ServerOnly, FailuresSpeakAsTheFilesDo)
{
    CatalogFixture db(CatalogEngine::Server);
    CatalogLists lists;
    Connection conn;

    QString missing = db.Path();
    missing.replace("jukora_test_", "jukora_none_");
    EXPECT_EQ(OpenCatalogConnection(conn, "Data Source=" + missing, lists), OpenOutcome::CannotConnect);
    EXPECT_TRUE(conn.ServerOpenError().contains("does not exist")) << conn.ServerOpenError().toStdString();
    EXPECT_TRUE(OpenFailureMessage(OpenOutcome::CannotConnect, missing, conn.ServerOpenError())
                    .startsWith("Unable to connect to the catalog " + missing + "\n"));

    const QString withPassword = QString(db.Path()).replace("postgresql://", "postgresql://jukora:secret@");
    EXPECT_EQ(OpenCatalogConnection(conn, "Data Source=" + withPassword, lists), OpenOutcome::CannotConnect);
    EXPECT_TRUE(conn.ServerOpenError().contains("~/.pgpass")) << conn.ServerOpenError().toStdString();
    EXPECT_TRUE(conn.ServerOpenError().contains("PGPASSFILE"));
    EXPECT_FALSE(OpenFailureMessage(OpenOutcome::CannotConnect, withPassword).contains("secret"));

    db.Exec("DROP TABLE Genres");
    EXPECT_EQ(OpenCatalogConnection(conn, db.ConnectionText(), lists), OpenOutcome::WrongFormat);

    // The site's template names the engine; the title shows the database.
    const QString name = db.Path().section('/', 3).section('?', 0, 0);
    EXPECT_EQ(OpenCatalogConnection(conn, "Provider=PostgreSQL;Data Source=" + db.Path(), lists),
              OpenOutcome::WrongFormat);
    EXPECT_EQ(CatalogDisplayName(conn, db.Path()), name);
    EXPECT_THROW(CreateEmptyCatalog(db.Path()), CatalogExistsError) << "tables that are there are never replaced";
}

TEST_F(ServerOnly, NewRefusesADatabaseThatFoldsMoreThanAToZ)
{
    CatalogFixture db(CatalogEngine::Server);
    QString address = db.Path();
    const QString name = address.section('/', 3).section('?', 0, 0) + "_utf8";
    address.replace(address.section('/', 3).section('?', 0, 0), name);
    CatalogFixture::AdminExec("CREATE DATABASE " + name +
                              " TEMPLATE template0 ENCODING 'UTF8' LC_CTYPE 'C.UTF-8' "
                              "LC_COLLATE 'C.UTF-8'");
    try {
        CreateEmptyCatalog(address);
        ADD_FAILURE() << "a C.UTF-8 database was taken";
    } catch (const JukoraError& e) {
        EXPECT_TRUE(e.Message().contains("--locale=C")) << e.Message().toStdString();
    }
    CatalogFixture::AdminExec("DROP DATABASE " + name + " WITH (FORCE)");
}

// Names that a locale or ICU collation would order differently.
const QStringList TrickyNames = {"zeta", "Zebra",  "_under", "a b",    "a-b",    "ab", "Ab",     "aB",    "10",
                                 "9",    "Éclair", "éclair", "eclair", "Ölfass", "oz", "~tilde", "Ärger", ""};

QStringList Listing(CatalogFixture& db, const QString& sql)
{
    QStringList rows;
    Query& q = db.CatalogQuery();
    q.Prepare(sql);
    q.Exec();
    while (q.Next())
        rows << q.ValueText(0);
    q.Reset();
    return rows;
}

TEST_F(ServerOnly, TextComparesAndSortsAsInTheFile)
{
    CatalogFixture file(CatalogEngine::File);
    CatalogFixture server(CatalogEngine::Server);
    for (CatalogFixture* db : {&file, &server})
        for (int i = 0; i < TrickyNames.size(); ++i)
            db->AddDisc(i + 1, "id", TrickyNames[i]);
    for (const char* sql : {"SELECT DiscName FROM Discs ORDER BY DiscName ASC, DiscID ASC",
                            "SELECT DiscName FROM Discs ORDER BY DiscName DESC, DiscID DESC"}) {
        const QStringList expected = Listing(file, sql);
        EXPECT_EQ(Listing(server, sql), expected) << sql;
    }
    for (const char* name : {"ZETA", "ÉCLAIR", "Éclair", "eclair", "AB", "ölfass"}) {
        const QString sql = QStringLiteral("SELECT count(*) FROM Discs WHERE DiscName = '%1'").arg(name);
        EXPECT_EQ(server.Scalar(sql), file.Scalar(sql)) << name;
    }
}

TEST_F(ServerOnly, WritersTakeTheLockFirstAndWaitForEachOther)
{
    CatalogFixture db(CatalogEngine::Server);
    Connection other;
    other.SetConnectionString(db.ConnectionText());
    other.Open();
    Query otherQuery(other);
    otherQuery.Prepare("SET lock_timeout = '50ms'");
    otherQuery.Exec();

    Transaction first(db.Conn());
    EXPECT_THROW(Transaction second(other), DbError) << "the second writer waits for the first";
    EXPECT_FALSE(other.InTransaction());
    first.Commit();
    Transaction second(other);
    second.Commit();
}

TEST_F(ServerOnly, LostConnectionInATransactionChangesNothingAndSaysSo)
{
    CatalogFixture db(CatalogEngine::Server);
    db.AddDisc(1, "id", "Old");
    CatalogFixture::TrackRow row;
    db.AddTrack(row);
    const QString pid = db.Scalar("SELECT pg_backend_pid()");
    try {
        Transaction tx(db.Conn());
        db.Exec("DELETE FROM Tracks WHERE DiscID=1");
        CatalogFixture::AdminExec("SELECT pg_terminate_backend(" + pid + ")");
        db.Exec("INSERT INTO Discs VALUES (2, 'x', 'New')");
        tx.Commit();
        ADD_FAILURE() << "a lost connection went unnoticed";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.Message().contains("connection to the catalog server was lost")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("Nothing of the unfinished change was stored"));
    }
    // The next operation finds the server again; the old disc is whole.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Tracks"), "1");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Discs"), "1");
}

TEST_F(ServerOnly, AConnectionLostAtTheCommitSaysTheChangeMayBeStored)
{
    CatalogFixture db(CatalogEngine::Server);
    const CommitDroppingProxy proxy(db.Path());
    Connection conn;
    conn.SetConnectionString("Data Source=" + proxy.Address());
    conn.Open();
    try {
        Transaction tx(conn);
        Query q(conn);
        q.Prepare("INSERT INTO Discs VALUES (7, 'x', 'Stored')");
        q.Exec();
        tx.Commit();
        ADD_FAILURE() << "a lost connection went unnoticed";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Message(), "The connection to the catalog server was lost while the change was being "
                               "committed; it may have been stored. Reload to see.");
    }
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Discs WHERE DiscID = 7"), "1") << "the change was in fact stored";

    // The next operation connects again and says, once, that what is shown
    // should be read afresh.
    EXPECT_FALSE(conn.Server()->TakeReloadDue());
    Query again(conn);
    again.Prepare("SELECT count(*) AS N FROM Discs");
    again.Exec();
    again.Next();
    EXPECT_EQ(again.ValueText("N"), "1");
    again.Reset();
    EXPECT_TRUE(conn.Server()->TakeReloadDue());
    EXPECT_FALSE(conn.Server()->TakeReloadDue());
    conn.Close();
}

TEST_F(ServerOnly, BatchedRowsFailAlone)
{
    CatalogFixture db(CatalogEngine::Server);
    std::vector<qint64> failed;
    {
        Transaction tx(db.Conn());
        BatchInsert rows(db.Conn(), "Discs", 3,
                         [&](const BatchInsert::Row& r, const DbError&) { failed.push_back(r[0].toLongLong()); });
        for (qint64 id = 1; id <= 2500; ++id)
            rows.Add(
                {id == 300 || id == 1700 ? (qint64(1) << 40) + id : id, QString("id"), QString("Disc %1").arg(id)});
        rows.Flush();
        tx.Commit();
    }
    EXPECT_EQ(failed, (std::vector<qint64>{(qint64(1) << 40) + 300, (qint64(1) << 40) + 1700}));
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Discs"), "2498");
}

}  // namespace
