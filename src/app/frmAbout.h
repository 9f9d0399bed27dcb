#pragma once

#include <QDialog>

// The About window with the catalogue's statistics.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    bool OkPressed = false;
};
