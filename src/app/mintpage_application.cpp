/*
 * Wraps Qt's event delivery so that an exception thrown while handling an event is shown through
 * the prompter and the event counts as unhandled.
 */
#include "app/mintpage_application.h"

#include "platform/failure.h"

namespace mp {

bool MintpageApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Failure &failure) {
        if (m_prompter)
            m_prompter->showMessage(failure.message());
    } catch (const std::exception &error) {
        if (m_prompter)
            m_prompter->showMessage(QString::fromUtf8(error.what()));
    }
    return false;
}

} // namespace mp
