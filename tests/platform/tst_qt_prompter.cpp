// The desktop's message boxes: what a confirmation shows and answers.

#include "platform/qt_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

// A message box blocks its caller until it is closed. Each test therefore queues a zero timer
// before calling the prompter; the timer fires inside the dialog's own event loop, reads what is
// shown and closes it.
class TestQtPrompter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void okCancelConfirmationShowsItsTitle_data();
    void okCancelConfirmationShowsItsTitle();
    void detailedMessageShowsTheWholeList();
};

void TestQtPrompter::initTestCase()
{
    // Set once for all tests; the untitled case expects this name as its window title.
    QApplication::setApplicationDisplayName(QStringLiteral("Mintpage"));
}

void TestQtPrompter::okCancelConfirmationShowsItsTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shownTitle");
    // Buttons travel as int and are cast back to StandardButton before the click.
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
    // Differs from the expected Warning, so the test fails if the lambda never saw a box.
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    // Capturing locals by reference works because confirmOkCancel returns only after the click
    // below has closed the box.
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

void TestQtPrompter::detailedMessageShowsTheWholeList()
{
    QStringList lines;
    // The number makes every line unique, so a shortened or reordered list cannot compare equal.
    for (int i = 0; i < 500; ++i)
        lines << QStringLiteral("/src/__pycache__/m%1.pyc (二进制文件)").arg(i);
    QString shown;
    bool readOnly = false;
    QString copied;
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        // The list is found by its object name and the copy button below by its caption, so
        // changing either in the dialog breaks this test.
        auto *list = dialog->findChild<QPlainTextEdit *>(QStringLiteral("editDetails"));
        QVERIFY(list);
        shown = list->toPlainText();
        readOnly = list->isReadOnly();
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("复制列表"))
                button->click();
        // Read straight after the click, so the button has to fill the clipboard before its
        // handler returns.
        copied = QGuiApplication::clipboard()->text();
        // Ends the dialog, which lets showDetailedMessage return and the checks below run.
        dialog->close();
    });
    mp::QtPrompter prompter;
    prompter.showDetailedMessage(QStringLiteral("导入了 2 个节点。\r\n跳过了 500 个文件:"), lines.join('\n'));
    QCOMPARE(shown, lines.join('\n')); // every line, not the first twenty
    QVERIFY(readOnly);
    QCOMPARE(copied, lines.join('\n'));
}

// In a build with Qt Widgets this creates a QApplication, which the dialogs need.
QTEST_MAIN(TestQtPrompter)
#include "tst_qt_prompter.moc"
