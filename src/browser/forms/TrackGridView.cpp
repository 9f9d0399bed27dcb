/*
 * Shows a TrackGrid in a QTableView and keeps the two in step. The grid calls the model as its
 * listener; the model turns the calls into Qt model signals and into signals of its own, which the
 * view answers by setting widths and the current row. What the user does travels back through the
 * header's and the selection's signals. Mouse events pass through eventFilter and leave as Grid
 * signals in grid coordinates, where the header takes the first RowHeight pixels. Grid row 0 is
 * the header, so a model row is one less than its grid row.
 */
#include "browser/forms/TrackGridView.h"

#include "browser/forms/GridDelegate.h"

#include <QContextMenuEvent>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QToolTip>
#include <cmath>

namespace {

// The header row: the default caption, then what the grid's delegate adds
// (the sort arrow, the top of the Path column's bar).
class TrackGridHeader : public QHeaderView {
public:
    TrackGridHeader(TrackGrid& grid, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), grid_(grid) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        // The default painting may leave pen, font or clip changed, so the delegate starts from
        // the saved state.
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        // The delegate is looked up at each painting, so it may be set or replaced after the
        // header was made. With any other delegate the plain caption stands.
        auto* view = qobject_cast<QAbstractItemView*>(parentWidget());
        if (auto* delegate = view ? qobject_cast<GridDelegate*>(view->itemDelegate()) : nullptr)
            delegate->PaintHeaderCell(*painter, rect, grid_, logicalIndex);
    }

private:
    TrackGrid& grid_;
};

}  // namespace

TrackGridModel::TrackGridModel(TrackGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid)
{
    // The grid holds the model as its listener until the destructor clears it, so the grid has to
    // outlive the model.
    grid_.SetListener(this);
}

TrackGridModel::~TrackGridModel() { grid_.SetListener(nullptr); }

// The header row is not counted. A valid parent has no rows, as a table's cells have no children.
int TrackGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.RowCount() - 1; }

int TrackGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.ColCount(); }

// DisplayRole gives the raw string with its code characters, such as "2Song"; the accessible text
// is what the cell shows, "Song".
QVariant TrackGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return grid_.Cell(index.column(), index.row() + 1);
    if (role == Qt::AccessibleTextRole)
        return DrawnText(index.column(), index.row() + 1);
    return {};
}

QString TrackGridModel::DrawnText(int col, int row) const
{
    // Without a column layout the special columns are unknown, so the raw text is the answer. With
    // one, the empty size below does no harm, since it affects glyph positions and not Text.
    if (!columns_)
        return grid_.Cell(col, row);
    return PlanBodyCell(grid_, *columns_, col, row, QSize()).Text;
}

QVariant TrackGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return grid_.Cell(section, 0);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

// The grid has already changed when it tells us; a string grid has no
// persistent indexes to keep, so announcing after the fact is safe.
void TrackGridModel::GridReset()
{
    beginResetModel();
    endResetModel();
    // Sent after the reset has ended: the view's slot then sees the new columns and can restore
    // the current row that the reset cleared.
    emit Reset();
}

void TrackGridModel::RowsAppended(int first, int last)
{
    // Grid rows 5 to 7 are announced as model rows 4 to 6.
    beginInsertRows({}, first - 1, last - 1);
    endInsertRows();
}

void TrackGridModel::RowRemoved(int row)
{
    beginRemoveRows({}, row - 1, row - 1);
    endRemoveRows();
}

void TrackGridModel::CellChanged(int col, int row)
{
    // Row 0 has no model index; its text reaches the view through headerData.
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
    } else if (col < grid_.ColCount()) {
        const QModelIndex i = index(row - 1, col);
        emit dataChanged(i, i, {Qt::DisplayRole});
    }
}

void TrackGridModel::ColWidthChanged(int col) { emit WidthChanged(col); }

void TrackGridModel::CurrentRowChanged(int row) { emit CurrentChanged(row); }

