#pragma once
// Every command of the main window, in one list: its row (id, caption,
// tooltip, picture, when it is available, what it runs) and where it shows
// (toolbar buttons, main-menu and pop-up items). Keys name commands by id in
// main_window_keys.cpp.
//
// Adding a command:
//  1. a row in MainWindowCommandRows (main_window_commands.cpp): a unique
//     id, its caption, `available` from the facts when the command depends
//     on the selection or the mode (null: always available), and `run`,
//     which calls the handler;
//  2. the handler, a public method of the frame or the command object that
//     does the work (for example TNotebookTreePage, TFraSynEditor,
//     TNotebookFileCommands);
//  3. where it shows: an entry in MainWindowMenuEntries (a menu item, in
//     menu order) or in ToolbarEntries (a button), and, for a key, a rule
//     in main_window_keys.cpp.
// Enabled states, the refresh before a gated command runs and the views'
// wiring all follow from the row.

#include "shell/command_table.h"

class TfrmMain;

QList<TCommandRow> MainWindowCommandRows(TfrmMain *window);
const QList<TMenuEntry> &MainWindowMenuEntries();
const QList<TToolbarEntry> &ToolbarEntries();
