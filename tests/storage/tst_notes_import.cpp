// Other programs' notebooks into BOOK: CherryTree documents (.ctd XML, .ctb
// SQLite) and Zim folders, each made here from the documented format.

#include "platform/failure.h"
#include "platform/platform.h"
#include "storage/branch_files.h"
#include "storage/notebook_files.h"
#include "support/notebook_builder.h"
#include "support/notebook_connection.h"
#include "support/permission_bits.h"
#include "support/test_files.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QXmlStreamWriter>
#include <QtTest>

using namespace mp;
using namespace mp::test;

namespace {

// Builds small CherryTree and Zim sources in a temporary folder, imports them through
// BranchFiles::importNotes and compares the BOOK rows and the report of skipped items with what is
// expected. One SourceNode tree feeds both CherryTree writers and also expectedLines(), so the XML
// and SQLite forms are held to the same result. outline() and listedLines() flatten the rows and
// the report into strings that QCOMPARE can show. Import tests follow one order: write the source,
// create the notebook, import in an inner scope, then read the notebook back. The refusal cases
// import below an existing node and expect a Failure that leaves the rows unchanged.
struct Notebook : NotebookConnection {
    using NotebookConnection::NotebookConnection;
    // Built after the base class and destroyed before it, so it does not outlive the connection it
    // is given.
    BranchFiles files{connection};
};

// A CherryTree node as both formats hold it, with what the import should make of it.
struct SourceNode {
    QString name;
    QString language;   // prog_lang / syntax; "custom-colors" for rich text
    // Both writers keep the order of the runs, and the expected body is the runs joined with
    // nothing between them, so any space must be inside a run: "Intro ", "bold", " end" gives
    // "Intro bold end".
    QStringList runs;   // the text; rich text as runs, every run after the first bold
    QString syntax;     // the syntax expected in BOOK
    // Compared in order and word for word, without the node's path, which expectedLines() puts in
    // front.
    QStringList listed; // the reasons expected in the report for this node
    // The three counts only tell the writers how many elements or rows to make. The matching
    // reasons in `listed` are written by hand, so a changed count needs a changed text there too.
    int images = 0;
    int tables = 0;
    int codeBoxes = 0;
    QVector<SourceNode> children;
};

const QString Rich = QStringLiteral("custom-colors");
// The reason expected for a rich text node, even one with a single run and no bold.
const QString RichListed = QStringLiteral("富文本, 格式已去掉, 只保留文字");

// Three levels below the top, code of several languages, rich text, an
// image, a table and a code box.
QVector<SourceNode> cherryTree()
{
    // Nodes are copied into their parent's list, so the innermost is made first. The < and && in
    // this body also check that XML escaping survives the round trip.
    SourceNode deep{"deep.c", "c", {"int main(void) { return 0 < 1 && 1; }\n"}, "C++", {}, 0, 0, 0, {}};
    SourceNode shell{"Shell", "sh", {"echo \"$HOME\"\n"}, "Shell", {}, 0, 0, 0, {deep}};
    SourceNode python{"hello.py", "python3", {"print('hi')\n"}, "Python", {}, 0, 0, 0, {}};
    // A language without a matching syntax still imports its text, as Text, and is named in the
    // report.
    SourceNode weird{"Weird", "brainfuck", {"+++."}, "Text", {"语言 brainfuck 没有对应的语法, 作为 Text 导入"},
                     0,       0,           0,        {}};
    SourceNode js{"app.js", "js", {"let a = 1;\n"}, "JS", {}, 0, 0, 0, {}};
    SourceNode snippets{"Snippets", Rich, {"Intro ", "bold", " end"}, "Text", {RichListed}, 0,
                        0,          0,    {python, shell, weird, js}};
    // The & and < in the name have to be escaped in an XML attribute but stand plainly in BOOK.
    // The reasons come in the order formatting, images, tables, code boxes, with one entry per
    // kind and the count inside it: two images give one entry saying 2.
    SourceNode pictures{"Pictures & <more>",
                        Rich,
                        {"See below:"},
                        "Text",
                        {RichListed, "2 个图片或附件未导入", "1 个表格未导入", "1 个代码框未导入"},
                        2,
                        1,
                        1,
                        {}};
    SourceNode plain{"Plain", "plain-text", {"just text"}, "Text", {}, 0, 0, 0, {}};
    return {snippets, pictures, plain};
}

// Gives the runs as a sequence of rich_text elements. With `wrapped` they sit inside a node
// element in a document of their own, which is the form the txt column of a rich node gets.
QByteArray richTextXml(const SourceNode &node, bool wrapped)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    if (wrapped) {
        w.writeStartDocument();
        w.writeStartElement("node");
    }
    for (int i = 0; i < node.runs.size(); ++i) {
        w.writeStartElement("rich_text");
        if (i > 0)
            w.writeAttribute("weight", "heavy");
        w.writeCharacters(node.runs.at(i));
        w.writeEndElement();
    }
    // writeEndDocument() also closes the node element that is still open.
    if (wrapped)
        w.writeEndDocument();
    return xml;
}

