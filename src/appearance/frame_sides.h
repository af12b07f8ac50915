#pragma once
// What the frames of the main window ask each other. A frame that others
// ask implements the side they see (the tree frame the tree side, the
// toolbar the toolbar side, ...); the main window hands every frame
// pointers to the others as these sides. No side gives out a child widget.

#include "storage/body_origin.h"
#include "storage/notebook_service.h"
#include "storage/row_id.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class QObject;
class QWidget;

// The selected node of the notebook tree as the toolbar's timer sees it.
struct TSelectedNodeState {
    bool selected = false;
    bool isRecycleBin = false;
    bool parentIsRecycleBin = false;
    bool insideRecycleBin = false; // the bin itself or a node at any depth below it
    bool isTopLevel = false;
    bool hasChildren = false;
    bool treeReady = false; // enabled and not empty
};

namespace mp {

// The main window as the frames see it.
class TMainWindowSide {
public:
    virtual ~TMainWindowSide() = default;
    virtual QWidget *MainWidget() = 0;
    // The path label under the panes.
    virtual void ShowNodePath(const QString &text) = 0;
    // Edit mode: the tree pane moves to the right of the editor, locked
    // (each pane keeps its width); browse mode puts it back on the left.
    virtual void PlaceTreePane(bool atRight) = 0;
    // Whether a new node opens for editing at once (the menu's check item).
    virtual bool EditsNewNodes() const = 0;
};

// The notebook tree frame as the editor sees it.
class TTreeSide {
public:
    virtual ~TTreeSide() = default;
    // The frame whose background plain text takes.
    virtual QWidget *FrameWidget() = 0;
    // The title of the selected node of the page shown (the notebook tree
    // or the search results); none when nothing is selected there.
    virtual std::optional<QString> SelectedTitle() const = 0;
    // Whether the selection of the page shown (a node of the notebook tree,
    // a search hit, a same-title entry) is the one a body was read for.
    virtual bool SelectionIs(const BodyOrigin &origin) const = 0;
    virtual bool SearchPageShown() const = 0;
    virtual bool BodySearchChosen() const = 0;
    virtual QString SearchText() const = 0;
    // Edit mode locks the notebook tree and the search results.
    virtual void SetTreesEnabled(bool enabled) = 0;
    // The focus back on the tree of the page shown.
    virtual void FocusTree() = 0;
    virtual bool NotebookTreeEmpty() const = 0;
};

// The tree frame as the shell's frames and commands see it: the tree side,
// and what opening notebooks, the toolbar's timer, the font sizes and the
// commands that go to a node ask of it.
class TTreeFrameSide : public TTreeSide {
public:
    // Lists a notebook's top level and selects its first node; false on failure.
    virtual bool LoadRootNodes(const QString &path) = 0;
    // Shows the notebook tree's page and selects the node at the end of the
    // path of ids (top level first), its branches opened.
    virtual bool RevealNode(const QVector<RowId> &path) = 0;
    virtual TSelectedNodeState SelectedNodeState() const = 0;
    // The row of the current node; none without one.
    virtual std::optional<RowId> CurrentNodeRow() const = 0;
    // The current node as the tree shows it; none without one.
    virtual std::optional<ChosenNode> CurrentChosenNode() const = 0;
    // The current node loads its children again and shows them.
    virtual void ReloadCurrentBranch() = 0;
    // Another program committed into the notebook file: the notebook tree
    // shows the file as it is now (see TNotebookTreePage); false when it
    // could not now and should be asked again.
    virtual bool ShowOtherProgramsCommits() = 0;
    virtual bool NotebookTreeShown() const = 0;
    // Shows the widget over the tree while the tree is empty.
    virtual void ShowWhileEmpty(QWidget *hint) = 0;
    // The font size of both trees, in points.
    virtual void SetTreeFontSize(int pointSize) = 0;
    // Runs `listed` whenever a notebook's top level has been listed, for as
    // long as `receiver` lives.
    virtual void WhenNotebookListed(QObject *receiver, std::function<void()> listed) = 0;
    // Runs `showing` whenever one of the frame's pop-up menus is about to
    // show (its commands' states should be current), while `receiver` lives.
    virtual void WhenCommandMenuShows(QObject *receiver, std::function<void()> showing) = 0;
    // Runs `dropped` with the node (none: the top level) and the folder's
    // path whenever a folder from a file manager is dropped onto the
    // notebook tree, while `receiver` lives.
    using FolderDrop = std::function<void(const std::optional<ChosenNode> &under, const QString &folder)>;
    virtual void WhenFolderDropped(QObject *receiver, FolderDrop dropped) = 0;
};

// The editor frame as the tree, the toolbar and the shell's commands see it.
class TEditorSide {
public:
    virtual ~TEditorSide() = default;
    // A text of no row: nothing can save it.
    virtual void SetContentText(const QString &text) = 0;
    // A row's body: a save writes into that row, and only while it is still
    // the node the text was read from.
    virtual void ShowBody(const BodyOrigin &origin, const QString &text) = 0;
    virtual void ShowBody(const BodyOrigin &origin, const QByteArray &utf8) = 0;
    // The same with the highlighter of a syntax name set before the text
    // goes in; no origin: a text of no row.
    virtual void ShowBody(const std::optional<BodyOrigin> &origin, QByteArrayView utf8, const QString &syntax) = 0;
    // Where the text was read from; none for a text of no row.
    virtual std::optional<BodyOrigin> Origin() const = 0;
    // Whether the text belongs to the node selected in the page shown.
    virtual bool ShowsSelectedNode() const = 0;
    virtual bool Editing() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual QString ContentText() const = 0;
    // Whether the body holds anything but blanks (cheap enough for a timer).
    virtual bool HasNonBlankText() const = 0;
    virtual void SetModified(bool modified) = 0;
    // Highlighter, colours and line spacing for a syntax name.
    virtual void ApplySyntax(const QString &name) = 0;
    // Highlight-all marks of a search text.
    virtual void SetSearchHighlight(const QString &text) = 0;
    virtual void ClearSearchHighlight() = 0;
    // The same-title list: filled with the rows, shown, its first entry loaded.
    virtual void ShowSameTitleList(const QVector<BookEntry> &rows) = 0;
    virtual void HideSameTitleList() = 0;
    virtual bool SameTitleListShown() const = 0;
    // The row of the selected same-title entry; none when none is selected.
    virtual std::optional<RowId> SelectedSameTitleRow() const = 0;
    virtual void SetEditorFontSize(int pointSize) = 0;
    virtual int EditorFontSize() const = 0;
    // The edit command.
    virtual void meniReadOnlyEditClick() = 0;
    // Saves pending edits before the text goes away; false when they stay
    // unwritten and the user chose to keep them (the reason has been shown).
    virtual bool SaveBeforeClose() = 0;
    // The save command: false, edit mode kept, when the body stays unwritten.
    virtual bool SaveAndLeaveEditMode() = 0;
    virtual void LeaveEditMode() = 0;
    // A text in place of the whole body as one change that can be undone,
    // in edit mode; false when edit mode could not be entered.
    virtual bool EditRestoredBody(const QString &text) = 0;
    // As the tree frame's.
    virtual void WhenCommandMenuShows(QObject *receiver, std::function<void()> showing) = 0;
};

// The toolbar as the editor and the tree see it.
class TToolbarSide {
public:
    virtual ~TToolbarSide() = default;
    // The syntax box: its name, trimmed.
    virtual QString ChosenSyntax() const = 0;
    // Shows a syntax name; a name the box does not offer leaves it empty.
    // Showing is no change of the body's syntax.
    virtual void ShowSyntax(const QString &syntax) = 0;
    virtual void FocusSyntaxBox() = 0;
    // Edit mode: the syntax box may change, the open command waits.
    virtual void SetEditing(bool editing) = 0;
};

// The toolbar as the shell's other frames and commands see it.
class TToolbarFrameSide : public TToolbarSide {
public:
    virtual QWidget *FrameWidget() = 0;
    // The open command on a path: false when the notebook was refused.
    virtual bool OpenDatabaseFile(const QString &path) = 0;
    // Lays the buttons out for the captions setting and the window scale.
    virtual void RefreshToolbarLayout(bool showCaptions, float factor) = 0;
    // The node buttons' pictures for a window scale in percent.
    virtual void UseNodeButtonImagesForScale(int percent) = 0;
};

// The status bar as the editor sees it.
class TStatusBarSide {
public:
    virtual ~TStatusBarSide() = default;
    // The range of the editor font size; false while the size cannot change.
    virtual bool EditorFontSizeRange(int &minimum, int &maximum) const = 0;
    // Shows, applies and stores an editor font size.
    virtual void ChooseEditorFontSize(int pointSize) = 0;
};

// The status bar as the toolbar sees it.
class TFontSizeControlsSide {
public:
    virtual ~TFontSizeControlsSide() = default;
    // The toolbar's timer: the font-size controls of the trees and of the
    // editor follow the selection and the editor's text.
    virtual void SetFontSizeControlsEnabled(bool tree, bool editor) = 0;
};

} // namespace mp
