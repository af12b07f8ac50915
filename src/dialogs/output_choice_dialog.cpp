/*
 * Asks whether an output takes one node or its branch and, where asked, whether lines are
 * numbered. The constructor sets the controls from the starting choice as far as it applies to the
 * node, Choice reads the answer straight from them, and AskOutputChoice passes it on only after
 * OK.
 */
#include "dialogs/output_choice_dialog.h"

#include "appearance/dialog_scale.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

std::function<void(TOutputChoiceDialog &)> TOutputChoiceDialog::TestHook;

TOutputChoiceDialog::TOutputChoiceDialog(const QString &title, bool hasChildren, bool asksLineNumbers,
                                         const OutputChoice &start, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOutputChoice"));
    setWindowTitle(title);
    // Scaled here, apart from the fonts: 360 becomes 540 at 150 percent.
    setMinimumWidth(mp::ScaledLength(360, mp::DialogScalePercent()));
    auto *layout = new QVBoxLayout(this);
    auto *scope = new QGroupBox(tr("范围"), this);
    auto *scopeLayout = new QVBoxLayout(scope);
    radiNodeOnly = new QRadioButton(tr("只有这个节点"), scope);
    radiNodeOnly->setObjectName(QStringLiteral("radiNodeOnly"));
    radiWholeBranch = new QRadioButton(tr("这个节点和它下面的所有节点"), scope);
    radiWholeBranch->setObjectName(QStringLiteral("radiWholeBranch"));
    scopeLayout->addWidget(radiNodeOnly);
    scopeLayout->addWidget(radiWholeBranch);
    layout->addWidget(scope);
    // A node without children gets the single-node choice even when `start` asks for the branch,
    // so a remembered choice cannot carry over to it.
    radiWholeBranch->setEnabled(hasChildren);
    (start.wholeBranch && hasChildren ? radiWholeBranch : radiNodeOnly)->setChecked(true);

    chebLineNumbers = new QCheckBox(tr("打印行号"), this);
    chebLineNumbers->setObjectName(QStringLiteral("chebLineNumbers"));
    chebLineNumbers->setChecked(start.lineNumbers);
    // The hidden box keeps the tick from `start`; Choice has to leave it out.
    chebLineNumbers->setVisible(asksLineNumbers);
    layout->addWidget(chebLineNumbers);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

OutputChoice TOutputChoiceDialog::Choice() const
{
    // isHidden tells only whether the box itself was hidden. isVisible would be false for it once
    // the dialog has closed, which is when AskOutputChoice reads the answer, and the tick would be
    // lost.
    return {radiWholeBranch->isChecked(), !chebLineNumbers->isHidden() && chebLineNumbers->isChecked()};
}

std::optional<OutputChoice> AskOutputChoice(const QString &title, bool hasChildren, bool asksLineNumbers,
                                            const OutputChoice &start, QWidget *parent)
{
    TOutputChoiceDialog dialog(title, hasChildren, asksLineNumbers, start, parent);
    mp::ScaleDialogFonts(&dialog, mp::DialogScalePercent());
    if (mp::ExecModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}
