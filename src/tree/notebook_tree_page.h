#pragma once
// The tree frame's page of the notebook tree: the nodes listed from BOOK,
// branches loaded when they open, the selection shown in the editor, the
// node commands of the pop-up menu and the Ctrl+drag move.

#include "storage/body_origin.h"
#include "storage/notebook_places.h"
#include "storage/notebook_service.h"
#include "storage/row_id.h"
#include "tree/books_tree_view.h"
#include "tree/tree_links.h"

#include <QWidget>

#include <optional>

class QMenu;
class TNodeItem;

class TNotebookTreePage : public QWidget {
    Q_OBJECT
public:
    explicit TNotebookTreePage(QWidget *parent = nullptr);
    ~TNotebookTreePage() override;

    void SetLinks(const TreeLinks &links) { m_links = links; }

    // The notebook tree and its pop-up menu (the main window puts the
    // node commands in it).
    TBooksTreeView *trevBooksDir = nullptr;
    QMenu *PopmOperationNode = nullptr;

    // Step of the top-level load in progress (0 before the first step).
    int RootLoadStep = 0;
    // Milliseconds a branch load appends nodes between two runs of pending
    // events (0: after every node).
    int BranchLoadSliceMs = 15;

    // The placeholder child that marks a branch not loaded yet.
    static inline const QString PlaceholderText = QStringLiteral("__%__temp#node__&__");
    static bool IsPlaceholder(const QTreeWidgetItem *item);
    static bool IsRecycleBin(const QTreeWidgetItem *item);
    // A row node as the user chose it: its row, the row shown as its parent
    // (0 at the top level) and its title. The commands write only while the
    // file still holds exactly that node.
    static mp::ChosenNode ChosenNodeOf(QTreeWidgetItem *node);

    // Lists a notebook's top level (ensuring the recycle-bin row) and selects
    // its first node, or none; false on failure.
    bool LoadRootNodes(const QString &path, bool selectFirst = true);
    // Loads a branch about to expand when its shown children differ from the table's.
    void LoadChildNodes(QTreeWidgetItem *node);
    // "A >> B >> C" from the top-level node down to the node.
    QString GetNodePath(const QTreeWidgetItem *node) const;
    // The first node, in display order, that is the recycle bin.
    QTreeWidgetItem *FindRecycleBinNode() const;
    // Selects a node and shows it in the editor, the path label and the
    // syntax box, also when it is already the current node.
    void SelectNode(QTreeWidgetItem *node);
    // The current node is read and shown again.
    void ShowSelectionAgain();
    // Opens the branches down to the node of the last id (ids from the top
    // level down) and selects it, as clicks on each would; false, with the
    // deepest node reached selected, when the tree does not hold the path.
    bool RevealNode(const QVector<mp::RowId> &path);
    // Loads the notebook's tree afresh (its file was replaced), selecting
    // the node again, with its branches open, when the file holds a row of
    // the same id, title and parent; otherwise no node. While editing, the
    // editor keeps its text.
    void ReloadNotebook();
    // The current node loads its children again and shows them.
    void ReloadCurrentBranch();
    // Another program committed into the notebook file: the tree is listed
    // again, keeping the open branches, the node the user is on and the
    // scroll place where the file still holds those nodes; the body shown
    // for the tree is read again (a text being edited stays). False, with
    // the tree as it was, while a branch loads, a node is dragged, or the
    // file cannot be read now.
    bool ShowOtherProgramsCommits();

    // Where the user is in the listed notebook: the selected node and the
    // open branches (notebook_place.cpp).
    mp::NotebookPlace CurrentPlace() const;
    // Keeps that place for the notebook listed, to be shown when it is opened
    // again; a parameter database that refuses it keeps the one before.
    void KeepPlace();
    // Opens the branches of a kept place that the tree still shows as they
    // were (same id, parent and title) and selects its node when the file
    // still holds exactly that node; true when it selected one.
    bool RestorePlace(const mp::NotebookPlace &place);
    // The same for the place kept for the notebook at `path`, if any.
    bool RestoreKeptPlace(const QString &path);

