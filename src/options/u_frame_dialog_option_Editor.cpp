/*
 * Edits the colours and opacities of a stored Pascal editor style and shows them on a sample text.
 * Two copies of the values drive the page: m_stored holds what was loaded, m_working what the user
 * has made of it, and a difference between them counts as unsaved. Choosing Pascal loads the style
 * in use; the current tree item decides which value the colour rows edit. An edit goes into
 * m_working first, then to the preview, the rows and the save button. Saving writes just the
 * differing values to the style named in m_valuesStyle. Java shows a tree and a sample but edits
 * nothing.
 */
#include "options/u_frame_dialog_option_Editor.h"

#include "editor/content_editor_control.h"
#include "editor/pascal_lexer.h"
#include "options/u_Dialog_Color.h"
#include "platform/failure.h"
#include "platform/platform.h"
#include "storage/colour_text.h"
#include "storage/param_tables.h"
#include "storage/style_store.h"
#include "storage/syntax_catalogue.h"
#include "storage/u_dm.h"

#include <Qsci/qscilexerjava.h>
#include <Qsci/qsciscintilla.h>

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using Sci = QsciScintillaBase;

namespace {

// Top items are recognised by their text: this one through tr(), the two language names below as
// they stand. rebuildTree and the lookups must therefore use the same constants.
const char *const kOther = QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "其它");
const QString kObjectPascal = QStringLiteral("Object Pascal");
const QString kJava = QStringLiteral("Java");
// Marks an absent value or attribute in places that hold an int; it cannot be taken for an array
// index.
constexpr int kNone = -1;

// Hands back the widget it was given, so one expression can create, name and store it.
template <class W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Tree items of the Pascal attributes and the attribute each one edits.
const QVector<QPair<const char *, PascalAttribute>> &pascalItems()
{
    // Each title is put into the tree by rebuildTree and searched for by selectedAttribute, so a
    // title may appear only once within this list; otherwise the first match would win.
    static const QVector<QPair<const char *, PascalAttribute>> items = {
        {QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "Case Label"), PascalAttribute::CaseLabel},
        {QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "IDE 指令"), PascalAttribute::IDEDirective},
        {QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "例程命名"), PascalAttribute::ProcHeader},
        {QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "保留字"), PascalAttribute::Key},
        {QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "标识符"), PascalAttribute::Identifier},
        {QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "符号"), PascalAttribute::Symbol},
        {QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "汇编"), PascalAttribute::Asm},
        {QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "空格"), PascalAttribute::Space},
        {QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "数字"), PascalAttribute::Number},
        {QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "指令"), PascalAttribute::Directive},
        {QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "注释"), PascalAttribute::Comment},
        {QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "字符串"), PascalAttribute::String},
    };
    return items;
}

// Titles without attributes beside them: selectedAttribute answers kNone for a Java item, so there
// is nothing to edit behind these.
const QVector<const char *> &javaItems()
{
    static const QVector<const char *> items = {
        QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "保留字"), QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "标识符"),
        QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "符号"),   QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "汇编"),
        QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "空格"),   QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "数字"),
        QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "指令"),   QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "注释"),
        QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "字符串"),
    };
    return items;
}

// The order in which changed values are written.
const QVector<EditorValue> &savedEditorValues()
{
    // Has to name each value that otherItems can edit. One left out would still switch the save
    // button on, since that compares the arrays themselves, yet it would not be written.
    static const QVector<EditorValue> order = {
        EditorValue::Color,
        EditorValue::GutterColor,
        EditorValue::LineHighlightBackground,
        EditorValue::LineHighlightBackAlpha,
        EditorValue::SelectedForeground,
        EditorValue::SelectedBackground,
        EditorValue::SelectedBackAlpha,
        EditorValue::BracketMatchForeground,
        EditorValue::BracketMatchBackground,
        EditorValue::BracketMatchBackAlpha,
    };
    return order;
}

// The same twelve attributes as in pascalItems, in the same order; an attribute added there is
// saved only if it is added here too.
const QVector<PascalAttribute> &savedAttributes()
{
    static const QVector<PascalAttribute> order = {
        PascalAttribute::CaseLabel, PascalAttribute::IDEDirective, PascalAttribute::ProcHeader,
        PascalAttribute::Key,       PascalAttribute::Identifier,   PascalAttribute::Symbol,
        PascalAttribute::Asm,       PascalAttribute::Space,        PascalAttribute::Number,
        PascalAttribute::Directive, PascalAttribute::Comment,      PascalAttribute::String,
    };
    return order;
}

