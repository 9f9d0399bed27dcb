/*
 * Drives the album folder dialog through its methods, with a fake platform that maps drive M to a
 * temporary folder and a scripted UI in place of message boxes. The tests set SelectedPath where
 * they need one, call Prepare, then choose or create folders and compare the path, the tree and
 * the disk.
 */
#include "output/forms/AlbumFolderDialog.h"
#include "FakePlatform.h"
#include "ScriptedUi.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class AlbumFolderDialogTest : public ::testing::Test {
protected:
    // This runs after form is built, so the dialog must look the drives up later than in its
    // constructor.
    void SetUp() override { platform.Drives.insert(u'M', FakePlatform::Fixed(dir.path())); }
    void TearDown() override { ui.VerifyDone(); }

    QTreeWidgetItem* TopItem(const QString& caption)
    {
        for (int i = 0; i < form.Tree()->topLevelItemCount(); ++i)
            if (form.Tree()->topLevelItem(i)->text(0) == caption)
                return form.Tree()->topLevelItem(i);
        return nullptr;
    }

    // The members before form must stay there: form is built with ui and platform, and is
    // destroyed before them.
    QTemporaryDir dir;
    FakePlatform platform;
    ScriptedUi ui;
    AlbumFolderDialog form{ui, platform};
};

TEST_F(AlbumFolderDialogTest, ShowKeepsOnlyAnExistingFolder)
{
    struct Case {
        QString Path;
        QString Kept;
    } cases[] = {
        {"M:\\", "M:\\"}, {dir.path(), dir.path()}, {"M:\\gone\\", ""}, {"Q:\\", ""}, {"\\\\server\\share\\", ""},
    };
    for (const Case& c : cases) {
        form.SelectedPath = c.Path;
        form.Prepare();
        EXPECT_EQ(form.SelectedPath, c.Kept) << c.Path.toStdString();
        EXPECT_EQ(form.CurrentPathLine()->text(), "Current Path: " + c.Kept);
        EXPECT_EQ(form.OkButton()->isEnabled(), !c.Kept.isEmpty());
    }
    ASSERT_NE(TopItem("M: (" + dir.path() + ")"), nullptr);
    ASSERT_NE(TopItem("/"), nullptr);
}

TEST_F(AlbumFolderDialogTest, AClickChoosesAndCreateMakesASubFolder)
{
    QDir(dir.path()).mkdir("Albums");
    form.Prepare();
    QTreeWidgetItem* m = TopItem("M: (" + dir.path() + ")");
    m->setExpanded(true);
    ASSERT_EQ(m->childCount(), 1);
    form.Tree()->setCurrentItem(m->child(0));
    form.ChooseFolder(m->child(0));
    EXPECT_EQ(form.SelectedPath, dir.path() + "/Albums");
    EXPECT_TRUE(form.OkButton()->isEnabled());

    form.NewPath()->setText("New*?\\/ One");
    EXPECT_EQ(form.NewPath()->text(), "New One");
    form.CreateFolder();
    EXPECT_TRUE(QDir(dir.path() + "/Albums/New One").exists());
    EXPECT_EQ(form.SelectedPath, dir.path() + "/Albums/New One");
    EXPECT_EQ(form.NewPath()->text(), "");
    EXPECT_EQ(m->child(0)->childCount(), 1);  // the new folder shows in the tree

    form.NewPath()->setText("New One");
    // The folder is made on disk first so that creating it fails. The selection then stays on the
    // parent, now ending in a slash.
    ui.ExpectMessage(Ui::Kind::Error, "Unable to create the path " + dir.path() + "/Albums/New One/New One");
    QDir().mkpath(dir.path() + "/Albums/New One/New One");
    form.CreateFolder();
    EXPECT_EQ(form.SelectedPath, dir.path() + "/Albums/New One/");

    form.Confirm();
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(AlbumFolderDialogTest, LetterPathsThroughTheDriveMap)
{
    form.SelectedPath = "M:\\";
    form.Prepare();
    form.NewPath()->setText("Sub");
    form.CreateFolder();
    EXPECT_EQ(form.SelectedPath, "M:\\Sub");
    EXPECT_TRUE(QDir(dir.path() + "/Sub").exists());
    // A network path is shown but refused.
    form.SelectedPath = "\\\\server\\share";
    // The path was set after Prepare, which would have cleared it, so the refusal has to come from
    // Confirm itself.
    form.Confirm();
    EXPECT_NE(form.result(), QDialog::Accepted);
}

}  // namespace
