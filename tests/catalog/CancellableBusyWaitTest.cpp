#include "catalog/CancellableBusyWait.h"

#include "CatalogFixture.h"
#include "catalog/Transaction.h"
#include "platform/WorkProgress.h"

#include <gtest/gtest.h>

namespace {

class CancellableWait : public BothEngines {};
JUKORA_ON_BOTH_ENGINES(CancellableWait);

TEST_P(CancellableWait, GivesUpOnceCancelledAndWaitsAsBeforeAfterwards)
{
    CatalogFixture db(GetParam());
    Connection other;
    other.SetConnectionString(db.ConnectionText());
    other.Open();
    Transaction writer(other);
    db.Exec("SELECT 1");  // readers are not held up
    {
        // Another writer holds the lock: a cancelled work does not wait for it.
        WorkProgress progress;
        progress.RequestCancel();
        CancellableBusyWait wait(db.Conn(), progress);
        EXPECT_THROW(Transaction tx(db.Conn()), DbError);
    }
    writer.Commit();
    WorkProgress progress;
    CancellableBusyWait wait(db.Conn(), progress);
    Transaction tx(db.Conn());
    EXPECT_NO_THROW(tx.Commit());
}

}  // namespace
