/*
 * Generates a synthetic notebook database whose content follows from the seed in the shape. The
 * work runs in phases: the whole tree is planned in memory, wide folders are appended, rows that
 * get a body are chosen, and then everything is written in one SQLite transaction. A single random
 * stream serves all phases, so adding, removing or reordering a draw changes everything generated
 * after it. Nodes refer to each other by AID, which is the index in the node list plus one. The
 * first error stops the writing and is handed back in the stats.
 */
#include "bench_notebook.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QVector>

#include <sqlite3.h>

#include <memory>

namespace mp::bench {

namespace {

// These words fill the placeholders of the patterns below. Length and order matter: a draw selects
// by index, so editing the list changes every notebook generated from a given seed. No entry may
// be empty, because the first letter is capitalised without a check.
const QStringList Identifiers = {
    "buffer",   "config",  "parser", "token",  "socket",  "request",  "response", "cache",  "index",   "record",
    "stream",   "handler", "worker", "queue",  "node",    "tree",     "list",     "table",  "column",  "value",
    "key",      "path",    "file",   "folder", "user",    "session",  "timer",    "event",  "message", "result",
    "error",    "status",  "count",  "offset", "length",  "width",    "height",   "color",  "font",    "style",
    "window",   "button",  "label",  "menu",   "editor",  "document", "page",     "image",  "pixel",   "matrix",
    "vector",   "point",   "range",  "slice",  "chunk",   "block",    "packet",   "header", "footer",  "payload",
    "client",   "server",  "thread", "mutex",  "future",  "promise",  "task",     "job",    "order",   "invoice",
    "customer", "product", "price",  "amount", "balance", "account",  "ledger",   "report", "query",   "schema"};

const QStringList Verbs = {"load",   "save",    "parse",    "build",  "read",   "write",  "find",   "sort",   "merge",
                           "split",  "open",    "close",    "send",   "fetch",  "update", "delete", "insert", "check",
                           "format", "convert", "compress", "encode", "decode", "render", "draw",   "scan",   "match"};

const QStringList ChineseWords = {
    "配置文件", "数据库", "连接池", "字符串", "正则表达式", "线程",   "网络请求", "文件读写", "日期格式", "排序算法",
    "缓存",     "日志",   "加密",   "压缩",   "窗体",       "按钮",   "菜单",     "编辑器",   "树形列表", "表格",
    "报表",     "打印",   "剪贴板", "注册表", "进程",       "定时器", "事件",     "消息",     "异常处理", "单元测试"};

const QStringList ChineseSentences = {"这个例子说明了如何在不复制数据的情况下处理{c}。",
                                      "注意：{c}在多线程环境中需要加锁，否则结果不可预期。",
                                      "先检查参数是否为空，再调用{c}相关的函数。",
                                      "性能测试表明，{c}的开销主要来自内存分配。",
                                      "以下代码摘自旧项目，已经按照新的命名规范整理过。",
                                      "如果{c}失败，函数返回错误码并写入日志。",
                                      "这里使用{c}来避免重复计算，提高响应速度。",
                                      "待办：把{c}的超时时间改成可以配置的参数。",
                                      "参考资料见项目文档第三章，{c}部分。",
                                      "在 Windows 和 Linux 上{c}的行为略有不同，请分别测试。"};

const QStringList EnglishSentences = {"This snippet shows how to {v} the {a} without copying the {b}.",
                                      "Note: the {a} must be released before the {b} is closed.",
                                      "Kept for reference; the newer version lives in the {a} module.",
                                      "TODO: make the {a} timeout configurable and {v} the {b} lazily.",
                                      "Measured on a large {a}: most of the time goes into {v}ing the {b}.",
                                      "Call {v}{A}() first, then check the {b} for errors.",
                                      "The {a} is not thread-safe; guard it with the {b} lock."};

struct Language {
    QString syntax;
    QString comment; // line comment prefix
    QStringList lines;
};

// The position in this list is the language number stored in a node. The weighted choice in
// makeNotebook and its draw from 0 to 7 both rely on these eight entries, with Text last at index
// 7. Text has neither a comment prefix nor code lines, so its bodies consist of plain note
// sentences.
const QVector<Language> Languages = {
    {"C++",
     "// ",
     {"#include <{a}.h>", "static int {v}{A}(const std::string &{a}, std::size_t {b})", "{", "}",
      "    for (std::size_t i = 0; i < {a}.size(); ++i) {", "        {b}[i] = {a}[i] * {n};",
      "    auto {a} = std::make_unique<{A}>({b});", "    if ({a} == nullptr)", "        return -{n};",
      "    std::lock_guard<std::mutex> guard({a}Mutex);", "    return {a}.{v}({b}, {n});",
      "class {A}{B} : public {B}Base {", "public:", "    explicit {A}{B}(int {a});", "    std::vector<{A}> {a}s_;",
      "    const auto it = std::find({a}.begin(), {a}.end(), {b});", "    std::cout << \"{a}: \" << {b} << std::endl;",
      "template <typename T> T {v}(T {a}) { return {a}; }"}},
    {"Pascal",
     "// ",
     {"procedure T{A}.{V}{B}(const A{A}: string);", "function {V}{A}(A{B}: Integer): Boolean;", "var",
      "  {a}: TStringList;", "  {b}: Integer;", "begin", "end;", "  {a} := TStringList.Create;", "  try", "  finally",
      "    {a}.Free;", "  for {b} := 0 to {a}.Count - 1 do", "    Result := {a}[{b}] = '{b}';",
      "  if not Assigned({a}) then Exit;", "  ShowMessage('{a} ' + IntToStr({n}));", "type T{A}{B} = class(TObject)",
      "  {a}.{V}({b}, {n});"}},
    {"SQL",
     "-- ",
     {"SELECT {a}, {b}, COUNT(*) AS cnt FROM {a}_table", "WHERE {b} > {n} AND {a} LIKE '%{b}%'", "GROUP BY {a}, {b}",
      "ORDER BY cnt DESC;", "INSERT INTO {a}_log ({a}, {b}) VALUES (:{a}, :{b});",
      "UPDATE {a}_table SET {b} = {b} + {n} WHERE id = :id;", "CREATE INDEX ix_{a}_{b} ON {a}_table ({b});",
      "LEFT JOIN {b}_table b ON b.{a}_id = a.id", "DELETE FROM {a}_cache WHERE created < :since;"}},
    {"JS",
     "// ",
     {"function {v}{A}({a}, {b}) {", "}", "const {a} = await fetch(`/api/{a}/${{b}}`);",
      "  return {a}.filter(x => x.{b} > {n});", "export const {a}{B} = ({a}) => ({a} || []).map({v});",
      "  if (!{a}) throw new Error('{a} missing');", "document.querySelector('#{a}').addEventListener('click', {v});",
      "let {a} = new Map();", "  {a}.set({b}, {n});", "console.log('{a}', {b});"}},
    {"Java",
     "// ",
     {"public class {A}{B} {", "}", "    private final List<{A}> {a}s = new ArrayList<>();",
      "    public {A} {v}{B}(String {a}) throws IOException {",
      "        return {a}s.stream().filter(x -> x.get{B}() > {n}).findFirst().orElse(null);", "    @Override",
      "        synchronized ({a}Lock) {", "        try (InputStream {a} = Files.newInputStream({b})) {",
      "        } catch (IOException e) {", "            throw new IllegalStateException(\"{a}\", e);"}},
    {"CSS",
     "/* ",
     {".{a}-{b} {", "}", "  color: #{n};", "  margin: {n}px 0;", "  display: flex;",
      "  font-family: \"{A}\", sans-serif;", "#{a} > .{b}:hover {", "@media (max-width: {n}px) {",
      "  border: 1px solid rgba(0, 0, 0, 0.{n});"}},
    {"VB",
     "' ",
     {"Private Sub {V}{A}(ByVal {a} As String)", "End Sub", "Dim {a} As New Collection", "For i = 1 To {a}.Count",
      "Next i", "If {a} Is Nothing Then Exit Sub", "MsgBox \"{a}: \" & {b}",
      "Public Function {V}{B}({a} As Long) As Boolean", "End Function", "Set {a} = CreateObject(\"{A}.{B}\")"}},
    {"Text", "", {}}};

// Turns random numbers into words, lines, bodies and titles. Every call advances the one generator
// it owns, so results depend on the order of calls as well as on the seed.
class Writer {
public:
    explicit Writer(quint32 seed) : m_rng(seed) {}

