#pragma once
// How files and bodies map onto each other, shared by the folder import,
// the branch export and the demo notebook's generator: the file extension
// gives the syntax, and a file's bytes must be UTF-8 text to become a body.
// Qt Core only, so the generator can compile it in.

#include <QByteArray>
#include <QString>

namespace mp::SyntaxFiles {

// The syntax an extension (without the dot, any letter case) stands for;
// empty when the extension is none of ours.
QString syntaxForKnownExtension(const QString &suffix);
// As above, with "Text" for every other extension: what an import uses.
QString syntaxForExtension(const QString &suffix);
// The extension (without the dot) a body of this syntax is written with;
// "txt" for Text, an empty name and any name the program does not know.
QString extensionForSyntax(const QString &syntax);

// The syntax of a file by its whole name: "Makefile" and "CMakeLists.txt"
// (any letter case) by name, every other file by its extension as above.
QString syntaxForFileName(const QString &fileName);
// The whole file name a body of this syntax may be written under when its
// title is that name without extension ("Makefile", "CMakeLists.txt");
// empty for syntaxes without one.
QString wholeFileNameForSyntax(const QString &syntax);

// The syntax of a file by its name and, for a name without an extension
// that names no syntax by itself, by its bytes: a "#!" first line names
// its interpreter ("#!/bin/sh", "#!/usr/bin/env python3"), else the type
// that QMimeDatabase sees in the bytes gives it through its usual
// extensions. What the folder import takes and the export expects back.
QString syntaxForFile(const QString &fileName, const QByteArray &bytes);
// The syntax a "#!" first line names; empty when the bytes start with
// none, or it names an interpreter of no syntax of ours.
QString syntaxForInterpreterLine(const QByteArray &bytes);

enum class TextKind { Text, Binary, NotUtf8 };
// Decodes a file's bytes as UTF-8 (a leading byte-order mark dropped) into
// `text`. Bytes holding a NUL are Binary; invalid UTF-8 is NotUtf8.
TextKind decodeText(const QByteArray &bytes, QString &text);
// Whether a file's bytes can be a body as they stand: UTF-8, a leading
// byte-order mark kept as part of the text. Bytes holding a NUL are Binary
// unless `nulIsText` (a body the program itself wrote may hold one).
TextKind textKind(const QByteArray &bytes, bool nulIsText = false);

} // namespace mp::SyntaxFiles
