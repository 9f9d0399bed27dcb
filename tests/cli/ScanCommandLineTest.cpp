/*
 * Calls RunScanCommand inside the test process and checks its status, its two output texts and the
 * rows it leaves in the catalogue. A temporary folder with two small audio files stands in for a
 * drive, mapped to a letter by the settings file or by --drive. Each test runs on both database
 * engines, and many scan several times so that a rescan meets the rows of the scan before.
 */
#include "cli/ScanCommandLine.h"

#include "CatalogFixture.h"
#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ScanCommandTest : public BothEngines {
protected:
    // X and R map to the same folder and differ only in kind, so a refusal of R depends on the
    // kind of drive and not on what it holds. The two files, one of them in a subfolder, are the 2
    // tracks that the tests count.
    void SetUp() override
    {
        BothEngines::SetUp();
        settings = dir.filePath("Cat.INI");
        testfiles::Write(settings, ("[Settings]\nDrive=d\n[Drives]\nX=fixed:" + music.path() +
                                    "\nR=removable:" + music.path() + "\n[AutoName]\nDirAlbum=0\n")
                                       .toUtf8());
        testfiles::Write(music.filePath("Queen - Bohemian Rhapsody.mp3"), "x");
        testfiles::Write(music.filePath("Sub/b.wav"), "y");
    }
    // Both texts are cleared first, so the checks after a call see the output of that call alone.
    // An empty catalog argument selects the fixture's catalogue.
    int Run(const QStringList& args, const QString& catalog = {})
    {
        outText.clear();
        errText.clear();
        QTextStream out(&outText), err(&errText);
        return RunScanCommand(settings, catalog.isEmpty() ? db.Path() : catalog, args, out, err);
    }

    QTemporaryDir dir, music;
    CatalogFixture db{GetParam()};
    QString settings, outText, errText;
};

const QString Rescan = "This Disc has already been scanned. Do you want to rescan it (and replace any existing data)?";

JUKORA_ON_BOTH_ENGINES(ScanCommandTest);

TEST_P(ScanCommandTest, LocalScanAndRescan)
{
    EXPECT_EQ(Run({"--local", "x"}), 0) << errText.toStdString();
    EXPECT_EQ(outText, "2 tracks added\n");
    EXPECT_EQ(errText, "");
    EXPECT_EQ(db.Scalar("SELECT DiscName FROM Discs"), "X:\\");
    // Naming settings come from section AutoName: no folder albums here.
    EXPECT_EQ(db.Scalar("SELECT Artist || '/' || Track || '/' || Album FROM Tracks WHERE FileName LIKE 'Queen%'"),
              "Queen/Bohemian Rhapsody/");

    // The new file makes the refusal visible: a scan that went ahead without --rescan would give 3
    // tracks instead of 2.
    testfiles::Write(music.filePath("c.mp3"), "z");
    EXPECT_EQ(Run({"--local", "X"}), 1);
    EXPECT_EQ(errText, Rescan + "\n");
    EXPECT_EQ(outText, "");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks"), "2");

    EXPECT_EQ(Run({"--local", "X", "--rescan"}), 0);
    EXPECT_EQ(outText, "3 tracks added\n");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks"), "3");
    // The rescan replaces the disc's tracks and keeps a single disc row.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Discs"), "1");
}

// The two settings come from section AutoName, or are turned on for one run.
TEST_P(ScanCommandTest, RichTagsAndAllAudioFromTheSettingsOrForOneRun)
{
    const QString data = QStringLiteral(JUKORA_TEST_DATA);
    QFile::copy(data + "/tagged.ogg", music.filePath("tagged.ogg"));
    QFile::copy(data + "/v24-utf8.mp3", music.filePath("v24-utf8.mp3"));
    // Gives Track/Artist/Genre1 for each of the two files, joined by a bar. A file that is not in
    // the catalogue leaves its three values empty and shows as two slashes.
    auto rows = [&] {
        QString text;
        for (const char* file : {"tagged.ogg", "v24-utf8.mp3"}) {
            const QString where = QStringLiteral(" FROM Tracks WHERE FileName = '%1'").arg(QLatin1String(file));
            if (!text.isEmpty())
                text += u'|';
            text += db.Scalar("SELECT Track" + where) + u'/' + db.Scalar("SELECT Artist" + where) + u'/' +
                    db.Scalar("SELECT Genre1" + where);
        }
        return text;
    };
    EXPECT_EQ(Run({"--local", "X"}), 0) << errText.toStdString();
    EXPECT_EQ(outText, "3 tracks added\n");
    // Without rich tags the name comes from the file: v24-utf8 has no separator, so all of it
    // becomes the artist, the title stays empty and the genre is -1.
    EXPECT_EQ(rows(), "//|/V24-utf8/-1");  // no Ogg file collected

    EXPECT_EQ(Run({"--local", "X", "--rescan", "--rich-tags", "--all-audio"}), 0) << errText.toStdString();
    EXPECT_EQ(outText, "4 tracks added\n");
    EXPECT_EQ(rows(), QString::fromUtf8("夜に駆ける/Yoasobi/13|Звезда по имени Солнце/Кино/17"));

    // The settings now collect every audio file but leave rich tags off, so the Ogg file is
    // catalogued without a switch and named after its file.
    testfiles::Write(settings, ("[Drives]\nX=fixed:" + music.path() +
                                "\n[AutoName]\nDirAlbum=0\nReadRichTags=0\nCollectAllAudio=1\n")
                                   .toUtf8());
    EXPECT_EQ(Run({"--local", "X", "--rescan"}), 0) << errText.toStdString();
    EXPECT_EQ(rows(), "/Tagged/-1|/V24-utf8/-1");
}

