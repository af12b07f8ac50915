#include "appearance/registration.h"

#include "platform/failure.h"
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
void walk(QWidget *parent, const RegistrationExceptions &exceptions, const QSet<QWidget *> &noDescent, Visit visit)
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
        ForgetWhenDestroyed(control);
        if (exceptions.collectToolbarButtons && qobject_cast<QToolButton *>(control))
            dm->ToolbarButtons.append(control);
    });
    walk(frame, exceptions, {}, [&](QWidget *control) {
        dm->ColorControls.append(control);
        ForgetWhenDestroyed(control);
    });
    walk(frame, exceptions, exceptions.noDescent, [&](QWidget *control) {
        if (!exceptions.leaveOut.contains(control))
            RegisterInitialSize(control);
    });
}

void RegisterInitialSize(QWidget *control)
{
    if (dm->InitialSizes.contains(control))
        throw Failure(QStringLiteral("Duplicates not allowed: %1").arg(control->objectName()));
    dm->InitialSizes.insert(control, QStringLiteral("%1;%2").arg(control->width()).arg(control->height()));
    ForgetWhenDestroyed(control);
}

void ForgetWhenDestroyed(QWidget *control)
{
    Tdm *registries = dm; // the global may be cleared before the controls go
    if (registries->WatchedControls.contains(control))
        return;
    registries->WatchedControls.insert(control);
    // The pointer is captured while it is still a widget; once destroyed it
    // is only compared, never used.
    QObject::connect(control, &QObject::destroyed, registries, [registries, control] {
        registries->WatchedControls.remove(control);
        registries->InitialSizes.remove(control);
        registries->FontControls.removeAll(control);
        registries->ColorControls.removeAll(control);
        registries->ToolbarButtons.removeAll(control);
    });
}

} // namespace mp
