/*
 * Opens the colour dialog, works its controls as a user would and checks what it shows, returns
 * and copies; the colour conversions and the ring widget are also tested on their own. Dialog
 * tests go through runDialog, which installs a static hook and then opens the dialog, so the
 * test's lambda runs while the dialog is up. The lambda stores what it sees in captured locals,
 * and the test compares them after the dialog has closed. A fresh fixture is built before each
 * test row, and the scaling test changes its parameters before opening the dialog.
 */
#include "options/colour_ring_picker.h"
#include "options/u_Dialog_Color.h"
#include "storage/colour_text.h"
#include "support/dm_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

using namespace mp::test;

namespace {

using DialogAction = std::function<void(TfrmColorDialog &)>;

// The result of one run, with a note of whether the test's own action ended it. The flag matters
// most for cancelling: a dialog that ignored Escape would be rejected by the helper and still
// return clNone, so the value alone would prove nothing.
struct DialogRun {
    qint32 returned = 0;
    bool closedByAction = false;
};

// The hook has to be set before ExecuteColorDialog, because `act` runs inside that call. If `act`
// leaves the dialog visible, for example when a failed QVERIFY returns early from the lambda, the
// hook rejects it so that the call can return without a user.
DialogRun runDialog(qint32 colour, const QString &purpose, const DialogAction &act)
{
    DialogRun run;
    bool leftOpen = false;
    TfrmColorDialog::TestHook = [&](TfrmColorDialog &dialog) {
        act(dialog);
        if (dialog.isVisible()) {
            leftOpen = true;
            dialog.reject();
        }
    };
    run.returned = ExecuteColorDialog(colour, purpose);
    run.closedByAction = !leftOpen;
    // The hook captures locals of this function by reference, so it must be emptied before they go
    // out of scope.
    TfrmColorDialog::TestHook = {};
    return run;
}

// What the dialog shows for the picked colour.
struct Shown {
    QString caption;
    QList<int> rgb;
    QString hex;
    QString integer;
    QColor background;
    QColor text;
};

// Must be called while the dialog is alive. The result holds copies, so it can be compared after
// the dialog is gone. Only the hex box's colours are kept, which is enough because the integer box
// is checked against them here.
Shown shownBy(const TfrmColorDialog &d)
{
    Shown s;
    s.caption = d.windowTitle();
    s.rgb = {d.spieRed->value(), d.spieGreen->value(), d.spieBlue->value()};
    s.hex = d.edibHexColor->text();
    s.integer = d.edibIntegerColor->text();
    s.background = d.edibHexColor->palette().color(QPalette::Base);
    s.text = d.edibHexColor->palette().color(QPalette::Text);
    // Both boxes are painted alike.
    if (d.edibIntegerColor->palette().color(QPalette::Base) != s.background
        || d.edibIntegerColor->palette().color(QPalette::Text) != s.text)
        s.background = QColor(1, 2, 3); // shows up as a mismatch
    return s;
}

// Selecting the old number first makes the typed text replace it; otherwise the digits would be
// inserted into what is there. With a spin box's default keyboard tracking, "255" reports 2, 25
// and 255 in turn, so the dialog has to follow the values in between as well.
void typeInto(QSpinBox *spin, const QString &text)
{
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, text);
}

} // namespace

// QtTest finds the private slots through the meta-object: a slot ending in _data supplies the rows
// for the slot of the same name, and init() and cleanup() run around each row, not once for the
// class.
class TestColourDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void conversions();
    void ringReportsOnlyRealChanges();
    void ringPicksHueAndArea_data();
    void ringPicksHueAndArea();

    void opensShowingTheColour_data();
    void opensShowingTheColour();
    void otherPurposeLeavesBoxColours();
    void typingRedGivesPureRed();
    void okReturnsPickedColour();
    void cancelReturnsNone_data();
    void cancelReturnsNone();
    void copyButtonsPutExactText();
    void listChoiceSetsRing();
    void scalesByClampedWindowScale_data();
    void scalesByClampedWindowScale();

private:
    std::unique_ptr<DmFixture> m_fixture;
};

// When create() fails, QVERIFY marks the failure and QtTest skips the test itself, so no test runs
// on a half-built fixture.
void TestColourDialog::init()
{
    m_fixture = std::make_unique<DmFixture>();
    QVERIFY(m_fixture->create());
}

// Clears the hook before the fixture goes, so that nothing from a finished test can be called in
// the next one.
void TestColourDialog::cleanup()
{
    TfrmColorDialog::TestHook = {};
    m_fixture.reset();
}

