#pragma once

#include <QApplication>
#include <functional>

class Ui;

// The one place where every event handler runs: an exception that a handler
// lets out is shown in the error dialog here and never crosses the event loop.
class JukoraApplication : public QApplication {
public:
    JukoraApplication(int& argc, char** argv);
    void SetUi(Ui* ui) { ui_ = ui; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    Ui* ui_ = nullptr;
};

// Runs a handler and shows what it throws in the error dialog.
void RunGuarded(Ui& ui, const std::function<void()>& handler);
