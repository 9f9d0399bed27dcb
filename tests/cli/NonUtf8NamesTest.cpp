/*
 * Takes file names that are not valid UTF-8 through the whole command: arguments, settings, scan,
 * play list, album copy, export and print. A QString cannot carry such bytes unchanged, so the
 * helpers read, write and list files through the C library with QByteArray paths, and the command
 * is run with byte arguments. The catalogue and the messages hold a readable form with percent
 * codes, and the tests check that each output finds its way back from that form to the real bytes.
 */
#include "CatalogFixture.h"
#include "CliRun.h"
#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <dirent.h>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

namespace {

// The entries of a folder by their bytes, "." and ".." left out.
std::set<QByteArray> RawEntries(const QByteArray& folder)
{
    // A set, because readdir gives no fixed order and the tests compare whole folders.
    std::set<QByteArray> names;
    // A folder that cannot be opened gives an empty set, which a comparison with expected names
    // then shows as a failure.
    if (DIR* dir = opendir(folder.constData())) {
        while (const dirent* d = readdir(dir))
            if (strcmp(d->d_name, ".") != 0 && strcmp(d->d_name, "..") != 0)
                names.insert(d->d_name);
        closedir(dir);
    }
    return names;
}

QByteArray ReadRaw(const QByteArray& path)
{
    // Stays empty when the file cannot be opened.
    QByteArray data;
    if (FILE* f = fopen(path.constData(), "rb")) {
        char buffer[512];
        // fread returns 0 at the end of the file, which ends the loop; a short last block is
        // appended at its true length.
        while (const size_t n = fread(buffer, 1, sizeof buffer, f))
            data.append(buffer, qsizetype(n));
        fclose(f);
    }
    return data;
}

void WriteRaw(const QByteArray& path, const QByteArray& data)
{
    FILE* f = fopen(path.constData(), "wb");
    ASSERT_TRUE(f) << path.toStdString();
    fwrite(data.constData(), 1, size_t(data.size()), f);
    fclose(f);
}

// Names whose bytes are not UTF-8, from the command line to the drive, its
// folders and files, and on to the album and the play list. The drive and
// album folders are such names too.
class NonUtf8NamesTest : public BothEngines {
protected:
    void SetUp() override
    {
        BothEngines::SetUp();
        // Made from the outside in, since mkdir creates one level at a time.
        ASSERT_EQ(mkdir(drive.constData(), 0700), 0);
        ASSERT_EQ(mkdir((drive + "/sub\xe9").constData(), 0700), 0);
        ASSERT_EQ(mkdir(album.constData(), 0700), 0);
        // The content includes the file's own name, so the files differ and a copy that landed
        // under another's name would be caught.
        for (const auto& [name, title] : files)
            WriteRaw(drive + '/' + name, "audio of " + name + testfiles::Id3Tag(title, "A", "B", 1));
    }
    void TearDown() override
    {
        // QTemporaryDir cannot remove names it cannot spell.
        for (const QByteArray& folder : {drive + "/sub\xe9", drive, album}) {
            // The inner folder comes first in the list, because rmdir removes only empty folders
            // and unlink does not remove a folder inside another.
            for (const QByteArray& name : RawEntries(folder))
                unlink((folder + '/' + name).constData());
            rmdir(folder.constData());
        }
    }
    CliBytesRun Run(const QList<QByteArray>& args)
    {
        return RunCliBytes(QList<QByteArray>{"--settings", QFile::encodeName(root.filePath("s.INI")), "--catalog",
                                             QFile::encodeName(db.Path())} +
                           args + QList<QByteArray>{"--drive", "X=fixed:" + drive});
    }
    QString Count(const QString& where) { return db.Scalar("SELECT COUNT(*) FROM Tracks WHERE " + where); }

