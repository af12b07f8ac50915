// Every node command writes only the nodes the user chose, while the file
// still holds them: another program may replace the file (a sync tool
// renaming a copy over it), rewrite it in place or delete rows while the
// tree shows the old state, also while the command's question is open.

#include "dialogs/node_history_dialog.h"
#include "dialogs/u_Dialog_Inputbox.h"
#include "editor/u_frame_SynEditor.h"
#include "main_window_fixture.h"
#include "shell/node_history_command.h"
#include "support/file_replacer.h"
#include "tree/tree_items.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <Qsci/qsciscintilla.h>

using namespace mp::test;

namespace {

const QString RecycleBin = QStringLiteral("文档回收站");
const QString ReplacedNotice = QStringLiteral("笔记本文件已被其他程序替换, 已重新打开 ");

// The notebook the user sees:
//   1 bin > 7 "old";  2 "plan" > 3 "draft" > 4 "step", 5 "notes";  6 "todo" (a body with a version)
void buildMine(const QString &path)
{
    NotebookBuilder nb(path);
    nb.add(-1, RecycleBin, QVariant(), QString(), 1);
    const qint64 plan = nb.addDir(0, "plan");
    const qint64 draft = nb.add(plan, "draft", "draft body", "Text", 1);
    nb.add(draft, "step", "step body", "Text");
    nb.add(plan, "notes", "notes body", "Text");
    nb.add(0, "todo", "todo body", "Text");
    nb.add(1, "old", "old body", "Text");
}

// Another notebook with rows at the same ids that are other nodes: row 1
// is a top-level folder "Work" with two children, the bin is row 8.
// clang-format off
const char *const OtherRows[] = {
    "(1, 0, 1, 'Work', NULL)",
    "(2, 0, 1, 'contract', 'terms')",
    "(3, 2, 1, 'invoice', 'sum')",
    "(4, 3, 0, 'receipt', 'paid')",
    "(5, 1, 0, 'letter', 'dear')",
    "(6, 0, 0, 'budget', 'plan')",
    "(7, 1, 0, 'memo', 'remember')",
    "(8, -1, -1, '文档回收站', NULL)",
};
// clang-format on

QString otherRowsInsert()
{
    QStringList values;
    for (const char *row : OtherRows)
        values << QString::fromUtf8(row);
    return "INSERT INTO BOOK (AID, PID, ISDIR, DIRTEXT, CONTENTCN) VALUES " + values.join(", ");
}

QByteArray otherNotebookBytes(const QString &folder)
{
    const QString path = folder + "/other.db";
    NotebookBuilder(path).exec(otherRowsInsert());
    return fileBytes(path);
}

enum class Change { RenamedOver, RewrittenInPlace, RowsDeleted };
enum class When { BeforeTheCommand, WhileAsked };

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(When)

class TestChosenNodes : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void commandWritesNothingIntoAnotherNode_data();
    void commandWritesNothingIntoAnotherNode();
    void emptyingTheBinAfterAReplacementDeletesNothing();
    void renameAfterAReplacementLeavesTheOtherNode();
    void reloadChoosesTheSameNodeAtAnyDepth();
    void reloadChoosesNothingWhenTheNodeIsAnother();
};

void TestChosenNodes::cleanup()
{
    TfrmInputBoxDialog::TestHook = {};
    TNodeHistoryDialog::TestHook = {};
}

namespace {

struct Scene {
    MainWindowFixture m;
    TfrmMain *w = nullptr;
    QByteArray other;

    Scene()
    {
        buildMine(m.notebookPath());
        w = &m.open(m.notebookPath(), true);
        other = otherNotebookBytes(m.f.file(QString()));
    }
    // Opens the path of titles from the top level and returns its node.
    QTreeWidgetItem *node(const QStringList &path)
    {
        QTreeWidgetItem *at = m.topLevel(path.first());
        for (int i = 1; at && i < path.size(); ++i) {
            at->setExpanded(true);
            QTreeWidgetItem *found = nullptr;
            for (int c = 0; c < at->childCount(); ++c)
                if (at->child(c)->text(0) == path.at(i))
                    found = at->child(c);
            at = found;
        }
        return at;
    }
    void select(const QStringList &path) { m.tree()->setCurrentItem(node(path)); }
    // What another program does to the file.
    void change(Change how)
    {
        switch (how) {
        case Change::RenamedOver:
            replaceByRename(m.notebookPath(), other);
            break;
        case Change::RewrittenInPlace:
            NotebookBuilder(m.notebookPath()).exec("DELETE FROM BOOK");
            NotebookBuilder(m.notebookPath()).exec(otherRowsInsert());
            break;
        case Change::RowsDeleted:
            NotebookBuilder(m.notebookPath()).exec("DELETE FROM BOOK");
            break;
        }
    }
    QStringList &messages() { return m.f.fakes.prompter.messages; }
};

// Answers the node name dialog; `beforeOk` runs while it is open.
void answerName(const QString &title, std::function<void()> beforeOk)
{
    TfrmInputBoxDialog::TestHook = [title, beforeOk](TfrmInputBoxDialog &dialog) {
        if (beforeOk)
            beforeOk();
        dialog.editNodeName->setText(title);
        dialog.buttOKClick();
    };
}

} // namespace