// Writes a node and, through recursion, all below it. `id` is shared by the whole walk and raised
// before use, so ids run 1, 2, 3 in document order, parents before their children.
void writeCtdNode(QXmlStreamWriter &w, const SourceNode &node, int &id)
{
    w.writeStartElement("node");
    // Attributes must follow the start of their element directly; once text or a child element is
    // written, QXmlStreamWriter can no longer add them.
    w.writeAttribute("name", node.name);
    w.writeAttribute("unique_id", QString::number(++id));
    w.writeAttribute("prog_lang", node.language);
    w.writeAttribute("readonly", "0");
    for (int i = 0; i < node.runs.size(); ++i) {
        w.writeStartElement("rich_text");
        // Bold is given only to rich text; a code node with several runs would get plain ones.
        if (i > 0 && node.language == Rich)
            w.writeAttribute("weight", "heavy");
        w.writeCharacters(node.runs.at(i));
        w.writeEndElement();
    }
    // Images, tables and code boxes stand beside the text as elements of their own. Their
    // contents, such as "table cell", must not turn up in the body, which is expected to hold the
    // runs alone.
    for (int i = 0; i < node.images; ++i) {
        w.writeStartElement("encoded_png");
        w.writeAttribute("char_offset", "3");
        w.writeCharacters(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
        w.writeEndElement();
    }
    for (int i = 0; i < node.tables; ++i) {
        w.writeStartElement("table");
        w.writeAttribute("char_offset", "5");
        w.writeStartElement("row");
        w.writeTextElement("cell", "table cell");
        w.writeEndElement();
        w.writeEndElement();
    }
    for (int i = 0; i < node.codeBoxes; ++i) {
        w.writeStartElement("codebox");
        w.writeAttribute("char_offset", "1");
        w.writeAttribute("syntax_highlighting", "python");
        w.writeCharacters("codebox text");
        w.writeEndElement();
    }
    // Children are written before the parent's end element, since nesting alone carries the tree
    // in this format.
    for (const SourceNode &child : node.children)
        writeCtdNode(w, child, id);
    w.writeEndElement();
}

// Must return void, because QVERIFY leaves the function with a plain return when it fails.
void writeCtd(const QString &path, const QVector<SourceNode> &nodes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QXmlStreamWriter w(&file);
    w.writeStartDocument();
    w.writeStartElement("cherrytree");
    // The attribute written next still belongs to this empty element, as nothing else has been
    // written in between.
    w.writeEmptyElement("bookmarks");
    w.writeAttribute("list", "");
    int id = 0;
    for (const SourceNode &node : nodes)
        writeCtdNode(w, node, id);
    // Closes the cherrytree element; the file itself is flushed and closed when `file` goes out of
    // scope, before the import opens it.
    w.writeEndDocument();
}

// Writes an SQLite file through a connection of its own. Only the connection's name is kept, and
// each call looks the connection up again, because QSqlDatabase::removeDatabase() expects no
// handle or query to be still in use. Call close() after the last exec(), so that the file is
// finished before it is read.
class CtbWriter {
public:
    // The random name keeps this connection apart from others in the process; adding a second one
    // under the same name would replace the first.
    explicit CtbWriter(const QString &path) : m_name("ctb_" + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", m_name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
    }
    ~CtbWriter() { QSqlDatabase::removeDatabase(m_name); }
    void exec(const QString &sql, const QVariantList &values = {})
    {
        // The query lives only for this call, so no statement is left open when close() runs.
        QSqlQuery q(QSqlDatabase::database(m_name));
        QVERIFY2(q.prepare(sql), qPrintable(q.lastError().text()));
        // Values fill the question marks by position, so their order must be that of the
        // placeholders in the SQL.
        for (const QVariant &v : values)
            q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    void close() { QSqlDatabase::database(m_name).close(); }

private:
    QString m_name;
};

void createCtbTables(CtbWriter &db)
{
    // The inserts name no columns, so the column order here has to match the order of values in
    // writeCtbNodes().
    db.exec("CREATE TABLE node (node_id INTEGER UNIQUE, name TEXT, txt TEXT, syntax TEXT, tags TEXT, is_ro INTEGER, "
            "is_richtxt INTEGER, has_codebox INTEGER, has_table INTEGER, has_image INTEGER, level INTEGER, "
            "ts_creation INTEGER, ts_lastsave INTEGER)");
    db.exec("CREATE TABLE children (node_id INTEGER UNIQUE, father_id INTEGER, sequence INTEGER, master_id INTEGER)");
    db.exec("CREATE TABLE codebox (node_id INTEGER, offset INTEGER, txt TEXT, syntax TEXT)");
    db.exec("CREATE TABLE grid (node_id INTEGER, offset INTEGER, txt TEXT)");
    db.exec("CREATE TABLE image (node_id INTEGER, offset INTEGER, png BLOB, filename TEXT)");
}

// Node ids are given from the end, so that only the sequence gives the order.
void writeCtbNodes(CtbWriter &db, const QVector<SourceNode> &nodes, qint64 fatherId, int level, qint64 &nextId)
{
    for (int i = 0; i < nodes.size(); ++i) {
        const SourceNode &node = nodes.at(i);
        // Shared by the whole walk and counted down: with a start of 1000, Snippets is 1000,
        // hello.py 999, Shell 998 and deep.c 997. An import that sorted by id would turn siblings
        // around and fail.
        const qint64 id = nextId--;
        const bool rich = node.language == Rich;
        // Rich text is stored as XML and other text as it is, with is_richtxt telling them apart.
        // Nine values are bound: id, name, text, syntax, the rich flag, the flags for code boxes,
        // tables and images, and the level.
        db.exec("INSERT INTO node VALUES (?, ?, ?, ?, '', 0, ?, ?, ?, ?, ?, 0, 0)",
                {id, node.name, rich ? QString::fromUtf8(richTextXml(node, true)) : node.runs.join(QString()),
                 node.language, rich ? 1 : 0, node.codeBoxes > 0, node.tables > 0, node.images > 0, level});
        // The tree is held here and not in the node table: father 0 marks a top node, and the
        // sequence counts from 1 among siblings.
        db.exec("INSERT INTO children VALUES (?, ?, ?, 0)", {id, fatherId, i + 1});
        for (int k = 0; k < node.images; ++k)
            db.exec("INSERT INTO image VALUES (?, 3, x'89504e47', '')", {id});
        for (int k = 0; k < node.tables; ++k)
            db.exec("INSERT INTO grid VALUES (?, 5, 'cells')", {id});
        for (int k = 0; k < node.codeBoxes; ++k)
            db.exec("INSERT INTO codebox VALUES (?, 1, 'x = 1', 'python')", {id});
        writeCtbNodes(db, node.children, id, level + 1, nextId);
    }
}

void writeCtb(const QString &path, const QVector<SourceNode> &nodes)
{
    CtbWriter db(path);
    createCtbTables(db);
    // Far above the number of nodes made here, so the countdown does not reach 0, which stands for
    // "no father". The eight nodes of cherryTree() take 1000 down to 993.
    qint64 nextId = 1000;
    writeCtbNodes(db, nodes, 0, 0, nextId);
    db.close();
}

// Every row of BOOK as "path|ISDIR|SYNTAX|body", in AID order.
QStringList outline(const QString &notebook)
{
    const QVector<BookRow> rows = readBook(notebook);
    // Paths by AID. A parent has to come before its children in the rows, otherwise its path is
    // looked up as an empty string and the child's line comes out wrong.
    QHash<qint64, QString> paths;
    QStringList lines;
    for (const BookRow &row : rows) {
        const QString path = row.PID == 0 ? row.DIRTEXT : joinedPath({paths.value(row.PID), row.DIRTEXT});
        paths.insert(row.AID, path);
        // A NULL body shows as <NULL>, so it cannot be taken for an empty one. Syntax and body go
        // into one arg() call, which fills both in a single pass, so a %4 inside the syntax would
        // not be replaced.
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(path)
                     .arg(row.ISDIR)
                     .arg(row.SYNTAX.toString(), row.CONTENTCN.isNull() ? "<NULL>" : row.CONTENTCN.toString());
    }
    return lines;
}

// What the import should make of the nodes below `path`, in order.
void expectedLines(const QVector<SourceNode> &nodes, const QString &path, QStringList &lines, QStringList &listed)
{
    for (const SourceNode &node : nodes) {
        const QString nodePath = joinedPath({path, node.name});
        const QString body = node.runs.join(QString());
        // The node's own line comes before those of its children, so comparing with outline() also
        // demands that AIDs rise in this order. A node with children expects ISDIR 1, even when it
        // has a body.
        lines
            << QStringLiteral("%1|%2|%3|%4").arg(nodePath).arg(node.children.isEmpty() ? 0 : 1).arg(node.syntax, body);
        for (const QString &reason : node.listed)
            listed << nodePath + ": " + reason;
        expectedLines(node.children, nodePath, lines, listed);
    }
}

// Uses the same "path: reason" form as expectedLines(), in the order the import reported.
QStringList listedLines(const ImportResult &result)
{
    QStringList lines;
    for (const SkippedFile &item : result.skipped)
        lines << item.path + ": " + item.reason;
    return lines;
}

} // namespace

// Qt Test runs each private slot as a test, once for every row its _data slot adds, if there is
// one.
class TestNotesImport : public QObject {
    Q_OBJECT
private slots:
    void cherryTreeComesAcrossWithItsTree_data();
    void cherryTreeComesAcrossWithItsTree();
    void languagesGiveSyntaxes_data();
    void languagesGiveSyntaxes();
    void textAfterAChildStaysTheNodesBody();
    void zimPagesBecomeNodes();
    void refusedSourcesLeaveTheNotebookAsItWas_data();
    void refusedSourcesLeaveTheNotebookAsItWas();
};

void TestNotesImport::cherryTreeComesAcrossWithItsTree_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("XML document") << "notes.ctd";
    QTest::newRow("SQLite database") << "notes.ctb";
}

