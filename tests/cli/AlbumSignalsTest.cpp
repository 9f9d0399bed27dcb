// SIGINT and SIGTERM during the companion command's album: the copy under
// way goes, the songs before it stay whole.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Whether a process waits for a pipe's other end, from its state in /proc.
bool WaitsAtThePipe(qint64 pid)
{
    QFile wchan(QStringLiteral("/proc/%1/wchan").arg(pid));
    return wchan.open(QIODevice::ReadOnly) && wchan.readAll().contains("partner");
}

int Cli(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(JUKORA_CLI), args);
    p.waitForFinished(30000);
    return p.exitCode();
}

TEST(CliAlbumSignals, ASignalEndsTheCopyUnderWayAndSaysHowFarItGot)
{
    for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        QTemporaryDir work, x, album;
        const QStringList common{"--settings", work.filePath("s.INI"), "--catalog", work.filePath("cat.mdb")};
        const QStringList drive{"--drive", "X=fixed:" + x.path()};
        QFile(x.filePath("Band - A.mp3")).open(QIODevice::WriteOnly);
        QFile(x.filePath("Band - B.mp3")).open(QIODevice::WriteOnly);
        ASSERT_EQ(Cli(common + QStringList{"new", work.filePath("cat.mdb")}), 0);
        ASSERT_EQ(Cli(common + QStringList{"scan", "--local", "X"} + drive), 0);
        // The second song becomes a pipe that nobody writes: its copy waits
        // there until the signal comes.
        QFile::remove(x.filePath("Band - B.mp3"));
        ASSERT_EQ(mkfifo(QFile::encodeName(x.filePath("Band - B.mp3")).constData(), 0600), 0);

        QProcess p;
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral(JUKORA_CLI), common + QStringList{"album", "--to", album.path(), "--all"} + drive);
        ASSERT_TRUE(p.waitForStarted());
        while (!WaitsAtThePipe(p.processId()) && p.state() == QProcess::Running)
            QThread::yieldCurrentThread();
        ::kill(pid_t(p.processId()), signal);
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), status) << p.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), "Album building cancelled: 1 of 2 files copied\n");
        EXPECT_EQ(QDir(album.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Band - A.mp3"}));
    }
}

}  // namespace
