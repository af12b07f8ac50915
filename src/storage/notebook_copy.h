#pragma once
// A copy of a notebook file as one consistent state, whatever other programs
// commit meanwhile: SQLite's online backup reads every page under one read
// lock, the copy must pass SQLite's quick check, and only then does it take
// the target's name, with the notebook's permissions.

#include <QString>

namespace mp {

struct CopyOutcome {
    bool ok = false;
    // Why the copy failed, as the system or SQLite says it, with the file
    // it concerns ("…/DBBackup/notes_2024-01-05.backup-KX: No space left on device").
    QString reason;
    explicit operator bool() const { return ok; }
};

// Writes the notebook at `notebookPath` to `targetPath`, creating the
// target's folder with missing parents. The copy is written beside the
// target under a hidden temporary name and renamed over it when checked, so
// a failed copy leaves an earlier file of that name as it was and nothing
// behind.
CopyOutcome WriteConsistentCopy(const QString &notebookPath, const QString &targetPath);

// What SQLite's quick check finds in a file, read without being written
// (opened read-only and immutable).
struct NotebookSoundness {
    enum Kind {
        Sound,      // an SQLite file whose pages all check
        Damaged,    // an SQLite file SQLite calls malformed, or whose check fails
        Unreadable, // not an SQLite file, or not to be opened at all
    };
    Kind kind = Sound;
    QString verdict; // "ok", the check's findings, or SQLite's reason
};
NotebookSoundness CheckSoundness(const QString &path);

} // namespace mp
