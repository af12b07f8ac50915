#pragma once
// The windowless commands for scripts:
//
//   mintpage --import DIR NOTEBOOK   DIR becomes a new top-level branch
//                                    (NOTEBOOK is created when missing)
//   mintpage --export NOTEBOOK DIR   every top-level branch but the recycle
//                                    bin becomes a file or folder in DIR
//   mintpage --find TEXT NOTEBOOK    prints the path of every node whose
//                                    title or body contains TEXT
//   mintpage --version
//
// They exit with 0 on success; on failure they write a message to standard
// error and exit with 1 (2 for arguments that make no command).

namespace mp {

// True when the arguments name one of the commands above.
bool isCommandLineRun(int argc, char **argv);
int runCommandLine(int argc, char **argv);

} // namespace mp
