// A command's long work: SIGINT and SIGTERM from the command's start stop
// the workspace's scan with nothing changed.
#include "cli/CommandWork.h"
#include "CatalogFixture.h"
#include "FakePlatform.h"
#include "ScriptedUi.h"
#include "TestFiles.h"
#include "scan/ScanQuestions.h"
#include "workspace/CatalogWorkspace.h"

#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

class ScanOfX : public ScanQuestions {
public:
    std::optional<QChar> ChooseLocalDrive(QChar) override { return QChar(u'X'); }
    std::optional<NamingOptions> AskNamingOptions() override { return NamingOptions(); }
};

// The signal comes while the command still plans, before the work has a
// progress of its own: the work stops at its first test all the same.
TEST(CommandWork, ASignalBeforeTheWorkBeginsCancelsTheScan)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        CatalogFixture db;
        db.AddDisc(1, "M:\\", "M:\\");
        db.AddTrack({"old.mp3", 1, "Old", "Old Song", "Old"});
        QTemporaryDir drive;
        testfiles::WriteSized(drive.filePath("Band - Song.mp3"), 10);
        FakePlatform platform;
        platform.Drives.insert(u'X', FakePlatform::Fixed(drive.path()));
        ScriptedUi ui;
        CatalogWorkspace workspace(ui, platform);
        ASSERT_TRUE(workspace.ConnectCatalog(db.ConnectionText()));

        CommandWork work;
        workspace.SetBackgroundWork(&work);
        ::raise(signal);
        ScanOfX questions;
        ui.ExpectMessage(Ui::Kind::Information, "Scan cancelled: nothing was changed");
        const CatalogWorkspace::ScanOutcome scanned = workspace.Scan(ScanKind::Local, questions);
        ui.VerifyDone();
        EXPECT_TRUE(scanned.Cancelled);
        EXPECT_FALSE(scanned.Added);
        EXPECT_TRUE(work.Cancelled());
        EXPECT_EQ(CancelOnSignals::Received(), signal);
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks"), "1");
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Discs"), "1");
        // Once the work has ended a signal still ends nothing.
        ::raise(signal);
    }
}

}  // namespace
