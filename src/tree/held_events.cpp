#include "tree/held_events.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QTimerEvent>
#include <QWindow>

namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// A key that edits text and runs no command (commands take Ctrl, Alt or a
// function key).
bool isPlainKey(const QKeyEvent *key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return !(key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35);
}

// Timers that run program code when they fire (QTimer::singleShot with a
// slot fires through a private timer class).
bool isCodeTimer(const QObject *receiver)
{
    return receiver->inherits("QTimer") || qstrcmp(receiver->metaObject()->className(), "QSingleShotTimer") == 0;
}

} // namespace

HeldEvents::HeldEvents(QList<QWidget *> openWidgets)
{
    for (QWidget *widget : openWidgets)
        m_open.append(widget);
    qApp->installEventFilter(this);
}

HeldEvents::~HeldEvents()
{
    qApp->removeEventFilter(this);
    for (Held &held : m_held) {
        if (held.receiver)
            QCoreApplication::postEvent(held.receiver, held.event.release());
    }
}

bool HeldEvents::insideOpenWidgets(const QObject *object) const
{
    // Popups (a combo box's list) are separate windows whose parent is the
    // control, so the walk follows parents across windows.
    for (; object; object = object->parent()) {
        for (const QPointer<QWidget> &open : m_open) {
            if (open == object)
                return true;
        }
    }
    return false;
}

bool HeldEvents::alreadyHeld(const QObject *receiver, const QEvent *event) const
{
    // A timer keeps firing while its event waits: one waiting tick is enough.
    const int id = static_cast<const QTimerEvent *>(event)->timerId();
    for (const Held &held : m_held) {
        if (held.receiver == receiver && held.event->type() == QEvent::Timer
            && static_cast<const QTimerEvent *>(held.event.get())->timerId() == id)
            return true;
    }
    return false;
}

bool HeldEvents::mustWait(QObject *receiver, const QEvent *event) const
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Timer)
        return isCodeTimer(receiver) && !insideOpenWidgets(receiver);
    if (!isInput(type))
        return false;
    // The pointer merely passing over a control starts nothing.
    if (type == QEvent::MouseMove && static_cast<const QMouseEvent *>(event)->buttons() == Qt::NoButton)
        return false;
    if (m_inputHeld || type == QEvent::Close || type == QEvent::Shortcut || type == QEvent::Drop)
        return true;
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        // A window hands its keys to the focused control.
        const QObject *target = receiver->isWindowType() ? QApplication::focusWidget() : receiver;
        return !isPlainKey(static_cast<const QKeyEvent *>(event)) || !insideOpenWidgets(target);
    }
    // Mouse and the like: a window hands them to the control under the
    // pointer, which decides when its own event comes.
    if (receiver->isWindowType())
        return false;
    return !insideOpenWidgets(receiver);
}

bool HeldEvents::eventFilter(QObject *watched, QEvent *event)
{
    if (!mustWait(watched, event))
        return false;
    if (event->type() == QEvent::Timer) {
        if (!alreadyHeld(watched, event))
            m_held.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
        return true;
    }
    m_inputHeld = true;
    m_held.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
    return true;
}
