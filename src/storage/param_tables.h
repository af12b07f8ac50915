#pragma once
// The parameter tables: their shared layout, their keys and default rows.

#include "storage/app_params.h"
#include "storage/sql.h"

#include <QString>
#include <QVector>
#include <limits>
#include <variant>
#include <vector>

namespace mp {

inline const QString AppParamsTable = QStringLiteral("AppParams");
inline const QString InterfaceColorParamsTable = QStringLiteral("InterfaceColorParams");
inline const QString PascalTable = QStringLiteral("Pascal");
inline const QString JavaTable = QStringLiteral("Java");
// The program's own settings, in the same layout: created with its default
// rows when a setting of it is first stored, so the tables above keep
// exactly their rows. A profile without it reads the defaults.
inline const QString OwnParamsTable = QStringLiteral("MintpageParams");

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

// The field of TAppParams a setting fills; its type says how the value
// text is read and written.
using AppParamField = std::variant<QString TAppParams::*, qint32 TAppParams::*, bool TAppParams::*>;

// One setting of the table AppParams: everything the program knows of its
// key. Code names a setting by its field; the key text lives only here.
struct AppParamKey {
    // The key as stored. Stored files rely on its spelling ("TreeviewWdith").
    const char *name;
    // Value and comment of the setting's default row.
    const char *defaultValue;
    const char *comment;
    AppParamField field;
    // The integer values the program can use; others take the default.
    qint32 minimum = std::numeric_limits<qint32>::min();
    qint32 maximum = std::numeric_limits<qint32>::max();
    // The table that holds its row.
    const QString *table = &AppParamsTable;

    QString Name() const { return QString::fromLatin1(name); }
    const QString &Table() const { return *table; }
    // Text unchanged, integers by the integer text rule (throws mp::Failure
    // when the text breaks it), booleans true when the first letter is T or Y.
    void Read(TAppParams &params, const QString &text) const;
    // The text stored for the field's present value ("True"/"False" for booleans).
    QString Text(const TAppParams &params) const;
    bool Usable(qint32 value) const { return value >= minimum && value <= maximum; }
    // An integer field's value when usable, else the default row's value.
    qint32 UsableOrDefault(const TAppParams &params) const;
};

// Every setting of every settings table, in the order of the default rows.
const std::vector<AppParamKey> &appParamKeys();
// The setting a field holds.
const AppParamKey &appParamKey(const AppParamField &field);

// The INSERT of a built-in window style's default row for one of its keys,
// not marked in use; empty SQL for a style or key without a default row.
ScriptStatement windowStyleDefaultRow(const QString &style, const QString &key);

// Message shown when a table cannot be created.
QString paramTableFailureMessage(const QString &table);

// One key of an editor colour style (table Pascal): its default values and
// the value of TEditorStyleValues it fills.
struct EditorStyleKey {
    const char *name;
    // The default rows of the styles "Light", "Dark" and "Customized".
    const char *light, *dark, *customized;
    std::variant<PascalAttribute, EditorValue> slot;
    // Integers are stored as decimal text, every other value as colour text.
    bool integer = false;

    QString Name() const { return QString::fromUtf8(name); }
    bool SyntaxColour() const { return std::holds_alternative<PascalAttribute>(slot); }
    qint32 &In(TEditorStyleValues &values) const;
    qint32 In(const TEditorStyleValues &values) const;
    // The loader's reading: syntax colours as stored, integers by the
    // integer text rule, the other colours trimmed. Throws mp::Failure.
    qint32 FromText(const QString &text) const;
    QString Text(qint32 value) const;
};

// Keys of the Pascal style, in the order of its rows.
const std::vector<EditorStyleKey> &editorStyleKeys();
const EditorStyleKey &editorStyleKey(PascalAttribute attribute);
const EditorStyleKey &editorStyleKey(EditorValue value);

} // namespace mp
