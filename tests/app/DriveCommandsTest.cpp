/*
 * Checks that the drives dialog can be reached from the File menu and from the local drive dialog,
 * and that its OK takes effect. The settings file and the DriveMap in memory start with the same
 * single drive C. Each test adds a folder as drive M through scripted prompts and then reads the
 * settings file, and in the menu test the map as well, to see whether the change arrived.
 */
#include "FakePlatform.h"
#include "ScriptedUi.h"
#include "app/MainWindow.h"
#include "app/MainWindowDialogs.h"
#include "catalog/NewCatalog.h"
#include "platform/IniFile.h"
#include "scan/forms/DriveMapDialog.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The program's forms over an empty catalogue, with a drive map of their own.
class DriveCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateEmptyCatalog(dir.filePath("FileCatalog.mdb"));
        QFile ini(IniPath());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Drives]\nC=fixed:/\n");
        // Closing writes the buffered text out, so the file is complete before the forms are built
        // on this folder.
        ini.close();
        QDir(dir.path()).mkpath("Music");
        map.Entries.insert(u'C', {Platform::DriveType::Fixed, "/"});
        forms = std::make_unique<MainWindowDialogs>(ui, platform, dir.filePath("JukoraCataloger"));
        // The window gets the address of the fixture's map, which lets a test see the drives that
        // the running program uses.
        forms->Window->SetDriveMapDialog(forms->DriveMapEdit.get(), &map);
    }
    QString IniPath() const { return dir.filePath("JukoraCataloger.INI"); }
    QString Music() const { return dir.filePath("Music"); }
    void AddMusicAsDriveM()
    {
        // Both answers must be queued before the click, since the click itself runs the folder and
        // letter prompts.
        ui.ExpectFolder(Music());
        ui.ExpectInput("Add Folder as Drive", "Drive letter for " + Music() + ":", "M");
        forms->DriveMapEdit->findChild<QPushButton*>("addButton")->click();
    }

    QTemporaryDir dir;
    ScriptedUi ui;
    FakePlatform platform;
    DriveMap map;
    // Declared last and so destroyed first, while the map whose address the window was given still
    // exists.
    std::unique_ptr<MainWindowDialogs> forms;
};

TEST_F(DriveCommandsTest, FileMenuDrivesWritesTheMapOnOkOnly)
{
    QMenu* file = forms->Window->findChild<QMenu*>("fileMenu");
    const QList<QAction*> items = file->actions();
    const auto at = [&](const char* name) { return items.indexOf(forms->Window->findChild<QAction*>(name)); };
    EXPECT_EQ(at("drivesAction"), at("setCdDriveAction") + 1) << "under Set CD Drive...";

    // Comparing raw bytes also catches a Cancel that rewrites the file with the same drives in
    // another layout.
    const QByteArray before = ReadAll(IniPath());
    ui.ExpectModal("driveMapDialog", [&](QDialog& d) {
        AddMusicAsDriveM();
        d.findChild<QPushButton*>("cancelButton")->click();
    });
    forms->Window->findChild<QAction*>("drivesAction")->trigger();
    ui.VerifyDone();
    EXPECT_EQ(ReadAll(IniPath()), before) << "Cancel leaves the settings file alone";
    EXPECT_FALSE(map.Find(u'M'));

    // The same steps again with OK: now both the file and the map must have M.
    ui.ExpectModal("driveMapDialog", [&](QDialog& d) {
        AddMusicAsDriveM();
        d.findChild<QPushButton*>("okButton")->click();
    });
    forms->Window->findChild<QAction*>("drivesAction")->trigger();
    ui.VerifyDone();
    // A fresh IniFile reads what is really on disk. The folder is stored as a drive of type
    // "fixed".
    EXPECT_EQ(IniFile(IniPath()).ReadString("Drives", "M", ""), "fixed:" + Music());
    EXPECT_EQ(map.Find(u'M')->Path, Music()) << "the running program uses the new drive at once";
}

TEST_F(DriveCommandsTest, TheLocalDriveDialogOpensTheDrivesDialog)
{
    ui.ExpectModal("driveChoiceDialog", [&](QDialog& d) {
        auto* folders = d.findChild<QPushButton*>("foldersButton");
        // isVisibleTo asks whether the button would show along with its dialog, so the answer does
        // not depend on the dialog being on screen.
        ASSERT_TRUE(folders->isVisibleTo(&d));
        // The inner dialog is scripted while the outer one is open. Its OK must count even though
        // the outer dialog is then cancelled.
        ui.ExpectModal("driveMapDialog", [&](QDialog& drives) {
            AddMusicAsDriveM();
            drives.findChild<QPushButton*>("okButton")->click();
        });
        folders->click();
        d.findChild<QPushButton*>("cancelButton")->click();
    });
    forms->Window->findChild<QToolButton*>("scanLocalDriveButton")->click();
    ui.VerifyDone();
    EXPECT_EQ(IniFile(IniPath()).ReadString("Drives", "M", ""), "fixed:" + Music());
}

}  // namespace