TEST_P(ScanCommandTest, CdScanOfAFolderMappedAsACd)
{
    const QString drive = "D=cdrom:" + music.path();
    EXPECT_EQ(Run({"--cd", "--drive", drive, "--name", "My Disc"}), 0) << errText.toStdString();
    EXPECT_EQ(db.Scalar("SELECT DiscName FROM Discs"), "My Disc");
    // On a CD scan the track's album is the name given to the disc.
    EXPECT_EQ(db.Scalar("SELECT Album FROM Tracks WHERE FileName='b.wav'"), "My Disc");

    // Rescanned under the name it had, unless told otherwise.
    EXPECT_EQ(Run({"--cd", "--drive", drive, "--rescan"}), 0) << errText.toStdString();
    EXPECT_EQ(db.Scalar("SELECT DiscName FROM Discs"), "My Disc");

    // A name another disc has: the warning, and nothing changes.
    db.AddDisc(9, "elsewhere", "Taken");
    EXPECT_EQ(Run({"--cd", "--drive", drive, "--rescan", "--name", "Taken"}), 1);
    EXPECT_EQ(errText, "The disc name Taken is already in use. Scanning aborted\n");
    // The old tracks are still there, so the name was checked before the rescan removed anything.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks"), "2");
}

TEST_P(ScanCommandTest, NewCdGetsTheDefaultName)
{
    // The options may come in either order.
    EXPECT_EQ(Run({"--drive", "D=cdrom:" + music.path(), "--cd"}), 0) << errText.toStdString();
    EXPECT_EQ(db.Scalar("SELECT DiscName FROM Discs"), "New Disc");
}

TEST_P(ScanCommandTest, RefusalsAndUsage)
{
    // These seven are usage errors: no mode, a missing or too long drive letter, both modes at
    // once, --name with a local scan, an unknown drive kind and an unknown option.
    EXPECT_EQ(Run({}), 2);
    EXPECT_TRUE(errText.contains("usage:"));
    EXPECT_EQ(Run({"--local"}), 2);
    EXPECT_EQ(Run({"--local", "XY"}), 2);
    EXPECT_EQ(Run({"--cd", "--local", "X"}), 2);
    EXPECT_EQ(Run({"--local", "X", "--name", "N"}), 2);
    EXPECT_EQ(Run({"--cd", "--drive", "D=floppy:/x"}), 2);
    EXPECT_EQ(Run({"--cd", "--bogus"}), 2);

    // From here the command line is well formed and the drive or the catalogue is at fault, so the
    // status is 1 and the message names the cause.
    EXPECT_EQ(Run({"--cd", "--drive", "D=fixed:" + music.path()}), 1);
    EXPECT_EQ(errText, "There is no CD drive D:\n");

    EXPECT_EQ(Run({"--local", "R"}), 1);
    EXPECT_EQ(errText, "Drive R: is not a fixed or network drive\n");

    const QString missing = dir.filePath("none.mdb");
    EXPECT_EQ(Run({"--local", "X"}, missing), 1);
    EXPECT_EQ(errText, "Unable to connect to the catalog " + missing + "\n");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Discs"), "0");
}

TEST_P(ScanCommandTest, FailedTracksArePrintedAndTheScanGoesOn)
{
    db.RefuseTrackInsert("b.wav");
    EXPECT_EQ(Run({"--local", "X"}), 1);
    EXPECT_TRUE(errText.startsWith("SQL Error: INSERT INTO Tracks"));
    // The printed count includes the refused track: 2 are reported and 1 row is stored. The
    // failure shows in the status and the SQL error.
    EXPECT_EQ(outText, "2 tracks added\n");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM Tracks"), "1");
}

}  // namespace
