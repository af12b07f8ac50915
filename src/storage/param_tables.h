#pragma once
// The parameter tables: their shared layout, their keys and default rows.

#include "storage/sql.h"

#include <QString>
#include <QVector>

namespace mp {

inline const QString AppParamsTable = QStringLiteral("AppParams");
inline const QString InterfaceColorParamsTable = QStringLiteral("InterfaceColorParams");
inline const QString PascalTable = QStringLiteral("Pascal");
inline const QString JavaTable = QStringLiteral("Java");

// The window style that takes the edits of the built-in styles. It cannot
// be deleted; a profile that lost its rows gets them back at start-up.
inline const QString ScratchWindowStyle = QStringLiteral("Customized");
// The keys of every window style.
inline const QString WindowBackgroundKey = QStringLiteral("WindowBackgroundColor");
inline const QString WindowFontKey = QStringLiteral("WindowFontColor");

// The tables in the order they are created at start-up.
QStringList paramTableNames();

// CREATE TABLE and the INSERTs of the default rows for one table.
QVector<ScriptStatement> paramTableScript(const QString &table);

// The value of an AppParams default row (key compared ignoring case);
// empty for an unknown key.
QString appParamDefault(const QString &key);

// The INSERT of a built-in window style's default row for one of its keys,
// not marked in use; empty SQL for a style or key without a default row.
ScriptStatement windowStyleDefaultRow(const QString &style, const QString &key);

// Message shown when a table cannot be created.
QString paramTableFailureMessage(const QString &table);

// Keys of the Pascal style, in the order of its rows.
const QStringList &pascalStyleKeys();

} // namespace mp
