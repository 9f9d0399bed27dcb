/*
 * Lets the user pick a drive letter from a list that shows each drive's picture, root and place.
 * The caller sets CDMode and DriveLetter, calls FormShow, shows the dialog, then reads OkPressed
 * and DriveLetter. FillList asks the platform about the letters and stores each place as item
 * data, which the delegate draws in the open list and DriveComboBox in the closed one. The Folders
 * button hands over to the EditDrives callback and refills the list if something changed.
 */
#include "scan/forms/frmCDDrive.h"

#include "browser/forms/Glyphs.h"
#include "platform/Platform.h"

#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

constexpr int ItemHeight = 16;
constexpr int DialogWidth = 345;
// The place stands in a column of its own, after the widest root "W:\".
constexpr int PlaceGap = 12;

// Used for both drawing and measuring, so the two agree. If "W:\" is 18 pixels wide, the place
// starts at 20 + 18 + 12 = 50.
int PlaceColumn(const QFontMetrics& fm) { return 20 + fm.horizontalAdvance(QStringLiteral("W:\\")) + PlaceGap; }

// Each entry draws the drive's picture at its left, its root beside it and
// the place it stands for after that.
class DriveItemDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the form and not a copy of CDMode, so the picture follows the mode at
    // the time of painting. The form outlives the delegate, which belongs to its combo box.
    DriveItemDelegate(const TCDDriveSelect& form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        // The base class is not called, so the background and the text colour of the selected row
        // must be set here.
        painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QFontMetrics fm(option.font);
        // Centres the text in the row, as drawText with a point takes the baseline. A font 13 high
        // with an ascent of 10 gives (16 - 13) / 2 + 10 = 11 below the top.
        const int baseline = option.rect.top() + (ItemHeight - fm.height()) / 2 + fm.ascent();
        painter->drawText(QPoint(option.rect.left() + 20, baseline), index.data().toString());
        const int placeX = option.rect.left() + PlaceColumn(fm);
        const QString place = index.data(TCDDriveSelect::PlaceRole).toString();
        // Cutting in the middle keeps both the start and the last folder of a long path in view.
        painter->drawText(QPoint(placeX, baseline),
                          fm.elidedText(place, Qt::ElideMiddle, option.rect.right() - placeX - 2));
        DrawGlyph(*painter, form_.CDMode ? GlyphId::CD : GlyphId::HD, option.rect.topLeft());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QFontMetrics fm(option.font);
        // Asks for room for the whole place; paint shortens it when the list is narrower.
        return {PlaceColumn(fm) + fm.horizontalAdvance(index.data(TCDDriveSelect::PlaceRole).toString()) + 4,
                ItemHeight};
    }

private:
    const TCDDriveSelect& form_;
};

// The closed list shows the chosen drive's place after its root too.
class DriveComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Stands in for the painting of QComboBox: the style option is filled as usual, and only
        // its text is extended before the style draws it.
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QString place = currentData(TCDDriveSelect::PlaceRole).toString();
        if (!place.isEmpty())
            option.currentText += QStringLiteral("   ") + place;
        // The frame goes first, since the label is drawn on top of it.
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        // The text shares the field with the icon. A field 300 wide with a 16 pixel icon leaves
        // 300 - 16 - 8 = 276 for it.
        const QRect label = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideMiddle,
                                                      label.width() - option.iconSize.width() - 8);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

}  // namespace

