// Printing, PDF and HTML of a node or a branch, as the node pop-up menu
// runs them: the page parsed back, the PDF's pages read back with
// poppler's tools, the choice of line numbers kept.

#include "dialogs/output_choice_dialog.h"
#include "editor/highlighters.h"
#include "main_window_fixture.h"
#include "shell/print_export_commands.h"

#include <Qsci/qscilexercpp.h>

#include <QCheckBox>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QtTest>

using namespace mp::test;

namespace {

// One notebook row. The same constants build the notebook and give the expected output, so a
// changed title or body changes both together.
struct Node {
    QString title;
    QString body;
    QString syntax;
};

// Three levels below the top node, titles that need escaping, several
// syntaxes, an empty body.
const QString TopTitle = QStringLiteral("Qt <核心> & \"库\"");
const Node Top{TopTitle, QStringLiteral("int main() {\n    return 0; // 结束\n}\n"), QStringLiteral("C++")};
const Node Child{QStringLiteral("a&b.py"), QStringLiteral("def f():\n    return '<tag>'\n"), QStringLiteral("Python")};
// If this body were written unescaped, its script tag would be parsed as an element of the page.
const Node Grandchild{QStringLiteral("深 'x' 层"), QStringLiteral("第三层\n<script>alert(1)</script>\n"),
                      QStringLiteral("Text")};
// An empty body must still give a section of its own, with a heading and an empty block of code.
const Node Empty{QStringLiteral("空"), QString(), QStringLiteral("Text")};

// Joins titles into the path that serves as section heading and contents entry, such as "a >> b"
// for b below a. The separator has to match the exported one exactly.
QString path(const QStringList &titles)
{
    return titles.join(QStringLiteral(" >> "));
}

// The paths of the branch, in the order the tree lists it.
QStringList branchPaths()
{
    // A node comes before its children and a child's whole subtree before the next sibling, so
    // Grandchild stands ahead of Empty.
    return {path({Top.title}), path({Top.title, Child.title}), path({Top.title, Child.title, Grandchild.title}),
            path({Top.title, Empty.title})};
}
// Same order as branchPaths, so index i means the same node in both. Taking the first entry of
// each gives what is expected for the top node alone.
QStringList branchBodies()
{
    return {Top.body, Child.body, Grandchild.body, Empty.body};
}

// Writes the branch and one unrelated top-level node. A longBody that is not empty replaces the
// child's body only, which lets the PDF test push that section over a page end.
void buildBranch(const QString &notebook, const QString &longBody = QString())
{
    NotebookBuilder nb(notebook);
    const qint64 top = nb.add(0, Top.title, Top.body, Top.syntax);
    // The id returned by add is the parent of the next level, so parents have to be added before
    // their children.
    const qint64 child = nb.add(top, Child.title, longBody.isEmpty() ? Child.body : longBody, Child.syntax);
    nb.add(child, Grandchild.title, Grandchild.body, Grandchild.syntax);
    nb.add(top, Empty.title, Empty.body, Empty.syntax);
    // Outside the branch: its body turning up in the output would mean that the export went too
    // far.
    nb.add(0, QStringLiteral("other"), QStringLiteral("not in the output"), QStringLiteral("Text"));
}

// The dialog answered: the branch or the node alone, line numbers or not.
void answerChoice(bool wholeBranch, bool lineNumbers, bool *startedWithLineNumbers = nullptr)
{
    // The hook runs later, when the dialog is shown, so it captures by value. The pointer is
    // copied but not what it points to: that variable must outlive the dialog. The hook is static
    // and stays set until cleanup clears it.
    TOutputChoiceDialog::TestHook = [=](TOutputChoiceDialog &dialog) {
        // Read before the box is changed below, so the caller learns the state the dialog opened
        // with.
        if (startedWithLineNumbers)
            *startedWithLineNumbers = dialog.chebLineNumbers->isChecked();
        (wholeBranch ? dialog.radiWholeBranch : dialog.radiNodeOnly)->setChecked(true);
        dialog.chebLineNumbers->setChecked(lineNumbers);
        dialog.accept();
    };
}

// What parsePage collects. Contents, targets, headings, sectionIds and bodies each gain an entry
// per element in page order, so for a sound page the same index means the same node in all five.
struct ParsedPage {
    QString title;
    QStringList contents; // the table of contents' entries
    QStringList targets;  // where each entry links to
    QStringList headings; // each section's heading
    QStringList sectionIds;
    QStringList bodies;
    QList<QPair<QString, QString>> spans; // class and text of each span of code
    QString style;
    QStringList elements;
    QStringList attributeValues;
    QString error;
};

// Reads the page once as XML, so it also demands well-formed markup, stricter than a browser
// would. Escapes are decoded on the way: titles and bodies can be compared with the plain text of
// the nodes.
ParsedPage parsePage(const QByteArray &page)
{
    ParsedPage parsed;
    QXmlStreamReader xml(page);
    // The names of the elements now open, outermost first. The last one directly encloses the
    // current text, while contains() asks about the elements further out too.
    QStringList open;
    QString spanClass;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            open << name;
            parsed.elements << name;
            for (const QXmlStreamAttribute &attribute : xml.attributes())
                parsed.attributeValues << attribute.value().toString();
            if (name == "a")
                parsed.targets << xml.attributes().value("href").toString();
            if (name == "section")
                parsed.sectionIds << xml.attributes().value("id").toString();
            // The entry is started at the tag and not at the first text, because an empty element
            // has no text: the empty node's body would otherwise be missing and shift the later
            // ones. List items and headings do the same.
            if (name == "pre")
                parsed.bodies << QString();
            if (name == "span")
                spanClass = xml.attributes().value("class").toString();
            if (name == "li")
                parsed.contents << QString();
            // A second-level heading outside a section, such as one above the contents, is not
            // counted as a section's heading.
            if (name == "h2" && open.contains("section"))
                parsed.headings << QString();
        } else if (xml.isEndElement()) {
            // The reader reports a wrong end tag as an error and not as an end element, so there
            // is a matching name to remove here.
            open.removeLast();
        } else if (xml.isCharacters()) {
            // One element's text may arrive in several pieces, which is why the branches below
            // append instead of assigning.
            const QString text = xml.text().toString();
            const QString inside = open.isEmpty() ? QString() : open.last();
            if (inside == "title")
                parsed.title += text;
            else if (inside == "style")
                parsed.style += text;
            else if (open.contains("li"))
                parsed.contents.last() += text;
            else if (inside == "h2" && open.contains("section"))
                parsed.headings.last() += text;
            // Kept apart from the chain above, because code text counts towards the body whether
            // or not it lies in a span. Coloured and plain pieces together give the whole body
            // back.
            if (open.contains("pre")) {
                parsed.bodies.last() += text;
                if (inside == "span")
                    parsed.spans.append({spanClass, text});
            }
        }
    }
    // atEnd() is also true after an error, so the loop ends on a broken page as well, and this is
    // where the two cases are told apart.
    if (xml.hasError())
        parsed.error = xml.errorString();
    return parsed;
}

