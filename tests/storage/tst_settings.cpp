/*
 * Checks how settings travel between the database and the running program: the defaults, the round
 * trip of each value, the reading of odd or broken values, and the saving of window positions.
 * Most tests let DmFixture create a database, change it through restartWith or the module's own
 * store methods, and then compare AppParams, EditorStyle or the table rows. Loading runs in a
 * fixed order, AppParams, window colours, then Pascal, and stops at the first unreadable value;
 * several expected values depend on that. Errors are seen as messages collected by the fake
 * prompter.
 */
#include "storage/colour_text.h"
#include "storage/param_tables.h"
#include "storage/style_store.h"
#include "support/dm_fixture.h"
#include "support/notebook_builder.h"

#include <QSignalSpy>
#include <QtTest>

using namespace mp;
using namespace mp::test;

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void defaultRowsLoad();
    void everySettingHasItsDefaultRow();
    void everySettingRoundTrips_data();
    void everySettingRoundTrips();
    void everyEditorStyleValueRoundTrips_data();
    void everyEditorStyleValueRoundTrips();
    void keysMatchTrimmedIgnoringCase();
    void booleanReading_data();
    void booleanReading();
    void failuresStopTheLoad_data();
    void failuresStopTheLoad();
    void styleInUseChoice_data();
    void styleInUseChoice();
    void saveWindowParamsClamps_data();
    void saveWindowParamsClamps();
    void saveWindowParamsInsertsMissingRow();
    void saveParamValueReportsFailures();
    void listsWindowStyleNames();
    void unopenableParamDatabaseEnds();

private:
    // Creates the defaults, runs statements on the file, then starts again.
    static void restartWith(DmFixture &f, const QStringList &statements);
};

// Takes the fixture through two starts with the edits between them. The module is destroyed before
// the file is changed, and the messages are cleared so that callers see only those of the second
// start. The result of that start is not checked here, because some callers provoke a failed load
// and look at its traces themselves.
void TestSettings::restartWith(DmFixture &f, const QStringList &statements)
{
    QVERIFY(f.create());
    f.destroy();
    {
        NotebookBuilder db(f.paramPath());
        db.exec("DROP TABLE BOOK");
        for (const QString &sql : statements)
            db.exec(sql);
    }
    f.fakes.prompter.messages.clear();
    f.create();
}

void TestSettings::defaultRowsLoad()
{
    DmFixture f;
    QVERIFY(f.create());
    const TAppParams &p = f.module->AppParams;
    QCOMPARE(p.DataBasePathName, QString("NULL"));
    QCOMPARE(p.Left, 0);
    QCOMPARE(p.Top, 0);
    QCOMPARE(p.Width, 1600);
    QCOMPARE(p.Height, 900);
    QCOMPARE(p.WindowScale, 100);
    QCOMPARE(p.TreeviewFontSize, 11);
    QCOMPARE(p.TreeviewWdith, 400);
    QCOMPARE(p.ToolBarShowCaption, true);
    QCOMPARE(p.SynEditBlockIndent, 4);
    QCOMPARE(p.SynEditFontSize, 11);
    // These come from the Customized rows, the window style marked as in use in a new database,
    // while the editor values further down come from Dark.
    QCOMPARE(p.WindowBackgroundColor, clSilver);
    QCOMPARE(p.WindowFontColor, clGray);

    // The Pascal style "Dark".
    const TEditorStyleValues &s = f.module->EditorStyle;
    QCOMPARE(s.syntaxColor(PascalAttribute::Asm), 0x00D0E3F0);
    QCOMPARE(s.syntaxColor(PascalAttribute::CaseLabel), clNone);
    QCOMPARE(s.syntaxColor(PascalAttribute::Comment), 0x0084E7BC);
    QCOMPARE(s.syntaxColor(PascalAttribute::String), 0x00FFAA7F);
    QCOMPARE(s.syntaxColor(PascalAttribute::Symbol), 0x00F0F9FF);
    QCOMPARE(s[EditorValue::TabWidth], 4);
    QCOMPARE(s[EditorValue::Color], 0x00322F2D);
    QCOMPARE(s[EditorValue::GutterColor], 0x00322F2D);
    QCOMPARE(s[EditorValue::BracketMatchBackground], 0x00FF00FF);
    QCOMPARE(s[EditorValue::BracketMatchBackAlpha], 150);
    QCOMPARE(s[EditorValue::BracketMatchForeground], 0x0000FFFF);
    QCOMPARE(s[EditorValue::LineHighlightBackground], clScrollBar);
    QCOMPARE(s[EditorValue::LineHighlightBackAlpha], 80);
    QCOMPARE(s[EditorValue::SelectedBackground], 0x00B35900);
    QCOMPARE(s[EditorValue::SelectedBackAlpha], 120);
    QCOMPARE(s[EditorValue::SelectedForeground], 0x00FDFDFD);

    // The spy is attached after create(), so it misses the load done at start; the one signal it
    // counts belongs to the explicit reload below.
    QSignalSpy coloured(f.module.get(), &Tdm::PascalColorsLoaded);
    f.module->BL_ReadParamsFillPropertyValue();
    QCOMPARE(coloured.count(), 1);
    QVERIFY(f.fakes.prompter.messages.isEmpty());
}

