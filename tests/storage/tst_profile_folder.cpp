// Where the profile lives: brightloom/mintpage under the settings folder
// ($XDG_CONFIG_HOME, or ~/.config), a profile left at the old place under the
// home folder moved there once, with the demo copy and the stored paths
// that name it; a move that cannot be made leaves everything at the old place.

#include "platform/platform.h"
#include "storage/notebook_places.h"
#include "storage/recent_notebooks.h"
#include "support/dm_fixture.h"
#include "support/notebook_builder.h"

#include <QtTest>

using namespace mp::test;

// Works on real files below the fixture's two base folders: environment.profile plays the home
// folder and environment.config the settings folder. The first test checks the choice of folder
// alone, the second the move in its possible starting states, the third the stored paths that must
// follow the demo copy.
class TestProfileFolder : public QObject {
    Q_OBJECT
private slots:
    void settingsFolderFollowsXdgConfigHome_data();
    void settingsFolderFollowsXdgConfigHome();
    void oldProfileMovesOnce_data();
    void oldProfileMovesOnce();
    void movedDemoCopyOpensFromEveryStoredPath();
};

void TestProfileFolder::settingsFolderFollowsXdgConfigHome_data()
{
    // Only an absolute value replaces the default, and its trailing slash is dropped so that later
    // joins with a slash give one separator. A relative value is treated as if the variable were
    // not set.
    QTest::addColumn<QString>("xdgConfigHome");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("unset") << QString() << "/home/u/.config";
    QTest::newRow("absolute") << "/srv/conf" << "/srv/conf";
    QTest::newRow("absolute, trailing slash") << "/srv/conf/" << "/srv/conf";
    QTest::newRow("relative is ignored") << "conf" << "/home/u/.config";
    QTest::newRow("dot-relative is ignored") << "./conf" << "/home/u/.config";
    // clang-format on
}

void TestProfileFolder::settingsFolderFollowsXdgConfigHome()
{
    QFETCH(QString, xdgConfigHome);
    QFETCH(QString, expected);
    // Home folder and variable are passed in as arguments, so the rows need neither a real home
    // nor a change to the process environment.
    QCOMPARE(mp::configHomeFolder(QStringLiteral("/home/u"), xdgConfigHome), expected);
}

namespace {

enum class Blocker { None, SettingsFolderIsAFile, DemoCopyAtNewPlace };

// A profile made by the program itself at `base`, with a setting changed so
// that whose settings are loaded shows.
void makeProfile(DmFixture &f, const QString &base, int width, bool withDemo)
{
    // The settings folder is swapped for `base` during one start, so the program builds the
    // profile there by its own code, and is put back at the end for the start under test.
    const QString config = f.fakes.environment.config;
    f.fakes.environment.config = base;
    QVERIFY(f.create());
    f.module->StoreAppParam(&TAppParams::Width, QString::number(width));
    if (withDemo) {
        // The demo copy lies beside MPParam.DB. Its path is asked of the module, so this has to
        // happen before destroy().
        NotebookBuilder demo(QFileInfo(f.module->GetParamDatabasePath()).absolutePath() + "/DEMO.db");
        demo.add(0, "demo");
    }
    f.destroy();
    f.fakes.environment.config = config;
}

} // namespace

