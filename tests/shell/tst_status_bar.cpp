// The status bar on the real main window: the scale list for the screen,
// the scale change (sizes, fonts, pictures, stored value), the full-screen
// entry and the window's maximize/restore, the scale up-down, the two font
// sizes with their up-downs and storing, the toolbar layout and the layout
// step.

#include "appearance/registration.h"
#include "editor/u_frame_SynEditor.h"
#include "shell/u_form_main.h"
#include "shell/u_frame_StatusBar.h"
#include "shell/u_frame_Toolbar.h"
#include "shell/up_down.h"
#include "support/dm_fixture.h"
#include "support/notebook_builder.h"
#include "tree/u_Frame_Dir_Sturcture.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace mp::test;

namespace {

// A data module on a fake screen of the given width and pixel density,
// with a main window on top.
class ScreenFixture {
public:
    // The fake screen gets its size and density before create(), so the data module and the window
    // built later both start from this screen. The height is 1080 for each width, as the tests
    // vary only width and density.
    explicit ScreenFixture(int screenWidth = 1920, double ppi = 96.0)
    {
        f.fakes.screen.size = QSize(screenWidth, 1080);
        f.fakes.screen.ppi = ppi;
        f.create();
    }
    // The window goes first because its controls are entered in the data module's registries and
    // leave them on destruction. The reset has to be explicit: members are destroyed only after
    // this body, which would be after f.destroy().
    ~ScreenFixture()
    {
        window.reset();
        f.destroy();
    }

    // With show false the window is built but never shown, which lets a test look at the state
    // before the stored scale is applied. A second call constructs the new window before the old
    // one is deleted, so a test that needs the old one gone resets it first.
    TfrmMain &open(bool show = true)
    {
        window = std::make_unique<TfrmMain>();
        if (show)
            window->show();
        return *window;
    }
    // Valid only after open(); before that there is no window to ask.
    TfraStatusBar *bar() const { return window->StatusBar; }

    // The user picks an entry of the scale list.
    void choose(const QString &entry)
    {
        // The position is looked up by text because the entries, and so their indexes, differ with
        // the screen.
        const int index = bar()->combWindowScale->findText(entry);
        QVERIFY2(index >= 0, qPrintable(entry));
        bar()->combWindowScale->setCurrentIndex(index);
        // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex,
        // so the signal is sent by hand. The index is set first so that the list already shows the
        // entry when the slots run.
        emit bar()->combWindowScale->activated(index);
    }

    // The stored text of an AppParams row ("<none>" when there is no row).
    QString stored(const QString &key) const
    {
        // Columns: ID, CurrentUse, LanguageName, NAME, Value, InUse, Comment.
        for (const QStringList &row : readTable(f.paramPath(), QStringLiteral("AppParams")))
            if (mp::sameName(row.value(3), key))
                return row.value(4);
        // A marker instead of an empty string keeps a missing row apart from a row whose value is
        // empty.
        return QStringLiteral("<none>");
    }
    // Deletes the parameter's row so that a later store finds nothing to update. The name is
    // normalized on both sides, by TRIM and LOWER in the statement and by nameKey for the bound
    // value. The commit ends the transaction before the code under test starts its own work on the
    // same query.
    void removeRow(const QString &key)
    {
        dm->qry_Param.setSql(QStringLiteral(" DELETE FROM AppParams WHERE TRIM(LOWER(NAME)) = :N "));
        dm->qry_Param.bind(QStringLiteral("N"), mp::nameKey(key));
        dm->qry_Param.execSql();
        dm->trn_Param.commit();
    }

