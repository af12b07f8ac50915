#pragma once
// The notebooks opened last, newest first, kept in a table of our own in
// the parameter database (RecentNotebooks). A notebook opened again moves
// to the top; only the newest ten are kept.

#include "storage/param_connection.h"

#include <QString>
#include <QStringList>

namespace mp {

inline const QString RecentNotebooksTable = QStringLiteral("RecentNotebooks");

class RecentNotebooks {
public:
    static constexpr int Kept = 10;

    explicit RecentNotebooks(ParamConnection &param) : m_param(param) {}

    // The paths, newest first. Throws mp::Failure.
    QStringList Paths();
    // Puts the path at the top (once). Throws mp::Failure, writing nothing.
    void Add(const QString &path);
    // The entry of a notebook file that moved names its new path, in its
    // place in the list. Throws mp::Failure, writing nothing.
    void Rename(const QString &from, const QString &to);
    // Empties the list. Throws mp::Failure, writing nothing.
    void Clear();

private:
    // Runs `work` on the parameter query inside one command and commits.
    template <class Work> auto InCommand(Work &&work);

    ParamConnection &m_param;
};

} // namespace mp
