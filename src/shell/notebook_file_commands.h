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
class QMimeData;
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

    // Files from a file manager: a notebook (a .db file) dropped onto
    // `window` is opened as the open command opens a chosen one, a folder
    // dropped onto the notebook tree is imported there after a question.
    void AcceptDrops(QWidget *window);
    // The one local .db file a drag carries; empty for anything else.
    static QString DraggedNotebook(const QMimeData *mime);

    // The user's copy of the demo notebook in the profile folder, made from
    // the one shipped with the program when missing; empty when there is none.
    static QString DemoNotebookCopy();
    // Ends edit mode as the save command does, so that a command reading
    // the notebook finds the text written; false when the text stays
    // unwritten (the reason has been shown).
    static bool EndEditMode(mp::TEditorSide *editor);

public slots:
    void NewNotebook();
    void OpenDemoNotebook();
    void ImportFolder();
    // Another program's notebook (CherryTree, Zim) as a branch.
    void ImportNotes();
    void ExportBranch();
    // A folder dropped onto the node (none: below the nodes): imported as a
    // branch there once the user agrees.
    void ImportDroppedFolder(const std::optional<mp::ChosenNode> &under, const QString &folder);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // An import's work on the notebook: its summary and its result.
    using ImportRun = std::function<std::pair<QString, mp::ImportResult>(const mp::ImportProgress &)>;
    // Runs an import below the node (none: the top level) with a progress
    // dialog, then shows the new branch and the summary with the list of
    // what was left out.
    void RunImport(const QString &title, const QString &failureText, const std::optional<mp::ChosenNode> &under,
                   const ImportRun &run);
    // Where an import from the menu goes: the selected node, or the top
    // level when that is the recycle bin or inside it.
    std::optional<mp::ChosenNode> SelectedImportPlace() const;
    // Imports the folder below the node (none: the top level), the node
    // checked against the file inside the import.
    void ImportFolderUnder(const QString &folder, const std::optional<mp::ChosenNode> &under);
    bool EndEditMode() { return EndEditMode(m_links.editor); }
    bool NotebookIsOpen();
    void RefreshAfterImport(const std::optional<mp::ChosenNode> &under);

    NotebookFileLinks m_links;
    QPointer<QWidget> m_dropWindow; // where a dropped notebook is opened
};
