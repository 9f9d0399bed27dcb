#include "CatalogFixture.h"
#include "catalog/ConnectionString.h"
#include "catalog/DiscOperations.h"
#include "catalog/Id3Genres.h"
#include "catalog/NewCatalog.h"
#include "catalog/OpenCatalog.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ConnectionString, ReplacesEveryPlaceholderOnce)
{
    EXPECT_EQ(BuildConnectionString("A=<%PATH%>;B=<%PATH%>", "/x.mdb"), "A=/x.mdb;B=/x.mdb");
    EXPECT_EQ(BuildConnectionString("no placeholder", "/x.mdb"), "no placeholder");
    // A placeholder inside the path itself must stay as it is: inserted text is not searched
    // again, or the path would be put into itself.
    EXPECT_EQ(BuildConnectionString("D=<%PATH%>", "/odd<%PATH%>.mdb"), "D=/odd<%PATH%>.mdb");
    EXPECT_EQ(Connection::DataSource("Provider=Jet;Data Source=/a b/c.mdb;Persist Security Info=False"), "/a b/c.mdb");
}

TEST(ConnectionString, EveryCharacterOfThePathComesBack)
{
    const QString jet = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<%PATH%>;Persist Security Info=False";
    // Three templates (unquoted, double-quoted, single-quoted) meet six paths. The paths hold
    // separators, both kinds of quotes and outer spaces, and each must be read back unchanged
    // whatever quotes surround it.
    for (const QString& templ : {jet, QString("Data Source=\"<%PATH%>\";X=1"), QString("Data Source='<%PATH%>'")})
        for (const QString& path : {QString("/m/a;b.mdb"), QString("/m/say \"hi\".mdb"), QString("/m/it's;\"x\".mdb"),
                                    QString(" /m/spaced.mdb "), QString("/m/a=b.mdb"), QString("/m/plain.mdb")}) {
            const QString text = BuildConnectionString(templ, path);
            EXPECT_EQ(Connection::DataSource(text), path) << text.toStdString();
            // Keys ignore case, and a missing key gives an empty string, as in the two templates
            // without a Provider.
            EXPECT_EQ(ConnectionValue(text, "provider"), templ == jet ? "Microsoft.Jet.OLEDB.4.0" : "");
        }
    // The builder adds the quotes here, because without them the value would end at the semicolon
    // and read as "/m/a".
    EXPECT_EQ(BuildConnectionString(jet, "/m/a;b.mdb"),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"/m/a;b.mdb\";Persist Security Info=False");
    // Empty parts and parts without an equals sign are passed over, and the semicolon inside the
    // quotes does not split, so B is still found after them.
    EXPECT_EQ(ConnectionValue("A=1;;junk;Data Source = 'x;y' ;B=2", "b"), "2");
}

TEST(ConnectionString, ASemicolonInTheCatalogPathOpensThatFile)
{
    QTemporaryDir dir;
    CreateEmptyCatalog(dir.filePath("a"));
    CreateEmptyCatalog(dir.filePath("a;b.mdb"));
    Connection conn;
    conn.SetConnectionString(DataSourceText(dir.filePath("a;b.mdb")));
    conn.Open();
    Query q(conn);
    q.Prepare("INSERT INTO Discs VALUES (1, 'X', 'Disc')");
    q.Exec();
    conn.Close();
    for (const auto& [file, discs] : {std::pair{"a", "0"}, {"a;b.mdb", "1"}}) {
        Connection check;
        check.SetConnectionString(DataSourceText(dir.filePath(file)));
        check.Open();
        Query count(check);
        count.Prepare("SELECT count(*) AS N FROM Discs");
        count.Exec();
        count.Next();
        EXPECT_EQ(count.ValueText("N"), discs) << file;
    }
}

class NewCatalog : public BothEngines {};
JUKORA_ON_BOTH_ENGINES(NewCatalog);

TEST_P(NewCatalog, HoldsTheTablesAndTheId3Genres)
{
    CatalogFixture db(GetParam());
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Genres"), "192");
    EXPECT_EQ(db.Scalar("SELECT GenreText FROM Genres WHERE GenreID = 0"), "Blues");
    EXPECT_EQ(db.Scalar("SELECT GenreText FROM Genres WHERE GenreID = 17"), "Rock");
    EXPECT_EQ(db.Scalar("SELECT GenreText FROM Genres WHERE GenreID = 79"), "Hard Rock");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Discs"), "0");
    EXPECT_EQ(Id3GenreNames().size(), 192);
    // The fixture has already created a file at this path, so a second creation must throw.
    EXPECT_THROW(CreateEmptyCatalog(db.Path()), JukoraError) << "an existing file is never replaced";
}

class QueryOnBoth : public BothEngines {};
JUKORA_ON_BOTH_ENGINES(QueryOnBoth);

