#include "editor/u_frame_SynEditor.h"

#include "appearance/registration.h"
#include "editor/highlighters.h"
#include "editor/pascal_lexer.h"
#include "editor/same_title_entry.h"
#include "platform/platform.h"
#include "storage/colour_text.h"
#include "storage/node_data.h"
#include "storage/notebook_statements.h"
#include "storage/u_dm.h"
#include "tree/repaint_suspension.h"
#include "tree/tree_items.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

namespace {

using Sci = QsciScintillaBase;

constexpr int HighlightAllIndicator = 8; // the first indicator free for containers
constexpr int GutterWidth = 65;
constexpr int SeparatorWidth = 1;
constexpr int GutterPadding = 4;
constexpr int LineNumberMargin = 0;
constexpr int SeparatorMargin = 1;
constexpr int PaddingMargin = 2;
constexpr int MarginCount = 3;
constexpr int LastStyle = 127;
constexpr int PlainTextLineSpacing = 10;

const QString MsgSelectItem = QStringLiteral(" 请先在左侧目录列表中选择一条项目 ");
const QString MsgBinNotEditable = QStringLiteral("文档回收站 节点不可编辑 ");
const QString MsgChooseSyntax = QStringLiteral(" 选择一个文档语法 ");
const QString MsgSaveFailed = QStringLiteral(" 对编辑器中修改后的内容进行保存时发生了错误 ");
const QString PathCaption = QStringLiteral("目录结构:  ");
const QString BodySearchType = QStringLiteral("内容");

QColor blend(const QColor &under, const QColor &over, int alpha)
{
    alpha = qBound(0, alpha, 255);
    auto mix = [alpha](int a, int b) { return (b * alpha + a * (255 - alpha)) / 255; };
    return QColor(mix(under.red(), over.red()), mix(under.green(), over.green()),
                  mix(under.blue(), over.blue()));
}

QColor colourOr(qint32 value, const QColor &fallback)
{
    const QColor colour = mp::toQColor(value);
    return colour.isValid() ? colour : fallback;
}

// A typed character: text that would be inserted, no command modifier.
bool typesCharacter(const QKeyEvent *event)
{
    if (event->text().isEmpty())
        return false;
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

QTreeWidgetItem *selectedNode(QTreeWidget *tree)
{
    if (!tree)
        return nullptr;
    QTreeWidgetItem *item = tree->currentItem();
    if (item && item->isSelected())
        return item;
    const QList<QTreeWidgetItem *> items = tree->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

void setEnabledIf(QWidget *widget, bool enabled)
{
    if (widget)
        widget->setEnabled(enabled);
}

// The editor control: hands right clicks, the context menu, the wheel and
// typed characters to the frame's rules before its own handling.
class ContentEditor : public QsciScintilla {
public:
    using QsciScintilla::QsciScintilla;

    std::function<void()> rightPressed;
    std::function<void(const QPoint &)> menuRequested;
    std::function<void(bool down)> wheelTurned;
    std::function<bool(QKeyEvent *)> keyDown; // true: the key did its work

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::RightButton && rightPressed)
            rightPressed();
        QsciScintilla::mousePressEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        if (menuRequested)
            menuRequested(event->globalPos());
        event->accept();
    }
    void wheelEvent(QWheelEvent *event) override
    {
        const int dy = event->angleDelta().y();
        if (dy != 0 && wheelTurned)
            wheelTurned(dy < 0);
        QsciScintilla::wheelEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // The frame's key-down handler first. A separator it inserted ends
        // the key: the editor's own binding of it (word part left on
        // Ctrl+/, zoom out on Ctrl+-) would undo the caret's place or the
        // font size.
        if (keyDown && keyDown(event)) {
            event->accept();
            return;
        }
        // Browse mode: typed characters never reach the text.
        if (isReadOnly() && typesCharacter(event)) {
            event->accept();
            return;
        }
        // Ctrl combinations run the editor's bindings but never type their
        // character (Scintilla would insert the "1" of an unbound Ctrl+1).
        if ((event->modifiers() & Qt::ControlModifier) && !event->text().isEmpty()) {
            QKeyEvent bare(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                           event->nativeVirtualKey(), event->nativeModifiers(), QString(),
                           event->isAutoRepeat(), event->count());
            QsciScintilla::keyPressEvent(&bare);
            event->setAccepted(bare.isAccepted());
            return;
        }
        QsciScintilla::keyPressEvent(event);
    }
    void inputMethodEvent(QInputMethodEvent *event) override
    {
        if (isReadOnly()) {
            event->accept();
            return;
        }
        QsciScintilla::inputMethodEvent(event);
    }
};

// Drops typed characters in the same-title list (no keyboard search).
class DropTypedKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (typesCharacter(key) && key->text().at(0).unicode() >= 32)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TFraSynEditor::Private {
public:
    ContentEditor *editor = nullptr;
    QSplitter *listSplitter = nullptr;
    QFont font;
    QColor background;   // the editor's background
    QColor gutter;       // the gutter's own colour
    QColor fontColour;   // text without a highlighter colour
    QColor bracketBack;
    int bracketAlpha = 255;
    QColor bracketFore;
    QColor lineBack;     // the current line's colour and opacity as stored
    int lineAlpha = 255;
    QColor selectedBack; // the selection's colours and opacity as stored
    int selectedAlpha = 255;
    QColor selectedFore;
    bool windowColours = false; // plain text: the paper follows the window colour style
    int extraSpacing = 0;
    bool gutterShown = true;
    int loading = 0;         // programmatic text changes in progress
    bool forcedModified = false;
    bool editMode = false;
    bool revertQueued = false;
    bool lastChangeUndoRedo = false;
    int caretLine = 0;
    mutable int nonBlank = -1; // HasNonBlankText's answer until the text changes; -1: ask again
};

TFraSynEditor::TFraSynEditor(QWidget *parent) : QWidget(parent), d(new Private)
{
    setObjectName(QStringLiteral("FraSynEditor"));
    // The frame keeps its own font instead of following its parent's.
    QFont own = font();
    own.setFamily(own.family());
    own.setPointSizeF(own.pointSizeF());
    setFont(own);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    d->listSplitter = new QSplitter(Qt::Vertical, this);
    d->listSplitter->setChildrenCollapsible(false);
    d->editor = new ContentEditor(d->listSplitter);
    SynEditContent = d->editor;
    SynEditContent->setObjectName(QStringLiteral("SynEditContent"));
    lisbMultipleItems = new QListWidget(d->listSplitter);
    lisbMultipleItems->setObjectName(QStringLiteral("lisbMultipleItems"));
    lisbMultipleItems->installEventFilter(new DropTypedKeys(lisbMultipleItems));
    d->listSplitter->setStretchFactor(0, 1);
    d->listSplitter->setStretchFactor(1, 0);
    SpliMultipleItems = d->listSplitter->handle(1);
    SpliMultipleItems->setObjectName(QStringLiteral("SpliMultipleItems"));
    layout->addWidget(d->listSplitter, 1);

    paneDocImages = new QWidget(this);
    paneDocImages->setObjectName(QStringLiteral("paneDocImages"));
    auto *images = new QHBoxLayout(paneDocImages);
    images->addWidget(new QLabel(paneDocImages));
    images->addWidget(new QLabel(paneDocImages));
    layout->addWidget(paneDocImages);

    // Right-click menus.
    auto addItem = [](QMenu *menu, QAction *&action, const char *name, const QString &caption,
                      const QKeySequence &shortcut = QKeySequence()) {
        action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        if (!shortcut.isEmpty()) {
            // Shown in the menu; the main window owns the keys themselves.
            action->setShortcut(shortcut);
            action->setShortcutContext(Qt::WidgetShortcut);
        }
    };
    popmEditorReadOnly = new QMenu(this);
    popmEditorReadOnly->setObjectName(QStringLiteral("popmEditorReadOnly"));
    addItem(popmEditorReadOnly, meniReadOnlyFind, "meniReadOnlyFind", QStringLiteral("查找  "),
            QKeySequence(QStringLiteral("Ctrl+F")));
    addItem(popmEditorReadOnly, meniReadOnlyCopyAll, "meniReadOnlyCopyAll", QStringLiteral("复制全部内容"));
    popmEditorReadOnly->addSeparator();
    addItem(popmEditorReadOnly, meniReadOnlyEdit, "meniReadOnlyEdit", QStringLiteral("编辑内容"),
            QKeySequence(QStringLiteral("Ctrl+E")));

    popmEditorWritable = new QMenu(this);
    popmEditorWritable->setObjectName(QStringLiteral("popmEditorWritable"));
    addItem(popmEditorWritable, meniWritableEnglishPunctuation, "meniWritableEnglishPunctuation",
            QStringLiteral("中文标点转英文标点"));
    addItem(popmEditorWritable, meniWritableRemoveBlankLines, "meniWritableRemoveBlankLines",
            QStringLiteral("选择的文本去除空行"));
    popmEditorWritable->addSeparator();
    addItem(popmEditorWritable, meniWritableFind, "meniWritableFind", QStringLiteral("查找"),
            QKeySequence(QStringLiteral("Ctrl+F")));
    addItem(popmEditorWritable, meniWritableReplace, "meniWritableReplace",
            QStringLiteral("替换文本 "), QKeySequence(QStringLiteral("Ctrl+R")));
    addItem(popmEditorWritable, meniWritableCopyAll, "meniWritableCopyAll", QStringLiteral("复制全部内容"));
    popmEditorWritable->addSeparator();
    addItem(popmEditorWritable, meniWritableSave, "meniWritableSave", QStringLiteral("保存"),
            QKeySequence(QStringLiteral("Ctrl+S")));

    // Items that only forward run the toolbar button's click, when it is enabled.
    auto forward = [this](QAction *action, QAbstractButton *EditorLinks::*button) {
        connect(action, &QAction::triggered, this, [this, button] {
            QAbstractButton *target = m_links.*button;
            if (target && target->isEnabled())
                target->click();
        });
    };
    forward(meniReadOnlyFind, &EditorLinks::spebEditorTextFind);
    forward(meniWritableFind, &EditorLinks::spebEditorTextFind);
    forward(meniWritableEnglishPunctuation, &EditorLinks::spebEditorToEnglishPunctuation);
    forward(meniWritableRemoveBlankLines, &EditorLinks::spebEditorRemoveLines);
    forward(meniWritableReplace, &EditorLinks::spebEditorReplace);
    connect(meniReadOnlyEdit, &QAction::triggered, this, &TFraSynEditor::meniReadOnlyEditClick);
    connect(meniWritableSave, &QAction::triggered, this, &TFraSynEditor::meniWritableSaveClick);
    connect(meniReadOnlyCopyAll, &QAction::triggered, this, &TFraSynEditor::CopyAllContentClick);
    connect(meniWritableCopyAll, &QAction::triggered, this, &TFraSynEditor::CopyAllContentClick);

    TimeAutoSaveContent = new QTimer(this);
    TimeAutoSaveContent->setObjectName(QStringLiteral("TimeAutoSaveContent"));
    TimeAutoSaveContent->setInterval(30000);
    connect(TimeAutoSaveContent, &QTimer::timeout, this, &TFraSynEditor::TimeAutoSaveContentTimer);

    connect(lisbMultipleItems, &QListWidget::itemClicked, this,
            &TFraSynEditor::lisbMultipleItemsClick);
    connect(lisbMultipleItems, &QListWidget::currentRowChanged, this, [this](int row) {
        // Moving through the list with the keyboard shows each entry too.
        if (row >= 0 && lisbMultipleItems->hasFocus())
            lisbMultipleItemsClick();
    });

    // Creation steps.
    paneDocImages->hide();
    lisbMultipleItems->hide();
    SpliMultipleItems->hide();
    setupEditor();
    applyStyleValues();

    mp::RegistrationExceptions exceptions;
    exceptions.unregistered.insert(SynEditContent);
    mp::RunRegistrationWalks(this, exceptions);
}

TFraSynEditor::~TFraSynEditor()
{
    delete d;
}

void TFraSynEditor::SetLinks(const EditorLinks &links)
{
    for (QWidget *watched : {m_links.treeFrame, m_links.mainWindow})
        if (watched)
            watched->removeEventFilter(this);
    m_links = links;
    // The toolbar's text-tool buttons run this frame's commands.
    ConnectTextToolButtons();
    // Plain text takes its colours from these two: follow them when the
    // window colour style reaches them after the body was shown.
    for (QWidget *watched : {m_links.treeFrame, m_links.mainWindow})
        if (watched)
            watched->installEventFilter(this);
}

bool TFraSynEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::PaletteChange && d->windowColours
        && (watched == m_links.treeFrame || watched == m_links.mainWindow)) {
        d->background = windowBackground();
        d->gutter = d->background;
        d->fontColour = windowFontColour();
        applyLook();
    }
    return QWidget::eventFilter(watched, event);
}

