#include "editor/content_editor_control.h"

#include "appearance/typed_keys.h"
#include "editor/highlighters.h"
#include "editor/pascal_lexer.h"
#include "editor/spare_document.h"
#include "storage/colour_text.h"
#include "storage/editor_view_settings.h"
#include "storage/u_dm.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QWheelEvent>
#include <algorithm>

namespace {

using Sci = QsciScintillaBase;

constexpr int HighlightAllIndicator = 8; // the first indicator free for containers
constexpr int GutterWidth = 65;
constexpr int PreviewGutterWidth = 32;
constexpr int SeparatorWidth = 1;
constexpr int GutterPadding = 4;
constexpr int LineNumberMargin = 0;
constexpr int SeparatorMargin = 1;
constexpr int PaddingMargin = 2;
constexpr int FoldMargin = 3;
constexpr int MarginCount = 4;
constexpr int LastStyle = 127;
constexpr int PlainTextLineSpacing = 10;
// A text of this size or more leaves with its document instead of being
// deleted (see replaceWholeText); deleting a smaller one costs at most about
// 13 ms, and it keeps using the buffers it has.
constexpr long LargeTextBytes = 12L << 20;
// Wrapping lays out every line of a body on the window's thread (about half a
// second per megabyte while idle, seconds for a jump to the end), so the lines
// of a larger body are not wrapped unless the user turns wrapping on for it.
constexpr qsizetype MaxWrappedBytes = 1 << 20;

QColor blend(const QColor &under, const QColor &over, int alpha)
{
    alpha = qBound(0, alpha, 255);
    auto mix = [alpha](int a, int b) { return (b * alpha + a * (255 - alpha)) / 255; };
    return QColor(mix(under.red(), over.red()), mix(under.green(), over.green()), mix(under.blue(), over.blue()));
}

// Scintilla reports a change when any of its flags is in the report mask, so
// muting the reports of text changes takes the flags that come along with
// them too.
constexpr long TextChangeAnnouncements = Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE;
constexpr long TextChangeReports = TextChangeAnnouncements | Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT
                                   | Sci::SC_MOD_INSERTCHECK | Sci::SC_PERFORMED_USER | Sci::SC_PERFORMED_UNDO
                                   | Sci::SC_PERFORMED_REDO | Sci::SC_STARTACTION | Sci::SC_MULTISTEPUNDOREDO
                                   | Sci::SC_LASTSTEPINUNDOREDO | Sci::SC_MULTILINEUNDOREDO;

// While alive, Scintilla reports no insertions and deletions to the control.
// For each one QScintilla would convert the whole changed text to a QString
// for accessibility (and count the characters before it), which doubles the
// cost of loading a large body. Only done when no assistive tool listens.
class TextChangeReportsMuted {
public:
    explicit TextChangeReportsMuted(QsciScintillaBase &editor) : m_editor(editor)
    {
        if (QAccessible::isActive())
            return;
        m_mask = m_editor.SendScintilla(Sci::SCI_GETMODEVENTMASK);
        m_editor.SendScintilla(Sci::SCI_SETMODEVENTMASK, m_mask & ~TextChangeReports);
    }
    ~TextChangeReportsMuted()
    {
        if (m_mask >= 0)
            m_editor.SendScintilla(Sci::SCI_SETMODEVENTMASK, m_mask);
    }
    TextChangeReportsMuted(const TextChangeReportsMuted &) = delete;
    TextChangeReportsMuted &operator=(const TextChangeReportsMuted &) = delete;

private:
    QsciScintillaBase &m_editor;
    long m_mask = -1;
};

// Qt asks for a widget's accessibility interface on many of its events,
// whether an assistive tool listens or not, and QScintilla's interface, once
// made, counts the characters from the start of the document to the caret on
// every update of the view: moving the caret at the end of a body of
// megabytes would cost tens of milliseconds. While no tool listens the
// content editor gets a plain editable-text interface instead; when a tool
// starts (or stops) listening, the editors' interfaces are dropped, so that
// Qt asks again and a listening tool gets QScintilla's full one.
QAccessibleInterface *quietEditorInterface(const QString &className, QObject *object)
{
    if (className != QLatin1String(TSynEditContent::staticMetaObject.className()) || QAccessible::isActive()
        || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
}

class EditorInterfacesRenewed : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool) override
    {
        for (QWidget *widget : QApplication::allWidgets())
            if (qobject_cast<TSynEditContent *>(widget))
                QAccessible::deleteAccessibleInterface(
                    QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget)));
    }
};

