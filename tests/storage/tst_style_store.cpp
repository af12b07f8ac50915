/*
 * Runs StyleStore against a real parameter database and checks both what its calls return and what
 * ends up in the table. Each test gets its own data module from the fixture, builds a store on the
 * module's parameter database through the global dm, and reads the rows back by file path. SQL
 * injected beforehand adds odd rows or triggers that refuse chosen writes. The failure tests take
 * a snapshot first and expect the same rows afterwards, so a write of several rows has to take
 * effect as a whole or not at all.
 */
#include "options/param_helpers.h"
#include "platform/failure.h"
#include "storage/param_tables.h"
#include "storage/style_store.h"
#include "support/dm_fixture.h"

#include <QtTest>

using namespace mp::test;
using mp::MarkStep;
using mp::StyleStore;

class TestStyleStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readsStylesAndTheStyleInUse();
    void deletesAStyleWhateverItsCase();
    void insertsAndOverwritesAWindowStyle();
    void failedWindowWritesLeaveTheTableAsItWas_data();
    void failedWindowWritesLeaveTheTableAsItWas();
    void marksOneWindowStyleInUse();
    void markingFailureNamesItsStepAndKeepsTheStyleInUse_data();
    void markingFailureNamesItsStepAndKeepsTheStyleInUse();
    void savesEditorValuesAllOrNone();

private:
    std::unique_ptr<DmFixture> f;
};

// Qt Test runs this before each test function and before each data row, so rows changed or
// triggers injected by one case cannot reach the next. If creation fails, the test function itself
// is not run.
void TestStyleStore::init()
{
    f = std::make_unique<DmFixture>();
    QVERIFY(f->create());
}

void TestStyleStore::cleanup()
{
    f.reset();
}

void TestStyleStore::readsStylesAndTheStyleInUse()
{
    StyleStore store(dm->ParamDatabase());
    QCOMPARE(store.StyleNames(mp::InterfaceColorParamsTable),
             QStringList({"Dark", "Light", "LightBlue", "LightGreen", "Customized"}));
    QCOMPARE(store.StyleNames(mp::PascalTable), QStringList({"Light", "Dark", "Customized"}));
    QCOMPARE(store.StyleInUse(mp::InterfaceColorParamsTable).value_or("-"), QString("Customized"));
    QCOMPARE(store.StyleInUse(mp::PascalTable).value_or("-"), QString("Dark"));

    // Blanks the flag on each row, so no style is marked; the store must then report no value, not
    // an empty name.
    injectIntoParams("UPDATE InterfaceColorParams SET INUSE = ''");
    QVERIFY(!store.StyleInUse(mp::InterfaceColorParamsTable).has_value());

    // Trimmed, letter case ignored.
    const auto rows = store.ReadStyle(mp::InterfaceColorParamsTable, "  lightGREEN ");
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).name, QString("WindowBackgroundColor"));
    QCOMPARE(rows.at(0).value, QString("$00D4FFCA"));
    QCOMPARE(rows.at(1).value, QString("$004D4D4D"));
    QVERIFY(store.ReadStyle(mp::InterfaceColorParamsTable, "nosuch").isEmpty());
}

void TestStyleStore::deletesAStyleWhateverItsCase()
{
    StyleStore store(dm->ParamDatabase());
    // The stored names differ from each other in case and in a leading space, and the argument has
    // a trailing one. One call must remove both rows, so trimming and case folding apply to the
    // column as well as to the argument.
    injectIntoParams("INSERT INTO InterfaceColorParams (CURRENTUSE, NAME, VALUE) VALUES "
                     "('MyStyle', 'WindowBackgroundColor', 'clRed'), (' mystyle', 'WindowFontColor', 'clBlue')");
    store.DeleteWindowStyle("MYSTYLE ");
    const QStringList rows = styleRows(f->paramPath(), "InterfaceColorParams");
    // The five styles the table starts with have two rows each, so 10 rows are left once both
    // added rows are gone.
    QCOMPARE(rows.size(), 10);
    QVERIFY(!rows.join(';').contains("mystyle", Qt::CaseInsensitive));
}