// Returns an empty string when the tool cannot be started, takes longer than 30 seconds or exits
// with an error. Callers see missing text, not a separate failure.
QString toolOutput(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Finds the "Pages:" line anywhere in pdfinfo's output: "Pages:   5" gives 5. Without such a line
// the result is -1, which no expected page count matches.
int pdfPages(const QString &pdf)
{
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(toolOutput("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Pages count from 1, and giving the same first and last page limits the output to one. The layout
// option keeps a line number and its code on the same row of text.
QString pdfPageText(const QString &pdf, int page)
{
    return toolOutput("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
}

bool popplerMissing()
{
    return QStandardPaths::findExecutable("pdfinfo").isEmpty() || QStandardPaths::findExecutable("pdftotext").isEmpty();
}

} // namespace

class TestPrintExport : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test and data row, failed ones included. The static hook would
    // otherwise reach the next test, possibly holding a pointer to a local variable that is gone.
    void cleanup() { TOutputChoiceDialog::TestHook = {}; }
    void htmlPageHoldsTheBranch_data();
    void htmlPageHoldsTheBranch();
    void htmlCodeTakesTheEditorsColours();
    void pdfHasASectionPerNode_data();
    void pdfHasASectionPerNode();
    void lineNumbersArePrintedWhenChosenAndKept_data();
    void lineNumbersArePrintedWhenChosenAndKept();
    void existingFileIsReplacedOnlyWhenTheUserAgrees();
    void failedWriteLeavesNoFile_data();
    void failedWriteLeavesNoFile();
};

void TestPrintExport::htmlPageHoldsTheBranch_data()
{
    QTest::addColumn<bool>("wholeBranch");
    QTest::addColumn<int>("sections");
    // Four sections are Top, Child, Grandchild and Empty.
    QTest::newRow("the branch") << true << 4;
    QTest::newRow("the node alone") << false << 1;
}

// Exports through the menu item and checks the file twice: parsed, for structure and text, and as
// raw bytes, for the escapes that parsing removes.
void TestPrintExport::htmlPageHoldsTheBranch()
{
    QFETCH(bool, wholeBranch);
    QFETCH(int, sections);
    MainWindowFixture m;
    buildBranch(m.notebookPath());
    TfrmMain &w = m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel(Top.title));
    // The menu is never really opened, so its signal is sent by hand to have the items' enabled
    // state set for the selected node.
    emit w.DirAndSearch->TreePage()->PopmOperationNode->aboutToShow();
    QVERIFY(m.item("meniExportHtml")->isEnabled());
    // Both answers must be ready before the trigger, since the dialog and the file question are
    // dealt with inside that call.
    answerChoice(wholeBranch, false);
    const QString target = m.f.file("page"); // the suffix is added
    m.f.fakes.prompter.saveFileAnswers = {target};
    m.item("meniExportHtml")->trigger();
    QCOMPARE(m.f.fakes.prompter.messages, QStringList({"已导出到:\r\n" + target + ".html"}));

    QFile file(target + ".html");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray page = file.readAll();
    const ParsedPage parsed = parsePage(page);
    QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
    QCOMPARE(parsed.title, Top.title);
    // With one section, mid(0, 1) leaves just the top node's path, so the same lines check both
    // data rows.
    QCOMPARE(parsed.contents, branchPaths().mid(0, sections));
    QCOMPARE(parsed.headings, branchPaths().mid(0, sections));
    QCOMPARE(parsed.bodies, branchBodies().mid(0, sections));
    // Every entry of the contents leads to its section.
    QCOMPARE(parsed.targets.size(), sections);
    for (int i = 0; i < sections; ++i)
        QCOMPARE(parsed.targets.at(i), "#" + parsed.sectionIds.at(i));
    QVERIFY(!page.contains("not in the output"));

    // Escaped: no markup of the titles or bodies became an element.
    QVERIFY(!parsed.elements.contains("script"));
    QVERIFY(!parsed.elements.contains("b"));
    QVERIFY(page.contains("Qt &lt;核心&gt; &amp; &quot;库&quot;"));
    // Self-contained: nothing that loads from elsewhere.
    for (const char *loader : {"img", "link", "iframe", "object", "embed", "audio", "video", "source"})
        QVERIFY2(!parsed.elements.contains(loader), loader);
    // A double slash catches addresses with a scheme as well as those without one. Links to
    // sections start with "#" and pass.
    for (const QString &value : parsed.attributeValues)
        QVERIFY2(!value.contains("//") && !value.startsWith("javascript:"), qPrintable(value));
    // A style sheet can load files too, which the search through elements and attributes would not
    // see.
    QVERIFY(!parsed.style.contains("url(") && !parsed.style.contains("@import"));
    QVERIFY(page.contains("<meta charset=\"utf-8\"/>"));
}

// Calls the writer directly, without menu or dialog, and compares the style rules of two words
// with the live highlighter. Changing the highlighter's colours therefore needs no change here.
void TestPrintExport::htmlCodeTakesTheEditorsColours()
{
    MainWindowFixture m;
    buildBranch(m.notebookPath());
    m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel(Top.title));
    const QString target = m.f.file("page.html");
    QCOMPARE(
        TPrintExportCommands::WriteHtml(target, m.window->DirAndSearch->TreePage()->CurrentNodeRow().value(), false, 0),
        1);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const ParsedPage parsed = parsePage(file.readAll());
    QString keywordClass;
    QString commentClass;
    // The keyword is a span of exactly "int", while the comment's span also holds its slashes, so
    // that one is found by a word inside it.
    for (const auto &span : parsed.spans) {
        if (span.second == "int")
            keywordClass = span.first;
        if (span.second.contains("结束"))
            commentClass = span.first;
    }
    QVERIFY(!keywordClass.isEmpty() && !commentClass.isEmpty());
    QVERIFY(keywordClass != commentClass);
    // The colours the C++ highlighter gives these words on screen.
    QsciLexerCPP *cpp = Highlighters::instance().SynC;
    // Reads a class's colour from the style text; the rule must begin with the colour, in
    // lower-case hex as QColor::name() writes it. A class without such a rule gives an empty
    // string, which equals no colour.
    const auto colourOf = [&parsed](const QString &cls) {
        const QRegularExpression rule("\\." + cls + "\\{color:(#[0-9a-f]{6});");
        return rule.match(parsed.style).captured(1);
    };
    QCOMPARE(colourOf(keywordClass), cpp->color(QsciLexerCPP::Keyword).name());
    QCOMPARE(colourOf(commentClass), cpp->color(QsciLexerCPP::CommentLine).name());
}

void TestPrintExport::pdfHasASectionPerNode_data()
{
    QTest::addColumn<bool>("wholeBranch");
    QTest::addColumn<int>("sections");
    QTest::newRow("the branch") << true << 4;
    QTest::newRow("the node alone") << false << 1;
}

// Exports a PDF and reads it back page by page to see that headers, page numbers and section
// starts are right.
void TestPrintExport::pdfHasASectionPerNode()
{
    if (popplerMissing())
        QSKIP("pdfinfo and pdftotext (Debian package poppler-utils) are needed to read the PDF back");
    QFETCH(bool, wholeBranch);
    QFETCH(int, sections);
    // The child's body fills more than one page.
    QString longBody;
    // At 150 lines the child needs more than one page, so the test meets a page that continues a
    // section.
    for (int line = 1; line <= 150; ++line)
        longBody += QStringLiteral("print('line %1')\n").arg(line);
    MainWindowFixture m;
    buildBranch(m.notebookPath(), longBody);
    TfrmMain &w = m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel(Top.title));
    emit w.DirAndSearch->TreePage()->PopmOperationNode->aboutToShow();
    QVERIFY(m.item("meniExportPdf")->isEnabled());
    answerChoice(wholeBranch, false);
    const QString target = m.f.file("out.pdf");
    m.f.fakes.prompter.saveFileAnswers = {target};
    m.item("meniExportPdf")->trigger();
    QCOMPARE(m.f.fakes.prompter.messages.size(), 1);

    const int pages = pdfPages(target);
    // Each section starts a page and the child's runs over, so the branch needs more than four
    // pages. The node alone fits on one. A count of -1 from a failed pdfinfo fails in both cases.
    QVERIFY2(wholeBranch ? pages > sections : pages == 1, qPrintable(QString::number(pages)));
    // The number of pages told to the user has to agree with the count pdfinfo finds in the file.
    QCOMPARE(m.f.fakes.prompter.messages.first(), QString("已导出 %1 页到:\r\n%2").arg(pages).arg(target));
    // Each page: the title and its number in the header; each section
    // starts a page, headed by its path, in the tree's order.
    QStringList headed;
    const QStringList paths = branchPaths();
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfPageText(target, page);
        // pdftotext leaves out the blanks between Chinese characters.
        const QString header = text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char(' '));
        QVERIFY2(header.contains(QString(Top.title).remove(QLatin1Char(' '))), qPrintable(header));
        // Blanks are removed on both sides, so page 3 is looked for as "第3页".
        QVERIFY2(header.contains(QString("第 %1 页").arg(page).remove(QLatin1Char(' '))), qPrintable(header));
        // A section's first page has its path under the header.
        const QString firstLine =
            text.section(QLatin1Char('\n'), 1, -1, QString::SectionSkipEmpty).section(QLatin1Char('\n'), 0, 0);
        // The line must equal the path, not merely contain it: the top title begins all four paths
        // and would match on each section's first page. A continuation page starts with code,
        // matches nothing and adds nothing.
        for (const QString &sectionPath : paths)
            if (QString(firstLine).remove(QLatin1Char(' ')) == QString(sectionPath).remove(QLatin1Char(' ')))
                headed << sectionPath;
    }
    // This holds only if each section starts exactly one page and the sections come in tree order.
    QCOMPARE(headed, paths.mid(0, sections));
    const QString all = toolOutput("pdftotext", {target, "-"});
    QVERIFY(all.contains("return 0;"));
    // The last of the 150 lines shows that the long body was not cut off at a page end. For the
    // node alone the child's text must be absent.
    QCOMPARE(all.contains("print('line 150')"), wholeBranch);
    QVERIFY(!all.contains("not in the output"));
}

