/*
 * Installs the build into a temporary prefix and runs the installed window program and command as
 * separate processes. The environment decides where those processes keep their files, so the test
 * changes HOME and the XDG variables step by step and looks at what appears on disk. The window's
 * first run creates the catalogue and settings that the command then lists; later runs use homes
 * of their own. Exit codes, output and the presence or absence of files are the evidence.
 */
#include "catalog/Database.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Polls every 20 milliseconds and looks before it checks the clock, so a file already there
// succeeds at once. It tells that the file exists, not that its writing has finished.
bool WaitForFile(const QString& path, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(path)) {
        if (clock.elapsed() > milliseconds)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Returns standard output followed by standard error, not interleaved as they were written. A
// crash is reported as -1, which no normal exit code equals.
QString RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env, int* exitCode)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(60000);
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// Installs the build into a prefix of its own and runs it as a new user would:
// HOME an empty folder, no XDG variables.
TEST(Install, TheInstalledProgramKeepsItsFilesInTheUsersFolders)
{
    // Prefix, homes and blocker all lie under this one folder, which is removed when the test
    // ends, whether or not it passed.
    QTemporaryDir root;
    const QDir prefix(root.filePath("prefix"));
    const QString home = root.filePath("home");
    ASSERT_TRUE(QDir().mkpath(home));
    int status = 0;
    const QString installed = RunProgram(JUKORA_CMAKE, {"--install", JUKORA_BUILD_DIR, "--prefix", prefix.path()},
                                         QProcessEnvironment::systemEnvironment(), &status);
    ASSERT_EQ(status, 0) << installed.toStdString();
    for (const char* file :
         {"share/applications/jukora-cataloger.desktop", "share/icons/hicolor/scalable/apps/jukora-cataloger.svg",
          "share/icons/hicolor/48x48/apps/jukora-cataloger.png", "share/jukora-cataloger/FileCatalog.mdb"})
        EXPECT_TRUE(QFileInfo::exists(prefix.filePath(file))) << file;
    QFile entry(prefix.filePath("share/applications/jukora-cataloger.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // The entry must hold the full path, because a prefix of its own isn't on the search path of a
    // desktop. The line breaks around it make the match cover the whole line.
    EXPECT_TRUE(entry.readAll().contains("\nExec=" + QFile::encodeName(prefix.filePath("bin/JukoraCataloger")) + "\n"))
        << "the entry starts the installed program";

    // Without the XDG variables the programs fall back to .config and .local/share under HOME. The
    // offscreen platform lets the window run without a display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.remove("XDG_CONFIG_HOME");
    env.remove("XDG_DATA_HOME");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    const QString settings = home + "/.config/JukoraCataloger/JukoraCataloger.INI";
    const QString catalog = home + "/.local/share/JukoraCataloger/FileCatalog.mdb";

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(prefix.filePath("bin/JukoraCataloger"), QStringList());
    ASSERT_TRUE(program.waitForStarted(10000));
    // The catalogue's appearance shows that start-up has got as far as copying the template;
    // terminating earlier could end the program before it did.
    ASSERT_TRUE(WaitForFile(catalog, 30000)) << "the template was not copied";
    program.terminate();  // closes the window as File > Exit does
    ASSERT_TRUE(program.waitForFinished(30000));
    // A process killed outright by the signal would be reported as a crash, so a normal exit shows
    // that the program handled it.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().constData();

    EXPECT_EQ(IniFile(settings).ReadString("Settings", "DB", ""), catalog) << "the settings were written at close";
    // Hidden entries are listed too, so a lock or temporary file left beside the programs would
    // also show up.
    QStringList bin = QDir(prefix.filePath("bin")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    bin.sort();
    EXPECT_EQ(bin.join(' ').toStdString(), "JukoraCataloger jukora-catalog")
        << "nothing is written beside the installed program";

    {
        // The block closes the connection before the command opens the same file from another
        // process.
        Connection conn;
        conn.SetConnectionString("Data Source=" + catalog);
        conn.Open();
        Query q(conn);
        q.Prepare("INSERT INTO Discs VALUES (1, 'X', 'Installed Disc')");
        q.Exec();
        q.Prepare("INSERT INTO Tracks VALUES ('a.mp3', 1, 'Ar', 'Song', 'Al', -1, -1, -1, '1 KB', ':\\')");
        q.Exec();
    }
    const QString listed = RunProgram(prefix.filePath("bin/jukora-catalog"), {"list"}, env, &status);
    EXPECT_EQ(status, 0) << listed.toStdString();
    EXPECT_TRUE(listed.contains("Installed Disc")) << listed.toStdString();

    // The companion command run first in a home of its own starts as the window does.
    const QString otherHome = root.filePath("other");
    ASSERT_TRUE(QDir().mkpath(otherHome));
    env.insert("HOME", otherHome);
    const QString empty = RunProgram(prefix.filePath("bin/jukora-catalog"), {"list"}, env, &status);
    EXPECT_EQ(status, 0) << empty.toStdString();
    EXPECT_TRUE(QFileInfo::exists(otherHome + "/.local/share/JukoraCataloger/FileCatalog.mdb"));
    EXPECT_FALSE(QFileInfo::exists(otherHome + "/.config")) << "listing writes no settings";

    // A data folder that cannot be made is named before the open's own message.
    const QString blocker = root.filePath("blocker");
    {
        // A plain file where a parent folder should be makes creating the folder fail whatever the
        // user's rights are, which a read-only folder wouldn't do for root.
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A copy is changed, so that the runs further down don't inherit the blocked data folder.
    QProcessEnvironment blocked = env;
    blocked.insert("XDG_DATA_HOME", blocker + "/data");
    const QString failed = RunProgram(prefix.filePath("bin/jukora-catalog"), {"list"}, blocked, &status);
    EXPECT_EQ(status, 1) << failed.toStdString();
    EXPECT_TRUE(failed.contains("Unable to create the folder " + blocker + "/data/JukoraCataloger\n"))
        << failed.toStdString();
    EXPECT_TRUE(failed.contains("Unable to connect to the catalog ")) << failed.toStdString();

    // Help and usage errors leave the user's folders alone.
    const QString untouched = root.filePath("untouched");
    ASSERT_TRUE(QDir().mkpath(untouched));
    env.insert("HOME", untouched);
    // Requests for help stand beside an unknown command, an unknown option, a bad sort value and a
    // missing argument; all must end before the catalogue is looked for.
    const QList<QStringList> quiet = {
        {"help"},           {"--help"},          {"help", "list"},         {"bogus"},
        {"list", "--help"}, {"list", "--bogus"}, {"list", "--sort", "10"}, {"rename-disc", "A"}};
    for (const QStringList& args : quiet) {
        RunProgram(prefix.filePath("bin/jukora-catalog"), args, env, &status);
        EXPECT_FALSE(QFileInfo::exists(untouched + "/.local")) << args.join(' ').toStdString();
    }
}

}  // namespace