void TestStyleStore::insertsAndOverwritesAWindowStyle()
{
    StyleStore store(dm->ParamDatabase());
    // The outer spaces go, while the inner space and the letter case stay. A colour with a name is
    // stored by that name (clSilver), another as $ and eight hex digits: 0x00D4FFCA becomes
    // $00D4FFCA. INUSE stays NULL in new rows.
    store.InsertWindowStyle("  My Style ", 0x00D4FFCA, mp::clSilver);
    QCOMPARE(
        styleRowsOf(f->paramPath(), "InterfaceColorParams", "My Style"),
        QStringList({"My Style|WindowBackgroundColor|$00D4FFCA|<NULL>", "My Style|WindowFontColor|clSilver|<NULL>"}));
    // Finds the style despite the different case and leading space; the rows keep the spelling
    // they were inserted with.
    store.SaveWindowStyleColours(" my style", mp::clRed, 0x00123456);
    QCOMPARE(styleRowsOf(f->paramPath(), "InterfaceColorParams", "My Style"),
             QStringList({"My Style|WindowBackgroundColor|clRed|<NULL>", "My Style|WindowFontColor|$00123456|<NULL>"}));
    // Other styles untouched.
    QCOMPARE(styleRowsOf(f->paramPath(), "InterfaceColorParams", "Dark"),
             QStringList({"Dark|WindowBackgroundColor|$00393939|", "Dark|WindowFontColor|$00C9C9C9|"}));
}

void TestStyleStore::failedWindowWritesLeaveTheTableAsItWas_data()
{
    QTest::addColumn<QString>("injection");
    QTest::addColumn<int>("operation"); // 0 insert, 1 save colours, 2 delete
    QTest::addColumn<QString>("message");
    // Only the font colour row is refused, so a background row already inserted has to be rolled
    // back for the table to match its snapshot.
    QTest::newRow("insert, second row refused")
        << failingTrigger("t", "BEFORE INSERT", "InterfaceColorParams", "NEW.NAME = 'WindowFontColor'") << 0
        << "injected failure";
    QTest::newRow("save, font colour refused")
        << failingTrigger("t", "BEFORE UPDATE", "InterfaceColorParams", "NEW.NAME = 'WindowFontColor'") << 1
        << "injected failure";
    QTest::newRow("delete refused") << failingTrigger("t", "BEFORE DELETE", "InterfaceColorParams", "1") << 2
                                    << "injected failure";
    // Here the statement itself fails, not a trigger, and the error has to name the table.
    QTest::newRow("table dropped") << "DROP TABLE InterfaceColorParams" << 1 << "no such table: InterfaceColorParams";
}

void TestStyleStore::failedWindowWritesLeaveTheTableAsItWas()
{
    QFETCH(QString, injection);
    QFETCH(int, operation);
    QFETCH(QString, message);
    const QStringList before = styleRows(f->paramPath(), "InterfaceColorParams");
    injectIntoParams(injection);
    StyleStore store(dm->ParamDatabase());
    try {
        if (operation == 0)
            store.InsertWindowStyle("Fresh", mp::clRed, mp::clBlue);
        else if (operation == 1)
            store.SaveWindowStyleColours("Dark", mp::clRed, mp::clBlue);
        else
            store.DeleteWindowStyle("Dark");
        QFAIL("the write did not fail");
    } catch (const mp::Failure &failure) {
        QVERIFY2(failure.message().contains(message), qPrintable(failure.message()));
    }
    // A failed write must also end its transaction; one left open would hold up later writes on
    // this connection.
    QVERIFY(!dm->trn_Param.active());
    // After the DROP there is no table left to compare with the snapshot.
    if (!injection.startsWith("DROP"))
        QCOMPARE(styleRows(f->paramPath(), "InterfaceColorParams"), before);
    // The connection goes on working.
    QVERIFY(!store.StyleNames(mp::PascalTable).isEmpty());
}

