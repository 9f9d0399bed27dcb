/*
 * Lets a person pick one drive letter, either among CD drives or among fixed and network drives.
 * Prepare fills the list and texts from CDMode and EditDrives, so both must be set before it and
 * it must run before the dialog is shown. Each entry's text is only the root, such as "D:\", with
 * its place kept as item data: the delegate and the closed box draw the two together, while the
 * selection code relies on the bare root. Confirm leaves the choice in DriveLetter.
 */
#include "scan/forms/DriveChoiceDialog.h"

#include "browser/forms/Glyphs.h"
#include "platform/Platform.h"

#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

constexpr int ItemHeight = 16;
constexpr int DialogWidth = 345;
// The place stands in a column of its own, after the widest root "W:\".
constexpr int PlaceGap = 12;

// The first 20 pixels hold the picture. With a root 22 pixels wide, the place begins at 20 + 22 +
// 12 = 54. Painting and sizing both use this, so they agree.
int PlaceColumn(const QFontMetrics& fm) { return 20 + fm.horizontalAdvance(QStringLiteral("W:\\")) + PlaceGap; }

// Each entry draws the drive's picture at its left, its root beside it and
// the place it stands for after that.
class DriveItemDelegate : public QStyledItemDelegate {
public:
    // The form is kept by reference because CDMode is read at each painting, and may be set after
    // the delegate is built.
    DriveItemDelegate(const DriveChoiceDialog& form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QFontMetrics fm(option.font);
        // drawText takes a baseline, not a top edge. A font 14 high with an ascent of 11 is
        // centred in the 16-pixel row at top + 1 + 11.
        const int baseline = option.rect.top() + (ItemHeight - fm.height()) / 2 + fm.ascent();
        painter->drawText(QPoint(option.rect.left() + 20, baseline), index.data().toString());
        const int placeX = option.rect.left() + PlaceColumn(fm);
        const QString place = index.data(DriveChoiceDialog::PlaceRole).toString();
        painter->drawText(QPoint(placeX, baseline),
                          fm.elidedText(place, Qt::ElideMiddle, option.rect.right() - placeX - 2));
        DrawGlyph(*painter, form_.CDMode ? GlyphId::CD : GlyphId::HD, option.rect.topLeft());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QFontMetrics fm(option.font);
        // The 4 spare pixels outweigh what paint holds back: with the column at 54 and a place 100
        // wide, the row is 158 wide and paint has 157 - 54 - 2 = 101 for the text, so nothing is
        // elided at this width.
        return {PlaceColumn(fm) + fm.horizontalAdvance(index.data(DriveChoiceDialog::PlaceRole).toString()) + 4,
                ItemHeight};
    }

private:
    const DriveChoiceDialog& form_;
};

// The closed list shows the chosen drive's place after its root too.
class DriveComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QString place = currentData(DriveChoiceDialog::PlaceRole).toString();
        // Only this local option gets the longer text; the combo's own item text stays the bare
        // root that findText and Confirm need.
        if (!place.isEmpty())
            option.currentText += QStringLiteral("   ") + place;
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect label = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        // Shortened in the middle, so that the root and the end of the place both stay readable
        // beside the icon.
        option.currentText =
            fontMetrics().elidedText(option.currentText, Qt::ElideMiddle, label.width() - option.iconSize.width() - 8);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

}  // namespace