    // Must stay declared before drive and album, whose initial values are built from its path;
    // members are initialised in the order of declaration.
    QTemporaryDir root;
    const QByteArray drive = QFile::encodeName(root.path()) + "/drive\xe9";
    const QByteArray album = QFile::encodeName(root.path()) + "/album\xfe";
    // Two names that differ in one bad byte, one with a real percent sign before the bad byte, and
    // one inside a folder whose name is bad as well.
    const std::vector<std::pair<QByteArray, QByteArray>> files{
        {"bad\xff.mp3", "Ff"}, {"bad\xfe.mp3", "Fe"}, {"50%\xff.mp3", "Percent"}, {"sub\xe9/in.mp3", "In"}};
    CatalogFixture db{GetParam()};
};

JUKORA_ON_BOTH_ENGINES(NonUtf8NamesTest);

TEST_P(NonUtf8NamesTest, ScanStoresTheReadableFormAndEveryOutputReachesTheRealFile)
{
    const CliBytesRun scan = Run({"scan", "--local", "X"});
    ASSERT_EQ(scan.Exit, 0) << scan.Err.toStdString();
    // Two rows, not one "bad\uFFFD.mp3" twice; a "%" of such a name is "%25".
    EXPECT_EQ(Count("FileName = 'bad%FF.mp3'"), "1");
    EXPECT_EQ(Count("FileName = 'bad%FE.mp3'"), "1");
    EXPECT_EQ(Count("FileName = '50%25%FF.mp3'"), "1");
    const QString folder = db.Scalar("SELECT Path FROM Tracks WHERE FileName = 'in.mp3'");
    // A folder's letter case is folded as for any other folder ("%e9" too):
    // the outputs find it among the entries.
    EXPECT_EQ(folder, ":\\Sub%e9\\");
    // One row for each of the four files, so none was skipped or stored twice.
    EXPECT_EQ(Count("1 = 1"), "4");

    const CliBytesRun list = Run({"playlist", "--all"});
    EXPECT_EQ(list.Exit, 0) << list.Err.toStdString();
    EXPECT_FALSE(list.Err.contains("left out")) << list.Err.toStdString();
    // Slashes are kept and other reserved or non-ASCII bytes become percent codes, so the folder's
    // byte E9 is written "%E9".
    const QByteArray uriDrive = "file://" + drive.toPercentEncoding("/");
    for (const QByteArray& uri :
         {uriDrive + "/bad%FF.mp3", uriDrive + "/bad%FE.mp3", uriDrive + "/50%25%FF.mp3", uriDrive + "/sub%E9/in.mp3"})
        EXPECT_TRUE(list.Out.split('\n').contains(uri)) << uri.toStdString() << "\n" << list.Out.toStdString();

    const CliBytesRun copy = Run({"album", "--to", album, "--all"});
    EXPECT_EQ(copy.Exit, 0) << copy.Err.toStdString();
    // The album is flat: "in.mp3" arrives without its folder, and the other names keep their
    // original bytes, not the percent codes of the catalogue.
    EXPECT_EQ(RawEntries(album), (std::set<QByteArray>{"bad\xff.mp3", "bad\xfe.mp3", "50%\xff.mp3", "in.mp3"}));
    // The name after the last slash is the name in the album. Without a slash lastIndexOf gives
    // -1, and mid(0) is the whole name.
    for (const auto& [name, title] : files)
        EXPECT_EQ(ReadRaw(album + '/' + name.mid(name.lastIndexOf('/') + 1)), ReadRaw(drive + '/' + name))
            << name.toStdString();
}

TEST(NonUtf8Names, CommandLinePathsAndSettingsNameTheFilesOfTheirBytes)
{
    QTemporaryDir root;
    const QByteArray folder = QFile::encodeName(root.path());
    const QByteArray catalog = folder + "/caf\xe9.mdb", ini = folder + "/s\xfc.INI";
    // The DB value is written as raw bytes too, so reading the settings must keep them for the
    // later run without --catalog to find the file.
    WriteRaw(ini, "[Settings]\nDB=" + catalog + "\n");
    const QList<QByteArray> settings{"--settings", ini};
    const CliBytesRun made = RunCliBytes(settings + QList<QByteArray>{"new", catalog});
    EXPECT_EQ(made.Exit, 0) << made.Err.toStdString();
    // The new catalogue carries the exact bytes given, with no second file under a converted name.
    EXPECT_EQ(RawEntries(folder), (std::set<QByteArray>{"caf\xe9.mdb", "s\xfc.INI"}));
    // With --if-missing an existing catalogue counts as success; the same command without it fails
    // below.
    EXPECT_EQ(RunCliBytes(settings + QList<QByteArray>{"new", "--if-missing", catalog}).Exit, 0);
    // Messages give such a name in its readable form.
    const CliBytesRun again = RunCliBytes(settings + QList<QByteArray>{"new", catalog});
    EXPECT_NE(again.Exit, 0);
    EXPECT_TRUE(again.Err.contains("The catalog " + folder + "/caf%E9.mdb exists already")) << again.Err.toStdString();

    // The catalogue named by the settings file's DB, then by --catalog.
    const CliBytesRun discs = RunCliBytes(settings + QList<QByteArray>{"discs"});
    EXPECT_EQ(discs.Exit, 0) << discs.Err.toStdString();
    const QList<QByteArray> opened = settings + QList<QByteArray>{"--catalog", catalog};
    const CliBytesRun exported =
        RunCliBytes(opened + QList<QByteArray>{"export", "--format", "csv", "--to", folder + "/out\xe9.csv", "--all"});
    EXPECT_EQ(exported.Exit, 0) << exported.Err.toStdString();
    const CliBytesRun printed = RunCliBytes(opened + QList<QByteArray>{"print", "--pdf", folder + "/out\xe9.pdf"});
    EXPECT_EQ(printed.Exit, 0) << printed.Err.toStdString();
    // PDF files begin with these characters, so the print reached the named file and wrote more
    // than an empty one.
    EXPECT_TRUE(ReadRaw(folder + "/out\xe9.pdf").startsWith("%PDF"));
    // Four names and no more: nothing was written under a readable or damaged form of a name.
    EXPECT_EQ(RawEntries(folder), (std::set<QByteArray>{"caf\xe9.mdb", "s\xfc.INI", "out\xe9.csv", "out\xe9.pdf"}));
    // None of the runs rewrote the settings file or altered the bytes of its DB value.
    EXPECT_EQ(ReadRaw(ini), "[Settings]\nDB=" + catalog + "\n");
    // Removed by their bytes, for the same reason as in TearDown, so that the temporary folder can
    // go.
    for (const QByteArray& name : RawEntries(folder))
        unlink((folder + '/' + name).constData());
}

}  // namespace
