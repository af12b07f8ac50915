#include "storage/notebook_salvage.h"

#include "storage/notebook_statements.h"
#include "storage/sqlite_file.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <sqlite3.h>

#include <limits>
#include <optional>
#include <memory>

namespace mp {

namespace {

// The context of this file's texts in the catalogue.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(NotebookSalvage)
};

constexpr qint64 LowestId = std::numeric_limits<qint64>::min();
constexpr qint64 HighestId = std::numeric_limits<qint64>::max();

const QString Book = QStringLiteral("BOOK");

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)>;

Statement prepare(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *prepared = nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_prepare_v2(db, text.constData(), int(text.size()), &prepared, nullptr);
    return Statement(prepared, sqlite3_finalize);
}

QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString errorOf(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

QString describe(const LostRows &lost)
{
    const QString &table = lost.table;
    const qint64 first = lost.first;
    const qint64 last = lost.last;
    QString what;
    if (first == last)
        what = Text::tr("%1: 行号 %2 的行无法读取").arg(table).arg(first);
    else if (first == LowestId && last == HighestId)
        what = Text::tr("%1: 没有一行可以读取").arg(table);
    else if (first == LowestId)
        what = Text::tr("%1: 行号 %2 及以下的行无法读取").arg(table).arg(last);
    else if (last == HighestId)
        what = Text::tr("%1: 行号 %2 及以上的行无法读取").arg(table).arg(first);
    else
        what = Text::tr("%1: 行号 %2 到 %3 之间的行无法读取").arg(table).arg(first).arg(last);
    return what + QStringLiteral(" (") + lost.why + QLatin1Char(')');
}

// Where reading a table can go on: the first row id at or above a start,
// read through the table's own tree by its key alone (no index).
class KeySeek {
public:
    KeySeek(sqlite3 *db, const QString &table)
        : m_statement(prepare(
            db, QStringLiteral("SELECT rowid FROM %1 NOT INDEXED WHERE rowid >= ?1 LIMIT 1").arg(quoted(table))))
    {
    }
    enum Kind { Found, End, Failed };
    struct Answer {
        Kind kind = Failed;
        qint64 id = 0;
    };
    Answer from(qint64 start)
    {
        sqlite3_stmt *statement = m_statement.get();
        if (!statement)
            return {};
        sqlite3_reset(statement);
        sqlite3_bind_int64(statement, 1, start);
        const int stepped = sqlite3_step(statement);
        // A damaged tree can answer with a row below the start: no answer.
        if (stepped == SQLITE_ROW && sqlite3_column_int64(statement, 0) >= start)
            return {Found, sqlite3_column_int64(statement, 0)};
        if (stepped == SQLITE_ROW)
            return {};
        return {stepped == SQLITE_DONE ? End : Failed, 0};
    }

private:
    Statement m_statement;
};

// Copies the readable rows of one table, in row id order, and lists the
// rest. A read that fails is taken up again past the part that failed: the
// first start above it from which the table's tree can be read again is
// found by doubling the step and then halving it.
class TableSalvage {
public:
    TableSalvage(sqlite3 *damaged, sqlite3 *copy, const QString &table, QVector<LostRows> &lost)
        : m_damaged(damaged), m_copy(copy), m_table(table), m_lost(lost), m_seek(damaged, table)
    {
    }

    // Rows copied; `writeFailure` gets why the new file could not take one.
    qint64 copy(QString &writeFailure)
    {
        const Statement scan = prepare(
            m_damaged, QStringLiteral("SELECT rowid, * FROM %1 NOT INDEXED WHERE rowid >= ?1").arg(quoted(m_table)));
        if (!scan) {
            m_lost.append({m_table, LowestId, HighestId, errorOf(m_damaged)});
            return 0;
        }
        const int columns = sqlite3_column_count(scan.get()) - 1;
        QStringList places;
        for (int column = 0; column < columns; ++column)
            places << QStringLiteral("?");
        const Statement insert =
            prepare(m_copy, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoted(m_table), places.join(',')));
        if (!insert) {
            writeFailure = errorOf(m_copy);
            return 0;
        }
        qint64 copied = 0;
        qint64 start = LowestId;
        for (;;) {
            sqlite3_reset(scan.get());
            sqlite3_bind_int64(scan.get(), 1, start);
            int stepped = SQLITE_ROW;
            bool atEnd = false;
            while (!atEnd && (stepped = sqlite3_step(scan.get())) == SQLITE_ROW) {
                const qint64 id = sqlite3_column_int64(scan.get(), 0);
                // A damaged tree can lead back to rows already copied:
                // read on as after any other damage.
                if (id < start) {
                    stepped = SQLITE_CORRUPT;
                    break;
                }
                for (int column = 0; column < columns; ++column)
                    sqlite3_bind_value(insert.get(), column + 1, sqlite3_column_value(scan.get(), column + 1));
                const int written = sqlite3_step(insert.get());
                sqlite3_reset(insert.get());
                if (written != SQLITE_DONE) {
                    writeFailure = errorOf(m_copy);
                    return copied;
                }
                ++copied;
                atEnd = id == HighestId;
                start = atEnd ? id : id + 1;
            }
            if (atEnd || stepped == SQLITE_DONE)
                return copied;
            const QString why =
                stepped == SQLITE_CORRUPT ? QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT)) : errorOf(m_damaged);
            const std::optional<qint64> next = skipDamage(start, why);
            if (!next)
                return copied;
            start = *next;
        }
    }