// While alive, Scintilla keeps no undo history of the text changes: a body
// loaded would otherwise be copied whole into the history (and a body
// replaced copied out of the text into it) only to be thrown away at once.
// The history is emptied before collecting resumes.
class UndoHistorySuspended {
public:
    explicit UndoHistorySuspended(QsciScintillaBase &editor)
        : m_editor(editor), m_collecting(editor.SendScintilla(Sci::SCI_GETUNDOCOLLECTION) != 0)
    {
        m_editor.SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
    }
    ~UndoHistorySuspended()
    {
        m_editor.SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
        m_editor.SendScintilla(Sci::SCI_SETUNDOCOLLECTION, m_collecting ? 1UL : 0UL);
    }
    UndoHistorySuspended(const UndoHistorySuspended &) = delete;
    UndoHistorySuspended &operator=(const UndoHistorySuspended &) = delete;

private:
    QsciScintillaBase &m_editor;
    bool m_collecting;
};

void installQuietEditorInterfaces()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(quietEditorInterface);
    static EditorInterfacesRenewed renewed;
    QAccessible::installActivationObserver(&renewed);
}

} // namespace

// While alive and no assistive tool listens, Scintilla announces each text
// change to the control before it happens but does not report it after.
// QScintilla turns that report into an accessibility event, and for it
// counts the characters from the start of the document to the change: a key
// typed at the end of a body of megabytes would wait tens of milliseconds for
// the count, whether a tool listens or not. When the outermost scope ends,
// the control tells what the reports would have told: that the text changed
// and whether its line count did. While a tool listens, every change is
// reported as it happens, events and all.
class QuietTextReports {
public:
    explicit QuietTextReports(TSynEditContent &editor) : m_editor(editor)
    {
        if (m_editor.m_quietDepth == 0 && QAccessible::isActive())
            return;
        m_counted = true;
        if (m_editor.m_quietDepth++ > 0)
            return;
        m_editor.m_loudMask = m_editor.SendScintilla(Sci::SCI_GETMODEVENTMASK);
        m_editor.m_quietChanged = false;
        m_editor.m_quietLines = m_editor.lines();
        m_editor.SendScintilla(Sci::SCI_SETMODEVENTMASK,
                               (m_editor.m_loudMask & ~TextChangeReports) | TextChangeAnnouncements);
    }
    ~QuietTextReports()
    {
        if (!m_counted || --m_editor.m_quietDepth > 0)
            return;
        m_editor.SendScintilla(Sci::SCI_SETMODEVENTMASK, m_editor.m_loudMask);
        if (!m_editor.m_quietChanged)
            return;
        m_editor.m_quietChanged = false;
        emit m_editor.textChanged();
        if (m_editor.lines() != m_editor.m_quietLines)
            emit m_editor.linesChanged();
    }
    QuietTextReports(const QuietTextReports &) = delete;
    QuietTextReports &operator=(const QuietTextReports &) = delete;

private:
    TSynEditContent &m_editor;
    bool m_counted = false;
};

TSynEditContent::TSynEditContent(QWidget *parent, Use use)
    : QsciScintilla(parent), m_use(use), m_gutterWidth(use == Use::StylePreview ? PreviewGutterWidth : GutterWidth)
{
    installQuietEditorInterfaces();
    if (use == Use::ContentEditor)
        setObjectName(QStringLiteral("SynEditContent"));
    m_windowPaper = palette().color(QPalette::Window);
    m_windowText = palette().color(QPalette::WindowText);
    setUp();
    if (use == Use::StylePreview)
        setUpPreview();
    else
        m_spare = new SpareDocument(this);
    connect(this, &QsciScintilla::textChanged, this, [this] { m_nonBlank = -1; });
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int type, const char *, int, int, int, int, int, int token, int) {
                // A change is announced before it is made, with the same
                // flags; inside a quiet scope only the announcement comes.
                if (type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT | TextChangeAnnouncements)) {
                    m_lastChangeUndoRedo = type & (Sci::SC_PERFORMED_UNDO | Sci::SC_PERFORMED_REDO);
                    if (m_quietDepth > 0)
                        m_quietChanged = true;
                }
                if ((type & Sci::SC_MOD_CONTAINER) && (type & (Sci::SC_PERFORMED_UNDO | Sci::SC_PERFORMED_REDO)))
                    containerStepPerformed(token);
            });
    connect(this, &QsciScintilla::cursorPositionChanged, this, &TSynEditContent::caretMoved);
}

// --- Set-up and look ------------------------------------------------------

