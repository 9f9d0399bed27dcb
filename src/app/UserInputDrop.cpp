/*
 * Discards user input for the whole application by acting as an event filter on the application
 * object from construction to destruction. Events reach eventFilter before their receivers; those
 * IsUserInput recognises stop there and the others go on.
 */
#include "app/UserInputDrop.h"

#include <QCoreApplication>
#include <QEvent>

UserInputDrop::UserInputDrop()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

UserInputDrop::~UserInputDrop()
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // Must run while the filter is still installed: input already waiting is delivered now and
        // dropped. Removed first, the filter would let those old clicks and keys reach the
        // windows.
        QCoreApplication::processEvents();
        app->removeEventFilter(this);
    }
}

bool UserInputDrop::IsUserInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

bool UserInputDrop::eventFilter(QObject* watched, QEvent* event)
{
    if (IsUserInput(*event)) {
        event->accept();
        // Returning true is what keeps the event from its receiver.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