TrackGridView::TrackGridView(TrackGrid& grid, QWidget* parent)
    : QTableView(parent), model_(new TrackGridModel(grid, this))
{
    // Header and model come first, because the connections below bind to this header and to the
    // selection model that setModel creates.
    setHorizontalHeader(new TrackGridHeader(grid, this));
    setModel(model_);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ApplyRowHeight();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    // With no minimum, a column can be dragged down to nothing.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setStretchLastSection(false);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTabKeyNavigation(false);  // Tab leaves the grid
    setFocusPolicy(Qt::StrongFocus);
    // Moves are then reported without a button held too; the header's viewport needs the same
    // setting of its own below.
    setMouseTracking(true);
    viewport()->installEventFilter(this);
    horizontalHeader()->viewport()->installEventFilter(this);
    horizontalHeader()->viewport()->setMouseTracking(true);

    connect(model_, &TrackGridModel::Reset, this, &TrackGridView::ApplyWidths);
    // A width set in the grid goes to the view. The flag stops the echo when the change began with
    // a drag in the header.
    connect(model_, &TrackGridModel::WidthChanged, this, [this](int col) {
        if (col < model_->columnCount() && !syncingWidths_)
            setColumnWidth(col, Grid().ColWidth(col));
    });
    // Dragging column 2 to 120 stores 120 in the grid, whose WidthChanged comes back while the
    // flag is set and is dropped.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int width) {
        syncingWidths_ = true;
        Grid().SetColWidth(col, width);
        syncingWidths_ = false;
    });
    // This and the next connection carry the current row both ways. Each acts only on a
    // difference, which ends the round trip: grid row 5 selects model row 4, and that finds the
    // grid already at 5.
    connect(model_, &TrackGridModel::CurrentChanged, this, [this](int row) {
        const QModelIndex i = model_->index(row - 1, 0);
        if (i.isValid() && currentIndex().row() != row - 1)
            setCurrentIndex(i);
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (current.isValid() && Grid().Row() != current.row() + 1)
            Grid().SetRow(current.row() + 1);
    });
    // The grid may have been filled before the model listened, so its state is fetched once here.
    ApplyWidths();
}

// Laying out text is costly and PaintCell asks for this with every text it draws, so the result is
// kept for each font, shared by all views.
int TrackGridView::TallestLine(const QFont& font)
{
    static QHash<QString, int> known;
    const QString key = font.key();
    auto it = known.constFind(key);
    if (it != known.constEnd())
        return *it;
    // Accents above capitals, descenders, and the scripts whose glyphs come
    // from taller fallback fonts.
    QTextLayout layout(QStringLiteral("\u00C1gj\u00FF \u6F22\u5B57 \u304B\u306A \uD55C\uAE00"), font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // A line of 18.3 counts as 19, as rounding down could cut off its last pixel row.
    const int height = std::max(QFontMetrics(font).height(), int(std::ceil(line.height())));
    known.insert(key, height);
    return height;
}

int TrackGridView::RowHeightFor(const QFont& font, int minimum) { return std::max(minimum, TallestLine(font) + 1); }

void TrackGridView::ApplyRowHeight()
{
    const int height = RowHeightFor(font());
    verticalHeader()->setMinimumSectionSize(std::min(height, RowHeight));
    verticalHeader()->setDefaultSectionSize(height);
    // The drawn header height follows the font, so it can differ from RowHeight; ToGrid evens that
    // out.
    horizontalHeader()->setFixedHeight(height + 2);
}

void TrackGridView::changeEvent(QEvent* event)
{
    // The base class goes first, so that it has dealt with the new font before the rows are
    // resized.
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ApplyRowHeight();
}

void TrackGridView::ApplyWidths()
{
    syncingWidths_ = true;
    for (int c = 0; c < model_->columnCount(); ++c)
        setColumnWidth(c, Grid().ColWidth(c));
    syncingWidths_ = false;
    const int row = Grid().Row();
    // Grid row 0 is the header and cannot be current; a row outside the body leaves the selection
    // as it is.
    if (row >= 1 && row < Grid().RowCount())
        setCurrentIndex(model_->index(row - 1, 0));
}

QPoint TrackGridView::ToGrid(QWidget* source, QPoint pos) const
{
    // Body and header scroll together, so one offset serves both.
    const int x = pos.x() + horizontalHeader()->offset();
    // The body starts one nominal header row down, so y 5 in the viewport becomes RowHeight + 5.
    // Vertical scrolling is not added; CellAt leaves that to rowAt.
    if (source == viewport())
        return {x, pos.y() + RowHeight};
    // In the header, y is inside the header row whatever its drawn height.
    const int h = std::max(1, horizontalHeader()->height());
    return {x, std::min(RowHeight - 1, pos.y() * RowHeight / h)};
}

// Takes the coordinates that ToGrid makes. When it returns false, col and row are left untouched.
bool TrackGridView::CellAt(int x, int y, int* col, int* row) const
{
    // The header expects viewport positions, so the offset ToGrid added comes off again. Beyond
    // the last column the answer is -1.
    const int c = horizontalHeader()->logicalIndexAt(x - horizontalHeader()->offset());
    if (c < 0 || x < 0 || y < 0)
        return false;
    int r = 0;
    if (y >= RowHeight) {
        // rowAt allows for scrolling and gives -1 below the last row.
        const int m = rowAt(y - RowHeight);
        if (m < 0)
            return false;
        r = m + 1;
    }
    *col = c;
    *row = r;
    return true;
}

bool TrackGridView::HeaderSizing() const
{
    const QHeaderView* header = horizontalHeader();
    // QHeaderView shows this cursor over a section edge it can drag. The attribute is tested first
    // because cursor() would otherwise return the one inherited from the parent.
    return header->testAttribute(Qt::WA_SetCursor) && header->cursor().shape() == Qt::SplitHCursor;
}

bool TrackGridView::ResizeCursor() const { return resizeCursor_ || HeaderSizing(); }

void TrackGridView::SetResizeCursor(bool on)
{
    if (resizeCursor_ == on)
        return;
    resizeCursor_ = on;
    viewport()->setCursor(on ? Qt::SplitHCursor : Qt::ArrowCursor);
}

bool TrackGridView::eventFilter(QObject* watched, QEvent* event)
{
    // MouseEvent sends its signals before the flag is read, so a directly connected slot that
    // calls SetResizeCursor on this press already decides whether the press is swallowed. Header
    // events are never held back, which leaves the header's own resizing working.
    if (watched == viewport() || watched == horizontalHeader()->viewport())
        if (MouseEvent(static_cast<QWidget*>(watched), event)) {
            // While the Path column is dragged from the body, the view must
            // not also move its current row with the mouse.
            const bool dragging = watched == viewport() && resizeCursor_ &&
                                  (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress);
            return dragging;
        }
    return QTableView::eventFilter(watched, event);
}

bool TrackGridView::MouseEvent(QWidget* source, QEvent* event)
{
    // This first switch lets through mouse events alone, which makes the cast below valid. The
    // return value tells eventFilter that signals were due, not that the event is used up.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        break;
    default:
        return false;
    }
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint p = ToGrid(source, me->position().toPoint());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        emit GridMouseDown(me->button(), me->modifiers(), p.x(), p.y());
        break;
    case QEvent::MouseMove:
        emit GridMouseMove(me->modifiers(), p.x(), p.y());
        break;
    case QEvent::MouseButtonRelease:
        emit GridMouseUp(me->button(), me->modifiers(), p.x(), p.y());
        break;
    default:
        // Double clicks in the header send nothing. Qt delivers this event in place of the second
        // press, so no second GridMouseDown comes before it.
        if (source == viewport())
            emit GridDoubleClick();
        break;
    }
    return true;
}

