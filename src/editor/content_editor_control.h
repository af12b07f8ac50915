#pragma once
// The Scintilla control that shows a body: its set-up and look (fonts,
// colours, gutter, highlighter, highlight-all marks, current line and
// selection), the body as counted bytes in and out, and the control's own
// key rules. The editor frame around it decides modes and saving.

#include "storage/app_params.h"

#include <QColor>
#include <QFont>
#include <Qsci/qscidocument.h>
#include <Qsci/qsciscintilla.h>

#include <QHash>

#include <functional>
#include <optional>

class QsciLexer;
class SpareDocument;

// While alive, a wrapping editor lays out no lines for wrapping. A large
// text put in while the lines wrap is wrapped at once, every line of it
// (seconds for megabytes); wrapping switched back on afterwards starts with
// the lines shown and does the rest while the program is idle. For changes
// of much text at once: loading, the whole body replaced, replace all.
class WrappingDeferred {
public:
    explicit WrappingDeferred(QsciScintillaBase &editor);
    ~WrappingDeferred();
    WrappingDeferred(const WrappingDeferred &) = delete;
    WrappingDeferred &operator=(const WrappingDeferred &) = delete;

private:
    QsciScintillaBase &m_editor;
    long m_mode;
};

class TSynEditContent : public QsciScintilla {
    Q_OBJECT
public:
    // The content editor, or the read-only sample of the options dialog's
    // editor colour page, which paints a style exactly as the editor would
    // but with a font and a narrower gutter of its own, blanks shown.
    enum class Use { ContentEditor, StylePreview };
    explicit TSynEditContent(QWidget *parent = nullptr, Use use = Use::ContentEditor);

    // Hooks the frame fills: a right button press, the context menu at a
    // global position, a wheel turn, and the key-down handler (true: the key
    // did its work and goes no further).
    std::function<void()> rightPressed;
    std::function<void(const QPoint &)> menuRequested;
    std::function<void(bool down)> wheelTurned;
    std::function<bool(QKeyEvent *)> keyDown;
    // A character typed while the editor is read-only; true when the editor
    // has become writable meanwhile and the character should be typed.
    std::function<bool(QKeyEvent *)> typedWhileReadOnly;

    // The body as counted bytes (it may hold NUL characters). Loading keeps
    // the read-only state, empties the undo history and clears the modified
    // flag.
    void SetContentText(const QString &text);
    // The same text as UTF-8 bytes.
    void SetContentUtf8(const QByteArray &bytes);
    // Loading with the highlighter of a syntax name (as ApplySyntax), set
    // while the editor is empty: a highlighter set on a shown text colours
    // all of it at once, one set before the text goes in colours only the
    // lines painted.
    void SetContentUtf8(QByteArrayView bytes, const QString &syntax);
    QString ContentText() const;
    // Whether anything but blanks is in the text; cached until it changes.
    bool HasNonBlankText() const;
    // A text change that is a load, not an edit.
    bool IsLoading() const { return m_loading > 0; }
    // Undoes the last change as a load (no edit): how a change that got
    // past the read-only state is taken back.
    void TakeBackLastChange();
    bool IsModified() const;
    void SetModified(bool modified);

    // Colours of the editor colour style in use (from the data module).
    void ApplyStyleValues();
    // Colours of a given editor colour style (the preview's working values).
    void ApplyStyleValues(const TEditorStyleValues &style);
    // The style values painted last.
    const TEditorStyleValues &StyleValues() const { return m_style; }
    // The paper and text colours plain text takes (the window colour style);
    // applied at once while plain text is shown.
    void SetWindowColours(const QColor &paper, const QColor &text);
    // Highlighter, colours and line spacing for a syntax name.
    void ApplySyntax(const QString &name);
    // A highlighter that no syntax name selects (the preview's own).
    void UseHighlighter(QsciLexer *lexer);
    // The rule run on each paint: an empty notebook tree drops the
    // highlighter; without one the gutter hides and the paper takes the
    // gutter colour.
    void ApplyPaintingRule(bool notebookTreeEmpty);

    void SetEditorFontSize(int pointSize);
    int EditorFontSize() const { return m_font.pointSize(); }
    QsciLexer *Highlighter() const { return lexer(); }
    // The colour selected text is drawn on (the style's colour blended over
    // the paper by its opacity); invalid when the selection has none.
    QColor SelectionPaper() const;
    int ExtraLineSpacing() const { return m_extraSpacing; }
    bool GutterVisible() const { return m_gutterShown; }
    QColor EditorBackground() const { return m_background; }

