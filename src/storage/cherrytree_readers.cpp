// CherryTree's two unprotected formats: the XML document (.ctd) read as a
// stream, and the SQLite database (.ctb) on a read-only connection.

#include "platform/failure.h"
#include "storage/notes_readers.h"
#include "storage/syntax_catalogue.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QUrl>
#include <QVector>
#include <QXmlStreamReader>

#include <memory>
#include <sqlite3.h>

namespace mp::NotesReaders {

namespace {

// CherryTree's language of rich-text nodes.
const QString RichTextLanguage = QStringLiteral("custom-colors");

// Shared wording of both readers: the file's path, then on a line of its own the reason given by
// the XML reader or by SQLite.
QString notCherryTree(const QString &path, const QString &why)
{
    return QCoreApplication::translate("NotesImport", "不是可以读取的 CherryTree 文件: %1\r\n%2").arg(path, why);
}

// Begins a node of a CherryTree language: our syntax for it, Text (listed)
// for rich text and for a language we lack.
void beginCherryTreeNode(NotesTreeWriter &writer, const QString &title, const QString &language)
{
    // Tested before the catalogue is asked, so rich text gets its own note about lost formatting
    // instead of the one about an unknown language.
    if (language == RichTextLanguage) {
        writer.begin(title, QStringLiteral("Text"));
        writer.leaveOut(QCoreApplication::translate("NotesImport", "富文本, 格式已去掉, 只保留文字"));
        return;
    }
    const SyntaxRow *row = findSyntaxForLanguage(language);
    writer.begin(title, row ? QString::fromLatin1(row->name) : QStringLiteral("Text"));
    // A node with an empty language becomes Text without a note; only a language that was named
    // and not found is reported.
    if (!row && !language.trimmed().isEmpty())
        writer.leaveOut(
            QCoreApplication::translate("NotesImport", "语言 %1 没有对应的语法, 作为 Text 导入").arg(language));
}

// The plain text of CherryTree rich text held as XML (its rich_text runs).
QByteArray plainTextOfRichText(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QString plain;
    while (!reader.atEnd()) {
        // readElementText() reads up to the run's end tag, so the loop goes on behind it. Runs are
        // joined with nothing between them: "ab" and "c" give "abc". Text outside the runs is
        // passed over.
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("rich_text"))
            plain += reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return plain.toUtf8();
}

// Lists the embedded items of the current node that were left out.
void listEmbedded(NotesTreeWriter &writer, int images, int tables, int codeBoxes)
{
    // Only counts above zero leave a note, so a node without embedded items adds nothing to the
    // list.
    if (images > 0)
        writer.leaveOut(QCoreApplication::translate("NotesImport", "%1 个图片或附件未导入").arg(images));
    if (tables > 0)
        writer.leaveOut(QCoreApplication::translate("NotesImport", "%1 个表格未导入").arg(tables));
    if (codeBoxes > 0)
        writer.leaveOut(QCoreApplication::translate("NotesImport", "%1 个代码框未导入").arg(codeBoxes));
}

} // namespace

// Reads the document as a stream: nested node elements turn into nested begin() and end() calls,
// with no tree held in memory. Every other element is consumed up to its end tag where it is met,
// so a node's end tag seen by the loop belongs to a node begun by it, and `open` has an entry at
// that point.
void readCherryTreeDocument(const QString &path, NotesTreeWriter &writer)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QCoreApplication::translate("NotesImport", "无法读取 %1: %2").arg(path, file.errorString()));
    QXmlStreamReader xml(&file);
    // Fails on an empty or malformed file, where the reader has its own error text, and on
    // well-formed XML with another root, where it has none and the reason is given here.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("cherrytree")) {
        const QString why =
            xml.hasError() ? xml.errorString() : QCoreApplication::translate("NotesImport", "没有 cherrytree 根元素");
        throw Failure(notCherryTree(path, why));
    }
    struct Embedded {
        int images = 0;
        int tables = 0;
        int codeBoxes = 0;
    };
    // Works as a stack: the last entry is the innermost node, and a parent's counts wait below it
    // while a child is read.
    QVector<Embedded> open; // one entry for each node being read
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("node")) {
            // Has to come before end(), while this node is still the writer's current one. By now
            // the items standing after a child node have been counted too.
            listEmbedded(writer, open.last().images, open.last().tables, open.last().codeBoxes);
            writer.end();
            open.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("node")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            beginCherryTreeNode(writer, attributes.value(QLatin1String("name")).toString(),
                                attributes.value(QLatin1String("prog_lang")).toString());
            open.append(Embedded());
        } else if (open.isEmpty()) {
            xml.skipCurrentElement(); // bookmarks and the like
        } else if (name == QLatin1String("rich_text")) {
            // A node may hold several runs; each is added to the innermost open node in the order
            // of the file.
            writer.appendBody(xml.readElementText(QXmlStreamReader::IncludeChildElements).toUtf8());
        } else {
            Embedded &items = open.last();
            if (name == QLatin1String("encoded_png"))
                ++items.images;
            else if (name == QLatin1String("table"))
                ++items.tables;
            else if (name == QLatin1String("codebox"))
                ++items.codeBoxes;
            else
                writer.leaveOut(
                    QCoreApplication::translate("NotesImport", "未知的内容 <%1> 未导入").arg(name.toString()));
            // Passes over the item's whole content, so text in a table or code box does not end up
            // in the node's body.
            xml.skipCurrentElement();
        }
    }
    // atEnd() is also true after an error, so a file cut off halfway leaves the loop just as a
    // complete one does; this check tells them apart.
    if (xml.hasError())
        throw Failure(notCherryTree(path, QCoreApplication::translate("NotesImport", "第 %1 行第 %2 列: %3")
                                              .arg(xml.lineNumber())
                                              .arg(xml.columnNumber())
                                              .arg(xml.errorString())));
}

