/*
 * Picks the text for the stage a command failed in, or the common fallback text, and passes it to
 * the prompter unless it is empty.
 */
#include "storage/step_message.h"

#include "platform/platform.h"

namespace mp {

QString StepMessage(const StepMessages &messages, int step, const QString &failureText)
{
    const QString text = messages.texts.value(step, messages.otherwise);
    // An empty stage text suppresses failureText too, even with appendFailureText set.
    if (text.isEmpty())
        return QString();
    return messages.appendFailureText ? text + failureText : text;
}

void ShowStepMessage(Prompter &prompter, const StepMessages &messages, int step, const QString &failureText)
{
    const QString message = StepMessage(messages, step, failureText);
    if (!message.isEmpty())
        prompter.showMessage(message);
}

} // namespace mp