// The working values as the editor control takes a style: opacities within a byte.
TEditorStyleValues previewStyle(TEditorStyleValues style)
{
    // Only the low byte is kept, so 300 becomes 44 and 256 becomes 0. The parameter is a copy: the
    // working values keep their full number and do not look changed because of this.
    for (const EditorValue alpha :
         {EditorValue::BracketMatchBackAlpha, EditorValue::LineHighlightBackAlpha, EditorValue::SelectedBackAlpha})
        style[alpha] &= 0xFF;
    return style;
}

// Fills the swatch with the colour or, where the colour gives no valid QColor, stops filling it so
// that the label underneath shows through.
void paintSwatch(QFrame *swatch, qint32 colour)
{
    QPalette palette = swatch->palette();
    const QColor shown = mp::toQColor(colour, palette);
    palette.setColor(QPalette::Window, shown.isValid() ? shown : QColor(Qt::transparent));
    swatch->setPalette(palette);
    swatch->setAutoFillBackground(shown.isValid());
}

} // namespace

// The editor's own items under "其它" and the values each one edits.
struct TfraDialogOptionEditor::OtherItem {
    const char *text; // shown through tr()
    // Present in each item, so it is read without a check; the two below must be compared with
    // kNone first.
    EditorValue background;
    // Held as int because kNone is not an EditorValue; cast back before use.
    int opacity;    // an EditorValue, or kNone
    int foreground; // an EditorValue, or kNone
};

namespace {
// Announced here for rebuildTree and selectedOtherItem; the table itself stands at the end, after
// the class functions.
const QVector<TfraDialogOptionEditor::OtherItem> &otherItems();
}

// Builds the page, fills the language list silently and then runs the language handler once by
// hand, so the tree and the preview are set up a single time. The list skips entry 0 of the syntax
// names: with a count of 5 it would take entries 1 to 4.
TfraDialogOptionEditor::TfraDialogOptionEditor(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fraDialogOptionEditor"));
    resize(1039, 706);
    build();
    {
        // Filling an empty combo box makes its first entry current, which would fire
        // combLanguageNameChange in addition to the call below.
        const QSignalBlocker quiet(combLanguageName);
        // The syntaxes the stored colour styles know: those with fixed places but Text.
        combLanguageName->addItems(mp::syntaxNames().mid(1, mp::FixedSyntaxCount - 1));
        combLanguageName->setCurrentIndex(0);
    }
    combLanguageNameChange();
}

QString TfraDialogOptionEditor::SampleText()
{
    return QStringLiteral("{ Sample unit: every colour of the style shows here }\n"
                          "{$mode objfpc}{$H+}\n"
                          "unit Sample;\n"
                          "\n"
                          "interface\n"
                          "\n"
                          "procedure ShowNumbers(const Caption: string; Count: Integer);\n"
                          "\n"
                          "implementation\n"
                          "\n"
                          "{%region 'Helpers'}\n"
                          "procedure ShowNumbers(const Caption: string; Count: Integer);\n"
                          "var\n"
                          "  I, Total: Integer;\n"
                          "  Ratio: Double = 1.5e3;\n"
                          "begin\n"
                          "  Total := $FF + 42; // line comment\n"
                          "  asm\n"
                          "    mov eax, 1\n"
                          "  end;\n"
                          "  for I := 0 to Count - 1 do\n"
                          "    case I mod 3 of\n"
                          "      0: Total := Total + (I * 2);\n"
                          "      1, 2: WriteLn(Caption, ' #', I, #9);\n"
                          "    end;\n"
                          "end;\n"
                          "{%endregion}\n"
                          "\n"
                          "end.\t");
}

