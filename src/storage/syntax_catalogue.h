#pragma once
// The syntaxes a body can have, one row each: the name stored in column
// SYNTAX, the files a folder import takes for it and the file an export
// writes, and how its files are indented. The name lists of the toolbar and
// the name dialog, the folder import and export, the demo notebook's
// generator and the editor's highlighters (editor/highlighters.cpp) all read
// this table. Plain data (Qt Core only), so the generator compiles it in.

#include <QString>
#include <QStringList>

#include <iterator>

namespace mp {

struct SyntaxRow {
    const char *name; // as stored in SYNTAX
    // The extensions (no dot, lower case) a folder import takes for this
    // syntax, separated by blanks; the first is the one bodies are written with.
    const char *extensions;
    // A file known by its whole name (any letter case), or null.
    const char *wholeFileName;
    // Whether the language's files are indented with real tabs: make needs a
    // tab before every recipe line, Go code is indented with tabs by convention.
    bool indentsWithTabs;
};

// The first eight keep their places: stored notebooks and the name dialog's
// radio buttons count on them, and the stored colour styles know them.
// Later languages follow.
inline constexpr SyntaxRow SyntaxCatalogue[] = {
    {"Text", "txt", nullptr, false},
    {"Pascal", "pas dpr lpr", nullptr, false},
    {"C++", "cpp cc h hpp c", nullptr, false},
    {"VB", "vb bas", nullptr, false},
    {"Java", "java", nullptr, false},
    {"JS", "js mjs", nullptr, false},
    {"CSS", "css", nullptr, false},
    {"SQL", "sql", nullptr, false},
    {"Python", "py", nullptr, false},
    {"Shell", "sh bash zsh", nullptr, false},
    {"JSON", "json", nullptr, false},
    {"YAML", "yaml yml", nullptr, false},
    {"Markdown", "md", nullptr, false},
    {"XML", "xml svg ui", nullptr, false},
    {"C#", "cs", nullptr, false},
    {"Go", "go", nullptr, true},
    {"Rust", "rs", nullptr, false},
    {"Lua", "lua", nullptr, false},
    {"Batch", "bat cmd", nullptr, false},
    {"Makefile", "mk", "Makefile", true},
    {"CMake", "cmake", "CMakeLists.txt", false},
    {"Diff", "diff patch", nullptr, false},
    {"INI", "ini conf properties", nullptr, false},
};

// How many syntaxes keep fixed places (see above).
inline constexpr int FixedSyntaxCount = 8;
inline constexpr int SyntaxCount = int(std::size(SyntaxCatalogue));

// The names in catalogue order, each trimmed.
QStringList syntaxNames();
// The row of a name (names compared trimmed and ASCII lower-cased); null for
// a name the catalogue does not hold.
const SyntaxRow *findSyntax(const QString &name);
// The import extensions of a row of the catalogue, the export extension first.
const QStringList &syntaxExtensions(const SyntaxRow &row);

} // namespace mp