// Dialog colours keep red in the lowest byte, QRgb keeps it above green and blue. 0x00D4FFCA
// therefore has red CA, green FF and blue D4 and becomes 0xFFCAFFD4, with alpha set to FF. The
// intensity rows show that the channels are weighted: a blue of 128 alone counts for just 10.
void TestColourDialog::conversions()
{
    QCOMPARE(mp::ColourToArgb(0x00D4FFCA), QRgb(0xFFCAFFD4));
    QCOMPARE(mp::ArgbToColour(0xFFCAFFD4), qint32(0x00D4FFCA));
    QCOMPARE(mp::ArgbToColour(0x80CAFFD4), qint32(0x00D4FFCA)); // alpha dropped
    QCOMPARE(mp::Intensity(0xFFCAFFD4), 238);
    QCOMPARE(mp::Intensity(0xFFFFFFFF), 255);
    QCOMPARE(mp::Intensity(0xFF000080), 10);
    // A system colour is resolved through the palette first.
    const QColor face = QApplication::palette().color(QPalette::Button);
    QCOMPARE(mp::ColourToArgb(mp::SystemColorBase + 15), qRgb(face.red(), face.green(), face.blue()));
}

// The comparison is exact. Setting the same colour again stays silent, while one step of blue,
// 0x30 to 0x31, counts as a change.
void TestColourDialog::ringReportsOnlyRealChanges()
{
    ColourRingPicker ring;
    QSignalSpy changed(&ring, &ColourRingPicker::Changed);
    ring.SetSelectedColor(0xFF102030);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(ring.SelectedColor(), QRgb(0xFF102030));
    ring.SetSelectedColor(0xFF102030);
    QCOMPARE(changed.count(), 1);
    ring.SetSelectedColor(0xFF102031);
    QCOMPARE(changed.count(), 2);
}

// The ring changes the hue and the square sets saturation and value. Saturation grows to the right
// and value upwards, so (0, 1) is the white top left corner and the whole bottom edge is black.
// The last row starts from grey, which has no hue of its own, and expects the square to show red,
// hue 0.
void TestColourDialog::ringPicksHueAndArea_data()
{
    QTest::addColumn<QRgb>("start");
    QTest::addColumn<QString>("where"); // "ring" or "area"
    QTest::addColumn<double>("a");      // hue in degrees, or saturation
    QTest::addColumn<double>("b");      // unused, or value
    QTest::addColumn<QRgb>("expected");

    QTest::newRow("ring at 120 turns red green") << QRgb(0xFFFF0000) << "ring" << 120.0 << 0.0 << QRgb(0xFF00FF00);
    QTest::newRow("ring at 240 turns red blue") << QRgb(0xFFFF0000) << "ring" << 240.0 << 0.0 << QRgb(0xFF0000FF);
    QTest::newRow("area top left is white") << QRgb(0xFFFF0000) << "area" << 0.0 << 1.0 << QRgb(0xFFFFFFFF);
    QTest::newRow("area bottom is black") << QRgb(0xFFFF0000) << "area" << 1.0 << 0.0 << QRgb(0xFF000000);
    QTest::newRow("area top right is the hue") << QRgb(0xFF808080) << "area" << 1.0 << 1.0 << QRgb(0xFFFF0000);
}

// Clicks where the ring itself says a hue or a saturation and value lie, so the test does not
// depend on the ring's geometry. Mouse positions are whole pixels, which shifts the picked colour
// slightly; hence the tolerance of 6 for each channel.
void TestColourDialog::ringPicksHueAndArea()
{
    QFETCH(QRgb, start);
    QFETCH(QString, where);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(QRgb, expected);

    ColourRingPicker ring;
    ring.resize(300, 300);
    ring.SetSelectedColor(start);
    QSignalSpy changed(&ring, &ColourRingPicker::Changed);
    QPointF point = where == QLatin1String("ring") ? ring.RingPoint(a) : ring.AreaPoint(a, b);
    // Corners of the square: step just inside it.
    if (where == QLatin1String("area"))
        point += QPointF(a > 0.5 ? -0.5 : 0.5, b > 0.5 ? 0.5 : -0.5);
    QTest::mouseClick(&ring, Qt::LeftButton, {}, point.toPoint());

    const QColor picked = QColor::fromRgba(ring.SelectedColor());
    const QColor wanted = QColor::fromRgba(expected);
    QVERIFY2(qAbs(picked.red() - wanted.red()) <= 6 && qAbs(picked.green() - wanted.green()) <= 6
                 && qAbs(picked.blue() - wanted.blue()) <= 6,
             qPrintable(picked.name() + QStringLiteral(" instead of ") + wanted.name()));
    QCOMPARE(qAlpha(ring.SelectedColor()), 255);
    // At least one, not exactly one: how often a press and release report is left open.
    QVERIFY(changed.count() >= 1);
}