void TestSettings::everySettingHasItsDefaultRow()
{
    DmFixture f;
    QVERIFY(f.create());
    // The program's own table is created, with its default rows, when one of
    // its settings is first stored (here with its default value).
    QVERIFY(!mp::test::tableNames(f.paramPath()).contains(OwnParamsTable));
    const auto &keys = appParamKeys();
    for (const AppParamKey &key : keys)
        if (key.Table() == OwnParamsTable) {
            QCOMPARE(f.module->StoreAppParam(key.field, QString::fromUtf8(key.defaultValue)), 1);
            break;
        }
    // The keys of both tables stand in one list, so `row` counts only those of the table being
    // checked. Because each ID must equal row + 1, the order of the keys is also the order of the
    // default rows: a key put in the middle shifts the IDs after it.
    for (const QString &table : {AppParamsTable, OwnParamsTable}) {
        const auto rows = readTable(f.paramPath(), table);
        int row = 0;
        for (const AppParamKey &key : keys) {
            if (key.Table() != table)
                continue;
            // ID, CurrentUse, LanguageName, NAME, Value, InUse, Comment
            QVERIFY(row < rows.size());
            QCOMPARE(rows.at(row).at(0), QString::number(row + 1));
            QCOMPARE(rows.at(row).at(3), key.Name());
            QCOMPARE(rows.at(row).at(4), QString::fromUtf8(key.defaultValue));
            QCOMPARE(rows.at(row).at(6), QString::fromUtf8(key.comment));
            // The load puts the default into the setting's field.
            QCOMPARE(key.Text(f.module->AppParams), QString::fromUtf8(key.defaultValue));
            // Addresses are compared, not contents: the lookup by field must return the element of
            // the list itself, which also rules out two keys for one field.
            QCOMPARE(&appParamKey(key.field), &key);
            ++row;
        }
        // No row without a key may be left over at the end.
        QCOMPARE(row, rows.size());
    }
}

void TestSettings::everySettingRoundTrips_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("stored");
    const auto &keys = appParamKeys();
    // The index is passed on instead of the key, so the test fetches the key again from the same
    // list. The stored text must differ from the default and still be valid: a default of 11
    // becomes 14, or the setting's maximum if that is lower.
    for (size_t i = 0; i < keys.size(); ++i) {
        const AppParamKey &key = keys[i];
        QString stored;
        if (std::holds_alternative<QString TAppParams::*>(key.field))
            stored = QStringLiteral("/tmp/other notebook.db");
        else if (std::holds_alternative<bool TAppParams::*>(key.field))
            stored = QLatin1String(key.defaultValue) == QLatin1String("False") ? QStringLiteral("True")
                                                                               : QStringLiteral("False");
        else // an integer other than the default, within the setting's range
            stored = QString::number(qMin(QString::fromLatin1(key.defaultValue).toInt() + 3, key.maximum));
        QTest::newRow(key.name) << int(i) << stored;
    }
}

