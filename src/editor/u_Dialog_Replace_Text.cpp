/*
 * Asks for a replacement text and two search options in a modal dialog and hands the caller one
 * result. ExecuteReplaceDialog builds the dialog, fills it from the stored parameters, scales and
 * centres it, runs it and reads the widgets once it has closed. The buttons go through closeWith,
 * which records the choice and ends the dialog; a close by other means leaves the initial Cancel.
 * rememberChoice then stores the options. The stored parameters are reached through the global dm,
 * and without it the dialog runs on its defaults.
 */
#include "editor/u_Dialog_Replace_Text.h"

#include "appearance/dialog_scale.h"
#include "platform/platform.h"
#include "storage/param_tables.h"
#include "storage/u_dm.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

std::function<void(TfrmReplaceTextDialog &)> TfrmReplaceTextDialog::TestHook;

TfrmReplaceTextDialog::TfrmReplaceTextDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReplaceTextDialog"));
    // A fixed frame whose title bar offers only the close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Starts with the wording for an unchecked box. The toggled signal comes only on a change, so
    // label and box must begin in agreement.
    labeFindText = new QLabel(FindLabelText(false), this);
    labeFindText->setObjectName(QStringLiteral("labeFindText"));
    editFindText = new QLineEdit(this);
    editFindText->setObjectName(QStringLiteral("editFindText"));
    // The text to find is always the editor's selection.
    editFindText->setEnabled(false);
    labeReplaceText = new QLabel(tr("替换的文本"), this);
    labeReplaceText->setObjectName(QStringLiteral("labeReplaceText"));
    editReplaceText = new QLineEdit(this);
    editReplaceText->setObjectName(QStringLiteral("editReplaceText"));
    labeReplaceText->setBuddy(editReplaceText);
    chebMatchCase = new QCheckBox(tr("区分大小写"), this);
    chebMatchCase->setObjectName(QStringLiteral("chebMatchCase"));
    chebWholeWord = new QCheckBox(tr("全字匹配"), this);
    chebWholeWord->setObjectName(QStringLiteral("chebWholeWord"));
    // Connected before ExecuteReplaceDialog sets the stored state, so a box checked from there
    // updates the label as well.
    connect(chebMatchCase, &QCheckBox::toggled, this,
            [this](bool matchCase) { labeFindText->setText(FindLabelText(matchCase)); });

    // The bottom bar is drawn in the dialog's own colour (it fills nothing).
    paneButtons = new QWidget(this);
    paneButtons->setObjectName(QStringLiteral("paneButtons"));
    paneButtons->setAutoFillBackground(false);
    auto addButton = [this](const char *name, const QString &caption) {
        auto *button = new QPushButton(caption, paneButtons);
        button->setObjectName(QLatin1String(name));
        // No button answers Enter: every choice is a deliberate click.
        button->setAutoDefault(false);
        return button;
    };
    buttReplaceAll = addButton("buttReplaceAll", tr("替换全部"));
    buttReplace = addButton("buttReplace", tr("替换"));
    buttCancel = addButton("buttCancel", tr("取消"));
    connect(buttReplaceAll, &QPushButton::clicked, this, &TfrmReplaceTextDialog::buttReplaceAllClick);
    connect(buttReplace, &QPushButton::clicked, this, &TfrmReplaceTextDialog::buttReplaceClick);
    connect(buttCancel, &QPushButton::clicked, this, &TfrmReplaceTextDialog::buttCancelClick);

    auto *buttons = new QHBoxLayout(paneButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(buttReplaceAll);
    buttons->addWidget(buttReplace);
    buttons->addWidget(buttCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(labeFindText);
    layout->addWidget(editFindText);
    layout->addWidget(labeReplaceText);
    layout->addWidget(editReplaceText);
    auto *options = new QHBoxLayout;
    options->addWidget(chebMatchCase);
    options->addWidget(chebWholeWord);
    options->addStretch(1);
    layout->addLayout(options);
    // Takes the spare height, so the fields stay together at the top and the buttons at the
    // bottom.
    layout->addStretch(1);
    layout->addWidget(paneButtons);

    // Gives the dialog a valid size from the start; ExecuteReplaceDialog calls this again with the
    // user's scale.
    ApplyScale(100);
}

QString TfrmReplaceTextDialog::FindLabelText(bool matchCase)
{
    return matchCase ? tr("查找的文本 (区分大小写)") : tr("查找的文本 (不区分大小写)");
}

int TfrmReplaceTextDialog::ScalePercent(int windowScale)
{
    // A scale of 80 gives 100, 150 stays 150, and 200 gives 175.
    return qBound(100, windowScale, 175);
}

void TfrmReplaceTextDialog::ApplyScale(int percent)
{
    // The dialog follows the window scale only, never the screen's density.
    QFont scaled = font();
    scaled.setPointSizeF(DesignFontSize * percent / 100.0);
    setFont(scaled);
    // Multiplied before dividing, since integer division of the percentage first would lose its
    // fraction: 150 % gives 1050 by 375, and 125 % gives 875 by 312 (312.5 cut off).
    setFixedSize(DesignWidth * percent / 100, DesignHeight * percent / 100);
}

void TfrmReplaceTextDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!editFindText->text().isEmpty())
        editReplaceText->setFocus();
}