// --- Setting up -----------------------------------------------------------

void TFraSynEditor::setupEditor()
{
    ContentEditor *ed = d->editor;
    ed->setUtf8(true);
    ed->setReadOnly(true);
    d->font = Highlighters::editorFont(dm ? dm->AppParams.SynEditFontSize : 0);
    Highlighters::instance().setEditorFont(d->font);
    ed->SendScintilla(Sci::SCI_SETFONTQUALITY, long(Sci::SC_EFF_QUALITY_NON_ANTIALIASED));
    ++d->loading;
    ed->setText(QString());
    --d->loading;

    ed->setAutoIndent(true);
    ed->setBraceMatching(QsciScintilla::SloppyBraceMatch);
    ed->setIndentationsUseTabs(false);
    ed->setTabIndents(true);
    ed->setBackspaceUnindents(true);
    ed->setEdgeColumn(110);
    ed->setEdgeMode(QsciScintilla::EdgeNone);
    ed->setCaretLineVisible(true);
    // The caret's place stays marked while another control has the focus.
    ed->SendScintilla(Sci::SCI_SETCARETLINEVISIBLEALWAYS, 1UL);
    // Scroll bars only when the text needs them.
    ed->SendScintilla(Sci::SCI_SETSCROLLWIDTH, 1UL);
    ed->SendScintilla(Sci::SCI_SETSCROLLWIDTHTRACKING, 1UL);

    // Gutter: line numbers, a one-pixel separator and padding; no markers.
    ed->SendScintilla(Sci::SCI_SETMARGINS, long(MarginCount));
    ed->setMarginType(LineNumberMargin, QsciScintilla::NumberMargin);
    ed->SendScintilla(Sci::SCI_SETMARGINTYPEN, SeparatorMargin, long(Sci::SC_MARGIN_COLOUR));
    ed->SendScintilla(Sci::SCI_SETMARGINTYPEN, PaddingMargin, long(Sci::SC_MARGIN_COLOUR));
    for (int margin = 0; margin < MarginCount; ++margin) {
        ed->SendScintilla(Sci::SCI_SETMARGINMASKN, margin, 0L);
        ed->setMarginSensitivity(margin, false);
    }
    d->gutterShown = false;
    showGutter(true);

    // Highlight-all marks: red boxes under the text, opacity 100 of 255.
    ed->SendScintilla(Sci::SCI_INDICSETSTYLE, HighlightAllIndicator, long(Sci::INDIC_FULLBOX));
    ed->SendScintilla(Sci::SCI_INDICSETFORE, HighlightAllIndicator, mp::toQColor(mp::clRed));
    ed->SendScintilla(Sci::SCI_INDICSETALPHA, HighlightAllIndicator, 100L);
    ed->SendScintilla(Sci::SCI_INDICSETOUTLINEALPHA, HighlightAllIndicator, 100L);
    ed->SendScintilla(Sci::SCI_INDICSETUNDER, HighlightAllIndicator, 1L);

    ed->rightPressed = [this] { ClearSearchHighlight(); };
    ed->menuRequested = [this](const QPoint &at) { EditorPopupMenu()->popup(at); };
    ed->wheelTurned = [this](bool down) { wheelRule(down); };
    ed->keyDown = [this](QKeyEvent *event) { return SynEditContentKeyDown(event); };

    connect(ed, &QsciScintillaBase::SCN_PAINTED, this, [this] {
        if (m_links.mainWindow && m_links.mainWindow->isVisible())
            ApplyPaintingRule();
    });
    connect(ed, &QsciScintilla::textChanged, this, &TFraSynEditor::contentChanged);
    connect(ed, &QsciScintilla::textChanged, this, [this] { d->nonBlank = -1; });
    connect(ed, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int type, const char *, int, int, int, int, int, int, int) {
                if (type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT))
                    d->lastChangeUndoRedo = type & (Sci::SC_PERFORMED_UNDO | Sci::SC_PERFORMED_REDO);
            });
    connect(ed, &QsciScintilla::cursorPositionChanged, this, &TFraSynEditor::caretMoved);
}