// With "Font.Color" the picked colour becomes the text, on white if it is dark and on black if it
// is light. In the other rows it fills the box, and the text is white on dark and black on light.
// Purposes match regardless of case and outer blanks, and a colour with a name shows it in place
// of the hex digits.
void TestColourDialog::opensShowingTheColour_data()
{
    // clang-format off
    QTest::addColumn<qint32>("colour");
    QTest::addColumn<QString>("purpose");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QList<int>>("rgb");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("integer");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");

    const QColor mint(202, 255, 212);
    QTest::newRow("no purpose") << qint32(0x00D4FFCA) << "" << "颜色选择" << QList<int>{202, 255, 212}
                                << "$00D4FFCA" << "13959114" << mint << QColor(Qt::black);
    QTest::newRow("window colour") << qint32(0x00D4FFCA) << "Window.Color" << "窗口颜色选择"
                                   << QList<int>{202, 255, 212} << "$00D4FFCA" << "13959114" << mint
                                   << QColor(Qt::black);
    QTest::newRow("window colour, blanks and case") << qint32(0x00D4FFCA) << "  window.COLOR " << "窗口颜色选择"
                                                    << QList<int>{202, 255, 212} << "$00D4FFCA" << "13959114"
                                                    << mint << QColor(Qt::black);
    QTest::newRow("font colour dark blue") << qint32(0x007F0000) << "Font.Color" << "字体颜色选择"
                                           << QList<int>{0, 0, 127} << "$007F0000" << "8323072"
                                           << QColor(Qt::white) << QColor(0, 0, 127);
    QTest::newRow("font colour light") << qint32(0x00D4FFCA) << "Font.Color" << "字体颜色选择"
                                       << QList<int>{202, 255, 212} << "$00D4FFCA" << "13959114"
                                       << QColor(Qt::black) << mint;
    QTest::newRow("named red, white text") << mp::clRed << "" << "颜色选择" << QList<int>{255, 0, 0}
                                           << "clRed" << "255" << QColor(Qt::red) << QColor(Qt::white);
    QTest::newRow("white") << mp::clWhite << "" << "颜色选择" << QList<int>{255, 255, 255} << "clWhite"
                           << "16777215" << QColor(Qt::white) << QColor(Qt::black);
    // Intensity 127 is dark, 128 light: (0,188,0) gives 127, (0,189,0) gives 128.
    QTest::newRow("just dark") << qint32(0x0000BC00) << "" << "颜色选择" << QList<int>{0, 188, 0}
                               << "$0000BC00" << "48128" << QColor(0, 188, 0) << QColor(Qt::white);
    QTest::newRow("just light") << qint32(0x0000BD00) << "" << "颜色选择" << QList<int>{0, 189, 0}
                                << "$0000BD00" << "48384" << QColor(0, 189, 0) << QColor(Qt::black);
    // clang-format on
}

// Opens, reads and presses OK without touching anything. This also proves that the way through
// ring and spin boxes loses nothing, since the colour must come back bit for bit.
void TestColourDialog::opensShowingTheColour()
{
    QFETCH(qint32, colour);
    QFETCH(QString, purpose);
    QFETCH(QString, caption);
    QFETCH(QList<int>, rgb);
    QFETCH(QString, hex);
    QFETCH(QString, integer);
    QFETCH(QColor, background);
    QFETCH(QColor, text);

    Shown shown;
    bool readOnly = false;
    Qt::Alignment alignment;
    const DialogRun run = runDialog(colour, purpose, [&](TfrmColorDialog &d) {
        shown = shownBy(d);
        readOnly = d.edibHexColor->isReadOnly() && d.edibIntegerColor->isReadOnly();
        alignment = d.edibHexColor->alignment();
        QTest::mouseClick(d.Button1, Qt::LeftButton);
    });
    QVERIFY(run.closedByAction);
    QCOMPARE(shown.caption, caption);
    QCOMPARE(shown.rgb, rgb);
    QCOMPARE(shown.hex, hex);
    QCOMPARE(shown.integer, integer);
    QCOMPARE(shown.background, background);
    QCOMPARE(shown.text, text);
    QVERIFY(readOnly);
    QCOMPARE(alignment, Qt::AlignCenter);
    QCOMPARE(run.returned, colour); // OK without a change hands the colour back
}

