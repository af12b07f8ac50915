// The editor's rows: selecting a large body after a node of another syntax,
// and typing at the end of a large body, on the real main window
// (offscreen), against the body statement through the SQLite C API on the
// same file, in the same run.
//
//   bench_editor [--repeat N] [--keys N] [--cache DIR] [--accessible]
//                [--big MB [--key-gap MS]]
//
// The notebook (a few small notes of different syntaxes, a 1 MB and a 10 MB
// SQL body, a 10 MB Markdown body of long paragraphs) is generated once and kept in the cache folder under a key made
// from what shapes it. --accessible runs everything with Qt's accessibility
// switched on, as while an assistive tool listens. --big MB measures only a
// notebook whose first node holds a body of MB megabytes: opening it (time
// and memory), selecting and leaving that body, and typing at its end with
// the program's timers running between the keys (MS apart, 30 unless told;
// every key's time is listed).
//
// Selecting: the median of the runs in milliseconds of CPU time of the
// user-interface thread (wall time in brackets), from the click to the
// painted window; the ratio compares CPU times. Typing: from the key event to
// the editor's painted change (its events run and its viewport painted),
// wall time, median and maximum over the keys. The Markdown body is selected
// and typed into with its lines unwrapped and wrapped at the editor's edge.

#include "bench_data_module.h"
#include "bench_memory.h"
#include "bench_timing.h"
#include "open_floor.h"
#include "raw_statement.h"

#include "editor/u_frame_SynEditor.h"
#include "platform/qt_platform.h"
#include "shell/u_form_main.h"
#include "shell/u_frame_Toolbar.h"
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
#include <QThread>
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

// Main finds a note again by its title, so titles must differ and the titles in its selection and
// typing lists must match these.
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

// The notebook of --big: its first node holds the large body, so that
// opening it shows that body at once.
Note bigNotes(int megabytes, int index)
{
    return index == 0 ? Note{"body big", "SQL", megabytes << 20} : Note{"text note", "Text", 0};
}

// Lines like a long SQL script, with a comment of Chinese text on each.
QByteArray scriptBody(int bytes)
{
    QByteArray body;
    body.reserve(bytes + 100);
    // The size is checked between lines, so a body has at least the bytes asked for and ends on a
    // whole line; the 100 spare bytes reserved take the overshoot. With bytes 0 the second
    // condition still gives three lines, the last holding (2, 'entry 2', 6).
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

QString makeNotebook(const QString &path, const Note *notes, int count)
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
    for (const Note *note = notes; note != notes + count; ++note)
        add(0, 0, note->title,
            qstrcmp(note->syntax, "Markdown") == 0 ? proseBody(note->bytes) : scriptBody(note->bytes), note->syntax);
    sqlite3_finalize(insert);
    run("COMMIT");
    sqlite3_close(db);
    return error;
}

