// Large bodies and small ones in turn: a large body left for a small one goes
// with its Scintilla document (the small one shows in a fresh document), and
// the next large body goes into that document once it is emptied. Whatever
// document shows, the editor behaves the same: text byte for byte, browse
// mode, no undo history, the highlighter and its colours, the indentation
// rules, typing and saving.

#include "editor/content_editor_control.h"
#include "tree/tree_items.h"
#include "editor_fixture.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

#include <tuple>

using namespace mp;
using namespace mp::test;

namespace {

using Sci = QsciScintillaBase;

// Larger than the size from which a text leaves with its document.
constexpr int LargeBytes = 13 << 20;

QString largeBody(const QString &line)
{
    return line.repeated(LargeBytes / int(line.toUtf8().size()) + 1);
}

// What the editor shows after a load, whichever document holds the text.
struct Shown {
    QString text;
    bool readOnly;
    bool undoAvailable;
    bool modified;
    long codePage;
    long lexerId;
    int tabWidth;
    bool tabIndents;
    bool backspaceUnindents;
    long paper;
    long keywordStyle;
    long keywordInk;
    long fontSize;

    // Everything but the text, as a highlighter and the editor's rules give it.
    auto look() const
    {
        return std::make_tuple(readOnly, undoAvailable, modified, codePage, lexerId, tabWidth, tabIndents,
                               backspaceUnindents, paper, keywordStyle, keywordInk, fontSize);
    }
};

Shown shownBy(TFraSynEditor *editor)
{
    QsciScintilla *sci = editor->SynEditContent;
    // The first line coloured as a paint would colour it.
    sci->SendScintilla(Sci::SCI_COLOURISE, 0L, qMin(40L, sci->SendScintilla(Sci::SCI_GETLENGTH)));
    const long keyword = sci->SendScintilla(Sci::SCI_GETSTYLEAT, 0L);
    return {editor->ContentText(),
            sci->isReadOnly(),
            sci->isUndoAvailable(),
            editor->IsModified(),
            sci->SendScintilla(Sci::SCI_GETCODEPAGE),
            sci->SendScintilla(Sci::SCI_GETLEXER),
            sci->tabWidth(),
            sci->tabIndents(),
            sci->backspaceUnindents(),
            sci->SendScintilla(Sci::SCI_STYLEGETBACK, Sci::STYLE_DEFAULT),
            keyword,
            sci->SendScintilla(Sci::SCI_STYLEGETFORE, keyword),
            sci->SendScintilla(Sci::SCI_STYLEGETSIZE, Sci::STYLE_DEFAULT)};
}

void *documentShown(TFraSynEditor *editor)
{
    return editor->SynEditContent->SendScintillaPtrResult(Sci::SCI_GETDOCPOINTER);
}

QsciScintillaBase *spareView(TFraSynEditor *editor)
{
    return editor->SynEditContent->findChild<QsciScintillaBase *>(QStringLiteral("SpareDocumentView"));
}

} // namespace

class TestLargeBodies : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bodiesInTurnShowAlike_data();
    void bodiesInTurnShowAlike();
    void leavingALargeBodyTakesAnotherDocument();
    void typeAndSaveWhileTheSpareEmpties();
    void closingWhileTheSpareEmpties();

private:
    // Opens a copy of the notebook of the bodies below.
    void openBodies();
    // Until the editor's spare document is emptied.
    void waitForSpareEmptied();
    // Shows row `aid` as the tree does (highlighter with the text).
    void showRow(qint32 aid);

    std::unique_ptr<EditorFixture> e;
    // By row: 1 and 2 large SQL, 3 a small SQL note, 4 a small Text note, 5 a
    // large Pascal body, 6 a small Pascal one.
    QStringList bodies;
    QStringList syntaxes;
    QTemporaryDir m_made;
    QString m_notebook; // made once: writing the large bodies takes a while
    QList<TNodeItem *> nodes;
};

void TestLargeBodies::init()
{
    e = std::make_unique<EditorFixture>();
    QVERIFY(e->build());
    openBodies();
}

void TestLargeBodies::cleanup()
{
    e.reset();
    nodes.clear();
}

void TestLargeBodies::initTestCase()
{
    bodies = {largeBody(QStringLiteral("select first from ledger where note = '账目';\n")),
              largeBody(QStringLiteral("select second from ledger where note = '账目';\n")),
              QStringLiteral("select small from notes;\n"),
              QStringLiteral("plain words\n"),
              largeBody(QStringLiteral("begin writeln('账目'); end;\n")),
              QStringLiteral("begin end.\n")};
    syntaxes = QStringList{QStringLiteral("SQL"),  QStringLiteral("SQL"),    QStringLiteral("SQL"),
                           QStringLiteral("Text"), QStringLiteral("Pascal"), QStringLiteral("Pascal")};
    QVERIFY(m_made.isValid());
    m_notebook = m_made.filePath(QStringLiteral("bodies.db"));
    NotebookBuilder nb(m_notebook);
    for (int i = 0; i < bodies.size(); ++i)
        nb.add(0, QStringLiteral("node %1").arg(i + 1), bodies.at(i), syntaxes.at(i));
}

