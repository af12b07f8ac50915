/*
 * Checks the text functions behind the editor commands on plain strings, without an editor or a
 * window. Each test pairs a _data slot that fills a table with a slot that Qt Test runs once per
 * row, making one call and one comparison. Punctuation, blank lines and occurrences go straight
 * from input to result; key presses take two steps, first to a virtual key and then to the text to
 * insert. The rows share no state, so their order does not matter.
 */
#include "editor/text_transforms.h"

#include <QtTest>

using namespace mp;

class TestTextTransforms : public QObject {
    Q_OBJECT
private slots:
    void convertPunctuation_data();
    void convertPunctuation();
    void removeBlankLines_data();
    void removeBlankLines();
    void separatorInsert_data();
    void separatorInsert();
    void findOccurrences_data();
    void findOccurrences();
};

void TestTextTransforms::convertPunctuation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Every row of the table, alone and inside text.
    const QList<QPair<QString, QString>> rows = {
        {u8"，", ", "}, {u8"《", " <"}, {u8"》", "> "}, {u8"；", "; "}, {u8"：", ": "}, {u8"‘", "'"},   {u8"“", "\""},
        {u8"（", " ("}, {u8"）", ") "}, {u8"。", ". "}, {u8"”", "\""},  {u8"’", "'"},   {u8"、", ", "}, {u8"？", "? "},
    };
    // Gives two rows per mark. The second one, "a，b，" to "a, b, ", shows that a repeated mark is
    // converted each time and that the letters stay.
    for (const auto &row : rows) {
        // Named by code point, for example U+FF0C, which keeps row names ASCII. One QChar is
        // enough, as none of these marks needs a surrogate pair.
        QTest::addRow("U+%04X alone", row.first.at(0).unicode()) << row.first << row.second;
        QTest::addRow("U+%04X twice in text", row.first.at(0).unicode())
            << QString("a" + row.first + "b" + row.first) << QString("a" + row.second + "b" + row.second);
    }
    QTest::newRow("comma and full stop") << QString(u8"你好，世界。") << QString(u8"你好, 世界. ");
    QTest::newRow("title brackets") << QString(u8"读《红楼梦》吧") << QString(u8"读 <红楼梦> 吧");
    QTest::newRow("parentheses") << QString(u8"函数（参数）") << QString(u8"函数 (参数) ");
    QTest::newRow("curly double quotes") << QString(u8"“引用”") << QString("\"" + QString(u8"引用") + "\"");
    QTest::newRow("curly single quotes") << QString(u8"‘x’") << QString("'x'");
    // Neighbouring blanks are not merged: "，" gives ", " and "《" gives " <", so two blanks stand
    // between comma and bracket.
    QTest::newRow("all marks in a row") << QString(u8"，《》；：‘“（）。”’、？")
                                        << QString(",  <> ; : '\" () . \"', ? ");
    // The full-width dot is not in the table, unlike "。", and so passes through unchanged.
    QTest::newRow("nothing to convert") << QString(u8"plain ASCII, 中文 and ．full-width dot")
                                        << QString(u8"plain ASCII, 中文 and ．full-width dot");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("line breaks kept") << QString(u8"一，\r\n二。\n") << QString(u8"一, \r\n二. \n");
}

void TestTextTransforms::convertPunctuation()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ConvertPunctuation(text), expected);
}

void TestTextTransforms::removeBlankLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Kept lines end in CR LF whatever break the input used, and the last one gets it even without
    // a break in the input.
    QTest::newRow("LF, empty line between") << QString("one\n\ntwo") << QString("one\r\ntwo\r\n");
    QTest::newRow("CRLF") << QString("one\r\n\r\ntwo\r\n") << QString("one\r\ntwo\r\n");
    QTest::newRow("CR") << QString("one\r\r\rtwo") << QString("one\r\ntwo\r\n");
    // Each style counts as one break, so CR LF must not be split into two; the empty lines between
    // the letters vanish and four lines remain.
    QTest::newRow("CR, LF and CRLF mixed") << QString("a\r\n\nb\r\rc\n\r\nd") << QString("a\r\nb\r\nc\r\nd\r\n");
    QTest::newRow("LF CR is two breaks") << QString("a\n\rb") << QString("a\r\nb\r\n");
    QTest::newRow("tab-only line is blank") << QString("a\n\t\nb") << QString("a\r\nb\r\n");
    // Codes 1 and 31 are below 33 like blank and tab, so a line of such characters counts as
    // blank.
    QTest::newRow("blanks, tabs and control characters") << QString("a\n \t \x01\x1f\nb") << QString("a\r\nb\r\n");
    // Blank means every character's code is below 33: the space (32) is, "!" (33) is not.
    QTest::newRow("code 32 alone is blank") << QString("a\n \nb") << QString("a\r\nb\r\n");
    QTest::newRow("code 33 alone is kept") << QString("a\n!\nb") << QString("a\r\n!\r\nb\r\n");
    // Only whole lines are judged; blanks at the start or end of a kept line are not trimmed.
    QTest::newRow("indented lines keep their blanks") << QString("  a\n\n\tb  ") << QString("  a\r\n\tb  \r\n");
    QTest::newRow("last line gets CR LF") << QString("tail") << QString("tail\r\n");
    // U+3000 looks empty, but its code is far above 32, so the line is kept.
    QTest::newRow("ideographic space is not blank") << QString(u8"a\n\u3000\nb") << QString(u8"a\r\n\u3000\r\nb\r\n");
    // With no line kept, the result is the empty string, not a lone CR LF.
    QTest::newRow("only blank lines") << QString("\n \n\t\r\n") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestTextTransforms::removeBlankLines()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(RemoveBlankLines(text), expected);
}

