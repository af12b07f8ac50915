#include "storage/syntax_files.h"

#include "platform/platform.h"

#include <QStringDecoder>

namespace mp::SyntaxFiles {

namespace {

struct SyntaxExtensions {
    const char *syntax;
    // The first extension is the one bodies are written with.
    std::initializer_list<const char *> extensions;
};

const SyntaxExtensions Table[] = {
    {"Text", {"txt"}},
    {"Pascal", {"pas", "dpr", "lpr"}},
    {"C++", {"cpp", "cc", "h", "hpp", "c"}},
    {"VB", {"vb", "bas"}},
    {"Java", {"java"}},
    {"JS", {"js", "mjs"}},
    {"CSS", {"css"}},
    {"SQL", {"sql"}},
    {"Python", {"py"}},
    {"Shell", {"sh", "bash", "zsh"}},
    {"JSON", {"json"}},
    {"YAML", {"yaml", "yml"}},
    {"Markdown", {"md"}},
    {"XML", {"xml", "svg", "ui"}},
    {"C#", {"cs"}},
    {"Go", {"go"}},
    {"Rust", {"rs"}},
    {"Lua", {"lua"}},
    {"Batch", {"bat", "cmd"}},
    {"Makefile", {"mk"}},
    {"CMake", {"cmake"}},
    {"Diff", {"diff", "patch"}},
    {"INI", {"ini", "conf", "properties"}},
};

struct SyntaxFileName {
    const char *syntax;
    const char *fileName; // compared ignoring ASCII letter case
};

// Files known by their whole name rather than their extension.
const SyntaxFileName FileNames[] = {
    {"Makefile", "Makefile"},
    {"CMake", "CMakeLists.txt"},
};

} // namespace

QString syntaxForKnownExtension(const QString &suffix)
{
    const QString key = asciiLower(suffix);
    for (const SyntaxExtensions &entry : Table)
        for (const char *extension : entry.extensions)
            if (key == QLatin1String(extension))
                return QString::fromLatin1(entry.syntax);
    return QString();
}

QString syntaxForFileName(const QString &fileName)
{
    for (const SyntaxFileName &entry : FileNames)
        if (asciiLower(fileName) == asciiLower(QLatin1String(entry.fileName)))
            return QString::fromLatin1(entry.syntax);
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return syntaxForExtension(dot < 0 ? QString() : fileName.mid(dot + 1));
}

QString wholeFileNameForSyntax(const QString &syntax)
{
    for (const SyntaxFileName &entry : FileNames)
        if (sameName(syntax, QLatin1String(entry.syntax)))
            return QString::fromLatin1(entry.fileName);
    return QString();
}

QString syntaxForExtension(const QString &suffix)
{
    const QString syntax = syntaxForKnownExtension(suffix);
    return syntax.isEmpty() ? QStringLiteral("Text") : syntax;
}

QString extensionForSyntax(const QString &syntax)
{
    for (const SyntaxExtensions &entry : Table)
        if (sameName(syntax, QLatin1String(entry.syntax)))
            return QString::fromLatin1(*entry.extensions.begin());
    return QStringLiteral("txt");
}

TextKind decodeText(const QByteArray &bytes, QString &text)
{
    text.clear();
    if (bytes.contains('\0'))
        return TextKind::Binary;
    // Stateless: a sequence cut off at the end is an error too, not a
    // remainder waiting for more bytes. A leading BOM is dropped.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decode(bytes);
    if (decode.hasError())
        return TextKind::NotUtf8;
    text = decoded;
    return TextKind::Text;
}

} // namespace mp::SyntaxFiles
