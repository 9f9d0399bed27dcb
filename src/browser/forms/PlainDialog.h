#pragma once

#include <QDialog>

class QPushButton;

// A dialog whose buttons are never the default or cancel button: Enter and
// Escape do not close it, only its buttons and the close box do.
class PlainDialog : public QDialog {
    Q_OBJECT
public:
    explicit PlainDialog(QWidget* parent = nullptr);

    // A push button that Enter never presses unless it has the focus.
    QPushButton* PlainButton(const QString& name, const QString& caption);
    // The layout of the search dialogs: the criteria box over a row of Ok
    // and Cancel on the right, the dialog's size fixed to what they need.
    void LayOutCriteria(QWidget* criteria, QPushButton* ok, QPushButton* cancel);
    // A sunken line between two parts of a group box.
    static QWidget* SeparatorLine(QWidget* parent);
    // Places the dialog in the middle of the screen it will show on.
    void CentreOnScreen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
