#pragma once

#include "platform/Ui.h"

class QDialog;

// The Ui of a front end with windows: besides the port's questions it shows
// the forms of the window's commands and keeps the windows painted during
// work on the window's own thread. The operations never see it.
class WindowUi : public Ui {
public:
    ~WindowUi() override;

    // Shows a form modally, as QDialog::exec() does, and returns its result:
    // QDialog::Accepted when it was closed with Ok. A test answers the form
    // itself instead.
    virtual int Exec(QDialog& form) = 0;
    // Lets pending window messages run, so windows repaint during long work.
    virtual void KeepWindowAlive() = 0;
};
