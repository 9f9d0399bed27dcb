/*
 * Checks the About window and the Print command. The first tests build the window alone on a fake
 * platform and move its tick counter by hand, so the animation's steps follow from numbers and not
 * from real time. The later ones start the main window over a small catalogue and trigger its
 * commands, with each expected dialog or error scripted before the command that brings it up.
 */
#include "WindowFixture.h"
#include "app/frmAbout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Reads one column from top to bottom. Every row must have an item there, because item returns
// null for a cell that was never set.
QStringList StatColumn(const QTableWidget& grid, int col)
{
    QStringList texts;
    for (int r = 0; r < grid.rowCount(); ++r)
        texts << grid.item(r, col)->text();
    return texts;
}

TEST(AboutForm, ControlsSitWhereTheWindowPutsThem)
{
    FakePlatform platform;
    TAboutForm form(platform);
    EXPECT_EQ(form.windowTitle(), "About...");
    EXPECT_EQ(form.size(), QSize(537, 313));
    // Equal minimum and maximum sizes keep the user from resizing the window, which the fixed
    // positions below rely on.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    EXPECT_EQ(form.Label1->text(), "Jukora Cataloger v1 (09/08/2001)");
    EXPECT_EQ(form.Label1->font().pixelSize(), 13);
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_EQ(form.Label1->pos(), QPoint(232, 4));
    EXPECT_EQ(form.Memo1->geometry(), QRect(232, 24, 297, 97));
    EXPECT_TRUE(form.Memo1->isReadOnly());
    EXPECT_FALSE(form.Memo1->toPlainText().isEmpty());
    EXPECT_EQ(form.Bevel2->geometry().topLeft(), QPoint(232, 128));
    EXPECT_EQ(form.Label2->text(), "Current Catalog");
    EXPECT_EQ(form.Label2->pos(), QPoint(232, 136));
    EXPECT_EQ(form.sgStats->geometry(), QRect(232, 152, 297, 113));
    EXPECT_EQ(form.sgStats->columnWidth(0), 130);
    EXPECT_EQ(form.sgStats->columnWidth(1), 145);
    EXPECT_EQ(form.Bevel1->geometry().topLeft(), QPoint(8, 272));
    EXPECT_EQ(form.Bevel1->width(), 521);
    EXPECT_EQ(form.btnOk->geometry(), QRect(456, 280, 73, 25));
    EXPECT_EQ(form.btnOk->text(), "Ok");
    EXPECT_EQ(form.Timer1->interval(), 100);
    EXPECT_FALSE(form.Timer1->isActive());
}

TEST(AboutForm, StepsOnlyWhenMoreThanTenMillisecondsHavePassedUntilOk)
{
    FakePlatform platform;
    platform.Ticks = 0xFFFFFFF0u;  // the clock wraps on the way
    TAboutForm form(platform);
    form.show();
    EXPECT_FALSE(form.StopAnimation);
    EXPECT_TRUE(form.Timer1->isActive());
    // Called directly, as no event loop runs here to fire the timer. The handler stops the timer,
    // so it fires once for each showing.
    form.Timer1Timer();
    EXPECT_FALSE(form.Timer1->isActive());
    // Time counts from the last step. After 10 ms there is none, and 1 ms more makes 11 and the
    // first step. The next 5 ms bring the unsigned counter round to 0 without a step, and 11 more
    // make 16 and the second. A gap of 30 ms gives one step, not three.
    for (const auto& [advance, steps] : {std::pair{10u, 0}, {1u, 1}, {5u, 1}, {11u, 2}, {0u, 2}, {30u, 3}}) {
        platform.Ticks += advance;
        form.AnimationTick();
        EXPECT_EQ(form.StepsMade(), steps) << "after " << advance;
    }
    form.btnOk->click();
    EXPECT_TRUE(form.OkPressed);
    EXPECT_TRUE(form.StopAnimation);
    EXPECT_FALSE(form.isVisible());
    // Far more than 10 ms pass, so only the stopped animation can keep the count at 3.
    platform.Ticks += 100;
    form.AnimationTick();
    EXPECT_EQ(form.StepsMade(), 3);
}

TEST(AboutForm, ASecondShowingStartsOverFromThePlainGradient)
{
    FakePlatform platform;
    TAboutForm form(platform);
    form.show();
    form.Timer1Timer();
    // Each round passes 20 ms, above the limit of 10, so the picture has moved well away from its
    // start before the window closes.
    for (int i = 0; i < 200; ++i) {
        platform.Ticks += 20;
        form.AnimationTick();
    }
    form.close();  // closing by any way stops the picture
    EXPECT_TRUE(form.StopAnimation);
    form.show();
    EXPECT_FALSE(form.OkPressed);
    EXPECT_EQ(form.StepsMade(), 0);
    EXPECT_EQ(form.Picture().Size(), QSize(537, 313));
    // The plain gradient has one colour for each row, so any remains of the first showing at the
    // sampled points would differ from it.
    for (const int y : {0, 100, 312})
        for (const int x : {0, 1, 300, 536})
            EXPECT_EQ(form.Picture().Pixel(x, y), form.Picture().GradientColour(y));
    form.close();
}

// The window's commands: About... and Print.
class AboutAndPrintTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        AddDisc(1, "Disc");
        AddDisc(2, "disc");  // the same name to the statistics
        for (const char* title : {"One", "Two", "Three"})
            AddTrack({title, "Al", "Ar", 1, -1, ":\\Music\\"});
        AddTrack({"Four", "Al", "Ar", 2, -1, ":\\"});
        // These three tracks make 3 x 1536 = 4608 Kb, or 4.5 Mb, of the total that the window
        // shows as 4 Mb.
        Exec("UPDATE [Tracks] SET [FileSize] = '  1536 Kb' WHERE [Track] <> 'Four'");
    }
};

TEST_F(AboutAndPrintTest, AboutCountsTheWholeTrackGridAlsoUnderASearch)
{
    Start();
    // The search narrows the grid to one title, yet the statistics below must still count all 4
    // tracks.
    ui.ExpectModal("TFindForm", [](QDialog& d) {
        d.findChild<QLineEdit*>("edtText")->setText("Two");
        d.findChild<QPushButton*>("btnOk")->click();
    });
    Trigger("Find1");
    ASSERT_TRUE(W().SearchShown());
    ui.ExpectModal("TAboutForm", [](QDialog& d) {
        auto& form = static_cast<TAboutForm&>(d);
        EXPECT_EQ(StatColumn(*form.sgStats, 0), (QStringList{"Catalog", "Drives/Discs", "Tracks/Items", "CDA Files",
                                                          "MP3 Files", "WAV Files", "APP Files", "Total Size"}));
        EXPECT_EQ(StatColumn(*form.sgStats, 1), (QStringList{"FileCatalog.mdb", "1", "4", "0", "4", "0", "0", "4 Mb"}));
        EXPECT_TRUE(form.sgStats->selectedItems().isEmpty());
    });
    Trigger("About1");
}

TEST_F(AboutAndPrintTest, PrintWithoutADefaultPrinterSaysSo)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    Start();
    ui.ExpectError("No default printer is set up");
    Trigger("Print1");
    // A busy state entered on the way to the error must have been left again.
    EXPECT_EQ(ui.BusyDepth, 0);
}

}  // namespace