    // What the frame answers about the tree.
    std::optional<QString> SelectedTitle() const;
    bool SelectionIs(const mp::BodyOrigin &origin) const;
    bool NotebookTreeEmpty() const;
    TSelectedNodeState SelectedNodeState() const;
    // The row of the current node; none without one.
    std::optional<mp::RowId> CurrentNodeRow() const;
    // The first top-level node becomes the current one (none: nothing).
    void MakeFirstNodeCurrent();
    // The focus to the tree, unless it is locked.
    void FocusNotebookTree();
    // Shows the widget over the tree while the tree is empty (the tree's
    // viewport becomes its parent).
    void ShowWhileEmpty(QWidget *hint);

    // Node commands on the selected node (node_commands.cpp).
    void AddSameLevelNode();
    void AddSubNode();
    void ChangeNodeNameSyntax();
    void MoveNodeToRecycle();
    // A node with children (at any level, outside the bin), with its whole
    // branch, after a confirmation naming its number of nodes; and every
    // node below the recycle bin deleted for good, after a warning naming
    // their number.
    bool CanMoveBranchToRecycle() const;
    void MoveBranchToRecycle();
    void ClearRecycleBin();
    // A node directly in the bin, back under the parent it left (or at the
    // top level, saying why).
    bool CanRestoreFromRecycleBin() const;
    void RestoreFromRecycleBin();

    // Moving the current node by Ctrl+drag (node_drop.cpp): whether a node
    // may take it as its child, and the move itself.
    bool AcceptsDrop(QTreeWidgetItem *target) const;
    // Whether a folder dropped onto the node (null: below the nodes) can be
    // imported there.
    bool AcceptsFolderDrop(QTreeWidgetItem *target) const;
    void DropCurrentNodeOn(QTreeWidgetItem *target);

signals:
    // The pop-up menu is about to show (its states should be current).
    void CommandMenuAboutToShow();
    // A notebook's top level is listed: the page wants to be shown.
    void NotebookListed();
    // A folder was dropped onto a node (none: below the nodes) to be
    // imported there.
    void FolderDropped(const std::optional<mp::ChosenNode> &under, const QString &folder);

public slots:
    // Shows the node in the editor, the syntax box and the path label.
    void trevBooksDirChange(QTreeWidgetItem *current);

private:
    void BuildMenu();
    // No node is current; the editor and the path label show none.
    void ShowNoNode();
    void OnItemExpanded(QTreeWidgetItem *item);
    void OnItemCollapsed(QTreeWidgetItem *item);
    QTreeWidgetItem *MakeRowNode(mp::RowId aid, const QString &title, qint64 isdir);
    QTreeWidgetItem *AppendRowNode(QTreeWidgetItem *parent, mp::RowId aid, const QString &title, qint64 isdir);
    bool AcceptNewTitle(const QString &title);
    // Asks once, naming the number of nodes that go, then moves the node.
    void ConfirmAndMoveIntoRecycleBin(QTreeWidgetItem *selected);
    // The move into the recycle bin once confirmed: the node alone, or its branch.
    void MoveIntoRecycleBin(QTreeWidgetItem *selected, bool wholeBranch);
    void AfterNodeAdded();

    TreeLinks m_links;
    // The notebook the tree lists (empty: none), whose place KeepPlace keeps.
    QString m_listedPath;

    // A branch load in progress (branch_loading.cpp). It goes on appending
    // only while its node is in the tree, no later load has taken the node
    // over, and nothing else changed the node's children meanwhile.
    struct BranchLoad {
        BranchLoad(QList<BranchLoad *> &registry, const QPersistentModelIndex &handle) : loads(registry), node(handle)
        {
            loads.append(this);
        }
        ~BranchLoad() { loads.removeOne(this); }
        BranchLoad(const BranchLoad &) = delete;
        BranchLoad &operator=(const BranchLoad &) = delete;
        QList<BranchLoad *> &loads;
        const QPersistentModelIndex node;
        bool superseded = false;
    };
    QList<BranchLoad *> m_branchLoads;
    // Appends the rows below the load's node; given the node's placeholder
    // child, that item becomes the first row.
    void AppendChildRows(const BranchLoad &load, const QVector<mp::BookNode> &rows, TNodeItem *placeholder);
    static void TurnPlaceholderIntoRow(TNodeItem *placeholder, const mp::BookNode &row);
};
