/*
 * Checks where the program looks for its settings and catalogue, and how a template catalogue gets
 * into the user's data folder. FindProgramLocations works from a program folder and an environment
 * passed in, so the tests build both under a temporary root and leave the real home alone. Its
 * result then goes to PrepareProgramLocations, which makes the folder, copies the template and
 * returns an error text, empty when there is nothing to report.
 */
#include "platform/ProgramFiles.h"
#include "platform/NativeNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Makes the parent folders first and replaces the text of an existing file. A failed ASSERT here
// leaves only this helper, not the test that called it.
void Touch(const QString& path, const QByteArray& text = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Starts from an empty environment rather than the process's own. An empty argument leaves its
// variable unset, which is how the tests reach the defaults under HOME.
QProcessEnvironment Env(const QString& home, const QString& config = {}, const QString& data = {})
{
    QProcessEnvironment env;
    env.insert("HOME", home);
    if (!config.isEmpty())
        env.insert("XDG_CONFIG_HOME", config);
    if (!data.isEmpty())
        env.insert("XDG_DATA_HOME", data);
    return env;
}

// A program folder "bin" inside a prefix, and a home folder, both empty.
class ProgramFilesTest : public ::testing::Test {
protected:
    QString Bin() const { return root.filePath("prefix/bin"); }
    QString Home() const { return root.filePath("home"); }
    void SetUp() override
    {
        QDir().mkpath(Bin());
        QDir().mkpath(Home());
    }
    QTemporaryDir root;
};

TEST_F(ProgramFilesTest, ASettingsFileOrTheCatalogueBesideTheProgramKeepsEverythingThere)
{
    for (const char* beside : {"JukoraCataloger.INI", "FileCatalog.mdb"}) {
        // A new folder for each round, so the first file cannot make the second round pass.
        QTemporaryDir folder;
        Touch(QDir(folder.path()).filePath(beside));
        const ProgramLocations l = FindProgramLocations(folder.path(), SettingsFileName, Env(Home()));
        EXPECT_TRUE(l.BesideProgram()) << beside;
        EXPECT_EQ(l.SettingsPath, QDir(folder.path()).filePath("JukoraCataloger.INI")) << beside;
        EXPECT_EQ(l.ResolveCatalog("Cat.mdb"), QDir(folder.path()).filePath("Cat.mdb")) << beside;
    }
}

TEST_F(ProgramFilesTest, AnInstalledProgramUsesTheXdgFolders)
{
    // The third case gives relative XDG paths, which are ignored in favour of the defaults under
    // HOME, as if they were unset.
    const struct {
        QString Config, Data, WantConfig, WantData;
    } cases[] = {
        {{}, {}, Home() + "/.config", Home() + "/.local/share"},
        {"/etc/xdg-user", "/srv/data", "/etc/xdg-user", "/srv/data"},
        {"relative/config", "relative/data", Home() + "/.config", Home() + "/.local/share"},
    };
    for (const auto& c : cases) {
        const ProgramLocations l = FindProgramLocations(Bin(), SettingsFileName, Env(Home(), c.Config, c.Data));
        EXPECT_FALSE(l.BesideProgram());
        EXPECT_EQ(l.SettingsPath, c.WantConfig + "/JukoraCataloger/JukoraCataloger.INI") << c.Config.toStdString();
        EXPECT_EQ(l.ResolveCatalog("FileCatalog.mdb"), c.WantData + "/JukoraCataloger/FileCatalog.mdb")
            << c.Data.toStdString();
        EXPECT_EQ(l.ResolveCatalog("/elsewhere/Cat.mdb"), "/elsewhere/Cat.mdb");
        EXPECT_EQ(l.TemplateCatalog, root.filePath("prefix/share/jukora-cataloger/FileCatalog.mdb"));
    }
}

TEST_F(ProgramFilesTest, TheTemplateIsCopiedOnceAndNeverOverACatalogue)
{
    const ProgramLocations l = FindProgramLocations(Bin(), SettingsFileName, Env(Home()));
    const QString catalog = l.ResolveCatalog("FileCatalog.mdb");
    PrepareProgramLocations(l, catalog);
    EXPECT_FALSE(QFile::exists(catalog)) << "no template installed, nothing copied";

    Touch(l.TemplateCatalog, "template");
    // The template is read-only here because a plain copy would take over its permissions and
    // leave the user a catalogue that cannot be written.
    QFile::setPermissions(l.TemplateCatalog, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    PrepareProgramLocations(l, catalog);
    QFile copy(catalog);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "template");
    EXPECT_TRUE(copy.permissions() & QFile::WriteOwner) << "the user's copy is writable";

    // Stands for a catalogue the user has changed; the next call must leave it alone.
    Touch(catalog, "mine");
    PrepareProgramLocations(l, catalog);
    // Reopened because readAll left the position at the end of the file.
    copy.close();
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "mine");

    const QString other = root.filePath("other/Cat.mdb");
    PrepareProgramLocations(l, other);
    EXPECT_FALSE(QFile::exists(other)) << "only the catalogue folder gets the template";

    // A name that is not UTF-8 gets the template under its own bytes, once.
    const QByteArray odd = QFile::encodeName(l.CatalogFolder) + "/caf\xe9.mdb";
    PrepareProgramLocations(l, NativeText(odd));
    QFile oddCopy;
    const int fd = ::open(odd.constData(), O_RDONLY);
    ASSERT_TRUE(fd >= 0 && oddCopy.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    EXPECT_EQ(oddCopy.readAll(), "template");
    // Counts the names in the catalogue folder that do not begin with a dot; 0 if the folder
    // cannot be opened.
    const auto entries = [&] {
        int n = 0;
        if (DIR* dir = opendir(QFile::encodeName(l.CatalogFolder).constData())) {
            while (const dirent* d = readdir(dir))
                n += d->d_name[0] != '.';
            closedir(dir);
        }
        return n;
    };
    // The two are FileCatalog.mdb and the odd name; a third would be the odd name written in some
    // other spelling.
    EXPECT_EQ(entries(), 2) << "nothing under another name";
    PrepareProgramLocations(l, NativeText(odd));
    EXPECT_EQ(entries(), 2);
    unlink(odd.constData());
}

TEST_F(ProgramFilesTest, ADataFolderThatCannotBeMadeIsNamed)
{
    // A plain file where a folder is needed makes the creation fail even for root, which a
    // permission bit would not.
    const QString blocker = root.filePath("blocker");
    Touch(blocker);
    const ProgramLocations l = FindProgramLocations(Bin(), SettingsFileName, Env(Home(), {}, blocker + "/data"));
    Touch(l.TemplateCatalog, "template");
    EXPECT_EQ(PrepareProgramLocations(l, l.ResolveCatalog("FileCatalog.mdb")).toStdString(),
              ("Unable to create the folder " + blocker + "/data/JukoraCataloger").toStdString());
    EXPECT_EQ(PrepareProgramLocations(l, root.filePath("other/Cat.mdb")).toStdString(), "")
        << "a catalogue outside the folder needs none";
}

}  // namespace