void TestSettings::everySettingRoundTrips()
{
    QFETCH(int, index);
    QFETCH(QString, stored);
    const AppParamKey &key = appParamKeys().at(size_t(index));
    // Guards the choice of the value: a setting whose default already is its maximum would get the
    // default again, and the round trip would prove nothing.
    QVERIFY(stored != QString::fromUtf8(key.defaultValue));
    DmFixture f;
    QVERIFY(f.create());
    // The field is the pointer to the member in TAppParams, which is enough for the module to find
    // the table and the name to write to.
    QCOMPARE(f.module->StoreAppParam(key.field, stored), 1);
    f.create(); // the next start reads it back
    QVERIFY(f.fakes.prompter.messages.isEmpty());
    QCOMPARE(key.Text(f.module->AppParams), stored);

    // Only this setting changed.
    for (const AppParamKey &other : appParamKeys())
        if (&other != &key)
            QCOMPARE(other.Text(f.module->AppParams), QString::fromUtf8(other.defaultValue));
}

void TestSettings::everyEditorStyleValueRoundTrips_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<qint32>("value");
    const auto &keys = editorStyleKeys();
    // Plain numbers get 7 and colours get 0x00123456, so each kind goes through its own text form.
    for (size_t i = 0; i < keys.size(); ++i)
        QTest::newRow(keys[i].name) << int(i) << (keys[i].integer ? qint32(7) : qint32(0x00123456));
}

void TestSettings::everyEditorStyleValueRoundTrips()
{
    QFETCH(int, index);
    QFETCH(qint32, value);
    const EditorStyleKey &key = editorStyleKeys().at(size_t(index));
    DmFixture f;
    QVERIFY(f.create());
    // Loaded from the style in use, "Dark".
    QCOMPARE(key.In(f.module->EditorStyle), key.FromText(QString::fromUtf8(key.dark)));

    // Written straight to the database, past the module. EditorStyle therefore still holds the old
    // value until the reload on the next line.
    StyleStore(f.module->ParamDatabase()).SaveEditorStyleValues(PascalTable, "Dark", {{key.Name(), key.Text(value)}});
    f.module->BL_ReadParamsFillPropertyValue();
    QVERIFY(f.fakes.prompter.messages.isEmpty());
    QCOMPARE(key.In(f.module->EditorStyle), value);
    // The other values must still be Dark's defaults, so neither the save nor the reload may touch
    // a neighbouring key.
    for (const EditorStyleKey &other : editorStyleKeys())
        if (&other != &key)
            QCOMPARE(other.In(f.module->EditorStyle), other.FromText(QString::fromUtf8(other.dark)));
}

void TestSettings::keysMatchTrimmedIgnoringCase()
{
    DmFixture f;
    // Names are trimmed and compared without case, but a text value keeps its blanks. For Top
    // there are two rows, the default 0 and the added 33, and the later one counts.
    restartWith(f, {"UPDATE AppParams SET NAME = ' width ', Value = '1200' WHERE NAME = 'Width'",
                    "UPDATE AppParams SET NAME = 'HEIGHT', Value = '700' WHERE NAME = 'Height'",
                    // A later row for the same key wins.
                    "INSERT INTO AppParams (NAME, Value) VALUES ('top', '33')",
                    "UPDATE AppParams SET Value = '  /tmp/a b.db ' WHERE NAME = 'DataBasePathName'"});
    QCOMPARE(f.module->AppParams.Width, 1200);
    QCOMPARE(f.module->AppParams.Height, 700);
    QCOMPARE(f.module->AppParams.Top, 33);
    QCOMPARE(f.module->AppParams.DataBasePathName, QString("  /tmp/a b.db ")); // text, unchanged
}

