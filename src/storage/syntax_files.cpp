#include "storage/syntax_files.h"

#include "platform/platform.h"
#include "storage/syntax_catalogue.h"

#include <QByteArrayView>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStringDecoder>

namespace mp::SyntaxFiles {

QString syntaxForKnownExtension(const QString &suffix)
{
    // The catalogue's extensions are lower case and contains() minds letter case, so the suffix is
    // lowered first. The first row that lists it wins.
    const QString key = asciiLower(suffix);
    for (const SyntaxRow &row : SyntaxCatalogue)
        if (syntaxExtensions(row).contains(key))
            return QString::fromLatin1(row.name);
    return QString();
}

QString syntaxForFileName(const QString &fileName)
{
    // Whole names go first, since by extension alone "CMakeLists.txt" would be Text.
    for (const SyntaxRow &row : SyntaxCatalogue)
        if (row.wholeFileName && asciiLower(fileName) == asciiLower(QLatin1String(row.wholeFileName)))
            return QString::fromLatin1(row.name);
    // Only the part after the last dot counts: "a.b.PY" gives "PY" and so Python, while "README"
    // gives an empty suffix and so Text.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return syntaxForExtension(dot < 0 ? QString() : fileName.mid(dot + 1));
}

QString wholeFileNameForSyntax(const QString &syntax)
{
    const SyntaxRow *row = findSyntax(syntax);
    return row && row->wholeFileName ? QString::fromLatin1(row->wholeFileName) : QString();
}

namespace {

// Interpreters by their name without a version ("python3.11" is "python"),
// each with an extension of the syntax its scripts are written in.
struct Interpreter {
    const char *name;
    const char *extension;
};
constexpr Interpreter Interpreters[] = {
    {"sh", "sh"},   {"bash", "sh"},   {"dash", "sh"}, {"zsh", "sh"},   {"ksh", "sh"},
    {"ash", "sh"},  {"python", "py"}, {"pypy", "py"}, {"lua", "lua"},  {"luajit", "lua"},
    {"node", "js"}, {"nodejs", "js"}, {"make", "mk"}, {"gmake", "mk"}, {"cmake", "cmake"},
};

QString interpreterSyntax(QString program)
{
    program = QFileInfo(program).fileName();
    program.remove(QRegularExpression(QStringLiteral("[0-9.]+$")));
    for (const Interpreter &interpreter : Interpreters)
        if (program == QLatin1String(interpreter.name))
            return syntaxForKnownExtension(QLatin1String(interpreter.extension));
    return QString();
}

} // namespace

QString syntaxForInterpreterLine(const QByteArray &bytes)
{
    // The first line only, and not more of it than an interpreter line takes.
    QByteArray head = bytes.left(260);
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    if (!head.startsWith("#!"))
        return QString();
    const qsizetype end = head.indexOf('\n');
    const QString line = QString::fromUtf8(head.mid(2, end < 0 ? -1 : end - 2));
    const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QString();
    if (QFileInfo(words.first()).fileName() != QLatin1String("env"))
        return interpreterSyntax(words.first());
    // "env [-S] [-i] [NAME=VALUE]... PROGRAM": the first word that is neither.
    for (const QString &word : words.mid(1))
        if (!word.startsWith(QLatin1Char('-')) && !word.contains(QLatin1Char('=')))
            return interpreterSyntax(word);
    return QString();
}

QString syntaxForFile(const QString &fileName, const QByteArray &bytes)
{
    const QString byName = syntaxForFileName(fileName);
    if (fileName.contains(QLatin1Char('.')) || byName != QLatin1String("Text"))
        return byName;
    const QString byLine = syntaxForInterpreterLine(bytes);
    if (!byLine.isEmpty())
        return byLine;
    // The type's own extensions, as a file of that type would be named.
    const QMimeType type = QMimeDatabase().mimeTypeForData(bytes);
    for (const QString &suffix : type.suffixes()) {
        const QString syntax = syntaxForKnownExtension(suffix);
        if (!syntax.isEmpty())
            return syntax;
    }
    return byName;
}

QString syntaxForExtension(const QString &suffix)
{
    const QString syntax = syntaxForKnownExtension(suffix);
    return syntax.isEmpty() ? QStringLiteral("Text") : syntax;
}

QString extensionForSyntax(const QString &syntax)
{
    const SyntaxRow *row = findSyntax(syntax);
    return row ? syntaxExtensions(*row).value(0) : QStringLiteral("txt");
}

TextKind decodeText(const QByteArray &bytes, QString &text)
{
    text.clear();
    // NUL is valid UTF-8, so the decoder would not report it. On this and the next failure `text`
    // stays empty.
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

TextKind textKind(const QByteArray &bytes, bool nulIsText)
{
    if (!nulIsText && bytes.contains('\0'))
        return TextKind::Binary;
    return QByteArrayView(bytes).isValidUtf8() ? TextKind::Text : TextKind::NotUtf8;
}

} // namespace mp::SyntaxFiles
