// An album copy that reports its progress and can be cancelled.
#include "OutputTestSupport.h"
#include "output/BuildAlbum.h"
#include "platform/WorkProgress.h"

namespace {

// Answers the folder question at once with a fixed reply and ignores the proposed settings, so no
// case here depends on a dialog.
class FixedFolder : public AlbumQuestions {
public:
    AlbumSettings Answer;
    std::optional<AlbumSettings> AskAlbumFolder(const AlbumSettings&) override { return Answer; }
};

class AlbumCancelTest : public OutputTest {
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        folder.Answer = AlbumSettings{albumDir.path(), false};
        // Each song is 3 << 20 = 3145728 bytes of its own first letter, so the contents of a copy
        // tell which song it came from.
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            Write(xDir.filePath(QString("Band - %1.mp3").arg(name)), QByteArray(3 << 20, name[0]));
        ScanX();
        Load();
        Mark({"Alpha", "Beta", "Gamma"});
    }
    QStringList AlbumFiles() const
    {
        // Hidden entries are listed too, so a temporary file left in the folder would spoil the
        // comparison.
        return QDir(albumDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    FixedFolder folder;
    AlbumSettings settings;
    WorkProgress progress;
};

JUKORA_ON_BOTH_ENGINES(AlbumCancelTest);

TEST_P(AlbumCancelTest, ACancelEndsTheCopyUnderWayAndKeepsTheOnesBefore)
{
    // The third song is there already: its overwrite question is where the
    // user presses Cancel, and the copy then under way leaves nothing.
    Write(albumDir.filePath("Band - Gamma.mp3"), "old");
    OutputEnvironment env = Env();
    const auto plan = PlanAlbum(env, settings, folder);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->Copyable, 3);
    env.Progress = &progress;
    // The callback requests the cancel while the question is open, yet the answer is Yes. The
    // third copy is thus allowed to start and has to be stopped by the cancel itself.
    ui.ExpectMessage(Ui::Kind::Warning, "The file Band - Gamma.mp3 already exists. Overwrite it?", Ui::Yes,
                     [&] { progress.RequestCancel(); });
    QStringList copies;
    AlbumCounts counts;
    {
        BusyCursor busy(ui);  // as BuildAlbum holds it
        EXPECT_THROW(CopyAlbum(env, *plan, copies, counts), WorkCancelled);
    }
    EXPECT_EQ(AlbumCancelledSummary(counts, *plan), "Album building cancelled: 2 of 3 files copied");
    EXPECT_EQ(AlbumFiles(), QStringList({"Band - Alpha.mp3", "Band - Beta.mp3", "Band - Gamma.mp3"}));
    EXPECT_EQ(Read(albumDir.filePath("Band - Beta.mp3")), QByteArray(3 << 20, 'B'));
    // The old contents survive although overwriting was agreed to, so a cancelled copy must not
    // have touched its target.
    EXPECT_EQ(Read(albumDir.filePath("Band - Gamma.mp3")), "old");
    // The list and the counts are passed in by the caller, so what was finished before the
    // exception can still be read afterwards.
    EXPECT_EQ(copies.size(), 2);
}

TEST_P(AlbumCancelTest, ProgressCountsFilesAndTheBytesOfTheOneUnderWay)
{
    OutputEnvironment env = Env();
    const auto plan = PlanAlbum(env, settings, folder);
    ASSERT_TRUE(plan);
    env.Progress = &progress;
    QStringList copies;
    AlbumCounts counts;
    CopyAlbum(env, *plan, copies, counts);
    const WorkProgress::Snapshot s = progress.Read();
    EXPECT_EQ(s.Caption, "Building album...");
    EXPECT_EQ(WorkProgress::CountText(s), "3 of 3 files copied");
    EXPECT_EQ(s.Line, "Band - Gamma.mp3");
    // The part figures still describe the last file after the copy ends: 3145728 of 3145728 bytes.
    EXPECT_EQ(s.PartCount, 3 << 20);
    EXPECT_EQ(s.PartTotal, 3 << 20);
    EXPECT_EQ(AlbumSummary(counts), "3 files copied");
}

TEST_P(AlbumCancelTest, TheWorkerReadsACopyOfTheMarkedRows)
{
    SetMarked(grid, RowOf("Beta"), false);
    TrackGrid marked;
    CopyMarkedRows(grid, marked);
    // Row 0 is the header, and Alpha and Gamma follow it once Beta is unmarked, which makes three
    // rows.
    ASSERT_EQ(marked.RowCount(), 3);
    EXPECT_EQ(marked.Cell(columns[LogicalColumn::Track], 1), grid.Cell(columns[LogicalColumn::Track], RowOf("Alpha")));
    EXPECT_EQ(marked.Cell(columns[LogicalColumn::Track], 2), grid.Cell(columns[LogicalColumn::Track], RowOf("Gamma")));
    for (int col = 0; col < TrackGrid::MaxCols; ++col)
        EXPECT_EQ(marked.Cell(col, 0), grid.Cell(col, 0));
}

}  // namespace