void TestNotesImport::cherryTreeComesAcrossWithItsTree()
{
    QFETCH(QString, fileName);
    QTemporaryDir dir;
    const QString source = dir.filePath("src/" + fileName);
    // The source gets a folder of its own, so that book.db does not appear in the listing that
    // looks for stray files.
    QDir().mkpath(dir.filePath("src"));
    const QVector<SourceNode> nodes = cherryTree();
    if (fileName.endsWith(".ctd"))
        writeCtd(source, nodes);
    else
        writeCtb(source, nodes);
    const QByteArray before = readBytes(source);
    const QStringList filesBefore = QDir(dir.filePath("src")).entryList(QDir::AllEntries | QDir::Hidden);

    const QString notebook = dir.filePath("book.db");
    createNotebookFile(notebook);
    // A new notebook may already hold rows; they are counted here and cut off by mid(), leaving
    // only the imported ones.
    const int rowsBefore = readBook(notebook).size();
    ImportResult result;
    {
        // The notebook goes out of scope before the rows are read back through outline().
        Notebook nb(notebook);
        result = nb.files.importNotes(source, 0);
    }

    QStringList lines;
    QStringList listed;
    lines << "notes|1|Text|<NULL>"; // the file's own node holds the tree
    expectedLines(nodes, "notes", lines, listed);
    QCOMPARE(outline(notebook).mid(rowsBefore), lines);
    // The node made for the file itself counts too: eight source nodes give 9.
    QCOMPARE(result.nodeCount, lines.size());
    QCOMPARE(listedLines(result), listed);
    // Only read: the same bytes, and no journal or other file beside it.
    QCOMPARE(readBytes(source), before);
    QCOMPARE(QDir(dir.filePath("src")).entryList(QDir::AllEntries | QDir::Hidden), filesBefore);
}

