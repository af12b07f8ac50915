/*
 * Checks the toolbar pictures pixel by pixel, as single pixmaps, as a list and as icons. Every
 * index below ToolbarPictureCount must give a distinct picture of exactly the requested size,
 * while bad indexes and sizes have fixed, harmless results. The icon tests build on this: they
 * take ToolbarPicture at the device size as the reference for what ToolbarIcon must show. No state
 * is shared between the tests, so they can run in any order.
 */
#include "shell/toolbar_pictures.h"

#include <QtTest>

#include <climits>

namespace {

// Any alpha above 0 counts as opaque, so the half-transparent pixels of smooth edges belong to the
// drawing.
int countPixels(const QImage &image, bool opaque)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((qAlpha(image.pixel(x, y)) != 0) == opaque)
                ++count;
    return count;
}

// Brings every picture to one format, so that comparing two images depends on their pixels and not
// on how a pixmap happened to store them.
QImage imageOf(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

void addSizes()
{
    QTest::addColumn<int>("size");
    QTest::newRow("il_MF_1K_21") << ToolbarPictureSize1K;
    QTest::newRow("il_MF_2K_28") << ToolbarPictureSize2K;
    QTest::newRow("il_MF_4K_36") << ToolbarPictureSize4K;
    // A size outside the three named ones, to show that pictures can be asked for at other sizes
    // too.
    QTest::newRow("other size") << 64;
}

} // namespace

class TestToolbarPictures : public QObject {
    Q_OBJECT
private slots:
    void picturesHaveTheirSize_data() { addSizes(); }
    void picturesHaveTheirSize();
    void picturesDifferFromEachOther_data() { addSizes(); }
    void picturesDifferFromEachOther();
    void listHoldsEveryPictureOnce_data() { addSizes(); }
    void listHoldsEveryPictureOnce();
    void outOfRangeIndexIsTransparent_data();
    void outOfRangeIndexIsTransparent();
    void sizeBelowOneGivesNullPictures();
    void iconIsDrawnForTheDevicePixels_data();
    void iconIsDrawnForTheDevicePixels();
    void disabledIconIsGreyed();
};

void TestToolbarPictures::picturesHaveTheirSize()
{
    QFETCH(int, size);
    // Both limits below are an eighth of this. At 21 pixels the area is 441 and 441 / 8 is 55, so
    // at least 56 pixels must be drawn and at least 56 left clear.
    const int area = size * size;
    for (int index = 0; index < ToolbarPictureCount; ++index) {
        const QPixmap picture = ToolbarPicture(index, size);
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), QSize(size, size));
        const QImage image = imageOf(picture);
        const int opaque = countPixels(image, true);
        // Something to see, on a background that lets the toolbar show through.
        QVERIFY2(opaque > area / 8,
                 qPrintable(QString("index %1: %2 of %3 pixels drawn").arg(index).arg(opaque).arg(area)));
        QVERIFY2(area - opaque > area / 8, qPrintable(QString("index %1: background covered").arg(index)));
    }
}

void TestToolbarPictures::picturesDifferFromEachOther()
{
    QFETCH(int, size);
    QList<QImage> images;
    for (int index = 0; index < ToolbarPictureCount; ++index)
        images << imageOf(ToolbarPicture(index, size));
    for (int a = 0; a < images.size(); ++a)
        for (int b = a + 1; b < images.size(); ++b)
            QVERIFY2(images.at(a) != images.at(b), qPrintable(QString("%1 and %2").arg(a).arg(b)));
}

void TestToolbarPictures::listHoldsEveryPictureOnce()
{
    QFETCH(int, size);
    const QList<QPixmap> list = ToolbarPictureList(size);
    QCOMPARE(list.size(), ToolbarPictureCount);
    // Every entry is drawn at the list's size, and no picture stands twice
    // (a list filled with one picture, or at another size, fails here).
    for (const QPixmap &picture : list)
        QCOMPARE(picture.size(), QSize(size, size));
    for (int a = 0; a < list.size(); ++a)
        for (int b = a + 1; b < list.size(); ++b)
            QVERIFY2(imageOf(list.at(a)) != imageOf(list.at(b)), qPrintable(QString("%1 and %2").arg(a).arg(b)));
}

