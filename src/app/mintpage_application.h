#pragma once
// The application object: a failure that no operation caught reaches the
// user as a message box with its text, and the program goes on.

#include "platform/platform.h"

#include <QApplication>

namespace mp {

class MintpageApplication : public QApplication {
public:
    MintpageApplication(int &argc, char **argv) : QApplication(argc, argv) {}
    void setPrompter(Prompter *prompter) { m_prompter = prompter; }
    bool notify(QObject *receiver, QEvent *event) override;

private:
    Prompter *m_prompter = nullptr;
};

} // namespace mp