void TestSettings::booleanReading_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("value");
    // The words are accepted in full or as a single letter and in either case. Unlike a name the
    // value is not trimmed, so a blank in front makes it false, and the digit 1 does not mean
    // true.
    QTest::newRow("True") << "True" << true;
    QTest::newRow("yes") << "yes" << true;
    QTest::newRow("t") << "t" << true;
    QTest::newRow("1") << "1" << false;
    QTest::newRow("False") << "False" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("leading blank") << " True" << false;
}

void TestSettings::booleanReading()
{
    QFETCH(QString, stored);
    QFETCH(bool, value);
    DmFixture f;
    restartWith(f, {QString("UPDATE AppParams SET Value = '%1' WHERE NAME = 'ToolBarShowCaption'").arg(stored)});
    QCOMPARE(f.module->AppParams.ToolBarShowCaption, value);
}

void TestSettings::failuresStopTheLoad_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("message");
    // The four expected values show how far the load came. A 0 for the numbers, or clWhite for the
    // background, is the built-in value of something that was never read.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<qint32>("background");
    QTest::addColumn<qint32>("asmColor"); // read before the failing row

    const QString appHead = " 读取 AppParams 数据表中的参数时发生了错误 \r\n";
    const QString pascalHead = " 读取 Pascal 数据表中的参数时发生了错误 \r\n";
    const QString otherHead = " 在 Tdm.__BL_ReadParamsFillPropertyValue 例程中发生了其它错误 \r\n";

    // Width itself stays 0 as well, because the failing value is not taken over in part: 1600px
    // does not become 1600.
    QTest::newRow("letters after width") // rows after Width are not read
        << QStringList({"UPDATE AppParams SET Value = '1600px' WHERE NAME = 'Width'"}) << appHead << 0 << 0 << clWhite
        << 0;
    // ID 10 is the font row of the style in use. The background in ID 9 was read just before,
    // hence clSilver, and the Pascal step was not reached, hence 0.
    QTest::newRow("unreadable window colour")
        << QStringList({"UPDATE InterfaceColorParams SET Value = 'clOrange' WHERE ID = 10"}) << otherHead << 1600 << 900
        << clSilver << 0;
    // Dark starts at ID 24 with the assembler colour, so that one is loaded before ID 26 fails.
    // The blank after the colour name is enough to make it unreadable.
    QTest::newRow("Pascal colour with trailing blank")
        << QStringList({"UPDATE Pascal SET Value = 'clGreen ' WHERE ID = 26"}) << pascalHead << 1600 << 900 << clSilver
        << 0x00D0E3F0;
    QTest::newRow("Pascal tab width not a number") << QStringList({"UPDATE Pascal SET Value = 'four' WHERE ID = 36"})
                                                   << pascalHead << 1600 << 900 << clSilver << 0x00D0E3F0;
}

void TestSettings::failuresStopTheLoad()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, message);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(qint32, background);
    QFETCH(qint32, asmColor);
    DmFixture f;
    restartWith(f, statements);
    // Exactly one message: after a failure the remaining steps are skipped and do not report
    // anything of their own.
    QCOMPARE(f.fakes.prompter.messages.size(), 1);
    QVERIFY2(f.fakes.prompter.messages.first().startsWith(message), qPrintable(f.fakes.prompter.messages.first()));
    QVERIFY(f.fakes.prompter.messages.first().size() > message.size()); // the failure's own text follows
    QCOMPARE(f.module->AppParams.Width, width);
    QCOMPARE(f.module->AppParams.Height, height);
    QCOMPARE(f.module->AppParams.WindowBackgroundColor, background);
    QCOMPARE(f.module->EditorStyle.syntaxColor(PascalAttribute::Asm), asmColor);
    QCOMPARE(f.module->EditorStyle[EditorValue::Color], 0); // after the failing row: never read

    // The highlighter is coloured only when the Pascal step finishes.
    QSignalSpy coloured(f.module.get(), &Tdm::PascalColorsLoaded);
    // The bad row is still in the file, so this reload stops at the same place and never gets to
    // the signal.
    f.module->BL_ReadParamsFillPropertyValue();
    QCOMPARE(coloured.count(), 0);
}

