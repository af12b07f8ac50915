// The editor's view choices: lines wrapped at the edge, kept per syntax in
// the program's own settings table; folding where the highlighter's lexer
// marks blocks; indentation guides.

#include "editor/content_editor_control.h"
#include "editor/highlighters.h"
#include "storage/editor_view_settings.h"
#include "tree/tree_items.h"
#include "editor_fixture.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace mp;
using namespace mp::test;

namespace {

using Sci = QsciScintillaBase;
constexpr int FoldMargin = 3;

long wrapMode(QsciScintilla *sci)
{
    return sci->SendScintilla(Sci::SCI_GETWRAPMODE);
}

// Lines of a body that open a block, by the lexer's fold levels (asked to
// fold whether the editor shows a fold margin or not).
int foldHeaders(QsciScintilla *sci)
{
    sci->SendScintilla(Sci::SCI_SETPROPERTY, "fold", "1");
    sci->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    int headers = 0;
    for (int line = 0; line < sci->lines(); ++line)
        if (sci->SendScintilla(Sci::SCI_GETFOLDLEVEL, line) & Sci::SC_FOLDLEVELHEADERFLAG)
            ++headers;
    return headers;
}

} // namespace

class TestEditorView : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void storedWrapText_data();
    void storedWrapText();
    void wrapIsKeptPerSyntax();
    void wrapBreaksLongLines();
    void wrapStoreFails();
    void keyAndSaveBeforeWrappingEnds();
    void folding_data();
    void folding();
    void foldedBlockOpensWhenFoldingGoes();
    void indentationGuides();

private:
    QTreeWidgetItem *showNote(const QString &title, const QString &body, const QString &syntax);

    std::unique_ptr<EditorFixture> e;
};

void TestEditorView::init()
{
    e = std::make_unique<EditorFixture>();
    QVERIFY(e->build());
    e->messages().clear();
}

void TestEditorView::cleanup()
{
    e.reset();
}

QTreeWidgetItem *TestEditorView::showNote(const QString &title, const QString &body, const QString &syntax)
{
    static int id = 1;
    TNodeItem *note = EditorFixture::addNode(e->books, title, id++);
    e->show(note, body, syntax);
    return note;
}

void TestEditorView::storedWrapText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("syntax");
    QTest::addColumn<bool>("wraps");
    QTest::addColumn<bool>("set"); // the choice made for `syntax`
    QTest::addColumn<QString>("storedAfter");
    // clang-format off
    QTest::newRow("nothing stored") << "" << "Markdown" << false << true << "markdown";
    QTest::newRow("names compared trimmed, letter case ignored") << " MarkDown ,text" << "markdown" << true << false << "text";
    QTest::newRow("an empty syntax is Text") << "markdown,text" << "" << true << false << "markdown";
    QTest::newRow("Text as empty") << "" << "  " << false << true << "text";
    QTest::newRow("others keep order") << "c++,markdown,text" << "C++" << true << true << "markdown,text,c++";
    QTest::newRow("a name holding another is not it") << "c#" << "C" << false << false << "c#";
    QTest::newRow("empty parts dropped") << ",,yaml,," << "YAML" << true << true << "yaml";
    // clang-format on
}

void TestEditorView::storedWrapText()
{
    QFETCH(QString, stored);
    QFETCH(QString, syntax);
    QFETCH(bool, wraps);
    QFETCH(bool, set);
    QFETCH(QString, storedAfter);
    QCOMPARE(WrapsSyntax(stored, syntax), wraps);
    const QString after = WithSyntaxWrap(stored, syntax, set);
    QCOMPARE(after, storedAfter);
    QCOMPARE(WrapsSyntax(after, syntax), set);
}

