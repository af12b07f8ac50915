// Every control of the tree frame's pages and of the editor frame has a name
// that a screen reader can announce.

#include "editor/u_frame_SynEditor.h"
#include "shell/main_window_fixture.h"
#include "support/unnamed_controls.h"

#include <QtTest>

using namespace mp::test;

class TestFrameNames : public QObject {
    Q_OBJECT
private slots:
    void framesControlsHaveNames_data();
    void framesControlsHaveNames();
};

void TestFrameNames::framesControlsHaveNames_data()
{
    QTest::addColumn<bool>("editorFrame");
    QTest::newRow("tree and search pages") << false;
    QTest::newRow("editor frame") << true;
}

void TestFrameNames::framesControlsHaveNames()
{
    QFETCH(bool, editorFrame);
    MainWindowFixture m;
    {
        // The builder is scoped to this block so that it is gone before the window opens the same
        // notebook.
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, QStringLiteral("Alpha"), QStringLiteral("body"));
    }
    TfrmMain &window = m.open(m.notebookPath(), true);
    // The two frames are different widget classes, so one arm is cast to give the conditional a
    // common type.
    QWidget *frame = editorFrame ? static_cast<QWidget *>(window.SynEditor) : m.frame();
    QVERIFY(frame);
    const QStringList unnamed = unnamedControls(frame);
    // The message lists the unnamed controls, so a failing row tells which ones to name.
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestFrameNames)
#include "tst_frame_names.moc"
