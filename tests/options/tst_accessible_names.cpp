// Every control of the option dialog's pages and of the colour picker has a
// name that a screen reader can announce.

#include "options/option_helpers.h"
#include "options/u_dialog_option.h"
#include "support/dm_fixture.h"
#include "support/unnamed_controls.h"

#include <QtTest>

using namespace mp::test;

class TestAccessibleNames : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void optionDialogControlsHaveNames();
    void colourPickerControlsHaveNames();

private:
    std::unique_ptr<DmFixture> f;
};

void TestAccessibleNames::init()
{
    f = std::make_unique<DmFixture>();
    QVERIFY(f->create());
}

void TestAccessibleNames::cleanup()
{
    f.reset();
}

void TestAccessibleNames::optionDialogControlsHaveNames()
{
    QStringList unnamed;
    bool shown = false;
    TfrmDialogOption::TestHook = [&](TfrmDialogOption &dialog) {
        shown = true;
        unnamed = unnamedControls(&dialog);
        dialog.reject();
    };
    ExecuteOptionDialog();
    TfrmDialogOption::TestHook = {};
    QVERIFY(shown);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

void TestAccessibleNames::colourPickerControlsHaveNames()
{
    QStringList unnamed;
    bool shown = false;
    TfrmColorDialog::TestHook = [&](TfrmColorDialog &dialog) {
        shown = true;
        unnamed = unnamedControls(&dialog);
        dialog.Button2->click();
    };
    ExecuteColorDialog(0x00FFFFFF, QStringLiteral("window.color"));
    TfrmColorDialog::TestHook = {};
    QVERIFY(shown);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessible_names.moc"