void TestChosenNodes::commandWritesNothingIntoAnotherNode_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Change>("change");
    QTest::addColumn<When>("when");
    const QStringList commands{"rename",
                               "add sibling",
                               "add child",
                               "move to bin",
                               "branch to bin",
                               "drop",
                               "empty bin",
                               "restore a version",
                               "top-level branch to bin",
                               "restore from the bin"};
    const QList<QPair<Change, const char *>> changes{{Change::RenamedOver, "file renamed over"},
                                                     {Change::RewrittenInPlace, "rewritten in place"},
                                                     {Change::RowsDeleted, "rows deleted"}};
    for (const QString &command : commands)
        for (const auto &change : changes)
            for (const When when : {When::BeforeTheCommand, When::WhileAsked}) {
                if (when == When::WhileAsked
                    && (command == "drop" || command == "restore a version" || command == "restore from the bin"))
                    continue; // they ask nothing before they write
                QTest::addRow("%s, %s, %s", qPrintable(command), change.second,
                              when == When::WhileAsked ? "while asked" : "before")
                    << command << change.first << when;
            }
}

void TestChosenNodes::commandWritesNothingIntoAnotherNode()
{
    QFETCH(QString, command);
    QFETCH(Change, change);
    QFETCH(When, when);
    Scene s;
    TfrmMain &w = *s.w;
    // A version of "todo" for the restore.
    s.select({"todo"});
    w.SynEditor->meniReadOnlyEditClick();
    w.SynEditor->SynEditContent->selectAll();
    w.SynEditor->SynEditContent->replaceSelectedText("todo, second");
    w.SynEditor->meniWritableSaveClick();
    QVERIFY(w.SynEditor->IsReadOnly());

    // The tree shows every node the commands use.
    s.node({"plan", "draft", "step"});
    s.node({"文档回收站", "old"});
    QVector<BookRow> changed;
    const auto makeChange = [&] {
        s.change(change);
        changed = readBook(s.m.notebookPath());
    };
    const auto now = [&](const std::function<void()> &act) {
        if (when == When::BeforeTheCommand)
            makeChange();
        act();
    };
    s.messages().clear();
    const std::function<void()> whileAsked = when == When::WhileAsked ? std::function<void()>(makeChange) : nullptr;
    s.m.f.fakes.prompter.confirmAnswers = {true, true};
    if (when == When::WhileAsked)
        s.m.f.fakes.prompter.onConfirm = [&](const QString &) { makeChange(); };

    if (command == "rename") {
        s.select({"plan", "draft"});
        now([&] {
            answerName("draft-v2", whileAsked);
            s.m.frame()->TreePage()->ChangeNodeNameSyntax();
        });
    } else if (command == "add sibling") {
        s.select({"plan", "notes"});
        now([&] {
            answerName("new", whileAsked);
            s.m.frame()->TreePage()->AddSameLevelNode();
        });
    } else if (command == "add child") {
        s.select({"todo"});
        now([&] {
            answerName("new", whileAsked);
            s.m.frame()->TreePage()->AddSubNode();
        });
    } else if (command == "move to bin") {
        s.select({"plan", "draft", "step"});
        now([&] { s.m.frame()->TreePage()->MoveNodeToRecycle(); });
    } else if (command == "branch to bin") {
        s.select({"plan", "draft"});
        now([&] { s.m.frame()->TreePage()->MoveBranchToRecycle(); });
    } else if (command == "top-level branch to bin") {
        s.select({"plan"});
        now([&] { s.m.frame()->TreePage()->MoveBranchToRecycle(); });
    } else if (command == "restore from the bin") {
        s.select({"文档回收站", "old"});
        now([&] { s.m.frame()->TreePage()->RestoreFromRecycleBin(); });
    } else if (command == "drop") {
        s.select({"plan", "notes"});
        QTreeWidgetItem *todo = s.node({"todo"});
        now([&] { s.m.frame()->TreePage()->DropCurrentNodeOn(todo); });
    } else if (command == "empty bin") {
        s.select({"文档回收站"});
        now([&] { s.m.frame()->TreePage()->ClearRecycleBin(); });
    } else {
        s.select({"todo"});
        TNodeHistoryDialog::TestHook = [](TNodeHistoryDialog &dialog) {
            if (dialog.trevVersions->topLevelItemCount() > 0) {
                dialog.trevVersions->setCurrentItem(dialog.trevVersions->topLevelItem(0));
                dialog.buttRestore->click();
            } else {
                dialog.reject();
            }
        };
        now([&] {
            w.findChild<TNodeHistoryCommand *>()->ShowNodeHistory();
            if (!w.SynEditor->IsReadOnly())
                w.SynEditor->meniWritableSaveClick(); // the restored text, saved
        });
    }
    s.m.f.fakes.prompter.onConfirm = {};

    QVERIFY2(!changed.isEmpty() || change == Change::RowsDeleted, "the other program's change was made");
    QCOMPARE(readBook(s.m.notebookPath()), changed);
    // The user learns why nothing was written (the restore may find no
    // version, the bin nothing to empty).
    const QString reasons = s.messages().join('\n');
    QVERIFY2(reasons.contains("没有写入任何内容") || reasons.contains("被其他程序替换")
                 || reasons.contains("内容没有保存") || reasons.contains("还没有历史版本")
                 || reasons.contains("中没有节点"),
             qPrintable(reasons));
}

