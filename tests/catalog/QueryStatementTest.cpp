#include "CatalogFixture.h"
#include "platform/NativeNames.h"

#include <sqlite3.h>

namespace {

// The statements the engine holds compiled for a connection.
QStringList Compiled(const Connection& conn)
{
    QStringList texts;
    for (sqlite3_stmt* s = sqlite3_next_stmt(conn.Handle(), nullptr); s; s = sqlite3_next_stmt(conn.Handle(), s))
        texts << QString::fromUtf8(sqlite3_sql(s));
    return texts;
}

void Insert(Query& q, const QVariantList& values)
{
    q.Prepare("INSERT INTO Genres VALUES (?, ?)");
    for (const QVariant& v : values)
        q.Bind(v);
    q.Exec();
}

// A query keeps one compiled statement while its text stays, binds only the
// values of each run (values it is not given are NULL, never the last run's),
// and compiles afresh for a new text and after the catalogue is reopened.
TEST(QueryStatement, KeptWhileTheTextStays)
{
    CatalogFixture db;
    db.Exec("DELETE FROM Genres");
    db.Exec("CREATE TRIGGER refuse BEFORE INSERT ON Genres WHEN NEW.GenreText = 'Again'"
            " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Query q(db.Conn());
    Insert(q, {1, "Rock"});
    Insert(q, {2, "Pop"});
    Insert(q, {3});
    EXPECT_EQ(Compiled(db.Conn()), QStringList{"INSERT INTO Genres VALUES (?, ?)"});
    EXPECT_EQ(db.Scalar("SELECT group_concat(GenreID || '=' || ifnull(GenreText, 'NULL')) FROM Genres"),
              "1=Rock,2=Pop,3=NULL");

    // A failed run leaves the statement ready for the next.
    EXPECT_THROW(Insert(q, {1, "Again"}), DbError);
    Insert(q, {4, "Jazz"});
    // New values for the same text, without building the text again.
    q.ClearBindings();
    q.Bind(5);
    q.Bind("Blues");
    q.Exec();
    EXPECT_EQ(db.Scalar("SELECT GenreText FROM Genres WHERE GenreID=5"), "Blues");
    EXPECT_EQ(Compiled(db.Conn()), QStringList{"INSERT INTO Genres VALUES (?, ?)"});

    q.Prepare("SELECT GenreText FROM Genres WHERE GenreID=?");
    q.Bind(4);
    q.Exec();
    q.Next();
    EXPECT_EQ(q.ValueText("GenreText"), "Jazz");
    q.Reset();
    EXPECT_EQ(Compiled(db.Conn()), QStringList{"SELECT GenreText FROM Genres WHERE GenreID=?"});

    db.Conn().Close();
    db.Conn().Open();
    // Compiled again on the new connection, with this run's value alone.
    q.Prepare("SELECT GenreText FROM Genres WHERE GenreID=?");
    q.Bind(2);
    q.Exec();
    q.Next();
    EXPECT_EQ(q.ValueText("GenreText"), "Pop");
    q.Reset();
}

class QueryText : public BothEngines {};
JUKORA_ON_BOTH_ENGINES(QueryText);

// A text that stands for bytes that are not UTF-8 (an argument, a settings
// value) is stored in the readable form the scan gives such names.
TEST_P(QueryText, BytesThatAreNotUtf8AreStoredInTheReadableForm)
{
    CatalogFixture db(GetParam());
    db.Exec("DELETE FROM Genres");
    Query q(db.Conn());
    Insert(q, {1, NativeText("Caf\xe9 50%")});
    Insert(q, {2, QString::fromUtf8("Caf\xc3\xa9 50%")});
    EXPECT_EQ(db.Scalar("SELECT GenreText FROM Genres WHERE GenreID = 1"), "Caf%E9 50%25");
    EXPECT_EQ(db.Scalar("SELECT GenreText FROM Genres WHERE GenreID = 2"), QString::fromUtf8("Caf\xc3\xa9 50%"));
}

}  // namespace
