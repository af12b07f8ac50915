#pragma once
// Every command of the main window, in one list: its row (id, caption,
// tooltip, picture, when it is available, what it runs, its keys and the
// places that show it: toolbar buttons, main-menu and pop-up items), and the
// order of each menu and of the toolbar.
//
// Adding a command:
//  1. a row in MainWindowCommandRows (main_window_commands.cpp): a unique
//     id, its caption, `available` from the facts when the command depends
//     on the selection or the mode (null: always available), `run`, which
//     calls the handler, its keys (each written once: the key handler's
//     rule and the key its menu items show come from it) and its places
//     (the object name of its button or item on each surface);
//  2. the handler, a public method of the frame or the command object that
//     does the work (for example TNotebookTreePage, TFraSynEditor,
//     TNotebookFileCommands);
//  3. its id in MainWindowLayout, where it goes in each menu and on the
//     toolbar it has a place on.
// Enabled states, the refresh before a gated command runs, the views'
// wiring and the key rules all follow from the row.

#include "shell/command_table.h"

class TfrmMain;

QList<TCommandRow> MainWindowCommandRows(TfrmMain *window);
const QList<TSurfaceLayout> &MainWindowLayout();
