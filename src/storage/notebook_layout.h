#pragma once
// The layout of table BOOK in the notebooks this program creates (a new
// notebook, the demo notebook). Header only, so the demo generator shares it.

#include <QString>

namespace mp::BookLayout {

inline const QString CreateTable =
    QStringLiteral("CREATE TABLE BOOK (AID INTEGER PRIMARY KEY AUTOINCREMENT, PID INTEGER NOT NULL DEFAULT 0, "
                   "ISDIR INTEGER NOT NULL DEFAULT 0, DIRTEXT TEXT, CONTENTCN TEXT, SYNTAX TEXT, STARTCOUNT INTEGER)");
inline const QString CreateParentIndex = QStringLiteral("CREATE INDEX BOOK_PID ON BOOK (PID)");

} // namespace mp::BookLayout