void TestPrintExport::lineNumbersArePrintedWhenChosenAndKept_data()
{
    QTest::addColumn<bool>("lineNumbers");
    QTest::newRow("with line numbers") << true;
    QTest::newRow("without") << false;
}

// Exports twice. The first run chooses line numbers or not and looks for them in the PDF, the
// second reads what the dialog starts with.
void TestPrintExport::lineNumbersArePrintedWhenChosenAndKept()
{
    if (popplerMissing())
        QSKIP("pdftotext (Debian package poppler-utils) is needed to read the PDF back");
    QFETCH(bool, lineNumbers);
    MainWindowFixture m;
    buildBranch(m.notebookPath());
    m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel(Top.title));
    // Starts as true so that the check for false below also fails when the dialog's hook never
    // ran.
    bool startedChecked = true;
    answerChoice(false, lineNumbers, &startedChecked);
    const QString target = m.f.file("numbers.pdf");
    m.f.fakes.prompter.saveFileAnswers = {target};
    m.item("meniExportPdf")->trigger();
    QVERIFY(!startedChecked); // off until chosen
    const QString text = pdfPageText(target, 1);
    QVERIFY2(text.contains("return 0;"), qPrintable(text));
    // Matches a row that starts with 2, then blanks, then the statement. Without line numbers only
    // the indentation precedes "return 0;", so the pattern finds nothing.
    const QRegularExpression numbered(QStringLiteral("(^|\\n)\\s*2\\s+return 0;"));
    QVERIFY2(numbered.match(text).hasMatch() == lineNumbers, qPrintable(text));

    // The choice is kept for the next time.
    if (lineNumbers)
        QCOMPARE(ownSetting(m.f.paramPath(), "PrintLineNumbers"), QString("True"));
    // The same variable is filled again, this time with the state left behind by the first export.
    answerChoice(false, lineNumbers, &startedChecked);
    m.f.fakes.prompter.saveFileAnswers = {m.f.file("again.pdf")};
    m.item("meniExportPdf")->trigger();
    QCOMPARE(startedChecked, lineNumbers);
}