QString cachedNotebook(const QString &cache, QTextStream &out, const Note *notes, int count)
{
    QString shape = QString::fromLatin1(GeneratorVersion);
    for (const Note *note = notes; note != notes + count; ++note)
        shape +=
            QStringLiteral(";%1/%2/%3").arg(QLatin1String(note->title), QLatin1String(note->syntax)).arg(note->bytes);
    const QString key =
        QString::fromLatin1(QCryptographicHash::hash(shape.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    const QString path = QDir(cache).filePath(QStringLiteral("bench-editor-%1.db").arg(key));
    if (QFile::exists(path))
        return path;
    QDir().mkpath(cache);
    const QString building = path + QStringLiteral(".part");
    QFile::remove(building);
    const QString error = makeNotebook(building, notes, count);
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
    // Preparing happens once here, so the measured runs cover binding, stepping and reading.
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
    // The object owns both handles; a copy would finalize and close them a second time.
    RawBodyStatement(const RawBodyStatement &) = delete;
    RawBodyStatement &operator=(const RawBodyStatement &) = delete;

    qint64 run(qint64 aid)
    {
        qint64 bytes = 0;
        sqlite3_bind_int64(m_statement, 1, aid);
        while (sqlite3_step(m_statement) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(m_statement); ++column) {
                // Asking for the text first makes SQLite produce its UTF-8 form, so the byte count
                // that follows is the length of that form.
                sqlite3_column_text(m_statement, column);
                bytes += sqlite3_column_bytes(m_statement, column);
            }
        }
        // The reset ends the read, so this connection holds no lock between runs while the program
        // works on the same file.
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

// With hasRaw the two times fill the table line and the note names the statement compared with.
// Without it the times stay unused and the note carries the finished figures, as the typing rows
// do.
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
    // sendEvent has delivered both key events directly; this runs what they left queued. The
    // repaint then draws at once, where an update would only be scheduled, so the caller's time
    // includes the painting.
    QApplication::processEvents();
    editor->viewport()->repaint();
}

// Works on its own copy, sorted by wall time. The last entry is then the maximum and the one at
// half the size the median: for 20 keys index 10, the eleventh fastest.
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

// Events run for a while, as between two keys of a fast typist: the
// longest pass of the event loop (a timer's work a key would wait for).
Time idleBetweenKeys(int ms)
{
    QElapsedTimer since;
    since.start();
    Time longest;
    while (since.elapsed() < ms) {
        const Time pass = measure([] { QApplication::processEvents(); });
        if (pass.wall > longest.wall)
            longest = pass;
        if (pass.wall < 0.1)
            QThread::usleep(300);
    }
    return longest;
}

// A notebook whose first node holds a body of `megabytes`: opening it,
// selecting that body, leaving it, and typing at its end with the
// program's timers running between the keys.
int bigBodyRows(TfrmMain &window, const QString &notebook, int megabytes, int repeat, int keys, int gapMs,
                QVector<Row> &rows, QTextStream &out)
{
    TfraDirAndSearch *frame = window.DirAndSearch;
    TFraSynEditor *editorFrame = window.SynEditor;
    QsciScintilla *editor = editorFrame->SynEditContent;
    QTreeWidget *tree = frame->TreePage()->trevBooksDir;
    const QString small = dm->AppParams.DataBasePathName;
    const QString size = QStringLiteral("%1 MB").arg(megabytes);
    const int bytes = megabytes << 20;
    auto shown = [&] { return editor->length() >= bytes; };
    auto open = [&](const QString &path) {
        frame->LoadRootNodes(path);
        QApplication::processEvents();
        window.repaint();
    };
    auto select = [&](QTreeWidgetItem *item) {
        tree->setCurrentItem(item);
        QApplication::processEvents();
        window.repaint();
    };

    // Typing at the end, keys gapMs apart, the program's timers running between.
    auto typeAtEnd = [&](const QString &when) {
        editorFrame->meniReadOnlyEditClick();
        editorFrame->StopAutoSave(); // nothing is written into the cached notebook
        editor->SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
        QApplication::processEvents();
        editor->viewport()->repaint();
        QVector<Time> typed, between;
        for (int i = 0; i < keys; ++i) {
            typed << measure([&] { typeKey(editor, Qt::Key(Qt::Key_A + i % 26), QString(QChar('a' + i % 26))); });
            between << idleBetweenKeys(gapMs);
        }
        rows << Row{QStringLiteral("Type %1 letters %2 ms apart at the end of the %3 body %4, key to painted change")
                        .arg(keys)
                        .arg(gapMs)
                        .arg(size, when),
                    {},
                    {},
                    keyFigures(typed),
                    false};
        rows << Row{QStringLiteral("The longest pass of the event loop between those keys (timers)"),
                    {},
                    {},
                    keyFigures(between),
                    false};
        // Every key's time, in the order typed.
        out << "keys typed " << when << ", ms wall from key to painted change:";
        for (const Time &time : std::as_const(typed))
            out << " " << QString::number(time.wall, 'f', 1);
        out << "\n";
        editorFrame->SetModified(false);
        editorFrame->meniWritableSaveClick();
    };

    // Opening: time, and memory against the program idle on a small notebook;
    // first in a program that has shown no large body yet, then again after
    // a second on the small notebook.
    auto openMeasured = [&](QVector<Time> &opens, QVector<Time> &floors, qint64 &idle, qint64 &peak, qint64 &after) {
        idle = mp::bench::rssKiB();
        mp::bench::resetPeakRss();
        opens << measure([&] { open(notebook); });
        peak = mp::bench::peakRssKiB();
        floors << measure([&] { mp::bench::openThroughTheCApi(notebook); });
        after = mp::bench::rssKiB();
        return shown();
    };
    auto openRows = [&](const QString &when, const QVector<Time> &opens, const QVector<Time> &floors, qint64 idle,
                        qint64 peak, qint64 after) {
        rows << Row{
            QStringLiteral("Open a notebook whose first node holds %1, to the painted window, %2").arg(size, when),
            median(opens), median(floors), QStringLiteral("connection, indexes, bin lookup, top level, body")};
        rows << Row{QStringLiteral("Memory opening it: idle before, peak, after"),
                    {},
                    {},
                    QStringLiteral("%1, %2, %3 (body %4)")
                        .arg(mp::bench::mib(idle), mp::bench::mib(peak), mp::bench::mib(after), size),
                    false};
    };
    {
        QVector<Time> opens, floors;
        qint64 idle = 0, peak = 0, after = 0;
        if (!openMeasured(opens, floors, idle, peak, after)) {
            out << "the " << size << " body was not shown on opening\n";
            return 3;
        }
        openRows(QStringLiteral("the program's first large body"), opens, floors, idle, peak, after);
    }
    // Typing first, in a program that has shown no other large body.
    typeAtEnd(QStringLiteral("right after opening"));
    {
        QVector<Time> opens, floors;
        qint64 idle = 0, peak = 0, after = 0;
        for (int r = 0; r < repeat; ++r) {
            open(small);
            idleBetweenKeys(1000);
            if (!openMeasured(opens, floors, idle, peak, after)) {
                out << "the " << size << " body was not shown on opening\n";
                return 3;
            }
        }
        openRows(QStringLiteral("again after a second on a small notebook"), opens, floors, idle, peak, after);
    }

    QTreeWidgetItem *body = topLevel(tree, QStringLiteral("body big"));
    QTreeWidgetItem *textNote = topLevel(tree, QStringLiteral("text note"));
    if (!body || !textNote) {
        out << "no node body big or text note\n";
        return 3;
    }
    RawBodyStatement raw(notebook);
    // Selecting the body after a pause on the note (as a user reads it; the
    // events run meanwhile, the longest pass kept) and at once after it.
    QVector<Time> selects, selectFloors, hurried, leaves, leaveFloors, pauses;
    for (int r = 0; r < repeat; ++r) {
        select(textNote);
        pauses << idleBetweenKeys(1000);
        selects << measure([&] { select(body); });
        selectFloors << measure([&] { raw.run(NodeData(body)->AID); });
        if (!shown()) {
            out << "the " << size << " body was not shown on selecting\n";
            return 3;
        }
        leaves << measure([&] { select(textNote); });
        leaveFloors << measure([&] { raw.run(NodeData(textNote)->AID); });
        hurried << measure([&] { select(body); });
    }
    rows << Row{QStringLiteral("Select the %1 body (SQL) after a second on a Text note").arg(size), median(selects),
                median(selectFloors), QStringLiteral("body statement (C API)")};
    rows << Row{QStringLiteral("The same at once after leaving it for the Text note").arg(size), median(hurried),
                median(selectFloors), QStringLiteral("body statement (C API)")};
    rows << Row{QStringLiteral("Leave the %1 body for a Text note").arg(size), median(leaves), median(leaveFloors),
                QStringLiteral("the note's body statement (C API)")};
    rows << Row{QStringLiteral("The longest pass of the event loop in the second on the Text note"),
                {},
                {},
                keyFigures(pauses),
                false};

    select(textNote);
    select(body);
    typeAtEnd(QStringLiteral("after selecting it again"));
    return 0;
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
    // --big MB: only the rows of a notebook whose first node holds a body of MB.
    const int bigMegabytes = qMax(0, option("--big", QStringLiteral("0")).toInt());
    // --key-gap MS: the time between two keys typed into the large body.
    const int keyGap = qMax(0, option("--key-gap", QStringLiteral("30")).toInt());
    if (args.contains(QStringLiteral("--accessible")))
        QAccessible::setActive(true);

    const QString cached = cachedNotebook(cache, out, Notes, int(std::size(Notes)));
    if (cached.isEmpty())
        return 2;
    const Note big[] = {bigNotes(bigMegabytes, 0), bigNotes(bigMegabytes, 1)};
    const QString bigNotebook = bigMegabytes > 0 ? cachedNotebook(cache, out, big, 2) : QString();
    if (bigMegabytes > 0 && bigNotebook.isEmpty())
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

        if (bigMegabytes > 0) {
            result = bigBodyRows(window, bigNotebook, bigMegabytes, repeat, keys, keyGap, rows, out);
        } else {
            // Selecting a large body after a node of another syntax (and of the same).
            // pauseMs: the events run that long on the previous note first,
            // as while a user reads it.
            struct Selection {
                QString body;
                QString previous;
                int pauseMs = 0;
            };
            const QVector<Selection> selections = {
                {QStringLiteral("body 10 MB"), QStringLiteral("text note")},
                {QStringLiteral("body 10 MB"), QStringLiteral("text note"), 1000},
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
                    if (selection.pauseMs > 0)
                        idleBetweenKeys(selection.pauseMs);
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
                rows << Row{QStringLiteral("Select the %1 body (SQL) after a %2 note%3")
                                .arg(selection.body.mid(5), previousSyntax,
                                     selection.pauseMs > 0 ? QStringLiteral(", a second on it") : QString()),
                            median(ours), median(statement), QStringLiteral("body statement (C API)")};
            }

            // The Markdown body after a Text note, with Markdown unwrapped, then
            // set to wrap: a body over a megabyte is still shown unwrapped.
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
                if (editor->length() < 10 << 20 || editorFrame->WordWrap()) {
                    out << "prose 10 MB: " << editor->length() << " bytes shown, wrapped " << editorFrame->WordWrap()
                        << "\n";
                    result = 3;
                }
                rows << Row{
                    QStringLiteral("Select the 10 MB body (Markdown, 1 500-character lines) after a Text note, %1")
                        .arg(wrapped ? QStringLiteral("Markdown set to wrap (too large: shown unwrapped)")
                                     : QStringLiteral("unwrapped")),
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
                rows << Row{
                    QStringLiteral("Wrapping the rest of the 10 MB Markdown body while idle, after its selection"),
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
                rows << Row{
                    QStringLiteral(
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
                    letters << measure(
                        [&] { typeKey(editor, Qt::Key(Qt::Key_A + i % 26), QString(QChar('a' + i % 26))); });
                for (int i = 0; i < keys; ++i)
                    returns << measure([&] { typeKey(editor, Qt::Key_Return, QStringLiteral("\r")); });
                for (int i = 0; i < keys; ++i)
                    arrows << measure([&] { typeKey(editor, i % 2 ? Qt::Key_Right : Qt::Key_Left, QString()); });
                if (editor->length() < before + 2 * keys) {
                    out << title << ": the keys typed " << editor->length() - before << " bytes\n";
                    result = 3;
                }
                const QString size = title.startsWith(QLatin1String("prose"))
                                         ? QStringLiteral("wrapped 10 MB (Markdown)")
                                         : title.mid(5);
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
                rows << Row{
                    QStringLiteral("Caret left or right at the end of the %1 body, key to painted caret").arg(size),
                    {},
                    {},
                    keyFigures(arrows),
                    false};
                // Leave without writing: the body stays as stored.
                editorFrame->SetModified(false);
                editorFrame->meniWritableSaveClick();
            }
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
