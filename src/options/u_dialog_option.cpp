/*
 * Shows the options window, in which a tree on the left picks one of three pages, and carries the
 * choices to the settings on OK. The constructor builds the widgets, fills the tree, connects the
 * signals and then has FormCreate add the pages and load them from dm->AppParams. Tree items and
 * pages are matched by their translated titles. OK writes the window style first, then the editor
 * colours, and then the settings that are stored one by one; cancelling writes nothing here.
 * Without dm the window still opens, but nothing is loaded or saved.
 */
#include "options/u_dialog_option.h"

#include "platform/interface_language.h"

#include "appearance/dialog_scale.h"
#include "options/u_Frame_Dialog_Option_Other.h"
#include "options/u_frame_dialog_option_Editor.h"
#include "options/u_frame_dialog_option_window.h"
#include "platform/failure.h"
#include "platform/platform.h"
#include "storage/colour_text.h"
#include "storage/style_store.h"
#include "storage/u_dm.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

std::function<void(TfrmDialogOption &)> TfrmDialogOption::TestHook;

namespace {

// These constants stay untranslated; tr() is applied at use, once a translator can be in place.
// buildPageTree and trevOptionsChange must both use them, since the title is what ties an item to
// its sheet.
const char *const kWindowPage = QT_TRANSLATE_NOOP("TfrmDialogOption", "窗口和字体颜色");
const char *const kOtherPage = QT_TRANSLATE_NOOP("TfrmDialogOption", "其它");
const char *const kEditorColourPage = QT_TRANSLATE_NOOP("TfrmDialogOption", "颜色");

// Turns the step at which marking the style stopped into the first part of the message; the
// failure's own text is added by the caller. A value outside the three steps gives an empty
// string.
QString markFailureText(mp::MarkStep step)
{
    switch (step) {
    case mp::MarkStep::ClearInUse:
        return TfrmDialogOption::tr(" 将界面颜色参数表中的全部记录的 INUSE 更新为 0 值发生了错误");
    case mp::MarkStep::Background:
        return TfrmDialogOption::tr(" 在界面颜色参数表中更新窗口颜色值时发生了错误");
    case mp::MarkStep::Font:
        return TfrmDialogOption::tr(" 在界面颜色参数表中更新字体颜色值时发生了错误");
    }
    return QString();
}

} // namespace

TfrmDialogOption::TfrmDialogOption(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDialogOption"));
    setWindowTitle(tr("frmDialogOption"));
    // No border icons: the dialog closes by its buttons and Escape only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, mp::toQColor(mp::SystemColorBase + 5)); // clWindow
    setPalette(palette);
    setAutoFillBackground(true);
    QFont font = this->font();
    font.setPixelSize(18);
    setFont(font);
    resize(DesignWidth, DesignHeight);
    setMinimumSize(DesignWidth, DesignHeight);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *body = new QHBoxLayout;
    body->setContentsMargins(20, 20, 0, 0);
    trevOptions = new QTreeWidget(this);
    trevOptions->setObjectName(QStringLiteral("trevOptions"));
    trevOptions->setAccessibleName(tr("选项页"));
    trevOptions->setHeaderHidden(true);
    trevOptions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    trevOptions->setSelectionBehavior(QAbstractItemView::SelectRows);
    trevOptions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    trevOptions->setItemsExpandable(false);
    trevOptions->setFixedWidth(200);
    body->addWidget(trevOptions);

    pagcOptions = new QTabWidget(this);
    pagcOptions->setObjectName(QStringLiteral("pagcOptions"));
    // Makes an empty sheet whose margin-free layout FormCreate later fills through layout(). The
    // tab title is only the object name, as the tab bar gets hidden.
    auto sheet = [this](const char *name) {
        auto *page = new QWidget(pagcOptions);
        page->setObjectName(QString::fromLatin1(name));
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        pagcOptions->addTab(page, QString::fromLatin1(name));
        return page;
    };
    tabsWindow = sheet("tabsWindow");
    tabsOther = sheet("tabsOther");
    tabsEditorColor = sheet("tabsEditorColor");
    body->addWidget(pagcOptions, 1);
    // On a screen too small for the dialog the page scrolls, not the buttons.
    mp::SetScrollingPart(pagcOptions);
    outer->addLayout(body, 1);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(48);
    auto *buttons = new QHBoxLayout(Panel3);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttOptionDialogOK = new QPushButton(tr("确定"), Panel3);
    buttOptionDialogOK->setObjectName(QStringLiteral("buttOptionDialogOK"));
    buttOptionDialogCancel = new QPushButton(tr("放弃"), Panel3);
    buttOptionDialogCancel->setObjectName(QStringLiteral("buttOptionDialogCancel"));
    for (QPushButton *button : {buttOptionDialogOK, buttOptionDialogCancel}) {
        button->setFixedSize(140, 48);
        // Keeps Enter from pressing one of these buttons as an automatic default.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    outer->addWidget(Panel3);

    buildPageTree();
    connect(trevOptions, &QTreeWidget::currentItemChanged, this, &TfrmDialogOption::trevOptionsChange);
    connect(trevOptions, &QTreeWidget::itemCollapsed, this, &TfrmDialogOption::trevOptionsCollapsing);
    // A mouse click selects on release, after the change handler ran: the
    // first page is selected again then.
    connect(trevOptions, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (item && !item->parent() && item->childCount() > 0)
            trevOptions->setCurrentItem(item->child(0));
    });
    connect(buttOptionDialogOK, &QPushButton::clicked, this, &TfrmDialogOption::buttOptionDialogOKClick);
    connect(buttOptionDialogCancel, &QPushButton::clicked, this, &TfrmDialogOption::buttOptionDialogCancelClick);
    // Comes last: selecting the first tree item in there fires trevOptionsChange, which needs the
    // connection above and the sheets.
    FormCreate();
}