void TFraSynEditor::applyStyleValues()
{
    ContentEditor *ed = d->editor;
    const QColor base = QApplication::palette().color(QPalette::Base);
    d->fontColour = windowFontColour();
    if (!dm) {
        d->background = d->gutter = base;
        applyLook();
        return;
    }
    const TEditorStyleValues &style = dm->EditorStyle;
    if (style.TabWidth > 0)
        ed->setTabWidth(style.TabWidth);
    ed->setIndentationWidth(qMax(0, dm->AppParams.SynEditBlockIndent));
    d->background = colourOr(style.Color, base);
    d->gutter = colourOr(style.GutterColor, d->background);
    d->bracketBack = mp::toQColor(style.BracketMatchBackground);
    d->bracketAlpha = style.BracketMatchBackAlpha;
    d->bracketFore = mp::toQColor(style.BracketMatchForeground);
    d->lineBack = mp::toQColor(style.LineHighlightBackground);
    d->lineAlpha = style.LineHighlightBackAlpha;
    d->selectedBack = mp::toQColor(style.SelectedBackground);
    d->selectedAlpha = style.SelectedBackAlpha;
    d->selectedFore = mp::toQColor(style.SelectedForeground);
    applyLook();
}

QColor TFraSynEditor::windowBackground() const
{
    if (m_links.treeFrame)
        return m_links.treeFrame->palette().color(m_links.treeFrame->backgroundRole());
    if (dm)
        return colourOr(dm->AppParams.WindowBackgroundColor, palette().color(QPalette::Window));
    return palette().color(QPalette::Window);
}

