#pragma once
// The message a failed command shows for the stage it stopped in. Commands
// number their stages; each keeps a small table of texts by stage number.

#include <QMap>
#include <QString>

namespace mp {

class Prompter;

struct StepMessages {
    QMap<int, QString> texts;       // by stage number
    QString otherwise;              // any stage without a text; empty: nothing is shown
    bool appendFailureText = false; // the failure's own text follows the stage's
};

// The message for a failure in `step`; empty when the command shows none.
QString StepMessage(const StepMessages &messages, int step, const QString &failureText = QString());

// Shows that message through the prompter (nothing when empty).
void ShowStepMessage(Prompter &prompter, const StepMessages &messages, int step,
                     const QString &failureText = QString());

} // namespace mp
