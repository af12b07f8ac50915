#pragma once
// Where the body in the editor was read from: the row, the list it was
// chosen in, and the row as it was when it was read. A save writes exactly
// this row, and only while the row is still the node the text came from.

#include "storage/row_id.h"

#include <QByteArrayView>
#include <QString>

namespace mp {

// Tells whether a stored body changed since it was read, without keeping it.
struct BodyFingerprint {
    qint64 size = 0;
    size_t hash = 0;
    bool operator==(const BodyFingerprint &o) const { return size == o.size && hash == o.hash; }
    bool operator!=(const BodyFingerprint &o) const { return !(*this == o); }
    // Of a body's UTF-8 bytes (NULL and empty bodies alike).
    static BodyFingerprint of(QByteArrayView utf8);
    static BodyFingerprint of(const QString &body);
};

struct BodyOrigin {
    // The list whose selection the body was shown for.
    enum class List { NotebookTree, BodyHit, TitleHit, SameTitleEntry };
    List list = List::NotebookTree;
    RowId aid = 0;
    RowId pid = 0;
    QString title; // as stored
    BodyFingerprint body;
};

// What a save found before it wrote (it writes only when the row is still
// the node, with the body it had when it was read, or the caller says to
// overwrite a body that changed).
enum class SaveOutcome {
    Saved,
    RowGone,          // no row has the id any more
    RowIsAnotherNode, // the row has another title or parent now
    BodyChanged,      // another program changed the body since it was read
};

} // namespace mp