QColor TFraSynEditor::windowFontColour() const
{
    if (m_links.mainWindow)
        return m_links.mainWindow->palette().color(m_links.mainWindow->foregroundRole());
    if (dm)
        return colourOr(dm->AppParams.WindowFontColor, palette().color(QPalette::WindowText));
    return palette().color(QPalette::WindowText);
}

// Everything the colours, the font and the highlighter decide; run after
// each change of them (taking a highlighter off resets Scintilla's styles).
void TFraSynEditor::applyLook()
{
    ContentEditor *ed = d->editor;
    QsciLexer *lexer = ed->lexer();
    if (lexer) {
        Highlighters::setPaper(lexer, d->background);
        if (lexer == Highlighters::instance().SynPas)
            Highlighters::instance().SynPas->setTextColour(d->fontColour);
    } else {
        ed->setPaper(d->background);
        ed->setColor(d->fontColour);
        ed->setFont(d->font);
    }
    // Styles the highlighter does not describe take the editor's font, so
    // that no stale font makes the lines taller.
    for (int style = 0; style <= LastStyle; ++style) {
        if (lexer && !lexer->description(style).isEmpty())
            continue;
        if (!lexer && style == 0)
            continue;
        setStyleFont(style, d->font, false);
    }
    ed->SendScintilla(Sci::SCI_STYLESETBACK, Sci::STYLE_DEFAULT, d->background);
    ed->SendScintilla(Sci::SCI_STYLESETFORE, Sci::STYLE_DEFAULT, d->fontColour);

    ed->setMarginsBackgroundColor(mp::toQColor(0x00595900));
    ed->setMarginsForegroundColor(mp::toQColor(mp::clSilver));
    ed->SendScintilla(Sci::SCI_SETMARGINBACKN, SeparatorMargin, mp::toQColor(mp::clSilver));
    ed->SendScintilla(Sci::SCI_SETMARGINBACKN, PaddingMargin, d->gutter);

    // Matching brackets: bold, their colours over the background.
    setStyleFont(Sci::STYLE_BRACELIGHT, d->font, true);
    setStyleFont(Sci::STYLE_BRACEBAD, d->font, true);
    ed->SendScintilla(Sci::SCI_STYLESETFORE, Sci::STYLE_BRACELIGHT,
                      d->bracketFore.isValid() ? d->bracketFore : d->fontColour);
    ed->SendScintilla(Sci::SCI_STYLESETBACK, Sci::STYLE_BRACELIGHT,
                      d->bracketBack.isValid() ? blend(d->background, d->bracketBack, d->bracketAlpha)
                                               : d->background);
    ed->SendScintilla(Sci::SCI_STYLESETBACK, Sci::STYLE_BRACEBAD, d->background);

    // Current line and selection: Scintilla draws a translucent colour over
    // the text and so fades it; blended over the paper here and drawn
    // opaque, under the text, the text keeps its colour.
    ed->SendScintilla(Sci::SCI_SETCARETLINEBACK,
                      d->lineBack.isValid() ? blend(d->background, d->lineBack, d->lineAlpha)
                                            : d->background);
    ed->SendScintilla(Sci::SCI_SETCARETLINEBACKALPHA, long(Sci::SC_ALPHA_NOALPHA));
    ed->SendScintilla(Sci::SCI_SETSELBACK, d->selectedBack.isValid() ? 1UL : 0UL,
                      d->selectedBack.isValid() ? blend(d->background, d->selectedBack, d->selectedAlpha)
                                                : QColor(Qt::black));
    ed->SendScintilla(Sci::SCI_SETSELALPHA, long(Sci::SC_ALPHA_NOALPHA));
    ed->SendScintilla(Sci::SCI_SETSELFORE, d->selectedFore.isValid() ? 1UL : 0UL,
                      d->selectedFore.isValid() ? d->selectedFore : QColor(Qt::black));

    ed->SendScintilla(Sci::SCI_SETEXTRAASCENT, long(d->extraSpacing / 2));
    ed->SendScintilla(Sci::SCI_SETEXTRADESCENT, long(d->extraSpacing - d->extraSpacing / 2));
}

