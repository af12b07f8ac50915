// The editor's rows: selecting a large body after a node of another syntax,
// and typing at the end of a large body, on the real main window
// (offscreen), against the body statement through the SQLite C API on the
// same file, in the same run.
//
//   bench_editor [--repeat N] [--keys N] [--cache DIR] [--accessible]
//
// The notebook (a few small notes of different syntaxes, a 1 MB and a 10 MB
// SQL body, a 10 MB Markdown body of long paragraphs) is generated once and kept in the cache folder under a key made
// from what shapes it. --accessible runs everything with Qt's accessibility
// switched on, as while an assistive tool listens.
//
// Selecting: the median of the runs in milliseconds of CPU time of the
// user-interface thread (wall time in brackets), from the click to the
// painted window; the ratio compares CPU times. Typing: from the key event to
// the editor's painted change (its events run and its viewport painted),
// wall time, median and maximum over the keys. The Markdown body is selected
// and typed into with its lines unwrapped and wrapped at the editor's edge.

#include "bench_data_module.h"
#include "bench_timing.h"

#include "editor/u_frame_SynEditor.h"
#include "platform/qt_platform.h"
#include "shell/u_form_main.h"
#include "storage/editor_view_settings.h"
#include "storage/node_data.h"
#include "storage/notebook_statements.h"
#include "storage/u_dm.h"
#include "tree/tree_items.h"
#include "tree/u_Frame_Dir_Sturcture.h"

#include <QAccessible>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>

#include <Qsci/qsciscintilla.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

using mp::bench::measure;
using mp::bench::median;
using mp::bench::Time;

// --- The notebook -------------------------------------------------------------

const char *const GeneratorVersion = "editor-notebook 2";

struct Note {
    const char *title;
    const char *syntax;
    int bytes; // about; small notes are a few lines
};

const Note Notes[] = {
    {"text note", "Text", 0},
    {"pascal note", "Pascal", 0},
    {"cpp note", "C++", 0},
    {"sql note", "SQL", 0},
    {"body 1 MB", "SQL", 1 << 20},
    {"body 10 MB", "SQL", 10 << 20},
    {"prose 10 MB", "Markdown", 10 << 20},
};

// Lines like a long SQL script, with a comment of Chinese text on each.
QByteArray scriptBody(int bytes)
{
    QByteArray body;
    body.reserve(bytes + 100);
    for (int line = 0; body.size() < bytes || line < 3; ++line)
        body += QStringLiteral("insert into ledger values (%1, 'entry %1', %2); -- 账目\n")
                    .arg(line)
                    .arg(line * 3)
                    .toUtf8();
    return body;
}

// Paragraphs of about 1 500 characters each, one line apiece, between blank
// lines: a note that only reads well wrapped.
QByteArray proseBody(int bytes)
{
    QByteArray body;
    body.reserve(bytes + 2000);
    for (int paragraph = 0; body.size() < bytes; ++paragraph) {
        QByteArray line;
        for (int word = 0; line.size() < 1500; ++word)
            line += QStringLiteral("word%1 笔记 ").arg(paragraph * 7 + word).toUtf8();
        body += line + "\n\n";
    }
    return body;
}