void TestNotesImport::languagesGiveSyntaxes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("syntax");
    QTest::addColumn<bool>("listed");
    // The last rows hold the special cases: "Python3" shows that case is ignored, "haskell" falls
    // back to Text and is reported, and "custom-colors" becomes Text and is reported for its lost
    // formatting. "plain-text" becomes Text too, but without a report.
    const struct {
        const char *language;
        const char *syntax;
        bool listed;
    } rows[] = {
        {"python", "Python", false},  {"python3", "Python", false}, {"sh", "Shell", false},
        {"bash", "Shell", false},     {"c", "C++", false},          {"cpp", "C++", false},
        {"js", "JS", false},          {"javascript", "JS", false},  {"java", "Java", false},
        {"sql", "SQL", false},        {"css", "CSS", false},        {"xml", "XML", false},
        {"json", "JSON", false},      {"yaml", "YAML", false},      {"markdown", "Markdown", false},
        {"c-sharp", "C#", false},     {"go", "Go", false},          {"rust", "Rust", false},
        {"lua", "Lua", false},        {"dosbatch", "Batch", false}, {"makefile", "Makefile", false},
        {"cmake", "CMake", false},    {"diff", "Diff", false},      {"ini", "INI", false},
        {"pascal", "Pascal", false},  {"vbnet", "VB", false},       {"plain-text", "Text", false},
        {"Python3", "Python", false}, {"haskell", "Text", true},    {"custom-colors", "Text", true},
    };
    for (const auto &row : rows)
        QTest::newRow(row.language) << row.language << row.syntax << row.listed;
}

