/*
 * Feeds the command stored paths that climb above their drive and file names with line breaks and
 * control characters, then checks what the play list, the album copy and the listing make of them.
 * Drive X is mapped to a folder below a temporary root, with a file just outside it as the target
 * to be missed. Rows come in two ways: written straight into the catalogue, or found by a real
 * scan.
 */
#include "CatalogFixture.h"
#include "CliRun.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Rows that reach the catalogue from outside the scan (a shared server
// catalogue anyone may write), and names that the scan stores as they come.
class HostilePathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(Drive());
        QDir().mkpath(Album());
        Write(Drive() + "/Music/ok.mp3", "ok");
        // This file lies one level above the drive's folder, exactly where ":\..\" leads. It
        // exists and can be read, so a refusal cannot be put down to a missing file.
        Write(root.filePath("secret.mp3"), "secret");
        QFile::setPermissions(root.filePath("secret.mp3"), QFile::ReadOwner | QFile::WriteOwner);
    }
    static void Write(const QString& path, const QByteArray& data) { testfiles::Write(path, data); }
    QString Drive() const { return root.filePath("drive"); }
    QString Album() const { return root.filePath("album"); }
    CliRun Run(const QStringList& args)
    {
        return RunCli(QStringList{"--settings", root.filePath("s.INI"), "--catalog", db.Path()} + args +
                      QStringList{"--drive", "X=fixed:" + Drive()});
    }
    void AddRow(const QString& path, const QString& fileName, const QString& title)
    {
        CatalogFixture::TrackRow row;
        row.Path = path;
        row.FileName = fileName;
        row.Track = title;
        db.AddTrack(row);
    }

    QTemporaryDir root;
    CatalogFixture db;
};

TEST_F(HostilePathsTest, AStoredPathThatClimbsOutOfTheDriveNamesNoFile)
{
    db.AddDisc(1, "1", "X:\\");
    AddRow(":\\Music\\", "ok.mp3", "Ok");
    AddRow(":\\..\\", "secret.mp3", "Secret");
    // Goes down into Music and up twice, which ends at the same file as the row before, though the
    // path starts with an ordinary folder.
    AddRow(":\\Music\\..\\..\\", "secret.mp3", "Deeper");

    const CliRun list = Run({"playlist", "--all"});
    EXPECT_EQ(list.Exit, 0);
    EXPECT_EQ(list.Out, "#EXTM3U\n#EXTINF:-1,Ok\n" + Drive() + "/Music/ok.mp3\n");
    EXPECT_TRUE(list.Err.endsWith("2 chosen rows whose files cannot be found were left out\n"))
        << list.Err.toStdString();

    const CliRun copy = Run({"album", "--to", Album(), "--text", "Secret"});
    EXPECT_EQ(copy.Exit, 1);
    EXPECT_TRUE(copy.Err.contains("Cannot open file X:\\..\\secret.mp3")) << copy.Err.toStdString();
    // Hidden files are listed too, so a partial copy would be noticed.
    EXPECT_EQ(QDir(Album()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST_F(HostilePathsTest, ControlCharactersNeitherBreakThePlayListNorTheListing)
{
    // The folder's name ends in a line break. Written raw, the path would split and leave
    // "/etc/passwd.mp3" as an entry of its own.
    Write(Drive() + "/x\n/etc/passwd.mp3", "p");
    Write(Drive() + "/Music/a\n#EXTINF:-1,Evil\rb\x1b.mp3", "e");
    ASSERT_EQ(Run({"scan", "--local", "X"}).Exit, 0);

    const CliRun list = Run({"playlist", "--all"});
    EXPECT_EQ(list.Exit, 0) << list.Err.toStdString();
    QStringList lines = list.Out.split('\n');
    // The break at the end of the output leaves an empty string after the split.
    lines.removeAll(QString());
    for (const QString& line : lines)
        EXPECT_TRUE(line == "#EXTM3U" || line.startsWith("#EXTINF:-1,") || line.startsWith('/') ||
                    line.startsWith("file:///"))
            << line.toStdString();
    // One for each file on the drive: ok.mp3 and the two written here. The "#EXTINF" inside the
    // second name would make a fourth if its line break got through.
    EXPECT_EQ(lines.filter(QRegularExpression("^#EXTINF")).size(), 3) << list.Out.toStdString();
    // The loop above accepts any line that starts with a slash, so the broken path is looked for
    // here as one whole encoded address.
    EXPECT_TRUE(lines.contains(QUrl::fromLocalFile(Drive() + "/x\n/etc/passwd.mp3").toEncoded()))
        << list.Out.toStdString();
    EXPECT_TRUE(lines.contains(Drive() + "/Music/ok.mp3"));

    // Every listing keeps one row a line.
    const CliRun listing = RunCli({"--settings", root.filePath("s.INI"), "--catalog", db.Path(), "list"});
    EXPECT_EQ(listing.Exit, 0);
    EXPECT_FALSE(listing.Out.contains('\r'));
    EXPECT_TRUE(listing.Out.contains("evil\\rb")) << listing.Out.toStdString();
    // Nine cells make eight tabs; a raw tab or line break from a name would change the count on
    // some line.
    for (const QString& line : listing.Out.split('\n', Qt::SkipEmptyParts))
        EXPECT_EQ(line.count('\t'), 8) << line.toStdString();
}

}  // namespace