void TSynEditContent::setUp()
{
    setUtf8(true);
    setReadOnly(true);
    if (m_use == Use::ContentEditor) {
        m_font = Highlighters::editorFont(dm ? dm->AppParams.SynEditFontSize : 0);
        Highlighters::instance().setEditorFont(m_font);
    } else {
        // The sample's own size, about 24 pixels from line to line; the
        // shared highlighters keep the editor's.
        m_font = Highlighters::editorFont(13);
    }
    SendScintilla(Sci::SCI_SETFONTQUALITY, long(Sci::SC_EFF_QUALITY_NON_ANTIALIASED));
    {
        const QScopedValueRollback<int> loading(m_loading, m_loading + 1);
        setText(QString());
    }

    setAutoIndent(true);
    setBraceMatching(QsciScintilla::SloppyBraceMatch);
    setIndentationsUseTabs(false);
    setTabIndents(true);
    setBackspaceUnindents(true);
    setEdgeColumn(110);
    setEdgeMode(QsciScintilla::EdgeNone);
    setCaretLineVisible(true);
    // The caret's place stays marked while another control has the focus.
    SendScintilla(Sci::SCI_SETCARETLINEVISIBLEALWAYS, 1UL);
    // Scroll bars only when the text needs them.
    SendScintilla(Sci::SCI_SETSCROLLWIDTH, 1UL);
    SendScintilla(Sci::SCI_SETSCROLLWIDTHTRACKING, 1UL);

    // Gutter: line numbers, a one-pixel separator and padding; no markers.
    SendScintilla(Sci::SCI_SETMARGINS, long(MarginCount));
    setMarginType(LineNumberMargin, QsciScintilla::NumberMargin);
    SendScintilla(Sci::SCI_SETMARGINTYPEN, SeparatorMargin, long(Sci::SC_MARGIN_COLOUR));
    SendScintilla(Sci::SCI_SETMARGINTYPEN, PaddingMargin, long(Sci::SC_MARGIN_COLOUR));
    for (int margin = 0; margin < MarginCount; ++margin) {
        SendScintilla(Sci::SCI_SETMARGINMASKN, margin, 0L);
        setMarginSensitivity(margin, false);
    }
    m_gutterShown = false;
    showGutter(true);

    // Indentation guides at every level, on blank lines too; a wrapped
    // line's rest starts where the line does, after a mark at the edge.
    SendScintilla(Sci::SCI_SETINDENTATIONGUIDES, long(Sci::SC_IV_LOOKBOTH));
    SendScintilla(Sci::SCI_SETWRAPVISUALFLAGS, long(Sci::SC_WRAPVISUALFLAG_END));
    SendScintilla(Sci::SCI_SETWRAPINDENTMODE, long(Sci::SC_WRAPINDENT_SAME));
    // The lines shown keep their layout (Scintilla keeps only the caret's
    // line otherwise): laying out a line of 1 500 characters costs about
    // 0.4 ms, and a wrapped view lays out the lines it shows to wrap them,
    // then again for each paint and each key.
    SendScintilla(Sci::SCI_SETLAYOUTCACHE, long(Sci::SC_CACHE_PAGE));

    // Highlight-all marks: red boxes under the text, opacity 100 of 255.
    SendScintilla(Sci::SCI_INDICSETSTYLE, HighlightAllIndicator, long(Sci::INDIC_FULLBOX));
    SendScintilla(Sci::SCI_INDICSETFORE, HighlightAllIndicator, mp::toQColor(mp::clRed));
    SendScintilla(Sci::SCI_INDICSETALPHA, HighlightAllIndicator, 100L);
    SendScintilla(Sci::SCI_INDICSETOUTLINEALPHA, HighlightAllIndicator, 100L);
    SendScintilla(Sci::SCI_INDICSETUNDER, HighlightAllIndicator, 1L);
}

