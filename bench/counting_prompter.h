#pragma once
// The benchmarks' prompter: answers every question with No, writes each
// message to standard error and counts them, so a run shows its failures.

#include "platform/platform.h"

#include <cstdio>

namespace mp::bench {

class CountingPrompter : public mp::Prompter {
public:
    void showMessage(const QString &text) override
    {
        ++messages;
        std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
    }
    bool confirmOkCancel(const QString &, const QString &) override { return false; }
    bool confirmYesNo(const QString &) override { return false; }
    bool inputBox(const QString &, const QString &, QString &) override { return false; }
    QString openFile(const QString &, const QString &, const QString &, const QString &) override { return {}; }
    int messages = 0;
};

} // namespace mp::bench
