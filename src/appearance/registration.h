#pragma once
// The widget side of the data module's appearance registries: the
// registration walk every frame runs at the end of its creation, which enters
// its named controls, and the watch that takes a destroyed control out again.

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

// Enters a control with its present size; a second entry is an error.
void RegisterInitialSize(QWidget *control);

// A destroyed control leaves every registry (they only refer to it).
void ForgetWhenDestroyed(QWidget *control);

} // namespace mp
