// The jump to a node on a notebook of a million rows: reading every title
// once, against the statements through the SQLite C API in the same run,
// then the list for each key, against the in-memory filter alone (the same
// search over the folded titles, without ranking or paths).
//
//   bench_jump [--rows N] [--repeat N] [--cache DIR]
//
// The notebook (N rows, default 1 000 000, about 100 bytes a body) is made
// once and kept in the cache folder. Figures are medians in milliseconds of
// CPU time of this thread, wall time in brackets.

#include "bench_notebook.h"
#include "bench_timing.h"

#include "storage/node_title_index.h"
#include "storage/notebook_service.h"
#include "storage/notebook_statements.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <functional>

namespace {

using mp::bench::median;
using mp::bench::Time;

QString shown(const Time &t)
{
    return QStringLiteral("%1 (%2)").arg(t.cpu, 0, 'f', 1).arg(t.wall, 0, 'f', 1);
}

// Runs a statement through the C API and steps through every row.
int stepAll(sqlite3 *db, const char *sql, const QByteArray &key = QByteArray())
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    if (!key.isNull())
        sqlite3_bind_text(statement, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        sqlite3_column_int64(statement, 0);
        sqlite3_column_text(statement, 1);
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    int rows = 1000000;
    int repeat = 5;
    QString cache = QDir::tempPath() + QStringLiteral("/mintpage-bench-cache");
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--rows"))
            rows = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--repeat"))
            repeat = qMax(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--cache"))
            cache = args.at(i + 1);
    }
    QDir().mkpath(cache);
    mp::bench::NotebookShape shape;
    shape.nodes = rows;
    shape.bodyBytes = qint64(rows) * 100;
    const QString path = QStringLiteral("%1/jump-%2-rows.db").arg(cache).arg(rows);
    if (!QFileInfo::exists(path)) {
        out << "making " << path << " …\n";
        out.flush();
        const mp::bench::NotebookStats stats = mp::bench::makeNotebook(path, shape);
        if (!stats.error.isEmpty()) {
            out << stats.error << "\n";
            return 2;
        }
    }

    qint32 stage = 0;
    mp::NotebookService notebook(stage);
    notebook.Open(path); // adds the title and parent indexes once
    sqlite3 *raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(path));

    out << "Notebook: " << path << "\n\n";
    out << "| Step | Mintpage ms CPU (wall) | Floor ms CPU (wall) | Ratio (CPU) |\n|---|---|---|---|\n";

    // Reading every title: the first jump after a change of titles.
    std::shared_ptr<const mp::NodeTitleIndex> index;
    QVector<Time> reads;
    for (int i = 0; i < repeat; ++i) {
        // A title write (row 1 is the recycle bin), outside the timing: the
        // next read is afresh.
        notebook.Rename({1, 0, mp::BookSql::RecycleBinTitle}, mp::BookSql::RecycleBinTitle, QString());
        reads << mp::bench::measure([&] { index = notebook.TitleIndex(); });
    }
    const Time read = median(reads);
    const QByteArray parents = mp::BookSql::SelectAllParents.toUtf8();
    const QByteArray titles = mp::BookSql::SelectAllTitles.toUtf8();
    const Time readRaw = median(repeat, [&] {
        stepAll(raw, parents.constData());
        stepAll(raw, titles.constData());
    });
    out << "| Read every title (" << index->size() << " rows) | " << shown(read) << " | " << shown(readRaw)
        << " parents + titles | " << QString::number(read.cpu / readRaw.cpu, 'f', 2) << " |\n";
    const Time again = median(repeat, [&] { index = notebook.TitleIndex(); });
    out << "| Open the jump again, titles unchanged | " << shown(again) << " | – | – |\n";

    // Each key: the list of the best 200 with their paths, against the
    // filter alone: every title, trimmed and with ASCII letters folded, in
    // one buffer as the index holds them, searched for the text.
    QByteArray foldedTitles;
    {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(raw, titles.constData(), -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QByteArray title(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1)),
                             sqlite3_column_bytes(statement, 1));
            foldedTitles += title.trimmed().toLower() + '\n';
        }
        sqlite3_finalize(statement);
    }
    const auto filterAlone = [&foldedTitles](const QByteArray &key) {
        int found = 0;
        const char *at = foldedTitles.constData();
        const char *const end = at + foldedTitles.size();
        while (const void *hit = memmem(at, size_t(end - at), key.constData(), size_t(key.size()))) {
            ++found;
            const void *lineEnd = std::memchr(hit, '\n', size_t(end - static_cast<const char *>(hit)));
            at = static_cast<const char *>(lineEnd) + 1;
        }
        return found;
    };
    double worst = 0;
    for (const char *text : {"s", "se", "sel", "sele", "selec", "select", "zqxwv", "笔记", "Parse 4"}) {
        mp::JumpHits hits;
        const Time key = median(repeat, [&] { hits = index->Find(QString::fromUtf8(text), 200); });
        const QByteArray folded = QByteArray(text).toLower();
        int rawRows = 0;
        const Time keyRaw = median(repeat, [&] { rawRows = filterAlone(folded); });
        worst = qMax(worst, key.wall);
        out << "| Key to list \"" << text << "\" (" << hits.total << " hits, filter alone " << rawRows << ") | "
            << shown(key) << " | " << shown(keyRaw) << " | " << QString::number(key.cpu / keyRaw.cpu, 'f', 2) << " |\n";
    }
    out << "\nSlowest key to list: " << QString::number(worst, 'f', 1) << " ms wall\n";
    sqlite3_close(raw);
    return 0;
}
