/*
 * Checks how the settings database comes into being at program start: where the file goes, which
 * tables and default rows it gets, what later starts repair or leave alone, and how a failed table
 * ends the program. Each test owns a DmFixture and treats create() as one start, then reads the
 * file back with tableNames and readTable or looks at the values loaded into f.module. Where a
 * damaged or prepared file is needed, NotebookBuilder edits it inside a block, so that the builder
 * is gone before the next create(). A function ending in _data supplies the rows for the test of
 * the same name.
 */
#include "storage/colour_text.h"
#include "storage/syntax_catalogue.h"
#include "support/dm_fixture.h"
#include "support/notebook_builder.h"

#include <QtTest>

using namespace mp::test;

class TestParamDatabase : public QObject {
    Q_OBJECT
private slots:
    void firstStartCreatesFolderAndDefaultRows();
    void secondStartChangesNothing();
    void missingTableIsCreatedAlone();
    void existingTableMatchesIgnoringCase();
    void lostScratchWindowStyleIsRestored_data();
    void lostScratchWindowStyleIsRestored();
    void failedTableEndsTheProgram_data();
    void failedTableEndsTheProgram();
    void pathFollowsProgramNameAndProfile_data();
    void pathFollowsProgramNameAndProfile();
    void notebookConnectionIsPreparedClosed();
};

// How a NULL column appears in the expected rows. It is distinct from an empty text, and also from
// the plain word NULL that the first AppParams row holds as its Value.
static const QString N = QStringLiteral("<NULL>");

void TestParamDatabase::firstStartCreatesFolderAndDefaultRows()
{
    DmFixture f;
    QVERIFY(!QFileInfo::exists(f.fakes.environment.config + "/brightloom"));
    QVERIFY(f.create());
    QVERIFY(f.fakes.prompter.messages.isEmpty());
    QVERIFY(f.fakes.environment.exitRequests.isEmpty());
    QVERIFY(QFileInfo::exists(f.paramPath()));
    QCOMPARE(tableNames(f.paramPath()), QStringList({"AppParams", "InterfaceColorParams", "Java", "Pascal"}));

    const auto app = readTable(f.paramPath(), "AppParams");
    QCOMPARE(app.size(), 11);
    // ID, CurrentUse, LanguageName, NAME, Value, InUse, Comment
    QCOMPARE(app.at(0), QStringList({"1", N, N, "DataBasePathName", "NULL", N, "数据库路径名称"}));
    QCOMPARE(app.at(3), QStringList({"4", N, N, "Width", "1600", N, "主窗体宽度"}));
    QCOMPARE(app.at(8), QStringList({"9", N, N, "ToolBarShowCaption", "True", N, "工具条按钮显示文本"}));
    QCOMPARE(app.at(10), QStringList({"11", N, N, "SynEditFontSize", "11", N, "编辑器字体大小"}));

    const auto window = readTable(f.paramPath(), "InterfaceColorParams");
    // In the rows checked here a style's background comes before its font. IDs 9 and 10 carry the
    // mark 1 in InUse, so Customized is the style a first start loads.
    QCOMPARE(window.size(), 10);
    QCOMPARE(window.at(0), QStringList({"1", "Dark", "", "WindowBackgroundColor", "$00393939", "", "界面背景颜色"}));
    QCOMPARE(window.at(3), QStringList({"4", "Light", "", "WindowFontColor", "clBlack", "", "界面字体颜色"}));
    QCOMPARE(window.at(8),
             QStringList({"9", "Customized", "", "WindowBackgroundColor", "clSilver", "1", "界面背景颜色"}));
    QCOMPARE(window.at(9), QStringList({"10", "Customized", "", "WindowFontColor", "clGray", "1", "界面字体颜色"}));

    const auto pascal = readTable(f.paramPath(), "Pascal");
    // The table holds three styles of 23 rows each: IDs 1 to 23 are Light, 24 to 46 Dark, 47 to 69
    // Customized. An index is the ID minus one, so at(45) is ID 46, the last Dark row.
    QCOMPARE(pascal.size(), 69);
    QCOMPARE(pascal.at(0), QStringList({"1", "Light", N, "汇编:ASM", "clWhite", "", N}));
    QCOMPARE(pascal.at(23), QStringList({"24", "Dark", N, "汇编:ASM", "$00D0E3F0", "1", N}));
    QCOMPARE(pascal.at(45), QStringList({"46", "Dark", N, "SelectedColor.Foreground", "$00FDFDFD", "1", N}));
    QCOMPARE(pascal.at(56), QStringList({"57", "Customized", N, "字符串:String", "clblue", "", N}));
    QCOMPARE(pascal.at(68), QStringList({"69", "Customized", N, "SelectedColor.Foreground", "$00FDFDFD", "", N}));
    // Column 5 is InUse. The whole Dark block, indexes 23 to 45, must be marked and nothing
    // outside it, so a block that shifts by one row fails here.
    for (int i = 0; i < 69; ++i)
        QCOMPARE(pascal.at(i).at(5), QString(i >= 23 && i < 46 ? "1" : ""));

    const auto java = readTable(f.paramPath(), "Java");
    QCOMPARE(java.size(), 9);
    QCOMPARE(java.at(0), QStringList({"1", "Light", N, "注释:Annotation", "$0022E763", "1", N}));
    QCOMPARE(java.at(8), QStringList({"9", "Light", N, "符号:Symbol", "$000A08FF", "", N}));
}