void TestEditorView::wrapIsKeptPerSyntax()
{
    QSignalSpy changes(e->editor, &TFraSynEditor::WordWrapChanged);
    showNote("notes.md", "# A note\n", "Markdown");
    QVERIFY(!e->editor->WordWrap()); // off by default
    QCOMPARE(wrapMode(e->sci()), long(Sci::SC_WRAP_NONE));

    e->editor->SetWordWrap(true);
    QCOMPARE(wrapMode(e->sci()), long(Sci::SC_WRAP_WORD));
    QCOMPARE(ownSetting(e->f.paramPath(), "WordWrapSyntaxes"), QString("markdown"));
    QCOMPARE(changes.size(), 1);

    // Another syntax keeps its own choice; coming back restores Markdown's.
    showNote("main.cpp", "int main() {}\n", "C++");
    QVERIFY(!e->editor->WordWrap());
    QCOMPARE(wrapMode(e->sci()), long(Sci::SC_WRAP_NONE));
    showNote("other.md", "text\n", "Markdown");
    QVERIFY(e->editor->WordWrap());
    QCOMPARE(changes.size(), 3);
    QCOMPARE(changes.at(1).at(0).toBool(), false);
    QCOMPARE(changes.at(2).at(0).toBool(), true);

    // A body over a megabyte is not wrapped by its syntax (its lines would
    // be laid out for seconds), unless the user turns wrapping on for it.
    const QString large = QString("a line of markdown text\n").repeated(50000);
    showNote("large.md", large, "Markdown");
    QVERIFY(!e->editor->WordWrap());
    QCOMPARE(wrapMode(e->sci()), long(Sci::SC_WRAP_NONE));
    QCOMPARE(ownSetting(e->f.paramPath(), "WordWrapSyntaxes"), QString("markdown")); // the choice stays
    showNote("small.md", "text\n", "Markdown");
    QVERIFY(e->editor->WordWrap());
    showNote("large again.md", large, "Markdown");
    e->editor->SetWordWrap(true);
    QCOMPARE(wrapMode(e->sci()), long(Sci::SC_WRAP_WORD));
    showNote("small.md", "text\n", "Markdown");
    QVERIFY(e->editor->WordWrap());
    changes.clear();

    // The syntax box's choice applies the same way while editing.
    e->editor->ApplySyntax("Text");
    QVERIFY(!e->editor->WordWrap());
    e->editor->SetWordWrap(true);
    QCOMPARE(ownSetting(e->f.paramPath(), "WordWrapSyntaxes"), QString("markdown,text"));

    // Turned off for Markdown, on for Text: a settings load reads both back.
    e->editor->ApplySyntax("Markdown");
    e->editor->SetWordWrap(false);
    QCOMPARE(ownSetting(e->f.paramPath(), "WordWrapSyntaxes"), QString("text"));
    dm->AppParams.WordWrapSyntaxes.clear();
    dm->BL_ReadParamsFillPropertyValue();
    QCOMPARE(dm->AppParams.WordWrapSyntaxes, QString("text"));
    QVERIFY(e->messages().isEmpty());
}

void TestEditorView::wrapBreaksLongLines()
{
    e->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(e->window.get()));
    QString paragraph;
    for (int i = 0; i < 200; ++i)
        paragraph += QStringLiteral("word%1 ").arg(i);
    showNote("long.md", paragraph + "\nshort\n", "Markdown");
    QCOMPARE(e->sci()->SendScintilla(Sci::SCI_WRAPCOUNT, 0L), 1L);
    e->editor->SetWordWrap(true);
    QTRY_VERIFY(e->sci()->SendScintilla(Sci::SCI_WRAPCOUNT, 0L) > 3);
    QCOMPARE(e->sci()->SendScintilla(Sci::SCI_WRAPCOUNT, 1L), 1L);
    // Nothing of the text changes: wrapping is only how it is shown.
    QCOMPARE(e->editor->ContentText(), paragraph + "\nshort\n");
    QVERIFY(!e->editor->IsModified());

    // A body loaded while its syntax wraps (wrapping held off while it goes
    // in) wraps as well.
    showNote("other.md", "short\n" + paragraph, "Markdown");
    QCOMPARE(wrapMode(e->sci()), long(Sci::SC_WRAP_WORD));
    QTRY_VERIFY(e->sci()->SendScintilla(Sci::SCI_WRAPCOUNT, 1L) > 3);
    QCOMPARE(e->sci()->SendScintilla(Sci::SCI_WRAPCOUNT, 0L), 1L);
}

