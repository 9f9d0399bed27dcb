// SIGINT and SIGTERM during the companion command's scan roll it back.
#include "CatalogFixture.h"
#include "CliRun.h"
#include "ProcessSignals.h"
#include "catalog/Transaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

TEST(CliScanSignals, ASignalBeforeTheCommitRollsTheScanBack)
{
    // The expected status is 128 plus the signal number: 2 for SIGINT gives 130, 15 for SIGTERM
    // gives 143. Each pass builds its own catalogue and folders.
    for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        CatalogFixture db;
        db.AddDisc(1, "M:\\", "M:\\");
        // This row is what a completed rescan would replace, so finding it at the end proves the
        // rollback.
        db.AddTrack({"old.mp3", 1, "Old", "Old Song", "Old"});
        QTemporaryDir drive;
        QDir(drive.path()).mkpath("Rock");
        QFile(drive.filePath("Rock/Queen - Song.mp3")).open(QIODevice::WriteOnly);
        QTemporaryDir settings;

        // Another writer holds the lock, so the scan cannot reach its commit.
        Connection other;
        other.SetConnectionString(db.ConnectionText());
        other.Open();
        auto writer = std::make_unique<Transaction>(other);

        QProcess p;
        p.start(QStringLiteral(JUKORA_CLI),
                {"--settings", settings.filePath("JukoraCataloger.INI"), "--catalog", db.Path(), "scan", "--local", "M",
                 "--rescan", "--drive", "M=fixed:" + drive.path()});
        ASSERT_TRUE(p.waitForStarted());
        // Until the program has installed its handler, the signal's default action would kill it
        // and the exit would not be a normal one.
        while (!CatchesSignal(p.processId(), signal) && p.state() == QProcess::Running)
            QThread::yieldCurrentThread();
        ::kill(pid_t(p.processId()), signal);
        // The lock is still held here, so the program has to give up waiting for it because of the
        // signal.
        ASSERT_TRUE(p.waitForFinished(10000));
        // Released only after the program has ended; any earlier and the scan could have
        // committed.
        writer.reset();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), status);
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()), "Scan cancelled: nothing was changed\n");
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), "");
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks"), "1");
        EXPECT_EQ(db.Scalar("SELECT FileName FROM Tracks"), "old.mp3");
    }
}

}  // namespace
