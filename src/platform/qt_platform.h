#pragma once
// The real desktop: Qt message boxes, dialogs and screen.

#include "platform/platform.h"

class QWidget;

namespace mp {

class QtPrompter : public Prompter {
public:
    void showMessage(const QString &text) override;
    bool confirmOkCancel(const QString &text) override;
    bool confirmYesNo(const QString &text) override;
    bool inputBox(const QString &caption, const QString &prompt, QString &value) override;
    QString openFile(const QString &title, const QString &defaultSuffix,
                     const QString &filter) override;
};

class QtScreen : public Screen {
public:
    QSize primarySize() const override;
    double pixelsPerInch() const override;
};

class QtClock : public Clock {
public:
    QDate today() const override;
    QString shortDateText(const QDate &date) const override;
};

class QtEnvironment : public Environment {
public:
    QString profileFolder() const override;
    QString programFileName() const override;
    void requestExit(int code) override;
};

// The Qt implementations, living as long as the program.
Platform qtPlatform();

} // namespace mp