void TestEditorView::wrapStoreFails()
{
    QVERIFY(takeOwnSettingsTableName(e->f.paramPath()));
    showNote("notes.md", "# A note\n", "Markdown");
    e->editor->SetWordWrap(true);
    // The body wraps for now; the choice is not taken for kept.
    QVERIFY(e->editor->WordWrap());
    QCOMPARE(e->messages().size(), 1);
    QVERIFY2(e->messages().at(0).startsWith(QStringLiteral(" 保存自动换行的选择时发生了错误 \r\n")),
             qPrintable(e->messages().at(0)));
    QVERIFY(dm->AppParams.WordWrapSyntaxes.isEmpty());
    showNote("again.md", "x\n", "Markdown");
    QVERIFY(!e->editor->WordWrap());
}

// A long body of a wrapping syntax goes in without its lines wrapped at
// once; they wrap afterwards, while the program is idle. A key typed and a
// save made before that ends write the text as it stands.
void TestEditorView::keyAndSaveBeforeWrappingEnds()
{
    QString line;
    for (int i = 0; i < 80; ++i)
        line += QStringLiteral("word%1 ").arg(i);
    QString body;
    for (int i = 0; i < 600; ++i)
        body += line + QLatin1Char('\n');
    e->openNotebook([&](NotebookBuilder &nb) { nb.add(0, "long.md", body, "Markdown"); });
    dm->AppParams.WordWrapSyntaxes = QStringLiteral("markdown");
    TNodeItem *note = EditorFixture::addNode(e->books, "long.md", 1);
    e->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(e->window.get()));
    // As the tree shows a node: the highlighter and the wrapping of the
    // syntax set before the text goes in.
    e->books->setCurrentItem(note);
    e->syntax->setCurrentIndex(e->syntax->findText("Markdown", Qt::MatchFixedString));
    const QByteArray utf8 = body.toUtf8();
    e->editor->ShowBody(dm->Notebook().Body(1).origin, utf8, QStringLiteral("Markdown"));
    QsciScintilla *sci = e->sci();
    // Lines laid out for the view are kept for the paints after it.
    QCOMPARE(sci->SendScintilla(Sci::SCI_GETLAYOUTCACHE), long(Sci::SC_CACHE_PAGE));
    const long lastLine = sci->lines() - 2;
    QCOMPARE(sci->SendScintilla(Sci::SCI_WRAPCOUNT, lastLine), 1L); // not wrapped yet

    // Typed where the caret stands after loading: moving the caret first
    // would wrap every line at once.
    e->editor->meniReadOnlyEditClick();
    QTest::keyClicks(sci, "z");
    QCOMPARE(sci->SendScintilla(Sci::SCI_WRAPCOUNT, lastLine), 1L);
    e->editor->meniWritableSaveClick();
    QCOMPARE(readBook(e->path)[0].CONTENTCN.toString(), "z" + body);
    QCOMPARE(e->editor->ContentText(), "z" + body);
    QTRY_VERIFY(sci->SendScintilla(Sci::SCI_WRAPCOUNT, lastLine) > 1);
    QVERIFY(sci->SendScintilla(Sci::SCI_WRAPCOUNT, 0L) > 1);
    QCOMPARE(e->editor->ContentText(), "z" + body);
    QVERIFY(e->messages().isEmpty());
}

