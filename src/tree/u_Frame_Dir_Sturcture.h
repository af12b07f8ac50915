#pragma once
// The left pane: the notebook tree with lazy loading and the node commands,
// and the search page. Switch buttons above choose the page.

#include "editor/frame_sides.h"
#include "storage/notebook_service.h"
#include "storage/row_id.h"
#include "tree/books_tree_view.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QStackedWidget;
class QToolButton;
class TFraSynEditor;
class TNodeItem;

// The other frames the tree asks; the main window fills this.
struct TreeLinks {
    mp::TMainWindowSide *mainWindow = nullptr; // its caption names the notebook; the path label
    mp::TToolbarSide *toolbar = nullptr;       // the syntax box
    TFraSynEditor *editor = nullptr;
};

// The node commands of the pop-up items.
enum class TNodeCommand { AddSameLevelNode, AddSubNode, ChangeNodeName, MoveToRecycle };

// The selected node of the notebook tree as the toolbar's timer sees it.
struct TSelectedNodeState {
    bool selected = false;
    bool isRecycleBin = false;
    bool parentIsRecycleBin = false;
    bool isTopLevel = false;
    bool hasChildren = false;
    bool treeReady = false; // enabled and not empty
};

class TfraDirAndSearch : public QWidget, public mp::TTreeSide {
    Q_OBJECT
public:
    explicit TfraDirAndSearch(QWidget *parent = nullptr);
    ~TfraDirAndSearch() override;

    void SetLinks(const TreeLinks &links) { m_links = links; }
    const TreeLinks &Links() const { return m_links; }

    // What the editor asks (see mp::TTreeSide).
    QWidget *FrameWidget() override { return this; }
    std::optional<QString> SelectedTitle() const override;
    bool SelectionIs(const mp::BodyOrigin &origin) const override;
    bool SearchPageShown() const override;
    bool BodySearchChosen() const override;
    QString SearchText() const override;
    void SetTreesEnabled(bool enabled) override;
    void FocusTree() override;
    bool NotebookTreeEmpty() const override;

    // Whether the notebook tree's page is shown.
    bool NotebookTreeShown() const;
    // Both trees take this font size, and these paper and text colours.
    void SetTreeFontSize(int pointSize);
    void SetTreeColours(const QColor &paper, const QColor &text);
    // The first top-level node becomes the current one (none: nothing).
    void MakeFirstNodeCurrent();
    TSelectedNodeState SelectedNodeState() const;
    // The pop-up items run their commands through this gate when it is
    // set; on its own the frame runs them itself.
    void SetCommandGate(const std::function<bool(TNodeCommand)> &gate);
    void SetNodeCommandsEnabled(bool addSameLevel, bool addSub, bool changeName, bool moveToRecycle);
    // The recycle bin's own items show only while it is selected.
    void ShowRecycleBinCommands(bool show);
    // The selected node or search hit is read and shown again (after the
    // colour styles changed).
    void ShowSelectionAgain();
    // Loads the notebook's tree afresh (its file was replaced), selecting
    // the top-level node of the same row again when there is one. While
    // editing, the editor keeps its text.
    void ReloadNotebook();
    // The focus to the notebook tree, unless it is locked.
    void FocusNotebookTree();
    // The row of the notebook tree's current node; none without one.
    std::optional<mp::RowId> CurrentNodeRow() const;
    // The current node loads its children again and shows them.
    void ReloadCurrentBranch();
    // Another command in the node pop-up menu, below a separator.
    void AddNodeMenuItem(QAction *action);
    // Shows the widget over the notebook tree while the tree is empty
    // (the tree's viewport becomes its parent).
    void ShowWhileEmpty(QWidget *hint);

    // Switch buttons and pages.
    QWidget *pnlSwitchBtns = nullptr;
    QToolButton *spebDirSwitch = nullptr;
    QToolButton *spebSearchSwitch = nullptr;
    QStackedWidget *pagcDirSearch = nullptr;
    QWidget *tabsDir = nullptr;
    QWidget *tabsSearch = nullptr;

    // The notebook tree and its pop-up menu.
    TBooksTreeView *trevBooksDir = nullptr;
    QMenu *PopmOperationNode = nullptr;
    QAction *meniAddSameLevelNode = nullptr;
    QAction *meniAddSubNode = nullptr;
    QAction *meniChangeNodeName = nullptr;
    QAction *meniMoveToRecycle = nullptr;
    QAction *meniSeparate1 = nullptr;
    QAction *meniClearRecycle = nullptr;

    // The search page.
    QComboBox *combSearchType = nullptr;
    QLineEdit *edibSearchText = nullptr;
    QToolButton *edibSearchTextButton = nullptr; // the box's clear button
    QProgressBar *ProgressBar1 = nullptr;
    TBooksTreeView *trevContentSearch = nullptr;
    // Raised by the clear button: the search run in progress stops adding results.
    bool SearchCancelRequested = false;

    // The two search types of combSearchType.
    static const QString TitleSearchType; // "目录"
    static const QString BodySearchType;  // "内容"