private:
    // Lists what cannot be read from `start` on, up to the next row that
    // can; that row's id, or none when nothing more can be read.
    std::optional<qint64> skipDamage(qint64 start, const QString &why)
    {
        const KeySeek::Answer here = m_seek.from(start);
        if (here.kind == KeySeek::End)
            return std::nullopt;
        if (here.kind == KeySeek::Found && here.id > start) {
            // What lay before the next key that reads is lost; the row of
            // that key is tried next.
            m_lost.append({m_table, start, here.id - 1, why});
            return here.id;
        }
        if (here.kind == KeySeek::Found) {
            // The row's key reads, the row itself does not.
            m_lost.append({m_table, here.id, here.id, why});
            return here.id == HighestId ? std::nullopt : std::optional<qint64>(here.id + 1);
        }
        qint64 failing = start;
        qint64 readable = start;
        KeySeek::Answer beyond;
        // Row ids span the whole 64 bits: distances are unsigned.
        const auto distance = [](qint64 from, qint64 to) { return quint64(to) - quint64(from); };
        const auto ahead = [](qint64 from, quint64 step) { return qint64(quint64(from) + step); };
        const quint64 room = distance(start, HighestId);
        for (quint64 step = 1;; step = step > room / 2 ? room : step * 2) {
            const qint64 probe = step >= room ? HighestId : ahead(start, step);
            beyond = m_seek.from(probe);
            if (beyond.kind != KeySeek::Failed) {
                readable = probe;
                break;
            }
            failing = probe;
            if (probe == HighestId) {
                m_lost.append({m_table, start, HighestId, why});
                return std::nullopt;
            }
        }
        while (distance(failing, readable) > 1) {
            const qint64 middle = ahead(failing, distance(failing, readable) / 2);
            const KeySeek::Answer answer = m_seek.from(middle);
            if (answer.kind == KeySeek::Failed) {
                failing = middle;
            } else {
                readable = middle;
                beyond = answer;
            }
        }
        if (beyond.kind == KeySeek::End) {
            m_lost.append({m_table, start, readable - 1, why});
            return std::nullopt;
        }
        m_lost.append({m_table, start, beyond.id - 1, why});
        return beyond.id;
    }

    sqlite3 *m_damaged;
    sqlite3 *m_copy;
    QString m_table;
    QVector<LostRows> &m_lost;
    KeySeek m_seek;
};

struct SchemaEntry {
    QString type;
    QString table;
    QString sql;
};

