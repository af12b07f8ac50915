#pragma once
// Answers every question with "no" and writes messages to standard error:
// for runs without anybody at the screen.

#include "platform/platform.h"

#include <cstdio>

namespace mp {

class HeadlessPrompter : public Prompter {
public:
    void showMessage(const QString &text) override { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); }
    bool confirmOkCancel(const QString &text, const QString &) override
    {
        showMessage(text);
        return false;
    }
    bool confirmYesNo(const QString &text) override
    {
        showMessage(text);
        return false;
    }
    bool inputBox(const QString &, const QString &, QString &) override { return false; }
    QString openFile(const QString &, const QString &, const QString &, const QString &) override { return QString(); }
};

} // namespace mp
