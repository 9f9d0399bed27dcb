#pragma once

#include <QDialog>

// The paths of the players and what a folder hand-off sends.
class TToolConfig : public QDialog {
    Q_OBJECT
public:
    explicit TToolConfig(QWidget* parent = nullptr);

    bool OkPressed = false;
};