// Lays the page out from top to bottom as the combo boxes, the tree beside the preview, and the
// two colour rows beside the save button. The signals are connected last, so nothing set up here
// runs a handler; the constructor starts the first load.
void TfraDialogOptionEditor::build()
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(10, 10, 10, 10);

    auto *top = new QHBoxLayout;
    labeLanguageName = named(new QLabel(tr("语言名称:"), this), "labeLanguageName");
    combLanguageName = named(new QComboBox(this), "combLanguageName");
    combLanguageName->setMinimumWidth(160);
    labeSyntaxName = named(new QLabel(tr("语法颜色:"), this), "labeSyntaxName");
    combSyntaxColor = named(new QComboBox(this), "combSyntaxColor");
    combSyntaxColor->setMinimumWidth(200);
    spebSaveNewStyleName = named(new QToolButton(this), "spebSaveNewStyleName");
    spebSaveNewStyleName->setToolTip(tr("另存为新的样式"));
    spebSaveNewStyleName->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    spebSaveToCurrentStyle = named(new QToolButton(this), "spebSaveToCurrentStyle");
    spebSaveToCurrentStyle->setToolTip(tr("保存到当前样式中"));
    spebSaveToCurrentStyle->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    spebSaveToCurrentStyle1 = named(new QToolButton(this), "spebSaveToCurrentStyle1");
    spebSaveToCurrentStyle1->setText(tr("删除"));
    labeLanguageName->setBuddy(combLanguageName);
    labeSyntaxName->setBuddy(combSyntaxColor);
    combLanguageName->setAccessibleName(tr("语言名称"));
    combSyntaxColor->setAccessibleName(tr("语法颜色"));
    spebSaveNewStyleName->setAccessibleName(spebSaveNewStyleName->toolTip());
    spebSaveToCurrentStyle->setAccessibleName(spebSaveToCurrentStyle->toolTip());
    for (QWidget *w : {static_cast<QWidget *>(labeLanguageName), static_cast<QWidget *>(combLanguageName),
                       static_cast<QWidget *>(labeSyntaxName), static_cast<QWidget *>(combSyntaxColor),
                       static_cast<QWidget *>(spebSaveNewStyleName), static_cast<QWidget *>(spebSaveToCurrentStyle),
                       static_cast<QWidget *>(spebSaveToCurrentStyle1)})
        top->addWidget(w);
    top->addStretch(1);
    page->addLayout(top);

    auto *middle = new QHBoxLayout;
    pagcSyntaxTree = named(new QTabWidget(this), "pagcSyntaxTree");
    pagcSyntaxTree->tabBar()->hide();
    pagcSyntaxTree->setFixedWidth(222);
    tabsSyntaxTree = named(new QWidget(pagcSyntaxTree), "tabsSyntaxTree");
    auto *treeLayout = new QVBoxLayout(tabsSyntaxTree);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    trevOptions = named(new QTreeWidget(tabsSyntaxTree), "trevOptions");
    trevOptions->setAccessibleName(tr("语法元素"));
    trevOptions->setHeaderHidden(true);
    trevOptions->setSelectionBehavior(QAbstractItemView::SelectRows);
    trevOptions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    trevOptions->setItemsExpandable(false);
    treeLayout->addWidget(trevOptions);
    pagcSyntaxTree->addTab(tabsSyntaxTree, QString());
    middle->addWidget(pagcSyntaxTree);
    buildPreview();
    middle->addWidget(syneDemo, 1);
    page->addLayout(middle, 1);

    // Builds one colour row and returns its pane. The button, the swatch and the row layout come
    // back through the reference parameters; the caller needs the layout to add its own controls
    // behind the swatch.
    auto swatchRow = [this](const char *rowName, const QString &caption, const char *buttonName, const char *swatchName,
                            QToolButton *&button, QFrame *&swatch, QHBoxLayout *&row) {
        auto *pane = named(new QWidget(this), rowName);
        row = new QHBoxLayout(pane);
        row->setContentsMargins(0, 4, 0, 4);
        row->addWidget(new QLabel(caption, pane));
        button = named(new QToolButton(pane), buttonName);
        button->setText(QStringLiteral("..."));
        row->addWidget(button);
        // The swatch lies on a panel reading "无色": hiding it shows that.
        auto *under = new QLabel(tr("无色"), pane);
        under->setAlignment(Qt::AlignCenter);
        under->setFixedSize(120, 28);
        under->setFrameShape(QFrame::Box);
        auto *underLayout = new QHBoxLayout(under);
        underLayout->setContentsMargins(1, 1, 1, 1);
        swatch = named(new QFrame(under), swatchName);
        underLayout->addWidget(swatch);
        row->addWidget(under);
        return pane;
    };
    QHBoxLayout *foregroundRow = nullptr;
    QHBoxLayout *backgroundRow = nullptr;
    paneForegroundColorLayout =
        swatchRow("paneForegroundColorLayout", tr("前景"), "spebForegroundColor", "paneForegroundShowColor",
                  spebForegroundColor, paneForegroundShowColor, foregroundRow);
    spebRecoveryForegroundColor = named(new QToolButton(paneForegroundColorLayout), "spebRecoveryForegroundColor");
    spebRecoveryForegroundColor->setText(tr("恢复"));
    spebForegroundColor->setAccessibleName(tr("选择前景颜色"));
    spebRecoveryForegroundColor->setAccessibleName(tr("恢复前景颜色"));
    foregroundRow->addWidget(spebRecoveryForegroundColor);
    foregroundRow->addStretch(1);

    paneBackgroundColorLayout =
        swatchRow("paneBackgroundColorLayout", tr("背景"), "spebBackgroundColor", "paneBackgroundShowColor",
                  spebBackgroundColor, paneBackgroundShowColor, backgroundRow);
    // Lives inside the background pane, so disabling that pane disables the opacity too, whatever
    // state this widget has itself.
    paneBackgroundOpacityLayout = named(new QWidget(paneBackgroundColorLayout), "paneBackgroundOpacityLayout");
    auto *opacity = new QHBoxLayout(paneBackgroundOpacityLayout);
    opacity->setContentsMargins(0, 0, 0, 0);
    opacity->addWidget(new QLabel(tr("透明度: "), paneBackgroundOpacityLayout));
    spieBackgroundOpacityValue = named(new QSpinBox(paneBackgroundOpacityLayout), "spieBackgroundOpacityValue");
    // One byte, the same range to which previewStyle and ShowItemColors cut the stored numbers.
    spieBackgroundOpacityValue->setRange(0, 255);
    spieBackgroundOpacityValue->setAccessibleName(tr("背景透明度"));
    opacity->addWidget(spieBackgroundOpacityValue);
    backgroundRow->addWidget(paneBackgroundOpacityLayout);
    spebRecoveryBackgroundColor = named(new QToolButton(paneBackgroundColorLayout), "spebRecoveryBackgroundColor");
    spebRecoveryBackgroundColor->setText(tr("恢复"));
    spebBackgroundColor->setAccessibleName(tr("选择背景颜色"));
    spebRecoveryBackgroundColor->setAccessibleName(tr("恢复背景颜色"));
    backgroundRow->addWidget(spebRecoveryBackgroundColor);
    backgroundRow->addStretch(1);

    auto *bottom = new QHBoxLayout;
    auto *rows = new QVBoxLayout;
    rows->addWidget(paneForegroundColorLayout);
    rows->addWidget(paneBackgroundColorLayout);
    bottom->addLayout(rows, 1);
    spebSaveColor = named(new QToolButton(this), "spebSaveColor");
    spebSaveColor->setText(tr("保存更改的颜色"));
    spebSaveColor->setMinimumHeight(40);
    bottom->addWidget(spebSaveColor);
    page->addLayout(bottom);

    // Starts with editing off: trevOptionsChange opens the rows that fit the current item, while
    // ShowItemColors and UpdateSaveButtonState decide about the restore and save buttons.
    paneForegroundColorLayout->setEnabled(false);
    paneBackgroundColorLayout->setEnabled(false);
    spebSaveColor->setEnabled(false);
    spebRecoveryForegroundColor->setEnabled(false);
    spebRecoveryBackgroundColor->setEnabled(false);

    connect(combLanguageName, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TfraDialogOptionEditor::combLanguageNameChange);
    // activated comes only from a choice by the user, so clearing or refilling this list in code
    // does not load a style.
    connect(combSyntaxColor, qOverload<int>(&QComboBox::activated), this,
            &TfraDialogOptionEditor::combSyntaxColorChange);
    connect(trevOptions, &QTreeWidget::currentItemChanged, this, &TfraDialogOptionEditor::trevOptionsChange);
    connect(trevOptions, &QTreeWidget::itemCollapsed, this, &TfraDialogOptionEditor::trevOptionsCollapsing);
    // A mouse click selects on release, after the change handler ran: the
    // first child is selected again then.
    connect(trevOptions, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (item && !item->parent() && item->childCount() > 0)
            trevOptions->setCurrentItem(item->child(0));
    });
    connect(spebForegroundColor, &QToolButton::clicked, this, &TfraDialogOptionEditor::spebForegroundColorClick);
    connect(spebBackgroundColor, &QToolButton::clicked, this, &TfraDialogOptionEditor::spebBackgroundColorClick);
    connect(spieBackgroundOpacityValue, qOverload<int>(&QSpinBox::valueChanged), this,
            &TfraDialogOptionEditor::spieBackgroundOpacityValueChange);
    connect(spebRecoveryForegroundColor, &QToolButton::clicked, this,
            &TfraDialogOptionEditor::spebRecoveryForegroundColorClick);
    connect(spebRecoveryBackgroundColor, &QToolButton::clicked, this,
            &TfraDialogOptionEditor::spebRecoveryBackgroundColorClick);
    connect(spebSaveColor, &QToolButton::clicked, this, [this] { spebSaveColorClick(); });
}

