#pragma once
// "历史版本…" in the node pop-up menu and in the search hits' pop-up menu:
// the versions kept of the row the editor shows, and taking one back into
// the editor for editing. The main window creates one instance.

#include "appearance/frame_sides.h"

#include <QObject>

struct NodeHistoryLinks {
    mp::TToolbarFrameSide *toolbar = nullptr;
    mp::TTreeFrameSide *tree = nullptr;
    mp::TEditorSide *editor = nullptr;
};

class TNodeHistoryCommand : public QObject {
    Q_OBJECT
public:
    TNodeHistoryCommand(const NodeHistoryLinks &links, QObject *parent);

    // Whether the editor shows the row of the node or hit chosen, in browse mode.
    bool Available() const;

public slots:
    void ShowNodeHistory();

private:
    NodeHistoryLinks m_links;
};
