#pragma once

#include <QObject>

// For its lifetime the user's input goes nowhere: keys, shortcuts, clicks,
// the wheel, touches and context menus that arrive are dropped, never kept
// for later. Paint, timer and the other events still run.
class UserInputDrop : public QObject {
public:
    UserInputDrop();
    // Delivers the input still held by the window system (to be dropped)
    // before letting input through again.
    ~UserInputDrop() override;
    UserInputDrop(const UserInputDrop&) = delete;
    UserInputDrop& operator=(const UserInputDrop&) = delete;

    static bool IsUserInput(const QEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