void TSynEditContent::setUpPreview()
{
    setWhitespaceVisibility(QsciScintilla::WsVisible);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void TSynEditContent::ApplyStyleValues()
{
    if (dm) {
        ApplyStyleValues(dm->EditorStyle);
        return;
    }
    m_fontColour = m_windowText;
    m_background = m_gutter = QApplication::palette().color(QPalette::Base);
    applyLook();
}

void TSynEditContent::ApplyStyleValues(const TEditorStyleValues &style)
{
    const QColor base = QApplication::palette().color(QPalette::Base);
    m_style = style;
    m_fontColour = m_windowText;
    if (style[EditorValue::TabWidth] > 0)
        setTabWidth(style[EditorValue::TabWidth]);
    applyIndentation();
    m_background = mp::toQColorOr(style[EditorValue::Color], base);
    m_gutter = mp::toQColorOr(style[EditorValue::GutterColor], m_background);
    m_bracketBack = mp::toQColor(style[EditorValue::BracketMatchBackground]);
    m_bracketAlpha = style[EditorValue::BracketMatchBackAlpha];
    m_bracketFore = mp::toQColor(style[EditorValue::BracketMatchForeground]);
    m_lineBack = mp::toQColor(style[EditorValue::LineHighlightBackground]);
    m_lineAlpha = style[EditorValue::LineHighlightBackAlpha];
    m_selectedBack = mp::toQColor(style[EditorValue::SelectedBackground]);
    m_selectedAlpha = style[EditorValue::SelectedBackAlpha];
    m_selectedFore = mp::toQColor(style[EditorValue::SelectedForeground]);
    applyLook();
}

void TSynEditContent::SetWindowColours(const QColor &paper, const QColor &text)
{
    m_windowPaper = paper;
    m_windowText = text;
    if (!m_windowColours)
        return;
    m_background = m_windowPaper;
    m_gutter = m_background;
    m_fontColour = m_windowText;
    applyLook();
}

void TSynEditContent::ApplySyntax(const QString &name)
{
    m_syntax = name;
    // Before the text goes in, like the highlighter: lines wrapped as they
    // are laid out, not all laid out again.
    if (m_use == Use::ContentEditor)
        SetWordWrap(!m_tooLargeToWrap && mp::WrapsSyntax(dm ? dm->AppParams.WordWrapSyntaxes : QString(), name));
    const QString key = mp::nameKey(name);
    m_windowColours = key.isEmpty() || key == QLatin1String("text");
    if (m_windowColours) {
        m_background = m_windowPaper;
        m_gutter = m_background;
        m_fontColour = m_windowText;
        setHighlighter(nullptr);
        m_extraSpacing = PlainTextLineSpacing;
    } else {
        if (dm) {
            m_background = mp::toQColorOr(dm->EditorStyle[EditorValue::Color], m_background);
            m_gutter = mp::toQColorOr(dm->EditorStyle[EditorValue::GutterColor], m_background);
        }
        if (QsciLexer *chosen = Highlighters::instance().forSyntax(key)) {
            setHighlighter(chosen);
            m_extraSpacing = 0;
        }
    }
    applyLook();
}

void TSynEditContent::UseHighlighter(QsciLexer *chosen)
{
    // Each style keeps its own weight (reserved words bold) at this
    // control's font, as the shared highlighters do at the editor's.
    if (chosen)
        Highlighters::setLexerFont(chosen, m_font);
    setHighlighter(chosen);
    applyLook();
}

void TSynEditContent::ApplyPaintingRule(bool notebookTreeEmpty)
{
    if (notebookTreeEmpty && Highlighter()) {
        setHighlighter(nullptr);
        applyLook();
    }
    if (Highlighter()) {
        showGutter(true);
        return;
    }
    showGutter(false);
    if (m_background != m_gutter) {
        m_background = m_gutter;
        applyLook();
    }
}

void TSynEditContent::SetEditorFontSize(int pointSize)
{
    if (pointSize <= 0 || pointSize == m_font.pointSize())
        return;
    m_font.setPointSize(pointSize);
    Highlighters::instance().setEditorFont(m_font);
    applyLook();
}

// Everything the colours, the font and the highlighter decide; run after
// each change of them (taking a highlighter off resets Scintilla's styles).
void TSynEditContent::applyLook()
{
    QsciLexer *current = lexer();
    if (current) {
        Highlighters::setPaper(current, m_background);
        if (auto *pascal = qobject_cast<PascalLexer *>(current))
            pascal->setTextColour(m_fontColour);
    } else {
        setPaper(m_background);
        setColor(m_fontColour);
        setFont(m_font);
    }
    // Styles the highlighter does not describe take the editor's font, so
    // that no stale font makes the lines taller.
    for (int style = 0; style <= LastStyle; ++style) {
        if (current && !current->description(style).isEmpty())
            continue;
        if (!current && style == 0)
            continue;
        setStyleFont(style, m_font, false);
    }
    SendScintilla(Sci::SCI_STYLESETBACK, Sci::STYLE_DEFAULT, m_background);
    SendScintilla(Sci::SCI_STYLESETFORE, Sci::STYLE_DEFAULT, m_fontColour);

    // The editor's line numbers stand on their own dark colour; the
    // preview's on the gutter colour, so that the colour shows in full.
    setMarginsBackgroundColor(m_use == Use::StylePreview ? m_gutter : mp::toQColor(0x00595900));
    setMarginsForegroundColor(mp::toQColor(mp::clSilver));
    SendScintilla(Sci::SCI_SETMARGINBACKN, SeparatorMargin, mp::toQColor(mp::clSilver));
    SendScintilla(Sci::SCI_SETMARGINBACKN, PaddingMargin, m_gutter);

    // Matching brackets: bold, their colours over the background.
    setStyleFont(Sci::STYLE_BRACELIGHT, m_font, true);
    setStyleFont(Sci::STYLE_BRACEBAD, m_font, true);
    SendScintilla(Sci::SCI_STYLESETFORE, Sci::STYLE_BRACELIGHT, m_bracketFore.isValid() ? m_bracketFore : m_fontColour);
    SendScintilla(Sci::SCI_STYLESETBACK, Sci::STYLE_BRACELIGHT,
                  m_bracketBack.isValid() ? blend(m_background, m_bracketBack, m_bracketAlpha) : m_background);
    SendScintilla(Sci::SCI_STYLESETBACK, Sci::STYLE_BRACEBAD, m_background);

    // Current line and selection: Scintilla draws a translucent colour over
    // the text and so fades it; blended over the paper here and drawn
    // opaque, under the text, the text keeps its colour.
    SendScintilla(Sci::SCI_SETCARETLINEBACK,
                  m_lineBack.isValid() ? blend(m_background, m_lineBack, m_lineAlpha) : m_background);
    SendScintilla(Sci::SCI_SETCARETLINEBACKALPHA, long(Sci::SC_ALPHA_NOALPHA));
    const QColor selectionPaper = SelectionPaper();
    SendScintilla(Sci::SCI_SETSELBACK, selectionPaper.isValid() ? 1UL : 0UL,
                  selectionPaper.isValid() ? selectionPaper : QColor(Qt::black));
    SendScintilla(Sci::SCI_SETSELALPHA, long(Sci::SC_ALPHA_NOALPHA));
    SendScintilla(Sci::SCI_SETSELFORE, m_selectedFore.isValid() ? 1UL : 0UL,
                  m_selectedFore.isValid() ? m_selectedFore : QColor(Qt::black));

    // Guides: white over dark paper, black over light, faint either way;
    // fold boxes drawn in the line numbers' colour on the gutter.
    const QColor guideInk = m_background.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
    SendScintilla(Sci::SCI_STYLESETFORE, Sci::STYLE_INDENTGUIDE, blend(m_background, guideInk, 80));
    SendScintilla(Sci::SCI_STYLESETBACK, Sci::STYLE_INDENTGUIDE, m_background);
    setFoldMarginColors(m_gutter, m_gutter);
    for (int marker = int(Sci::SC_MARKNUM_FOLDEREND); marker <= int(Sci::SC_MARKNUM_FOLDEROPEN); ++marker) {
        SendScintilla(Sci::SCI_MARKERSETFORE, marker, m_gutter);
        SendScintilla(Sci::SCI_MARKERSETBACK, marker, mp::toQColor(mp::clSilver));
    }

    SendScintilla(Sci::SCI_SETEXTRAASCENT, long(m_extraSpacing / 2));
    SendScintilla(Sci::SCI_SETEXTRADESCENT, long(m_extraSpacing - m_extraSpacing / 2));
}

QColor TSynEditContent::SelectionPaper() const
{
    return m_selectedBack.isValid() ? blend(m_background, m_selectedBack, m_selectedAlpha) : QColor();
}

void TSynEditContent::setStyleFont(int style, const QFont &font, bool bold)
{
    SendScintilla(Sci::SCI_STYLESETFONT, style, font.family().toUtf8().constData());
    SendScintilla(Sci::SCI_STYLESETSIZEFRACTIONAL, style, long(font.pointSizeF() * Sci::SC_FONT_SIZE_MULTIPLIER));
    SendScintilla(Sci::SCI_STYLESETBOLD, style, bold ? 1L : 0L);
    SendScintilla(Sci::SCI_STYLESETITALIC, style, 0L);
}

void TSynEditContent::showGutter(bool show)
{
    if (m_gutterShown == show)
        return;
    m_gutterShown = show;
    setMarginWidth(LineNumberMargin, show ? m_gutterWidth - SeparatorWidth - GutterPadding : 0);
    setMarginWidth(SeparatorMargin, show ? SeparatorWidth : 0);
    setMarginWidth(PaddingMargin, show ? GutterPadding : 0);
}

void TSynEditContent::setHighlighter(QsciLexer *chosen)
{
    if (lexer() != chosen || (chosen && chosen->editor() != this))
        setLexer(chosen);
    applyIndentation();
    applyFolding();
}

// The fold margin shows only for a lexer that marks blocks; when it goes,
// every folded block opens, so that no line stays hidden without a box to
// open it.
void TSynEditContent::applyFolding()
{
    const bool folds = m_use == Use::ContentEditor && Highlighters::instance().folds(lexer());
    if (folds == m_folding)
        return;
    m_folding = folds;
    if (!folds)
        SendScintilla(Sci::SCI_FOLDALL, long(Sci::SC_FOLDACTION_EXPAND));
    setFolding(folds ? QsciScintilla::BoxedTreeFoldStyle : QsciScintilla::NoFoldStyle, FoldMargin);
}

void TSynEditContent::SetWordWrap(bool on)
{
    if (on == m_wordWrap)
        return;
    m_wordWrap = on;
    SendScintilla(Sci::SCI_SETWRAPMODE, long(on ? Sci::SC_WRAP_WORD : Sci::SC_WRAP_NONE));
    emit wordWrapChanged(on);
}

// Tab, Return and the indent commands insert blanks, or real tabs where the
// language's files need them; then a level of indentation is one tab.
void TSynEditContent::applyIndentation()
{
    const bool tabs = Highlighters::instance().indentsWithTabs(lexer());
    setIndentationsUseTabs(tabs);
    setIndentationWidth(tabs || !dm ? 0 : qMax(0, dm->AppParams.SynEditBlockIndent));
}

WrappingDeferred::WrappingDeferred(QsciScintillaBase &editor)
    : m_editor(editor), m_mode(editor.SendScintilla(Sci::SCI_GETWRAPMODE))
{
    if (m_mode != Sci::SC_WRAP_NONE)
        m_editor.SendScintilla(Sci::SCI_SETWRAPMODE, long(Sci::SC_WRAP_NONE));
}

WrappingDeferred::~WrappingDeferred()
{
    if (m_mode != Sci::SC_WRAP_NONE)
        m_editor.SendScintilla(Sci::SCI_SETWRAPMODE, m_mode);
}

// --- Text -----------------------------------------------------------------

// A body may hold NUL characters. QScintilla's setText() and text() pass
// NUL-terminated strings and would cut the body at the first one, so the
// text goes in and out as counted bytes.
void TSynEditContent::SetContentText(const QString &text)
{
    SetContentUtf8(text.toUtf8());
}

void TSynEditContent::SetContentUtf8(const QByteArray &bytes)
{
    loadUtf8(bytes, nullptr);
}

void TSynEditContent::SetContentUtf8(QByteArrayView bytes, const QString &syntax)
{
    loadUtf8(bytes, &syntax);
}

void TSynEditContent::loadUtf8(QByteArrayView bytes, const QString *syntax)
{
    {
        const QScopedValueRollback<int> loading(m_loading, m_loading + 1);
        const bool readOnly = isReadOnly();
        setReadOnly(false);
        {
            const UndoHistorySuspended noHistory(*this);
            const TextChangeReportsMuted muted(*this);
            replaceWholeText(bytes, syntax);
        }
        // What the muted reports would have told.
        m_nonBlank = -1;
        m_lastChangeUndoRedo = false;
        emit textChanged();
        m_viewPlaces.clear();
        m_pendingViewPlace.reset();
        setReadOnly(readOnly);
    }
    SetModified(false);
}

// Scintilla frees its text and style buffers when the whole text is deleted
// and allocates them afresh for the next one: for a body of megabytes that is
// fresh memory to zero and fault in, several times the cost of reading the
// body. So one character of the old text stays until the new one is in, and
// the buffers keep their size (about two bytes per byte of the largest text
// shown since; an empty text frees them).
//
// Deleting a large text, though, costs a look at each of its bytes: leaving
// one for a small text, the editor takes a fresh document and keeps the large
// one as the spare (emptied while idle); the next large text goes into the
// spare, whose buffers are in memory already.
void TSynEditContent::replaceWholeText(QByteArrayView bytes, const QString *syntax)
{
    m_tooLargeToWrap = bytes.size() > MaxWrappedBytes;
    if (m_tooLargeToWrap)
        SetWordWrap(false);
    const bool largeNow = SendScintilla(Sci::SCI_GETLENGTH) >= LargeTextBytes;
    const bool largeNext = bytes.size() >= LargeTextBytes;
    if (m_spare && largeNow && !largeNext) {
        m_spare->Keep(document(), SendScintillaPtrResult(Sci::SCI_GETDOCPOINTER));
        showDocument(QsciDocument());
    } else if (m_spare && !largeNow && largeNext && m_spare->Kept()) {
        showDocument(m_spare->Take());
    }
    const long oldLength = SendScintilla(Sci::SCI_GETLENGTH);
    const long kept = oldLength > 0 ? 1 : 0;
    SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(kept), oldLength - kept);
    // The highlighter goes in before the text: set on a text shown, it
    // would colour all of it at once.
    if (syntax)
        ApplySyntax(*syntax);
    const WrappingDeferred deferred(*this);
    if (!bytes.isEmpty()) { // Scintilla refuses a null text, even of no bytes
        SendScintilla(Sci::SCI_SETTARGETRANGE, 0UL, 0L);
        SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.data());
    }
    SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(bytes.size()), kept);
    // A small text after a large one wraps again as its syntax asks.
    if (!syntax && !m_tooLargeToWrap && m_use == Use::ContentEditor && !m_wordWrap)
        SetWordWrap(mp::WrapsSyntax(dm ? dm->AppParams.WordWrapSyntaxes : QString(), m_syntax));
    // A new text: the caret and the view at its start.
    SendScintilla(Sci::SCI_SETEMPTYSELECTION, 0UL);
    SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, 0UL);
    SendScintilla(Sci::SCI_SETXOFFSET, 0UL);
}

