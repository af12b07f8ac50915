#pragma once
// What the frames of the main window ask each other. A frame that others
// ask implements the side they see (the tree frame the tree side, the
// toolbar the toolbar side, ...); the main window hands every frame
// pointers to the others as these sides. No side gives out a child widget.

#include "storage/body_origin.h"
#include "storage/row_id.h"

#include <QString>

#include <optional>

class QWidget;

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