void TestParamDatabase::secondStartChangesNothing()
{
    DmFixture f;
    QVERIFY(f.create());
    QFile file(f.paramPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Bytes are compared rather than rows, so a rewrite that leaves the same rows behind can still
    // be noticed.
    const QByteArray before = file.readAll();
    file.close();
    QVERIFY(f.create());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestParamDatabase::missingTableIsCreatedAlone()
{
    DmFixture f;
    QVERIFY(f.create());
    // The module lets go of the file before it is edited from outside; the edits then count as
    // something that happened between two starts.
    f.destroy();
    {
        NotebookBuilder db(f.paramPath());
        db.exec("DROP TABLE Java");
        // NotebookBuilder leaves a BOOK table in the file it opens. It has to go, because the
        // settings database is compared by its exact list of tables in other tests and has no such
        // table itself.
        db.exec("DROP TABLE BOOK");
        // The changed value and the deleted row show that a table which exists is not refilled,
        // although Java is rebuilt in the same start. Width must load as 1234, not return to 1600.
        db.exec("UPDATE AppParams SET Value = '1234' WHERE NAME = 'Width'");
        db.exec("DELETE FROM AppParams WHERE NAME = 'Height'");
    }
    QVERIFY(f.create());
    QCOMPARE(readTable(f.paramPath(), "Java").size(), 9);
    const auto app = readTable(f.paramPath(), "AppParams");
    QCOMPARE(app.size(), 10); // the deleted row is not restored
    QCOMPARE(f.module->AppParams.Width, 1234);
    QCOMPARE(f.module->AppParams.Height, 0); // no row: the built-in value stays
}

void TestParamDatabase::existingTableMatchesIgnoringCase()
{
    DmFixture f;
    // SQLite creates a missing file but not a missing folder, so the folder has to exist before
    // the builder opens the database.
    QDir().mkpath(QFileInfo(f.paramPath()).path());
    {
        NotebookBuilder db(f.paramPath());
        db.exec("DROP TABLE BOOK");
        // SQLite compares table names without regard to case. A start that looked for the exact
        // spelling AppParams would try to create it and fail, because appparams already takes the
        // name.
        db.exec("CREATE TABLE appparams (ID INTEGER PRIMARY KEY AUTOINCREMENT, CurrentUse TEXT, "
                "LanguageName TEXT, NAME TEXT, Value TEXT, InUse TEXT, Comment TEXT)");
        db.exec("INSERT INTO appparams (NAME, Value) VALUES ('Width', '800')");
    }
    QVERIFY(f.create());
    QVERIFY(f.fakes.prompter.messages.isEmpty());
    // The old spelling is kept and no second table appears beside it. The list is case-sensitive
    // in its order, which puts the lower-case name after Pascal.
    QCOMPARE(tableNames(f.paramPath()), QStringList({"InterfaceColorParams", "Java", "Pascal", "appparams"}));
    QCOMPARE(readTable(f.paramPath(), "appparams").size(), 1);
    QCOMPARE(f.module->AppParams.Width, 800);
}

void TestParamDatabase::lostScratchWindowStyleIsRestored_data()
{
    // What another program (or an older version) did to the profile.
    QTest::addColumn<QStringList>("damage");
    // The rows of the scratch style afterwards: CurrentUse|NAME|Value|InUse.
    QTest::addColumn<QStringList>("scratchRows");
    // The colours the module should hold after the restart: those of the marked style, or clWhite
    // and clBlack when the damage removed the only marked rows.
    QTest::addColumn<qint32>("background");
    QTest::addColumn<qint32>("font");
    const QString silver = "Customized|WindowBackgroundColor|clSilver|";
    const QString gray = "Customized|WindowFontColor|clGray|";
    // Restored rows are not marked: the style in use stays as it was.
    QTest::newRow("both rows gone, none in use")
        << QStringList{"DELETE FROM InterfaceColorParams WHERE CurrentUse = 'Customized'"} << QStringList{silver, gray}
        << mp::clWhite << mp::clBlack;
    // Marking Dark in the second statement gives the start a style to load, so its own two colours
    // are expected even though the Customized rows come back.
    QTest::newRow("both rows gone, Dark in use")
        << QStringList{"DELETE FROM InterfaceColorParams WHERE CurrentUse = 'Customized'",
                       "UPDATE InterfaceColorParams SET InUse = '1' WHERE CurrentUse = 'Dark'"}
        << QStringList{silver, gray} << qint32(0x00393939) << qint32(0x00C9C9C9);
    // The order of the statements matters: with the font row already deleted, the UPDATE reaches
    // only the background row. That row keeps clRed and its mark, the font row returns unmarked
    // with clGray, and one marked row is enough to load both.
    QTest::newRow("font row gone")
        << QStringList{"DELETE FROM InterfaceColorParams WHERE CurrentUse = 'Customized' AND NAME = 'WindowFontColor'",
                       "UPDATE InterfaceColorParams SET Value = 'clRed' WHERE CurrentUse = 'Customized'"}
        << QStringList{"Customized|WindowBackgroundColor|clRed|1", gray} << mp::clRed << mp::clGray;
    // The leading blank and the small c still count as the same style, so no rows are added and
    // the stored spelling stays.
    QTest::newRow("stored in other case: kept as it is")
        << QStringList{"UPDATE InterfaceColorParams SET CurrentUse = ' customized' WHERE CurrentUse = 'Customized'"}
        << QStringList{" customized|WindowBackgroundColor|clSilver|1", " customized|WindowFontColor|clGray|1"}
        << mp::clSilver << mp::clGray;
}

void TestParamDatabase::lostScratchWindowStyleIsRestored()
{
    QFETCH(QStringList, damage);
    QFETCH(QStringList, scratchRows);
    QFETCH(qint32, background);
    QFETCH(qint32, font);
    DmFixture f;
    QVERIFY(f.create());
    f.destroy();
    {
        NotebookBuilder db(f.paramPath());
        db.exec("DROP TABLE BOOK");
        for (const QString &sql : damage)
            db.exec(sql);
    }
    QVERIFY(f.create());
    QVERIFY(f.fakes.prompter.messages.isEmpty());
    // Rows are picked by a trimmed, case-blind comparison but joined exactly as stored. The odd
    // spelling is therefore found and also checked, and a wrongly added second pair would show up
    // as extra entries.
    QStringList rows;
    for (const QStringList &row : readTable(f.paramPath(), "InterfaceColorParams"))
        if (row.at(1).trimmed().compare("customized", Qt::CaseInsensitive) == 0)
            rows << QStringList{row.at(1), row.at(3), row.at(4), row.at(5)}.join('|');
    QCOMPARE(rows, scratchRows);
    // A restored row looks like a default row: empty language, its comment.
    for (const QStringList &row : readTable(f.paramPath(), "InterfaceColorParams")) {
        QCOMPARE(row.at(2), QString(""));
        QCOMPARE(row.at(6), QString(row.at(3) == "WindowBackgroundColor" ? "界面背景颜色" : "界面字体颜色"));
    }
    QCOMPARE(f.module->AppParams.WindowBackgroundColor, background);
    QCOMPARE(f.module->AppParams.WindowFontColor, font);
    // Restored once: the next start finds the style whole.
    const int count = readTable(f.paramPath(), "InterfaceColorParams").size();
    QVERIFY(f.create());
    QCOMPARE(readTable(f.paramPath(), "InterfaceColorParams").size(), count);
}

void TestParamDatabase::failedTableEndsTheProgram_data()
{
    QTest::addColumn<QString>("blocker"); // statement that makes one table fail
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("tablesAfter");
    // A view occupies the name without being a table: the start sees no such table, tries to
    // create it and is refused by SQLite. Views do not count in tablesAfter, hence the empty list
    // here.
    QTest::newRow("AppParams") << "CREATE VIEW AppParams AS SELECT 1"
                               << "在创建应用程序的参数时发生了错误. " << QStringList();
    // The lists in this and the next row show the order of creation: AppParams,
    // InterfaceColorParams, Pascal, Java. Tables made before the failure stay, later ones are not
    // attempted.
    QTest::newRow("Pascal") << "CREATE VIEW Pascal AS SELECT 1"
                            << "在创建 Pascal 语言的语法颜色和编辑器颜色的参数时发生了错误. "
                            << QStringList({"AppParams", "InterfaceColorParams"});
    QTest::newRow("Java") << "CREATE VIEW Java AS SELECT 1"
                          << "在创建 Java 语言的语法颜色的参数时发生了错误. "
                          << QStringList({"AppParams", "InterfaceColorParams", "Pascal"});
}

void TestParamDatabase::failedTableEndsTheProgram()
{
    QFETCH(QString, blocker);
    QFETCH(QString, message);
    QFETCH(QStringList, tablesAfter);
    DmFixture f;
    QDir().mkpath(QFileInfo(f.paramPath()).path());
    {
        NotebookBuilder db(f.paramPath());
        db.exec("DROP TABLE BOOK");
        db.exec(blocker);
    }
    QVERIFY(!f.create());
    // One exit request with code 1 and one message: the first failure stops the start, so no later
    // table reports an error of its own.
    QCOMPARE(f.fakes.environment.exitRequests, QList<int>({1}));
    QCOMPARE(f.fakes.prompter.messages.size(), 1);
    QVERIFY2(f.fakes.prompter.messages.first().startsWith(message + "\n\r"),
             qPrintable(f.fakes.prompter.messages.first()));
    // This part comes from SQLite itself and follows the program's own sentence and the line
    // break.
    QVERIFY(f.fakes.prompter.messages.first().contains("already exists"));
    QVERIFY(f.module->CreateFailed);
    QCOMPARE(tableNames(f.paramPath()), tablesAfter);
    QCOMPARE(f.module->AppParams.Width, 0); // settings were not loaded
}

void TestParamDatabase::pathFollowsProgramNameAndProfile_data()
{
    // clang-format off
    QTest::addColumn<QString>("profileSuffix");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "" << "mintpage" << "mintpage";
    // Only the extension goes; the capital M of the program name is kept in the folder name.
    QTest::newRow("extension dropped") << "" << "Mintpage.exe" << "Mintpage";
    QTest::newRow("other program") << "" << "other" << "other";
    QTest::newRow("spaces and Chinese") << "/我的 文件夹" << "mintpage" << "mintpage";
    // clang-format on
}

void TestParamDatabase::pathFollowsProgramNameAndProfile()
{
    QFETCH(QString, profileSuffix);
    QFETCH(QString, program);
    QFETCH(QString, folder);
    DmFixture f;
    f.fakes.environment.config += profileSuffix;
    QDir().mkpath(f.fakes.environment.config);
    // Both the profile folder and the program name must be set before create(), since the path is
    // worked out during the start.
    f.fakes.environment.program = program;
    QVERIFY(f.create());
    const QString expected = f.fakes.environment.config + "/brightloom/" + folder + "/MPParam.DB";
    // The module may answer with the platform's own separators, so the path is brought to forward
    // slashes before the comparison.
    QCOMPARE(QDir::fromNativeSeparators(f.module->GetParamDatabasePath()), expected);
    QVERIFY(QFileInfo::exists(expected));
    QCOMPARE(f.module->AppParams.Width, 1600);
}

void TestParamDatabase::notebookConnectionIsPreparedClosed()
{
    DmFixture f;
    QVERIFY(f.create());
    QVERIFY(!f.module->con_MP.connected());
    // The count and the positions are fixed on purpose: code that reaches a parameter by index, as
    // at(22) does below, breaks if one is inserted before it.
    QCOMPARE(f.module->con_MP.params.size(), 26);
    QCOMPARE(f.module->con_MP.params.first(), QString("DriverID=SQLite"));
    QCOMPARE(f.module->con_MP.params.at(22), QString("SQLiteAdvanced=auto_vacuum=1;page_size=4096"));
    // The catalogue's names, the eight with fixed places first.
    QCOMPARE(f.module->SyntaxNames.mid(0, 8), QStringList({"Text", "Pascal", "C++", "VB", "Java", "JS", "CSS", "SQL"}));
    QCOMPARE(f.module->SyntaxNames.size(), mp::SyntaxCount);
    // Name and position are both compared, so a syntax's row number means the same in SyntaxNames
    // and in the catalogue.
    for (int row = 0; row < mp::SyntaxCount; ++row)
        QCOMPARE(f.module->SyntaxNames.at(row), QString::fromLatin1(mp::SyntaxCatalogue[row].name));
    QVERIFY(f.module->con_Param.connected());
}

// Runs with a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestParamDatabase)
#include "tst_param_database.moc"
