/*
 * Builds modal dialogs that neither Enter nor Escape closes. PlainButton makes buttons that do not
 * take the default role, and keyPressEvent swallows the keys that reach the dialog itself; both
 * are needed. A subclass or caller fills the dialog through LayOutCriteria and then centres it.
 */
#include "browser/forms/PlainDialog.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

PlainDialog::PlainDialog(QWidget* parent) : QDialog(parent) { setModal(true); }

QPushButton* PlainDialog::PlainButton(const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // Buttons in a QDialog are auto-default unless told otherwise, and one would then answer
    // Enter.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void PlainDialog::LayOutCriteria(QWidget* criteria, QPushButton* ok, QPushButton* cancel)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(criteria);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* PlainDialog::SeparatorLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void PlainDialog::CentreOnScreen()
{
    // The size has to be settled first, as the move below is worked out from width and height.
    adjustSize();
    const QScreen* screen =
        parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void PlainDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog closes on Escape and presses a default button on Enter.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepted without the base class, so QDialog never sees the key.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
