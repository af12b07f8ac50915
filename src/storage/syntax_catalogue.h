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
    // What other notebook programs call the language (their highlighting
    // ids, lower case), separated by blanks.
    const char *languageNames;
};

// The first eight keep their places: stored notebooks and the name dialog's
// radio buttons count on them, and the stored colour styles know them.
// Later languages follow.
inline constexpr SyntaxRow SyntaxCatalogue[] = {
    {"Text", "txt", nullptr, false, "plain-text text"},
    {"Pascal", "pas dpr lpr", nullptr, false, "pascal delphi"},
    {"C++", "cpp cc h hpp c", nullptr, false, "c cpp c++ chdr cpphdr objc"},
    {"VB", "vb bas", nullptr, false, "vbnet vb vbscript"},
    {"Java", "java", nullptr, false, "java"},
    {"JS", "js mjs", nullptr, false, "js javascript"},
    {"CSS", "css", nullptr, false, "css"},
    {"SQL", "sql", nullptr, false, "sql"},
    {"Python", "py", nullptr, false, "python python3 py"},
    {"Shell", "sh bash zsh", nullptr, false, "sh bash zsh shell"},
    {"JSON", "json", nullptr, false, "json"},
    {"YAML", "yaml yml", nullptr, false, "yaml"},
    {"Markdown", "md", nullptr, false, "markdown"},
    {"XML", "xml svg ui", nullptr, false, "xml"},
    {"C#", "cs", nullptr, false, "c-sharp csharp cs"},
    {"Go", "go", nullptr, true, "go golang"},
    {"Rust", "rs", nullptr, false, "rust"},
    {"Lua", "lua", nullptr, false, "lua"},
    {"Batch", "bat cmd", nullptr, false, "dosbatch bat batch"},
    {"Makefile", "mk", "Makefile", true, "makefile make"},
    {"CMake", "cmake", "CMakeLists.txt", false, "cmake"},
    {"Diff", "diff patch", nullptr, false, "diff patch"},
    {"INI", "ini conf properties", nullptr, false, "ini dosini desktop"},
};

// How many syntaxes keep fixed places (see above).
inline constexpr int FixedSyntaxCount = 8;
inline constexpr int SyntaxCount = int(std::size(SyntaxCatalogue));

// The names in catalogue order, each trimmed.
QStringList syntaxNames();
// The row of a name (names compared trimmed and ASCII lower-cased); null for
// a name the catalogue does not hold.
const SyntaxRow *findSyntax(const QString &name);
// The row whose language names hold `language` (ASCII letter case ignored);
// null for a language the catalogue lacks.
const SyntaxRow *findSyntaxForLanguage(const QString &language);
// The import extensions of a row of the catalogue, the export extension first.
const QStringList &syntaxExtensions(const SyntaxRow &row);

} // namespace mp