// For a purpose the dialog does not know, the boxes must keep the palette of an ordinary
// QLineEdit, so one is created as the reference instead of fixed colours that would depend on the
// style.
void TestColourDialog::otherPurposeLeavesBoxColours()
{
    Shown before, after;
    QString caption;
    runDialog(0x00D4FFCA, QStringLiteral("Gutter.Color"), [&](TfrmColorDialog &d) {
        caption = d.windowTitle();
        after = shownBy(d);
        d.Button2->click();
    });
    QLineEdit plain;
    QCOMPARE(caption, QString("颜色选择"));
    QCOMPARE(after.hex, QString("$00D4FFCA"));
    QCOMPARE(after.background, plain.palette().color(QPalette::Base));
    QCOMPARE(after.text, plain.palette().color(QPalette::Text));
}

// 0x00FF0000 is pure blue here. Setting blue to 0 first takes the colour through black, which has
// neither hue nor saturation, and the red typed next must still come out as exactly (255, 0, 0).
void TestColourDialog::typingRedGivesPureRed()
{
    Shown shown;
    const DialogRun run = runDialog(0x00FF0000, QString(), [&](TfrmColorDialog &d) {
        typeInto(d.spieBlue, QStringLiteral("0"));
        typeInto(d.spieRed, QStringLiteral("255"));
        shown = shownBy(d);
        QTest::mouseClick(d.Button1, Qt::LeftButton);
    });
    QVERIFY(run.closedByAction);
    QCOMPARE(shown.rgb, QList<int>({255, 0, 0}));
    QCOMPARE(shown.hex, QString("clRed"));
    QCOMPARE(shown.integer, QString("255"));
    QCOMPARE(shown.background, QColor(Qt::red));
    QCOMPARE(run.returned, mp::clRed);
}

// The expected value is built from the spin boxes, red + green * 256 + blue * 65536, so the test
// holds whichever near-white the click hits. Return is sent to a spin box to show that it does not
// keep the key for itself.
void TestColourDialog::okReturnsPickedColour()
{
    // A colour chosen on the ring itself, then accepted with Enter.
    QList<int> rgb;
    const DialogRun run = runDialog(mp::clRed, QStringLiteral("Window.Color"), [&](TfrmColorDialog &d) {
        ColourRingPicker *ring = d.colpGTKColorRing;
        const QRectF area = ring->AreaRect();
        QTest::mouseClick(ring, Qt::LeftButton, {}, QPointF(area.left() + 0.5, area.top() + 0.5).toPoint());
        rgb = {d.spieRed->value(), d.spieGreen->value(), d.spieBlue->value()};
        QTest::keyClick(d.spieGreen, Qt::Key_Return);
    });
    QVERIFY(run.closedByAction);
    QCOMPARE(run.returned, qint32(rgb.at(0) + rgb.at(1) * 256 + rgb.at(2) * 65536));
    QVERIFY(rgb.at(0) >= 250 && rgb.at(1) >= 250 && rgb.at(2) >= 250); // top left: white
}

void TestColourDialog::cancelReturnsNone_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape in a spin edit") << "escape spin";
    QTest::newRow("Escape on the ring") << "escape ring";
    QTest::newRow("放弃") << "cancel";
}

// Escape is tried in two widgets because the focused widget gets the key first and could swallow
// it before the dialog sees it.
void TestColourDialog::cancelReturnsNone()
{
    QFETCH(QString, how);
    QString cancelCaption;
    const DialogRun run = runDialog(0x00D4FFCA, QString(), [&](TfrmColorDialog &d) {
        typeInto(d.spieGreen, QStringLiteral("7")); // a change that must not come back
        cancelCaption = d.Button2->text();
        if (how == QLatin1String("escape spin"))
            QTest::keyClick(d.spieGreen, Qt::Key_Escape);
        else if (how == QLatin1String("escape ring"))
            QTest::keyClick(d.colpGTKColorRing, Qt::Key_Escape);
        else
            QTest::mouseClick(d.Button2, Qt::LeftButton);
    });
    QVERIFY(run.closedByAction);
    QCOMPARE(cancelCaption, QString("放弃"));
    QCOMPARE(run.returned, mp::clNone);
}