void TestEditorView::folding_data()
{
    QTest::addColumn<QString>("syntax");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("folds");
    // clang-format off
    QTest::newRow("C++") << "C++" << "int f()\n{\n    return 1;\n}\n" << true;
    QTest::newRow("Java") << "Java" << "class A {\n    int x;\n}\n" << true;
    QTest::newRow("JS") << "JS" << "function f() {\n    return 1;\n}\n" << true;
    QTest::newRow("CSS") << "CSS" << "a {\n    color: red;\n}\n" << true;
    QTest::newRow("SQL") << "SQL" << "BEGIN\n    SELECT 1;\nEND;\n" << true;
    QTest::newRow("VB") << "VB" << "Sub Main()\n    x = 1\nEnd Sub\n" << true;
    QTest::newRow("Python") << "Python" << "def f():\n    return 1\n" << true;
    QTest::newRow("Shell") << "Shell" << "f() {\n    echo one\n}\n" << true;
    QTest::newRow("JSON") << "JSON" << "{\n    \"a\": 1\n}\n" << true;
    QTest::newRow("YAML") << "YAML" << "a:\n    b: 1\n" << true;
    QTest::newRow("XML") << "XML" << "<a>\n    <b/>\n</a>\n" << true;
    QTest::newRow("C#") << "C#" << "class A\n{\n    int x;\n}\n" << true;
    QTest::newRow("Go") << "Go" << "func f() {\n\treturn\n}\n" << true;
    QTest::newRow("Rust") << "Rust" << "fn f() {\n    1\n}\n" << true;
    QTest::newRow("Lua") << "Lua" << "function f()\n    return 1\nend\n" << true;
    QTest::newRow("CMake") << "CMake" << "if(A)\n    set(B 1)\nendif()\n" << true;
    QTest::newRow("Diff") << "Diff" << "diff a b\n--- a\n+++ b\n@@ -1 +1 @@\n-x\n+y\n" << true;
    QTest::newRow("INI") << "INI" << "[section]\nkey=value\n" << true;
    // Lexers that mark no blocks: no fold margin, nothing to fold.
    QTest::newRow("Markdown") << "Markdown" << "# Head\n\ntext\n\n## Sub\n\nmore\n" << false;
    QTest::newRow("Batch") << "Batch" << "if x==1 (\n    echo one\n)\n" << false;
    QTest::newRow("Makefile") << "Makefile" << "all:\n\techo one\n" << false;
    QTest::newRow("Pascal") << "Pascal" << "begin\n    x := 1;\nend.\n" << false;
    QTest::newRow("Text") << "Text" << "{\n    x\n}\n" << false;
    // clang-format on
}

void TestEditorView::folding()
{
    QFETCH(QString, syntax);
    QFETCH(QString, body);
    QFETCH(bool, folds);
    showNote("sample", body, syntax);
    TSynEditContent *control = static_cast<TSynEditContent *>(e->sci());
    QCOMPARE(control->Folding(), folds);
    QCOMPARE(e->sci()->marginWidth(FoldMargin) > 0, folds);
    // The table says what the lexer does: a folding lexer marks the block.
    QCOMPARE(foldHeaders(e->sci()) > 0, folds);
}

void TestEditorView::foldedBlockOpensWhenFoldingGoes()
{
    showNote("a.cpp", "int f()\n{\n    return 1;\n}\nint g;\n", "C++");
    QsciScintilla *sci = e->sci();
    QVERIFY(foldHeaders(sci) > 0);
    long header = -1;
    for (int line = 0; line < sci->lines() && header < 0; ++line)
        if (sci->SendScintilla(Sci::SCI_GETFOLDLEVEL, line) & Sci::SC_FOLDLEVELHEADERFLAG)
            header = line;
    sci->SendScintilla(Sci::SCI_FOLDLINE, header, long(Sci::SC_FOLDACTION_CONTRACT));
    QVERIFY(!sci->SendScintilla(Sci::SCI_GETLINEVISIBLE, header + 1));
    // The syntax box chooses Text: no margin, and no line stays hidden.
    e->editor->ApplySyntax("Text");
    QCOMPARE(sci->marginWidth(FoldMargin), 0);
    for (int line = 0; line < sci->lines(); ++line)
        QVERIFY(sci->SendScintilla(Sci::SCI_GETLINEVISIBLE, line));
}

void TestEditorView::indentationGuides()
{
    showNote("a.py", "def f():\n    return 1\n", "Python");
    QCOMPARE(e->sci()->SendScintilla(Sci::SCI_GETINDENTATIONGUIDES), long(Sci::SC_IV_LOOKBOTH));
    // Drawn lighter than dark paper, darker than light paper.
    const auto lightness = [this](int style, int message) {
        const long bgr = e->sci()->SendScintilla(message, style);
        return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)).lightness();
    };
    const int paper = lightness(Sci::STYLE_DEFAULT, Sci::SCI_STYLEGETBACK);
    const int guide = lightness(Sci::STYLE_INDENTGUIDE, Sci::SCI_STYLEGETFORE);
    QVERIFY2(paper < 128 ? guide > paper + 20 : guide < paper - 20, qPrintable(QString("%1 %2").arg(paper).arg(guide)));
    showNote("plain", "  indented\n", "Text");
    QCOMPARE(e->sci()->SendScintilla(Sci::SCI_GETINDENTATIONGUIDES), long(Sci::SC_IV_LOOKBOTH));
}

QTEST_MAIN(TestEditorView)
#include "tst_editor_view.moc"
