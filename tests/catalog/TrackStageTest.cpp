#include "catalog/TrackStage.h"
#include "CatalogFixture.h"
#include "catalog/TrackInserter.h"
#include "catalog/Transaction.h"

#include <gtest/gtest.h>

namespace {

// Tracks staged during a walk go into [Tracks] chunk by chunk; a chunk that
// a constraint refuses goes in track by track, so the refused track alone is
// missing and reported, and every other track gets the rowid that inserting
// the tracks one by one gives.
TEST(TrackStage, CopiesInChunksAndTrackByTrackWhereAChunkFails)
{
    CatalogFixture db;
    db.Exec("DROP TABLE Tracks");
    db.Exec("CREATE TABLE Tracks (FileName TEXT CHECK (FileName <> 'f15000.mp3'), DiscID INTEGER, Artist TEXT,"
            " Track TEXT, Album TEXT, Genre1 INTEGER, Genre2 INTEGER, Genre3 INTEGER, FileSize TEXT, Path TEXT)");
    const int n = 2 * TrackInserter::CopyChunk + 5;
    Transaction tx(db.Conn());
    TrackStage stage(db.Conn());
    for (int i = 1; i <= n; ++i)
        stage.Add({QStringLiteral("f%1.mp3").arg(i),
                   0,
                   QString::fromUtf8("K\u00f6nig"),
                   QStringLiteral("T"),
                   {},
                   17,
                   -1,
                   i,
                   QStringLiteral("     1 Kb"),
                   QStringLiteral(":\\M\\")});
    ASSERT_EQ(stage.Count(), n);

    QStringList refused;
    std::vector<int> steps;
    TrackInserter inserter(db.Conn(), [&](const TrackRow& row, const DbError&) { refused << row.FileName; });
    inserter.CopyStaged(stage, 7, [&](int added) { steps.push_back(added); });
    tx.Commit();

    EXPECT_EQ(refused, QStringList{"f15000.mp3"});
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), TrackInserter::CopyChunk);
    EXPECT_EQ(steps.back(), n);
    EXPECT_EQ(steps.size(), 2 + size_t(TrackInserter::CopyChunk)) << "the failed chunk reports every track";
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks"), QString::number(n - 1));
    // Row i is track i, one less past the refused one.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks WHERE rowid <> Genre3 - (Genre3 > 15000)"
                        " OR FileName <> 'f' || Genre3 || '.mp3' OR DiscID <> 7 OR typeof(Genre1) <> 'integer'"
                        " OR Album <> '' OR Artist <> 'K\u00f6nig'"),
              "0");
}

}  // namespace