void TestNotesImport::languagesGiveSyntaxes()
{
    QFETCH(QString, language);
    QFETCH(QString, syntax);
    QFETCH(bool, listed);
    QTemporaryDir dir;
    const QString source = dir.filePath("one.ctd");
    // Only the name, language and text reach the file; the syntax in this SourceNode is not
    // written, so the import has to work it out from the language.
    writeCtd(source, {SourceNode{"code", language, {"x"}, syntax, {}, 0, 0, 0, {}}});
    const QString notebook = dir.filePath("book.db");
    createNotebookFile(notebook);
    ImportResult result;
    {
        Notebook nb(notebook);
        result = nb.files.importNotes(source, 0);
    }
    const QVector<BookRow> rows = readBook(notebook);
    // The file's node is followed by its single child, so the last row is the node called "code".
    QCOMPARE(rows.last().DIRTEXT, QString("code"));
    QCOMPARE(rows.last().SYNTAX.toString(), syntax);
    QCOMPARE(rows.last().CONTENTCN.toString(), QString("x"));
    QCOMPARE(result.skipped.size(), listed ? 1 : 0);
}

void TestNotesImport::textAfterAChildStaysTheNodesBody()
{
    QTemporaryDir dir;
    const QString source = dir.filePath("late.ctd");
    // The parent has text on both sides of its child. Both parts must be joined in the parent's
    // body, and the parent must still get its row before the child, although its text is complete
    // only after the child has ended.
    writeFile(source, "<?xml version=\"1.0\"?><cherrytree><node name=\"parent\" prog_lang=\"sh\">"
                      "<rich_text>echo 1\n</rich_text><node name=\"child\" prog_lang=\"sh\"><rich_text>c</rich_text>"
                      "</node><rich_text>echo 2\n</rich_text></node></cherrytree>");
    const QString notebook = dir.filePath("book.db");
    createNotebookFile(notebook);
    const int rowsBefore = readBook(notebook).size();
    {
        Notebook nb(notebook);
        nb.files.importNotes(source, 0);
    }
    QCOMPARE(outline(notebook).mid(rowsBefore),
             QStringList({"late|1|Text|<NULL>", "late >> parent|1|Shell|echo 1\necho 2\n",
                          "late >> parent >> child|0|Shell|c"}));
}

