#pragma once
// Getting around quickly: jumping to any node by part of its title, and
// reopening one of the notebooks opened last. The main window creates one
// instance and puts its items into the file menu.

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;
class TFraSynEditor;
class TfraDirAndSearch;
class TfraToolbar;

struct GettingAroundLinks {
    QWidget *mainWindow = nullptr;
    TfraToolbar *toolbar = nullptr;
    TfraDirAndSearch *tree = nullptr;
    TFraSynEditor *editor = nullptr;
};

class TGettingAroundCommands : public QObject {
    Q_OBJECT
public:
    TGettingAroundCommands(const GettingAroundLinks &links, QObject *parent);

    QAction *mmi_JumpToNode = nullptr;    // "跳转到节点…", Ctrl+G
    QMenu *mmi_RecentNotebooks = nullptr; // "最近打开"
    QAction *meniClearRecent = nullptr;   // "清除列表", the last item of the recent menu

    // Puts "最近打开" and "跳转到节点…" below `openItem` in the file menu;
    // from now on every notebook listed joins the recent list.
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
    void UpdateStates();

    GettingAroundLinks m_links;
};