namespace {

// A statement on the read-only source, finalized when it goes.
class SourceStatement {
public:
    // Does not throw when preparing fails but keeps the message, so the caller decides: read()
    // throws for the tables it needs, count() takes a missing one as zero. The text is copied at
    // once because later calls on the connection replace it.
    SourceStatement(sqlite3 *db, const char *sql) : m_statement(nullptr, sqlite3_finalize)
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK)
            m_statement.reset(statement);
        else
            m_error = QString::fromUtf8(sqlite3_errmsg(db));
    }
    bool prepared() const { return m_statement != nullptr; }
    const QString &error() const { return m_error; }
    sqlite3_stmt *get() const { return m_statement.get(); }
    // Makes a used statement ready for another id. The reset has to come first, since SQLite
    // refuses to bind to a statement that is still running; parameters are numbered from 1.
    void rewind(qint64 value)
    {
        sqlite3_reset(get());
        sqlite3_bind_int64(get(), 1, value);
    }
    // The next row; throws on an error that is not the end.
    bool step(sqlite3 *db, const QString &path)
    {
        const int code = sqlite3_step(get());
        if (code == SQLITE_ROW)
            return true;
        if (code != SQLITE_DONE)
            throw Failure(notCherryTree(path, QString::fromUtf8(sqlite3_errmsg(db))));
        return false;
    }
    // Copies the column, as SQLite's pointer holds only until the next step or reset. The text is
    // fetched before its length, so that the length is that of the UTF-8 form. NULL gives a null
    // pointer and length 0, hence an empty array.
    QByteArray bytes(int column) const
    {
        const char *data = reinterpret_cast<const char *>(sqlite3_column_text(get(), column));
        return QByteArray(data ? data : "", sqlite3_column_bytes(get(), column));
    }

private:
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> m_statement;
    QString m_error;
};

// Loads the table of fathers and children as a whole, then goes down from father 0 and fetches
// each node's row when its turn comes. The prepared statements are reused for one node after
// another. read() appends to m_children, so it is meant to run once per object.
class CherryTreeDatabase {
public:
    CherryTreeDatabase(const QString &path, NotesTreeWriter &writer) : m_path(path), m_writer(writer)
    {
        // mode=ro: SQLite never writes the other program's file, not even a journal.
        const QByteArray uri = QUrl::fromLocalFile(path).toEncoded() + "?mode=ro";
        sqlite3 *db = nullptr;
        const int code = sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        // SQLite can hand back a connection even when opening fails. m_db owns it before the
        // check, so the throw below closes it; without a connection only the code is left to get a
        // text from.
        m_db.reset(db);
        if (code != SQLITE_OK)
            throw Failure(notCherryTree(path, db ? QString::fromUtf8(sqlite3_errmsg(db))
                                                 : QString::fromUtf8(sqlite3_errstr(code))));
    }

