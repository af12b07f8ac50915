/*
 * Checks the conversions between text, 32-bit colour numbers and QColor. The parsing and writing
 * tests come in pairs: the _data slot fills a table of named rows, and the slot of the same name
 * runs once per row. Integer parsing and the rejections go through both the try form, which
 * returns a bool, and the plain form, which throws Failure. The colour tests build on the integer
 * ones, because colour text may be a name or a number. The QColor test has no table and uses its
 * own palette.
 */
#include "platform/failure.h"
#include "storage/colour_text.h"

#include <QPalette>
#include <QtTest>

using namespace mp;

class TestColourText : public QObject {
    Q_OBJECT
private slots:
    void readsIntegerText_data();
    void readsIntegerText();
    void rejectsIntegerText_data();
    void rejectsIntegerText();
    void readsColourText_data();
    void readsColourText();
    void rejectsColourText_data();
    void rejectsColourText();
    void writesColourText_data();
    void writesColourText();
    void convertsToQColor();
};

void TestColourText::readsIntegerText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("value");
    QTest::newRow("decimal") << "1600" << 1600;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("plus") << "+42" << 42;
    QTest::newRow("minus") << "-300" << -300;
    QTest::newRow("leading blanks") << "   7" << 7;
    QTest::newRow("leading tab") << "\t\t8" << 8;
    QTest::newRow("dollar hex") << "$00D4FFCA" << 0x00D4FFCA;
    QTest::newRow("lower hex digits") << "$ff" << 255;
    QTest::newRow("x") << "x1F" << 31;
    QTest::newRow("X") << "X1f" << 31;
    QTest::newRow("0x") << "0x10" << 16;
    QTest::newRow("0X") << "0X10" << 16;
    QTest::newRow("binary") << "%101" << 5;
    QTest::newRow("octal") << "&17" << 15;
    QTest::newRow("negative hex") << "-$10" << -16;
    // Hex digits are taken as a 32-bit pattern, so the top bit may be set and the result turns
    // negative: $80000000 reads as -2147483648. Decimal text gets no such wrap, so 2147483648
    // stands in the rejected table.
    QTest::newRow("top bit hex") << "$80000000" << qint32(0x80000000u);
    QTest::newRow("all bits hex") << "$FFFFFFFF" << -1;
    QTest::newRow("largest decimal") << "2147483647" << 2147483647;
    // Built by subtraction because 2147483648 does not fit in an int, so -2147483648 would not be
    // an int constant.
    QTest::newRow("smallest decimal") << "-2147483648" << qint32(-2147483647 - 1);
    QTest::newRow("leading zeros") << "007" << 7;
}

void TestColourText::readsIntegerText()
{
    QFETCH(QString, text);
    QFETCH(qint32, value);
    // Differs from all expected values, so a parser that returns true without storing a result
    // fails the comparison.
    qint32 read = 12345;
    QVERIFY(tryIntegerFromText(text, read));
    QCOMPARE(read, value);
    QCOMPARE(integerFromText(text), value);
}

void TestColourText::rejectsIntegerText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("trailing blank") << "12 ";
    QTest::newRow("letters after digits") << "1600px";
    QTest::newRow("sign only") << "-";
    QTest::newRow("dollar only") << "$";
    QTest::newRow("0x only") << "0x";
    QTest::newRow("bad hex digit") << "$12G4";
    QTest::newRow("bad binary digit") << "%102";
    QTest::newRow("bad octal digit") << "&18";
    QTest::newRow("decimal overflow") << "2147483648";
    QTest::newRow("hex overflow") << "$100000000";
    QTest::newRow("two signs") << "+-1";
    // Blanks and tabs before the number are skipped, but a newline is not.
    QTest::newRow("leading newline") << "\n5";
    QTest::newRow("web colour") << "#FF0000";
}

void TestColourText::rejectsIntegerText()
{
    QFETCH(QString, text);
    // A failed read must leave the caller's variable alone, so 99 has to survive the call.
    qint32 read = 99;
    QVERIFY(!tryIntegerFromText(text, read));
    QCOMPARE(read, 99);
    QVERIFY_THROWS_EXCEPTION(Failure, integerFromText(text));
}