// Both lexers are created once and belong to the page; changing the language just hands the other
// one to the preview. The text goes in before the selection, which needs its lines to exist.
void TfraDialogOptionEditor::buildPreview()
{
    // The content editor's own control, so the sample looks as a body will.
    syneDemo = named(new TSynEditContent(this, TSynEditContent::Use::StylePreview), "syneDemo");
    syneDemo->setAccessibleName(tr("样式预览"));
    SynOptionPas = new PascalLexer(this);
    SynOptionPas->setObjectName(QStringLiteral("SynOptionPas"));
    SynOptionJava = new QsciLexerJava(this);
    SynOptionJava->setObjectName(QStringLiteral("SynOptionJava"));
    syneDemo->SetContentText(SampleText());
    syneDemo->UseHighlighter(SynOptionPas);
    // A selection (the word "Total") to show its colours; the view stays at
    // the top left of the sample.
    syneDemo->setSelection(13, 5, 13, 10);
    syneDemo->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, 0UL);
    syneDemo->SendScintilla(Sci::SCI_SETXOFFSET, 0UL);
}

// Fills the tree for one language: its syntax items and, in both cases, the editor's own items.
// The caller has to select an item afterwards, since clearing leaves none current and the signals
// are blocked meanwhile.
void TfraDialogOptionEditor::rebuildTree(bool pascal)
{
    const QSignalBlocker quiet(trevOptions);
    trevOptions->clear();
    auto *first = new QTreeWidgetItem(trevOptions, {pascal ? kObjectPascal : kJava});
    if (pascal) {
        for (const auto &item : pascalItems())
            new QTreeWidgetItem(first, {tr(item.first)});
    } else {
        for (const char *text : javaItems())
            new QTreeWidgetItem(first, {tr(text)});
    }
    auto *other = new QTreeWidgetItem(trevOptions, {tr(kOther)});
    for (const OtherItem &item : otherItems())
        new QTreeWidgetItem(other, {tr(item.text)});
    // A click on a top item lands on its first child; the top item itself
    // never shows as selected.
    for (QTreeWidgetItem *topItem : {first, other})
        topItem->setFlags(topItem->flags() & ~Qt::ItemIsSelectable);
    trevOptions->expandAll();
}

