#pragma once
// Getting around quickly: jumping to any node by part of its title, and
// reopening one of the notebooks opened last. The main window creates one
// instance; its commands are rows of the main window's command table.

#include "appearance/frame_sides.h"

#include <QObject>
#include <QString>

class QAction;
class QMenu;

struct GettingAroundLinks {
    mp::TToolbarFrameSide *toolbar = nullptr;
    mp::TTreeFrameSide *tree = nullptr;
    mp::TEditorSide *editor = nullptr;
};

class TGettingAroundCommands : public QObject {
    Q_OBJECT
public:
    TGettingAroundCommands(const GettingAroundLinks &links, QObject *parent);

    // "最近打开": the notebooks opened last, then the items the command
    // table puts at its end ("清除列表").
    QMenu *mmi_RecentNotebooks = nullptr;

    // Puts "最近打开" below `openItem` in the file menu; from now on every
    // notebook listed joins the recent list.
    void Install(QMenu *fileMenu, QAction *openItem);

    // A notebook's tree is shown and not locked by editing.
    bool JumpAvailable() const;

public slots:
    void JumpToNode();
    // Lists the recent notebooks in the menu; files that are gone disabled.
    void FillRecentMenu();
    void OpenRecentNotebook(const QString &path);
    void ClearRecentNotebooks();
    // The notebook the tree shows now goes to the top of the recent list.
    void RememberShownNotebook();

private:
    GettingAroundLinks m_links;
    QList<QAction *> m_recentItems; // the notebooks' items, before the table's
};
