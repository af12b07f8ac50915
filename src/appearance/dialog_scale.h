#pragma once
// What every modal dialog of the program shares: it is scaled by the stored
// window scale, limited to 100..175 %, kept within the screen, and shown by
// one opening function through ExecModal, which lets tests act on it while
// it is shown.

#include <QSize>
#include <QTimer>

class QWidget;

namespace mp {

// WindowScale limited to the range the dialogs scale by: 100 to 175 %.
int DialogScalePercent(int windowScale);
// The stored WindowScale, limited (100 when no data module exists).
int DialogScalePercent();

QSize ScaledSize(const QSize &designSize, int percent);
int ScaledLength(int designLength, int percent);

// Multiplies the font of `dialog` and of every widget inside it that has a
// font of its own by percent / 100. Run once, on the unscaled dialog.
void ScaleDialogFonts(QWidget *dialog, int percent);

// Names the part of a dialog that scrolls when the dialog has to be smaller
// than its content needs (its buttons stay in view); without one, all of the
// dialog's content scrolls then.
void SetScrollingPart(QWidget *part);

// Keeps `dialog`, with its window frame, within the screen's available
// area. Its sizes stand when they fit; else it is made as large as the area
// allows, its minimum and fixed sizes with it, and when its content cannot
// shrink that far the scrolling part scrolls. A dialog placed by its
// opening function is moved back into the area as far as needed.
void FitToScreen(QWidget &dialog);

// Shows `dialog` modally, within the screen. When Dialog::TestHook is set it
// runs once inside the modal loop with the dialog shown; whoever sets it
// resets it when done.
template <class Dialog> int ExecModal(Dialog &dialog)
{
    FitToScreen(dialog);
    // Once shown, with the frame of its own window known.
    QTimer::singleShot(0, &dialog, [&dialog] { FitToScreen(dialog); });
    if (Dialog::TestHook) {
        const auto hook = Dialog::TestHook;
        QTimer::singleShot(0, &dialog, [&dialog, hook] { hook(dialog); });
    }
    return dialog.exec();
}

} // namespace mp
