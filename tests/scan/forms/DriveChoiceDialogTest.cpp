/*
 * Checks the drive choice dialog against a fake platform whose drives a test can change. The
 * direct tests set CDMode, call Prepare() to build the list from the platform, and then read the
 * list, the labels or the pixels that the list's delegate paints. The modal tests queue a step
 * with ExpectModal before they call the function that shows the dialog, since that step has to
 * make the choice and press the button while the call is still running. The fixture's dialog,
 * platform and scripted answers are shared by all steps of a test.
 */
#include "scan/forms/DriveChoiceDialog.h"

#include "FakePlatform.h"
#include "ScriptedUi.h"
#include "scan/forms/NamingDialog.h"
#include "scan/forms/ScanQuestionDialogs.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

namespace {

class DriveChoiceDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // F is inserted before E, while the tests expect D, E, F: the list follows the letters,
        // not the order of insertion. A is a fixed drive like C, so its absence from the local
        // list comes from its letter and not from its type.
        for (auto [letter, type] : {std::pair{u'A', Platform::DriveType::Fixed},
                                    {u'C', Platform::DriveType::Fixed},
                                    {u'D', Platform::DriveType::CdRom},
                                    {u'F', Platform::DriveType::CdRom},
                                    {u'E', Platform::DriveType::CdRom},
                                    {u'R', Platform::DriveType::Removable},
                                    {u'Z', Platform::DriveType::Remote}}) {
            FakePlatform::Drive d;
            d.Type = type;
            platform.Drives.insert(QChar(letter), d);
        }
    }
    // Gives the roots in list order, so one comparison covers content, order and count. A drive's
    // place is not part of this text; it is kept under PlaceRole.
    QStringList Listed() const
    {
        QStringList items;
        for (int i = 0; i < form.Drives()->count(); ++i)
            items << form.Drives()->itemText(i);
        return items;
    }
    // Finds the button by object name, which must exist because the result is used unchecked.
    // click() runs the connected slots before it returns, so the effect can be checked on the next
    // line; on a disabled button it does nothing.
    void Press(const char* button) { form.findChild<QPushButton*>(button)->click(); }

    FakePlatform platform;
    // Declared after platform, which it is built on and reads again later: members are constructed
    // in this order and destroyed in reverse.
    DriveChoiceDialog form{platform};
    ScriptedUi ui;
};

TEST_F(DriveChoiceDialogTest, ListsTheDrivesOfItsMode)
{
    EXPECT_EQ(form.objectName(), "driveChoiceDialog");
    EXPECT_EQ(form.height(), 113);
    EXPECT_GT(form.width(), 300) << "wide enough for the places";
    form.CDMode = true;
    form.Prepare();
    EXPECT_EQ(Listed(), QStringList({"D:\\", "E:\\", "F:\\"}));
    EXPECT_EQ(form.Drives()->currentIndex(), 0);
    EXPECT_EQ(form.windowTitle(), "CD Drive...");
    EXPECT_EQ(form.findChild<QLabel*>("promptLabel")->text(), "Please select the CD drive that you wish to use");

    // The same dialog is prepared a second time, so the three CD drives must be gone from the list
    // and not merely followed by the local ones.
    form.CDMode = false;
    form.Prepare();
    EXPECT_EQ(Listed(), QStringList({"C:\\", "Z:\\"}));  // never A, nor removable R
    EXPECT_EQ(form.windowTitle(), "Scan Local Drive...");
    EXPECT_EQ(form.findChild<QLabel*>("promptLabel")->text(), "Please select the drive to scan");
}

// How many pixels of columns [from, to) differ from the list's background.
int Drawn(const QImage& img, int from, int to, QColor background)
{
    // The comparison adds 1 for each differing pixel. Colours must match exactly, so even a
    // slightly blended edge of a letter counts as drawn.
    int n = 0;
    for (int x = from; x < to; ++x)
        for (int y = 0; y < img.height(); ++y)
            n += img.pixelColor(x, y) != background;
    return n;
}

TEST_F(DriveChoiceDialogTest, EntriesDrawTheDrivePictureThenTheText)
{
    form.CDMode = true;
    form.Prepare();
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 120, 16);
    option.palette = form.palette();
    option.font = form.font();
    option.state = QStyle::State_Enabled;
    const QModelIndex first = form.Drives()->model()->index(0, 0);
    EXPECT_EQ(form.Drives()->itemDelegate()->sizeHint(option, first).height(), 16);
    QImage img(120, 16, QImage::Format_ARGB32);
    // Magenta is not the list's background, so a strip counted as pure background must have been
    // painted by the delegate itself.
    img.fill(Qt::magenta);
    QPainter painter(&img);
    form.Drives()->itemDelegate()->paint(&painter, option, first);
    painter.end();
    const QColor base = option.palette.color(QPalette::Base);
    EXPECT_GT(Drawn(img, 0, 16, base), 0);    // the picture at the left edge
    // The end column is excluded: 16 to 19 are four columns of 16 pixels, and all 64 must have the
    // base colour.
    EXPECT_EQ(Drawn(img, 16, 20, base), 0);   // a gap
    EXPECT_GT(Drawn(img, 20, 120, base), 0);  // the root's text from 20 pixels on
}