void TestSettings::styleInUseChoice_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<qint32>("background");
    QTest::addColumn<qint32>("font");
    // With no mark at all the colours are clWhite and clBlack, the built-in values, and no message
    // appears.
    QTest::newRow("no style in use") << QStringList({"UPDATE InterfaceColorParams SET InUse = ''"}) << clWhite
                                     << clBlack;
    // IDs 9 and 10 are still marked, so two styles claim to be in use. The mark on ID 3 comes
    // first and Light is loaded.
    QTest::newRow("lower ID wins") << QStringList({"UPDATE InterfaceColorParams SET InUse = '1' WHERE ID = 3"})
                                   << clWhite << clBlack; // "Light"
    QTest::newRow("blanks around hex") << QStringList(
        {"UPDATE InterfaceColorParams SET Value = '  $00D4FFCA  ' WHERE ID = 9"})
                                       << qint32(0x00D4FFCA) << clGray;
    // Only ID 2 is marked, one of Dark's two rows, yet both colours of Dark are loaded: the mark
    // selects the style, not the single row.
    QTest::newRow("one marked row is enough")
        << QStringList({"UPDATE InterfaceColorParams SET InUse = '' WHERE ID IN (9, 10)",
                        "UPDATE InterfaceColorParams SET InUse = '1' WHERE ID = 2"})
        << qint32(0x00393939) << qint32(0x00C9C9C9);
}

void TestSettings::styleInUseChoice()
{
    QFETCH(QStringList, statements);
    QFETCH(qint32, background);
    QFETCH(qint32, font);
    DmFixture f;
    restartWith(f, statements);
    QVERIFY(f.fakes.prompter.messages.isEmpty());
    QCOMPARE(f.module->AppParams.WindowBackgroundColor, background);
    QCOMPARE(f.module->AppParams.WindowFontColor, font);
}

void TestSettings::saveWindowParamsClamps_data()
{
    // clang-format off
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    // The fake screen is 1920 by 1080. A window 500 over the left edge is moved back to 0, while
    // one 300 over it may stay in the next row.
    QTest::newRow("far left") << QRect(-500, 10, 1200, 800) << "0" << "10";
    QTest::newRow("a third over the left edge") << QRect(-300, 10, 1200, 800) << "-300" << "10";
    // 800 + 1200 passes the right edge at 1920, so the window is pushed left to 1920 - 1200 = 720.
    QTest::newRow("over the right edge") << QRect(800, 10, 1200, 800) << "720" << "10";
    // 400 + 900 = 1300 is far below the lower edge at 1080, so the top becomes 1080 - 900 = 180.
    QTest::newRow("too low") << QRect(0, 400, 1200, 900) << "0" << "180";
    // 230 + 900 = 1130 is 50 past the lower edge, which is still tolerated, so the top is kept.
    QTest::newRow("low but within 60") << QRect(0, 230, 1200, 900) << "0" << "230";
    QTest::newRow("above the top") << QRect(0, -5, 1200, 900) << "0" << "0";
    // clang-format on
}