TCDDriveSelect::TCDDriveSelect(Platform& platform, QWidget* parent) : QDialog(parent), platform_(platform)
{
    setObjectName(QStringLiteral("TCDDriveSelect"));
    // Wider than a list of bare letters needs: each drive shows its place.
    setFixedSize(DialogWidth, 113);
    // Leaves a margin of 8 on both sides: 345 - 16 = 329.
    const int inner = DialogWidth - 16;
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(8, 8, inner, 33);
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setWordWrap(true);
    cmbDrives_ = new DriveComboBox(this);
    cmbDrives_->setObjectName(QStringLiteral("cmbDrives"));
    cmbDrives_->setEditable(false);
    cmbDrives_->setGeometry(8, 44, inner, 22);
    cmbDrives_->setItemDelegate(new DriveItemDelegate(*this, cmbDrives_));
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(8, 72, inner, 2);
    btnFolders_ = new QPushButton(QStringLiteral("Folders..."), this);
    btnFolders_->setObjectName(QStringLiteral("btnFolders"));
    btnFolders_->setGeometry(8, 80, 81, 25);
    // Keeps Enter on Ok even when this button has the focus.
    btnFolders_->setAutoDefault(false);
    btnFolders_->setToolTip(QStringLiteral("Add a folder as a drive, or change what a drive letter stands for"));
    btnOk_ = new QPushButton(QStringLiteral("Ok"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    // Counted from the right edge: Ok starts at 345 - 8 - 73 - 7 - 73 = 184 and ends at 257, and
    // Cancel follows after a gap of 7 at 264.
    btnOk_->setGeometry(DialogWidth - 8 - 73 - 7 - 73, 80, 73, 25);
    btnOk_->setDefault(true);
    btnCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    btnCancel_->setGeometry(DialogWidth - 8 - 73, 80, 73, 25);
    connect(btnOk_, &QPushButton::clicked, this, &TCDDriveSelect::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnFolders_, &QPushButton::clicked, this, &TCDDriveSelect::btnFoldersClick);
}

// CDMode and EditDrives must be set before this runs, because the list, the texts and the Folders
// button depend on them. OkPressed is cleared so that an earlier Ok cannot count for this showing.
void TCDDriveSelect::FormShow()
{
    OkPressed = false;
    FillList(QChar());
    label1_->setText(CDMode ? QStringLiteral("Please select the CD drive that you wish to use")
                            : QStringLiteral("Please select the drive to scan"));
    setWindowTitle(CDMode ? QStringLiteral("CD Drive...") : QStringLiteral("Scan Local Drive..."));
    btnFolders_->setVisible(!CDMode && EditDrives);
}

void TCDDriveSelect::FillList(QChar select)
{
    cmbDrives_->clear();
    // The closed list shows the chosen drive with its picture too.
    QIcon icon;
    // Two pixmaps let the icon stay sharp on normal and double-density screens.
    for (const qreal scale : {1.0, 2.0})
        icon.addPixmap(GlyphPixmap(CDMode ? GlyphId::CD : GlyphId::HD, scale));
    // Drive A is left out; a letter is listed if its type fits the mode at this moment.
    for (char16_t c = u'B'; c <= u'Z'; ++c) {
        const auto type = platform_.GetDriveType(QChar(c));
        const bool wanted = CDMode ? type == Platform::DriveType::CdRom
                                   : type == Platform::DriveType::Fixed || type == Platform::DriveType::Remote;
        if (!wanted)
            continue;
        const QString place = platform_.DrivePlace(QChar(c));
        // addItem files the place under Qt::UserRole, so PlaceRole, which both painters read, has
        // to be that same role.
        cmbDrives_->addItem(icon, QString(QChar(c)) + QStringLiteral(":\\"), place);
        cmbDrives_->setItemData(cmbDrives_->count() - 1, place, Qt::ToolTipRole);
    }
    cmbDrives_->setEnabled(cmbDrives_->count() > 0);
    // The search is exact and includes the ":\", so "E" is found as "E:\". A letter that is not
    // listed gives -1, and the next line then takes the first drive, or no drive if the list is
    // empty.
    const int wanted = select.isNull() ? -1 : cmbDrives_->findText(QString(select) + QStringLiteral(":\\"));
    cmbDrives_->setCurrentIndex(wanted >= 0 ? wanted : cmbDrives_->count() > 0 ? 0 : -1);
}

void TCDDriveSelect::btnFoldersClick()
{
    // Read before the refill, which clears the list. The letter is looked up again afterwards
    // because its index may have moved.
    const QChar current = cmbDrives_->currentIndex() >= 0 ? cmbDrives_->currentText().at(0) : QChar();
    const std::optional<QChar> changed = EditDrives ? EditDrives() : std::nullopt;
    // No value means nothing changed and the list stays; a null letter means refill but stay on
    // the current drive.
    if (changed)
        FillList(changed->isNull() ? current : *changed);
}

void TCDDriveSelect::btnOkClick()
{
    // With no drive listed, DriveLetter keeps the value the caller put there.
    if (cmbDrives_->currentIndex() >= 0)
        DriveLetter = cmbDrives_->currentText().at(0);
    OkPressed = true;
    accept();
}
