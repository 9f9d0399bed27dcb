/*
 * Starts a copy of the real program, sends it a termination signal and checks that it ends by
 * itself with an error on its output although its settings file is read-only. A dialog would wait
 * forever with nobody to answer it, so the end of the process within a time limit is the proof
 * that none was shown.
 */
#include "ProcessSignals.h"
#include "catalog/NewCatalog.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// The program copied into a folder of its own, with its settings file and
// catalogue beside it.
TEST(QuitSignal, ASettingsFileThatCannotBeWrittenShowsNoDialogAndTheProgramEnds)
{
    QTemporaryDir dir;
    const QString program = dir.filePath("JukoraCataloger");
    ASSERT_TRUE(QFile::copy(QStringLiteral(JUKORA_APP), program));
    CreateEmptyCatalog(dir.filePath("FileCatalog.mdb"));
    const QString ini = dir.filePath("JukoraCataloger.INI");
    {
        // The block closes the file, so its text is on disk before it is made read-only.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\nDrive=F\n");
    }
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    for (const int signal : {SIGTERM, SIGHUP}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(program, {});
        ASSERT_TRUE(p.waitForStarted(10000));
        const QDeadlineTimer deadline(30000);
        // Until the program has installed its handler, the signal's default action would kill it,
        // so the test polls first.
        while (!CatchesSignal(p.processId(), signal) && !deadline.hasExpired())
            QThread::msleep(10);
        ASSERT_TRUE(CatchesSignal(p.processId(), signal));
        ::kill(pid_t(p.processId()), signal);
        const bool ended = p.waitForFinished(15000);
        if (!ended) {
            // A program still running is killed and reaped before the assertion leaves the scope
            // of p.
            p.kill();
            p.waitForFinished();
        }
        ASSERT_TRUE(ended) << "the program waits on a dialog after signal " << signal;
        // A normal exit with code 1 separates an orderly end from death by the signal.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_TRUE(p.readAllStandardError().contains("Unable to write the settings file " + QFile::encodeName(ini)));
    }
    QFile back(ini);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), "[Settings]\nDrive=F\n");
}

}  // namespace
