#pragma once
// The runs without a window (and without a display), for scripts:
//
//   mintpage --import DIR NOTEBOOK   DIR becomes a new top-level branch
//                                    (NOTEBOOK is created when missing)
//   mintpage --import-notes FILE NOTEBOOK
//                                    a CherryTree (.ctb, .ctd) or Zim
//                                    notebook becomes a new top-level branch
//   mintpage --export NOTEBOOK DIR   every top-level branch but the recycle
//                                    bin becomes a file or folder in DIR
//   mintpage --find TEXT NOTEBOOK    prints the path of every node whose
//                                    title or body contains TEXT
//   mintpage --merge COPY NOTEBOOK   merges COPY (a conflict copy, or any
//                                    copy of the notebook) into NOTEBOOK
//                                    node by node and prints the report
//   mintpage --version | --help
//
// They exit with 0 on success; on failure they write a message to standard
// error and exit with 1 (2, with the usage, for arguments that make no
// command).

#include "app/program_options.h"

namespace mp {

// Runs everything but the window; argc and argv are the program's own.
int RunWithoutWindow(const ProgramOptions &options, int argc, char **argv);

} // namespace mp