void TestColourText::readsColourText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("value");
    QTest::newRow("clSilver") << "clSilver" << 0x00C0C0C0;
    // Red is the lowest byte and blue the third, so blue is 0x00FF0000 and not 0x000000FF.
    QTest::newRow("case ignored") << "clblue" << 0x00FF0000;
    QTest::newRow("upper case") << "CLWHITE" << 0x00FFFFFF;
    QTest::newRow("hex blue") << "$00FF0000" << 0x00FF0000;
    QTest::newRow("clNone") << "clNone" << 0x1FFFFFFF;
    QTest::newRow("clNone number") << "$1FFFFFFF" << 0x1FFFFFFF;
    QTest::newRow("clDefault") << "clDefault" << 0x20000000;
    QTest::newRow("clScrollBar") << "clScrollBar" << qint32(0x80000000u);
    QTest::newRow("clInfoBk") << "clInfoBk" << qint32(0x80000018u);
    // System colours are the top bit plus an index. clInfoBk is index 24 (0x18) and clHotLight is
    // 26 (0x1A), so a table filled by plain counting would be off by one from here on.
    QTest::newRow("clHotLight skips 25") << "clHotLight" << qint32(0x8000001Au);
    QTest::newRow("clForm") << "clForm" << qint32(0x8000001Fu);
    QTest::newRow("cl3DLight") << "cl3DLight" << qint32(0x80000016u);
    QTest::newRow("clMoneyGreen") << "clMoneyGreen" << 0x00C0DCC0;
    QTest::newRow("clMedGray") << "clMedGray" << 0x00A4A0A0;
    QTest::newRow("decimal") << "255" << 255;
}

void TestColourText::readsColourText()
{
    QFETCH(QString, text);
    QFETCH(qint32, value);
    QCOMPARE(colourFromText(text), value);
}

void TestColourText::rejectsColourText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("English word not in table") << "clOrange";
    QTest::newRow("plain word") << "red";
    QTest::newRow("web colour") << "#FF0000";
    // Names must match whole: the blank at the end is not trimmed, and the text is no number
    // either.
    QTest::newRow("name with blank") << "clRed ";
    QTest::newRow("empty") << "";
}

void TestColourText::rejectsColourText()
{
    QFETCH(QString, text);
    qint32 value = 0;
    QVERIFY(!tryColourFromText(text, value));
    QVERIFY_THROWS_EXCEPTION(Failure, colourFromText(text));
}

void TestColourText::writesColourText_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("named") << 0x00C0C0C0 << "clSilver";
    QTest::newRow("black") << 0 << "clBlack";
    QTest::newRow("clNone") << 0x1FFFFFFF << "clNone";
    QTest::newRow("system") << qint32(0x80000000u) << "clScrollBar";
    QTest::newRow("unnamed") << 0x00D4FFCA << "$00D4FFCA";
    QTest::newRow("upper-case hex") << 0x00abcdef << "$00ABCDEF";
    QTest::newRow("small") << 1 << "$00000001";
    // Index 25 (0x19) has no name, so the writer falls back to eight hex digits.
    QTest::newRow("unnamed system index") << qint32(0x80000019u) << "$80000019";
}

void TestColourText::writesColourText()
{
    QFETCH(qint32, value);
    QFETCH(QString, text);
    QCOMPARE(colourToText(value), text);
    // Whatever is written must read back as the same value, be it a name or the hex form.
    QCOMPARE(colourFromText(colourToText(value)), value);
}

void TestColourText::convertsToQColor()
{
    QPalette palette;
    // An unusual colour for Button shows that clScrollBar is looked up in the given palette under
    // that role.
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    // Taken from the low byte up, 0x00D4FFCA gives red CA, green FF and blue D4.
    QCOMPARE(toQColor(0x00D4FFCA, palette), QColor(0xCA, 0xFF, 0xD4));
    QCOMPARE(toQColor(clScrollBar, palette), QColor(1, 2, 3));
    // clNone has no colour to show, so it becomes an invalid QColor, which callers must test for
    // before painting.
    QVERIFY(!toQColor(clNone, palette).isValid());
    QCOMPARE(fromQColor(QColor(0xCA, 0xFF, 0xD4)), 0x00D4FFCA);
}

QTEST_GUILESS_MAIN(TestColourText)
#include "tst_colour_text.moc"