void TestStyleStore::marksOneWindowStyleInUse()
{
    StyleStore store(dm->ParamDatabase());
    MarkStep step{};
    store.MarkWindowStyleInUse("  DARK ", mp::clRed, 0x00D4FFCA, step);
    // The step is an output: it holds the last step begun, so a complete run leaves it at 3, the
    // font colour.
    QCOMPARE(int(step), 3);
    QCOMPARE(stylesInUse(f->paramPath(), "InterfaceColorParams"), QStringList({"Dark"}));
    QCOMPARE(styleRowsOf(f->paramPath(), "InterfaceColorParams", "Dark"),
             QStringList({"Dark|WindowBackgroundColor|clRed|1", "Dark|WindowFontColor|$00D4FFCA|1"}));
    // The style used before has its flag set to 0 on both rows and keeps its own colours.
    QCOMPARE(styleRowsOf(f->paramPath(), "InterfaceColorParams", "Customized"),
             QStringList({"Customized|WindowBackgroundColor|clSilver|0", "Customized|WindowFontColor|clGray|0"}));

    // A style without rows: afterwards none is in use.
    store.MarkWindowStyleInUse("gone", mp::clRed, mp::clRed, step);
    QVERIFY(stylesInUse(f->paramPath(), "InterfaceColorParams").isEmpty());
}

void TestStyleStore::markingFailureNamesItsStepAndKeepsTheStyleInUse_data()
{
    // Each condition lets the earlier steps through and refuses one: 1 clears the old flags, 2
    // marks the background row, 3 the font colour row. In the last case two steps have already
    // written when the failure comes.
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("step");
    QTest::newRow("clearing") << "NEW.INUSE = '0'" << 1;
    QTest::newRow("background") << "NEW.INUSE = '1' AND NEW.NAME = 'WindowBackgroundColor'" << 2;
    QTest::newRow("font colour") << "NEW.INUSE = '1' AND NEW.NAME = 'WindowFontColor'" << 3;
}

void TestStyleStore::markingFailureNamesItsStepAndKeepsTheStyleInUse()
{
    QFETCH(QString, condition);
    QFETCH(int, step);
    const QStringList before = styleRows(f->paramPath(), "InterfaceColorParams");
    injectIntoParams(failingTrigger("t", "BEFORE UPDATE", "InterfaceColorParams", condition));
    StyleStore store(dm->ParamDatabase());
    // Starts at zero, which is none of the expected steps, so a match shows that the call set it
    // before throwing.
    MarkStep reached{};
    QVERIFY_THROWS_EXCEPTION(mp::Failure, store.MarkWindowStyleInUse("Dark", mp::clRed, mp::clRed, reached));
    QCOMPARE(int(reached), step);
    QCOMPARE(styleRows(f->paramPath(), "InterfaceColorParams"), before);
    // Customized was in use before the call; its cleared flag must come back with the rollback.
    QCOMPARE(stylesInUse(f->paramPath(), "InterfaceColorParams"), QStringList({"Customized"}));
}

void TestStyleStore::savesEditorValuesAllOrNone()
{
    StyleStore store(dm->ParamDatabase());
    const QVector<mp::StyleValue> values = {
        {"Color", "clRed"}, {"SelectedColor.BackAlpha", "120"}, {"注释:Comment", "$00123456"}};
    store.SaveEditorStyleValues(mp::PascalTable, " LIGHT", values);
    const QStringList light = styleRowsOf(f->paramPath(), "Pascal", "Light");
    QVERIFY(light.contains("Light|Color|clRed|"));
    QVERIFY(light.contains("Light|SelectedColor.BackAlpha|120|"));
    QVERIFY(light.contains("Light|注释:Comment|$00123456|"));
    QVERIFY(styleRowsOf(f->paramPath(), "Pascal", "Dark").contains("Dark|Color|$00322F2D|1"));

    // Taken after the first save, so the rows to be kept are the ones just written, with Color at
    // clRed.
    const QStringList before = styleRows(f->paramPath(), "Pascal");
    injectIntoParams(failingTrigger("t", "BEFORE UPDATE", "Pascal", "NEW.NAME = '注释:Comment'"));
    // Color passes the trigger and only the second name is refused; a clBlue left in the table
    // would show a half-finished save.
    const QVector<mp::StyleValue> next = {{"Color", "clBlue"}, {"注释:Comment", "clRed"}};
    QVERIFY_THROWS_EXCEPTION(mp::Failure, store.SaveEditorStyleValues(mp::PascalTable, "Light", next));
    QCOMPARE(styleRows(f->paramPath(), "Pascal"), before);
}

QTEST_MAIN(TestStyleStore)
#include "tst_style_store.moc"
