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
        last = text;
        std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
    }
    bool confirmOkCancel(const QString &, const QString &) override { return false; }
    bool confirmYesNo(const QString &) override { return false; }
    bool inputBox(const QString &, const QString &, QString &) override { return false; }
    QString openFile(const QString &, const QString &, const QString &, const QString &) override { return {}; }
    int messages = 0;
    QString last; // the last message shown

    // A message the run expects (a count a command reports, say) is no
    // failure: taken off the count when it is the last one shown.
    bool TakeExpected(const QString &text)
    {
        if (messages == 0 || last != text)
            return false;
        --messages;
        last.clear();
        return true;
    }
};

} // namespace mp::bench