DriveChoiceDialog::DriveChoiceDialog(Platform& platform, QWidget* parent) : QDialog(parent), platform_(platform)
{
    setObjectName(QStringLiteral("driveChoiceDialog"));
    // Wider than a list of bare letters needs: each drive shows its place.
    setFixedSize(DialogWidth, 113);
    const int inner = DialogWidth - 16;
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("promptLabel"));
    label1_->setGeometry(8, 8, inner, 33);
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setWordWrap(true);
    drivesCombo_ = new DriveComboBox(this);
    drivesCombo_->setObjectName(QStringLiteral("drivesCombo"));
    drivesCombo_->setEditable(false);
    drivesCombo_->setGeometry(8, 44, inner, 22);
    // A combo box does not take ownership of its delegate, so the combo is made its parent to free
    // it.
    drivesCombo_->setItemDelegate(new DriveItemDelegate(*this, drivesCombo_));
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(8, 72, inner, 2);
    foldersButton_ = new QPushButton(QStringLiteral("Folders..."), this);
    foldersButton_->setObjectName(QStringLiteral("foldersButton"));
    foldersButton_->setGeometry(8, 80, 81, 25);
    // Otherwise this button would become the default while it has the focus, and Enter would press
    // it instead of Ok.
    foldersButton_->setAutoDefault(false);
    foldersButton_->setToolTip(QStringLiteral("Add a folder as a drive, or change what a drive letter stands for"));
    okButton_ = new QPushButton(QStringLiteral("Ok"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    // Laid out from the right edge: 345 - 8 - 73 - 7 - 73 = 184, which leaves 7 pixels before
    // Cancel at 264.
    okButton_->setGeometry(DialogWidth - 8 - 73 - 7 - 73, 80, 73, 25);
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setGeometry(DialogWidth - 8 - 73, 80, 73, 25);
    connect(okButton_, &QPushButton::clicked, this, &DriveChoiceDialog::Confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(foldersButton_, &QPushButton::clicked, this, &DriveChoiceDialog::BrowseForFolder);
}

void DriveChoiceDialog::Prepare()
{
    // Clears the answer of an earlier showing when the dialog is used again.
    setResult(QDialog::Rejected);
    FillList(QChar());
    label1_->setText(CDMode ? QStringLiteral("Please select the CD drive that you wish to use")
                            : QStringLiteral("Please select the drive to scan"));
    setWindowTitle(CDMode ? QStringLiteral("CD Drive...") : QStringLiteral("Scan Local Drive..."));
    foldersButton_->setVisible(!CDMode && EditDrives);
}

void DriveChoiceDialog::FillList(QChar select)
{
    drivesCombo_->clear();
    // The closed list shows the chosen drive with its picture too.
    QIcon icon;
    for (const qreal scale : {1.0, 2.0})
        icon.addPixmap(GlyphPixmap(CDMode ? GlyphId::CD : GlyphId::HD, scale));
    // Begins at B, so a drive A is not offered whatever its kind.
    for (char16_t c = u'B'; c <= u'Z'; ++c) {
        const auto type = platform_.DriveKind(QChar(c));
        const bool wanted = CDMode ? type == Platform::DriveType::CdRom
                                   : type == Platform::DriveType::Fixed || type == Platform::DriveType::Remote;
        if (!wanted)
            continue;
        const QString place = platform_.DrivePlace(QChar(c));
        drivesCombo_->addItem(icon, QString(QChar(c)) + QStringLiteral(":\\"), place);
        // The drawn place may be elided; the tooltip gives it whole.
        drivesCombo_->setItemData(drivesCombo_->count() - 1, place, Qt::ToolTipRole);
    }
    drivesCombo_->setEnabled(drivesCombo_->count() > 0);
    // The match is exact and case-sensitive, so select has to be an upper-case letter to be found.
    const int wanted = select.isNull() ? -1 : drivesCombo_->findText(QString(select) + QStringLiteral(":\\"));
    // Falls back to the first drive, or to no selection when the list is empty. With D, F and H
    // listed, F gives index 1, while G is not found and gives 0.
    drivesCombo_->setCurrentIndex(wanted >= 0 ? wanted : drivesCombo_->count() > 0 ? 0 : -1);
}

void DriveChoiceDialog::BrowseForFolder()
{
    // Taken before FillList clears the list, which would lose the selection.
    const QChar current = drivesCombo_->currentIndex() >= 0 ? drivesCombo_->currentText().at(0) : QChar();
    const std::optional<QChar> changed = EditDrives ? EditDrives() : std::nullopt;
    // No value means nothing changed and the list stays as it is. A null letter means the drives
    // changed without one to select, so the former choice is kept if it is still listed.
    if (changed)
        FillList(changed->isNull() ? current : *changed);
}

void DriveChoiceDialog::Confirm()
{
    // The text begins with the drive letter. With nothing selected, DriveLetter keeps the value it
    // had.
    if (drivesCombo_->currentIndex() >= 0)
        DriveLetter = drivesCombo_->currentText().at(0);
    accept();
}