void TrackGridView::paintEvent(QPaintEvent* event)
{
    // The base class has to finish first: its painter on the viewport is closed by then, and the
    // bar lands on top of the empty background.
    QTableView::paintEvent(event);
    // The Path column's bar runs on to the bottom of the grid, below the
    // last row too; the cells draw it over their own height.
    if (model_->columnCount() < 2)
        return;
    const int right = columnViewportPosition(1) + columnWidth(1);
    const int rows = model_->rowCount();
    // Three unscrolled rows of 20 pixels put the start at 60; without rows it is 0. If the last
    // row reaches the viewport's bottom, nothing is left to draw.
    const int top = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
    const int bottom = viewport()->height();
    if (top < bottom) {
        QPainter painter(viewport());
        PaintPathBar(painter, right, std::max(top, 0), std::max(top, 0), bottom);
    }
}

void TrackGridView::keyPressEvent(QKeyEvent* event)
{
    // A string grid's keys: Home and End go to the first and last row, Space
    // marks; the arrows and the page keys are the table's own.
    const int rows = model_->rowCount();
    // Without a current cell the column is -1, which would make an invalid target; column 0 stands
    // in.
    const int col = std::max(currentIndex().column(), 0);
    switch (event->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
        // With a modifier held, or no rows to go to, the key is passed to the table.
        if (rows > 0 && event->modifiers() == Qt::NoModifier) {
            const QModelIndex target = model_->index(event->key() == Qt::Key_Home ? 0 : rows - 1, col);
            setCurrentIndex(target);
            scrollTo(target);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Space:
        if (event->modifiers() == Qt::NoModifier) {
            emit GridMarkKey();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

bool TrackGridView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    // The whole text of a cell that does not fit, as drawn; nothing for one that does.
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    QString tip;
    if (index.isValid()) {
        // Measures the drawn text, not the raw cell, so code characters do not count.
        const QString text = model_->DrawnText(index.column(), index.row() + 1);
        const QRect cell = visualRect(index);
        const int textX = CellTextX(index);
        // Text at 16 that is 90 wide needs 108 with the margin of 2, so a cell of 100 shows the
        // tip and one of 108 does not.
        if (!text.isEmpty() && textX + QFontMetrics(font()).horizontalAdvance(text) + 2 > cell.width())
            tip = text;
    }
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
    // Reported as handled in both cases, so the base class does not put up a tip of its own.
    return true;
}

int TrackGridView::CellTextX(const QModelIndex& index) const
{
    const auto* delegate = qobject_cast<const GridDelegate*>(itemDelegate());
    // The same offset as CellDrawing's default TextX.
    if (!delegate)
        return 2;
    return PlanBodyCell(Grid(), delegate->Columns(), index.column(), index.row() + 1, visualRect(index).size()).TextX;
}

void TrackGridView::contextMenuEvent(QContextMenuEvent* event)
{
    emit GridContextMenu(event->globalPos());
    // Accepted, so the event does not go on to the parent widget.
    event->accept();
}
