#pragma once

#include <QDialog>

// Asks for the folder an album is built in.
class TfrmPath : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPath(QWidget* parent = nullptr);

    bool OkPressed = false;
};