TEST_P(QueryOnBoth, ReadsNullsCountsRowsAndBindsValues)
{
    CatalogFixture db(GetParam());
    db.AddDisc(1, "id", "It's \"quoted\"");
    Query& q = db.CatalogQuery();
    q.Prepare("SELECT MAX(DiscID) AS MaxID, NULL AS Blank FROM Discs WHERE DiscName = ?");
    q.Bind(QString("it's \"QUOTED\""));
    q.Exec();
    EXPECT_EQ(q.RowCount(), 1);
    EXPECT_EQ(q.ValueText("maxid"), "") << "nothing is read before the first Next";
    ASSERT_TRUE(q.Next());
    EXPECT_EQ(q.ValueText("maxid"), "1") << "column names ignore case";
    EXPECT_EQ(q.ValueText("Blank"), "");
    EXPECT_EQ(q.ValueInt("Blank"), 0);
    q.Reset();

    // An empty Discs table gives an empty MAX, and a read past the end is empty.
    db.Exec("DELETE FROM Discs WHERE DiscID=1");
    q.Prepare("SELECT MAX(DiscID) AS MaxID FROM Discs");
    q.Exec();
    ASSERT_TRUE(q.Next());
    EXPECT_EQ(q.ValueText("MaxID"), "");
    EXPECT_FALSE(q.Next());
    EXPECT_FALSE(q.Next()) << "past the last row it stays there";
    EXPECT_EQ(q.ValueText("MaxID"), "");
    q.Reset();

    q.Prepare("SELECT * FROM NoSuchTable");
    EXPECT_THROW(q.Exec(), DbError);
    EXPECT_EQ(q.Text(), "SELECT * FROM NoSuchTable");
}

TEST(Connection, OpensOnlyExistingDatabases)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.mdb");
    const QString text = dir.filePath("text.mdb");
    const QString truncated = dir.filePath("truncated.mdb");
    {
        QFile f(text);
        f.open(QIODevice::WriteOnly);
        f.write("hello\n");
    }
    {
        CreateEmptyCatalog(truncated);
        QFile f(truncated);
        f.open(QIODevice::ReadWrite);
        // The cut keeps the genuine first 1000 bytes, so looking at the start of the file is not
        // enough to reject it.
        f.resize(1000);
    }
    for (const QString& path : {missing, text, truncated}) {
        Connection c;
        c.SetConnectionString("Data Source=" + path);
        EXPECT_THROW(c.Open(), DbError) << path.toStdString();
        EXPECT_FALSE(c.Connected());
    }
    EXPECT_FALSE(QFile::exists(missing)) << "opening never creates a file";
}

class OpenCatalogOnBoth : public BothEngines {};
JUKORA_ON_BOTH_ENGINES(OpenCatalogOnBoth);

TEST_P(OpenCatalogOnBoth, TellsTheOutcomesApart)
{
    CatalogLists lists;
    {
        CatalogFixture db(GetParam());
        EXPECT_EQ(OpenCatalogConnection(db.Conn(), db.ConnectionText(), lists), OpenOutcome::Success);
        EXPECT_EQ(lists.FileTypes, (QStringList{"CDA", "MP3", "WAV", "APP", "FLAC", "OGG", "OPUS", "M4A", "WMA"}));
        ASSERT_EQ(lists.GenreNames.size(), 192);
        EXPECT_EQ(lists.GenreNames.first(), "A Cappella");
        EXPECT_EQ(lists.GenreIds[lists.GenreNames.indexOf("Rock")], "17");
    }
    {
        CatalogFixture db(GetParam());
        db.Exec("DELETE FROM Genres");
        EXPECT_EQ(OpenCatalogConnection(db.Conn(), db.ConnectionText(), lists), OpenOutcome::Success);
        EXPECT_TRUE(lists.GenreNames.isEmpty());
    }
    {
        CatalogFixture db(GetParam());
        db.Exec("ALTER TABLE Genres RENAME COLUMN GenreText TO Name");
        EXPECT_EQ(OpenCatalogConnection(db.Conn(), db.ConnectionText(), lists), OpenOutcome::WrongFormat);
        EXPECT_TRUE(db.Conn().Connected()) << "after a wrong format the connection stays open";
    }
}

TEST(OpenCatalog, MissingFileCannotConnect)
{
    CatalogLists lists;
    {
        QTemporaryDir dir;
        Connection conn;
        EXPECT_EQ(OpenCatalogConnection(conn, "Data Source=" + dir.filePath("none.mdb"), lists),
                  OpenOutcome::CannotConnect);
        EXPECT_FALSE(conn.Connected());
    }
}

TEST(OpenCatalog, LockedCatalogueCannotConnect)
{
    CatalogFixture db;
    db.Exec("PRAGMA locking_mode = EXCLUSIVE");
    db.Exec("BEGIN EXCLUSIVE");
    Connection other;
    CatalogLists lists;
    EXPECT_EQ(OpenCatalogConnection(other, db.ConnectionText(), lists), OpenOutcome::CannotConnect);
    db.Exec("ROLLBACK");
}

class DiscOperations : public BothEngines {};
JUKORA_ON_BOTH_ENGINES(DiscOperations);

TEST_P(DiscOperations, NamesInUseIgnoreCaseAndTheExceptedDisc)
{
    CatalogFixture db(GetParam());
    db.AddDisc(1, "a", "Rock Disc");
    db.AddDisc(2, "b", "Jazz");
    EXPECT_TRUE(DiscNameInUse(db.Conn(), "rock disc"));
    EXPECT_FALSE(DiscNameInUse(db.Conn(), "rock disc", 1));
    EXPECT_TRUE(DiscNameInUse(db.Conn(), "JAZZ", 1));
    EXPECT_FALSE(DiscNameInUse(db.Conn(), "Blues"));
    EXPECT_FALSE(DiscNameInUse(db.Conn(), "x' OR '1'='1"));

    CatalogFixture::TrackRow row;
    row.DiscID = 1;
    db.AddTrack(row);
    row.DiscID = 2;
    db.AddTrack(row);
    DeleteDiscById(db.Conn(), 1);
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Tracks"), "1");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM Discs"), "1");
    EXPECT_EQ(db.Scalar("SELECT DiscID FROM Discs"), "2");
}

}  // namespace