    void read()
    {
        SourceStatement children(m_db.get(),
                                 "SELECT node_id, father_id FROM children ORDER BY father_id, sequence, node_id");
        if (!children.prepared())
            throw Failure(notCherryTree(m_path, children.error()));
        // Appending keeps the order of the query: the pairs 5 under 0, 7 under 0 and 6 under 5
        // give 0 the list 5, 7 and 5 the list 6. Equal sequence numbers fall back to the node's
        // id.
        while (children.step(m_db.get(), m_path))
            m_children[sqlite3_column_int64(children.get(), 1)].append(sqlite3_column_int64(children.get(), 0));
        m_node = std::make_unique<SourceStatement>(m_db.get(),
                                                   "SELECT name, txt, syntax, is_richtxt FROM node WHERE node_id = ?");
        if (!m_node->prepared())
            throw Failure(notCherryTree(m_path, m_node->error()));
        // Tables a file without embedded items may lack.
        m_images = std::make_unique<SourceStatement>(m_db.get(), "SELECT COUNT(*) FROM image WHERE node_id = ?");
        m_tables = std::make_unique<SourceStatement>(m_db.get(), "SELECT COUNT(*) FROM grid WHERE node_id = ?");
        m_codeBoxes = std::make_unique<SourceStatement>(m_db.get(), "SELECT COUNT(*) FROM codebox WHERE node_id = ?");
        // Top-level nodes are listed under father 0, which has no node row itself.
        readChildren(0);
    }

private:
    // A father without entries gets an empty list, which ends the recursion. A node listed under
    // two fathers is brought in once, under the one reached first.
    void readChildren(qint64 fatherId)
    {
        for (qint64 id : m_children.value(fatherId)) {
            if (m_visited.contains(id)) // a damaged file's loop
                continue;
            m_visited.insert(id);
            readNode(id);
        }
    }

    // Copies what it needs from the row before readChildren(), which moves m_node on to other
    // rows. The children are read between begin() and end(), which is what nests them below this
    // node.
    void readNode(qint64 id)
    {
        m_node->rewind(id);
        if (!m_node->step(m_db.get(), m_path))
            return; // listed as a child but without a row: nothing to bring
        const QString title = QString::fromUtf8(m_node->bytes(0));
        const QString language = QString::fromUtf8(m_node->bytes(2));
        // Either sign is enough. Only the lowest bit of is_richtxt counts: 3 means rich, 2 does
        // not.
        const bool rich = language == RichTextLanguage || (sqlite3_column_int64(m_node->get(), 3) & 1) != 0;
        beginCherryTreeNode(m_writer, title, rich ? RichTextLanguage : language);
        const QByteArray txt = m_node->bytes(1);
        // Rich text is stored as XML and has to be reduced to its runs; other text is handed on
        // byte for byte.
        m_writer.appendBody(rich ? plainTextOfRichText(txt) : txt);
        listEmbedded(m_writer, count(*m_images, id), count(*m_tables, id), count(*m_codeBoxes, id));
        readChildren(id);
        m_writer.end();
    }

    int count(SourceStatement &statement, qint64 id)
    {
        // The statement could not be prepared, as when the file has no such table, so there is
        // nothing of the kind to report.
        if (!statement.prepared())
            return 0;
        statement.rewind(id);
        return statement.step(m_db.get(), m_path) ? sqlite3_column_int(statement.get(), 0) : 0;
    }

    QString m_path;
    NotesTreeWriter &m_writer;
    // Declared before the statements and so destroyed after them: sqlite3_close refuses a
    // connection that still has statements open.
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> m_db{nullptr, sqlite3_close};
    QHash<qint64, QVector<qint64>> m_children; // in their order
    QSet<qint64> m_visited;
    std::unique_ptr<SourceStatement> m_node, m_images, m_tables, m_codeBoxes;
};

} // namespace

void readCherryTreeDatabase(const QString &path, NotesTreeWriter &writer)
{
    CherryTreeDatabase database(path, writer);
    database.read();
}

} // namespace mp::NotesReaders
