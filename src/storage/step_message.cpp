#include "storage/step_message.h"

#include "storage/u_dm.h"

namespace mp {

QString StepMessage(const StepMessages &messages, int step, const QString &failureText)
{
    const QString text = messages.texts.value(step, messages.otherwise);
    if (text.isEmpty())
        return QString();
    return messages.appendFailureText ? text + failureText : text;
}

void ShowStepMessage(const StepMessages &messages, int step, const QString &failureText)
{
    const QString message = StepMessage(messages, step, failureText);
    if (!message.isEmpty())
        dm->prompter().showMessage(message);
}

} // namespace mp
