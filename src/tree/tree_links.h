#pragma once
// The other frames the tree frame's pages ask; the main window fills this
// once all frames exist, and the frame hands it to both pages.

#include "appearance/frame_sides.h"

#include <QString>

struct TreeLinks {
    mp::TMainWindowSide *mainWindow = nullptr; // its caption names the notebook; the path label
    mp::TToolbarSide *toolbar = nullptr;       // the syntax box
    mp::TEditorSide *editor = nullptr;

    // The syntax box shows a name (none: empty).
    void ShowSyntax(const QString &syntax) const
    {
        if (toolbar)
            toolbar->ShowSyntax(syntax);
    }
    // The path label under the panes.
    void ShowPath(const QString &text) const
    {
        if (mainWindow)
            mainWindow->ShowNodePath(text);
    }
};
