#include "scan/forms/frmCDDrive.h"

#include "browser/forms/Glyphs.h"
#include "platform/Platform.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QIcon>
#include <QStyledItemDelegate>

namespace {

constexpr int ItemHeight = 16;

// Each entry draws the drive's picture at its left and its root beside it.
class DriveItemDelegate : public QStyledItemDelegate {
public:
    DriveItemDelegate(const TCDDriveSelect& form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QFontMetrics fm(option.font);
        const int top = option.rect.top() + (ItemHeight - fm.height()) / 2;
        painter->drawText(QPoint(option.rect.left() + 20, top + fm.ascent()), index.data().toString());
        DrawGlyph(*painter, form_.CDMode ? GlyphId::CD : GlyphId::HD, option.rect.topLeft());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width() + 20, ItemHeight};
    }

private:
    const TCDDriveSelect& form_;
};

}  // namespace

TCDDriveSelect::TCDDriveSelect(Platform& platform, QWidget* parent) : QDialog(parent), platform_(platform)
{
    setObjectName(QStringLiteral("TCDDriveSelect"));
    setFixedSize(169, 113);
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(8, 8, 153, 33);
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setWordWrap(true);
    cmbDrives_ = new QComboBox(this);
    cmbDrives_->setObjectName(QStringLiteral("cmbDrives"));
    cmbDrives_->setEditable(false);
    cmbDrives_->setGeometry(8, 44, 153, 22);
    cmbDrives_->setItemDelegate(new DriveItemDelegate(*this, cmbDrives_));
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(8, 72, 153, 2);
    btnOk_ = new QPushButton(QStringLiteral("Ok"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setGeometry(8, 80, 73, 25);
    btnOk_->setDefault(true);
    btnCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    btnCancel_->setGeometry(88, 80, 73, 25);
    connect(btnOk_, &QPushButton::clicked, this, &TCDDriveSelect::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TCDDriveSelect::FormShow()
{
    OkPressed = false;
    cmbDrives_->clear();
    // The closed list shows the chosen drive with its picture too.
    QIcon icon;
    for (const qreal scale : {1.0, 2.0})
        icon.addPixmap(GlyphPixmap(CDMode ? GlyphId::CD : GlyphId::HD, scale));
    for (char16_t c = u'B'; c <= u'Z'; ++c) {
        const auto type = platform_.GetDriveType(QChar(c));
        const bool wanted = CDMode ? type == Platform::DriveType::CdRom
                                   : type == Platform::DriveType::Fixed || type == Platform::DriveType::Remote;
        if (wanted)
            cmbDrives_->addItem(icon, QString(QChar(c)) + QStringLiteral(":\\"));
    }
    label1_->setText(CDMode ? QStringLiteral("Please select the CD drive that you wish to use")
                            : QStringLiteral("Please select the drive to scan"));
    setWindowTitle(CDMode ? QStringLiteral("CD Drive...") : QStringLiteral("Scan Local Drive..."));
    cmbDrives_->setEnabled(cmbDrives_->count() > 0);
    cmbDrives_->setCurrentIndex(cmbDrives_->count() > 0 ? 0 : -1);
}

void TCDDriveSelect::btnOkClick()
{
    if (cmbDrives_->currentIndex() >= 0)
        DriveLetter = cmbDrives_->currentText().at(0);
    OkPressed = true;
    accept();
}
