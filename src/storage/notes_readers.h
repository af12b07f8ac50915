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

} // namespace mp::NotesReaders
