#pragma once
// Where the user was in each of the notebooks opened last: the selected
// node and the open branches, kept in a table of our own in the parameter
// database (NotebookPlaces), so a notebook opened again shows them again.
// Only the newest ten notebooks are kept.

#include "storage/notebook_service.h"
#include "storage/param_connection.h"

#include <QString>
#include <QVector>

#include <optional>

namespace mp {

inline const QString NotebookPlacesTable = QStringLiteral("NotebookPlaces");

// The nodes are as the tree showed them (id, parent, title): a node is
// chosen again only while the file still holds exactly that node.
struct NotebookPlace {
    std::optional<ChosenNode> selected;
    // Open branches, each after the branch that holds it (the tree's order).
    QVector<ChosenNode> expanded;

    bool operator==(const NotebookPlace &other) const;
};

class NotebookPlaces {
public:
    static constexpr int Kept = 10;
    // More open branches than this are not kept (the first ones are).
    static constexpr int KeptBranches = 1000;

    explicit NotebookPlaces(ParamConnection &param) : m_param(param) {}

    // The place kept for the notebook at `path` (any spelling of its path);
    // none when none is kept or what is kept cannot be read. Throws mp::Failure.
    std::optional<NotebookPlace> Find(const QString &path);
    // Keeps the place of the notebook at `path`, which becomes the newest.
    // Throws mp::Failure, writing nothing.
    void Keep(const QString &path, const NotebookPlace &place);
    // The place kept under the path `from` (as stored) is kept under the
    // notebook file's new path `to`. Throws mp::Failure, writing nothing.
    void Rename(const QString &from, const QString &to);

    // The text a place is kept as, and back (none for a text not shaped so).
    static QString PlaceText(const NotebookPlace &place);
    static std::optional<NotebookPlace> PlaceFromText(const QString &text);
    // One spelling for every path of a file: absolute, links resolved.
    static QString PathKey(const QString &path);

private:
    template <class Work> auto InCommand(Work &&work);

    ParamConnection &m_param;
};

} // namespace mp