bool TfraDialogOptionEditor::isPascal() const
{
    return mp::sameName(combLanguageName->currentText(), QStringLiteral("Pascal"));
}

// Rebuilds the tree and the preview for the chosen language, fills the style list and, for Pascal,
// loads the style in use. Loading replaces m_working, so colour changes not yet saved do not
// outlive it.
void TfraDialogOptionEditor::combLanguageNameChange()
{
    combSyntaxColor->clear();
    const bool pascal = isPascal();
    const bool java = mp::sameName(combLanguageName->currentText(), kJava);
    // Other languages get an empty style list and keep the tree and preview that were there.
    if (!pascal && !java)
        return;
    rebuildTree(pascal);
    syneDemo->UseHighlighter(pascal ? static_cast<QsciLexer *>(SynOptionPas) : static_cast<QsciLexer *>(SynOptionJava));
    applyPreview();
    // The signal is wanted here: trevOptionsChange moves on to the first child and sets up the
    // rows for it.
    trevOptions->setCurrentItem(trevOptions->topLevelItem(0));
    if (!dm)
        return;
    try {
        const QString table = pascal ? mp::PascalTable : mp::JavaTable;
        mp::StyleStore store(dm->ParamDatabase());
        {
            const QSignalBlocker quiet(combSyntaxColor);
            combSyntaxColor->addItems(store.StyleNames(table));
            // No style is shown as chosen until one is known to be in use; for Java the list stays
            // in that state.
            combSyntaxColor->setCurrentIndex(-1);
        }
        // Java has no values to load. m_stored, m_working and m_valuesStyle keep the Pascal style,
        // so its pending changes can still be saved from here.
        if (!pascal)
            return;
        const auto inUse = store.StyleInUse(table);
        if (!inUse)
            return;
        // Only sets what the list shows. If the name is not found the list stays without a choice,
        // yet LoadEditorStyle(0) still loads the style, because it asks the store and not the
        // list.
        for (int i = 0; i < combSyntaxColor->count(); ++i) {
            if (mp::sameName(combSyntaxColor->itemText(i), *inUse)) {
                const QSignalBlocker quiet(combSyntaxColor);
                combSyntaxColor->setCurrentIndex(i);
                break;
            }
        }
    } catch (const mp::Failure &failure) {
        dm->prompter().showMessage(failure.message());
        return;
    }
    LoadEditorStyle(0);
}

// After a Pascal style is loaded both copies are equal, so the save button goes off: changes not
// saved to the previous style are given up.
void TfraDialogOptionEditor::combSyntaxColorChange()
{
    LoadEditorStyle(1);
    UpdateSaveButtonState();
}

// Mode 0 loads the style in use, any other mode the one shown in the list. Each row is matched by
// name against the known keys and its text converted into m_stored. m_stored is not emptied first,
// so a key without a row keeps the value it had. The current tree item is shown again at the end,
// even when nothing was loaded.
void TfraDialogOptionEditor::LoadEditorStyle(int mode)
{
    if (isPascal() && dm) {
        try {
            mp::StyleStore store(dm->ParamDatabase());
            QString style = mp::trimmed(combSyntaxColor->currentText());
            if (mode == 0)
                style = store.StyleInUse(mp::PascalTable).value_or(QString());
            const auto rows = style.isEmpty() ? QVector<mp::StyleRow>() : store.ReadStyle(mp::PascalTable, style);
            // Remembered for saving, as the list may show something else by then. An empty name
            // leaves the former style in place.
            if (!style.isEmpty())
                m_valuesStyle = style;
            // The page reads every value trimmed.
            for (const mp::StyleRow &row : rows)
                for (const mp::EditorStyleKey &key : mp::editorStyleKeys())
                    if (mp::sameName(row.name, key.Name()))
                        key.In(m_stored) = key.FromText(mp::trimmed(row.value));
        } catch (const mp::Failure &failure) {
            dm->prompter().showMessage(failure.message());
        }
        // Also reached after a failure, so the two copies agree whatever happened above.
        m_working = m_stored;
        applyPreview();
    }
    if (trevOptions->currentItem())
        trevOptionsChange();
}

