#pragma once
// The controls under a widget that a screen reader would announce without a
// name: every outermost control (a control's own parts, such as a spin box's
// line edit or a list's scroll bars, speak through the control).

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace mp::test {

inline bool isControl(const QWidget *widget)
{
    // Containers take the focus for their pages; their parts are the controls.
    if (qobject_cast<const QScrollBar *>(widget) || qobject_cast<const QTabBar *>(widget)
        || qobject_cast<const QScrollArea *>(widget) || qobject_cast<const QTabWidget *>(widget))
        return false;
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
           || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QLineEdit *>(widget)
           || qobject_cast<const QAbstractItemView *>(widget) || qobject_cast<const QProgressBar *>(widget)
           || widget->focusPolicy() != Qt::NoFocus;
}

inline bool insideControl(const QWidget *widget, const QWidget *root)
{
    for (const QWidget *up = widget->parentWidget(); up && up != root; up = up->parentWidget())
        if (isControl(up))
            return true;
    return false;
}

// Object names (or class names) of the controls without an accessible name.
inline QStringList unnamedControls(QWidget *root)
{
    QStringList unnamed;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (!isControl(widget) || insideControl(widget, root) || widget->isWindow())
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << (widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                       : widget->objectName());
    }
    return unnamed;
}

} // namespace mp::test