void TestProfileFolder::oldProfileMovesOnce_data()
{
    // The width tells whose settings were loaded: 111 is the old profile, 222 the new one, 1600
    // the default of a fresh database. An empty notice means that nothing may be written to
    // standard error.
    QTest::addColumn<bool>("oldProfile");
    QTest::addColumn<bool>("newProfile");
    QTest::addColumn<Blocker>("blocker");
    QTest::addColumn<bool>("usesOld");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QStringList>("backups"); // in the old DBBackup folder
    QTest::addColumn<bool>("backupsMove");
    const QStringList demoBackups{"DEMO_2024-01-05.backup-KX", "DEMO_2024-01-05_090000-bin.backup-KX"};
    // One file that belongs to another notebook keeps the whole DBBackup folder at the old place,
    // the demo's own backup included.
    const QStringList mixedBackups{"DEMO_2024-01-05.backup-KX", "mine_2024-01-05.backup-KX"};
    // clang-format off
    QTest::newRow("neither") << false << false << Blocker::None << false << 1600 << "" << QStringList() << false;
    QTest::newRow("new only") << false << true << Blocker::None << false << 222 << "" << QStringList() << false;
    QTest::newRow("old only") << true << false << Blocker::None << false << 111 << u8"已将配置从" << QStringList() << false;
    QTest::newRow("old only, demo backups go along") << true << false << Blocker::None << false << 111 << u8"(MPParam.DB, DEMO.db, DBBackup)" << demoBackups << true;
    QTest::newRow("old only, a notebook's backups stay") << true << false << Blocker::None << false << 111 << u8"(MPParam.DB, DEMO.db)" << mixedBackups << false;
    // No move and no notice: the old profile stays untouched beside the new one.
    QTest::newRow("both: the new one wins") << true << true << Blocker::None << false << 222 << "" << demoBackups << false;
    // In this row and the next the program goes on with the old profile, width 111, and says why
    // the move was not made.
    QTest::newRow("settings folder cannot be made") << true << false << Blocker::SettingsFolderIsAFile << true << 111 << u8"无法创建文件夹" << demoBackups << false;
    QTest::newRow("demo copy in the way") << true << false << Blocker::DemoCopyAtNewPlace << true << 111 << u8"已经存在" << demoBackups << false;
    // clang-format on
}

void TestProfileFolder::oldProfileMovesOnce()
{
    QFETCH(bool, oldProfile);
    QFETCH(bool, newProfile);
    QFETCH(Blocker, blocker);
    QFETCH(bool, usesOld);
    QFETCH(int, width);
    QFETCH(QString, notice);
    QFETCH(QStringList, backups);
    QFETCH(bool, backupsMove);

    DmFixture f;
    // Taken before any profile is made, because makeProfile changes environment.config while it
    // runs.
    const QString home = f.fakes.environment.profile;
    const QString config = f.fakes.environment.config;
    const QString oldFolder = home + "/brightloom/mintpage";
    const QString newFolder = config + "/brightloom/mintpage";
    // The new one first: made after the old one, it would take the old one's place.
    if (newProfile)
        makeProfile(f, config, 222, false);
    if (oldProfile)
        makeProfile(f, home, 111, true);
    for (const QString &backup : backups) {
        QVERIFY(QDir().mkpath(oldFolder + "/DBBackup"));
        QFile file(oldFolder + "/DBBackup/" + backup);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("copy") == 4);
    }
    // Opening the path for writing creates an empty file. This works only while no settings folder
    // exists, which holds because this row makes no new profile.
    if (blocker == Blocker::SettingsFolderIsAFile) {
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (blocker == Blocker::DemoCopyAtNewPlace) {
        QVERIFY(QDir().mkpath(newFolder));
        NotebookBuilder other(newFolder + "/DEMO.db");
        other.add(0, "another demo");
    }

    QVERIFY(f.create());
    // The folder really in use, as the module reports it; the second start further down is
    // compared with it.
    const QString used = QFileInfo(f.module->GetParamDatabasePath()).absolutePath();
    QCOMPARE(used, usesOld ? oldFolder : newFolder);
    QCOMPARE(f.module->AppParams.Width, width);

    const QStringList &said = f.fakes.environment.standardError;
    if (notice.isEmpty()) {
        QCOMPARE(said, QStringList());
    } else {
        // A single entry has to carry everything: the expected text and both folders, so the user
        // can find the files whichever way it went.
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().contains(notice), qPrintable(said.first()));
        QVERIFY2(said.first().contains(oldFolder) && said.first().contains(newFolder), qPrintable(said.first()));
    }
    // What was not moved stays where it was, whole; what moved left nothing behind.
    const bool moved = oldProfile && !newProfile && !usesOld;
    // Settings and demo copy share one fate: both gone from the old folder after a move, both
    // still there otherwise.
    QCOMPARE(QFileInfo::exists(oldFolder + "/MPParam.DB"), oldProfile && !moved);
    QCOMPARE(QFileInfo::exists(oldFolder + "/DEMO.db"), oldProfile && !moved);
    // Each backup must be in exactly one of the two places, so a copy left behind is as wrong as a
    // lost file.
    for (const QString &backup : backups) {
        QCOMPARE(QFileInfo::exists(newFolder + "/DBBackup/" + backup), backupsMove);
        QCOMPARE(QFileInfo::exists(oldFolder + "/DBBackup/" + backup), !backupsMove);
    }
    if (moved) {
        // Only what stayed keeps the old folders.
        QCOMPARE(QFileInfo::exists(home + "/brightloom"), !backups.isEmpty() && !backupsMove);
        // A DEMO.db at the new place could also be a fresh file. Finding the "demo" row proves
        // that it is the old one with its content.
        bool demoMoved = false;
        for (const QStringList &row : readTable(newFolder + "/DEMO.db", "BOOK"))
            demoMoved = demoMoved || row.contains("demo");
        QVERIFY(demoMoved);
    }
    // The settings must not go ahead without the demo copy. An MPParam.DB at the new place would
    // win on the next start and hide the old profile.
    if (blocker == Blocker::DemoCopyAtNewPlace)
        QVERIFY(!QFileInfo::exists(newFolder + "/MPParam.DB"));

    // Once: the next start finds the profile where this one left it.
    f.destroy();
    // Emptied so that the check below sees only what the second start writes.
    f.fakes.environment.standardError.clear();
    QVERIFY(f.create());
    QCOMPARE(QFileInfo(f.module->GetParamDatabasePath()).absolutePath(), used);
    // After a blocked move the obstacle is still there and the notice may come again, so silence
    // is asked only of the other rows.
    if (!usesOld)
        QCOMPARE(f.fakes.environment.standardError, QStringList());
}

