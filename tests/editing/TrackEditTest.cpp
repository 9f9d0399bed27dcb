/*
 * Checks that editing one track or a batch of them changes the intended rows of Tracks, and that a
 * grid row is patched to show what was stored. Each parameterised case runs once per database
 * engine. SetUp adds two discs and a short genre list, Add stores rows, the update under test runs
 * on the same connection, and Rows reads the table back as one text in a fixed order. Comparing
 * whole tables also shows rows that should have stayed untouched.
 */
#include "editing/TrackEdit.h"

#include "../browser/GridRows.h"
#include "CatalogFixture.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace gridrows;

namespace {

class TrackEditTest : public BothEngines {
protected:
    void SetUp() override
    {
        BothEngines::SetUp();
        // The two lists run in parallel: the name at an index has its id, as text, at the same
        // index. Rock is therefore 2, Blues 0, and the empty name -1.
        lists.GenreNames = {"", "Blues", "Rock"};
        lists.GenreIds = {"-1", "0", "2"};  // ids the grid can show: below the count
        db.AddDisc(1, "N1", "Disc A");
        db.AddDisc(2, "N2", "Disc B");
    }
    void Add(const QString& track, const QString& album, const QString& artist, qint64 disc = 1, int genre = 0)
    {
        CatalogFixture::TrackRow row;
        row.Track = track;
        row.Album = album;
        row.Artist = artist;
        row.DiscID = disc;
        // One id fills all three genre columns, so an edit of Genre1 alone shows up as 2|0|0.
        row.Genre1 = row.Genre2 = row.Genre3 = genre;
        db.AddTrack(row);
    }
    QString Rows(const QString& where = "1=1")
    {
        Query q(db.Conn());
        // The condition is pasted in as SQL, so callers pass literal text. Sorting by DiscID and
        // Track keeps the result independent of the order in which an engine returns rows.
        q.Prepare("SELECT Track, Album, Artist, Genre1, Genre2, Genre3, DiscID FROM Tracks WHERE " + where +
                  " ORDER BY DiscID, Track");
        q.Exec();
        QStringList out;
        while (q.Next()) {
            QStringList f;
            // Seven is the number of columns selected above; the two must change together.
            for (int i = 0; i < 7; ++i)
                f << q.ValueText(i);
            out << f.join('|');
        }
        return out.join('\n');
    }