// Pushes m_working, not m_stored, into the sample, so changes show before they are saved. Call it
// after a change of m_working; the tree and the swatches are not touched here.
void TfraDialogOptionEditor::applyPreview()
{
    // Plain text of the sample takes the window's font colour, as in the editor.
    if (dm)
        syneDemo->SetWindowColours(mp::toQColor(dm->AppParams.WindowBackgroundColor),
                                   mp::toQColor(dm->AppParams.WindowFontColor));
    SynOptionPas->setStoredColours(m_working.SyntaxColors);
    syneDemo->ApplyStyleValues(previewStyle(m_working));
    syneDemo->update();
}

// Empty when nothing is current and for a top item, which has no parent; the lookups then find no
// match.
QString TfraDialogOptionEditor::selectedParentText() const
{
    const QTreeWidgetItem *item = trevOptions->currentItem();
    return item && item->parent() ? item->parent()->text(0) : QString();
}

// Finds the table entry behind the current item by comparing titles in the current translation.
// The pointer goes into a static table and stays valid; null means no selection or a syntax item,
// and callers test for it.
const TfraDialogOptionEditor::OtherItem *TfraDialogOptionEditor::selectedOtherItem() const
{
    const QTreeWidgetItem *item = trevOptions->currentItem();
    if (!item || !mp::sameName(selectedParentText(), tr(kOther)))
        return nullptr;
    for (const OtherItem &other : otherItems())
        if (mp::sameName(tr(other.text), item->text(0)))
            return &other;
    return nullptr;
}

int TfraDialogOptionEditor::selectedAttribute() const
{
    const QTreeWidgetItem *item = trevOptions->currentItem();
    // The parent has to be checked: titles such as "保留字" occur under both Pascal and Java, and a
    // Java item must not lead to a Pascal attribute.
    if (!item || !mp::sameName(selectedParentText(), kObjectPascal))
        return kNone;
    for (const auto &pascal : pascalItems())
        if (mp::sameName(tr(pascal.first), item->text(0)))
            return int(pascal.second);
    return kNone;
}

// Adapts the colour rows to the current item: the editor's own items have a background and partly
// a foreground and an opacity, syntax items a foreground only. The colour and opacity handlers
// call it as well, to refresh the rows after a change.
void TfraDialogOptionEditor::trevOptionsChange()
{
    QTreeWidgetItem *node = trevOptions->currentItem();
    if (!node)
        return;
    if (!node->parent()) {
        if (node->childCount() == 0)
            return;
        // Without this, selecting the child would run this function again from inside itself; node
        // is moved on by hand instead.
        const QSignalBlocker quiet(trevOptions);
        trevOptions->setCurrentItem(node->child(0));
        node = node->child(0);
    }
    // Only the Pascal style's values are stored; other languages edit nothing.
    const bool editable = isPascal();
    if (mp::sameName(node->parent()->text(0), tr(kOther))) {
        paneBackgroundColorLayout->setEnabled(editable);
        paneBackgroundShowColor->show();
        // These two titles are the entries of otherItems with neither opacity nor foreground; both
        // places have to agree.
        const bool backgroundOnly =
            mp::sameName(node->text(0), tr("编辑器")) || mp::sameName(node->text(0), tr("边缝"));
        paneForegroundColorLayout->setEnabled(editable && !backgroundOnly);
        paneForegroundShowColor->setVisible(!backgroundOnly);
        // Java needs no test here, since the pane around this one is already disabled for it.
        paneBackgroundOpacityLayout->setEnabled(!backgroundOnly);
    } else {
        paneForegroundColorLayout->setEnabled(editable);
        paneForegroundShowColor->show();
        paneBackgroundColorLayout->setEnabled(false);
        // Lets "无色" show through, since a syntax item has no background to edit.
        paneBackgroundShowColor->hide();
        paneBackgroundOpacityLayout->setEnabled(false);
    }
    ShowItemColors();
}

void TfraDialogOptionEditor::trevOptionsCollapsing(QTreeWidgetItem *item)
{
    // The tree always stays fully expanded.
    if (item)
        item->setExpanded(true);
}

