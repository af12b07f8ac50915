#pragma once
// Notebook files as files: creating a new, empty notebook safely, and where
// the notebook file dialogs start.

#include <QString>

namespace mp {

// Creates a notebook at `path` holding an empty BOOK table. An existing
// file is never touched; on any failure no file is left behind (the
// notebook is built under a temporary name in the same folder and moved
// into place only when complete). Throws mp::Failure with the reason.
void createNotebookFile(const QString &path);

// The folder a notebook file dialog starts in: the folder of the notebook
// that is open, else `fallback`.
QString notebookDialogFolder(const QString &notebookPath, const QString &fallback);

} // namespace mp