    // Declared before the window, so member destruction too would take the window first and the
    // fixture after it.
    DmFixture f;
    std::unique_ptr<TfrmMain> window;
};

// Collects the item texts in list order, so one QCOMPARE checks the wording, the order and the
// count together.
QStringList entries(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for the slot of the same name, which then runs once per row. Apart from
// layoutCorrection, which calls a static function, each test builds its own ScreenFixture, so no
// window is carried from one row to the next.
class TestStatusBar : public QObject {
    Q_OBJECT
private slots:
    void scaleEntriesForScreen_data();
    void scaleEntriesForScreen();
    void scaleChange_data();
    void scaleChange();
    void fullScreenEntryMaximizesAndStoresNothing();
    void windowStateFollowsInScaleList();
    void scaleUpDown();
    void storedScaleAppliedWhenWindowShows_data();
    void storedScaleAppliedWhenWindowShows();
    void scaleStoreWithoutRowReportsButApplies();
    void fontSizeUpDowns_data();
    void fontSizeUpDowns();
    void fontSizesStoredOnlyWhileWindowShows();
    void fontSizeStoreFailures();
    void toolbarStateTableFindsFontControls();
    void refreshToolbarLayout_data();
    void refreshToolbarLayout();
    void layoutCorrection_data();
    void layoutCorrection();
    void layoutStepPlacesBars();
    void registriesForgetDestroyedControls();
};

// --- Scale list -------------------------------------------------------------

void TestStatusBar::scaleEntriesForScreen_data()
{
    // The scale in a row's name is the density divided by 96: 144 gives 1.5 and 168 gives 1.75.
    // The width decides where the percentages begin, 75% for 1600 and 1920, 100% for 2560 and
    // 3840, and a denser screen loses entries from the upper end. At 1920, scale 1.5 drops 150%
    // and scale 1.75 drops 125% as well.
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("ppi");
    QTest::addColumn<QStringList>("expected");
    const QString full = QStringLiteral("全屏显示");
    QTest::newRow("1366 wide") << 1366 << 96.0 << QStringList{full};
    QTest::newRow("1920 at 1.0") << 1920 << 96.0 << QStringList{"75%", "100%", "125%", "150%", full};
    QTest::newRow("1920 at 1.5") << 1920 << 144.0 << QStringList{"75%", "100%", "125%", full};
    QTest::newRow("1920 at 1.75") << 1920 << 168.0 << QStringList{"75%", "100%", full};
    QTest::newRow("3840 at 1.5") << 3840 << 144.0 << QStringList{"100%", "125%", "150%", "175%", "200%", "225%", full};
    QTest::newRow("3840 at 1.0") << 3840 << 96.0
                                 << QStringList{"100%", "125%", "150%", "175%", "200%", "225%", "250%", full};
    QTest::newRow("3840 at 2.0") << 3840 << 192.0 << QStringList{"100%", "125%", full};
    QTest::newRow("3840 at 3.0") << 3840 << 288.0 << QStringList{"100%", full};
    // This row and the next pin the lower limit: one pixel under 1600 leaves only the full-screen
    // entry. The rows for 3805 and 9001 do the same for widths that have no percentages although
    // they are large.
    QTest::newRow("1599 wide") << 1599 << 96.0 << QStringList{full};
    QTest::newRow("1600 wide") << 1600 << 96.0 << QStringList{"75%", "100%", "125%", "150%", full};
    QTest::newRow("2560 at 1.25") << 2560 << 120.0 << QStringList{"100%", "125%", "150%", "175%", full};
    QTest::newRow("2560 at 1.5") << 2560 << 144.0 << QStringList{"100%", "125%", "150%", full};
    QTest::newRow("2560 at 2.0") << 2560 << 192.0 << QStringList{"100%", full};
    QTest::newRow("3805 wide") << 3805 << 96.0 << QStringList{full};
    QTest::newRow("9001 wide") << 9001 << 96.0 << QStringList{full};
}

void TestStatusBar::scaleEntriesForScreen()
{
    QFETCH(int, width);
    QFETCH(double, ppi);
    QFETCH(QStringList, expected);
    ScreenFixture s(width, ppi);
    s.open(false);
    QCOMPARE(entries(s.bar()->combWindowScale), expected);
    // Filling the list must not select anything. The selection comes when the window is shown, and
    // this window is not.
    QCOMPARE(s.bar()->combWindowScale->currentIndex(), -1);
}

// --- Scale change -------------------------------------------------------------

void TestStatusBar::scaleChange_data()
{
    // The font sizes are 9 points times the factor with the fraction cut off: 9 * 1.25 = 11.25
    // gives 11, and 9 * 1.75 = 15.75 gives 15, not 16. The picture size moves in steps instead: 21
    // up to 125%, 28 at 150% and 175%, 36 from 200% on.
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("pictureSize");
    QTest::newRow("75%") << 1920 << "75%" << 6 << 21;
    QTest::newRow("100%") << 1920 << "100%" << 9 << 21;
    QTest::newRow("125% keeps 21-pixel pictures") << 1920 << "125%" << 11 << 21;
    QTest::newRow("150%") << 1920 << "150%" << 13 << 28;
    QTest::newRow("175%") << 3840 << "175%" << 15 << 28;
    QTest::newRow("200%") << 3840 << "200%" << 18 << 36;
    QTest::newRow("225%") << 3840 << "225%" << 20 << 36;
    QTest::newRow("250%") << 3840 << "250%" << 22 << 36;
}

void TestStatusBar::scaleChange()
{
    QFETCH(int, screenWidth);
    QFETCH(QString, entry);
    QFETCH(int, fontSize);
    QFETCH(int, pictureSize);
    ScreenFixture s(screenWidth);
    TfrmMain &w = s.open();
    // A control of our own, outside any layout, shows the size rule plainly.
    auto *probe = new QLabel(QStringLiteral("probe"), w.centralWidget());
    probe->setObjectName(QStringLiteral("labeProbe"));
    // Odd sizes make the cutting visible. At 125% the width 101 becomes 126.25, so 126, and the
    // height 37 becomes 46.25, so 46. The geometry is set before the registration because that
    // size is the one the later scaling starts from.
    probe->setGeometry(0, 0, 101, 37);
    mp::RegisterInitialSize(probe);
    // The record is text of the form width;height, keyed by the widget. It is read before the
    // scale changes, and the height after the semicolon is the base for the check below.
    const QString recordedStatusPane = dm->InitialSizes.value(w.PaneStatusBarLayout);

    s.choose(entry);
    // Drops the percent sign, so "125%" gives 125 and a factor of 1.25.
    const int n = entry.chopped(1).toInt();
    const float factor = float(n) / 100.0f;

    QCOMPARE(probe->size(), QSize(int(101 * factor), int(37 * factor)));
    QCOMPARE(probe->font().pointSize(), fontSize);
    // The fixed-height rows of the window keep their scaled heights.
    QCOMPARE(w.PaneStatusBarLayout->height(), int(recordedStatusPane.section(';', 1).toInt() * factor));
    // The base height is 29, so 125% gives 36.25, cut to 36.
    QCOMPARE(w.labeDirStructureText->height(), int(29 * factor));
    QCOMPARE(s.bar()->labeTreeviewFontSize->font().pointSize(), fontSize);
    QCOMPARE(w.Toolbar->spebEditorTextFind->font().pointSize(), fontSize);

    for (QToolButton *button : {w.Toolbar->spebOpenDatabase, w.Toolbar->spebAddSameLevelNode, w.Toolbar->spebAddSubNode,
                                w.Toolbar->spebChangeNodeNameSyntax, w.Toolbar->spebMoveNodeToRecycle})
        QCOMPARE(button->iconSize(), QSize(pictureSize, pictureSize));
    // This button is the counterpart to the five above: its picture stays at 21 pixels in each row
    // of the table, even at 250%.
    QCOMPARE(w.Toolbar->spebEditorEditContent->iconSize(), QSize(21, 21));

    // The scale is kept in several places, the stored row, the setting in memory, the factor, the
    // bar's CurrentScale and the selected entry. All have to agree after a change.
    QCOMPARE(s.stored(QStringLiteral("WindowScale")), QString::number(n));
    QCOMPARE(dm->AppParams.WindowScale, n);
    QCOMPARE(dm->WindowScaleFactor, factor);
    QCOMPARE(s.bar()->CurrentScale, n);
    QCOMPARE(s.bar()->combWindowScale->currentText(), entry);
    QVERIFY(s.bar()->combWindowScale->isEnabled());
    QVERIFY(s.f.fakes.prompter.messages.isEmpty());
}

void TestStatusBar::fullScreenEntryMaximizesAndStoresNothing()
{
    ScreenFixture s;
    TfrmMain &w = s.open();
    // A percentage other than the default 100% is applied first, so that a store or reset caused
    // by the full-screen entry would show up in the checks for 125 below.
    s.choose(QStringLiteral("125%"));
    s.choose(QStringLiteral("全屏显示"));
    QVERIFY(w.windowState() & Qt::WindowMaximized);
    QCOMPARE(s.stored(QStringLiteral("WindowScale")), QStringLiteral("125"));
    QCOMPARE(dm->AppParams.WindowScale, 125);
    QCOMPARE(s.bar()->CurrentScale, 125);
    QCOMPARE(s.bar()->combWindowScale->currentText(), QStringLiteral("全屏显示"));

    // A percentage afterwards first returns the window to normal.
    s.choose(QStringLiteral("100%"));
    QVERIFY(!(w.windowState() & Qt::WindowMaximized));
    QCOMPARE(s.bar()->combWindowScale->currentText(), QStringLiteral("100%"));
    QCOMPARE(s.stored(QStringLiteral("WindowScale")), QStringLiteral("100"));
    QVERIFY(s.f.fakes.prompter.messages.isEmpty());
}

void TestStatusBar::windowStateFollowsInScaleList()
{
    ScreenFixture s;
    TfrmMain &w = s.open();
    s.choose(QStringLiteral("150%"));
    // The state is changed on the window itself, not through the list, so the list has to follow
    // the window here. No event loop runs before the check, so the selection must already be right
    // when the call returns.
    w.setWindowState(Qt::WindowMaximized);
    QCOMPARE(s.bar()->combWindowScale->currentText(), QStringLiteral("全屏显示"));
    // Restoring selects the earlier entry again without applying it anew.
    dm->AppParams.WindowScale = 0;
    w.setWindowState(Qt::WindowNoState);
    QCOMPARE(s.bar()->combWindowScale->currentText(), QStringLiteral("150%"));
    QCOMPARE(dm->AppParams.WindowScale, 0);
    QCOMPARE(s.stored(QStringLiteral("WindowScale")), QStringLiteral("150"));
}

void TestStatusBar::scaleUpDown()
{
    ScreenFixture s;
    TfrmMain &w = s.open();
    TfraStatusBar *bar = s.bar();
    QCOMPARE(bar->combWindowScale->currentText(), QStringLiteral("100%")); // the stored default

    // Click(false) is the lower arrow and moves to the next entry, Click(true) the upper one and
    // moves back. From 100% one step down gives 125%, and two steps up give 100% and then 75%.
    // Each step also applies and stores the scale like a choice in the list.
    bar->updoWindowScale->Click(false);
    QCOMPARE(bar->combWindowScale->currentText(), QStringLiteral("125%"));
    QCOMPARE(s.stored(QStringLiteral("WindowScale")), QStringLiteral("125"));
    bar->updoWindowScale->Click(true);
    bar->updoWindowScale->Click(true);
    QCOMPARE(bar->combWindowScale->currentText(), QStringLiteral("75%"));
    QCOMPARE(dm->AppParams.WindowScale, 75);

    // On the first entry the upper arrow applies that entry again.
    dm->AppParams.WindowScale = 0;
    bar->updoWindowScale->Click(true);
    QCOMPARE(bar->combWindowScale->currentText(), QStringLiteral("75%"));
    QCOMPARE(dm->AppParams.WindowScale, 75);

    // On the last entry the lower arrow maximizes again.
    s.choose(QStringLiteral("全屏显示"));
    // Restoring the window moves the list back to the percentage, so the last entry is selected
    // again by hand. setCurrentIndex sends no activated signal, which leaves the window normal
    // until the click maximizes it.
    w.setWindowState(Qt::WindowNoState);
    bar->combWindowScale->setCurrentIndex(bar->combWindowScale->count() - 1);
    bar->updoWindowScale->Click(false);
    QVERIFY(w.windowState() & Qt::WindowMaximized);
    QCOMPARE(s.stored(QStringLiteral("WindowScale")), QStringLiteral("75"));
}

void TestStatusBar::storedScaleAppliedWhenWindowShows_data()
{
    QTest::addColumn<int>("storedScale");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("currentScale");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("toolbarHeight");
    // With captions the toolbar is 52 pixels high at 100%, so 125% gives 65. In the second row 130
    // matches no entry: nothing is selected, CurrentScale stays 0, and the toolbar keeps the 54
    // pixels it was created with.
    QTest::newRow("125 stored") << 125 << "125%" << 125 << 11 << 65;
    QTest::newRow("no entry equals it") << 130 << "" << 0 << 9 << 54;
}

void TestStatusBar::storedScaleAppliedWhenWindowShows()
{
    QFETCH(int, storedScale);
    QFETCH(QString, selected);
    QFETCH(int, currentScale);
    QFETCH(int, fontSize);
    QFETCH(int, toolbarHeight);
    ScreenFixture s;
    // Both settings are changed in memory before the window exists, so that they are in place when
    // it is built and shown.
    dm->AppParams.WindowScale = storedScale;
    dm->AppParams.ToolBarShowCaption = true;
    TfrmMain &w = s.open(false);
    // Creation alone applies no scale; these two checks fix the starting state against which the
    // effect of show() is measured.
    QCOMPARE(s.bar()->CurrentScale, 0);
    QCOMPARE(w.PaneToolbarLayout->height(), 54);
    w.show();
    QCOMPARE(w.PaneToolbarLayout->height(), toolbarHeight);
    QCOMPARE(s.bar()->combWindowScale->currentText(), selected);
    QCOMPARE(s.bar()->CurrentScale, currentScale);
    QCOMPARE(s.bar()->labeEditorFontSize->font().pointSize(), fontSize);
    // Showing the window must not rewrite the setting, not even when no entry equals it: 130 stays
    // 130.
    QCOMPARE(dm->AppParams.WindowScale, storedScale);
}

void TestStatusBar::scaleStoreWithoutRowReportsButApplies()
{
    ScreenFixture s;
    s.open();
    // Removed only after the window is open, because showing it already selects the stored scale.
    // The later choice then has no row to update.
    s.removeRow(QStringLiteral("WindowScale"));
    s.choose(QStringLiteral("150%"));
    QCOMPARE(s.f.fakes.prompter.messages,
             QStringList{QStringLiteral(" 窗体缩放比例改变后更新记录回数据库时没有成功. ")});
    // The missing row costs only the stored value. The scale is in force and the setting follows
    // it, unlike a font size, whose setting keeps its old value in the same case.
    QCOMPARE(dm->AppParams.WindowScale, 150);
    QCOMPARE(s.bar()->CurrentScale, 150);
}

// --- Font sizes ---------------------------------------------------------------

void TestStatusBar::fontSizeUpDowns_data()
{
    // Both groups start at 9 points, but the tree ends at 22 and the editor at 25. In "tree stops
    // at 22" three clicks from 21 move one step, and the other two change nothing. The editor row
    // from 22 to 25 makes sure that the tree's limit is not applied to the editor.
    QTest::addColumn<bool>("editorGroup");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("clicks"); // positive: upper arrow, negative: lower
    QTest::addColumn<int>("expected");
    QTest::newRow("tree up") << false << 12 << 1 << 13;
    QTest::newRow("tree down") << false << 12 << -2 << 10;
    QTest::newRow("tree stops at 22") << false << 21 << 3 << 22;
    QTest::newRow("tree stops at 9") << false << 10 << -3 << 9;
    QTest::newRow("editor goes up to 25") << true << 22 << 3 << 25;
    QTest::newRow("editor stops at 25") << true << 24 << 4 << 25;
    QTest::newRow("editor stops at 9") << true << 10 << -2 << 9;
}

void TestStatusBar::fontSizeUpDowns()
{
    QFETCH(bool, editorGroup);
    QFETCH(int, start);
    QFETCH(int, clicks);
    QFETCH(int, expected);
    ScreenFixture s;
    TfrmMain &w = s.open();
    TfraStatusBar *bar = s.bar();
    QSlider *slider = editorGroup ? bar->trabEditorFontSize : bar->trabTreeviewFontSize;
    TUpDown *upDown = editorGroup ? bar->updoEditrorFontSize : bar->updoTreeviewFontSize;
    slider->setValue(start);
    // The sign of clicks picks the arrow and its absolute value the number of clicks, so -2 from
    // 12 ends at 10.
    for (int i = 0; i < qAbs(clicks); ++i)
        upDown->Click(clicks > 0);

    QCOMPARE(slider->value(), expected);
    const QString key = editorGroup ? QStringLiteral("SynEditFontSize") : QStringLiteral("TreeviewFontSize");
    // The window is shown, so the changes are stored on the way. A click against a limit must
    // leave the stored size at that limit.
    QCOMPARE(s.stored(key), QString::number(expected));
    if (editorGroup) {
        QCOMPARE(w.SynEditor->EditorFontSize(), expected);
        QCOMPARE(dm->AppParams.SynEditFontSize, expected);
        QCOMPARE(bar->labeEditorFontSize->text(), QStringLiteral("编辑器 %1 号字").arg(expected));
    } else {
        // One slider serves two trees, the directory tree and the tree of search results, and both
        // must have the new size.
        QCOMPARE(w.DirAndSearch->TreePage()->trevBooksDir->font().pointSize(), expected);
        QCOMPARE(w.DirAndSearch->SearchPage()->trevContentSearch->font().pointSize(), expected);
        QCOMPARE(dm->AppParams.TreeviewFontSize, expected);
        QCOMPARE(bar->labeTreeviewFontSize->text(), QStringLiteral("目录 %1 号字").arg(expected));
    }
}

void TestStatusBar::fontSizesStoredOnlyWhileWindowShows()
{
    ScreenFixture s;
    // Sizes set in memory only. The rows in the parameter table keep their earlier values, which
    // is why the test reads those into treeBefore and editorBefore instead of expecting 14 and 16
    // there.
    dm->AppParams.TreeviewFontSize = 14;
    dm->AppParams.SynEditFontSize = 16;
    TfrmMain &w = s.open(false);
    TfraStatusBar *bar = s.bar();
    // The stored sizes are in force from creation on.
    QCOMPARE(bar->labeTreeviewFontSize->text(), QStringLiteral("目录 14 号字"));
    QCOMPARE(bar->labeEditorFontSize->text(), QStringLiteral("编辑器 16 号字"));
    QCOMPARE(w.DirAndSearch->TreePage()->trevBooksDir->font().pointSize(), 14);
    QCOMPARE(w.SynEditor->EditorFontSize(), 16);

    const QString treeBefore = s.stored(QStringLiteral("TreeviewFontSize"));
    const QString editorBefore = s.stored(QStringLiteral("SynEditFontSize"));
    // While the window is hidden a slider move still changes the fonts, but neither the rows nor
    // the settings. That way setting up the sliders cannot overwrite what the user has stored.
    bar->trabTreeviewFontSize->setValue(18);
    bar->trabEditorFontSize->setValue(20);
    QCOMPARE(w.DirAndSearch->TreePage()->trevBooksDir->font().pointSize(), 18);
    QCOMPARE(w.SynEditor->EditorFontSize(), 20);
    QCOMPARE(s.stored(QStringLiteral("TreeviewFontSize")), treeBefore);
    QCOMPARE(s.stored(QStringLiteral("SynEditFontSize")), editorBefore);
    QCOMPARE(dm->AppParams.TreeviewFontSize, 14);
    QCOMPARE(dm->AppParams.SynEditFontSize, 16);

    w.show();
    // The same kind of move is stored once the window shows. The value differs from the 18 set
    // before, as a slider sends no valueChanged for a value it already has.
    bar->trabTreeviewFontSize->setValue(19);
    QCOMPARE(s.stored(QStringLiteral("TreeviewFontSize")), QStringLiteral("19"));
    QCOMPARE(dm->AppParams.TreeviewFontSize, 19);
}

void TestStatusBar::fontSizeStoreFailures()
{
    ScreenFixture s;
    TfrmMain &w = s.open();
    TfraStatusBar *bar = s.bar();
    // Kept for comparison, since a size that was not stored must not reach the setting either.
    const int treeSetting = dm->AppParams.TreeviewFontSize;

    // No row: silently ignored, the setting keeps its old value.
    s.removeRow(QStringLiteral("TreeviewFontSize"));
    bar->trabTreeviewFontSize->setValue(15);
    QCOMPARE(w.DirAndSearch->TreePage()->trevBooksDir->font().pointSize(), 15);
    QCOMPARE(dm->AppParams.TreeviewFontSize, treeSetting);
    QVERIFY(s.f.fakes.prompter.messages.isEmpty());

    // A failing statement: its own message, the size stays applied.
    const int editorSetting = dm->AppParams.SynEditFontSize;
    // Renaming the table makes the next store fail as a statement, which is a different case from
    // a statement that runs but finds no row. The commit makes the rename permanent and closes
    // this transaction, so the check for an active one further down concerns only the failed
    // store.
    dm->qry_Param.setSql(QStringLiteral(" ALTER TABLE AppParams RENAME TO AppParamsGone "));
    dm->qry_Param.execSql();
    dm->trn_Param.commit();
    bar->trabEditorFontSize->setValue(17);
    QCOMPARE(w.SynEditor->EditorFontSize(), 17);
    QCOMPARE(dm->AppParams.SynEditFontSize, editorSetting);
    QCOMPARE(s.f.fakes.prompter.messages.size(), 1);
    QVERIFY2(s.f.fakes.prompter.messages.first().contains(QStringLiteral("no such table")),
             qPrintable(s.f.fakes.prompter.messages.first()));
    // A failed store must not leave its transaction open.
    QVERIFY(!dm->trn_Param.active());

    // The scale: the failure's message; WindowScale follows all the same.
    s.f.fakes.prompter.messages.clear();
    s.choose(QStringLiteral("125%"));
    QCOMPARE(s.f.fakes.prompter.messages.size(), 1);
    QVERIFY(s.f.fakes.prompter.messages.first().contains(QStringLiteral("no such table")));
    QCOMPARE(dm->AppParams.WindowScale, 125);
}

void TestStatusBar::toolbarStateTableFindsFontControls()
{
    ScreenFixture s;
    const QString path = s.f.file(QStringLiteral("notes.db"));
    {
        // The inner block ends the builder's life before the window opens the file. The two nodes
        // differ only in their text, since that decides whether the editor's controls are enabled.
        NotebookBuilder nb(path);
        nb.add(0, "Leaf", "leaf text");
        nb.add(0, "Empty");
    }
    // Set before open(), so the window finds the notebook path when it is created and the tree has
    // its nodes without being shown.
    dm->AppParams.DataBasePathName = path;
    TfrmMain &w = s.open(false);
    TfraStatusBar *bar = s.bar();
    QTreeWidget *tree = w.DirAndSearch->TreePage()->trevBooksDir;
    const QList<QWidget *> controls = {bar->trabTreeviewFontSize, bar->updoTreeviewFontSize, bar->trabEditorFontSize,
                                       bar->updoEditrorFontSize};
    // Gives one digit per control in the order of the list above: tree slider, tree up-down,
    // editor slider, editor up-down. So "1100" means that only the tree's pair is enabled.
    auto states = [&controls] {
        QString text;
        for (QWidget *control : controls)
            text += control->isEnabled() ? '1' : '0';
        return text;
    };

    tree->setCurrentItem(nullptr);
    // The timer's method is called directly, so the test neither waits for a tick nor depends on
    // its timing. It is called again after each change of the current node, as the states are
    // brought up to date there.
    w.Toolbar->TimeControlMenuTimer();
    QCOMPARE(states(), QStringLiteral("0000"));
    auto node = [tree](const char *title) { return tree->findItems(QLatin1String(title), Qt::MatchExactly).value(0); };
    // value(0) yields null when no title matches. Without this check a missing node would be
    // passed on as "no current item" and only show up as a puzzling state string.
    QVERIFY(node("Empty") && node("Leaf"));
    tree->setCurrentItem(node("Empty"));
    w.Toolbar->TimeControlMenuTimer();
    QCOMPARE(states(), QStringLiteral("1100"));
    tree->setCurrentItem(node("Leaf"));
    w.Toolbar->TimeControlMenuTimer();
    QCOMPARE(states(), QStringLiteral("1111"));
}

// --- Toolbar layout -------------------------------------------------------------

void TestStatusBar::refreshToolbarLayout_data()
{
    // With captions the height is 52 times the factor up to a width of 3800, so 1.5 gives 78,
    // while at 3840 a factor of 1.25 gives 95, which is 76 * 1.25. Without captions the buttons
    // are square, and at 3840 their side grows by ten per row: 36, 46, 56.
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<bool>("captions");
    // A float column needs float values, hence the f suffix in the rows; Qt Test does not convert
    // a double for it.
    QTest::addColumn<float>("factor");
    QTest::addColumn<int>("paneHeight");  // -1: left as it was
    QTest::addColumn<int>("buttonWidth"); // -1: left as it was
    QTest::newRow("captions 1920 100") << 1920 << true << 1.0f << 52 << 52;
    QTest::newRow("captions 1920 125") << 1920 << true << 1.25f << 65 << 65;
    QTest::newRow("captions 3800 150") << 3800 << true << 1.5f << 78 << 78;
    QTest::newRow("captions 3840 125") << 3840 << true << 1.25f << 95 << 95;
    QTest::newRow("captions 1366") << 1366 << true << 1.0f << -1 << -1;
    QTest::newRow("no captions 1920") << 1920 << false << 1.5f << 22 << 22;
    QTest::newRow("no captions 2560") << 2560 << false << 1.0f << 42 << 42;
    QTest::newRow("no captions 3840 125") << 3840 << false << 1.25f << 36 << 36;
    QTest::newRow("no captions 3840 150") << 3840 << false << 1.5f << 46 << 46;
    QTest::newRow("no captions 3840 200") << 3840 << false << 2.0f << 56 << 56;
}

void TestStatusBar::refreshToolbarLayout()
{
    QFETCH(int, screenWidth);
    QFETCH(bool, captions);
    QFETCH(float, factor);
    QFETCH(int, paneHeight);
    QFETCH(int, buttonWidth);
    ScreenFixture s(screenWidth);
    TfrmMain &w = s.open(false);
    QToolButton *button = w.Toolbar->spebAddSubNode;
    // The start size equals none of the expected ones, so a button that was not resized is
    // noticed, and in the row for 1366 the width of 33 shows that it was left alone.
    button->setFixedSize(33, 22); // as square buttons left it
    const int paneBefore = w.PaneToolbarLayout->height();
    // The factor is held by the data module and also passed as an argument; both are given the
    // same value, as after a real scale change.
    dm->WindowScaleFactor = factor;

    w.Toolbar->RefreshToolbarLayout(captions, factor);

    QCOMPARE(w.PaneToolbarLayout->height(), paneHeight < 0 ? paneBefore : paneHeight);
    if (captions && buttonWidth < 0)
        QCOMPARE(button->width(), 33);
    else if (captions)
        QCOMPARE(button->size(), QSize(buttonWidth, paneHeight));
    else
        QCOMPARE(button->size(), QSize(buttonWidth, buttonWidth)); // square
    const Qt::ToolButtonStyle style = captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly;
    // The style is switched for all toolbar buttons, even at a width of 1366 where the sizes stay
    // as they were.
    for (QToolButton *each : w.Toolbar->Buttons())
        QCOMPARE(each->toolButtonStyle(), style);
}

// --- Layout step ----------------------------------------------------------------

void TestStatusBar::layoutCorrection_data()
{
    // The correction depends on the pair of screen scale and window scale: 250 gives 17 at 1.25
    // but 0 at 1.5. A window scale that is no step of the list, such as 130, and the 0 from before
    // the first change also give 0.
    QTest::addColumn<double>("screenScale");
    QTest::addColumn<int>("windowScale");
    QTest::addColumn<int>("correction");
    QTest::newRow("1.0 at 75") << 1.0 << 75 << 1;
    QTest::newRow("1.0 at 150") << 1.0 << 150 << 4;
    QTest::newRow("1.0 at 275") << 1.0 << 275 << 17;
    QTest::newRow("1.25 at 175") << 1.25 << 175 << 7;
    QTest::newRow("1.25 at 250") << 1.25 << 250 << 17;
    QTest::newRow("1.5 at 225") << 1.5 << 225 << 15;
    QTest::newRow("1.5 at 250") << 1.5 << 250 << 0;
    QTest::newRow("1.75 at 100") << 1.75 << 100 << 0;
    QTest::newRow("1.0 at 130") << 1.0 << 130 << 0;
    QTest::newRow("1.0 before any scale") << 1.0 << 0 << 0;
}

void TestStatusBar::layoutCorrection()
{
    QFETCH(double, screenScale);
    QFETCH(int, windowScale);
    QFETCH(int, correction);
    QCOMPARE(TfraStatusBar::LayoutCorrection(float(screenScale), windowScale), correction);
}

void TestStatusBar::layoutStepPlacesBars()
{
    ScreenFixture s;
    s.open();
    s.choose(QStringLiteral("150%"));
    // The scale change only requests the layout step, which runs from the event loop. Without this
    // call the geometry below would still be the old one.
    QCoreApplication::processEvents(); // the layouts hand out the scaled sizes
    TfraStatusBar *bar = s.bar();
    QVERIFY(!bar->LayoutPending);
    QCOMPARE(bar->height(), bar->parentWidget()->height());

    // The slider is centred in its panel and then moved down by the layout correction, which is 4
    // for screen scale 1.0 at 150%. The value is taken from the tree group and holds for the
    // editor group too.
    const int top = (bar->paneTreeviewFontSize->height() - bar->trabTreeviewFontSize->height()) / 2 + 4;
    struct Group {
        QWidget *panel;
        QLabel *label;
        QSlider *slider;
        TUpDown *upDown;
    };
    const Group groups[] = {
        {bar->paneTreeviewFontSize, bar->labeTreeviewFontSize, bar->trabTreeviewFontSize, bar->updoTreeviewFontSize},
        {bar->paneEditorFontSize, bar->labeEditorFontSize, bar->trabEditorFontSize, bar->updoEditrorFontSize},
    };
    for (const Group &g : groups) {
        QCOMPARE(g.slider->y(), top);
        QCOMPARE(g.slider->x(), g.label->width() + 3);
        // The bar, its up-down and the bevel fit inside the group's panel.
        QVERIFY(g.upDown->geometry().right() < g.panel->width());
        QVERIFY(g.slider->geometry().right() < g.upDown->x());
        QVERIFY(g.slider->width() > 50);
    }
    // The scale list: its panel's height less 8, centred with one pixel more above.
    QCOMPARE(bar->combWindowScale->height(), bar->paneWindowScale->height() - 8);
    QCOMPARE(bar->combWindowScale->y(), (bar->height() - bar->combWindowScale->height()) / 2 + 1);
}

void TestStatusBar::registriesForgetDestroyedControls()
{
    ScreenFixture s;
    s.open();
    QVERIFY(!dm->InitialSizes.isEmpty());
    // The registries hold pointers to widgets, so an entry left behind would make the next scale
    // change touch a deleted control. The window is dropped explicitly here, because open() would
    // build the new one first and the registries would never be seen empty.
    s.window.reset();
    QVERIFY(dm->InitialSizes.isEmpty());
    QVERIFY(dm->FontControls.isEmpty());
    QVERIFY(dm->ColorControls.isEmpty());
    QVERIFY(dm->ToolbarButtons.isEmpty());

    // A later window scales only its own controls.
    TfrmMain &w = s.open();
    s.choose(QStringLiteral("125%"));
    // 29 * 1.25 cut to 36: the new label is scaled from its own initial size.
    QCOMPARE(w.labeDirStructureText->height(), 36);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestStatusBar)
#include "tst_status_bar.moc"