void TestNotesImport::zimPagesBecomeNodes()
{
    QTemporaryDir dir;
    const QString zim = dir.filePath("zimbook");
    // The blank line ends the header; none of this may appear in a body.
    const QByteArray header = "Content-Type: text/x-zim-wiki\nWiki-Format: zim 0.6\n"
                              "Creation-Date: 2024-05-01T10:00:00+02:00\n\n";
    // The name given here, "Work Notes", becomes the top node, not the folder name "zimbook".
    writeFile(zim + "/notebook.zim", "[Notebook]\nversion=0.4\nname=Work Notes\ninterwiki=\n");
    writeFile(zim + "/Home.txt", header + "====== Home ======\nWelcome\n");
    // A page's subpages lie in a folder with the page's name, so Home.txt and Home/ become one
    // node. Underscores in file names become spaces.
    writeFile(zim + "/Home/Sub_Page.txt", header + "sub body\n");
    // Without a header the whole file is the body.
    writeFile(zim + "/Home/Sub_Page/Deep.txt", "no header at all\n");
    // Not a page, so it gets no node and is reported under Home, the page whose folder holds it.
    writeFile(zim + "/Home/diagram.png", "\x89PNG\r\n");
    // Written out of order to check the sorting: digits compare as numbers, giving 2, 10, A, b.
    // There is no Journal.txt, so Journal becomes a node with children and a NULL body.
    for (const char *page : {"10", "2", "b", "A"})
        writeFile(zim + "/Journal/" + page + ".txt", header + page);
    // The content type decides the syntax: this page is expected as Markdown, the wiki pages as
    // Text.
    writeFile(zim + "/Readme.txt", "Content-Type: text/markdown\nCreation-Date: 2024-05-01\n\n# Read me\n");
    // Percent escapes in the file name are decoded as UTF-8, so %C3%A9 becomes é.
    writeFile(zim + "/Caf%C3%A9_au_lait.txt", header + "milk");
    // Must give neither a node nor a report entry.
    writeFile(zim + "/.zim/index.db", "Zim's own index");
    // A lone E9 byte at the end is not valid UTF-8. The page keeps its node, but with a NULL body
    // and an entry in the report.
    writeFile(zim + "/Latin.txt", "caf\xE9");
    QVERIFY(QFile::link(zim, zim + "/Loop")); // would lead back into the notebook
    const QByteArray homeBefore = readBytes(zim + "/Home.txt");

    const QString notebook = dir.filePath("book.db");
    createNotebookFile(notebook);
    const int rowsBefore = readBook(notebook).size();
    ImportResult result;
    {
        Notebook nb(notebook);
        // The import is given the notebook.zim file here, and takes in the folder around it.
        result = nb.files.importNotes(zim + "/notebook.zim", 0);
    }
    QCOMPARE(outline(notebook).mid(rowsBefore),
             QStringList({"Work Notes|1|Text|<NULL>", "Work Notes >> Café au lait|0|Text|milk",
                          "Work Notes >> Home|1|Text|====== Home ======\nWelcome\n",
                          "Work Notes >> Home >> Sub Page|1|Text|sub body\n",
                          "Work Notes >> Home >> Sub Page >> Deep|0|Text|no header at all\n",
                          "Work Notes >> Journal|1|Text|<NULL>", "Work Notes >> Journal >> 2|0|Text|2",
                          "Work Notes >> Journal >> 10|0|Text|10", "Work Notes >> Journal >> A|0|Text|A",
                          "Work Notes >> Journal >> b|0|Text|b", "Work Notes >> Latin|0|Text|<NULL>",
                          "Work Notes >> Readme|0|Markdown|# Read me\n"}));
    QCOMPARE(listedLines(result),
             QStringList({"Work Notes: 指向文件夹的链接 Loop 未导入", "Work Notes >> Home: 附件 diagram.png 未导入",
                          "Work Notes >> Latin: 不是 UTF-8 编码的文本, 正文未导入"}));
    QCOMPARE(readBytes(zim + "/Home.txt"), homeBefore);
}

