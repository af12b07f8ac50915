/*
 * Keeps one JSON text per notebook path in a table of the parameter database and turns it back
 * into a place. Find and Keep first reduce the path they are given with PathKey, so both look
 * under the same spelling. Keep writes what PlaceText makes, and Find hands the stored text to
 * PlaceFromText. The SQL of all three database methods runs as a lambda passed through InCommand,
 * which supplies the table's CREATE statement alongside it. Row ids double as age: a higher ID was
 * kept later.
 */
#include "storage/notebook_places.h"

#include "platform/platform.h"
#include "storage/param_command.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

namespace mp {

namespace {

namespace Sql {
// AUTOINCREMENT never hands out an id again, even after deletes, so ordering by ID is ordering by
// when a place was kept.
const QString CreateTable = QStringLiteral(" CREATE TABLE IF NOT EXISTS NotebookPlaces ("
                                           "ID INTEGER PRIMARY KEY AUTOINCREMENT, PATH TEXT NOT NULL, "
                                           "PLACE TEXT NOT NULL) ");
const QString SelectPlace = QStringLiteral(" SELECT PLACE FROM NotebookPlaces WHERE PATH = :P ");
const QString DeletePath = QStringLiteral(" DELETE FROM NotebookPlaces WHERE PATH = :P ");
const QString InsertPlace = QStringLiteral(" INSERT INTO NotebookPlaces (PATH, PLACE) VALUES (:P, :V) ");
// With ids 3 to 13 and a limit of 10, the subquery yields 13 down to 4 and row 3 is deleted.
const QString DeleteOlder = QStringLiteral(" DELETE FROM NotebookPlaces WHERE ID NOT IN "
                                           "(SELECT ID FROM NotebookPlaces ORDER BY ID DESC LIMIT :L) ");
const QString RenamePath = QStringLiteral(" UPDATE NotebookPlaces SET PATH = :V WHERE PATH = :P ");
} // namespace Sql

const QString SelectedKey = QStringLiteral("selected");
const QString ExpandedKey = QStringLiteral("expanded");
const QString AidKey = QStringLiteral("aid");
const QString ParentKey = QStringLiteral("parent");
const QString TitleKey = QStringLiteral("title");

// Row ids as decimal text: JSON numbers hold 53 bits, row ids 64.
QJsonObject nodeObject(const ChosenNode &node)
{
    return QJsonObject{
        {AidKey, QString::number(node.aid)}, {ParentKey, QString::number(node.parent)}, {TitleKey, node.title}};
}

// A value that is not an object becomes an empty one here, so it fails the string checks below and
// gives none.
std::optional<ChosenNode> nodeFrom(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    if (!object.value(AidKey).isString() || !object.value(ParentKey).isString() || !object.value(TitleKey).isString())
        return std::nullopt;
    bool aidRead = false;
    bool parentRead = false;
    ChosenNode node;
    // The flag turns false for text such as "12x" or a number beyond 64 bits, which would
    // otherwise pass as id 0.
    node.aid = object.value(AidKey).toString().toLongLong(&aidRead);
    node.parent = object.value(ParentKey).toString().toLongLong(&parentRead);
    node.title = object.value(TitleKey).toString();
    if (!aidRead || !parentRead)
        return std::nullopt;
    return node;
}

bool sameNode(const ChosenNode &a, const ChosenNode &b)
{
    return a.aid == b.aid && a.parent == b.parent && a.title == b.title;
}

} // namespace

bool NotebookPlace::operator==(const NotebookPlace &other) const
{
    // Once both sides are known to agree on having a selection, testing this one is enough to
    // dereference both.
    if (selected.has_value() != other.selected.has_value() || (selected && !sameNode(*selected, *other.selected)))
        return false;
    if (expanded.size() != other.expanded.size())
        return false;
    // Order counts: the same branches listed differently make unequal places.
    for (int i = 0; i < expanded.size(); ++i)
        if (!sameNode(expanded.at(i), other.expanded.at(i)))
            return false;
    return true;
}

QString NotebookPlaces::PlaceText(const NotebookPlace &place)
{
    QJsonObject object;
    // The key is left out when nothing is selected; PlaceFromText relies on that to tell no
    // selection from a malformed one.
    if (place.selected)
        object.insert(SelectedKey, nodeObject(*place.selected));
    QJsonArray expanded;
    // Cutting the tail is harmless to the rest: a branch comes after the one that holds it, so a
    // kept branch still has its holder. Of 1200 branches, indexes 0 to 999 are written.
    for (int i = 0; i < place.expanded.size() && i < KeptBranches; ++i)
        expanded.append(nodeObject(place.expanded.at(i)));
    object.insert(ExpandedKey, expanded);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::optional<NotebookPlace> NotebookPlaces::PlaceFromText(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    // Text that fails to parse gives a null document, which is refused here along with a top-level
    // array.
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    NotebookPlace place;
    if (object.contains(SelectedKey)) {
        // A selection that is present but malformed rejects the whole place, unlike a bad branch
        // entry.
        place.selected = nodeFrom(object.value(SelectedKey));
        if (!place.selected)
            return std::nullopt;
    }
    // A branch entry not shaped as written is passed over; the others still open.
    const QJsonArray expanded = object.value(ExpandedKey).toArray();
    for (const QJsonValue &entry : expanded)
        if (const std::optional<ChosenNode> node = nodeFrom(entry))
            place.expanded.append(*node);
    return place;
}

QString NotebookPlaces::PathKey(const QString &path)
{
    const QFileInfo file(trimmed(path));
    const QString canonical = file.canonicalFilePath();
    // The canonical path is empty when the file does not exist; the fallback tidies "/a/./b/../c"
    // to "/a/c" but leaves links unresolved.
    return canonical.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : canonical;
}

// The return type is deduced from the work passed in, so this definition has to stand above its
// callers.
template <class Work> auto NotebookPlaces::InCommand(Work &&work)
{
    return InOwnParamTable(m_param, Sql::CreateTable, std::forward<Work>(work));
}

std::optional<NotebookPlace> NotebookPlaces::Find(const QString &path)
{
    const QString key = PathKey(path);
    return InCommand([&key](SqlQuery &query) {
        query.setSql(Sql::SelectPlace);
        query.bind(QStringLiteral("P"), key);
        query.open();
        std::optional<NotebookPlace> place;
        query.first();
        if (!query.eof())
            place = PlaceFromText(query.text(QStringLiteral("PLACE")));
        query.close();
        return place;
    });
}

void NotebookPlaces::Keep(const QString &path, const NotebookPlace &place)
{
    const QString key = PathKey(path);
    const QString text = PlaceText(place);
    InCommand([&key, &text](SqlQuery &query) {
        // Deleting and inserting, rather than updating, gives the path a fresh highest ID, so
        // DeleteOlder counts it as the newest.
        query.setSql(Sql::DeletePath);
        query.bind(QStringLiteral("P"), key);
        query.execSql();
        query.setSql(Sql::InsertPlace);
        query.bind(QStringLiteral("P"), key);
        query.bind(QStringLiteral("V"), text);
        query.execSql();
        // Trimming comes after the insert so that the new row is counted among those kept.
        query.setSql(Sql::DeleteOlder);
        query.bind(QStringLiteral("L"), Kept);
        query.execSql();
    });
}

void NotebookPlaces::Rename(const QString &from, const QString &to)
{
    const QString key = PathKey(to);
    InCommand([&](SqlQuery &query) {
        // The row keeps its ID, so a rename does not make the place any newer; when no row
        // matches, nothing changes.
        query.setSql(Sql::RenamePath);
        query.bind(QStringLiteral("V"), key);
        // The old path is bound as given: with the file gone from there, PathKey could not resolve
        // links and might miss the stored spelling.
        query.bind(QStringLiteral("P"), from);
        query.execSql();
    });
}

} // namespace mp
