#pragma once
// The notebooks opened last, newest first, kept in a table of our own in
// the parameter database (RecentNotebooks). A notebook opened again moves
// to the top; only the newest ten are kept.

#include <QString>
#include <QStringList>

class Tdm;

namespace mp {

inline const QString RecentNotebooksTable = QStringLiteral("RecentNotebooks");

class RecentNotebooks {
public:
    static constexpr int Kept = 10;

    explicit RecentNotebooks(Tdm &module) : m_dm(module) {}

    // The paths, newest first. Throws mp::Failure.
    QStringList Paths();
    // Puts the path at the top (once). Throws mp::Failure, writing nothing.
    void Add(const QString &path);
    // Empties the list. Throws mp::Failure, writing nothing.
    void Clear();

private:
    // Runs `work` on the parameter query inside one command and commits.
    template <class Work> auto InCommand(Work &&work);

    Tdm &m_dm;
};

} // namespace mp
