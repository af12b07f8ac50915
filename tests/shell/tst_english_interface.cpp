// In English, every text the program shows is English: the main window,
// its menus, pop-ups, toolbar and status bar, the dialogs and messages.
// Only user data (node titles, bodies, the stored recycle bin title) and a
// language's own name may hold Chinese.

#include "main_window_fixture.h"

#include "dialogs/node_history_dialog.h"
#include "dialogs/u_Dialog_ASCII_Query.h"
#include "dialogs/u_Dialog_AboutMe.h"
#include "dialogs/u_Dialog_Inputbox.h"
#include "dialogs/u_Dialog_Jump_To_Node.h"
#include "dialogs/u_Dialog_Key_Query.h"
#include "editor/u_frame_SynEditor.h"
#include "options/u_dialog_option.h"
#include "platform/interface_language.h"
#include "shell/command_table.h"
#include "shell/u_form_main.h"
#include "shell/u_frame_Toolbar.h"
#include "support/fake_platform.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QtTest>

using namespace mp::test;

namespace {

// Chinese characters and full-width punctuation.
bool holdsCjk(const QString &text)
{
    // Three ranges: CJK punctuation, the ideographs from U+3400 to U+9FFF, and the full-width
    // forms. One hit is enough, so "OK(" with a full-width bracket counts as Chinese too. The
    // pattern is static, so it is compiled once for the many texts of a walk.
    static const QRegularExpression cjk(QStringLiteral("[\\x{3000}-\\x{303f}\\x{3400}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return text.contains(cjk);
}

// The texts that stay Chinese in English: user data and a language's own name.
const QStringList AllowedTexts = {QStringLiteral("文档回收站"), QStringLiteral("中文")};

// The text without the user data it quotes (the recycle bin's title in the
// path label, a language's own name).
QString withoutUserData(QString text)
{
    // Cuts out just the allowed words and leaves the rest to be judged: a Chinese label followed
    // by the bin's title still fails on the label.
    for (const QString &allowed : AllowedTexts)
        text.remove(allowed);
    return text;
}

// Gathers texts over several calls, so one walk can cover many dialogs and be judged once at the
// end. A Chinese text is recorded with its place instead of failing at once, which lets one run
// name them all.
class TextWalk {
public:
    void add(const QString &where, const QString &text)
    {
        // Empty texts count as well: the number tells how much was looked at, not how much had
        // words in it.
        ++m_texts;
        if (holdsCjk(withoutUserData(text)))
            m_chinese << QStringLiteral("%1: %2").arg(where, text);
    }

    void addActions(const QString &where, const QList<QAction *> &actions)
    {
        for (QAction *action : actions) {
            // A separator shows no caption and would only raise the count.
            if (action->isSeparator())
                continue;
            add(where + QStringLiteral(" item ") + action->objectName(), action->text());
            // QAction falls back to its caption when no tooltip is set, so one Chinese caption may
            // be reported twice.
            add(where + QStringLiteral(" item tooltip ") + action->objectName(), action->toolTip());
            // Goes down into submenus, whose own actions come back through here.
            if (QMenu *sub = action->menu())
                addMenu(sub);
        }
    }

    void addMenu(QMenu *menu)
    {
        add(QStringLiteral("menu ") + menu->objectName(), menu->title());
        addActions(QStringLiteral("menu ") + menu->objectName(), menu->actions());
    }

    // Every text a widget and the widgets inside it show.
    void addWidget(QWidget *root)
    {
        // findChildren goes through all levels and takes hidden widgets too, but leaves out the
        // root, which is therefore put in front.
        QList<QWidget *> widgets = root->findChildren<QWidget *>();
        widgets.prepend(root);
        for (QWidget *w : widgets) {
            const QString where =
                QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
            add(where + QStringLiteral(" title"), w->windowTitle());
            add(where + QStringLiteral(" tooltip"), w->toolTip());
            add(where + QStringLiteral(" accessible name"), w->accessibleName());
            // Separate tests rather than one else chain: the shared texts above are taken for each
            // widget, then whatever its type adds.
            if (auto *button = qobject_cast<QAbstractButton *>(w))
                add(where, button->text());
            if (auto *label = qobject_cast<QLabel *>(w))
                add(where, label->text());
            if (auto *edit = qobject_cast<QLineEdit *>(w))
                add(where + QStringLiteral(" placeholder"), edit->placeholderText());
            if (auto *group = qobject_cast<QGroupBox *>(w))
                add(where, group->title());
            // Reads the whole list, not just the entry now chosen.
            if (auto *combo = qobject_cast<QComboBox *>(w))
                for (int i = 0; i < combo->count(); ++i)
                    add(where + QStringLiteral(" entry"), combo->itemText(i));
            // Columns' captions only. Rows are left out, so node titles in the notebook tree
            // cannot fail the walk.
            if (auto *tree = qobject_cast<QTreeWidget *>(w))
                for (int c = 0; c < tree->columnCount(); ++c)
                    add(where + QStringLiteral(" header"), tree->headerItem()->text(c));
            // A menu's actions are the same list that addMenu reads, so the else keeps them from
            // being added twice.
            if (auto *menu = qobject_cast<QMenu *>(w))
                addMenu(menu);
            else
                addActions(where, w->actions());
        }
    }

    int texts() const { return m_texts; }
    const QStringList &chinese() const { return m_chinese; }

private:
    int m_texts = 0;
    QStringList m_chinese;
};

} // namespace

// The English texts are installed once for the whole run, before a test builds its window or
// dialogs; each test then makes its own fixture.
class TestEnglishInterface : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void catalogueTranslatesTheProgramsTexts();
    void mainWindowSpeaksEnglish();
    void dialogsSpeakEnglish();
    void jumpDialogSpeaksEnglish();
    void messagesSpeakEnglish();
    void menusHaveMnemonics();

private:
    // A member, since the translators have to stay installed from initTestCase to cleanupTestCase.
    mp::InterfaceTranslators m_translators;
};

void TestEnglishInterface::initTestCase()
{
    // When this fails, QtTest runs none of the test functions, so they don't report a flood of
    // Chinese texts.
    QVERIFY(m_translators.Install(mp::InterfaceLanguage::English));
}

void TestEnglishInterface::cleanupTestCase()
{
    m_translators.Install(mp::InterfaceLanguage::Chinese);
}

void TestEnglishInterface::catalogueTranslatesTheProgramsTexts()
{
    // The source texts are Chinese. For a missing entry translate() gives back the source, so the
    // comparison fails and shows which text lacks its English.
    QCOMPARE(QCoreApplication::translate("TfrmMain", "文件"), QString("File"));
    QCOMPARE(QCoreApplication::translate("MainWindowCommands", "退出"), QString("Quit"));
}

void TestEnglishInterface::mainWindowSpeaksEnglish()
{
    MainWindowFixture m;
    {
        // The inner block ends the builder before the window opens the same file. These Chinese
        // titles are not in AllowedTexts; they pass because the walk doesn't read tree rows.
        NotebookBuilder nb(m.notebookPath());
        const qint64 top = nb.addDir(0, QString::fromUtf8("笔记"));
        nb.add(top, QString::fromUtf8("代码"), QString::fromUtf8("正文"), "C++");
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TextWalk walk;
    walk.addWidget(&w);
    // Overlaps with addWidget, as does the loop below. Repeats are harmless: the count is only a
    // lower bound, and the Chinese list must be empty.
    walk.addActions(QStringLiteral("menu bar"), w.menuBar()->actions());
    // The pop-up menus are made with the window and live as its children.
    for (QMenu *menu : w.findChildren<QMenu *>())
        walk.addMenu(menu);
    // Without this floor a walk that found no widgets would pass the next check.
    QVERIFY2(walk.texts() > 100, qPrintable(QString::number(walk.texts())));
    QVERIFY2(walk.chinese().isEmpty(), qPrintable(walk.chinese().join(QLatin1Char('\n'))));
}

void TestEnglishInterface::dialogsSpeakEnglish()
{
    // Declared outside the block below, so it outlives the dialogs built there.
    MainWindowFixture m;
    TextWalk walk;
    {
        // The dialogs are built but not shown, so this covers the texts they hold after
        // construction.
        TfrmAbout about;
        walk.addWidget(&about);
        TfrmKeyQuery keys;
        walk.addWidget(&keys);
        TfrmASCIIQuery ascii;
        walk.addWidget(&ascii);
        TfrmInputBoxDialog name;
        walk.addWidget(&name);
        TfrmDialogOption options;
        walk.addWidget(&options);
        // One version gives the history something to list. Its texts, like the title and body
        // passed below, are plain ASCII, so Chinese found there comes from the dialog itself.
        mp::NodeVersionEntry version;
        version.id = 1;
        version.size = 3;
        version.firstLine = QStringLiteral("abc");
        TNodeHistoryDialog history(
            "Note", {version}, [](qint64) { return std::optional<mp::NodeVersion>(); }, "abc");
        walk.addWidget(&history);
    }
    QVERIFY2(walk.texts() > 50, qPrintable(QString::number(walk.texts())));
    QVERIFY2(walk.chinese().isEmpty(), qPrintable(walk.chinese().join(QLatin1Char('\n'))));
}

void TestEnglishInterface::jumpDialogSpeaksEnglish()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        // The typed "note" matches all three titles, so the dialog is walked with a filled list.
        for (int i = 0; i < 3; ++i)
            nb.add(0, QStringLiteral("note %1").arg(i), "body");
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TextWalk walk;
    bool shown = false;
    // The dialog has to be read here, while it is open; reject() then closes it without a jump.
    TfrmJumpToNodeDialog::TestHook = [&](TfrmJumpToNodeDialog &dialog) {
        shown = true;
        QTest::keyClicks(dialog.editJumpText, "note");
        walk.addWidget(&dialog);
        dialog.reject();
    };
    w.Commands->Trigger(QStringLiteral("JumpToNode"));
    // The hook holds references to this function's locals and must not outlive them.
    TfrmJumpToNodeDialog::TestHook = {};
    QVERIFY(shown);
    QVERIFY2(walk.texts() > 5, qPrintable(QString::number(walk.texts())));
    QVERIFY2(walk.chinese().isEmpty(), qPrintable(walk.chinese().join(QLatin1Char('\n'))));
}

void TestEnglishInterface::messagesSpeakEnglish()
{
    MainWindowFixture m;
    TfrmMain &w = m.open(m.f.file(QStringLiteral("missing.db")));
    // Drops what opening the missing file may have reported, so the size check below counts the
    // two commands alone.
    m.f.fakes.prompter.messages.clear();
    // No notebook: the commands that need one say so; a missing file is named.
    w.Commands->Trigger(QStringLiteral("ImportFolder"));
    w.Toolbar->OpenDatabaseFile(m.f.file(QStringLiteral("gone.db")));
    QVERIFY2(m.f.fakes.prompter.messages.size() >= 2, qPrintable(m.f.fakes.prompter.messages.join('\n')));
    // Checked without withoutUserData: no quoted user data is expected in these messages.
    for (const QString &message : m.f.fakes.prompter.messages)
        QVERIFY2(!holdsCjk(message), qPrintable(message));
    // Relies on the order above, with the missing file opened last. The path after the colon
    // differs between runs, so only the start is compared.
    QVERIFY(m.f.fakes.prompter.messages.last().startsWith(QString("The notebook file does not exist: ")));
}

void TestEnglishInterface::menusHaveMnemonics()
{
    MainWindowFixture m;
    TfrmMain &w = m.open(QString());
    QSet<QChar> titles;
    for (QAction *menu : w.menuBar()->actions()) {
        // For "&File" the mark is at 0 and the letter is F. The bounds check rejects a mark at the
        // very end, which has no letter to press.
        const int at = menu->text().indexOf(QLatin1Char('&'));
        QVERIFY2(at >= 0 && at + 1 < menu->text().size(), qPrintable(menu->text()));
        // Upper case, because Alt+f and Alt+F are the same key to the user.
        const QChar letter = menu->text().at(at + 1).toUpper();
        QVERIFY2(!titles.contains(letter), qPrintable(menu->text()));
        titles.insert(letter);
        // A fresh set for each menu: letters must differ within a menu but may come again in
        // another. Items of submenus are not checked.
        QSet<QChar> items;
        for (QAction *item : menu->menu()->actions()) {
            if (item->isSeparator())
                continue;
            const int mark = item->text().indexOf(QLatin1Char('&'));
            QVERIFY2(mark >= 0, qPrintable(item->text()));
            const QChar itemLetter = item->text().at(mark + 1).toUpper();
            QVERIFY2(!items.contains(itemLetter), qPrintable(item->text()));
            items.insert(itemLetter);
        }
    }
    QCOMPARE(w.menuBar()->actions().first()->text(), QString("&File"));
}

QTEST_MAIN(TestEnglishInterface)
#include "tst_english_interface.moc"