QString makeNotebook(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) {
        const QString error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return error;
    }
    QString error;
    auto run = [&](const char *sql) {
        char *message = nullptr;
        if (error.isEmpty() && sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK)
            error = QString::fromUtf8(message);
        sqlite3_free(message);
    };
    run("CREATE TABLE BOOK (AID INTEGER PRIMARY KEY AUTOINCREMENT, PID INTEGER NOT NULL DEFAULT 0, ISDIR INTEGER "
        "NOT NULL DEFAULT 0, DIRTEXT TEXT, CONTENTCN TEXT, SYNTAX TEXT, STARTCOUNT INTEGER)");
    run("BEGIN");
    sqlite3_stmt *insert = nullptr;
    if (error.isEmpty()
        && sqlite3_prepare_v2(db, "INSERT INTO BOOK (PID, ISDIR, DIRTEXT, CONTENTCN, SYNTAX) VALUES (?, ?, ?, ?, ?)",
                              -1, &insert, nullptr)
               != SQLITE_OK)
        error = QString::fromUtf8(sqlite3_errmsg(db));
    auto add = [&](int parent, int isDir, const QByteArray &title, const QByteArray &body, const QByteArray &syntax) {
        if (!error.isEmpty())
            return;
        sqlite3_bind_int(insert, 1, parent);
        sqlite3_bind_int(insert, 2, isDir);
        sqlite3_bind_text(insert, 3, title.constData(), int(title.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, body.constData(), int(body.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, syntax.constData(), int(syntax.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE)
            error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_reset(insert);
    };
    add(-1, -1, mp::BookSql::RecycleBinTitle.toUtf8(), {}, {});
    for (const Note &note : Notes)
        add(0, 0, note.title, qstrcmp(note.syntax, "Markdown") == 0 ? proseBody(note.bytes) : scriptBody(note.bytes),
            note.syntax);
    sqlite3_finalize(insert);
    run("COMMIT");
    sqlite3_close(db);
    return error;
}

QString cachedNotebook(const QString &cache, QTextStream &out)
{
    QString shape = QString::fromLatin1(GeneratorVersion);
    for (const Note &note : Notes)
        shape += QStringLiteral(";%1/%2/%3").arg(QLatin1String(note.title), QLatin1String(note.syntax)).arg(note.bytes);
    const QString key =
        QString::fromLatin1(QCryptographicHash::hash(shape.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    const QString path = QDir(cache).filePath(QStringLiteral("bench-editor-%1.db").arg(key));
    if (QFile::exists(path))
        return path;
    QDir().mkpath(cache);
    const QString building = path + QStringLiteral(".part");
    QFile::remove(building);
    const QString error = makeNotebook(building);
    if (!error.isEmpty()) {
        out << "cannot build the notebook: " << error << "\n";
        return {};
    }
    QFile::rename(building, path);
    return path;
}

// The body statement alone through the SQLite C API, on a connection of its
// own to the same file: every column read as the program reads them.
class RawBodyStatement {
public:
    explicit RawBodyStatement(const QString &path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        const QByteArray sql = mp::BookSql::SelectBody.toUtf8();
        sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_statement, nullptr);
    }
    ~RawBodyStatement()
    {
        sqlite3_finalize(m_statement);
        sqlite3_close(m_db);
    }
    RawBodyStatement(const RawBodyStatement &) = delete;
    RawBodyStatement &operator=(const RawBodyStatement &) = delete;

    qint64 run(qint64 aid)
    {
        qint64 bytes = 0;
        sqlite3_bind_int64(m_statement, 1, aid);
        while (sqlite3_step(m_statement) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(m_statement); ++column) {
                sqlite3_column_text(m_statement, column);
                bytes += sqlite3_column_bytes(m_statement, column);
            }
        }
        sqlite3_reset(m_statement);
        return bytes;
    }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
};

QTreeWidgetItem *topLevel(QTreeWidget *tree, const QString &title)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == title)
            return tree->topLevelItem(i);
    return nullptr;
}

struct Row {
    QString operation;
    Time mintpage;
    Time raw;
    QString note;
    bool hasRaw = true;
};

// One key into the editor, then its events and a paint of the editor.
void typeKey(QsciScintilla *editor, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &release);
    QApplication::processEvents();
    editor->viewport()->repaint();
}

