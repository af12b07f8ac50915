#pragma once
// What a key press types, as the editor and the lists judge it: a list
// drops typed characters (no keyboard search), a read-only editor turns them
// into a hint or the start of editing.

#include <QKeyEvent>

namespace mp {

// Text that would be inserted, with no command modifier (Ctrl, Alt, Meta).
inline bool typesCharacter(const QKeyEvent *event)
{
    if (event->text().isEmpty())
        return false;
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// The same for a printable character: what a list's keyboard search would take.
inline bool typesPrintableCharacter(const QKeyEvent *event)
{
    return typesCharacter(event) && event->text().at(0).isPrint();
}

} // namespace mp
