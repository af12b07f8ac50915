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
    void bodyLineEnd_data();
    void bodyLineEnd();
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
    QTest::addColumn<QString>("lineEnd");
    QTest::addColumn<QString>("expected");
    const QString crlf = "\r\n";
    // clang-format off
    QTest::newRow("LF, empty line between") << QString("one\n\ntwo") << crlf << QString("one\r\ntwo\r\n");
    QTest::newRow("CRLF") << QString("one\r\n\r\ntwo\r\n") << crlf << QString("one\r\ntwo\r\n");
    QTest::newRow("CR") << QString("one\r\r\rtwo") << crlf << QString("one\r\ntwo\r\n");
    QTest::newRow("CR, LF and CRLF mixed") << QString("a\r\n\nb\r\rc\n\r\nd") << crlf << QString("a\r\nb\r\nc\r\nd\r\n");
    QTest::newRow("LF CR is two breaks") << QString("a\n\rb") << crlf << QString("a\r\nb\r\n");
    QTest::newRow("tab-only line is blank") << QString("a\n\t\nb") << crlf << QString("a\r\nb\r\n");
    QTest::newRow("blanks, tabs and control characters") << QString("a\n \t \x01\x1f\nb") << crlf << QString("a\r\nb\r\n");
    // Blank means every character's code is below 33: the space (32) is, "!" (33) is not.
    QTest::newRow("code 32 alone is blank") << QString("a\n \nb") << crlf << QString("a\r\nb\r\n");
    QTest::newRow("code 33 alone is kept") << QString("a\n!\nb") << crlf << QString("a\r\n!\r\nb\r\n");
    QTest::newRow("indented lines keep their blanks") << QString("  a\n\n\tb  ") << crlf << QString("  a\r\n\tb  \r\n");
    QTest::newRow("last line gets CR LF") << QString("tail") << crlf << QString("tail\r\n");
    QTest::newRow("ideographic space is not blank") << QString(u8"a\n\u3000\nb") << crlf << QString(u8"a\r\n\u3000\r\nb\r\n");
    QTest::newRow("only blank lines") << QString("\n \n\t\r\n") << crlf << QString();
    QTest::newRow("empty") << QString() << crlf << QString();
    // The kept lines take the line end asked for, whatever ended them.
    QTest::newRow("LF asked, mixed breaks") << QString("a\r\n\nb\r\rc\n") << QString("\n") << QString("a\nb\nc\n");
    QTest::newRow("LF asked, last line without end") << QString("#!/bin/sh\n\necho x") << QString("\n") << QString("#!/bin/sh\necho x\n");
    QTest::newRow("CR asked") << QString("a\n\n\nb\n") << QString("\r") << QString("a\rb\r");
    // clang-format on
}

void TestTextTransforms::removeBlankLines()
{
    QFETCH(QString, text);
    QFETCH(QString, lineEnd);
    QFETCH(QString, expected);
    QCOMPARE(RemoveBlankLines(text, lineEnd), expected);
}

void TestTextTransforms::bodyLineEnd_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("lineEnd");
    const QString lf = "\n", crlf = "\r\n", cr = "\r";
    // clang-format off
    QTest::newRow("LF, last line with an end") << QByteArray("#!/bin/bash\n\necho one\n") << lf;
    QTest::newRow("LF, last line without an end") << QByteArray("a\nb") << lf;
    QTest::newRow("CR LF, last line with an end") << QByteArray("a\r\n\r\nb\r\n") << crlf;
    QTest::newRow("CR LF, last line without an end") << QByteArray("a\r\nb") << crlf;
    QTest::newRow("CR only") << QByteArray("a\r\rb\r") << cr;
    QTest::newRow("mixed, most lines CR LF") << QByteArray("a\r\nb\r\nc\nd") << crlf;
    QTest::newRow("mixed, most lines LF") << QByteArray("a\r\nb\nc\nd\r") << lf;
    QTest::newRow("mixed, most lines CR") << QByteArray("a\rb\rc\nd") << cr;
    QTest::newRow("tie of LF and CR LF goes to LF") << QByteArray("a\r\nb\n") << lf;
    QTest::newRow("tie of CR LF and CR goes to CR LF") << QByteArray("a\r\nb\r") << crlf;
    QTest::newRow("LF CR is an LF and a CR") << QByteArray("a\n\rb\n\r") << lf;
    QTest::newRow("one line without an end") << QByteArray("one line") << lf;
    QTest::newRow("empty body") << QByteArray() << lf;
    QTest::newRow("non-ASCII text between CR LF") << QByteArray(u8"中文\r\n文本\r\n") << crlf;
    // clang-format on
}

void TestTextTransforms::bodyLineEnd()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, lineEnd);
    QCOMPARE(BodyLineEnd(body), lineEnd);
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
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QList<int>>("expected");
    // clang-format off
    QTest::newRow("letter case ignored") << QString("Word word WORD") << QString("wORd") << false << false << QList<int>{0, 5, 10};
    QTest::newRow("not overlapping") << QString("aaaa") << QString("aa") << false << false << QList<int>{0, 2};
    QTest::newRow("beyond ASCII") << QString(u8"Äpfel äpfel 中文") << QString(u8"äPFEL") << false << false << QList<int>{0, 6};
    QTest::newRow("absent") << QString("abc") << QString("x") << false << false << QList<int>{};
    QTest::newRow("empty text to find") << QString("abc") << QString() << false << false << QList<int>{};
    QTest::newRow("inside a word by default") << QString("MIMEMessage message") << QString("message") << false << false << QList<int>{4, 12};
    QTest::newRow("letter case counts") << QString("Word word WORD") << QString("word") << true << false << QList<int>{5};
    QTest::newRow("letter case counts beyond ASCII") << QString(u8"Äpfel äpfel") << QString(u8"äpfel") << true << false << QList<int>{6};
    QTest::newRow("whole word, not inside one") << QString("MIMEMessage message message_id msg.message") << QString("message") << false << true << QList<int>{12, 35};
    QTest::newRow("whole word and letter case") << QString("Message message MESSAGE") << QString("message") << true << true << QList<int>{8};
    QTest::newRow("whole word after a digit is inside") << QString("2x x2 x") << QString("x") << false << true << QList<int>{6};
    QTest::newRow("whole word at both ends of the text") << QString("end mid end") << QString("end") << false << true << QList<int>{0, 8};
    QTest::newRow("whole word of punctuation edges") << QString("a->x b->y") << QString("->") << false << true << QList<int>{1, 6};
    QTest::newRow("whole word, a rejected start is passed over by one") << QString("aab ab") << QString("ab") << false << true << QList<int>{4};
    QTest::newRow("whole word, none stands alone") << QString("abc abcd") << QString("bc") << false << true << QList<int>{};
    // clang-format on
}

void TestTextTransforms::findOccurrences()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QList<int>, expected);
    FindOptions options;
    options.matchCase = matchCase;
    options.wholeWord = wholeWord;
    QCOMPARE(FindOccurrences(text, what, options), expected);
}

// Plain string functions need no application object, so none is created.
QTEST_APPLESS_MAIN(TestTextTransforms)
#include "tst_text_transforms.moc"