// The clipboard is filled with "before" first, so text left over from elsewhere cannot pass for a
// copy. The hex button also has to leave the whole text of its box selected.
void TestColourDialog::copyButtonsPutExactText()
{
    QString hexCopied, integerCopied, hexTip, integerTip;
    bool hexSelected = false;
    runDialog(0x00D4FFCA, QString(), [&](TfrmColorDialog &d) {
        QApplication::clipboard()->setText(QStringLiteral("before"));
        d.edibHexColorButton->trigger();
        hexCopied = QApplication::clipboard()->text();
        hexSelected = d.edibHexColor->selectedText() == d.edibHexColor->text();
        d.edibIntegerColorButton->trigger();
        integerCopied = QApplication::clipboard()->text();
        hexTip = d.edibHexColorButton->toolTip();
        integerTip = d.edibIntegerColorButton->toolTip();
        d.Button2->click();
    });
    QCOMPARE(hexCopied, QString("$00D4FFCA"));
    QVERIFY(hexSelected);
    QCOMPARE(integerCopied, QString("13959114"));
    QCOMPARE(hexTip, QString("复制当前颜色的十六进制值"));
    QCOMPARE(integerTip, QString("复制当前颜色的整数值"));
}

// An item view without a current row makes its first row current when it gets the focus, which
// looks like a choice to anyone listening for current-row changes. The test provokes that, checks
// that the colour stays as it was, and then picks clLime for real.
void TestColourDialog::listChoiceSetsRing()
{
    QStringList pages;
    QString firstPage;
    Shown shown, untouched;
    bool focusMadeRowCurrent = false;
    const DialogRun run = runDialog(0x00D4FFCA, QString(), [&](TfrmColorDialog &d) {
        firstPage = d.PageControl1->currentWidget()->objectName();
        for (int i = 0; i < d.PageControl1->count(); ++i)
            pages << d.PageControl1->tabText(i);
        d.PageControl1->setCurrentWidget(d.tabsWindow);
        d.activateWindow();
        // Focus events are delivered only in the active window, so without this wait setFocus()
        // might not trigger anything.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.ColorListBox1->setFocus(); // focus alone picks nothing
        QCoreApplication::processEvents();
        focusMadeRowCurrent = d.ColorListBox1->currentItem() != nullptr;
        untouched = shownBy(d);
        const QList<QListWidgetItem *> lime = d.ColorListBox1->findItems(QStringLiteral("clLime"), Qt::MatchExactly);
        QCOMPARE(lime.size(), 1);
        d.ColorListBox1->setCurrentItem(lime.first());
        shown = shownBy(d);
        d.Button1->click();
    });
    QCOMPARE(firstPage, QString("TabSheet2"));
    QCOMPARE(pages, QStringList({"色环选择颜色", "列表选择颜色"}));
    QVERIFY(focusMadeRowCurrent); // the trap the list sets is really sprung here
    QCOMPARE(untouched.hex, QString("$00D4FFCA"));
    QCOMPARE(shown.hex, QString("clLime"));
    QCOMPARE(shown.rgb, QList<int>({0, 255, 0}));
    QCOMPARE(run.returned, qint32(0x0000FF00));
}

void TestColourDialog::scalesByClampedWindowScale_data()
{
    QTest::addColumn<int>("windowScale");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("fontPixels");
    QTest::addColumn<int>("labelPixels");

    QTest::newRow("90 counts as 100") << 90 << QSize(640, 480) << 18 << 17;
    QTest::newRow("150") << 150 << QSize(960, 720) << 27 << 25;
    QTest::newRow("200 counts as 175") << 200 << QSize(1120, 840) << 31 << 29;
}

// The scale is set before the dialog is opened. The minimum size must equal the opening size, so
// the window cannot be made smaller than its layout, and the spin boxes use the label font, not
// the larger dialog font.
void TestColourDialog::scalesByClampedWindowScale()
{
    QFETCH(int, windowScale);
    QFETCH(QSize, size);
    QFETCH(int, fontPixels);
    QFETCH(int, labelPixels);

    m_fixture->module->AppParams.WindowScale = windowScale;
    QSize shown, minimum;
    int dialogFont = 0, labelFont = 0, spinFont = 0;
    runDialog(mp::clRed, QString(), [&](TfrmColorDialog &d) {
        shown = d.size();
        minimum = d.minimumSize();
        dialogFont = d.font().pixelSize();
        labelFont = d.labeRed->font().pixelSize();
        spinFont = d.spieRed->font().pixelSize();
        d.Button2->click();
    });
    QCOMPARE(shown, size);
    QCOMPARE(minimum, size);
    QCOMPARE(dialogFont, fontPixels);
    QCOMPARE(labelFont, labelPixels);
    QCOMPARE(spinFont, labelPixels);
}

// Supplies main() with a QApplication, which the widgets need. The .moc file has to be included
// below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestColourDialog)
#include "tst_colour_dialog.moc"
