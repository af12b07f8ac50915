#pragma once
// What a drag from a file manager carries, as the window's drop targets
// read it.

#include <QFileInfo>
#include <QMimeData>
#include <QString>
#include <QUrl>

namespace mp {

// The one local file or folder a drag carries; none for several, for a
// remote address or for anything else.
inline QFileInfo DraggedLocalEntry(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1 || !mime->urls().constFirst().isLocalFile())
        return QFileInfo();
    return QFileInfo(mime->urls().constFirst().toLocalFile());
}

} // namespace mp
