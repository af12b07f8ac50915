// The desktop's message boxes: what a confirmation shows and answers.

#include "platform/qt_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QtTest>

class TestQtPrompter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void okCancelConfirmationShowsItsTitle_data();
    void okCancelConfirmationShowsItsTitle();
};

void TestQtPrompter::initTestCase()
{
    QApplication::setApplicationDisplayName(QStringLiteral("Mintpage"));
}

void TestQtPrompter::okCancelConfirmationShowsItsTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<bool>("answer");
    QTest::newRow("titled, OK") << "消息对话框"
                                << "消息对话框" << int(QMessageBox::Ok) << true;
    QTest::newRow("titled, Cancel") << "消息对话框"
                                    << "消息对话框" << int(QMessageBox::Cancel) << false;
    QTest::newRow("untitled: the program's name") << ""
                                                  << "Mintpage" << int(QMessageBox::Ok) << true;
}

void TestQtPrompter::okCancelConfirmationShowsItsTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, shownTitle);
    QFETCH(int, pressed);
    QFETCH(bool, answer);
    QString seenTitle;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seenTitle = box->windowTitle();
        seenIcon = box->icon();
        box->button(QMessageBox::StandardButton(pressed))->click();
    });
    mp::QtPrompter prompter;
    QCOMPARE(prompter.confirmOkCancel(QStringLiteral(" 确定吗? "), title), answer);
    QCOMPARE(seenTitle, shownTitle);
    QCOMPARE(seenIcon, QMessageBox::Warning);
}

QTEST_MAIN(TestQtPrompter)
#include "tst_qt_prompter.moc"
