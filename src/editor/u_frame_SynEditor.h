#pragma once
// The content editor frame: shows the selected node's body with the
// highlighter of its syntax, switches between browse and edit mode, and
// saves the body back to BOOK (by command and by a 30 s auto-save).

#include "appearance/frame_sides.h"
#include "storage/notebook_service.h"
#include "storage/row_id.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QKeyEvent;
class QListWidget;
class QMenu;
class QTimer;
class QsciLexer;
class QsciScintilla;
class TMarkdownPreview;
class TSynEditContent;

// The other frames the editor asks; the main window fills this once every
// frame exists. Any of them may be null in tests.
struct EditorLinks {
    mp::TMainWindowSide *mainWindow = nullptr; // painting rules apply while it is shown
    mp::TTreeSide *tree = nullptr;
    mp::TToolbarSide *toolbar = nullptr;
    mp::TStatusBarSide *statusBar = nullptr;
    // Whether the edit command would run now; null: it would not.
    std::function<bool()> editCommandAvailable;
};

class TFraSynEditor : public QWidget, public mp::TEditorSide {
    Q_OBJECT
public:
    explicit TFraSynEditor(QWidget *parent = nullptr);
    ~TFraSynEditor() override;

    void SetLinks(const EditorLinks &links);
    const EditorLinks &Links() const { return m_links; }

    // Components (object names are these member names).
    QsciScintilla *SynEditContent = nullptr; // a TSynEditContent: the control and its look
    QListWidget *lisbMultipleItems = nullptr;
    QWidget *SpliMultipleItems = nullptr; // the splitter handle above the list
    QWidget *paneDocImages = nullptr;
    // Beside the code view while a Markdown body is shown and the preview
    // is on.
    TMarkdownPreview *MarkdownPreview = nullptr;
    // The right-click menus of browse and edit mode (the main window puts
    // the editor's commands in them).
    QMenu *popmEditorReadOnly = nullptr;
    QMenu *popmEditorWritable = nullptr;
    QTimer *TimeAutoSaveContent = nullptr;

    // Loading a body: the whole text, read-only state kept, never undone by
    // the browse-mode rule, modified flag cleared. A text shown this way
    // belongs to no row: nothing can save it.
    void SetContentText(const QString &text) override;
    void SetContentUtf8(const QByteArray &bytes);
    // Loading a row's body: a save writes into that row, and only while it
    // is still the node the text was read from.
    void ShowBody(const mp::BodyOrigin &origin, const QString &text) override;
    void ShowBody(const mp::BodyOrigin &origin, const QByteArray &utf8) override;
    // The same with the highlighter of a syntax name (as ApplySyntax), set
    // before the text goes in: then only the lines shown get coloured, where
    // a highlighter set on a large body shown would colour all of it at once.
    // No origin: a text of no row.
    void ShowBody(const std::optional<mp::BodyOrigin> &origin, QByteArrayView utf8, const QString &syntax) override;
    // Where the text was read from; none for a text of no row.
    std::optional<mp::BodyOrigin> Origin() const override;
    // Whether the text belongs to the node selected in the page shown: only
    // then may it be edited.
    bool ShowsSelectedNode() const override;
    bool Editing() const override;
    QString ContentText() const override;
    // Whether the body holds anything but blanks (what a trimmed text would
    // keep). Read in place, never copied, and looked at again only after the
    // text changed, so a timer may ask it on every tick.
    bool HasNonBlankText() const override;
    bool IsReadOnly() const override;
    bool IsModified() const;
    void SetModified(bool modified) override;

    // Highlighter, colours and line spacing for a syntax name.
    void ApplySyntax(const QString &name) override;

    // Highlight-all marks of a search text (letter case ignored).
    void SetSearchHighlight(const QString &text) override;
    void ClearSearchHighlight() override;

    // The same-title list with its splitter.
    void ShowSameTitleList();
    // Fills the same-title list with the rows (none: the list stays as it
    // is), shows it, loads its first entry and takes the focus.
    void ShowSameTitleList(const QVector<mp::BookEntry> &rows) override;
    void HideSameTitleList() override; // also hides paneDocImages
    // An entry's text: the title, the node's path and its syntax.
    static QString SameTitleEntryText(const mp::BookEntry &row);
    bool SameTitleListShown() const override;
    // The row of the selected same-title entry; none when none is selected.
    std::optional<mp::RowId> SelectedSameTitleRow() const override;

    // The focus to the text.
    void FocusContent();

    // The editor's font size in points: the editor and every highlighter
    // (the status bar sets it through this).
    void SetEditorFontSize(int pointSize) override;
    int EditorFontSize() const override;