void TFraSynEditor::setStyleFont(int style, const QFont &font, bool bold)
{
    ContentEditor *ed = d->editor;
    ed->SendScintilla(Sci::SCI_STYLESETFONT, style, font.family().toUtf8().constData());
    ed->SendScintilla(Sci::SCI_STYLESETSIZEFRACTIONAL, style,
                      long(font.pointSizeF() * Sci::SC_FONT_SIZE_MULTIPLIER));
    ed->SendScintilla(Sci::SCI_STYLESETBOLD, style, bold ? 1L : 0L);
    ed->SendScintilla(Sci::SCI_STYLESETITALIC, style, 0L);
}

void TFraSynEditor::showGutter(bool show)
{
    if (d->gutterShown == show)
        return;
    d->gutterShown = show;
    ContentEditor *ed = d->editor;
    ed->setMarginWidth(LineNumberMargin, show ? GutterWidth - SeparatorWidth - GutterPadding : 0);
    ed->setMarginWidth(SeparatorMargin, show ? SeparatorWidth : 0);
    ed->setMarginWidth(PaddingMargin, show ? GutterPadding : 0);
}

void TFraSynEditor::setHighlighter(QsciLexer *lexer)
{
    ContentEditor *ed = d->editor;
    if (ed->lexer() != lexer || (lexer && lexer->editor() != ed))
        ed->setLexer(lexer);
}

// --- Text -----------------------------------------------------------------

// A body may hold NUL characters. QScintilla's setText() and text() pass
// NUL-terminated strings and would cut the body at the first one, so the
// text goes in and out as counted bytes.
void TFraSynEditor::SetContentText(const QString &text)
{
    ContentEditor *ed = d->editor;
    const QByteArray bytes = text.toUtf8();
    ++d->loading;
    const bool readOnly = ed->isReadOnly();
    ed->setReadOnly(false);
    ed->SendScintilla(Sci::SCI_CLEARALL);
    // Appending keeps the caret and the view at the start, as a new text should.
    ed->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    ed->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    ed->setReadOnly(readOnly);
    --d->loading;
    SetModified(false);
}

bool TFraSynEditor::HasNonBlankText() const
{
    if (d->nonBlank >= 0)
        return d->nonBlank;
    // Blanks are the characters below 33, single bytes in UTF-8; the bytes are
    // read in chunks where they lie, which moves Scintilla's gap at most by a
    // chunk.
    ContentEditor *ed = d->editor;
    const long length = ed->SendScintilla(Sci::SCI_GETLENGTH);
    const long chunk = 65536;
    d->nonBlank = 0;
    for (long at = 0; at < length && !d->nonBlank; at += chunk) {
        const long size = qMin(chunk, length - at);
        const auto *bytes = reinterpret_cast<const unsigned char *>(
            ed->SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(at), size));
        d->nonBlank = std::any_of(bytes, bytes + size, [](unsigned char c) { return c >= 33; });
    }
    return d->nonBlank;
}

void TFraSynEditor::CopyAllContentClick()
{
    // Read as counted bytes (NUL characters included), never through a
    // selection, so the caret and the selection stay where they are.
    QApplication::clipboard()->setText(ContentText());
}