// What Scintilla keeps per document, not per view, is set again on the one
// shown next: the code page, the indentation rules, the highlighter's lexer
// and its properties (the look after them), read-only state and undo
// collection.
void TSynEditContent::showDocument(const QsciDocument &next)
{
    const int tabs = tabWidth();
    const bool useTabs = indentationsUseTabs();
    const int indentation = indentationWidth();
    const bool indentsWithTab = tabIndents();
    const bool unindents = backspaceUnindents();
    const bool readOnly = isReadOnly();
    const long collecting = SendScintilla(Sci::SCI_GETUNDOCOLLECTION);
    setDocument(next);
    setUtf8(true);
    setTabWidth(tabs);
    setIndentationsUseTabs(useTabs);
    setIndentationWidth(indentation);
    setTabIndents(indentsWithTab);
    setBackspaceUnindents(unindents);
    if (QsciLexer *current = lexer()) {
        QsciScintilla::setLexer(current);
        applyLook();
    }
    SendScintilla(Sci::SCI_SETUNDOCOLLECTION, static_cast<unsigned long>(collecting));
    setReadOnly(readOnly);
}

QString TSynEditContent::ContentText() const
{
    const long length = SendScintilla(Sci::SCI_GETLENGTH);
    QByteArray bytes(int(length) + 1, '\0');
    SendScintilla(Sci::SCI_GETTEXT, static_cast<unsigned long>(bytes.size()), bytes.data());
    return QString::fromUtf8(bytes.constData(), int(length));
}

