#pragma once
// The left pane: switch buttons above two pages, the notebook tree
// (TNotebookTreePage) and the search (TSearchPage). The frame hands its
// work to the pages; what the main window, the other frames and the tests
// use of either page is reached through the frame.

#include "editor/frame_sides.h"
#include "storage/row_id.h"
#include "tree/books_tree_view.h"
#include "tree/notebook_tree_page.h"
#include "tree/search_page.h"
#include "tree/tree_links.h"

#include <QWidget>

#include <optional>

class QStackedWidget;
class QToolButton;

class TfraDirAndSearch : public QWidget, public mp::TTreeSide {
    Q_OBJECT
    // The pages come first: the settings below refer into them.
    TNotebookTreePage *const m_treePage;
    TSearchPage *const m_searchPage;

public:
    explicit TfraDirAndSearch(QWidget *parent = nullptr);
    ~TfraDirAndSearch() override;

    void SetLinks(const TreeLinks &links);
    const TreeLinks &Links() const { return m_links; }

    // What the editor asks (see mp::TTreeSide), answered by the page shown.
    QWidget *FrameWidget() override { return this; }
    std::optional<QString> SelectedTitle() const override;
    bool SelectionIs(const mp::BodyOrigin &origin) const override;
    bool SearchPageShown() const override;
    bool BodySearchChosen() const override { return m_searchPage->BodySearchChosen(); }
    QString SearchText() const override { return m_searchPage->SearchText(); }
    void SetTreesEnabled(bool enabled) override;
    void FocusTree() override;
    bool NotebookTreeEmpty() const override { return m_treePage->NotebookTreeEmpty(); }

    // Whether the notebook tree's page is shown.
    bool NotebookTreeShown() const;
    // Both trees take this font size, and these paper and text colours.
    void SetTreeFontSize(int pointSize);
    void SetTreeColours(const QColor &paper, const QColor &text);
    // The selected node or search hit is read and shown again (after the
    // colour styles changed).
    void ShowSelectionAgain();

    // Switch buttons and pages.
    QWidget *pnlSwitchBtns = nullptr;
    QToolButton *spebDirSwitch = nullptr;
    QToolButton *spebSearchSwitch = nullptr;
    QStackedWidget *pagcDirSearch = nullptr;
    QWidget *tabsDir = nullptr;
    QWidget *tabsSearch = nullptr;

    // --- The notebook tree (TNotebookTreePage) ---------------------------
    TBooksTreeView *trevBooksDir = nullptr;
    QMenu *PopmOperationNode = nullptr;
    int &RootLoadStep;
    int &BranchLoadSliceMs;
    static const QString &PlaceholderText;
    static bool IsPlaceholder(const QTreeWidgetItem *item) { return TNotebookTreePage::IsPlaceholder(item); }
    static bool IsRecycleBin(const QTreeWidgetItem *item) { return TNotebookTreePage::IsRecycleBin(item); }

    bool LoadRootNodes(const QString &path) { return m_treePage->LoadRootNodes(path); }
    void LoadChildNodes(QTreeWidgetItem *node) { m_treePage->LoadChildNodes(node); }
    QString GetNodePath(const QTreeWidgetItem *node) const { return m_treePage->GetNodePath(node); }
    QTreeWidgetItem *FindRecycleBinNode() const { return m_treePage->FindRecycleBinNode(); }
    void SelectNode(QTreeWidgetItem *node) { m_treePage->SelectNode(node); }
    // Shows the notebook tree's page and selects the node at the end of the
    // path of ids (top level first), its branches opened.
    bool RevealNode(const QVector<mp::RowId> &path);
    void MakeFirstNodeCurrent() { m_treePage->MakeFirstNodeCurrent(); }
    TSelectedNodeState SelectedNodeState() const { return m_treePage->SelectedNodeState(); }
    std::optional<mp::RowId> CurrentNodeRow() const { return m_treePage->CurrentNodeRow(); }
    void ReloadNotebook() { m_treePage->ReloadNotebook(); }
    void ReloadCurrentBranch() { m_treePage->ReloadCurrentBranch(); }
    // Keeps where the user is in the listed notebook for its next opening.
    void KeepPlace() { m_treePage->KeepPlace(); }
    void FocusNotebookTree() { m_treePage->FocusNotebookTree(); }
    void ShowWhileEmpty(QWidget *hint) { m_treePage->ShowWhileEmpty(hint); }

    void AddSameLevelNode() { m_treePage->AddSameLevelNode(); }
    void AddSubNode() { m_treePage->AddSubNode(); }
    void ChangeNodeNameSyntax() { m_treePage->ChangeNodeNameSyntax(); }
    void MoveNodeToRecycle() { m_treePage->MoveNodeToRecycle(); }
    bool CanMoveBranchToRecycle() const { return m_treePage->CanMoveBranchToRecycle(); }
    void MoveBranchToRecycle() { m_treePage->MoveBranchToRecycle(); }
    void ClearRecycleBin() { m_treePage->ClearRecycleBin(); }
    bool AcceptsDrop(QTreeWidgetItem *target) const { return m_treePage->AcceptsDrop(target); }
    void DropCurrentNodeOn(QTreeWidgetItem *target) { m_treePage->DropCurrentNodeOn(target); }

    // --- The search (TSearchPage) -----------------------------------------
    QComboBox *combSearchType = nullptr;
    QLineEdit *edibSearchText = nullptr;
    QToolButton *edibSearchTextButton = nullptr; // the box's clear button
    QProgressBar *ProgressBar1 = nullptr;
    TSearchHitsView *trevContentSearch = nullptr;
    QMenu *PopmSearchHit = nullptr;
    bool &SearchCancelRequested;
    int &SearchSliceMs;
    static const QString &TitleSearchType; // "目录"
    static const QString &BodySearchType;  // "内容"

    void ShowFoundRow(const std::optional<mp::BookEntry> &row, mp::BodyOrigin::List list)
    {
        m_searchPage->ShowFoundRow(row, list);
    }
    bool SearchRunning() const { return m_searchPage->SearchRunning(); }
    bool SearchStatementRunning() const { return m_searchPage->SearchStatementRunning(); }

signals:
    // The node pop-up menu is about to show (its states should be current).
    void CommandMenuAboutToShow();
    // A notebook's top level has been listed (opened, or loaded again).
    void NotebookListed();

public slots:
    void trevBooksDirChange(QTreeWidgetItem *current) { m_treePage->trevBooksDirChange(current); }
    void spebDirSwitchClick();
    void spebSearchSwitchClick();

    void edibSearchTextChange() { m_searchPage->edibSearchTextChange(); }
    void trevContentSearchChange(int hit) { m_searchPage->trevContentSearchChange(hit); }
    void edibSearchTextButtonClick() { m_searchPage->edibSearchTextButtonClick(); }
    void combSearchTypeChange() { m_searchPage->combSearchTypeChange(); }

private:
    // Shows a page; the other switch button takes the window font colour.
    void ShowPage(QWidget *page, QToolButton *pressed, QToolButton *other);
    // A notebook was listed: its tree's page is shown.
    void ShowTreePageQuietly();

    TreeLinks m_links;
};
