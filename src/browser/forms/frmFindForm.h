#pragma once

#include <QDialog>

// The Find dialog: the text and genres a search looks for.
class TFindForm : public QDialog {
    Q_OBJECT
public:
    explicit TFindForm(QWidget* parent = nullptr);

    bool OkPressed = false;
};
