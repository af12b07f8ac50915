#include "support/fake_platform.h"

namespace mp::test {

void FakePrompter::showMessage(const QString &text)
{
    messages << text;
    if (onMessage)
        onMessage(text);
}

bool FakePrompter::confirmOkCancel(const QString &text)
{
    messages << text;
    return confirmAnswers.isEmpty() ? false : confirmAnswers.takeFirst();
}

bool FakePrompter::confirmYesNo(const QString &text)
{
    messages << text;
    return confirmAnswers.isEmpty() ? false : confirmAnswers.takeFirst();
}

bool FakePrompter::inputBox(const QString &caption, const QString &prompt, QString &value)
{
    messages << caption + QLatin1Char('|') + prompt;
    inputValues << value;
    if (inputAnswers.isEmpty())
        return false;
    value = inputAnswers.takeFirst();
    return true;
}

QString FakePrompter::openFile(const QString &title, const QString &defaultSuffix, const QString &filter)
{
    openFileRequests << title + QLatin1Char('|') + defaultSuffix + QLatin1Char('|') + filter;
    return openFileAnswers.isEmpty() ? QString() : openFileAnswers.takeFirst();
}

} // namespace mp::test