QString TFraSynEditor::ContentText() const
{
    ContentEditor *ed = d->editor;
    const long length = ed->SendScintilla(Sci::SCI_GETLENGTH);
    QByteArray bytes(int(length) + 1, '\0');
    ed->SendScintilla(Sci::SCI_GETTEXT, static_cast<unsigned long>(bytes.size()), bytes.data());
    return QString::fromUtf8(bytes.constData(), int(length));
}

bool TFraSynEditor::IsReadOnly() const
{
    return SynEditContent->isReadOnly();
}

bool TFraSynEditor::IsModified() const
{
    return d->forcedModified || SynEditContent->isModified();
}

void TFraSynEditor::SetModified(bool modified)
{
    // Scintilla can only clear its flag; a set flag is kept here.
    d->forcedModified = modified;
    if (!modified)
        SynEditContent->setModified(false);
}

void TFraSynEditor::contentChanged()
{
    // A change of the text while browsing is taken back at once (after
    // Scintilla has finished the change).
    if (d->loading > 0 || d->editMode || d->revertQueued)
        return;
    d->revertQueued = true;
    QMetaObject::invokeMethod(this, [this] { revertBrowseChange(); }, Qt::QueuedConnection);
}

void TFraSynEditor::revertBrowseChange()
{
    d->revertQueued = false;
    ContentEditor *ed = d->editor;
    if (d->editMode || !ed->isReadOnly())
        return;
    ++d->loading;
    ed->setReadOnly(false); // Scintilla offers no undo while read-only
    if (ed->isUndoAvailable())
        ed->undo();
    ed->setReadOnly(true);
    --d->loading;
}

void TFraSynEditor::caretMoved(int line, int)
{
    const int previous = d->caretLine;
    d->caretLine = line;
    if (line == previous || !d->editMode || d->loading > 0 || d->lastChangeUndoRedo)
        return;
    trimTrailingBlanks(previous);
}

// Trailing blanks go when the caret leaves their line.
void TFraSynEditor::trimTrailingBlanks(int line)
{
    ContentEditor *ed = d->editor;
    if (ed->isReadOnly() || line < 0 || line >= ed->lines())
        return;
    const long start = ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    const long end = ed->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
    long cut = end;
    while (cut > start) {
        const char c = char(ed->SendScintilla(Sci::SCI_GETCHARAT, cut - 1));
        if (c != ' ' && c != '\t')
            break;
        --cut;
    }
    if (cut == end)
        return;
    ed->SendScintilla(Sci::SCI_SETTARGETSTART, cut);
    ed->SendScintilla(Sci::SCI_SETTARGETEND, end);
    ed->SendScintilla(Sci::SCI_REPLACETARGET, 0UL, "");
}

// --- Syntax and look ------------------------------------------------------

void TFraSynEditor::ApplySyntax(const QString &name)
{
    const QString key = mp::nameKey(name);
    Highlighters &set = Highlighters::instance();
    d->windowColours = key.isEmpty() || key == QLatin1String("text");
    if (d->windowColours) {
        d->background = windowBackground();
        d->gutter = d->background;
        d->fontColour = windowFontColour();
        setHighlighter(nullptr);
        d->extraSpacing = PlainTextLineSpacing;
    } else {
        if (dm) {
            d->background = colourOr(dm->EditorStyle.Color, d->background);
            d->gutter = colourOr(dm->EditorStyle.GutterColor, d->background);
        }
        if (QsciLexer *lexer = set.forSyntax(key)) {
            setHighlighter(lexer);
            d->extraSpacing = 0;
        }
    }
    applyLook();
}

QsciLexer *TFraSynEditor::Highlighter() const
{
    return SynEditContent->lexer();
}

int TFraSynEditor::ExtraLineSpacing() const
{
    return d->extraSpacing;
}

bool TFraSynEditor::GutterVisible() const
{
    return d->gutterShown;
}

QColor TFraSynEditor::EditorBackground() const
{
    return d->background;
}

void TFraSynEditor::ApplyPaintingRule()
{
    if (m_links.trevBooksDir && m_links.trevBooksDir->topLevelItemCount() == 0 && Highlighter()) {
        setHighlighter(nullptr);
        applyLook();
    }
    if (Highlighter()) {
        showGutter(true);
        return;
    }
    showGutter(false);
    if (d->background != d->gutter) {
        d->background = d->gutter;
        applyLook();
    }
}

void TFraSynEditor::SetEditorFontSize(int pointSize)
{
    if (pointSize <= 0 || pointSize == d->font.pointSize())
        return;
    d->font.setPointSize(pointSize);
    Highlighters::instance().setEditorFont(d->font);
    applyLook();
}

int TFraSynEditor::EditorFontSize() const
{
    return d->font.pointSize();
}

void TFraSynEditor::wheelRule(bool down)
{
    QSlider *bar = m_links.trabEditorFontSize;
    if (!bar || !bar->isEnabled())
        return;
    const int limit = down ? bar->minimum() : bar->maximum();
    // The bar's change handler applies and stores the size.
    bar->setValue(EditorFontSize());
    if (down ? EditorFontSize() < limit : EditorFontSize() > limit)
        SetEditorFontSize(limit);
}