void TestSettings::saveWindowParamsClamps()
{
    QFETCH(QRect, window);
    QFETCH(QString, left);
    QFETCH(QString, top);
    DmFixture f;
    f.fakes.screen.size = QSize(1920, 1080);
    QVERIFY(f.create());
    // Changed in memory only. SaveWindowParams does not write this setting, so the table must
    // still say 4 at the end, whereas the caption switch on the next line is saved along with the
    // window.
    f.module->AppParams.SynEditBlockIndent = 8;
    f.module->AppParams.ToolBarShowCaption = false;
    // The members are left, top, width, height and the width of the tree view.
    f.module->SaveWindowParams({window.x(), window.y(), window.width(), window.height(), 333});
    QVERIFY(f.fakes.prompter.messages.isEmpty());

    QMap<QString, QString> stored;
    for (const QStringList &row : readTable(f.paramPath(), "AppParams"))
        stored[row.at(3)] = row.at(4);
    QCOMPARE(stored.value("Left"), left);
    QCOMPARE(stored.value("Top"), top);
    QCOMPARE(stored.value("Width"), QString::number(window.width()));
    QCOMPARE(stored.value("Height"), QString::number(window.height()));
    QCOMPARE(stored.value("ToolBarShowCaption"), QString("False"));
    QCOMPARE(stored.value("TreeviewWdith"), QString("333"));
    QCOMPARE(stored.value("SynEditBlockIndent"), QString("4"));
    // Eleven rows as before: existing rows are updated, and none is added beside them.
    QCOMPARE(readTable(f.paramPath(), "AppParams").size(), 11);
}

void TestSettings::saveWindowParamsInsertsMissingRow()
{
    DmFixture f;
    restartWith(f, {"DELETE FROM AppParams WHERE NAME = 'Left'"});
    f.module->SaveWindowParams({42, 0, 1200, 800, 400});
    const auto rows = readTable(f.paramPath(), "AppParams");
    // The ten rows left after the deletion plus the inserted one.
    QCOMPARE(rows.size(), 11);
    // The new row gets the name in lower case and no comment. Loading still finds it, because
    // names are compared without case.
    QCOMPARE(rows.last().at(3), QString("left"));
    QCOMPARE(rows.last().at(4), QString("42"));
    QCOMPARE(rows.last().at(6), QString("<NULL>"));
}

void TestSettings::saveParamValueReportsFailures()
{
    DmFixture f;
    QVERIFY(f.create());
    f.module->SaveParamValue("NoSuchTable", "Width", "1");
    // The check for an existing record fails first, and the insert is then not tried; otherwise
    // there would be a second message.
    QCOMPARE(f.fakes.prompter.messages.size(), 1);
    QVERIFY(f.fakes.prompter.messages.first().startsWith(
        " 判断 NoSuchTable 数据表中 Width 记录是否存在时发生了错误 \r\nno such table: NoSuchTable"));

    // An insert that fails: the table's CHECK constraint refuses the value.
    {
        NotebookBuilder db(f.paramPath());
        db.exec("CREATE TABLE Strict (NAME TEXT, VALUE TEXT CHECK (VALUE <> 'x'))");
    }
    // The new table is empty, so the check passes and finds no record, and the save goes on to an
    // insert, which the constraint refuses.
    f.module->SaveParamValue("Strict", "Key", "x");
    QCOMPARE(f.fakes.prompter.messages.size(), 2);
    QVERIFY(f.fakes.prompter.messages.last().startsWith(" 在 Strict 数据表中插入 Key 记录时发生了错误 \r\n"));
    QVERIFY(readTable(f.paramPath(), "Strict").isEmpty());
}

void TestSettings::listsWindowStyleNames()
{
    DmFixture f;
    QVERIFY(f.create());
    QStringList names{"kept"};
    f.module->ListWindowStyleNames(names);
    // Names are appended, so the entry already in the list stays in front. Each style has two rows
    // in the table but is listed once, in the order of the rows.
    QCOMPARE(names, QStringList({"kept", "Dark", "Light", "LightBlue", "LightGreen", "Customized"}));
}

void TestSettings::unopenableParamDatabaseEnds()
{
    DmFixture f;
    // A folder where the file should be: SQLite cannot open it.
    QDir().mkpath(f.paramPath());
    QVERIFY(!f.create());
    // A database that cannot be opened is treated like a failed table: one message, an exit
    // request with code 1, and no settings loaded.
    QCOMPARE(f.fakes.environment.exitRequests, QList<int>({1}));
    QCOMPARE(f.fakes.prompter.messages.size(), 1);
    QCOMPARE(f.module->AppParams.Width, 0);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