// The pages are children of their sheets and go with the dialog.
TfrmDialogOption::~TfrmDialogOption() = default;

void TfrmDialogOption::buildPageTree()
{
    const QSignalBlocker quiet(trevOptions);
    auto *environment = new QTreeWidgetItem(trevOptions, {tr("环境")});
    new QTreeWidgetItem(environment, {tr(kWindowPage)});
    new QTreeWidgetItem(environment, {tr(kOtherPage)});
    auto *editor = new QTreeWidgetItem(trevOptions, {tr("编辑器")});
    new QTreeWidgetItem(editor, {tr(kEditorColourPage)});
    // A click on a top item lands on its first page; the top item itself
    // never shows as selected.
    for (QTreeWidgetItem *topItem : {environment, editor})
        topItem->setFlags(topItem->flags() & ~Qt::ItemIsSelectable);
    trevOptions->expandAll();
}

void TfrmDialogOption::FormCreate()
{
    WindowPage = new TfraDialogOptionWindow(tabsWindow);
    tabsWindow->layout()->addWidget(WindowPage);
    OtherPage = new TfraDialogOptionOther(tabsOther);
    tabsOther->layout()->addWidget(OtherPage);
    EditorPage = new TfraDialogOptionEditor(tabsEditorColor);
    tabsEditorColor->layout()->addWidget(EditorPage);

    pagcOptions->tabBar()->hide();
    pagcOptions->setCurrentWidget(tabsWindow);

    if (dm) {
        WindowPage->SetWindowColor(dm->AppParams.WindowBackgroundColor);
        WindowPage->SetFontColor(dm->AppParams.WindowFontColor);
        OtherPage->chebToolbarCaptionIsShowed->setChecked(dm->AppParams.ToolBarShowCaption);
        OtherPage->chebTypingStartsEditing->setChecked(dm->AppParams.TypingStartsEditing);
        OtherPage->spieDailyBackupsKept->setValue(dm->AppParams.DailyBackupsKept);
        // The stored text is turned into a choice and back, so that it has the spelling of the
        // item data. findData gives -1 for a text not in the list, and qMax then falls to item 0,
        // the system language.
        const int language = OtherPage->combInterfaceLanguage->findData(
            mp::languageChoiceText(mp::languageChoiceFromText(dm->AppParams.InterfaceLanguage)));
        OtherPage->combInterfaceLanguage->setCurrentIndex(qMax(language, 0));
    }
    // The change handler moves this on to the first child, so the window opens on the window
    // colour page.
    if (trevOptions->topLevelItemCount() > 0)
        trevOptions->setCurrentItem(trevOptions->topLevelItem(0));
}

void TfrmDialogOption::ApplyScale(int percent)
{
    m_scalePercent = percent;
    mp::ScaleDialogFonts(this, percent);
    const QSize size = mp::ScaledSize(QSize(DesignWidth, DesignHeight), percent);
    // The minimum goes first: below 100 percent, resize would otherwise stop at the old minimum of
    // 1024 x 640.
    setMinimumSize(size);
    resize(size);
    trevOptions->setFixedWidth(mp::ScaledLength(200, percent));
    Panel3->setFixedHeight(mp::ScaledLength(48, percent));
    for (QPushButton *button : {buttOptionDialogOK, buttOptionDialogCancel})
        button->setFixedSize(mp::ScaledSize(QSize(140, 48), percent));
}

// Shows the sheet for the current tree item. A title that matches none of the three constants
// leaves the shown sheet as it is, so a new page needs a constant, a tree item and a branch here.
void TfrmDialogOption::trevOptionsChange()
{
    QTreeWidgetItem *node = trevOptions->currentItem();
    if (!node)
        return;
    if (!node->parent() && node->childCount() > 0) {
        // A top item stands for its first page.
        const QSignalBlocker quiet(trevOptions);
        trevOptions->setCurrentItem(node->child(0));
        node = node->child(0);
    }
    const QString text = mp::nameKey(node->text(0));
    if (text == mp::nameKey(tr(kWindowPage)))
        pagcOptions->setCurrentWidget(tabsWindow);
    else if (text == mp::nameKey(tr(kOtherPage)))
        pagcOptions->setCurrentWidget(tabsOther);
    else if (text == mp::nameKey(tr(kEditorColourPage)))
        pagcOptions->setCurrentWidget(tabsEditorColor);
}