void TestProfileFolder::movedDemoCopyOpensFromEveryStoredPath()
{
    DmFixture f;
    const QString config = f.fakes.environment.config;
    const QString oldDemo = f.fakes.environment.profile + "/brightloom/mintpage/DEMO.db";
    const QString other = f.file("mine.db");
    // Any recognisable value will do, since the test only checks that the same place is found
    // again under the new path.
    const mp::NotebookPlace place{mp::ChosenNode{7, 0, "seven"}, {}};

    // The old program's profile: the demo copy opened last, listed and placed.
    f.fakes.environment.config = f.fakes.environment.profile;
    QVERIFY(f.create());
    {
        NotebookBuilder demo(oldDemo);
        demo.add(0, "demo");
        NotebookBuilder mine(other);
        mine.add(0, "mine");
    }
    // The demo is added first and the other notebook second, so the list reads other, demo. The
    // move must change the demo's path without changing this order.
    mp::RecentNotebooks(f.module->m_param).Add(oldDemo);
    mp::RecentNotebooks(f.module->m_param).Add(other);
    mp::NotebookPlaces(f.module->m_param).Keep(oldDemo, place);
    f.module->StoreAppParam(&TAppParams::DataBasePathName, oldDemo);
    f.destroy();

    // With the settings folder back at its own place, the profile just made counts as the old one
    // and this start moves it.
    f.fakes.environment.config = config;
    QVERIFY(f.create());
    const QString newDemo = config + "/brightloom/mintpage/DEMO.db";
    QVERIFY(QFileInfo(newDemo).isFile());
    QCOMPARE(f.module->AppParams.DataBasePathName, newDemo);
    // The path of the notebook outside the profile stays as it was; only the entry that named the
    // old demo copy is rewritten, in its old position.
    QCOMPARE(mp::RecentNotebooks(f.module->m_param).Paths(), QStringList({other, newDemo}));
    QVERIFY(mp::NotebookPlaces(f.module->m_param).Find(newDemo) == place);

    // Stored, not only in memory.
    f.destroy();
    // This start has nothing left to move, so the path can only come from the database.
    QVERIFY(f.create());
    QCOMPARE(f.module->AppParams.DataBasePathName, newDemo);
}

QTEST_GUILESS_MAIN(TestProfileFolder)
#include "tst_profile_folder.moc"
