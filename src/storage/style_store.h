#pragma once
// The colour styles of the parameter database as the option pages use them:
// window styles (table InterfaceColorParams, two colours per style) and
// editor styles (tables Pascal and Java). Every statement binds its values;
// every write runs whole in one transaction or not at all. Failures throw
// mp::Failure with SQLite's message. Each call is one command on the
// parameter database: it leaves no transaction open, reads included.

#include "storage/param_connection.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace mp {

// One row of a style: its key (NAME) and its value text (VALUE).
struct StyleRow {
    QString name;
    QString value;
};

// A value to store under a key of a style.
using StyleValue = QPair<QString, QString>;

// Where OK of the options dialog stood when marking the window style failed.
enum class MarkStep { ClearInUse = 1, Background = 2, Font = 3 };

class StyleStore {
public:
    explicit StyleStore(ParamConnection &param) : m_param(param) {}

    // Every distinct style name of a table, in the order SQLite returns them.
    QStringList StyleNames(const QString &table);
    // The style marked in use (first marked row), if any.
    std::optional<QString> StyleInUse(const QString &table);
    // The rows of a style; the name matches trimmed and letter case ignored.
    QVector<StyleRow> ReadStyle(const QString &table, const QString &style);

    // Window styles.
    void DeleteWindowStyle(const QString &style);
    // Writes both colours into an existing style.
    void SaveWindowStyleColours(const QString &style, qint32 background, qint32 font);
    // Adds a style of two rows under the name as given.
    void InsertWindowStyle(const QString &style, qint32 background, qint32 font);
    // Marks `style` alone in use and stores the two colours in it. `step`
    // tells which statement ran when a failure is thrown; nothing is kept
    // then (the style in use stays as it was).
    void MarkWindowStyleInUse(const QString &style, qint32 background, qint32 font, MarkStep &step);

    // Adds, unmarked, the default rows a built-in window style has lost (its
    // name matched trimmed, letter case ignored); returns how many.
    int RestoreWindowStyleRows(const QString &style);

    // Editor styles: stores the values of a style, all or none.
    void SaveEditorStyleValues(const QString &table, const QString &style, const QVector<StyleValue> &values);

private:
    void updateValue(const QString &table, const QString &style, const QString &key, const QString &value);

    ParamConnection &m_param;
};

} // namespace mp