QString keyFigures(QVector<Time> times)
{
    if (times.isEmpty())
        return QStringLiteral("no key");
    std::sort(times.begin(), times.end(), [](const Time &a, const Time &b) { return a.wall < b.wall; });
    int within16 = 0;
    for (const Time &time : std::as_const(times))
        within16 += time.wall <= 16 ? 1 : 0;
    return QStringLiteral("median %1 ms, max %2 ms wall (median %3 ms CPU), %4 of %5 within 16 ms")
        .arg(times.at(times.size() / 2).wall, 0, 'f', 1)
        .arg(times.last().wall, 0, 'f', 1)
        .arg(median(times).cpu, 0, 'f', 1)
        .arg(within16)
        .arg(times.size());
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString defaultCache = QDir::tempPath() + QStringLiteral("/mintpage-bench-cache");
    QTemporaryDir home; // a profile of its own: the user's settings stay untouched
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    QTextStream out(stdout);

    const QStringList args = app.arguments().mid(1);
    auto option = [&](const char *name, const QString &fallback) {
        const int at = args.indexOf(QLatin1String(name));
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
    };
    const int repeat = qMax(1, option("--repeat", QStringLiteral("5")).toInt());
    const int keys = qMax(1, option("--keys", QStringLiteral("20")).toInt());
    const QString cache = option("--cache", defaultCache);
    if (args.contains(QStringLiteral("--accessible")))
        QAccessible::setActive(true);

    const QString cached = cachedNotebook(cache, out);
    if (cached.isEmpty())
        return 2;
    // Typing runs long enough for auto-saves: the keys go into a copy.
    const QString notebook = QDir(home.path()).filePath(QStringLiteral("notebook.db"));
    if (!QFile::copy(cached, notebook)) {
        out << "cannot copy " << cached << "\n";
        return 2;
    }

    mp::bench::BenchDataModule data(notebook);
    if (!data.Created())
        return 1;
    mp::bench::CountingPrompter &prompter = data.prompter;
    QVector<Row> rows;
    int result = 0;
    {
        TfrmMain window;
        window.resize(1200, 800);
        window.show();
        QApplication::processEvents();
        TfraDirAndSearch *frame = window.DirAndSearch;
        TFraSynEditor *editorFrame = window.SynEditor;
        QsciScintilla *editor = editorFrame->SynEditContent;
        QTreeWidget *tree = frame->TreePage()->trevBooksDir;
        if (tree->topLevelItemCount() == 0) {
            out << "the notebook did not open\n";
            return 2;
        }
        out << repeat << " runs each, " << keys << " keys a row; accessibility "
            << (QAccessible::isActive() ? "active" : "inactive") << "\n";
        out.flush();
        RawBodyStatement raw(notebook);

        auto select = [&](QTreeWidgetItem *item) {
            tree->setCurrentItem(item);
            QApplication::processEvents();
            window.repaint();
        };

        // Selecting a large body after a node of another syntax (and of the same).
        struct Selection {
            QString body;
            QString previous;
        };
        const QVector<Selection> selections = {
            {QStringLiteral("body 10 MB"), QStringLiteral("text note")},
            {QStringLiteral("body 10 MB"), QStringLiteral("pascal note")},
            {QStringLiteral("body 10 MB"), QStringLiteral("cpp note")},
            {QStringLiteral("body 10 MB"), QStringLiteral("sql note")},
            {QStringLiteral("body 1 MB"), QStringLiteral("cpp note")},
        };
        for (const Selection &selection : selections) {
            QTreeWidgetItem *item = topLevel(tree, selection.body);
            QTreeWidgetItem *previous = topLevel(tree, selection.previous);
            if (!item || !previous) {
                out << "no node " << selection.body << " or " << selection.previous << "\n";
                result = 3;
                continue;
            }
            QVector<Time> ours, statement;
            for (int r = 0; r < repeat; ++r) {
                select(previous);
                ours << measure([&] { select(item); });
                statement << measure([&] { raw.run(NodeData(item)->AID); });
            }
            if (editor->length() < (selection.body == QLatin1String("body 1 MB") ? 1 << 20 : 10 << 20)) {
                out << selection.body << ": " << editor->length() << " bytes shown\n";
                result = 3;
            }
            QString previousSyntax;
            for (const Note &note : Notes)
                if (selection.previous == QLatin1String(note.title))
                    previousSyntax = QLatin1String(note.syntax);
            rows << Row{
                QStringLiteral("Select the %1 body (SQL) after a %2 note").arg(selection.body.mid(5), previousSyntax),
                median(ours), median(statement), QStringLiteral("body statement (C API)")};
        }

        // The Markdown body after a Text note, its lines unwrapped, then wrapped.
        QTreeWidgetItem *prose = topLevel(tree, QStringLiteral("prose 10 MB"));
        QTreeWidgetItem *textNote = topLevel(tree, QStringLiteral("text note"));
        for (const bool wrapped : {false, true}) {
            if (!prose || !textNote) {
                out << "no node prose 10 MB\n";
                result = 3;
                break;
            }
            dm->AppParams.WordWrapSyntaxes = mp::WithSyntaxWrap(QString(), QStringLiteral("Markdown"), wrapped);
            QVector<Time> ours, statement;
            for (int r = 0; r < repeat; ++r) {
                select(textNote);
                ours << measure([&] { select(prose); });
                statement << measure([&] { raw.run(NodeData(prose)->AID); });
            }
            if (editor->length() < 10 << 20 || editorFrame->WordWrap() != wrapped) {
                out << "prose 10 MB: " << editor->length() << " bytes shown, wrapped " << editorFrame->WordWrap()
                    << "\n";
                result = 3;
            }
            rows << Row{QStringLiteral("Select the 10 MB body (Markdown, 1 500-character lines) after a Text note, %1")
                            .arg(wrapped ? QStringLiteral("wrapped") : QStringLiteral("unwrapped")),
                        median(ours), median(statement), QStringLiteral("body statement (C API)")};
        }

        // What follows a wrapped selection: the rest of the lines wrapped in
        // steps while idle (each step delays the next key), and a caret key
        // into lines not wrapped yet, which wraps all the rest at once.
        if (prose && textNote && editorFrame->WordWrap()) {
            select(textNote);
            select(prose);
            QVector<Time> steps;
            double idleCpu = 0;
            for (int quiet = 0; quiet < 3 && steps.size() < 100000;) {
                const Time pass = measure([] { QApplication::processEvents(); });
                idleCpu += pass.cpu;
                if (pass.cpu < 1) {
                    ++quiet;
                    continue;
                }
                quiet = 0;
                steps << pass;
            }
            rows << Row{QStringLiteral("Wrapping the rest of the 10 MB Markdown body while idle, after its selection"),
                        {},
                        {},
                        QStringLiteral("%1 ms CPU in all, %2 steps, %3")
                            .arg(idleCpu, 0, 'f', 0)
                            .arg(steps.size())
                            .arg(keyFigures(steps)),
                        false};
            select(textNote);
            select(prose);
            const Time toEnd = measure([&] {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
                QApplication::sendEvent(editor, &press);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_End, Qt::ControlModifier);
                QApplication::sendEvent(editor, &release);
                QApplication::processEvents();
                editor->viewport()->repaint();
            });
            if (editor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS) != editor->length()) {
                out << "Ctrl+End left the caret before the end\n";
                result = 3;
            }
            rows << Row{QStringLiteral(
                            "Ctrl+End at once after selecting the wrapped 10 MB Markdown body, key to painted caret"),
                        {},
                        {},
                        QStringLiteral("%1 ms wall (%2 ms CPU)").arg(toEnd.wall, 0, 'f', 1).arg(toEnd.cpu, 0, 'f', 1),
                        false};
        }

        // Typing at the end of a large body: a letter, then Return.
        for (const QString &title :
             {QStringLiteral("body 1 MB"), QStringLiteral("body 10 MB"), QStringLiteral("prose 10 MB")}) {
            QTreeWidgetItem *item = topLevel(tree, title);
            if (!item) {
                result = 3;
                continue;
            }
            select(topLevel(tree, QStringLiteral("text note")));
            select(item);
            editorFrame->meniReadOnlyEditClick();
            editor->SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
            QApplication::processEvents();
            editor->viewport()->repaint();
            const int before = editor->length();
            QVector<Time> letters, returns, arrows;
            for (int i = 0; i < keys; ++i)
                letters << measure([&] { typeKey(editor, Qt::Key(Qt::Key_A + i % 26), QString(QChar('a' + i % 26))); });
            for (int i = 0; i < keys; ++i)
                returns << measure([&] { typeKey(editor, Qt::Key_Return, QStringLiteral("\r")); });
            for (int i = 0; i < keys; ++i)
                arrows << measure([&] { typeKey(editor, i % 2 ? Qt::Key_Right : Qt::Key_Left, QString()); });
            if (editor->length() < before + 2 * keys) {
                out << title << ": the keys typed " << editor->length() - before << " bytes\n";
                result = 3;
            }
            const QString size =
                title.startsWith(QLatin1String("prose")) ? QStringLiteral("wrapped 10 MB (Markdown)") : title.mid(5);
            rows << Row{QStringLiteral("Type a letter at the end of the %1 body, key to painted change").arg(size),
                        {},
                        {},
                        keyFigures(letters),
                        false};
            rows << Row{QStringLiteral("Type Return at the end of the %1 body, key to painted change").arg(size),
                        {},
                        {},
                        keyFigures(returns),
                        false};
            rows << Row{QStringLiteral("Caret left or right at the end of the %1 body, key to painted caret").arg(size),
                        {},
                        {},
                        keyFigures(arrows),
                        false};
            // Leave without writing: the body stays as stored.
            editorFrame->SetModified(false);
            editorFrame->meniWritableSaveClick();
        }
    }

    out << "\n| Operation | Mintpage ms CPU (wall) | Raw statement ms CPU (wall) | Ratio (CPU) |\n|---|---|---|---|\n";
    for (const Row &row : std::as_const(rows)) {
        if (!row.hasRaw) {
            out << "| " << row.operation << " | " << row.note << " | – | – |\n";
            continue;
        }
        out << "| " << row.operation << " | " << QString::number(row.mintpage.cpu, 'f', 1) << " ("
            << QString::number(row.mintpage.wall, 'f', 1) << ") | " << QString::number(row.raw.cpu, 'f', 1) << " ("
            << QString::number(row.raw.wall, 'f', 1) << ") " << row.note << " | "
            << QString::number(row.raw.cpu > 0 ? row.mintpage.cpu / row.raw.cpu : 0, 'f', 2) << " |\n";
    }
    if (prompter.messages > 0)
        result = result ? result : 4;
    return result;
}