void TfrmReplaceTextDialog::closeWith(TReplaceAction action)
{
    // Recorded before the dialog ends, so whatever reacts to the signals of accept() or reject()
    // already reads the final choice.
    m_action = action;
    // Cancel and the close box both leave the choice at cancel.
    if (action == TReplaceAction::Cancel)
        reject();
    else
        accept();
}

void TfrmReplaceTextDialog::buttReplaceAllClick()
{
    closeWith(TReplaceAction::ReplaceAll);
}

void TfrmReplaceTextDialog::buttReplaceClick()
{
    closeWith(TReplaceAction::Replace);
}

void TfrmReplaceTextDialog::buttCancelClick()
{
    closeWith(TReplaceAction::Cancel);
}

namespace {

// A choice of the dialog kept for its next opening, when it changed.
void rememberChoice(bool TAppParams::*field, bool chosen)
{
    // An unchanged option costs no write, and without dm there is nowhere to keep it.
    if (!dm || dm->AppParams.*field == chosen)
        return;
    const mp::AppParamKey &key = mp::appParamKey(field);
    const QString text = chosen ? QStringLiteral("True") : QStringLiteral("False");
    try {
        // Stored first: if this throws, the next line is skipped and the parameter in memory keeps
        // its old value. The next closing with the same choice then sees a difference and tries
        // the write again.
        dm->StoreAppParam(field, text);
        key.Read(dm->AppParams, text);
    } catch (const mp::Failure &failure) {
        dm->prompter().showMessage(TfrmReplaceTextDialog::tr(" 保存替换选项时发生了错误 \r\n") + failure.message());
    }
}

} // namespace

TReplaceDialogResult ExecuteReplaceDialog(const QString &caption, const QString &findText, QWidget *owner)
{
    if (!owner)
        owner = QApplication::activeWindow();
    // A caller may pass a widget inside a window; centring below needs the geometry of the whole
    // window, in screen coordinates.
    if (owner)
        owner = owner->window();
    TfrmReplaceTextDialog dialog(owner);
    dialog.setWindowTitle(caption);
    dialog.editFindText->setText(mp::trimmed(findText));
    if (dm) {
        dialog.chebMatchCase->setChecked(dm->AppParams.ReplaceMatchCase);
        dialog.chebWholeWord->setChecked(dm->AppParams.ReplaceWholeWord);
    }
    // With nothing to find the replace box is still the one to type in.
    dialog.editReplaceText->setFocus();

    // Has to come before the move, which takes half the dialog's width and height: at 100 % the
    // corner lies 350 left of the owner's centre and 125 above it.
    dialog.ApplyScale(TfrmReplaceTextDialog::ScalePercent(dm ? dm->AppParams.WindowScale : 100));
    if (owner) {
        const QRect area = owner->geometry();
        dialog.move(area.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
    }

    mp::ExecModal(dialog);

    TReplaceDialogResult result;
    // The dialog is a local object and closing only hides it, so its widgets can still be read
    // here, after a cancel too.
    result.FindText = mp::trimmed(dialog.editFindText->text());
    result.ReplaceText = mp::trimmed(dialog.editReplaceText->text());
    result.Action = dialog.Action();
    result.MatchCase = dialog.chebMatchCase->isChecked();
    result.WholeWord = dialog.chebWholeWord->isChecked();
    rememberChoice(&TAppParams::ReplaceMatchCase, result.MatchCase);
    rememberChoice(&TAppParams::ReplaceWholeWord, result.WholeWord);
    return result;
}
