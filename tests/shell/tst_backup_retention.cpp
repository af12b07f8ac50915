// The daily backup keeps the newest copies of each notebook: how many, which
// files it may remove, and the setting on the options page "其它" that lives
// in the program's own table of the parameter database.

#include "main_window_fixture.h"
#include "options/u_Frame_Dialog_Option_Other.h"
#include "options/u_dialog_option.h"
#include "storage/notebook_backup.h"
#include "storage/param_tables.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace mp::test;

namespace {

// Creates the file or empties an existing one. A failing QVERIFY returns from this helper, not
// from the calling test, though the test is still recorded as failed.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// Sorted, so that expected lists can be compared whatever order the folder is read in; those lists
// must be sorted as well.
QStringList backupFiles(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files);
    names.sort();
    return names;
}

} // namespace

// Covers the number of kept copies at three levels: the removal function called directly with file
// names from a table, the main window when it closes, and the options dialog down to the stored
// parameter row.
class TestBackupRetention : public QObject {
    Q_OBJECT
private slots:
    void newestCopiesAreKept_data();
    void newestCopiesAreKept();
    void closingKeepsTheStoredNumber();
    void optionPageStoresTheNumberInItsOwnTable();
};

void TestBackupRetention::newestCopiesAreKept_data()
{
    QTest::addColumn<int>("keep");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("left");
    const QStringList mixed = {"my_2024-01-05.backup-KX", "my_2024-01-03.backup-KX", "my_2023-12-31.backup-KX",
                               "my_2024-01-04.backup-KX",
                               // Months and years old: they go too.
                               "my_2023-10-05.backup-KX", "my_2021-06-30.backup-KX", "my_1996-02-29.backup-KX",
                               // Not named by the backup for my.notes.db: other notebooks, other
                               // endings, a date that is no day, the user's own files.
                               "my_x_2024-01-01.backup-KX", "mine_2024-01-01.backup-KX", "my_2024-01-01.backup-KX.bak",
                               "my_2024-02-30.backup-KX", "my_copy.backup-KX", "notes.txt"};
    QStringList mixedLeft = mixed;
    mixedLeft.removeAll("my_2023-12-31.backup-KX");
    mixedLeft.removeAll("my_2024-01-03.backup-KX");
    for (const char *old : {"my_2023-10-05.backup-KX", "my_2021-06-30.backup-KX", "my_1996-02-29.backup-KX"})
        mixedLeft.removeAll(old);
    mixedLeft.sort();
    QTest::newRow("two newest") << 2 << "yyyy-MM-dd" << mixed << mixedLeft;
    QStringList all = mixed;
    all.sort();
    QTest::newRow("0 keeps all") << 0 << "yyyy-MM-dd" << mixed << all;
    QTest::newRow("fewer than kept") << 30 << "yyyy-MM-dd" << mixed << all;
    // A short date format with slashes: the backup's own name for it.
    QTest::newRow("day first, slashes") << 1 << "dd/MM/yyyy"
                                        << QStringList({"my_05-01-2024.backup-KX", "my_04-01-2024.backup-KX",
                                                        "my_17-08-2019.backup-KX", "my_x.backup-KX"})
                                        << QStringList({"my_05-01-2024.backup-KX", "my_x.backup-KX"});
    // Two-digit years: the newest by the day they stand for, not by name.
    QTest::newRow("two-digit years") << 2 << "dd.MM.yy"
                                     << QStringList(
                                            {"my_31.12.99.backup-KX", "my_05.01.04.backup-KX", "my_05.01.24.backup-KX"})
                                     << QStringList({"my_05.01.04.backup-KX", "my_05.01.24.backup-KX"});
    // Names from an earlier date format are not recognised, so they stay.
    QTest::newRow("another format") << 1 << "dd.MM.yy"
                                    << QStringList({"my_05.01.24.backup-KX", "my_2024-01-03.backup-KX"})
                                    << QStringList({"my_05.01.24.backup-KX", "my_2024-01-03.backup-KX"});
}