void TestChosenNodes::emptyingTheBinAfterAReplacementDeletesNothing()
{
    Scene s;
    s.select({"文档回收站"});
    // Another copy, in which row 1 is the folder "Work" with two children,
    // is renamed over the notebook while the warning is open.
    s.m.f.fakes.prompter.confirmAnswers = {true};
    s.m.f.fakes.prompter.onConfirm = [&](const QString &) { replaceByRename(s.m.notebookPath(), s.other); };
    s.m.frame()->TreePage()->ClearRecycleBin();
    s.m.f.fakes.prompter.onConfirm = {};
    const QVector<BookRow> rows = readBook(s.m.notebookPath());
    QCOMPARE(rows.size(), 8);
    QCOMPARE(rows[4].DIRTEXT, QString("letter")); // Work's children are still there
    QCOMPARE(rows[6].DIRTEXT, QString("memo"));
    QVERIFY2(s.messages().last().startsWith(" 清空回收站时发生错误, 没有删除任何节点 \r\n"),
             qPrintable(s.messages().last()));
    QVERIFY(s.messages().last().contains("被其他程序替换"));
    // Then the notice, and the tree of the file now there: the user chooses again.
    QTRY_VERIFY(s.messages().contains(ReplacedNotice));
    QCOMPARE(s.m.titles(), QStringList({"budget", "contract", "Work", RecycleBin}));
    QVERIFY(!s.m.tree()->currentItem());
}

void TestChosenNodes::renameAfterAReplacementLeavesTheOtherNode()
{
    Scene s;
    s.select({"plan"});
    answerName("plan-v2", [&] { replaceByRename(s.m.notebookPath(), s.other); });
    s.m.frame()->TreePage()->ChangeNodeNameSyntax();
    const QVector<BookRow> rows = readBook(s.m.notebookPath());
    QCOMPARE(rows[1].DIRTEXT, QString("contract"));
    QVERIFY(rows[1].SYNTAX.isNull());
    QVERIFY(s.messages().last().startsWith(" 更改节点名称时发生错误 \r\n"));
    QTRY_VERIFY(s.messages().contains(ReplacedNotice));
}

void TestChosenNodes::reloadChoosesTheSameNodeAtAnyDepth()
{
    Scene s;
    s.select({"plan", "draft", "step"});
    // A copy of the same notebook with another body comes back over it.
    const QString copy = s.m.f.file("copy.db");
    QVERIFY(QFile::copy(s.m.notebookPath(), copy));
    NotebookBuilder(copy).exec("UPDATE BOOK SET CONTENTCN = 'synced body' WHERE AID = 4");
    replaceByRename(s.m.notebookPath(), fileBytes(copy));
    s.m.frame()->TreePage()->ReloadNotebook();
    QTreeWidgetItem *current = s.m.tree()->currentItem();
    QVERIFY(current);
    QCOMPARE(current->text(0), QString("step"));
    QCOMPARE(NodeData(current)->AID, 4);
    QVERIFY(current->parent()->isExpanded());
    QCOMPARE(s.w->SynEditor->ContentText(), QString("synced body"));
}

void TestChosenNodes::reloadChoosesNothingWhenTheNodeIsAnother()
{
    Scene s;
    s.select({"plan"});
    replaceByRename(s.m.notebookPath(), s.other); // row 2 is "contract" there
    s.m.frame()->TreePage()->ReloadNotebook();
    QVERIFY(!s.m.tree()->currentItem());
    QCOMPARE(s.w->SynEditor->ContentText(), QString());
    // The edit command has no node to act on: nothing is edited, nothing typed lands anywhere.
    const QVector<BookRow> before = readBook(s.m.notebookPath());
    s.w->SynEditor->meniReadOnlyEditClick();
    QVERIFY(s.w->SynEditor->IsReadOnly());
    QCOMPARE(readBook(s.m.notebookPath()), before);
}

QTEST_MAIN(TestChosenNodes)
#include "tst_chosen_nodes.moc"
