#include "workspace/MainSettings.h"
#include "browser/TrackGrid.h"
#include "platform/IniFile.h"
#include "platform/ProgramFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MainSettingsTest : public ::testing::Test {
protected:
    MainSettings ReadFrom(const QByteArray& text)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        MainSettings s;
        s.Read(IniFile(path), dir.path(), QSize(1025, 769), grid);
        return s;
    }

    QTemporaryDir dir;
    QString path = dir.filePath("JukoraCataloger.INI");
    TrackGrid grid;
};

TEST_F(MainSettingsTest, NoFileGivesTheDefaults)
{
    MainSettings s;
    s.Read(IniFile(dir.filePath("missing.INI")), dir.path(), QSize(1025, 769), grid);
    EXPECT_EQ(s.CDDrive, 'D');
    EXPECT_EQ(s.AlbumPath, "C:\\");
    EXPECT_FALSE(s.ClearAlbumPath);
    EXPECT_EQ(s.ConnectionTemplate,
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<%PATH%>;Persist Security Info=False");
    EXPECT_EQ(s.CatalogPath, dir.path() + "/FileCatalog.mdb");
    for (const LogicalColumn c : LogicalColumns)
        EXPECT_EQ(s.Columns[c], ColumnNumber(c));
    EXPECT_EQ(s.Bounds, QRect((1025 - 625) / 2, (769 - 479) / 2, 625, 479));
    EXPECT_TRUE(s.WinAmpPath.isEmpty());
    EXPECT_TRUE(s.PlayerPath.isEmpty());
    EXPECT_TRUE(s.DirSendMP3);
    EXPECT_FALSE(s.DirSendWAV);
    EXPECT_EQ(grid.ColCount(), 10);
    EXPECT_EQ(grid.ColWidth(0), 21);
    EXPECT_EQ(grid.ColWidth(9), 50);
}

TEST_F(MainSettingsTest, ValuesAreReadByTheirRules)
{
    struct Case {
        const char* Text;
        std::function<void(const MainSettings&)> Check;
    };
    const Case cases[] = {
        {"[Settings]\nDrive=\n", [](const MainSettings& s) { EXPECT_EQ(s.CDDrive, 'D'); }},
        {"[Settings]\nDrive=EF\n", [](const MainSettings& s) { EXPECT_EQ(s.CDDrive, 'E'); }},
        {"[settings]\ndrive =  G  \n", [](const MainSettings& s) { EXPECT_EQ(s.CDDrive, 'G'); }},
        {"[Settings]\nDB=Sub\\Cat.mdb\n", [](const MainSettings& s) { EXPECT_EQ(s.CatalogPath, "Sub\\Cat.mdb"); }},
        {"[Settings]\nDB=/home/me/Cat.mdb\n",
         [](const MainSettings& s) { EXPECT_EQ(s.CatalogPath, "/home/me/Cat.mdb"); }},
        {"[Settings]\nClearAlbumPath=2\n", [](const MainSettings& s) { EXPECT_FALSE(s.ClearAlbumPath); }},
        {"[Settings]\nClearAlbumPath=1\n", [](const MainSettings& s) { EXPECT_TRUE(s.ClearAlbumPath); }},
        {"[Tools]\nDirSendMP3=0\n", [](const MainSettings& s) { EXPECT_FALSE(s.DirSendMP3); }},
        {"[Settings]\nFormW=abc\nFormL=12\n",
         [](const MainSettings& s) { EXPECT_EQ(s.Bounds, QRect(12, (769 - 479) / 2, 625, 479)); }},
        {"garbage line\n[[[\n=x\n[Settings]\nAlbumPath= /music/ \nnot a key\n",
         [](const MainSettings& s) { EXPECT_EQ(s.AlbumPath, "/music/"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        c.Check(ReadFrom(c.Text));
    }
    EXPECT_TRUE(ReadFrom("[Settings]\nDB=Cat.mdb\n").CatalogPath.endsWith("/Cat.mdb"));
    EXPECT_EQ(ReadFrom("[Settings]\nDB=Cat.mdb\n").CatalogPath, dir.path() + "/Cat.mdb");
}

TEST_F(MainSettingsTest, CloseWritesEveryKeyAndColOnlyForShownColumns)
{
    MainSettings s = ReadFrom("; my notes\n[Settings]\nVisible3=13\nVisible4=3\nVisible5=4\nVisible6=5\n"
                              "Visible7=6\nVisible8=7\nVisible9=8\n[Other]\nKeep=me\n");
    EXPECT_EQ(grid.ColCount(), 9);
    grid.SetColWidth(2, 77);
    IniFile ini(path);
    s.Write(ini, grid, QRect(1, 2, 300, 400));

    const IniFile back(path);
    EXPECT_EQ(back.ReadInteger("Settings", "Visible3", 0), 13);
    EXPECT_EQ(back.ReadString("Settings", "Col3", "none"), "none");
    EXPECT_EQ(back.ReadInteger("Settings", "Col2", 0), 77);
    EXPECT_EQ(back.ReadString("Settings", "ADO", "absent"), "absent");
    EXPECT_EQ(back.ReadInteger("Settings", "FormH", 0), 400);
    EXPECT_EQ(back.ReadString("Tools", "DirSendMP3", ""), "1");
    EXPECT_EQ(back.ReadString("Tools", "DirSendWAV", ""), "0");
    EXPECT_EQ(back.ReadString("Other", "Keep", ""), "me");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("; my notes"));
}

TEST(ProgramFiles, SettingsFileIsBesideTheProgram)
{
    EXPECT_EQ(SettingsPathFor("/opt/jk/JukoraCataloger"), "/opt/jk/JukoraCataloger.INI");
    EXPECT_EQ(SettingsPathFor("/opt/jk/Cat.exe"), "/opt/jk/Cat.INI");
    EXPECT_EQ(ResolveBesideProgram("Cat.mdb", "/opt/jk"), "/opt/jk/Cat.mdb");
    EXPECT_EQ(ResolveBesideProgram("a/Cat.mdb", "/opt/jk"), "a/Cat.mdb");
}

}  // namespace
