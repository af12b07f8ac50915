#pragma once
// What a print, a PDF or an HTML page takes in: the node alone or its whole
// branch, and, for paper and PDF, whether the lines carry their numbers.

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QRadioButton;

struct OutputChoice {
    bool wholeBranch = false;
    bool lineNumbers = false;
};

class TOutputChoiceDialog : public QDialog {
    Q_OBJECT
public:
    TOutputChoiceDialog(const QString &title, bool hasChildren, bool asksLineNumbers, const OutputChoice &start,
                        QWidget *parent = nullptr);
    OutputChoice Choice() const;

    static std::function<void(TOutputChoiceDialog &)> TestHook;

    QRadioButton *radiNodeOnly = nullptr;
    QRadioButton *radiWholeBranch = nullptr;
    QCheckBox *chebLineNumbers = nullptr;
};

// Asks under `title`; none when cancelled. A node without children is
// taken alone; the line-number box shows only when `asksLineNumbers`.
std::optional<OutputChoice> AskOutputChoice(const QString &title, bool hasChildren, bool asksLineNumbers,
                                            const OutputChoice &start, QWidget *parent);
