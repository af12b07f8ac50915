#include "storage/registration.h"

#include "storage/u_dm.h"

#include <QAbstractButton>
#include <QToolButton>
#include <QWidget>

namespace mp {

namespace {

// The controls a frame is built from carry object names; the inner parts of
// Qt's composite widgets (viewports, scroll bars, line edits of combo boxes)
// do not, and are no controls of ours.
bool isControl(const QWidget *widget)
{
    const QString name = widget->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

template <typename Visit>
void walk(QWidget *parent, const RegistrationExceptions &exceptions, const QSet<QWidget *> &noDescent,
          Visit visit)
{
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow() || exceptions.unregistered.contains(widget))
            continue;
        if (isControl(widget))
            visit(widget);
        if (!noDescent.contains(widget))
            walk(widget, exceptions, noDescent, visit);
    }
}

} // namespace

void RunRegistrationWalks(QWidget *frame, const RegistrationExceptions &exceptions)
{
    if (!dm)
        return;
    walk(frame, exceptions, {}, [&](QWidget *control) {
        if (exceptions.leaveOut.contains(control))
            return;
        dm->FontControls.append(control);
        dm->ForgetWhenDestroyed(control);
        if (exceptions.collectToolbarButtons && qobject_cast<QToolButton *>(control))
            dm->ToolbarButtons.append(control);
    });
    walk(frame, exceptions, {}, [&](QWidget *control) {
        dm->ColorControls.append(control);
        dm->ForgetWhenDestroyed(control);
    });
    walk(frame, exceptions, exceptions.noDescent, [&](QWidget *control) {
        if (!exceptions.leaveOut.contains(control))
            dm->RegisterInitialSize(control);
    });
}

} // namespace mp