    // Gives 0 to n - 1, so n must be positive.
    int below(int n) { return int(m_rng.bounded(quint32(n))); }
    double unit() { return m_rng.generateDouble(); }
    // The list must not be empty, as there would be no valid index; body() checks for that before
    // it picks a code line. The result refers into the list, so callers that change the word copy
    // it first.
    const QString &pick(const QStringList &list) { return list.at(below(list.size())); }

    // Replaces each three-character placeholder such as {a} with a fresh random word. Repeated
    // tags are drawn independently: the two {a} in "return {a}.filter({a})" usually become
    // different identifiers.
    QString expand(const QString &pattern)
    {
        QString out;
        out.reserve(pattern.size() + 32);
        for (int i = 0; i < pattern.size(); ++i) {
            // Only a brace with its closing partner exactly two characters on counts as a
            // placeholder. In "${{b}}" the first brace fails this test and is copied, {b} is
            // replaced, and the last brace is copied, which leaves "${token}" for the word
            // "token".
            if (pattern.at(i) == '{' && i + 2 < pattern.size() && pattern.at(i + 2) == '}') {
                const QChar tag = pattern.at(i + 1);
                QString word;
                switch (tag.unicode()) {
                case 'a':
                case 'b':
                    word = pick(Identifiers);
                    break;
                case 'A':
                case 'B':
                    word = pick(Identifiers);
                    word[0] = word[0].toUpper();
                    break;
                case 'v':
                    word = pick(Verbs);
                    break;
                case 'V':
                    word = pick(Verbs);
                    word[0] = word[0].toUpper();
                    break;
                case 'n':
                    word = QString::number(below(1000));
                    break;
                case 'c':
                    word = pick(ChineseWords);
                    break;
                default:
                    // An unknown tag passes through unchanged, braces included.
                    word = pattern.mid(i, 3);
                    break;
                }
                out += word;
                // Together with the loop's own step this moves past all three characters.
                i += 2;
            } else {
                out += pattern.at(i);
            }
        }
        return out;
    }

