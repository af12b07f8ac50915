#pragma once
// The commands on notebook files beyond opening one: a new notebook, the
// demo notebook, importing a folder as a branch and exporting a branch to a
// folder, and the hint that offers the first two while no notebook is shown.
// The main window creates one instance and puts its actions in its menus.

#include <QObject>
#include <QPointer>
#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class TFraSynEditor;
class TfraDirAndSearch;
class TfraToolbar;

struct NotebookFileLinks {
    QWidget *mainWindow = nullptr;
    TfraToolbar *toolbar = nullptr;
    TfraDirAndSearch *tree = nullptr;
    TFraSynEditor *editor = nullptr;
};

// Shown over the empty notebook tree: a short text and two buttons.
class TNotebookStartHint : public QWidget {
    Q_OBJECT
public:
    explicit TNotebookStartHint(QWidget *parent);
    QLabel *labeHint = nullptr;
    QPushButton *buttNewNotebook = nullptr;
    QPushButton *buttOpenDemo = nullptr;
};

class TNotebookFileCommands : public QObject {
    Q_OBJECT
public:
    TNotebookFileCommands(const NotebookFileLinks &links, QObject *parent);

    QAction *mmi_New = nullptr;          // "新建库", Ctrl+N
    QAction *mmi_ImportFolder = nullptr; // "导入文件夹…"
    QAction *meniExportBranch = nullptr; // "导出到文件夹…" (node pop-up menu)
    QPointer<TNotebookStartHint> StartHint;

    // Puts the items into the file menu (the new item above `openItem`) and
    // the export item into the tree's node pop-up menu; the tree shows the
    // start hint while it is empty.
    void Install(QMenu *fileMenu, QAction *openItem);

    // The user's copy of the demo notebook in the profile folder, made from
    // the one shipped with the program when missing; empty when there is none.
    static QString DemoNotebookCopy();

public slots:
    void NewNotebook();
    void OpenDemoNotebook();
    void ImportFolder();
    void ExportBranch();

private:
    bool EndEditMode();
    bool NotebookIsOpen();
    void RefreshAfterImport(qint64 parentId);

    NotebookFileLinks m_links;
};