    // The highlighter in use (null: plain text), the extra line spacing in
    // pixels, whether the gutter shows and the editor's background.
    QsciLexer *Highlighter() const;
    int ExtraLineSpacing() const;
    bool GutterVisible() const;
    QColor EditorBackground() const;

    // Number of highlight-all marks in the text.
    int SearchHighlightCount() const;
    // The right-click menu of the present mode.
    QMenu *EditorPopupMenu() const;

    // The painting rule (run on each paint while the main window shows):
    // an empty notebook tree drops the highlighter; without one the gutter
    // hides and the background takes the gutter colour.
    void ApplyPaintingRule();

    // For closing the main window: saves pending edits. False when they
    // could not be written (the reason has been shown); the window should
    // then stay open.
    bool SaveBeforeClose() override;

    // Whether the lines wrap at the editor's edge: the choice of the syntax
    // shown.
    bool WordWrap() const;

    // The Markdown preview: whether it is on (the stored choice), and
    // whether the body shown is Markdown (then the preview shows).
    bool MarkdownPreviewOn() const;
    bool ShowsMarkdown() const;

signals:
    // One of the pop-up menus is about to show (its states should be current).
    void CommandMenuAboutToShow();
    // The lines began or stopped wrapping (another syntax, or SetWordWrap).
    void WordWrapChanged(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void meniReadOnlyEditClick() override; // the edit command
    void meniWritableSaveClick();          // the save command
    // The save command: false, with edit mode kept, when the body stays
    // unwritten (the reason has been shown).
    bool SaveAndLeaveEditMode() override;
    // Writes a modified body; false when it stays unwritten (no syntax
    // chosen or a failed write; the reason has been shown).
    bool SaveContent();
    void LeaveEditMode() override; // also stops the auto-save
    void StopAutoSave();           // the window is closing
    void lisbMultipleItemsClick();
    void TimeAutoSaveContentTimer();
    // The whole body to the clipboard in one step; caret and selection stay.
    void CopyAllContentClick();

    // Text tools (their toolbar buttons and menu items run them).
    void spebEditorToEnglishPunctuationClick(); // punctuation to ASCII, whole body
    void spebEditorRemoveLinesClick();          // blank lines out of the selection
    void spebEditorTextFindClick();             // highlight-all marks of a text
    void ReplaceDocText();                      // the replace command
    // The occurrence of the text found last after the selection, or before
    // it, selected (round the body's end); without such a text the find
    // command asks first. A text the body lacks is reported.
    void EditorFindNext();
    void EditorFindPrevious();
    // Wraps the lines, or stops, for the syntax shown, and keeps the choice
    // for that syntax (a failed write is shown).
    void SetWordWrap(bool on);
    // Turns the Markdown preview on or off and keeps the choice (a failed
    // write is shown).
    void SetMarkdownPreview(bool on);
    // Shows or hides the preview by the body and syntax shown, and renders
    // the text (the text's changes come here after a short pause).
    void RefreshMarkdownPreview();
    // Puts a text in place of the whole body as one change that can be
    // undone, in edit mode (entered first when needed). False when edit
    // mode could not be entered (the reason has been shown).
    bool EditRestoredBody(const QString &text) override;
    void WhenCommandMenuShows(QObject *receiver, std::function<void()> showing) override
    {
        connect(this, &TFraSynEditor::CommandMenuAboutToShow, receiver, std::move(showing));
    }

public:
    // The key-down handler's separator inserts (edit mode only). True when
    // it inserted one: the key has then done its work.
    bool SynEditContentKeyDown(QKeyEvent *event);
    // A character typed while browsing: with the setting TypingStartsEditing
    // the edit command runs (where it is available) and true says the
    // character is to be typed; otherwise a hint tells how to start editing,
    // once for each body shown.
    bool TypedWhileBrowsing(QKeyEvent *event);
    static QString BrowseTypingHint();

private:
    void connectEditor();
    QColor windowBackground() const;
    QColor windowFontColour() const;
    void contentChanged();
    void revertBrowseChange();
    void wheelRule(bool down);
    bool writeBody(const QString &syntax, bool confirmOverwrite);
    // SaveContent for the save that ends the editing (it keeps a version).
    bool SaveLeavingEditMode();
    bool searchPageActive() const;
    void showMessage(const QString &text) const;
    void showBrowseTypingHint();
    void markFoundText(const QString &text);
    void stepToFoundText(bool forward);

    class Private;
    Private *d = nullptr;
    EditorLinks m_links;
    QString m_findText; // the text the find command marked last (F3 steps to it)
};
