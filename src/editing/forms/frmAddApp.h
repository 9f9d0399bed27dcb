#pragma once

#include <QDialog>

// Enters a program by hand as a track of a disc.
class TAddAppForm : public QDialog {
    Q_OBJECT
public:
    explicit TAddAppForm(QWidget* parent = nullptr);

    bool OkPressed = false;
};
