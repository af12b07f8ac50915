#pragma once
// The statements of the data module on the parameter database: creating a
// missing table, the settings load's reads, and the settings writes. Every
// statement binds its values; failures throw mp::Failure with SQLite's
// message. A ParamStore lives inside one command on the parameter database
// (Tdm::ParamCommand()), which ends the transaction a read leaves open.

#include "storage/param_connection.h"
#include "storage/sql.h"
#include "storage/style_store.h"

#include <QString>
#include <QVector>
#include <optional>

namespace mp {

// Where SaveParamValue stood when it failed.
enum class SaveStep { FindKey = 1, InsertKey = 2 };

// A value waiting for the write-back to store it.
struct QueuedUpdate {
    QString table;
    QString key;
    QString value;
};

class ParamStore {
public:
    // `command` is the scope the caller holds for the whole command.
    ParamStore(ParamConnection &param, const SqlCommandScope &command) : m_param(param) { Q_UNUSED(command) }

    // Creates the table by `script` (CREATE TABLE and its default rows) in
    // one transaction unless a table of that name, letter case ignored,
    // exists. A failure leaves no part of the table behind.
    void CreateTableIfMissing(const QString &table, const QVector<ScriptStatement> &script);

    // The settings load, in its order: every AppParams row, then per style
    // table the style in use (first row marked "1") and its rows.
    QVector<StyleRow> AppParamRows();
    // The rows of the program's own settings table; none while it is missing.
    QVector<StyleRow> OwnParamRows();
    std::optional<QString> WindowStyleInUse();
    QVector<StyleRow> WindowStyleRows(const QString &style);
    std::optional<QString> PascalStyleInUse();
    QVector<StyleRow> PascalStyleRows(const QString &style);

    // Adds a row for `key` (NAME exactly as given, VALUE `value`) when no
    // row's NAME matches it trimmed and letter case ignored, and commits.
    // `step` tells which statement ran when a failure is thrown.
    void AddKeyIfMissing(const QString &table, const QString &key, const QString &value, SaveStep &step);
    // Stores the values in order, all or none.
    void UpdateValues(const QVector<QueuedUpdate> &updates);
    // Stores one AppParams value and commits; the number of rows changed.
    int UpdateAppParam(const QString &key, const QString &value);
    // Stores one value of the program's own settings table and commits,
    // creating the table with its default rows and the key's row first when
    // they are missing. The number of rows changed.
    int UpdateOwnParam(const QString &key, const QString &value);

private:
    bool TableExists(const QString &table);
    std::optional<QString> styleInUse(const QString &sql, const QString &column);
    QVector<StyleRow> rows(const QString &sql, const std::optional<QString> &style = std::nullopt);

    ParamConnection &m_param;
};

} // namespace mp
