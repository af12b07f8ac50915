#pragma once
// Scripted stand-ins for the desktop: answers come from queues, every
// message shown is recorded.

#include "platform/platform.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace mp::test {

class FakePrompter : public Prompter {
public:
    void showMessage(const QString &text) override;
    // The title is recorded in confirmTitles.
    bool confirmOkCancel(const QString &text, const QString &title) override;
    bool confirmYesNo(const QString &text) override;
    // Recorded as "text [accept|reject]"; answered from confirmAnswers.
    bool confirmChoice(const QString &text, const QString &accept, const QString &reject) override;
    // Recorded as "text [action|action…]"; answered from actionAnswers.
    int chooseAction(const QString &text, const QStringList &actions) override;
    bool inputBox(const QString &caption, const QString &prompt, QString &value) override;
    QString openFile(const QString &title, const QString &defaultSuffix, const QString &filter,
                     const QString &folder = QString()) override;
    QString saveFile(const QString &title, const QString &defaultSuffix, const QString &filter,
                     const QString &folder) override;
    QString chooseFolder(const QString &title, const QString &folder) override;
    void showDetailedMessage(const QString &text, const QString &list) override;

    QStringList messages;         // every message and question, in order
    QStringList details;          // the unfoldable list of each detailed message, in order
    QList<bool> confirmAnswers;   // answers to confirmations; false when empty
    QList<int> actionAnswers;     // the way chosen in each choice of ways; Cancel when empty
    QStringList confirmTitles;    // the title of each OK/Cancel confirmation
    QStringList inputAnswers;     // answers to input boxes; cancelled when empty
    QStringList inputValues;      // the value each input box opened with
    QStringList openFileAnswers;  // chosen files; cancelled when empty
    QStringList openFileRequests; // "title|suffix|filter" of each dialog shown
    QStringList openFileFolders;  // the folder each open dialog started in
    QStringList saveFileAnswers;  // chosen new files; cancelled when empty
    QStringList saveFileRequests; // "title|suffix|filter|folder" of each save dialog
    QStringList folderAnswers;    // chosen folders; cancelled when empty
    QStringList folderRequests;   // "title|folder" of each folder chooser
    // Runs when a message is shown (for example to act while a search runs).
    std::function<void(const QString &)> onMessage;
    // Runs when a Yes/No question is asked, before it is answered.
    std::function<void(const QString &)> onConfirm;
};

class FakeScreen : public Screen {
public:
    QSize primarySize() const override { return size; }
    double pixelsPerInch() const override { return ppi; }
    QRect availableArea() const override { return available.isValid() ? available : Screen::availableArea(); }
    QList<QRect> availableAreas() const override
    {
        return others.isEmpty() ? Screen::availableAreas() : QList<QRect>{availableArea()} + others;
    }
    QSize size{1920, 1080};
    double ppi = 96.0;
    QRect available;     // the whole screen when not set
    QList<QRect> others; // the available areas of further screens
};

class FakeClock : public Clock {
public:
    QDate today() const override { return date; }
    QString shortDateText(const QDate &d) const override { return d.toString(format); }
    QDateTime now() const override { return time; }
    QDate date{2024, 1, 5};
    QString format = QStringLiteral("yyyy-MM-dd");
    QDateTime time{QDate(2024, 1, 5), QTime(9, 0)};
};

class FakeEnvironment : public Environment {
public:
    QString profileFolder() const override { return profile; }
    QString configFolder() const override { return config; }
    QString programFileName() const override { return program; }
    void requestExit(int code) override { exitRequests << code; }
    void tellStandardError(const QString &line) override { standardError << line; }
    QString profile;
    QString config; // the fixture puts it inside the profile
    QString program = QStringLiteral("mintpage");
    QList<int> exitRequests;
    QStringList standardError;
};

struct FakePlatform {
    FakePrompter prompter;
    FakeScreen screen;
    FakeClock clock;
    FakeEnvironment environment;
    Platform platform() { return Platform{&prompter, &screen, &clock, &environment}; }
};

} // namespace mp::test
