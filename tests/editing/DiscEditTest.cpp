/*
 * Checks renaming and deleting discs, adding applications as tracks, and listing the disc names in
 * a grid. The database tests run on both engines, act on a small catalogue of three discs and read
 * the tables back, so a refusal is seen both in the return value and in unchanged rows. The grid
 * test needs no database.
 */
#include "editing/DiscEdit.h"

#include "../browser/GridRows.h"
#include "CatalogFixture.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace gridrows;

namespace {

class DiscEditTest : public BothEngines {
protected:
    void SetUp() override
    {
        BothEngines::SetUp();
        db.AddDiscsAndTracks({{1, "N1", "Disc A"}, {2, "N2", "Vol"}, {3, "C:\\", "C:\\"}}, {1, 1, 2}, "T");
    }
    // Names come in DiscID order, so a renamed disc keeps its place in the joined text.
    QString Discs()
    {
        Query q(db.Conn());
        q.Prepare("SELECT DiscName FROM Discs ORDER BY DiscID");
        q.Exec();
        QStringList names;
        while (q.Next())
            names << q.ValueText(0);
        return names.join('|');
    }

    CatalogFixture db{GetParam()};
};

JUKORA_ON_BOTH_ENGINES(DiscEditTest);

TEST_P(DiscEditTest, RenameRefusesNamesThatWouldLoseOrShareADisc)
{
    struct Case {
        const char* Typed;
        RenameResult Result;
        const char* Discs;
    } cases[] = {
        {"", RenameResult::Blank, "Disc A|Vol|C:\\"},
        {"   ", RenameResult::Blank, "Disc A|Vol|C:\\"},
        {".hidden", RenameResult::Blank, "Disc A|Vol|C:\\"},
        {"Disc A", RenameResult::InUse, "Disc A|Vol|C:\\"},
        {"disc a", RenameResult::InUse, "Disc A|Vol|C:\\"},
        {"vol", RenameResult::InUse, "Disc A|Vol|C:\\"},
        {"Vol. 2", RenameResult::InUse, "Disc A|Vol|C:\\"},
        {"Q:\\", RenameResult::Reserved, "Disc A|Vol|C:\\"},
        {"q:\\Music", RenameResult::Reserved, "Disc A|Vol|C:\\"},
        {"  Q:\\", RenameResult::Reserved, "Disc A|Vol|C:\\"},
        {"C:\\", RenameResult::Reserved, "Disc A|Vol|C:\\"},
        {" Best \"Of\" 'x'. more ", RenameResult::Renamed, "Best  Of  x|Vol|C:\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        EXPECT_EQ(RenameDisc(db.Conn(), "Disc A", c.Typed), c.Result);
        EXPECT_EQ(Discs(), c.Discs);
    }
    EXPECT_EQ(RenameDisc(db.Conn(), "Gone", "New"), RenameResult::NotFound);
    // Wildcards, brackets and SQL text are stored as plain characters.
    EXPECT_EQ(RenameDisc(db.Conn(), "Vol", "50% [a]_ ; DROP TABLE Discs"), RenameResult::Renamed);
    EXPECT_EQ(Discs(), "Best  Of  x|50% [a]_ ; DROP TABLE Discs|C:\\");
    EXPECT_EQ(RenameRefusal(RenameResult::Blank, ""), "The disc name cannot be blank. Unable to rename");
    EXPECT_EQ(RenameRefusal(RenameResult::InUse, "Vol. 2"), "The disc name Vol. 2 is already in use. Unable to rename");
    EXPECT_EQ(RenameRefusal(RenameResult::Reserved, "Q:\\"),
              "The disc name Q:\\ is reserved for local drives. Unable to rename");
    EXPECT_EQ(RenameRefusal(RenameResult::Renamed, "x"), "");
}

TEST_P(DiscEditTest, DeleteDiscRemovesItsTracksThenTheDisc)
{
    // The disc is found whatever the letter case. Its two tracks go with it, leaving the one on
    // Vol.
    EXPECT_TRUE(DeleteDiscNamed(db.Conn(), "disc a"));
    EXPECT_EQ(Discs(), "Vol|C:\\");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks"), "1");
    EXPECT_FALSE(DeleteDiscNamed(db.Conn(), "Disc A"));
    EXPECT_TRUE(DeleteDiscNamed(db.Conn(), "C:\\")) << "local drives go like CDs";
}

TEST_P(DiscEditTest, AnApplicationIsATrackInTheDiscsRoot)
{
    EXPECT_EQ(ApplicationFileName("22/12/2026 09:33:22"), "22/12/2026 09:33:22.app");
    // The text is cut at the first dot, so a date written with dots keeps only its day, while
    // slashes and colons stay.
    EXPECT_EQ(ApplicationFileName("21.12.2026 09:33:22"), "21.app");
    EXPECT_EQ(ApplicationFileName(" it's \"x\""), "its  x .app") << "named first, so the apostrophe goes";
    // Trimming comes before the quotes are replaced, so the closing quote leaves a space at the
    // end: "Words  Pad ".
    EXPECT_TRUE(AddApplication(db.Conn(), "VOL", " Word's \"Pad\". 2", "21.app"));
    EXPECT_EQ(
        db.Scalar(
            "SELECT FileName || '|' || DiscID || '|' || Artist || '|' || Track || '|' || Album || '|' || "
            "Genre1 || Genre2 || Genre3 || '|' || FileSize || '|' || Path FROM Tracks WHERE FileName LIKE '%.app'"),
        "21.app|2||Words  Pad ||-1-1-1|N/A|:\\");
    // With no disc of that name the call reports false.
    EXPECT_FALSE(AddApplication(db.Conn(), "No Such Disc", "x", "21.app"));
}

TEST(GridDiscNamesTest, EachDiscOnceInOrderOfFirstAppearance)
{
    TrackGrid grid;
    ColumnIndex cols;
    SetupColumns(grid);
    Reset(grid, cols);
    // Letter case as the catalogue compares it: only A to Z fold, so it may
    // hold both "Été" and "été".
    for (const char* disc : {"B", "C:\\", "b", "A", "B", "Été", "été", "éTÉ"})
        AddTrack(grid, cols, disc);
    // A folder row stands for no disc and adds nothing to the list.
    AddFolder(grid, cols, MakeRowKey(1, 0, 1, "X"));
    // The second B and b fold into the first. éTÉ folds only its T and becomes étÉ, which still
    // differs from both Été and été.
    EXPECT_EQ(GridDiscNames(grid, cols), (QStringList{"B", "C:\\", "A", "Été", "été", "éTÉ"}));
}

}  // namespace