// --- Highlight-all marks --------------------------------------------------

void TFraSynEditor::SetSearchHighlight(const QString &text)
{
    ClearSearchHighlight();
    if (text.isEmpty())
        return;
    // Qt's comparison ignores case beyond ASCII too; Scintilla counts bytes.
    ContentEditor *ed = d->editor;
    const QString content = ContentText();
    ed->SendScintilla(Sci::SCI_SETINDICATORCURRENT, HighlightAllIndicator);
    long bytes = 0;
    int scanned = 0;
    for (int found = content.indexOf(text, 0, Qt::CaseInsensitive); found >= 0;
         found = content.indexOf(text, found + text.size(), Qt::CaseInsensitive)) {
        bytes += QStringView(content).mid(scanned, found - scanned).toUtf8().size();
        const long length = QStringView(content).mid(found, text.size()).toUtf8().size();
        ed->SendScintilla(Sci::SCI_INDICATORFILLRANGE, bytes, length);
        bytes += length;
        scanned = found + text.size();
    }
}

void TFraSynEditor::ClearSearchHighlight()
{
    ContentEditor *ed = d->editor;
    ed->SendScintilla(Sci::SCI_SETINDICATORCURRENT, HighlightAllIndicator);
    ed->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0L, ed->SendScintilla(Sci::SCI_GETLENGTH));
}

int TFraSynEditor::SearchHighlightCount() const
{
    ContentEditor *ed = d->editor;
    const long length = ed->SendScintilla(Sci::SCI_GETLENGTH);
    int count = 0;
    long position = 0;
    while (position < length) {
        const long end = ed->SendScintilla(Sci::SCI_INDICATOREND, HighlightAllIndicator, position);
        if (ed->SendScintilla(Sci::SCI_INDICATORVALUEAT, HighlightAllIndicator, position) != 0)
            ++count;
        if (end <= position)
            break;
        position = end;
    }
    return count;
}

QMenu *TFraSynEditor::EditorPopupMenu() const
{
    return IsReadOnly() ? popmEditorReadOnly : popmEditorWritable;
}

// --- Same-title list ------------------------------------------------------

void TFraSynEditor::ShowSameTitleList()
{
    lisbMultipleItems->show();
    SpliMultipleItems->show();
}

void TFraSynEditor::ShowSameTitleList(const QVector<mp::BookEntry> &rows)
{
    {
        const RepaintSuspension listSuspended(lisbMultipleItems);
        lisbMultipleItems->clear();
        for (const mp::BookEntry &row : rows) {
            TNodeDataRec data;
            data.AID = row.aid;
            data.SaveAID = row.aid;
            data.PID = row.pid;
            data.CONTENTCN = row.body;
            data.SYNTAX = row.syntax;
            lisbMultipleItems->addItem(new TListEntry(row.title, data));
        }
    }
    if (lisbMultipleItems->count() == 0)
        return;
    ShowSameTitleList();
    lisbMultipleItems->setCurrentRow(0);
    lisbMultipleItemsClick();
    SynEditContent->setFocus();
}

void TFraSynEditor::HideSameTitleList()
{
    lisbMultipleItems->hide();
    SpliMultipleItems->hide();
    paneDocImages->hide();
}

void TFraSynEditor::lisbMultipleItemsClick()
{
    const TNodeDataRec *entry = EntryData(lisbMultipleItems->currentItem());
    if (!entry || !dm)
        return;
    QString body;
    QString path;
    try {
        if (const std::optional<mp::BookEntry> row = dm->Notebook().Entry(entry->AID))
            body = row->body;
        path = PathCaption + dm->Notebook().AncestorPath(entry->PID);
    } catch (const mp::Failure &failure) {
        // Nothing of this entry is shown; the editor keeps its text.
        dm->prompter().showMessage(failure.message());
        return;
    }
    SetContentText(mp::trimmed(body).isEmpty() ? QString() : body);
    if (QComboBox *box = m_links.combNodeSyntax) {
        // Showing an entry is no change of its syntax.
        const QSignalBlocker quiet(box);
        const QString syntax = mp::trimmed(entry->SYNTAX);
        if (box->isEditable())
            box->setEditText(syntax);
        else
            box->setCurrentIndex(box->findText(syntax, Qt::MatchFixedString));
    }
    if (QLabel *label = m_links.labeDirStructureText) {
        label->setText(path);
        label->setToolTip(path);
    }
}

// --- Modes ----------------------------------------------------------------

bool TFraSynEditor::searchPageActive() const
{
    return m_links.pagcDirSearch && m_links.tabsSearch
        && m_links.pagcDirSearch->currentWidget() == m_links.tabsSearch;
}

void TFraSynEditor::showMessage(const QString &text) const
{
    if (dm)
        dm->prompter().showMessage(text);
}

