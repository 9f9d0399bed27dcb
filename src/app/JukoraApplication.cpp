/*
 * Delivers Qt's events inside a guard that turns exceptions into error dialogs. Until SetUi has
 * supplied a Ui, events pass through unguarded.
 */
#include "app/JukoraApplication.h"

#include "platform/Errors.h"
#include "platform/Ui.h"

#include <functional>

JukoraApplication::JukoraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void RunGuarded(Ui& ui, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const JukoraError& e) {
        ui.ErrorDialog(e.Message());
    } catch (const std::exception& e) {
        ui.ErrorDialog(QString::fromLocal8Bit(e.what()));
    }
}

bool JukoraApplication::notify(QObject* receiver, QEvent* event)
{
    if (!ui_)
        return QApplication::notify(receiver, event);
    // Stays false when the handler throws, so such an event is reported as not handled.
    bool result = false;
    RunGuarded(*ui_, [&] { result = QApplication::notify(receiver, event); });
    return result;
}
