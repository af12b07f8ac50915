#pragma once
// "历史版本…" in the node pop-up menu and in the search hits' pop-up menu:
// the versions kept of the row the editor shows, and taking one back into
// the editor for editing. The main window creates one instance.

#include <QObject>

class TFraSynEditor;
class TfraDirAndSearch;
class TfraToolbar;

struct NodeHistoryLinks {
    TfraToolbar *toolbar = nullptr;
    TfraDirAndSearch *tree = nullptr;
    TFraSynEditor *editor = nullptr;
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