void TFraSynEditor::placeTreePane(bool right)
{
    QSplitter *splitter = m_links.SpliContainer;
    QWidget *pane = m_links.PaneDirLayout;
    setEnabledIf(pane, !right);
    if (!splitter)
        return;
    const int index = pane ? splitter->indexOf(pane) : -1;
    const int wanted = right ? splitter->count() - 1 : 0;
    if (index >= 0 && index != wanted) {
        // Each pane keeps its width on the other side.
        QHash<QWidget *, int> sizes;
        const QList<int> old = splitter->sizes();
        for (int i = 0; i < splitter->count(); ++i)
            sizes.insert(splitter->widget(i), old.value(i));
        splitter->insertWidget(wanted, pane);
        QList<int> moved;
        for (int i = 0; i < splitter->count(); ++i)
            moved << sizes.value(splitter->widget(i));
        splitter->setSizes(moved);
    }
    for (int i = 0; i < splitter->count(); ++i)
        splitter->handle(i)->setEnabled(!right);
}

void TFraSynEditor::meniReadOnlyEditClick()
{
    QTreeWidget *tree = searchPageActive() ? m_links.trevContentSearch : m_links.trevBooksDir;
    QTreeWidgetItem *node = selectedNode(tree);
    if (!node) {
        showMessage(MsgSelectItem);
        return;
    }
    if (mp::sameName(node->text(0), mp::BookSql::RecycleBinTitle)) {
        showMessage(MsgBinNotEditable);
        return;
    }
    TimeAutoSaveContent->start();
    placeTreePane(true);
    d->editMode = true;
    d->caretLine = SynEditContent->SendScintilla(Sci::SCI_LINEFROMPOSITION,
                                                 SynEditContent->SendScintilla(Sci::SCI_GETCURRENTPOS));
    SynEditContent->setReadOnly(false);
    setEnabledIf(m_links.trevBooksDir, false);
    setEnabledIf(m_links.trevContentSearch, false);
    setEnabledIf(m_links.combNodeSyntax, true);
    setEnabledIf(m_links.spebOpenDatabase, false);
    SynEditContent->setFocus();
    if (searchPageActive())
        lisbMultipleItems->setEnabled(false);
}

void TFraSynEditor::meniWritableSaveClick()
{
    TimeAutoSaveContent->stop();
    // A body that was not written stays editable and modified: in browse
    // mode the next selection change would drop it.
    if (!SaveContent()) {
        TimeAutoSaveContent->start();
        return;
    }
    LeaveEditMode();
}

void TFraSynEditor::LeaveEditMode()
{
    placeTreePane(false);
    SynEditContent->setReadOnly(true);
    d->editMode = false;
    setEnabledIf(m_links.trevBooksDir, true);
    setEnabledIf(m_links.trevContentSearch, true);
    setEnabledIf(m_links.combNodeSyntax, false);
    setEnabledIf(m_links.spebOpenDatabase, true);
    if (searchPageActive()) {
        if (m_links.trevContentSearch)
            m_links.trevContentSearch->setFocus();
        lisbMultipleItems->setEnabled(true);
    } else if (m_links.trevBooksDir) {
        m_links.trevBooksDir->setFocus();
    }
}

// --- Saving ---------------------------------------------------------------

mp::RowId TFraSynEditor::rowToSave()
{
    if (!searchPageActive()) {
        const TNodeDataRec *node = NodeData(selectedNode(m_links.trevBooksDir));
        if (!node)
            throw mp::Failure(QStringLiteral("no node of the notebook tree is selected"));
        return node->AID;
    }
    const QString searchType = m_links.combSearchType ? m_links.combSearchType->currentText() : QString();
    if (mp::nameKey(searchType) == BodySearchType) {
        const TNodeDataRec *result = NodeData(selectedNode(m_links.trevContentSearch));
        if (!result)
            throw mp::Failure(QStringLiteral("no body search result is selected"));
        return result->AID;
    }
    if (lisbMultipleItems->isHidden()) {
        QTreeWidgetItem *result = selectedNode(m_links.trevContentSearch);
        if (!result)
            throw mp::Failure(QStringLiteral("no title search result is selected"));
        const std::optional<mp::RowId> id = dm->Notebook().IdByTitle(mp::nameKey(result->text(0)));
        if (!id)
            throw mp::Failure(QStringLiteral("no row has the title of the search result"));
        return *id;
    }
    const TNodeDataRec *entry = EntryData(lisbMultipleItems->currentItem());
    if (!entry)
        throw mp::Failure(QStringLiteral("no entry of the same-title list is selected"));
    return entry->SaveAID;
}

bool TFraSynEditor::SaveContent()
{
    if (!IsModified())
        return true;
    const QString syntax =
        mp::trimmed(m_links.combNodeSyntax ? m_links.combNodeSyntax->currentText() : QString());
    if (syntax.isEmpty()) {
        showMessage(MsgChooseSyntax);
        if (m_links.combNodeSyntax)
            m_links.combNodeSyntax->setFocus();
        return false; // nothing written
    }
    if (!dm)
        return false;
    try {
        dm->Notebook().SaveBody(rowToSave(), ContentText(), syntax);
    } catch (const mp::Failure &) {
        showMessage(MsgSaveFailed);
        return false;
    }
    SetModified(false);
    return true;
}

void TFraSynEditor::TimeAutoSaveContentTimer()
{
    SaveContent();
}

bool TFraSynEditor::SaveBeforeClose()
{
    if (IsReadOnly() || !IsModified())
        return true;
    SaveContent();
    return !IsModified();
}