void TestBackupRetention::newestCopiesAreKept()
{
    QFETCH(int, keep);
    QFETCH(QString, format);
    QFETCH(QStringList, present);
    QFETCH(QStringList, left);
    DmFixture f;
    // The clock's date format decides which names are recognised as copies, so it has to be set
    // before the removal runs.
    f.fakes.clock.format = format;
    // The copies in the table start with "my_", so the name counts just up to its first dot.
    const QString notebook = f.file("my.notes.db");
    const QString folder = mp::NotebookBackup::BackupFolder(notebook);
    QVERIFY(QDir().mkpath(folder));
    for (const QString &name : present)
        touch(folder + "/" + name);
    const QStringList removed = mp::NotebookBackup::RemoveOldCopies(notebook, keep, f.fakes.clock);
    QCOMPARE(backupFiles(folder), left);
    // The returned list must match what vanished from the folder: in the first row 10 files become
    // 8, so 2 are reported.
    QCOMPARE(removed.size(), present.size() - left.size());
}

void TestBackupRetention::closingKeepsTheStoredNumber()
{
    MainWindowFixture m;
    NotebookBuilder(m.notebookPath()).add(0, "kept");
    // Set before the window opens, so that closing it works with 2 and not with the default of 30.
    dm->AppParams.DailyBackupsKept = 2;
    const QString folder = mp::NotebookBackup::BackupFolder(m.notebookPath());
    QVERIFY(QDir().mkpath(folder));
    for (const char *day : {"2024-01-01", "2024-01-02", "2024-01-03"})
        touch(folder + "/my notes_" + QString(day) + ".backup-KX");
    TfrmMain &w = m.open(m.notebookPath(), true);
    QVERIFY(w.close());
    // Closing adds a copy for 2024-01-05 to the three already there. With two to keep, 01-01 and
    // 01-02 go, which also shows that the new copy counts towards the number.
    QCOMPARE(backupFiles(folder), QStringList({"my notes_2024-01-03.backup-KX", "my notes_2024-01-05.backup-KX"}));
}

void TestBackupRetention::optionPageStoresTheNumberInItsOwnTable()
{
    MainWindowFixture m;
    // Taken before the dialog runs, to prove later that storing the setting leaves this table as
    // it was.
    const QVector<QStringList> appParams = readTable(m.f.paramPath(), mp::AppParamsTable);
    QVERIFY(!tableNames(m.f.paramPath()).contains(mp::OwnParamsTable)); // until a setting of it is stored
    QCOMPARE(dm->AppParams.DailyBackupsKept, 30);

    // The hook must be set before the dialog is executed, because it operates the dialog from
    // inside. It is cleared afterwards so that it does not act on dialogs opened later.
    TfrmDialogOption::TestHook = [](TfrmDialogOption &dialog) {
        QCOMPARE(dialog.OtherPage->spieDailyBackupsKept->value(), 30);
        dialog.OtherPage->spieDailyBackupsKept->setValue(7);
        dialog.buttOptionDialogOK->click();
    };
    ExecuteOptionDialog();
    TfrmDialogOption::TestHook = {};
    QCOMPARE(dm->AppParams.DailyBackupsKept, 7);
    QCOMPARE(readTable(m.f.paramPath(), mp::AppParamsTable), appParams); // AppParams keeps its rows
    const QVector<QStringList> own = readTable(m.f.paramPath(), mp::OwnParamsTable);
    // Column 3 holds the setting's name and column 4 its value. value() gives an empty string for
    // a row that is too short, where an index would be out of range.
    const auto kept = std::find_if(own.cbegin(), own.cend(),
                                   [](const QStringList &row) { return row.value(3) == "DailyBackupsKept"; });
    QVERIFY(kept != own.cend());
    QCOMPARE(kept->value(4), QString("7"));

    // The next start reads it back.
    dm->AppParams.DailyBackupsKept = 30;
    // Memory was just set back to 30, so the 7 found afterwards can come from nowhere but the
    // database.
    dm->BL_ReadParamsFillPropertyValue();
    QCOMPARE(dm->AppParams.DailyBackupsKept, 7);
}

QTEST_MAIN(TestBackupRetention)
#include "tst_backup_retention.moc"
