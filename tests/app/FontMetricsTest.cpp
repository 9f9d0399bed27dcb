/*
 * Checks that row heights, the status line and the cell painting keep up with a large font and
 * with scripts that need a fallback font. The fixture changes the application font before it
 * builds the window and puts it back after the window's teardown. One test compares sizes reported
 * by the widgets with measured text, the other paints cells into images and counts or locates
 * their dark pixels.
 */
#include "WindowFixture.h"
#include "app/AboutDialog.h"
#include "browser/forms/GridDelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableWidget>
#include <QTest>
#include <QTextLayout>

namespace {

// The window at a 14 point desktop font, over rows in Japanese and Korean.
class FontMetricsTest : public WindowFixture {
protected:
    // The font has to change before the base set-up and Start, so that the window takes its sizes
    // from the 14 point font as it is built.
    void SetUp() override
    {
        saved = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
        WindowFixture::SetUp();
        AddDisc(1, QStringLiteral("Disc"));
        AddTrack({QStringLiteral("東京の夜"), QStringLiteral("한국어 앨범"), QStringLiteral("Artist")});
        Start();
    }
    // The font is application-wide, so it's restored for the tests that follow, and last, so that
    // the window doesn't see a font change on its way out.
    void TearDown() override
    {
        WindowFixture::TearDown();
        QApplication::setFont(saved);
    }

    // Lays out the real text, because a layout takes in the fallback font's glyphs where the
    // metrics of the named font alone don't. A height of 21.2 is rounded up to 22.
    static int LineHeight(const QString& text, const QFont& font)
    {
        QTextLayout layout(text, font);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        return int(std::ceil(line.height()));
    }
    // Pixels darker than the white background.
    static int Ink(const QImage& image)
    {
        // The limit of 160 on a scale of 0 to 255 leaves out the palest edge pixels of smoothed
        // glyphs.
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) < 160;
        return n;
    }

    QFont saved;
};

TEST_F(FontMetricsTest, RowsAndTheStatusLineFollowTheFont)
{
    TrackGridView& view = *W().TrackView();
    const QFont font = view.font();
    ASSERT_EQ(font.pointSize(), 14);
    const int row = view.verticalHeader()->defaultSectionSize();
    EXPECT_GE(row, QFontMetrics(font).height() + 1);
    EXPECT_GE(row, LineHeight(QStringLiteral("東京の夜"), font)) << "the fallback font's taller line fits";
    EXPECT_EQ(W().ResultsView()->verticalHeader()->defaultSectionSize(), row) << "the search grid alike";

    const auto* statsGrid = forms->About->findChild<QTableWidget*>(QStringLiteral("statsGrid"));
    ASSERT_NE(statsGrid, nullptr);
    EXPECT_GE(statsGrid->verticalHeader()->defaultSectionSize(), QFontMetrics(statsGrid->font()).height() + 1);

    W().show();
    const int track = RowOf(W().Workspace().Tracks(), W().Workspace().Settings().Columns, "2東京の夜");
    ASSERT_GT(track, 0);
    // Row 0 of the track grid is its header, which the view's model doesn't have, so grid row n is
    // model row n - 1.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(track - 1, 3)).center());
    ASSERT_EQ(Status(), "1 Track Selected (0 Kb)");
    const QLabel* panel = W().StatusBar()->findChild<QLabel*>();
    EXPECT_GE(panel->contentsRect().width(), QFontMetrics(panel->font()).horizontalAdvance(Status()))
        << "the status line is not cut";
}

TEST_F(FontMetricsTest, CellsDrawTheirWholeTextAndCentreTheirPictures)
{
    TrackGridView& view = *W().TrackView();
    const auto& delegate = *qobject_cast<GridDelegate*>(view.itemDelegate());
    const ColumnIndex& cols = W().Workspace().Settings().Columns;
    const int track = RowOf(W().Workspace().Tracks(), cols, "2東京の夜");
    const QSize cell(200, view.verticalHeader()->defaultSectionSize());
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    // Paints one cell of the track's row alone onto white, without the view, so that what falls
    // outside the cell's size is lost just as it would be on screen.
    auto draw = [&](int col, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        delegate.PaintCell(p, QRect(QPoint(0, 0), size), PlanBodyCell(W().Workspace().Tracks(), cols, col, track, size),
                           palette, false, view.font());
        return image;
    };
    // The Album cell in its row against the same text drawn in plenty of room.
    const QImage album = draw(cols[LogicalColumn::Album], cell);
    QImage free(cell.width(), 200, QImage::Format_RGB32);
    free.fill(Qt::white);
    {
        // The painter has to be gone before the image is read, hence the block. The baseline at
        // 100 in an image 200 high leaves room above and below the text.
        QPainter p(&free);
        p.setFont(view.font());
        p.setPen(Qt::black);
        p.drawText(QPoint(2, 100), QStringLiteral("한국어 앨범"));
    }
    EXPECT_GE(Ink(album), Ink(free) * 95 / 100) << "nothing cut off at the bottom";

    // The type picture sits in the middle of the taller row.
    const QImage trackCell = draw(cols[LogicalColumn::Track], cell);
    // The start values are beyond both ends, so the first dark pixel sets them. With no picture
    // drawn, bottom stays at -1 and the assertion below stops the test.
    int top = cell.height();
    int bottom = -1;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < 16; ++x)
            if (qGray(trackCell.pixel(x, y)) < 250) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(bottom, 0);
    // A centred picture has equal gaps, which makes top + bottom + 1 equal to the height: rows 5
    // to 20 in a cell 26 high give 26. A difference of 2 is a shift of one pixel.
    EXPECT_LE(std::abs((top + bottom + 1) - cell.height()), 2) << top << ".." << bottom << " in " << cell.height();
}

}  // namespace