void TestLargeBodies::openBodies()
{
    e->path = e->f.file(QStringLiteral("notes.db"));
    QVERIFY(QFile::copy(m_notebook, e->path));
    QFile(e->path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    dm->OpenNotebook(e->path);
    for (int i = 0; i < bodies.size(); ++i)
        nodes << EditorFixture::addNode(e->books, QStringLiteral("node %1").arg(i + 1), i + 1);
}

void TestLargeBodies::waitForSpareEmptied()
{
    QsciScintillaBase *spare = spareView(e->editor);
    QVERIFY(spare);
    QTRY_VERIFY(spare->SendScintilla(Sci::SCI_GETLENGTH) <= 1);
}

void TestLargeBodies::showRow(qint32 aid)
{
    e->books->setCurrentItem(nodes.at(aid - 1));
    dm->Notebook().ReadBody(aid, [&](const BodyBeingRead &row) {
        e->syntax->setCurrentIndex(e->syntax->findText(row.syntax, Qt::MatchFixedString));
        e->editor->ShowBody(row.origin, row.utf8, e->syntax->currentText());
    });
}

void TestLargeBodies::bodiesInTurnShowAlike_data()
{
    QTest::addColumn<QList<int>>("rows"); // shown in this order; 0: the program idles until the spare is emptied
    QTest::newRow("large, then small") << QList<int>{1, 3};
    QTest::newRow("large, small, large after a while") << QList<int>{1, 3, 0, 2};
    QTest::newRow("large, small, large at once") << QList<int>{1, 3, 2};
    QTest::newRow("large after large") << QList<int>{1, 2, 1};
    QTest::newRow("large, plain text, large") << QList<int>{2, 4, 0, 1, 4};
    QTest::newRow("large Pascal, small SQL, large SQL") << QList<int>{5, 3, 0, 1};
    QTest::newRow("large SQL, small Pascal, large Pascal at once") << QList<int>{2, 6, 5, 6};
}

void TestLargeBodies::bodiesInTurnShowAlike()
{
    QFETCH(QList<int>, rows);
    // What each syntax's small body shows in the editor's first document.
    QHash<QString, Shown> reference;
    for (const int row : {3, 4, 6}) {
        showRow(row);
        reference.insert(syntaxes.at(row - 1), shownBy(e->editor));
    }
    for (const QString &highlighted : {QStringLiteral("SQL"), QStringLiteral("Pascal")})
        QVERIFY(reference.value(highlighted).keywordStyle != 0);
    for (const int row : rows) {
        if (row == 0) {
            waitForSpareEmptied();
            continue;
        }
        showRow(row);
        const Shown shown = shownBy(e->editor);
        QCOMPARE(shown.text, bodies.at(row - 1));
        QVERIFY(shown.look() == reference.value(syntaxes.at(row - 1)).look());
        QCOMPARE(bool(e->editor->Highlighter()), syntaxes.at(row - 1) != QLatin1String("Text"));
    }
    // Then typed into and saved as any body.
    const int last = rows.last();
    e->editor->meniReadOnlyEditClick();
    e->sci()->SendScintilla(Sci::SCI_DOCUMENTEND);
    QTest::keyClicks(e->sci(), "z");
    // The history holds the key alone.
    e->sci()->undo();
    QCOMPARE(e->editor->ContentText(), bodies.at(last - 1));
    QVERIFY(!e->sci()->isUndoAvailable());
    e->sci()->redo();
    QVERIFY(e->editor->SaveAndLeaveEditMode());
    QCOMPARE(readBook(e->path)[last - 1].CONTENTCN.toString(), bodies.at(last - 1) + "z");
    QVERIFY(e->messages().isEmpty());
}

void TestLargeBodies::leavingALargeBodyTakesAnotherDocument()
{
    showRow(3);
    showRow(1);
    void *large = documentShown(e->editor);
    showRow(3);
    // The small body shows in another document; the large one is emptied
    // while idle and taken by the next large body.
    QVERIFY(documentShown(e->editor) != large);
    QVERIFY(spareView(e->editor));
    QTRY_VERIFY(spareView(e->editor)->SendScintilla(Sci::SCI_GETLENGTH) <= 1
                && spareView(e->editor)->SendScintillaPtrResult(Sci::SCI_GETDOCPOINTER) != large);
    QCOMPARE(e->editor->ContentText(), bodies.at(2));
    showRow(2);
    QCOMPARE(documentShown(e->editor), large);
    QCOMPARE(e->editor->ContentText(), bodies.at(1));
}

void TestLargeBodies::typeAndSaveWhileTheSpareEmpties()
{
    showRow(1);
    showRow(3);
    QVERIFY(spareView(e->editor)->SendScintilla(Sci::SCI_GETLENGTH) > 1); // still being emptied
    e->editor->meniReadOnlyEditClick();
    e->sci()->SendScintilla(Sci::SCI_DOCUMENTEND);
    QTest::keyClicks(e->sci(), "typed");
    QCOMPARE(e->editor->ContentText(), bodies.at(2) + "typed");
    QTest::qWait(50); // some steps of emptying between the keys and the save
    QVERIFY(e->editor->SaveAndLeaveEditMode());
    QCOMPARE(readBook(e->path)[2].CONTENTCN.toString(), bodies.at(2) + "typed");
    // The large body as stored when shown again.
    showRow(1);
    QCOMPARE(e->editor->ContentText(), bodies.at(0));
    QVERIFY(e->messages().isEmpty());
}

void TestLargeBodies::closingWhileTheSpareEmpties()
{
    showRow(2);
    showRow(4);
    QVERIFY(spareView(e->editor)->SendScintilla(Sci::SCI_GETLENGTH) > 1);
    QPointer<QsciScintilla> editor = e->sci();
    e.reset(); // the window, the editor and the spare go at once
    QVERIFY(editor.isNull());
    QTest::qWait(20); // no step of emptying runs after
}

QTEST_MAIN(TestLargeBodies)
#include "tst_large_bodies.moc"