    CatalogFixture db{GetParam()};
    CatalogLists lists;
};

JUKORA_ON_BOTH_ENGINES(TrackEditTest);

TEST_P(TrackEditTest, GenreIdsAreLookedUpByNameWithoutCase)
{
    EXPECT_EQ(LookupGenreId(lists, "Rock"), 2);
    EXPECT_EQ(LookupGenreId(lists, "rOCK"), 2);
    EXPECT_EQ(LookupGenreId(lists, "Jazz"), -1);
    EXPECT_EQ(LookupGenreId(lists, "<Application>"), -1);
    EXPECT_EQ(LookupGenreId(lists, ""), -1) << "the list's own empty name";
    // With 99 beside the empty name the same lookup gives 99, so the earlier -1 came from the list
    // and was not the answer for an unknown name.
    lists.GenreIds[0] = "99";
    EXPECT_EQ(LookupGenreId(lists, ""), 99);
}

TEST_P(TrackEditTest, SingleEditChangesTheTrackOnEveryDiscCleaned)
{
    Add("Song", "Album", "Artist", 1);
    Add("Song", "Album", "Artist", 2);
    Add("Song", "Other", "Artist", 2);
    // The track is cut at its dot, the album is trimmed before its quotes turn into spaces (hence
    // the space left after Hi), and the apostrophe is dropped. "rock" becomes 2; the empty name
    // and the unknown Jazz become -1.
    const TrackChange change{"Mr. Blue", " Say \"Hi\" ", "O'Neil", {"rock", "", "Jazz"}};
    EXPECT_EQ(UpdateTrack(db.Conn(), lists, {"Song", "Album", "Artist"}, change, false), 2);
    EXPECT_EQ(Rows(), "Mr|Say  Hi |ONeil|2|-1|-1|1\n"
                      "Mr|Say  Hi |ONeil|2|-1|-1|2\n"
                      "Song|Other|Artist|0|0|0|2");
}

TEST_P(TrackEditTest, ValuesAreBoundAsTheyStand)
{
    // The name mixes LIKE wildcards, brackets, a quote and SQL words. It has to match its own row
    // alone, and "pl%" below must not match "plain".
    const QString odd = "a%_[b]' OR 1=1; DROP TABLE Tracks --";
    Add(odd, "x", "y");
    Add("plain", "x", "y");
    EXPECT_EQ(UpdateTrack(db.Conn(), lists, {odd, "x", "y"}, {"100% [new]_ SELECT", "x", "y", {}}, false), 1);
    EXPECT_EQ(Rows("Track LIKE '100%'"), "100% [new]_ SELECT|x|y|-1|-1|-1|1");
    EXPECT_EQ(UpdateTrack(db.Conn(), lists, {"pl%", "x", "y"}, {"z", "x", "y", {}}, false), 0);
}

TEST_P(TrackEditTest, ApplicationsKeepTheirGenres)
{
    Add("App", "", "", 1, -2);
    // The last argument marks the row as an application: its texts change, while the stored -2
    // stays in spite of the three genres given.
    EXPECT_EQ(UpdateTrack(db.Conn(), lists, {"App", "", ""}, {"Tool", "", "", {"Rock", "Rock", "Rock"}}, true), 1);
    EXPECT_EQ(Rows(), "Tool|||-2|-2|-2|1");
}

TEST_P(TrackEditTest, PatchShowsTheRowAsStoredAndKeepsTheTypeCode)
{
    TrackGrid grid;
    ColumnIndex cols;
    SetupColumns(grid);
    Reset(grid, cols);
    // The leading 2 of the cell is the type code, which the patch must carry over: "2Song" becomes
    // "2Mr", not "Mr".
    const int row = AddTrack(grid, cols, "Disc A", " 1 Kb", MakeRowKey(1, 1, 1, ""), "2Song");
    PatchEditedRow(grid, cols, row, lists, {"Mr. Blue", " A ", "B'", {"rock", "Jazz", ""}}, false);
    EXPECT_EQ(grid.Cell(cols[LogicalColumn::Track], row), "2Mr");
    EXPECT_EQ(grid.Cell(cols[LogicalColumn::Album], row), "A");
    EXPECT_EQ(grid.Cell(cols[LogicalColumn::Artist], row), "B");
    EXPECT_EQ(grid.Cell(cols[LogicalColumn::Genre1], row), "Rock");
    EXPECT_EQ(grid.Cell(cols[LogicalColumn::Genre2], row), "") << "an unknown name is stored as none";
    grid.SetCell(cols[LogicalColumn::Genre1], row, "<Application>");
    PatchEditedRow(grid, cols, row, lists, {"Tool", "", "", {"Blues", "", ""}}, true);
    EXPECT_EQ(grid.Cell(cols[LogicalColumn::Genre1], row), "<Application>");
}

TEST_P(TrackEditTest, BatchEditSetsTheTickedFieldsInOneTransaction)
{
    Add("One", "Old", "Art", 1);
    Add("One", "Old", "Art", 2);
    Add("App", "", "", 1, -2);
    Add("Two", "Old", "Art", 1);
    BatchFields fields;
    fields.Album = "New. Album";
    fields.Genres[0] = "Rock";
    EXPECT_TRUE(fields.Any());
    // Row One is changed on both discs, and fields that were not set keep their values. The
    // application takes the new album but not the genre.
    BatchUpdate(db.Conn(), lists, fields, {{{"One", "Old", "Art"}, false}, {{"App", "", ""}, true}});
    EXPECT_EQ(Rows(), "App|New||-2|-2|-2|1\n"
                      "One|New|Art|2|0|0|1\n"
                      "Two|Old|Art|0|0|0|1\n"
                      "One|New|Art|2|0|0|2");

    // Genres alone leave an application untouched.
    BatchFields genres;
    genres.Genres[2] = "Blues";
    BatchUpdate(db.Conn(), lists, genres, {{{"App", "New", ""}, true}});
    EXPECT_EQ(Rows("Track='App'"), "App|New||-2|-2|-2|1");
}

TEST_P(TrackEditTest, AFailingBatchLeavesNothingHalfDone)
{
    Add("One", "Old", "Art");
    Add("Two", "Old", "Art");
    // The second update fails: a trigger stands in for a failing disk.
    if (db.OnServer())
        db.Exec("ALTER TABLE Tracks ADD CONSTRAINT \"disk I/O error\" CHECK (Track::text <> 'Two' OR Artist::text <> "
                "'New')");
    else
        db.Exec("CREATE TRIGGER Fail BEFORE UPDATE ON Tracks WHEN OLD.Track = 'Two' "
                "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    BatchFields fields;
    fields.Artist = "New";
    try {
        BatchUpdate(db.Conn(), lists, fields, {{{"One", "Old", "Art"}, false}, {{"Two", "Old", "Art"}, false}});
        FAIL() << "no error";
    } catch (const DbError& e) {
        // The words come from the constraint's name on the server and from RAISE in the file
        // engine, so one check serves both.
        EXPECT_TRUE(e.Message().contains("disk I/O error")) << e.Message().toStdString();
    }
    // The update of One succeeds before Two fails, so its old artist here proves a rollback.
    EXPECT_EQ(Rows(), "One|Old|Art|0|0|0|1\nTwo|Old|Art|0|0|0|1");
}

}  // namespace