// The count is the first index past the end. The two extreme integers would show up any arithmetic
// done on the index before its range is checked.
void TestToolbarPictures::outOfRangeIndexIsTransparent_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");
    QTest::newRow("-1") << -1 << 21;
    QTest::newRow("count") << ToolbarPictureCount << 28;
    QTest::newRow("large") << 1000 << 36;
    QTest::newRow("INT_MIN") << INT_MIN << 21;
    QTest::newRow("INT_MAX") << INT_MAX << 36;
}

// A bad index gives a fully transparent picture of the requested size, not a null one, so a
// caller's layout keeps its measurements.
void TestToolbarPictures::outOfRangeIndexIsTransparent()
{
    QFETCH(int, index);
    QFETCH(int, size);
    const QPixmap picture = ToolbarPicture(index, size);
    QCOMPARE(picture.size(), QSize(size, size));
    QCOMPARE(countPixels(imageOf(picture), true), 0);
}

// With no valid size the pictures are null even for a good index. The list still has its full
// length, so indexes into it stay valid.
void TestToolbarPictures::sizeBelowOneGivesNullPictures()
{
    QVERIFY(ToolbarPicture(0, 0).isNull());
    QVERIFY(ToolbarPicture(3, -21).isNull());
    const QList<QPixmap> list = ToolbarPictureList(0);
    QCOMPARE(list.size(), ToolbarPictureCount);
    for (const QPixmap &picture : list)
        QVERIFY(picture.isNull());
}

void TestToolbarPictures::iconIsDrawnForTheDevicePixels_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("scale"); // device pixels per pixel
    // Three sizes at four scales make twelve rows, each run over all the pictures.
    for (int size : {ToolbarPictureSize1K, ToolbarPictureSize2K, ToolbarPictureSize4K})
        for (double scale : {1.0, 1.5, 2.0, 3.0})
            QTest::addRow("%d px at %d %%", size, int(scale * 100)) << size << scale;
}

void TestToolbarPictures::iconIsDrawnForTheDevicePixels()
{
    QFETCH(int, size);
    QFETCH(double, scale);
    // A fractional scale can end between two pixels: a size of 21 at 1.5 gives 31.5, which qRound
    // takes to 32.
    const int devicePixels = qRound(size * scale);
    for (int index = 0; index < ToolbarPictureCount; ++index) {
        const QPixmap shown = ToolbarIcon(index).pixmap(QSize(size, size), scale);
        // As many pixels as the screen has there, each drawn, not a smaller
        // picture blown up.
        QCOMPARE(shown.size(), QSize(devicePixels, devicePixels));
        QCOMPARE(shown.devicePixelRatio(), scale);
        QImage drawn = imageOf(ToolbarPicture(index, devicePixels));
        drawn.setDevicePixelRatio(scale);
        QCOMPARE(imageOf(shown), drawn);
    }
}

void TestToolbarPictures::disabledIconIsGreyed()
{
    for (int index = 0; index < ToolbarPictureCount; ++index) {
        const QIcon icon = ToolbarIcon(index);
        // Drawn at twice the logical size, so both images are expected at the same device size and
        // can be compared.
        const QImage normal = imageOf(icon.pixmap(QSize(28, 28), 2.0, QIcon::Normal));
        const QImage disabled = imageOf(icon.pixmap(QSize(28, 28), 2.0, QIcon::Disabled));
        QCOMPARE(disabled.size(), normal.size());
        QVERIFY2(disabled != normal, qPrintable(QString("index %1").arg(index)));
        // Greyed: no pixel more colourful than in the normal picture.
        int colourful = 0;
        // The limit is a fixed 40 on the 0 to 255 saturation scale, which leaves room for a slight
        // tint. Fully transparent pixels are left out because their colour is not seen.
        for (int y = 0; y < disabled.height(); ++y)
            for (int x = 0; x < disabled.width(); ++x)
                colourful += QColor(disabled.pixel(x, y)).hsvSaturation() > 40 && qAlpha(disabled.pixel(x, y)) > 0;
        QCOMPARE(colourful, 0);
    }
}

QTEST_MAIN(TestToolbarPictures)
#include "tst_toolbar_pictures.moc"
