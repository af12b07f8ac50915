#pragma once
// The real desktop: Qt message boxes, dialogs and screen.

#include "platform/platform.h"

class QWidget;

namespace mp {

class QtPrompter : public Prompter {
public:
    void showMessage(const QString &text) override;
    bool confirmOkCancel(const QString &text, const QString &title) override;
    bool confirmYesNo(const QString &text) override;
    bool confirmChoice(const QString &text, const QString &accept, const QString &reject) override;
    int chooseAction(const QString &text, const QStringList &actions) override;
    bool inputBox(const QString &caption, const QString &prompt, QString &value) override;
    QString openFile(const QString &title, const QString &defaultSuffix, const QString &filter,
                     const QString &folder = QString()) override;
    QString saveFile(const QString &title, const QString &defaultSuffix, const QString &filter,
                     const QString &folder) override;
    QString chooseFolder(const QString &title, const QString &folder) override;
    void showDetailedMessage(const QString &text, const QString &details) override;
};

class QtScreen : public Screen {
public:
    QSize primarySize() const override;
    double pixelsPerInch() const override;
    QRect availableArea() const override;
    QList<QRect> availableAreas() const override;
};

class QtClock : public Clock {
public:
    QDate today() const override;
    QString shortDateText(const QDate &date) const override;
};

class QtEnvironment : public Environment {
public:
    QString profileFolder() const override;
    QString configFolder() const override;
    QString programFileName() const override;
    void requestExit(int code) override;
    void tellStandardError(const QString &line) override;
};

// Loads Qt's own Chinese catalogue (qtbase_zh_CN from Qt's translations
// folder), so the standard buttons and dialogs speak the program's language.
// False when the catalogue is not installed. The program installs its
// languages through InterfaceTranslators (platform/interface_language.h).
bool installQtChineseTranslations();

// The Qt implementations, living as long as the program.
Platform qtPlatform();

} // namespace mp
