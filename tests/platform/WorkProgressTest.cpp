/*
 * Checks the progress record that a long job fills in and a display reads, and the line of text a
 * terminal makes of it. The job sets a stage, then its line, count and part, and Read gives a
 * snapshot of them. Cancelling and committing compete: whichever is asked for first makes the
 * other fail.
 */
#include "platform/WorkProgress.h"

#include <gtest/gtest.h>

namespace {

TEST(WorkProgress, CancelAndCommitExcludeEachOther)
{
    WorkProgress cancelledFirst;
    EXPECT_TRUE(cancelledFirst.RequestCancel());
    EXPECT_TRUE(cancelledFirst.Cancelled());
    EXPECT_TRUE(cancelledFirst.RequestCancel());  // a second press changes nothing
    EXPECT_FALSE(cancelledFirst.BeginCommit());
    EXPECT_TRUE(cancelledFirst.Read().CancelRequested);

    WorkProgress committing;
    EXPECT_TRUE(committing.BeginCommit());
    // Once the commit has begun a cancel is refused and leaves no trace, so the job cannot look
    // cancelled while it is finishing.
    EXPECT_FALSE(committing.RequestCancel());
    EXPECT_FALSE(committing.Cancelled());
    EXPECT_FALSE(committing.Read().CanCancel);
    EXPECT_FALSE(committing.Read().CancelRequested);
}

TEST(WorkProgress, StagesStartTheirCountAfresh)
{
    WorkProgress p;
    p.SetStage("Scanning X...", "%1 files found");
    p.SetLine("X:\\Music\\");
    p.SetCount(12);
    auto s = p.Read();
    EXPECT_EQ(s.Caption, "Scanning X...");
    EXPECT_EQ(s.Line, "X:\\Music\\");
    EXPECT_EQ(s.Count, 12);
    EXPECT_EQ(s.Total, 0);
    EXPECT_TRUE(s.CanCancel);

    // A new stage clears the count and the line of the one before. The total is 0 when none is
    // given.
    p.SetStage("Adding tracks...", "%1 of %2 tracks added", 40);
    s = p.Read();
    EXPECT_EQ(s.Count, 0);
    EXPECT_EQ(s.Total, 40);
    EXPECT_EQ(s.Line, "");
}

}  // namespace

#include "platform/TerminalProgress.h"

namespace {

TEST(TerminalProgress, TheLineSaysCountsAndBytesInOneShortLine)
{
    WorkProgress p;
    p.SetStage("Scanning X:\\...", "%1 files found");
    p.SetCount(41840);
    EXPECT_EQ(TerminalProgress::LineOf(p.Read()), "Scanning X:\\... 41840 files found");
    p.SetStage("Copying...", "%1 of %2 files copied", 40);
    p.SetCount(12);
    // The part is in bytes and shown in KB: 2048 gives 2 and 1048576 gives 1024.
    p.SetPart(2048, 1048576);
    EXPECT_EQ(TerminalProgress::LineOf(p.Read()), "Copying... 12 of 40 files copied, 2 KB of 1024 KB");
    p.SetStage(QString(200, 'x'), "");
    // The text is cut to 79 characters, one less than the usual 80 columns, so the line does not
    // wrap.
    EXPECT_EQ(TerminalProgress::LineOf(p.Read()).size(), 79);

    // Not drawn: Aside only prints.
    TerminalProgress quiet(p, false);
    bool printed = false;
    quiet.Aside([&] { printed = true; });
    EXPECT_TRUE(printed);
}

}  // namespace