// The question about replacing is answered no and then yes for the same file, checking its
// contents after each answer.
void TestPrintExport::existingFileIsReplacedOnlyWhenTheUserAgrees()
{
    MainWindowFixture m;
    buildBranch(m.notebookPath());
    m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel(Top.title));
    const QString target = m.f.file("kept.html");
    {
        // The inner block closes the file, so "mine" is written out before the export looks at it.
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    // Refusing comes first, since it must leave "mine" in place for the second round to replace.
    for (bool replace : {false, true}) {
        m.f.fakes.prompter.messages.clear();
        answerChoice(false, false);
        m.f.fakes.prompter.saveFileAnswers = {target};
        m.f.fakes.prompter.confirmAnswers = {replace};
        m.item("meniExportHtml")->trigger();
        // The question is the first message; an agreed export may add its own afterwards, so the
        // count is not checked.
        QCOMPARE(m.f.fakes.prompter.messages.first(), "文件已存在, 要替换它吗?\r\n" + target);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray now = file.readAll();
        QCOMPARE(now == "mine", !replace);
        QCOMPARE(now.contains("<!DOCTYPE html>"), replace);
    }
}

void TestPrintExport::failedWriteLeavesNoFile_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::newRow("PDF") << "meniExportPdf"
                         << "x.pdf";
    QTest::newRow("HTML") << "meniExportHtml"
                          << "x.html";
}

// Aims each format at a folder that does not exist. Exactly one message may appear, so a success
// message after the error would fail too.
void TestPrintExport::failedWriteLeavesNoFile()
{
    QFETCH(QString, item);
    QFETCH(QString, name);
    MainWindowFixture m;
    buildBranch(m.notebookPath());
    m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel(Top.title));
    const QString target = m.f.file("missing folder/" + name);
    answerChoice(true, false);
    m.f.fakes.prompter.saveFileAnswers = {target};
    m.item(qPrintable(item))->trigger();
    QCOMPARE(m.f.fakes.prompter.messages.size(), 1);
    const QStringList lines = m.f.fakes.prompter.messages.first().split("\r\n");
    QVERIFY2(lines.size() >= 2, qPrintable(lines.join('|')));
    QCOMPARE(lines.at(0), QString("导出时发生了错误"));
    QCOMPARE(lines.at(1), "无法写入文件: " + target); // the file chosen, not one made on the way
    // The folder must not have been created on the way, which also means that no partial file was
    // left in it.
    QVERIFY(!QFileInfo::exists(m.f.file("missing folder")));
}

QTEST_MAIN(TestPrintExport)
#include "tst_print_export.moc"