// The statements that made the tables to copy and their indexes.
std::optional<QVector<SchemaEntry>> readSchema(sqlite3 *db, const QStringList &tables, QString &why)
{
    const Statement schema = prepare(db, QStringLiteral("SELECT type, tbl_name, sql FROM sqlite_master WHERE type IN "
                                                        "('table', 'index') AND sql IS NOT NULL"));
    if (!schema) {
        why = errorOf(db);
        return std::nullopt;
    }
    QVector<SchemaEntry> entries;
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(schema.get())) == SQLITE_ROW) {
        const auto text = [&schema](int column) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(schema.get(), column)));
        };
        SchemaEntry entry{text(0), text(1), text(2)};
        for (const QString &table : tables)
            if (entry.table.compare(table, Qt::CaseInsensitive) == 0)
                entries << SchemaEntry{entry.type, table, entry.sql};
    }
    if (stepped != SQLITE_DONE) {
        why = errorOf(db);
        return std::nullopt;
    }
    return entries;
}

bool run(sqlite3 *db, const QString &sql)
{
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

SalvageOutcome failedWith(const QString &file, const QString &why)
{
    SalvageOutcome outcome;
    outcome.reason = file + QStringLiteral(": ") + why;
    return outcome;
}

} // namespace

SalvageOutcome SalvageNotebook(const QString &damagedPath, const QString &newPath)
{
    int code = SQLITE_OK;
    const Database damaged = OpenUntouched(damagedPath, &code, MissingPages::Fail);
    if (code != SQLITE_OK)
        return failedWith(damagedPath, SqliteText(damaged.get(), code));
    // A file shorter than its header says is refused whole unless SQLite
    // is told to look anyway; on this connection that writes nothing.
    run(damaged.get(), QStringLiteral("PRAGMA writable_schema = ON"));
    // Pages are checked more closely as they are read: a page half lost
    // fails instead of giving rows made of what is left of it.
    run(damaged.get(), QStringLiteral("PRAGMA cell_size_check = ON"));
    const QStringList tables{Book, BookSql::HistoryTable, BookSql::RecycleOriginTable};
    QString why;
    const std::optional<QVector<SchemaEntry>> schema = readSchema(damaged.get(), tables, why);
    if (!schema)
        return failedWith(damagedPath, why);
    QStringList present;
    for (const SchemaEntry &entry : *schema)
        if (entry.type == QLatin1String("table"))
            present << entry.table;
    if (!present.contains(Book))
        return failedWith(damagedPath, QStringLiteral("no such table: BOOK"));

    TemporaryFile temporary(newPath);
    if (temporary.error())
        return failedWith(newPath, SystemText(temporary.error()));
    SalvageOutcome outcome;
    {
        const Database copy = OpenDatabase(temporary.path(), SQLITE_OPEN_READWRITE, &code);
        if (code != SQLITE_OK)
            return failedWith(newPath, SqliteText(copy.get(), code));
        // A copy that fails is thrown away: it needs no journal.
        run(copy.get(), QStringLiteral("PRAGMA journal_mode = OFF"));
        run(copy.get(), QStringLiteral("BEGIN"));
        for (const SchemaEntry &entry : *schema)
            if (entry.type == QLatin1String("table") && !run(copy.get(), entry.sql))
                return failedWith(newPath, errorOf(copy.get()));
        for (const QString &table : tables) {
            if (!present.contains(table))
                continue;
            QString writeFailure;
            const qint64 copied = TableSalvage(damaged.get(), copy.get(), table, outcome.lost).copy(writeFailure);
            if (!writeFailure.isEmpty())
                return failedWith(newPath, writeFailure);
            if (table == Book)
                outcome.rows = copied;
            else if (table == BookSql::HistoryTable)
                outcome.versions = copied;
        }
        // The indexes are built once, over the rows copied.
        for (const SchemaEntry &entry : *schema)
            if (entry.type == QLatin1String("index") && !run(copy.get(), entry.sql))
                return failedWith(newPath, errorOf(copy.get()));
        if (!run(copy.get(), QStringLiteral("COMMIT")))
            return failedWith(newPath, SqliteText(copy.get(), sqlite3_errcode(copy.get())));
    }
    // The new notebook is as open to others as the damaged one was.
    const QString kept = temporary.keepAs(newPath, damagedPath);
    if (!kept.isEmpty())
        return failedWith(newPath, kept);
    outcome.written = true;
    for (const LostRows &lost : std::as_const(outcome.lost))
        outcome.unreadable << describe(lost);
    return outcome;
}

} // namespace mp