void TestTextTransforms::separatorInsert_data()
{
    QTest::addColumn<int>("key"); // Qt key code as the keyboard reports it
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const QString equals = "  " + QString(60, '=');
    const QString dashes = "  " + QString(49, '-');
    const QString ruler = QString(42, QChar(0x7684));
    const QString slashes = QString(76, '/');
    QTest::newRow("Ctrl+/") << int(Qt::Key_Slash) << ctrl << QString("//");
    QTest::newRow("Ctrl+1") << int(Qt::Key_1) << ctrl << QString("//");
    QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << ctrl << equals;
    QTest::newRow("Ctrl+2") << int(Qt::Key_2) << ctrl << equals;
    QTest::newRow("Ctrl+-") << int(Qt::Key_Minus) << ctrl << dashes;
    QTest::newRow("Ctrl+3") << int(Qt::Key_3) << ctrl << dashes;
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << ctrlShift << QString("    ");
    // With Shift held, a keyboard may report the symbol or the plain key. Both forms must lead to
    // the same separator.
    QTest::newRow("Ctrl+Shift+, reported as <") << int(Qt::Key_Less) << ctrlShift << ruler;
    QTest::newRow("Ctrl+Shift+, reported as ,") << int(Qt::Key_Comma) << ctrlShift << ruler;
    QTest::newRow("Ctrl+Shift+. reported as >") << int(Qt::Key_Greater) << ctrlShift << slashes;
    QTest::newRow("Ctrl+Shift+. reported as .") << int(Qt::Key_Period) << ctrlShift << slashes;
    // Exactly the table's modifiers, nothing more or less.
    QTest::newRow("Ctrl+Shift+1 reported as !") << int(Qt::Key_Exclam) << ctrlShift << QString();
    // The digit form carries Shift as well, so it must not pass for Ctrl+1.
    QTest::newRow("Ctrl+Shift+1 reported as 1") << int(Qt::Key_1) << ctrlShift << QString();
    QTest::newRow("Ctrl+Shift+2 reported as @") << int(Qt::Key_At) << ctrlShift << QString();
    QTest::newRow("Ctrl+Alt+1") << int(Qt::Key_1) << int(ctrl | Qt::AltModifier) << QString();
    QTest::newRow("Ctrl+Meta+2") << int(Qt::Key_2) << int(ctrl | Qt::MetaModifier) << QString();
    QTest::newRow("Alt+2") << int(Qt::Key_2) << int(Qt::AltModifier) << QString();
    QTest::newRow("2 alone") << int(Qt::Key_2) << 0 << QString();
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << QString();
    QTest::newRow("Ctrl+Shift+/ reported as ?") << int(Qt::Key_Question) << ctrlShift << QString();
    QTest::newRow("Ctrl+, without Shift") << int(Qt::Key_Comma) << ctrl << QString();
    // The keypad sends the same Qt key as the main block; the extra modifier alone tells them
    // apart and rules out an insertion.
    QTest::newRow("Ctrl+keypad 2") << int(Qt::Key_2) << int(ctrl | Qt::KeypadModifier) << QString();
    QTest::newRow("Ctrl+keypad /") << int(Qt::Key_Slash) << int(ctrl | Qt::KeypadModifier) << QString();
    QTest::newRow("Ctrl+keypad -") << int(Qt::Key_Minus) << int(ctrl | Qt::KeypadModifier) << QString();
}

void TestTextTransforms::separatorInsert()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    const auto held = Qt::KeyboardModifiers(modifiers);
    // UsVirtualKey first brings "<" and "," to one key, then SeparatorInsert looks up that key
    // with the modifiers. Both need the held modifiers; an empty result means no separator.
    QCOMPARE(SeparatorInsert(UsVirtualKey(key, held), held), expected);
}

void TestTextTransforms::findOccurrences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("letter case ignored") << QString("Word word WORD") << QString("wORd") << QList<int>{0, 5, 10};
    // The search goes on behind the end of a match, so "aa" at 1 is not reported.
    QTest::newRow("not overlapping") << QString("aaaa") << QString("aa") << QList<int>{0, 2};
    // Positions count QString characters, not bytes: the second word starts at 6, though "Ä" would
    // push it to byte 7 in UTF-8.
    QTest::newRow("beyond ASCII") << QString(u8"Äpfel äpfel 中文") << QString(u8"äPFEL") << QList<int>{0, 6};
    QTest::newRow("absent") << QString("abc") << QString("x") << QList<int>{};
    // An empty search text must give no match, rather than one at each position.
    QTest::newRow("empty text to find") << QString("abc") << QString() << QList<int>{};
}

void TestTextTransforms::findOccurrences()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(QList<int>, expected);
    QCOMPARE(FindOccurrences(text, what), expected);
}

// Plain string functions need no application object, so none is created.
QTEST_APPLESS_MAIN(TestTextTransforms)
#include "tst_text_transforms.moc"
