/*
 * Maps file names to syntaxes and back through the syntax catalogue, and sorts file bytes into
 * text, binary and invalid UTF-8. A file name is tried as a whole first, then by its last
 * extension, with "Text" as the fallback.
 */
#include "storage/syntax_files.h"

#include "platform/platform.h"
#include "storage/syntax_catalogue.h"

#include <QByteArrayView>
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
