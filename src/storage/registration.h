#pragma once
// The registration walk every frame runs at the end of its creation: its
// named controls join the data module's appearance registries.

#include <QSet>

class QWidget;

namespace mp {

struct RegistrationExceptions {
    // Left out of every walk and not descended into.
    QSet<QWidget *> unregistered;
    // Left out of the font registry and of the initial sizes.
    QSet<QWidget *> leaveOut;
    // Not descended into for the initial sizes.
    QSet<QWidget *> noDescent;
    // Speed buttons met in the font walk also join ToolbarButtons.
    bool collectToolbarButtons = false;
};

// Walks the frame's controls depth-first (the frame itself is not entered).
void RunRegistrationWalks(QWidget *frame, const RegistrationExceptions &exceptions = {});

} // namespace mp