bool TSynEditContent::HasNonBlankText() const
{
    if (m_nonBlank >= 0)
        return m_nonBlank;
    // Blanks are the characters below 33, single bytes in UTF-8; the bytes are
    // read in chunks where they lie, which moves Scintilla's gap at most by a
    // chunk.
    const long length = SendScintilla(Sci::SCI_GETLENGTH);
    const long chunk = 65536;
    m_nonBlank = 0;
    for (long at = 0; at < length && !m_nonBlank; at += chunk) {
        const long size = qMin(chunk, length - at);
        const auto *bytes = reinterpret_cast<const unsigned char *>(
            SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(at), size));
        m_nonBlank = std::any_of(bytes, bytes + size, [](unsigned char c) { return c >= 33; });
    }
    return m_nonBlank;
}

void TSynEditContent::TakeBackLastChange()
{
    const QScopedValueRollback<int> loading(m_loading, m_loading + 1);
    const bool readOnly = isReadOnly();
    setReadOnly(false); // Scintilla offers no undo while read-only
    if (isUndoAvailable())
        undo();
    setReadOnly(readOnly);
}

bool TSynEditContent::IsModified() const
{
    return m_forcedModified || isModified();
}

void TSynEditContent::SetModified(bool modified)
{
    // Scintilla can only clear its flag; a set flag is kept here.
    m_forcedModified = modified;
    if (!modified)
        setModified(false);
}