    // Step of the top-level load in progress (0 before the first step).
    int RootLoadStep = 0;

    // The placeholder child that marks a branch not loaded yet.
    static const QString PlaceholderText;
    static bool IsPlaceholder(const QTreeWidgetItem *item);
    static bool IsRecycleBin(const QTreeWidgetItem *item);

    // Lists a notebook's top level (ensuring the recycle-bin row); false on failure.
    bool LoadRootNodes(const QString &path);
    // Loads a branch about to expand when its shown children differ from the table's.
    void LoadChildNodes(QTreeWidgetItem *node);
    // "A >> B >> C" from the top-level node down to the node.
    QString GetNodePath(const QTreeWidgetItem *node) const;
    // The first node, in display order, that is the recycle bin.
    QTreeWidgetItem *FindRecycleBinNode() const;

    // Selects a node and shows it in the editor, the path label and the
    // syntax box, also when it is already the current node.
    void SelectNode(QTreeWidgetItem *node);

    // Milliseconds a branch load appends nodes between two runs of pending
    // events (0: after every node).
    int BranchLoadSliceMs = 15;

    // Node commands on the selected node.
    void AddSameLevelNode();
    void AddSubNode();
    void ChangeNodeNameSyntax();
    void MoveNodeToRecycle();

    // Moving the current node by Ctrl+drag (node_drop.cpp): whether a node
    // may take it as its child, and the move itself.
    bool AcceptsDrop(QTreeWidgetItem *target) const;
    void DropCurrentNodeOn(QTreeWidgetItem *target);

    // Search (search.cpp). Shows a found row (none: empty texts) in the editor and the path label.
    void ShowFoundRow(const std::optional<mp::BookEntry> &row, mp::BodyOrigin::List list);
    // Whether a search run is adding results (events run between its rows).
    bool SearchRunning() const { return m_activeSearchRuns > 0; }
    // Whether a search statement is scanning the notebook right now (events
    // run from inside it; a newer run waits until it has unwound).
    bool SearchStatementRunning() const { return m_searchStatementRunning; }
    // Milliseconds a search runs its statement or appends results between
    // two runs of pending events (0: at every chance).
    int SearchSliceMs = 15;

signals:
    // The node pop-up menu is about to show (its states should be current).
    void CommandMenuAboutToShow();

public slots:
    void trevBooksDirChange(QTreeWidgetItem *current);
    void spebDirSwitchClick();
    void spebSearchSwitchClick();

    // Search (search.cpp).
    void edibSearchTextChange();                            // runs the search for the box's text
    void trevContentSearchChange(QTreeWidgetItem *current); // shows the chosen hit
    void edibSearchTextButtonClick();                       // the clear button
    void combSearchTypeChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildTreePage();
    void BuildSearchPage();
    // Shows a page; the other switch button takes the window font colour.
    void ShowPage(QWidget *page, QToolButton *pressed, QToolButton *other);
    void OnItemExpanded(QTreeWidgetItem *item);
    void OnItemCollapsed(QTreeWidgetItem *item);
    void ShowSyntax(const QString &syntax);
    void SetPathLabel(const QString &text);
    QTreeWidgetItem *MakeRowNode(mp::RowId aid, const QString &title, qint64 isdir);
    QTreeWidgetItem *AppendRowNode(QTreeWidgetItem *parent, mp::RowId aid, const QString &title, qint64 isdir);
    bool AcceptNewTitle(const QString &title);
    void AfterNodeAdded();

    TreeLinks m_links;
    std::function<bool(TNodeCommand)> m_commandGate;
    void RunNodeCommand(TNodeCommand command);

    // A branch load in progress. It goes on appending only while its node is
    // in the tree, no later load has taken the node over, and nothing else
    // changed the node's children meanwhile.
    struct BranchLoad {
        BranchLoad(QList<BranchLoad *> &running, const QPersistentModelIndex &branch) : loads(running), node(branch)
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

    // Search runs: each run takes the next number; a run goes on adding rows
    // only while it is the newest. A cancel request applies to the runs
    // numbered up to m_cancelUpToRun and is consumed by the run it stops.
    // Adds a run's hits (read completely by the service) while events run.
    // One run for the box's text; true when a newer run was asked for while
    // its statement ran, which starts once this one has unwound.
    bool RunSearch(quint64 run);
    QVector<mp::SearchHit> SearchStatement(quint64 run, const QString &searchText, bool bodySearch);
    void ShowSearchHits(quint64 run, const QVector<mp::SearchHit> &rows, bool bodySearch);
    bool SearchRunMustStop(quint64 run);
    void ClearSearchResults();
    quint64 m_searchRun = 0;
    quint64 m_cancelUpToRun = 0;
    int m_activeSearchRuns = 0;
    bool m_searchStatementRunning = false;
    bool m_searchAskedDuringStatement = false;
    // Bumped by every choice of a hit, so a same-title fill that lets events
    // run stops when a newer choice has taken over the list.
    quint64 m_hitChoice = 0;
};