// The number is kept beside the painted swatch because the colour dialog starts from it; a colour
// painted as transparent could not be read back from the palette.
void TfraDialogOptionEditor::setForegroundSwatch(qint32 colour)
{
    m_foregroundSwatch = colour;
    paintSwatch(paneForegroundShowColor, colour);
}

void TfraDialogOptionEditor::setBackgroundSwatch(qint32 colour)
{
    m_backgroundSwatch = colour;
    paintSwatch(paneBackgroundShowColor, colour);
}

// Showing a value must not count as an edit: the signal would write it into m_working and call
// trevOptionsChange, which leads back here.
void TfraDialogOptionEditor::setOpacitySpinQuietly(int value)
{
    const QSignalBlocker quiet(spieBackgroundOpacityValue);
    spieBackgroundOpacityValue->setValue(value);
}

// Brings the swatches, the spin box and the restore buttons in line with m_working for the current
// item. The two lookups exclude each other, since each demands a different parent item.
void TfraDialogOptionEditor::ShowItemColors()
{
    // Items without an opacity keep this 0.
    setOpacitySpinQuietly(0);
    if (const OtherItem *item = selectedOtherItem()) {
        bool changed = m_working[item->background] != m_stored[item->background];
        setBackgroundSwatch(m_working[item->background]);
        if (item->opacity != kNone) {
            const auto opacity = EditorValue(item->opacity);
            // The spin box holds 0 to 255, so a stored 300 shows as 44. The comparison below uses
            // the full numbers, so the cut does not count as a change.
            setOpacitySpinQuietly(m_working[opacity] & 0xFF);
            changed = changed || m_working[opacity] != m_stored[opacity];
        }
        bool foregroundChanged = false;
        if (item->foreground != kNone) {
            const auto foreground = EditorValue(item->foreground);
            setForegroundSwatch(m_working[foreground]);
            foregroundChanged = m_working[foreground] != m_stored[foreground];
        }
        spebRecoveryBackgroundColor->setEnabled(changed || foregroundChanged);
        spebRecoveryForegroundColor->setEnabled(foregroundChanged);
        // Only switches the button on. Other items may have changes of their own, so switching it
        // off is left to UpdateSaveButtonState, which looks beyond this item.
        if (changed || foregroundChanged)
            spebSaveColor->setEnabled(true);
        return;
    }
    // A Java item gives kNone here and leaves the swatch and the buttons as they were.
    const int attribute = selectedAttribute();
    if (attribute != kNone) {
        setForegroundSwatch(m_working.SyntaxColors[size_t(attribute)]);
        spebRecoveryForegroundColor->setEnabled(m_working.SyntaxColors[size_t(attribute)]
                                                != m_stored.SyntaxColors[size_t(attribute)]);
    }
}

// Compares the two copies across the items and not just for the current one, so the button stays
// on while another item has a change and goes off when the last change is taken back.
void TfraDialogOptionEditor::UpdateSaveButtonState()
{
    bool changed = m_working.SyntaxColors != m_stored.SyntaxColors;
    // Entry 0 of the array is left out of the comparison.
    for (int i = 1; i < EditorValueCount; ++i)
        changed = changed || m_working.Values[size_t(i)] != m_stored.Values[size_t(i)];
    spebSaveColor->setEnabled(changed);
}

// clNone from the dialog means cancelled, and nothing is touched. Otherwise the colour goes to
// either an editor value or a syntax attribute, as at most one of the lookups can match. The
// preview and the rows come afterwards, since both read m_working.
void TfraDialogOptionEditor::spebForegroundColorClick()
{
    const qint32 picked = ExecuteColorDialog(m_foregroundSwatch, QString());
    if (picked == mp::clNone)
        return;
    if (const OtherItem *item = selectedOtherItem()) {
        if (item->foreground != kNone)
            m_working[EditorValue(item->foreground)] = picked;
    }
    const int attribute = selectedAttribute();
    if (attribute != kNone)
        m_working.SyntaxColors[size_t(attribute)] = picked;
    applyPreview();
    setForegroundSwatch(picked);
    trevOptionsChange();
    UpdateSaveButtonState();
}

// Same path as for the foreground, but without an attribute branch: the background row is disabled
// for syntax items, so only the editor's own items need handling.
void TfraDialogOptionEditor::spebBackgroundColorClick()
{
    const qint32 picked = ExecuteColorDialog(m_backgroundSwatch, QString());
    if (picked == mp::clNone)
        return;
    if (const OtherItem *item = selectedOtherItem()) {
        m_working[item->background] = picked;
        applyPreview();
    }
    setBackgroundSwatch(picked);
    trevOptionsChange();
    UpdateSaveButtonState();
}