void TSynEditContent::SetTrimTrailingBlanks(bool on)
{
    m_trimBlanks = on;
    m_caretLine = int(SendScintilla(Sci::SCI_LINEFROMPOSITION, SendScintilla(Sci::SCI_GETCURRENTPOS)));
}

void TSynEditContent::caretMoved(int line, int)
{
    const int previous = m_caretLine;
    m_caretLine = line;
    if (line == previous || !m_trimBlanks || m_loading > 0 || m_lastChangeUndoRedo)
        return;
    trimTrailingBlanks(previous);
}

// Trailing blanks go when the caret leaves their line.
void TSynEditContent::trimTrailingBlanks(int line)
{
    if (isReadOnly() || line < 0 || line >= lines())
        return;
    const long start = SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    const long end = SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
    long cut = end;
    while (cut > start) {
        const char c = char(SendScintilla(Sci::SCI_GETCHARAT, cut - 1));
        if (c != ' ' && c != '\t')
            break;
        --cut;
    }
    if (cut == end)
        return;
    const QuietTextReports quiet(*this);
    SendScintilla(Sci::SCI_SETTARGETSTART, cut);
    SendScintilla(Sci::SCI_SETTARGETEND, end);
    SendScintilla(Sci::SCI_REPLACETARGET, 0UL, "");
}

// --- Undo steps that keep the view ---------------------------------------

// The step opens and closes with a mark of the program's own in Scintilla's
// undo history, each naming the place it stood at. Undo takes the marks back
// last to first, redo first to last, so the mark met last is the place to
// return to: the one before the change on undo, the one after it on redo.
void TSynEditContent::BeginViewKeepingStep()
{
    SendScintilla(Sci::SCI_BEGINUNDOACTION);
    markViewPlace();
}

void TSynEditContent::EndViewKeepingStep()
{
    markViewPlace();
    SendScintilla(Sci::SCI_ENDUNDOACTION);
}

void TSynEditContent::markViewPlace()
{
    const int token = m_nextViewToken++;
    m_viewPlaces.insert(token, viewPlace());
    SendScintilla(Sci::SCI_ADDUNDOACTION, token, 0L); // never merged with a neighbour
}

TSynEditContent::ViewPlace TSynEditContent::viewPlace() const
{
    const long caret = SendScintilla(Sci::SCI_GETCURRENTPOS);
    ViewPlace place;
    place.line = SendScintilla(Sci::SCI_LINEFROMPOSITION, caret);
    place.column = SendScintilla(Sci::SCI_GETCOLUMN, caret);
    place.firstVisibleLine = SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    place.xOffset = SendScintilla(Sci::SCI_GETXOFFSET);
    return place;
}

void TSynEditContent::containerStepPerformed(int token)
{
    const auto found = m_viewPlaces.constFind(token);
    if (found == m_viewPlaces.constEnd())
        return;
    // Scintilla places the caret and scrolls to it after the last change of
    // the step, so the place is taken once the undo or redo has returned;
    // the queued call covers an undo that no override below saw.
    m_pendingViewPlace = *found;
    QMetaObject::invokeMethod(this, &TSynEditContent::restorePendingViewPlace, Qt::QueuedConnection);
}