    // Highlight-all marks of a text (letter case ignored).
    void SetSearchHighlight(const QString &text);
    void ClearSearchHighlight();
    int SearchHighlightCount() const;

    // The view: lines wrapped at the editor's edge (the content editor takes
    // the choice stored for each syntax as the syntax is applied), blocks
    // that fold where the highlighter's lexer marks them (a margin of fold
    // boxes after the line numbers), and indentation guides.
    void SetWordWrap(bool on);
    bool WordWrap() const { return m_wordWrap; }
    bool Folding() const { return m_folding; }
    // The syntax name applied last, as given.
    const QString &SyntaxShown() const { return m_syntax; }

    // While on, trailing blanks go when the caret leaves their line.
    void SetTrimTrailingBlanks(bool on);

    // One undo step after whose undo and redo the caret and the view stand
    // where they stood before and after it (Scintilla would put the caret
    // at the end of the text changed last). Begin it before the change and
    // end it once the caret and the view are back in place after it.
    void BeginViewKeepingStep();
    void EndViewKeepingStep();

    void undo() override;
    void redo() override;

signals:
    // The lines began or stopped wrapping (a syntax applied, or SetWordWrap).
    void wordWrapChanged(bool on);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void setUp();
    void setUpPreview();
    void applyLook();
    void setStyleFont(int style, const QFont &font, bool bold);
    void showGutter(bool show);
    void setHighlighter(QsciLexer *lexer);
    void applyIndentation();
    void applyFolding();
    void caretMoved(int line, int index);

    // Where the caret and the view stand: line and column, first visible
    // line and horizontal scroll.
    struct ViewPlace {
        long line = 0;
        long column = 0;
        long firstVisibleLine = 0;
        long xOffset = 0;
    };
    ViewPlace viewPlace() const;
    void markViewPlace();
    void containerStepPerformed(int token);
    void restorePendingViewPlace();
    void trimTrailingBlanks(int line);
    void loadUtf8(QByteArrayView bytes, const QString *syntax);
    void replaceWholeText(QByteArrayView bytes, const QString *syntax);
    void showDocument(const QsciDocument &next);

    // Text changes told to the control only after the outermost scope ends
    // (see QuietTextReports in the source).
    friend class QuietTextReports;
    int m_quietDepth = 0;
    long m_loudMask = -1;        // Scintilla's report mask outside the scope
    bool m_quietChanged = false; // a change was announced inside the scope
    int m_quietLines = 0;        // the line count when the scope began

    Use m_use;
    QFont m_font;
    TEditorStyleValues m_style;
    int m_gutterWidth;    // line numbers, separator and padding
    QColor m_background;  // the editor's paper
    QColor m_gutter;      // the gutter's own colour
    QColor m_fontColour;  // text without a highlighter colour
    QColor m_windowPaper; // plain text's colours from the window colour style
    QColor m_windowText;
    QColor m_bracketBack;
    int m_bracketAlpha = 255;
    QColor m_bracketFore;
    QColor m_lineBack; // the current line's colour and opacity as stored
    int m_lineAlpha = 255;
    QColor m_selectedBack; // the selection's colours and opacity as stored
    int m_selectedAlpha = 255;
    QColor m_selectedFore;
    bool m_windowColours = false; // plain text: the paper follows the window colour style
    int m_extraSpacing = 0;
    bool m_gutterShown = true;
    bool m_wordWrap = false;
    bool m_tooLargeToWrap = false; // the text shown is too large to wrap by syntax
    bool m_folding = false;
    QString m_syntax;
    int m_loading = 0; // programmatic text changes in progress
    bool m_forcedModified = false;
    bool m_trimBlanks = false;
    bool m_lastChangeUndoRedo = false;
    int m_caretLine = 0;
    QHash<int, ViewPlace> m_viewPlaces; // by the token of their mark in the undo history
    int m_nextViewToken = 1;
    std::optional<ViewPlace> m_pendingViewPlace; // to take once the undo or redo is done
    mutable int m_nonBlank = -1;                 // HasNonBlankText's answer until the text changes; -1: ask again
    SpareDocument *m_spare = nullptr;            // the content editor's document for the next large text
};
