#pragma once
// The commands on notebook files beyond opening one: a new notebook, the
// demo notebook, importing a folder or another program's notebook as a
// branch and exporting a branch to a
// folder, and the hint that offers the first two while no notebook is shown.
// The main window creates one instance; its command table runs these
// handlers from the menus (main_window_commands.cpp).

#include "appearance/frame_sides.h"
#include "storage/folder_import.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>

class QLabel;
class QPushButton;
class TCommandTable;
namespace mp {
class BranchFiles;
}

struct NotebookFileLinks {
    QWidget *mainWindow = nullptr;
    mp::TToolbarFrameSide *toolbar = nullptr;
    mp::TTreeFrameSide *tree = nullptr;
    mp::TEditorSide *editor = nullptr;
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

    QPointer<TNotebookStartHint> StartHint;

    // The tree shows the start hint while it is empty; its buttons run the
    // new-notebook and demo commands of the table.
    void InstallStartHint(TCommandTable &commands);

    // The user's copy of the demo notebook in the profile folder, made from
    // the one shipped with the program when missing; empty when there is none.
    static QString DemoNotebookCopy();

public slots:
    void NewNotebook();
    void OpenDemoNotebook();
    void ImportFolder();
    // Another program's notebook (CherryTree, Zim) as a branch.
    void ImportNotes();
    void ExportBranch();

private:
    // An import's work on the notebook: its summary and its result.
    using ImportRun = std::function<std::pair<QString, mp::ImportResult>(mp::BranchFiles &, qint64 parentId,
                                                                         const mp::ImportProgress &)>;
    // Runs an import under the selected node with a progress dialog, then
    // shows the new branch and the summary with the list of what was left out.
    void RunImport(const QString &title, const QString &failureText, const ImportRun &run);
    bool EndEditMode();
    bool NotebookIsOpen();
    void RefreshAfterImport(qint64 parentId);

    NotebookFileLinks m_links;
};
