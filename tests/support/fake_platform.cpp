/*
 * Answers prompts without opening a window: a call first records what it was asked, then takes the
 * front entry of the answer list for its kind. The three confirmations share confirmAnswers, so a
 * test queues their answers in the order the program will ask. A question that finds its list
 * empty returns at once as a refusal.
 */
#include "support/fake_platform.h"

namespace mp::test {

void FakePrompter::showMessage(const QString &text)
{
    messages << text;
    // Called after the append, so the callback already finds the text in messages.
    if (onMessage)
        onMessage(text);
}

void FakePrompter::showDetailedMessage(const QString &text, const QString &list)
{
    // Stored before showMessage, so an onMessage callback can read the list that belongs to its
    // text.
    details << list;
    showMessage(text);
}

bool FakePrompter::confirmOkCancel(const QString &text, const QString &title)
{
    messages << text;
    confirmTitles << title;
    return confirmAnswers.isEmpty() ? false : confirmAnswers.takeFirst();
}

bool FakePrompter::confirmYesNo(const QString &text)
{
    messages << text;
    // Runs before the answer is taken, so the callback can still queue the one this question gets.
    if (onConfirm)
        onConfirm(text);
    return confirmAnswers.isEmpty() ? false : confirmAnswers.takeFirst();
}

bool FakePrompter::confirmChoice(const QString &text, const QString &accept, const QString &reject)
{
    messages << text + QStringLiteral(" [") + accept + QLatin1Char('|') + reject + QLatin1Char(']');
    return confirmAnswers.isEmpty() ? false : confirmAnswers.takeFirst();
}

int FakePrompter::chooseAction(const QString &text, const QStringList &actions)
{
    messages << text + QStringLiteral(" [") + actions.join(QLatin1Char('|')) + QLatin1Char(']');
    return actionAnswers.isEmpty() ? -1 : actionAnswers.takeFirst();
}

bool FakePrompter::inputBox(const QString &caption, const QString &prompt, QString &value)
{
    messages << caption + QLatin1Char('|') + prompt;
    // Saved before the answer overwrites value; on a cancel, value keeps what the caller passed
    // in.
    inputValues << value;
    if (inputAnswers.isEmpty())
        return false;
    value = inputAnswers.takeFirst();
    return true;
}

QString FakePrompter::openFile(const QString &title, const QString &defaultSuffix, const QString &filter,
                               const QString &folder)
{
    openFileRequests << title + QLatin1Char('|') + defaultSuffix + QLatin1Char('|') + filter;
    openFileFolders << folder;
    return openFileAnswers.isEmpty() ? QString() : openFileAnswers.takeFirst();
}

QString FakePrompter::saveFile(const QString &title, const QString &defaultSuffix, const QString &filter,
                               const QString &folder)
{
    saveFileRequests << QStringList{title, defaultSuffix, filter, folder}.join(QLatin1Char('|'));
    return saveFileAnswers.isEmpty() ? QString() : saveFileAnswers.takeFirst();
}

QString FakePrompter::chooseFolder(const QString &title, const QString &folder)
{
    folderRequests << title + QLatin1Char('|') + folder;
    return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
}

} // namespace mp::test
