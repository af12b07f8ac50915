// The line a body hit shows: the first line holding the search text, cut
// around it when long, the text marked.

#include "storage/hit_place.h"

#include <QtTest>

using mp::HitPlace;
using mp::LineAroundHit;

class TestHitPlace : public QObject {
    Q_OBJECT
private slots:
    void lineAroundHit_data();
    void lineAroundHit();
};

void TestHitPlace::lineAroundHit_data()
{
    // clang-format off
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("cutBefore");
    QTest::addColumn<bool>("cutAfter");
    QTest::addColumn<int>("keep");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("marked"); // empty: no mark
    // The key is lower case, yet the marked text must come back as stored, "QSqlQuery", and
    // without the line's two leading blanks.
    QTest::newRow("middle line, letter case as stored") << "#include <x>\n  QSqlQuery q(db);\nreturn;" << "qsqlquery" << false << false << 80 << "QSqlQuery q(db);" << "QSqlQuery";
    QTest::newRow("first of two occurrences") << "a key\nkey b" << "key" << false << false << 80 << "a key" << "key";
    QTest::newRow("last line without an end") << "one\ntwo keys" << "key" << false << false << 80 << "two keys" << "key";
    QTest::newRow("CR LF lines") << "one\r\nthe key\r\nthree" << "key" << false << false << 80 << "the key" << "key";
    QTest::newRow("CR lines") << "one\rthe key\rthree" << "key" << false << false << 80 << "the key" << "key";
    QTest::newRow("tab indent dropped") << "x\n\t\tcall(key);\n" << "key" << false << false << 80 << "call(key);" << "key";
    // With keep 4, four characters stay on each side of the key, blanks included: "hij " before
    // and " klm" after, with an ellipsis wherever text was dropped.
    QTest::newRow("long line cut both sides") << "abcdefghij key klmnopqrst" << "key" << false << false << 4 << "…hij key klm…" << "key";
    QTest::newRow("window cut before the line starts") << "body key" << "key" << true << false << 80 << "…body key" << "key";
    QTest::newRow("window cut after the line ends") << "body key more" << "key" << false << true << 80 << "body key more…" << "key";
    // Both cut flags are set, but the hit's line starts and ends inside the window, so nothing of
    // it is missing and no ellipsis is added.
    QTest::newRow("window cut, line ends inside") << "head\nbody key\ntail" << "key" << true << true << 80 << "body key" << "key";
    QTest::newRow("CJK text") << "第一行\n中文的关键字在这里\n" << "关键字" << false << false << 80 << "中文的关键字在这里" << "关键字";
    QTest::newRow("text spanning no line: not found") << "ke\ny" << "key" << false << false << 80 << "" << "";
    // In an SQL LIKE pattern "_" matches one character, so "a_b" would find "axb"; here the key
    // counts letter for letter, and the result is an empty line.
    QTest::newRow("wildcard match is not literal") << "axb" << "a_b" << false << false << 80 << "" << "";
    // clang-format on
}

void TestHitPlace::lineAroundHit()
{
    QFETCH(QString, window);
    QFETCH(QString, key);
    QFETCH(bool, cutBefore);
    QFETCH(bool, cutAfter);
    QFETCH(int, keep);
    QFETCH(QString, line);
    QFETCH(QString, marked);
    const HitPlace place = LineAroundHit(window, key, cutBefore, cutAfter, keep);
    QCOMPARE(place.line, line);
    if (marked.isEmpty()) {
        // A start of -1 says that nothing was found; 0 would not do, since it is a real position
        // in a line.
        QCOMPARE(place.markStart, -1);
    } else {
        // The mark counts positions in the shortened line, ellipsis included: in "…hij key klm…"
        // the key starts at 5 and is 3 long.
        QCOMPARE(place.line.mid(place.markStart, place.markLength), marked);
    }
}

QTEST_APPLESS_MAIN(TestHitPlace)
#include "tst_hit_place.moc"
