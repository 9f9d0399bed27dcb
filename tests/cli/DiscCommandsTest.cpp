/*
 * Runs the command's discs, rename-disc and delete-disc against a small catalogue and checks exit
 * codes and printed text. The catalogue is filled anew before each test and every run is handed
 * its path, so what one run changes is what the next run reads. The tests rely on this when they
 * rename or delete first and list afterwards.
 */
#include "CatalogFixture.h"
#include "CliRun.h"

#include <gtest/gtest.h>

namespace {

class DiscCommandsTest : public BothEngines {
protected:
    void SetUp() override
    {
        BothEngines::SetUp();
        // Disc 1 gets two tracks, disc 2 none and disc 3 one, hence the counts 2, 0 and 1 in the
        // listing.
        db.AddDiscsAndTracks({{1, "ID1", "Disc\tA"}, {2, "C:\\", "C:\\"}, {3, "ID3", "Vol"}}, {1, 1, 3});
    }
    CliRun Cli(const QStringList& args) { return RunCli(QStringList{"--catalog", db.Path()} + args); }
    QString Discs() { return Cli({"discs"}).Out; }

    CatalogFixture db{GetParam()};
};

JUKORA_ON_BOTH_ENGINES(DiscCommandsTest);

TEST_P(DiscCommandsTest, DiscsListsEveryDiscWithItsTrackCount)
{
    const CliRun run = Cli({"discs"});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    // A tab inside a name is printed as a backslash and t, and a backslash is doubled, so real
    // tabs only separate columns.
    EXPECT_EQ(run.Out, "1\tDisc\\tA\tID1\t2\n2\tC:\\\\\tC:\\\\\t0\n3\tVol\tID3\t1\n");
    EXPECT_EQ(Cli({"discs", "extra"}).Exit, 2);
}

TEST_P(DiscCommandsTest, RenameDiscKeepsTheWindowsRules)
{
    // The cases share one catalogue, so their order counts. A new name is trimmed and cut at its
    // dot: "Vol. 2" clashes with Vol, and the accepted name ends as "100% [x]_".
    struct Case {
        QStringList Args;
        int Exit;
        QString Err;
    } cases[] = {
        {{"Nope", "X"}, 1, "There is no disc Nope\n"},
        {{"c:\\", "X"}, 1, "This is a local disc and cannot be renamed\n"},
        {{"vol", "Disc\tA"}, 1, "The disc name Disc\tA is already in use. Unable to rename\n"},
        {{"Disc\tA", "Vol. 2"}, 1, "The disc name Vol. 2 is already in use. Unable to rename\n"},
        {{"Vol", "  "}, 1, "The disc name cannot be blank. Unable to rename\n"},
        {{"Vol", "Q:\\"}, 1, "The disc name Q:\\ is reserved for local drives. Unable to rename\n"},
        {{"vol", " 100% [x]_. more"}, 0, ""},
        {{"Vol"}, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const CliRun run = Cli(QStringList{"rename-disc"} + c.Args);
        EXPECT_EQ(run.Exit, c.Exit);
        if (c.Exit != 2) {
            EXPECT_EQ(run.Err, c.Err);
        }
    }
    EXPECT_TRUE(Discs().endsWith("3\t100% [x]_\tID3\t1\n")) << Discs().toStdString();
}

TEST_P(DiscCommandsTest, DeleteDiscNeedsNoQuestion)
{
    EXPECT_EQ(Cli({"delete-disc", "disc\ta"}).Exit, 0);
    EXPECT_EQ(Cli({"delete-disc", "C:\\"}).Exit, 0);
    EXPECT_EQ(Discs(), "3\tVol\tID3\t1\n");
    // Deleting disc 1 took its two tracks along; the one left belongs to Vol.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks"), "1");
    const CliRun gone = Cli({"delete-disc", "Disc\tA"});
    EXPECT_EQ(gone.Exit, 1);
    EXPECT_EQ(gone.Err, "There is no disc Disc\tA\n");
    EXPECT_EQ(Cli({"help", "delete-disc"}).Exit, 0);
}

}  // namespace
