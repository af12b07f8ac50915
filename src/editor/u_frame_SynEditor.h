#pragma once
// The content editor frame: shows the selected node's body with the
// highlighter of its syntax, switches between browse and edit mode, and
// saves the body back to BOOK (by command and by a 30 s auto-save).

#include "storage/notebook_service.h"
#include "storage/row_id.h"

#include <QColor>
#include <QWidget>

class QAbstractButton;
class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QSlider;
class QSplitter;
class QStackedWidget;
class QTimer;
class QTreeWidget;
class QsciLexer;
class QsciScintilla;

// Objects of other frames that the editor uses; the main window fills this
// once every frame exists. Any pointer may still be null in tests.
struct EditorLinks {
    QWidget *mainWindow = nullptr;           // painting rules apply while it is shown
    QSplitter *SpliContainer = nullptr;      // holds PaneDirLayout and the editor pane
    QWidget *PaneDirLayout = nullptr;        // the tree pane: moves right while editing
    QLabel *labeDirStructureText = nullptr;  // the path label
    QWidget *treeFrame = nullptr;            // its background is the "window colour"
    QStackedWidget *pagcDirSearch = nullptr; // pages tabsDir and tabsSearch
    QWidget *tabsDir = nullptr;
    QWidget *tabsSearch = nullptr;
    QTreeWidget *trevBooksDir = nullptr;
    QTreeWidget *trevContentSearch = nullptr;
    QComboBox *combSearchType = nullptr;
    QLineEdit *edibSearchText = nullptr;     // find marks its text
    QComboBox *combNodeSyntax = nullptr;     // toolbar's syntax box
    QAbstractButton *spebOpenDatabase = nullptr;
    QAbstractButton *spebEditorTextFind = nullptr;
    QAbstractButton *spebEditorReplace = nullptr;
    QAbstractButton *spebEditorToEnglishPunctuation = nullptr;
    QAbstractButton *spebEditorRemoveLines = nullptr;
    QSlider *trabEditorFontSize = nullptr;   // status bar's editor font size
};

class TFraSynEditor : public QWidget {
    Q_OBJECT
public:
    explicit TFraSynEditor(QWidget *parent = nullptr);
    ~TFraSynEditor() override;

    void SetLinks(const EditorLinks &links);
    const EditorLinks &Links() const { return m_links; }

    // Components (object names are these member names).
    QsciScintilla *SynEditContent = nullptr; // a TSynEditContent: the control and its look
    QListWidget *lisbMultipleItems = nullptr;
    QWidget *SpliMultipleItems = nullptr;  // the splitter handle above the list
    QWidget *paneDocImages = nullptr;
    QMenu *popmEditorReadOnly = nullptr;
    QMenu *popmEditorWritable = nullptr;
    QAction *meniReadOnlyFind = nullptr;
    QAction *meniReadOnlyEdit = nullptr;
    QAction *meniWritableEnglishPunctuation = nullptr;
    QAction *meniWritableRemoveBlankLines = nullptr;
    QAction *meniWritableFind = nullptr;
    QAction *meniWritableReplace = nullptr;
    QAction *meniWritableSave = nullptr;
    QAction *meniReadOnlyCopyAll = nullptr; // "复制全部内容", in both menus
    QAction *meniWritableCopyAll = nullptr;
    QTimer *TimeAutoSaveContent = nullptr;

    // Loading a body: the whole text, read-only state kept, never undone by
    // the browse-mode rule, modified flag cleared.
    void SetContentText(const QString &text);
    QString ContentText() const;
    // Whether the body holds anything but blanks (what a trimmed text would
    // keep). Read in place, never copied, and looked at again only after the
    // text changed, so a timer may ask it on every tick.
    bool HasNonBlankText() const;
    bool IsReadOnly() const;
    bool IsModified() const;
    void SetModified(bool modified);

    // Highlighter, colours and line spacing for a syntax name.
    void ApplySyntax(const QString &name);

    // Highlight-all marks of a search text (letter case ignored).
    void SetSearchHighlight(const QString &text);
    void ClearSearchHighlight();

    // The same-title list with its splitter.
    void ShowSameTitleList();
    // Fills the same-title list with the rows (none: the list stays as it
    // is), shows it, loads its first entry and takes the focus.
    void ShowSameTitleList(const QVector<mp::BookEntry> &rows);
    void HideSameTitleList(); // also hides paneDocImages

    // The editor's font size in points: the editor and every highlighter
    // (the status bar sets it through this).
    void SetEditorFontSize(int pointSize);
    int EditorFontSize() const;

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
    bool SaveBeforeClose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void meniReadOnlyEditClick();  // the edit command
    void meniWritableSaveClick();  // the save command
    // Writes a modified body; false when it stays unwritten (no syntax
    // chosen or a failed write; the reason has been shown).
    bool SaveContent();
    void LeaveEditMode();
    void lisbMultipleItemsClick();
    void TimeAutoSaveContentTimer();
    // The whole body to the clipboard in one step; caret and selection stay.
    void CopyAllContentClick();

    // Text tools (their toolbar buttons and menu items run them).
    void spebEditorToEnglishPunctuationClick(); // punctuation to ASCII, whole body
    void spebEditorRemoveLinesClick();          // blank lines out of the selection
    void spebEditorTextFindClick();             // highlight-all marks of a text
    void ReplaceDocText();                      // the replace command

public:
    // The key-down handler's separator inserts (edit mode only). True when
    // it inserted one: the key has then done its work.
    bool SynEditContentKeyDown(QKeyEvent *event);

private:
    void ConnectTextToolButtons();
    void connectEditor();
    QColor windowBackground() const;
    QColor windowFontColour() const;
    void contentChanged();
    void revertBrowseChange();
    void wheelRule(bool down);
    bool searchPageActive() const;
    void showMessage(const QString &text) const;
    void placeTreePane(bool right);
    mp::RowId rowToSave();

    class Private;
    Private *d = nullptr;
    EditorLinks m_links;
};