TEST_F(DriveChoiceDialogTest, EachDriveShowsItsPlace)
{
    // In local mode only C and Z are listed, so their places belong to rows 0 and 1. They are set
    // before Prepare(), which reads them.
    platform.Drives[u'C'].Root = "/";
    platform.Drives[u'Z'].Root = "/mnt/nas";
    form.CDMode = false;
    form.Prepare();
    EXPECT_EQ(form.Drives()->itemData(0, DriveChoiceDialog::PlaceRole).toString(), "/");
    EXPECT_EQ(form.Drives()->itemData(1, DriveChoiceDialog::PlaceRole).toString(), "/mnt/nas");

    // The place is drawn in a column of its own after the root.
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 16);
    option.palette = form.palette();
    option.font = form.font();
    option.state = QStyle::State_Enabled;
    const QModelIndex nas = form.Drives()->model()->index(1, 0);
    QImage img(300, 16, QImage::Format_ARGB32);
    QPainter painter(&img);
    // Filled with the base colour beforehand, so that only what the delegate draws in another
    // colour is counted.
    img.fill(option.palette.color(QPalette::Base));
    form.Drives()->itemDelegate()->paint(&painter, option, nas);
    painter.end();
    const QColor base = option.palette.color(QPalette::Base);
    // The root's text starts at pixel 20; the place is looked for beyond the width of a W root and
    // 6 pixels more. If that root is 22 pixels wide, counting starts at 20 + 22 + 6 = 48.
    const int place = 20 + QFontMetrics(form.font()).horizontalAdvance("W:\\") + 6;
    EXPECT_GT(Drawn(img, place, 300, base), 0);
}

TEST_F(DriveChoiceDialogTest, FoldersButtonEditsTheDrivesAndSelectsTheNewOne)
{
    form.CDMode = false;
    form.Prepare();
    // The dialog is never shown here, so isVisible() would be false in any case; isVisibleTo()
    // tells whether the button would appear along with the form.
    EXPECT_FALSE(form.findChild<QPushButton*>("foldersButton")->isVisibleTo(&form)) << "only with a drive editor";
    int asked = 0;
    // The callback adds M to the platform before it returns the letter. The test does not call
    // Prepare() after the click, so the dialog has to rebuild its list and select M by itself.
    form.EditDrives = [&]() -> std::optional<QChar> {
        ++asked;
        FakePlatform::Drive m;
        m.Root = "/home/me/Music";
        platform.Drives.insert(u'M', m);
        return QChar(u'M');
    };
    form.Prepare();
    EXPECT_TRUE(form.findChild<QPushButton*>("foldersButton")->isVisibleTo(&form));
    Press("foldersButton");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Listed(), QStringList({"C:\\", "M:\\", "Z:\\"}));
    EXPECT_EQ(form.Drives()->currentText(), "M:\\");
    EXPECT_NE(form.result(), QDialog::Accepted) << "the drive dialog stays open";

    form.CDMode = true;
    form.Prepare();
    EXPECT_FALSE(form.findChild<QPushButton*>("foldersButton")->isVisibleTo(&form)) << "the CD choice has no folders";
}

TEST_F(DriveChoiceDialogTest, ChooseCDDriveTakesTheChoiceOnlyWithOk)
{
    QChar cdDrive = u'D';
    ui.ExpectModal("driveChoiceDialog", [&](QDialog&) {
        // Row 2 of D, E, F is F.
        form.Drives()->setCurrentIndex(2);
        Press("okButton");
    });
    ChooseCDDrive(ui, form, cdDrive);
    EXPECT_EQ(cdDrive, u'F');
    EXPECT_TRUE(form.CDMode);

    ui.ExpectModal("driveChoiceDialog", [&](QDialog&) {
        // D is selected before Cancel, so the F that remains shows that the selection was dropped.
        form.Drives()->setCurrentIndex(0);
        Press("cancelButton");
    });
    ChooseCDDrive(ui, form, cdDrive);
    EXPECT_EQ(cdDrive, u'F');
    ui.VerifyDone();
}

TEST_F(DriveChoiceDialogTest, EmptyListStillClosesWithTheProposedLetter)
{
    // With no drives there is nothing to select, yet OK still accepts and the letter passed in
    // comes back unchanged.
    platform.Drives.clear();
    QChar cdDrive = u'G';
    ui.ExpectModal("driveChoiceDialog", [&](QDialog&) {
        EXPECT_FALSE(form.Drives()->isEnabled());
        Press("okButton");
    });
    ChooseCDDrive(ui, form, cdDrive);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(cdDrive, u'G');
    ui.VerifyDone();
}

TEST_F(DriveChoiceDialogTest, ScanQuestionsUseBothDialogs)
{
    NamingDialog naming;
    ScanQuestionDialogs questions(ui, form, naming);
    ui.ExpectModal("driveChoiceDialog", [&](QDialog&) {
        EXPECT_FALSE(form.CDMode);
        // Row 1 of the local drives C and Z is Z, which differs from the proposed C, so the answer
        // must come from the list.
        form.Drives()->setCurrentIndex(1);
        Press("okButton");
    });
    EXPECT_EQ(questions.ChooseLocalDrive(u'C'), QChar(u'Z'));
    ui.ExpectModal("driveChoiceDialog", [&](QDialog&) { Press("cancelButton"); });
    EXPECT_FALSE(questions.ChooseLocalDrive(u'C'));

    ui.ExpectModal("namingDialog", [&](QDialog& d) { d.findChild<QPushButton*>("okButton")->click(); });
    EXPECT_EQ(questions.AskNamingOptions(), NamingOptions());
    ui.ExpectModal("namingDialog", [&](QDialog& d) { d.findChild<QPushButton*>("cancelButton")->click(); });
    EXPECT_FALSE(questions.AskNamingOptions());
    ui.VerifyDone();
}

}  // namespace