void TestNotesImport::refusedSourcesLeaveTheNotebookAsItWas_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content"); // "@…": made otherwise, see below
    QTest::addColumn<QString>("message");
    // The length is passed because the data holds a zero byte; read as a C string it would end
    // after six bytes.
    const QByteArray sevenZip("7z\xBC\xAF\x27\x1C\x00\x04 encrypted", 17);
    const QString protectedText = "是有密码保护的 CherryTree 文件 (.ctz / .ctx), 不能导入";
    const QString unreadable = "不是可以读取的 CherryTree 文件";
    QTest::newRow("protected .ctz") << "a.ctz" << sevenZip << protectedText;
    QTest::newRow("protected .ctx") << "a.ctx" << sevenZip << protectedText;
    // The same bytes under a database's name must still be reported as protected, not as
    // unreadable.
    QTest::newRow("protected, named .ctb") << "a.ctb" << sevenZip << protectedText;
    // Nodes a and b can be read before the text breaks off inside c, so this shows that an error
    // late in the file leaves no rows from the earlier part.
    QTest::newRow("XML cut short after nodes")
        << "a.ctd"
        << QByteArray("<?xml version=\"1.0\"?><cherrytree><node name=\"a\" prog_lang=\"sh\"><rich_text>x</rich_text>"
                      "<node name=\"b\" prog_lang=\"sh\"></node><node name=\"c\"><rich_text>echo")
        << unreadable;
    QTest::newRow("XML of another program")
        << "a.ctd" << QByteArray("<?xml version=\"1.0\"?><html></html>") << unreadable;
    QTest::newRow("not a database") << "a.ctb" << QByteArray(4096, 'x') << unreadable;
    // A valid SQLite file, but without the node table, so opening it succeeds and the refusal has
    // to come from what it holds.
    QTest::newRow("database without nodes") << "a.ctb" << QByteArray("@other-database") << unreadable;
    QTest::newRow("plain text file") << "a.txt" << QByteArray("hello") << "也不是含有 notebook.zim 的 Zim 笔记文件夹";
    QTest::newRow("folder without notebook.zim") << "folder" << QByteArray("@folder") << "Zim 笔记文件夹";
    QTest::newRow("missing file") << "gone.ctd" << QByteArray("@missing") << "无法读取";
    QTest::newRow("unreadable file") << "locked.ctd" << QByteArray("@unreadable") << "无法读取";
}

void TestNotesImport::refusedSourcesLeaveTheNotebookAsItWas()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString source = dir.filePath(fileName);
    if (content == "@other-database") {
        CtbWriter db(source);
        db.exec("CREATE TABLE notes (id INTEGER, text TEXT)");
        db.close();
    } else if (content == "@folder") {
        writeFile(source + "/Page.txt", "text");
    } else if (content == "@unreadable") {
        // The content is well formed, so taking away the permissions is what makes the import
        // fail.
        writeFile(source, "<?xml version=\"1.0\"?><cherrytree/>");
        QFile::setPermissions(source, QFileDevice::Permissions());
    } else if (content != "@missing") {
        writeFile(source, content);
    }
    const QByteArray sourceBefore = readBytes(source);
    const QString notebook = dir.filePath("book.db");
    {
        NotebookBuilder builder(notebook);
        builder.add(0, "Existing", "body", "Text");
    }
    const QVector<BookRow> before = readBook(notebook);
    QString failure;
    {
        // Made before the notebook and destroyed after it, so it is in place for the whole import.
        PermissionBitsEnforced enforced;
        Notebook nb(notebook);
        try {
            // The target is the existing leaf "Existing" rather than the top, so a parent changed
            // by the failed import would show in the comparison of rows.
            nb.files.importNotes(source, before.first().AID);
        } catch (const Failure &f) {
            failure = f.message();
        }
    }
    // If nothing was thrown, `failure` is still empty and this check fails. The message must hold
    // both the reason and the full path of the source.
    QVERIFY2(failure.contains(message), qPrintable(failure));
    QVERIFY2(failure.contains(source), qPrintable(failure));
    QCOMPARE(readBook(notebook), before); // the parent not marked, no row left
    QCOMPARE(readBytes(source), sourceBefore);
}

// Runs the tests with a QCoreApplication and no GUI. The .moc file is included after it because
// the Q_OBJECT class is declared in a source file, not a header.
QTEST_GUILESS_MAIN(TestNotesImport)
#include "tst_notes_import.moc"
