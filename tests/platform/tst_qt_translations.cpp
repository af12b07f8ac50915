// Qt's own Chinese catalogue is loaded, so standard buttons speak Chinese.

#include "platform/qt_platform.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QtTest>

// The order inside the single slot matters: the English label is checked before the translation is
// installed, so the Chinese labels seen afterwards must come from that call and not from the
// system language.
class TestQtTranslations : public QObject {
    Q_OBJECT
private slots:
    void standardButtonsSpeakChinese();
};

void TestQtTranslations::standardButtonsSpeakChinese()
{
    {
        QMessageBox before(QMessageBox::Warning, "t", "x", QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(before.button(QMessageBox::Yes)->text(), QString("&Yes"));
    }
    QVERIFY(mp::installQtChineseTranslations());
    QMessageBox box(QMessageBox::Warning, "t", "x", QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok);
    const QString yes = box.button(QMessageBox::Yes)->text();
    // A prefix is compared because the translated label can carry a shortcut mark after the word,
    // such as "(&Y)".
    QVERIFY2(yes.startsWith(QString::fromUtf8("是")), qPrintable(yes));
    QVERIFY2(box.button(QMessageBox::No)->text().startsWith(QString::fromUtf8("否")),
             qPrintable(box.button(QMessageBox::No)->text()));
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qt_translations.moc"