void TSynEditContent::restorePendingViewPlace()
{
    if (!m_pendingViewPlace)
        return;
    const ViewPlace place = *m_pendingViewPlace;
    m_pendingViewPlace.reset();
    const long lastLine = SendScintilla(Sci::SCI_GETLINECOUNT) - 1;
    const long position = SendScintilla(Sci::SCI_FINDCOLUMN, qMin(place.line, lastLine), place.column);
    SendScintilla(Sci::SCI_SETEMPTYSELECTION, position);
    SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, place.firstVisibleLine);
    SendScintilla(Sci::SCI_SETXOFFSET, place.xOffset);
}

void TSynEditContent::undo()
{
    {
        const QuietTextReports quiet(*this);
        QsciScintilla::undo();
    }
    restorePendingViewPlace();
}

void TSynEditContent::redo()
{
    {
        const QuietTextReports quiet(*this);
        QsciScintilla::redo();
    }
    restorePendingViewPlace();
}

// --- Highlight-all marks --------------------------------------------------

void TSynEditContent::SetSearchHighlight(const QString &text)
{
    ClearSearchHighlight();
    if (text.isEmpty())
        return;
    // Qt's comparison ignores case beyond ASCII too; Scintilla counts bytes.
    const QString content = ContentText();
    SendScintilla(Sci::SCI_SETINDICATORCURRENT, HighlightAllIndicator);
    long bytes = 0;
    int scanned = 0;
    for (int found = content.indexOf(text, 0, Qt::CaseInsensitive); found >= 0;
         found = content.indexOf(text, found + text.size(), Qt::CaseInsensitive)) {
        bytes += QStringView(content).mid(scanned, found - scanned).toUtf8().size();
        const long length = QStringView(content).mid(found, text.size()).toUtf8().size();
        SendScintilla(Sci::SCI_INDICATORFILLRANGE, bytes, length);
        bytes += length;
        scanned = found + text.size();
    }
}

void TSynEditContent::ClearSearchHighlight()
{
    SendScintilla(Sci::SCI_SETINDICATORCURRENT, HighlightAllIndicator);
    SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0L, SendScintilla(Sci::SCI_GETLENGTH));
}

int TSynEditContent::SearchHighlightCount() const
{
    const long length = SendScintilla(Sci::SCI_GETLENGTH);
    int count = 0;
    long position = 0;
    while (position < length) {
        const long end = SendScintilla(Sci::SCI_INDICATOREND, HighlightAllIndicator, position);
        if (SendScintilla(Sci::SCI_INDICATORVALUEAT, HighlightAllIndicator, position) != 0)
            ++count;
        if (end <= position)
            break;
        position = end;
    }
    return count;
}

// --- Events ---------------------------------------------------------------

void TSynEditContent::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && rightPressed)
        rightPressed();
    QsciScintilla::mousePressEvent(event);
}

void TSynEditContent::contextMenuEvent(QContextMenuEvent *event)
{
    if (menuRequested)
        menuRequested(event->globalPos());
    event->accept();
}

void TSynEditContent::wheelEvent(QWheelEvent *event)
{
    const int dy = event->angleDelta().y();
    if (dy != 0 && wheelTurned)
        wheelTurned(dy < 0);
    QsciScintilla::wheelEvent(event);
}

void TSynEditContent::keyPressEvent(QKeyEvent *event)
{
    const QuietTextReports quiet(*this);
    // The frame's key-down handler first. A separator it inserted ends the
    // key: the editor's own binding of it (word part left on Ctrl+/, zoom
    // out on Ctrl+-) would undo the caret's place or the font size.
    if (keyDown && keyDown(event)) {
        event->accept();
        return;
    }
    // Browse mode: typed characters never reach the text, unless the frame
    // started editing for them.
    if (isReadOnly() && mp::typesCharacter(event)) {
        if (!typedWhileReadOnly || !typedWhileReadOnly(event) || isReadOnly()) {
            event->accept();
            return;
        }
    }
    // Ctrl combinations run the editor's bindings but never type their
    // character (Scintilla would insert the "1" of an unbound Ctrl+1).
    if ((event->modifiers() & Qt::ControlModifier) && !event->text().isEmpty()) {
        QKeyEvent bare(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                       event->nativeVirtualKey(), event->nativeModifiers(), QString(), event->isAutoRepeat(),
                       event->count());
        QsciScintilla::keyPressEvent(&bare);
        event->setAccepted(bare.isAccepted());
        restorePendingViewPlace(); // after an undo or redo key
        return;
    }
    QsciScintilla::keyPressEvent(event);
    restorePendingViewPlace();
}

void TSynEditContent::inputMethodEvent(QInputMethodEvent *event)
{
    if (isReadOnly()) {
        event->accept();
        return;
    }
    const QuietTextReports quiet(*this);
    QsciScintilla::inputMethodEvent(event);
}
