#pragma once
// The node identifier: a BOOK row's AID, and a row's PID.

#include <QtGlobal>

namespace mp {

// SQLite row ids are 64-bit: every AID and PID is read and bound as one.
using RowId = qint64;

} // namespace mp
