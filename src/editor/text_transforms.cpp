/*
 * Rewrites, classifies and searches text, keeping no state between calls apart from constant
 * tables. The conversions copy their input and return the result: punctuation passes through a
 * replacement table row by row, and blank-line removal brings all line ends to LF before it
 * splits. A key press takes two steps: UsVirtualKey reduces Qt's key code to the US key behind it,
 * and SeparatorInsert looks that code up together with the held modifiers. FindOccurrences scans
 * forward and, for whole words, tests both ends of each hit.
 */
#include "editor/text_transforms.h"

#include <QStringList>

namespace mp {

namespace {

struct PunctuationRow {
    char16_t from;
    const char *to;
};

// Applied in this order; no replacement produces a mark of a later row.
const PunctuationRow kPunctuation[] = {
    {u'\uFF0C', ", "}, // full-width comma
    {u'\u300A', " <"}, // left title bracket
    {u'\u300B', "> "}, // right title bracket
    {u'\uFF1B', "; "}, // full-width semicolon
    {u'\uFF1A', ": "}, // full-width colon
    {u'\u2018', "'"},  // left single quote
    {u'\u201C', "\""}, // left double quote
    {u'\uFF08', " ("}, // full-width left parenthesis
    {u'\uFF09', ") "}, // full-width right parenthesis
    {u'\u3002', ". "}, // ideographic full stop
    {u'\u201D', "\""}, // right double quote
    {u'\u2019', "'"},  // right single quote
    {u'\u3001', ", "}, // ideographic comma
    {u'\uFF1F', "? "}, // full-width question mark
};

// An empty line counts as blank, since the loop meets nothing in it. The limit takes in the space
// (32), the tab and other control characters; an ideographic space (U+3000) lies above it and
// keeps its line.
bool isBlankLine(const QString &line)
{
    for (const QChar c : line)
        if (c.unicode() >= 33)
            return false;
    return true;
}

struct SeparatorRow {
    Qt::KeyboardModifiers modifiers;
    int key;
    QString text;
};

const QList<SeparatorRow> &separatorTable()
{
    // The three strings stand before the table because its rows copy them. All are built on the
    // first call and live until the program ends, so the returned reference stays valid.
    static const QString slashes = QStringLiteral("//");
    static const QString equals = QStringLiteral("  ") + QString(60, QLatin1Char('='));
    static const QString dashes = QStringLiteral("  ") + QString(49, QLatin1Char('-'));
    static const QList<SeparatorRow> table = {
        {Qt::ControlModifier, VirtualKey::Slash, slashes},
        {Qt::ControlModifier, VirtualKey::Digit1, slashes},
        {Qt::ControlModifier, VirtualKey::Equal, equals},
        {Qt::ControlModifier, VirtualKey::Digit2, equals},
        {Qt::ControlModifier, VirtualKey::Minus, dashes},
        {Qt::ControlModifier, VirtualKey::Digit3, dashes},
        {Qt::ControlModifier | Qt::ShiftModifier, VirtualKey::Z, QString(4, QLatin1Char(' '))},
        // A ruler of full-width characters.
        {Qt::ControlModifier | Qt::ShiftModifier, VirtualKey::Comma, QString(42, QChar(0x7684))},
        {Qt::ControlModifier | Qt::ShiftModifier, VirtualKey::Period, QString(76, QLatin1Char('/'))},
    };
    return table;
}

} // namespace

QString ConvertPunctuation(const QString &text)
{
    QString result = text;
    // Blanks already in the text are not merged: a full-width comma followed by a space becomes a
    // comma and two spaces.
    for (const PunctuationRow &row : kPunctuation) {
        const QChar from(row.from);
        if (result.contains(from))
            result.replace(from, QString::fromLatin1(row.to));
    }
    return result;
}

QString RemoveBlankLines(const QString &text, const QString &lineEnd)
{
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString result;
    const QStringList lines = normalised.split(QLatin1Char('\n'));
    // "a\r\n\r\nb" with the line end "\n" gives "a\nb\n". A text that ends in a line end yields an
    // empty last piece, which is dropped as blank.
    for (const QString &line : lines) {
        if (isBlankLine(line))
            continue;
        result += line;
        result += lineEnd;
    }
    return result;
}

QString BodyLineEnd(QByteArrayView utf8)
{
    qsizetype crlf = 0, lf = 0, cr = 0;
    const qsizetype size = utf8.size();
    for (qsizetype at = 0; at < size; ++at) {
        const char c = utf8[at];
        if (c == '\n') {
            ++lf;
        } else if (c == '\r') {
            if (at + 1 < size && utf8[at + 1] == '\n') {
                ++crlf;
                // Steps over the LF of the pair, which would otherwise be counted again as a lone
                // one.
                ++at;
            } else {
                ++cr;
            }
        }
    }
    if (lf >= crlf && lf >= cr)
        return QStringLiteral("\n");
    if (crlf >= cr)
        return QStringLiteral("\r\n");
    return QStringLiteral("\r");
}

int UsVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Keypad digits share their Qt key codes with the main row and differ by this flag alone, so
    // the test comes before the ranges.
    if (modifiers & Qt::KeypadModifier)
        return 0;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey; // Qt's letter codes are the upper-case ASCII codes
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey;
    switch (qtKey) {
    // Shifted digits of a US keyboard.
    case Qt::Key_ParenRight:
        return '0';
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    // Punctuation keys, plain and shifted.
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return VirtualKey::Equal;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return VirtualKey::Comma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return VirtualKey::Minus;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return VirtualKey::Period;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return VirtualKey::Slash;
    default:
        return 0;
    }
}

QString SeparatorInsert(int virtualKey, Qt::KeyboardModifiers modifiers)
{
    // Other flags, such as the keypad's, are masked off so that they cannot spoil the exact
    // comparison.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    for (const SeparatorRow &row : separatorTable())
        if (row.key == virtualKey && row.modifiers == held)
            return row.text;
    return QString();
}

namespace {

bool isWordCharacter(QChar c)
{
    // A combining mark counts too, so a letter written with a separate accent does not end the
    // word.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
}

// Whether the occurrence at `at` stands on its own at both ends.
bool standsAlone(const QString &text, int at, int length)
{
    // Needs a `length` of at least 1, or `end - 1` would lie before the occurrence;
    // FindOccurrences rules out the empty text.
    const int end = at + length;
    if (at > 0 && isWordCharacter(text.at(at)) && isWordCharacter(text.at(at - 1)))
        return false;
    return !(end < text.size() && isWordCharacter(text.at(end - 1)) && isWordCharacter(text.at(end)));
}

} // namespace

QList<int> FindOccurrences(const QString &text, const QString &what, const FindOptions &options)
{
    QList<int> found;
    // An empty text would match everywhere and move the loop on by nothing, so it would not end.
    if (what.isEmpty())
        return found;
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int at = text.indexOf(what, 0, cs); at >= 0;) {
        if (options.wholeWord && !standsAlone(text, at, int(what.size()))) {
            // Moves by one character only, as a good hit may overlap the rejected one: "a a" in
            // "xa a a" fails at 1 and is found at 3.
            at = text.indexOf(what, at + 1, cs);
            continue;
        }
        found << at;
        at = text.indexOf(what, at + int(what.size()), cs);
    }
    return found;
}

} // namespace mp
