/*
 * Tests the About window's layout, animation and statistics, and the Print command on a machine
 * without a default printer. The first three tests build the dialog directly on a FakePlatform and
 * move its clock by hand. The others drive the main window over a small catalogue, and set up each
 * expected dialog or error before triggering the command that raises it.
 */
#include "app/AboutDialog.h"
#include "WindowFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Reads a column from top to bottom. Every cell must hold an item, since QTableWidget returns null
// for one never set.
QStringList StatColumn(const QTableWidget& grid, int col)
{
    QStringList texts;
    for (int r = 0; r < grid.rowCount(); ++r)
        texts << grid.item(r, col)->text();
    return texts;
}

TEST(AboutDialog, ControlsSitWhereTheWindowPutsThem)
{
    FakePlatform platform;
    AboutDialog form(platform);
    EXPECT_EQ(form.windowTitle(), "About...");
    EXPECT_EQ(form.size(), QSize(537, 313));
    // Equal limits mean the user cannot resize the window.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    // The masked value is zero only when both hints are absent.
    EXPECT_FALSE(form.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    EXPECT_EQ(form.titleLabel_->text(), "Jukora Cataloger v1 (09/08/2001)");
    EXPECT_EQ(form.titleLabel_->font().pixelSize(), 13);
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_EQ(form.titleLabel_->pos(), QPoint(232, 4));
    EXPECT_EQ(form.creditsText_->geometry(), QRect(232, 24, 297, 97));
    EXPECT_TRUE(form.creditsText_->isReadOnly());
    EXPECT_FALSE(form.creditsText_->toPlainText().isEmpty());
    EXPECT_EQ(form.upperRule_->geometry().topLeft(), QPoint(232, 128));
    EXPECT_EQ(form.catalogLabel_->text(), "Current Catalog");
    EXPECT_EQ(form.catalogLabel_->pos(), QPoint(232, 136));
    EXPECT_EQ(form.statsGrid_->geometry(), QRect(232, 152, 297, 113));
    EXPECT_EQ(form.statsGrid_->columnWidth(0), 130);
    EXPECT_EQ(form.statsGrid_->columnWidth(1), 145);
    EXPECT_EQ(form.lowerRule_->geometry().topLeft(), QPoint(8, 272));
    EXPECT_EQ(form.lowerRule_->width(), 521);
    EXPECT_EQ(form.okButton_->geometry(), QRect(456, 280, 73, 25));
    EXPECT_EQ(form.okButton_->text(), "Ok");
    EXPECT_EQ(form.animationTimer_->interval(), 100);
    EXPECT_FALSE(form.animationTimer_->isActive());
}

TEST(AboutDialog, StepsOnlyWhenMoreThanTenMillisecondsHavePassedUntilOk)
{
    FakePlatform platform;
    // 16 ticks short of the 32-bit wrap, so the advances 10, 1 and 5 below bring the clock to
    // exactly 0.
    platform.Ticks = 0xFFFFFFF0u;  // the clock wraps on the way
    AboutDialog form(platform);
    form.show();
    EXPECT_FALSE(form.StopAnimation);
    EXPECT_TRUE(form.animationTimer_->isActive());
    form.StartAnimationClock();
    // With the timer stopped, only the explicit AnimationTick calls below can make steps, which
    // keeps the counts exact.
    EXPECT_FALSE(form.animationTimer_->isActive());
    // Each pair is the advance and the total steps after it. 10 is not enough, 1 more makes 11 and
    // a step; 5 across the wrap is too few, but 11 more makes 16 and the second step. 30 at once
    // still makes a single step.
    for (const auto& [advance, steps] : {std::pair{10u, 0}, {1u, 1}, {5u, 1}, {11u, 2}, {0u, 2}, {30u, 3}}) {
        platform.Ticks += advance;
        form.AnimationTick();
        EXPECT_EQ(form.StepsMade(), steps) << "after " << advance;
    }
    form.okButton_->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.StopAnimation);
    EXPECT_FALSE(form.isVisible());
    // More than enough time for a step, so the unchanged count shows that Ok has stopped the
    // animation.
    platform.Ticks += 100;
    form.AnimationTick();
    EXPECT_EQ(form.StepsMade(), 3);
}

TEST(AboutDialog, ASecondShowingStartsOverFromThePlainGradient)
{
    FakePlatform platform;
    AboutDialog form(platform);
    form.show();
    form.StartAnimationClock();
    // 20 ms a tick is over the ten needed, so the picture has moved well on before the window
    // closes.
    for (int i = 0; i < 200; ++i) {
        platform.Ticks += 20;
        form.AnimationTick();
    }
    form.close();  // closing by any way stops the picture
    EXPECT_TRUE(form.StopAnimation);
    form.show();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.StepsMade(), 0);
    EXPECT_EQ(form.Picture().Size(), QSize(537, 313));
    // The expected colour depends on the row alone, so anything left from the first showing would
    // differ at some column. 312 and 536 are the last row and column of a 537 by 313 picture.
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
        // Three tracks of 1536 Kb make 4608 Kb, or 4.5 Mb, which the statistics are expected to
        // show as "4 Mb".
        Exec("UPDATE Tracks SET FileSize = '  1536 Kb' WHERE Track <> 'Four'");
    }
};

TEST_F(AboutAndPrintTest, AboutCountsTheWholeTrackGridAlsoUnderASearch)
{
    Start();
    ui.ExpectModal("findDialog", [](QDialog& d) {
        d.findChild<QLineEdit*>("textEdit")->setText("Two");
        d.findChild<QPushButton*>("okButton")->click();
    });
    Trigger("findAction");
    // Without a shown search the counts below would prove nothing, so the test ends here if Find
    // failed.
    ASSERT_TRUE(W().Workspace().SearchShown());
    ui.ExpectModal("aboutDialog", [](QDialog& d) {
        auto& form = static_cast<AboutDialog&>(d);
        EXPECT_EQ(StatColumn(*form.statsGrid_, 0), (QStringList{"Catalog", "Drives/Discs", "Tracks/Items", "CDA Files",
                                                                "MP3 Files", "WAV Files", "APP Files", "Total Size"}));
        // Two disc rows count as 1 because their names differ only in case, and all 4 tracks count
        // although the search was for "Two".
        EXPECT_EQ(StatColumn(*form.statsGrid_, 1),
                  (QStringList{"FileCatalog.mdb", "1", "4", "0", "4", "0", "0", "4 Mb"}));
        EXPECT_TRUE(form.statsGrid_->selectedItems().isEmpty());
    });
    Trigger("aboutAction");
}

TEST_F(AboutAndPrintTest, PrintWithoutADefaultPrinterSaysSo)
{
    // The error depends on the machine's own printers, so the test can only run where no default
    // is set.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    Start();
    ui.ExpectError("No default printer is set up");
    Trigger("printAction");
    // The command must leave no busy state behind when it ends with the error.
    EXPECT_EQ(ui.BusyDepth, 0);
}

}  // namespace