void TfrmDialogOption::trevOptionsCollapsing(QTreeWidgetItem *item)
{
    // The page tree always stays fully expanded.
    if (item)
        item->setExpanded(true);
}

void TfrmDialogOption::buttOptionDialogOKClick()
{
    // The dialog closes with OK whatever happens below.
    setResult(QDialog::Accepted);
    if (!dm) {
        accept();
        return;
    }
    const QString style = mp::nameKey(WindowPage->StyleName());
    dm->AppParams.WindowBackgroundColor = WindowPage->WindowColor();
    dm->AppParams.WindowFontColor = WindowPage->FontColor();

    // Kept outside the try block so that the catch block can tell from it how far the marking got.
    mp::MarkStep step = mp::MarkStep::ClearInUse;
    bool marked = false;
    try {
        mp::StyleStore(dm->ParamDatabase())
            .MarkWindowStyleInUse(style, dm->AppParams.WindowBackgroundColor, dm->AppParams.WindowFontColor, step);
        marked = true;
    } catch (const mp::Failure &failure) {
        dm->prompter().showMessage(markFailureText(step) + QStringLiteral(" \r\n") + failure.message());
    }
    // A failed marking skips the editor colours, the settings reload and the caption choice; the
    // settings further down are still stored.
    if (marked) {
        // The editor page and the settings loader report their own failures.
        if (EditorPage->spebSaveColor->isEnabled())
            EditorPage->spebSaveColorClick();
        if (EditorPage->combLanguageName->currentText() == QLatin1String("Pascal"))
            dm->BL_ReadParamsFillPropertyValue();
        dm->AppParams.ToolBarShowCaption = OtherPage->chebToolbarCaptionIsShowed->isChecked();
    }
    // Independent of the colour styles: taken and stored on their own, at once.
    StoreIfChanged(&TAppParams::TypingStartsEditing,
                   OtherPage->chebTypingStartsEditing->isChecked() ? QStringLiteral("True") : QStringLiteral("False"),
                   tr("保存「键入时直接进入编辑」时发生了错误 \r\n"));
    StoreIfChanged(&TAppParams::DailyBackupsKept, QString::number(OtherPage->spieDailyBackupsKept->value()),
                   tr(" 保存每日备份的保留份数时发生了错误 \r\n"));
    StoreInterfaceLanguage();
    accept();
}

// Compares the choice as text with the current setting and writes only a difference: a count left
// at 30 gives "30" on both sides and nothing is stored. The comparison is exact, so chosen must be
// spelled as key.Text spells it.
void TfrmDialogOption::StoreIfChanged(const mp::AppParamField &field, const QString &chosen, const QString &failureText)
{
    const mp::AppParamKey &key = mp::appParamKey(field);
    if (chosen == key.Text(dm->AppParams))
        return;
    try {
        // Storing comes before the change in memory. If it throws, AppParams keeps the old value,
        // so a later OK tries again and StoreInterfaceLanguage can tell that nothing was saved.
        dm->StoreAppParam(field, chosen);
        key.Read(dm->AppParams, chosen);
    } catch (const mp::Failure &failure) {
        dm->prompter().showMessage(failureText + failure.message());
    }
}

void TfrmDialogOption::StoreInterfaceLanguage()
{
    const QString chosen = OtherPage->combInterfaceLanguage->currentData().toString();
    // Brought to the same spelling as the item data, as in FormCreate, so opening the window and
    // pressing OK doesn't count as a change.
    const QString before = mp::languageChoiceText(mp::languageChoiceFromText(dm->AppParams.InterfaceLanguage));
    if (chosen == before)
        return;
    StoreIfChanged(&TAppParams::InterfaceLanguage, chosen, tr("保存界面语言时发生了错误 \r\n"));
    // Equal only if StoreIfChanged got through, since it leaves AppParams alone on failure; the
    // notice about the next start is then due.
    if (dm->AppParams.InterfaceLanguage == chosen)
        dm->prompter().showMessage(tr("界面语言将在下次启动时改变"));
}

void TfrmDialogOption::buttOptionDialogCancelClick()
{
    reject();
}

void TfrmDialogOption::keyPressEvent(QKeyEvent *event)
{
    // Goes through the button, so Escape and a click take the same path and end in reject().
    if (event->key() == Qt::Key_Escape) {
        buttOptionDialogCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

int ExecuteOptionDialog()
{
    TfrmDialogOption dialog;
    dialog.ApplyScale(mp::DialogScalePercent());
    // Runs after ApplyScale, so that the height read here is taken from the scaled window.
    dialog.WindowPage->SetStyleItemHeight(dialog.WindowPage->paneDefaultWindowColor->height() - 6);
    if (dm) {
        const QSize desktop = dm->platform().screen->primarySize();
        // Centres on the primary screen with the scaled size: a width of 1024 on a screen of 1920
        // gives (1920 - 1024) / 2 = 448 from the left.
        dialog.move((desktop.width() - dialog.width()) / 2, (desktop.height() - dialog.height()) / 2);
    }
    return mp::ExecModal(dialog);
}