    QString noteLine() { return expand(below(2) ? pick(ChineseSentences) : pick(EnglishSentences)); }

    // A body of about `bytes` UTF-8 bytes in the language of `language`.
    QString body(const Language &language, qint64 bytes, qint64 &written)
    {
        QString text;
        qint64 size = 0;
        // Size is counted in UTF-8 bytes, not in QString units, because the target is given in
        // bytes. "缓存" has 2 units but 6 bytes, so with its line feed it adds 7.
        auto add = [&](const QString &line) {
            text += line;
            text += '\n';
            size += line.toUtf8().size() + 1;
        };
        if (!language.comment.isEmpty())
            add(language.comment + noteLine());
        // Whole lines are added until the target is reached, so a body can overshoot by part of
        // its last line. Even a target of 0 leaves the opening note in languages that have a
        // comment prefix, while a Text body is then empty.
        while (size < bytes) {
            // About one line in nine is a note between the code lines.
            if (language.lines.isEmpty() || below(9) == 0)
                add((language.comment.isEmpty() ? QString() : language.comment) + noteLine());
            else
                add(expand(pick(language.lines)));
        }
        // Adds to the caller's running total instead of replacing it.
        written += size;
        return text;
    }

    QString title(bool folder)
    {
        if (folder)
            return below(3) == 0 ? pick(ChineseWords) : capitalised(pick(Identifiers)) + ' ' + pick(Identifiers);
        // A third of the snippet titles mix an English verb with a Chinese word, and a quarter of
        // all snippet titles get a number from 0 to 49. Titles can therefore repeat.
        QString t = below(3) == 0 ? pick(Verbs) + pick(ChineseWords) : pick(Verbs) + ' ' + pick(Identifiers);
        if (below(4) == 0)
            t += ' ' + QString::number(below(50));
        return t;
    }

private:
    static QString capitalised(QString word)
    {
        word[0] = word[0].toUpper();
        return word;
    }
    QRandomGenerator m_rng;
};

struct Node {
    // The parent's AID, not its index: 0 at the top level and -1 for the recycle bin.
    qint32 pid;
    int depth;
    int language;
    // Whether the node was planned as a folder. Such a node may end up without children, so this
    // can differ from hasChildren, which is what decides the ISDIR column.
    bool folder;
    bool hasChildren = false;
    QString title;
    bool numbered = true; // the title takes " #AID" with NotebookShape::numberedTitles
};

} // namespace

NotebookStats makeNotebook(const QString &path, const NotebookShape &shape)
{
    NotebookStats stats;
    // The table is created without IF NOT EXISTS, so a notebook left at this path would make the
    // build fail.
    QFile::remove(path);
    Writer w(shape.seed);

    // The tree: AID i + 1 for node i. Node 0 is the recycle bin.
    constexpr int MaxDepth = 6;
    // One node in a hundred, held between 1 and 60: 100000 nodes give 60 folders, 2000 give 20 and
    // 50 give 1. At least one is needed, because later nodes draw their parent from the folder
    // list.
    const int topFolders = qMin(60, qMax(1, shape.nodes / 100));
    QVector<Node> nodes;
    nodes.reserve(shape.nodes);
    QVector<int> folders; // indexes of folder nodes
    // The bin is not entered in the folder list, so the ordinary choice of a parent never picks
    // it; nodes reach it only through the separate draw below.
    nodes.append({-1, 1, 7, true, false, QStringLiteral("文档回收站"), false});
    for (int i = 1; i < shape.nodes; ++i) {
        Node node{0, 1, 0, false, false, {}};
        if (i <= topFolders) {
            node.folder = true;
        } else if (w.below(200) == 0) {
            node.pid = 1; // moved into the recycle bin
            node.depth = 2;
        } else {
            // Mostly below a folder made recently (people add related notes together).
            int parent = 0;
            for (int tries = 0; tries < 8; ++tries) {
                const int window = qMin(int(folders.size()), 300);
                // One draw in five takes any folder, the others one of the latest 300. With 1000
                // folders the recent window covers positions 700 to 999; with 20 it covers them
                // all.
                parent = w.below(5) == 0 ? folders.at(w.below(folders.size()))
                                         : folders.at(folders.size() - 1 - w.below(window));
                if (nodes.at(parent).depth < MaxDepth)
                    break;
            }
            node.pid = parent + 1;
            node.depth = nodes.at(parent).depth + 1;
            // A node at depth 6 never becomes a folder, so every folder in the list can take a
            // child and the nested tree stays within MaxDepth.
            node.folder = node.depth < MaxDepth && w.below(10) == 0;
        }
        const int roll = w.below(100);
        // The limits are cumulative: 25% C++, 15% Pascal, 10% each of SQL, JS and Java, 5% each of
        // CSS and VB, and 20% Text. A roll of 47 passes 25 and 40 and stops at 50, which is SQL.
        node.language = roll < 25   ? 0
                        : roll < 40 ? 1
                        : roll < 50 ? 2
                        : roll < 60 ? 3
                        : roll < 70 ? 4
                        : roll < 75 ? 5
                        : roll < 80 ? 6
                                    : 7;
        node.title = w.title(node.folder);
        // Registered only after its own parent was chosen, so a node can't become its own parent.
        if (node.folder)
            folders.append(i);
        if (node.pid > 0)
            nodes[node.pid - 1].hasChildren = true;
        stats.maxDepth = qMax(stats.maxDepth, node.depth);
        nodes.append(node);
    }

    for (const int count : shape.wideBranches) {
        // Taken before the append, so it is the index the folder is about to get. These rows come
        // on top of shape.nodes: 2000 nodes with branches of 30000 and 100000 make 132002 rows.
        const int folder = nodes.size();
        nodes.append({0, 1, 7, true, count > 0, QStringLiteral("wide %1").arg(count), false});
        for (int k = 0; k < count; ++k) {
            Node child{folder + 1, 2, w.below(8), false, false, {}};
            child.title = w.title(false);
            nodes.append(child);
        }
        stats.maxDepth = qMax(stats.maxDepth, 2);
    }

    // Which rows carry a body: every snippet, and some folders an overview.
    QVector<bool> withBody(nodes.size());
    // The bodies must be counted before any is written, since the average size depends on their
    // number.
    int bodies = 0;
    for (int i = 1; i < nodes.size(); ++i) {
        withBody[i] = !nodes[i].folder || w.below(10) < 3;
        bodies += withBody[i];
    }
    const double average = bodies ? double(shape.bodyBytes) / bodies : 0.0;

    // Written through the SQLite C API in one transaction: a million rows
    // take seconds instead of a minute through Qt's driver.
    sqlite3 *db = nullptr;
    // Keeps the first error only and stays true from then on, whatever later codes say.
    // SQLITE_DONE counts as success because that is what a finished INSERT returns.
    auto failed = [&](int code) {
        if (code != SQLITE_OK && code != SQLITE_DONE && stats.error.isEmpty())
            stats.error = QString::fromUtf8(sqlite3_errmsg(db));
        return !stats.error.isEmpty();
    };
    if (failed(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr))) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed as
        // well. The message was already copied by then.
        sqlite3_close(db);
        return stats;
    }
    // Declared before the statement's owner so that it is destroyed after it: sqlite3_close
    // refuses to close a connection that still has an unfinalized statement.
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> closing(db, sqlite3_close);
    for (const char *sql : {"PRAGMA journal_mode=OFF", "PRAGMA synchronous=OFF",
                            "CREATE TABLE BOOK (AID INTEGER PRIMARY KEY AUTOINCREMENT, PID INTEGER, ISDIR INTEGER, "
                            "DIRTEXT TEXT, CONTENTCN TEXT, SYNTAX TEXT, STARTCOUNT INTEGER)",
                            "BEGIN"})
        if (failed(sqlite3_exec(db, sql, nullptr, nullptr, nullptr)))
            return stats;
    sqlite3_stmt *prepared = nullptr;
    if (failed(sqlite3_prepare_v2(db,
                                  "INSERT INTO BOOK (AID, PID, ISDIR, DIRTEXT, CONTENTCN, SYNTAX) "
                                  "VALUES (?, ?, ?, ?, ?, ?)",
                                  -1, &prepared, nullptr)))
        return stats;
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> insert(prepared, sqlite3_finalize);
    auto bindText = [&](int index, const QString &text) {
        const QByteArray bytes = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because the byte array is
        // gone when this lambda returns.
        sqlite3_bind_text(prepared, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    };
    for (int i = 0; i < nodes.size() && stats.error.isEmpty(); ++i) {
        const Node &node = nodes.at(i);
        const Language &language = Languages.at(node.language);
        // A stepped statement must be reset before it can be bound again. Reset keeps the old
        // bindings, so each row sets all six parameters, with explicit nulls where it has no
        // value.
        sqlite3_reset(prepared);
        sqlite3_bind_int64(prepared, 1, i + 1);
        sqlite3_bind_int64(prepared, 2, node.pid);
        sqlite3_bind_int64(prepared, 3, i == 0 ? -1 : node.hasChildren ? 1 : 0);
        bindText(4,
                 shape.numberedTitles && node.numbered ? node.title + QStringLiteral(" #%1").arg(i + 1) : node.title);
        if (withBody[i]) {
            // The factor runs from 0.25 to 1.75 and averages 1, which keeps the total near the
            // requested bytes. With an average of 1000 the targets lie between 250 and 1750.
            const qint64 bytes = qint64(average * (0.25 + 1.5 * w.unit()));
            bindText(5, w.body(language, bytes, stats.bodyBytes));
            bindText(6, language.syntax);
            ++stats.bodies;
        } else {
            sqlite3_bind_null(prepared, 5);
            if (i == 0)
                sqlite3_bind_null(prepared, 6);
            else
                bindText(6, language.syntax);
        }
        // The result needs no test here, since a failure lands in stats.error and ends the loop.
        failed(sqlite3_step(prepared));
        stats.folders += node.folder;
    }
    if (stats.error.isEmpty())
        failed(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    // The number of planned rows, set even if an error cut the writing short.
    stats.rows = nodes.size();
    return stats;
}

} // namespace mp::bench