// Takes a new opacity into m_working. 0 is passed over, so the smallest opacity that can be set
// here is 1.
void TfraDialogOptionEditor::spieBackgroundOpacityValueChange()
{
    const int value = spieBackgroundOpacityValue->value();
    if (value == 0)
        return;
    const OtherItem *item = selectedOtherItem();
    if (item && item->opacity != kNone) {
        m_working[EditorValue(item->opacity)] = value;
        applyPreview();
        // Ends in ShowItemColors, which sets this same spin box again; its signals are blocked
        // there, so no loop starts.
        trevOptionsChange();
    }
    UpdateSaveButtonState();
}

// Takes the background and its opacity back to the loaded values together, because one button
// serves both. The foreground has a button of its own.
void TfraDialogOptionEditor::spebRecoveryBackgroundColorClick()
{
    if (const OtherItem *item = selectedOtherItem()) {
        m_working[item->background] = m_stored[item->background];
        if (item->opacity != kNone)
            m_working[EditorValue(item->opacity)] = m_stored[EditorValue(item->opacity)];
        applyPreview();
        ShowItemColors();
    }
    spebRecoveryBackgroundColor->setEnabled(false);
    // Worked out anew, because other items may still differ from what was loaded.
    UpdateSaveButtonState();
}

// Copies the loaded colour back into m_working, for an editor value or a syntax attribute just as
// spebForegroundColorClick chooses between them, and only then refreshes the preview, which reads
// m_working.
void TfraDialogOptionEditor::spebRecoveryForegroundColorClick()
{
    if (const OtherItem *item = selectedOtherItem()) {
        if (item->foreground != kNone) {
            const auto foreground = EditorValue(item->foreground);
            m_working[foreground] = m_stored[foreground];
            setForegroundSwatch(m_working[foreground]);
        }
    }
    const int attribute = selectedAttribute();
    if (attribute != kNone) {
        m_working.SyntaxColors[size_t(attribute)] = m_stored.SyntaxColors[size_t(attribute)];
        setForegroundSwatch(m_working.SyntaxColors[size_t(attribute)]);
    }
    applyPreview();
    spebRecoveryForegroundColor->setEnabled(false);
    UpdateSaveButtonState();
}

// Writes the changed values to the style and returns true on success. Returns false without dm or
// after a failure; the failure is shown here, so callers need not report it.
bool TfraDialogOptionEditor::spebSaveColorClick()
{
    if (!dm)
        return false;
    try {
        // The page holds the values of one Pascal style: they go back into
        // that style whichever language the combo shows now.
        if (m_valuesStyle.isEmpty())
            throw mp::Failure(QStringLiteral("no Pascal style is loaded"));
        // Collects only the values that differ: with a single changed colour, one entry goes to
        // the store. The key supplies both the name and the stored text form.
        QVector<mp::StyleValue> values;
        auto saveChanged = [this, &values](const mp::EditorStyleKey &key) {
            if (key.In(m_working) != key.In(m_stored))
                values.append({key.Name(), key.Text(key.In(m_working))});
        };
        for (EditorValue value : savedEditorValues())
            saveChanged(mp::editorStyleKey(value));
        for (PascalAttribute attribute : savedAttributes())
            saveChanged(mp::editorStyleKey(attribute));
        mp::StyleStore(dm->ParamDatabase()).SaveEditorStyleValues(mp::PascalTable, m_valuesStyle, values);
    } catch (const mp::Failure &failure) {
        dm->prompter().showMessage(tr("只在更改时发生了错误") + QStringLiteral("\r\n") + failure.message());
        // m_working is left as it is, so the changes stay on the page and saving can be tried
        // again.
        return false;
    }
    spebSaveColor->setEnabled(false);
    spebForegroundColor->setEnabled(false);
    spebBackgroundColor->setEnabled(false);
    return true;
}

namespace {
const QVector<TfraDialogOptionEditor::OtherItem> &otherItems()
{
    using V = EditorValue;
    // The columns are title, background, opacity and foreground; "当前行高亮", for example, edits
    // LineHighlightBackground and LineHighlightBackAlpha and has no foreground. An entry added
    // here also needs its values in savedEditorValues, and its title in trevOptionsChange if it
    // has a background only.
    static const QVector<TfraDialogOptionEditor::OtherItem> items = {
        {QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "编辑器"), V::Color, kNone, kNone},
        {QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "边缝"), V::GutterColor, kNone, kNone},
        {QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "当前行高亮"), V::LineHighlightBackground,
         int(V::LineHighlightBackAlpha), kNone},
        {QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "多选行高亮"), V::SelectedBackground, int(V::SelectedBackAlpha),
         int(V::SelectedForeground)},
        {QT_TRANSLATE_NOOP("TfraDialogOptionEditor", "括号匹配高亮"), V::BracketMatchBackground,
         int(V::BracketMatchBackAlpha), int(V::BracketMatchForeground)},
    };
    return items;
}
} // namespace
