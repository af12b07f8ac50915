#pragma once
// The readers of other notebook programs' files behind NotesImport; each
// walks its source into the writer and throws mp::Failure for a source it
// cannot read.

#include "storage/notes_tree_writer.h"

#include <QString>

namespace mp::NotesReaders {

void readCherryTreeDocument(const QString &path, NotesTreeWriter &writer); // .ctd
void readCherryTreeDatabase(const QString &path, NotesTreeWriter &writer); // .ctb
void readZimNotebook(const QString &folder, NotesTreeWriter &writer);

// Begins a node of a CherryTree language: our syntax for it, Text (listed)
// for rich text and for a language we lack.
void beginCherryTreeNode(NotesTreeWriter &writer, const QString &title, const QString &language);
// The plain text of CherryTree rich text held as XML (its rich_text runs).
QByteArray plainTextOfRichText(const QByteArray &xml);
// Lists the embedded items of the current node that were left out.
void listEmbedded(NotesTreeWriter &writer, int images, int tables, int codeBoxes);

} // namespace mp::NotesReaders
