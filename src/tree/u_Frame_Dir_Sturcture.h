#pragma once
// The left pane: switch buttons above two pages, the notebook tree
// (TNotebookTreePage) and the search (TSearchPage). The other frames see
// it as its side (mp::TTreeFrameSide); the main window and the tests reach
// a page through its accessor.

#include "appearance/frame_sides.h"
#include "storage/row_id.h"
#include "tree/books_tree_view.h"
#include "tree/notebook_tree_page.h"
#include "tree/search_page.h"
#include "tree/tree_links.h"

#include <QWidget>

#include <optional>

class QStackedWidget;
class QToolButton;

class TfraDirAndSearch : public QWidget, public mp::TTreeFrameSide {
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
    bool NotebookTreeShown() const override;
    // Both trees take this font size, and these paper and text colours.
    void SetTreeFontSize(int pointSize) override;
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

    // The two pages: the main window and the tests reach what a page
    // offers through these.
    TNotebookTreePage *TreePage() const { return m_treePage; }
    TSearchPage *SearchPage() const { return m_searchPage; }

    // The tree side of the shell (see mp::TTreeFrameSide).
    bool LoadRootNodes(const QString &path) override { return m_treePage->LoadRootNodes(path); }
    // Shows the notebook tree's page and selects the node at the end of the
    // path of ids (top level first), its branches opened.
    bool RevealNode(const QVector<mp::RowId> &path) override;
    TSelectedNodeState SelectedNodeState() const override { return m_treePage->SelectedNodeState(); }
    std::optional<mp::RowId> CurrentNodeRow() const override { return m_treePage->CurrentNodeRow(); }
    std::optional<mp::ChosenNode> CurrentChosenNode() const override;
    void ReloadCurrentBranch() override { m_treePage->ReloadCurrentBranch(); }
    bool ShowOtherProgramsCommits() override { return m_treePage->ShowOtherProgramsCommits(); }
    void ShowWhileEmpty(QWidget *hint) override { m_treePage->ShowWhileEmpty(hint); }
    void WhenNotebookListed(QObject *receiver, std::function<void()> listed) override
    {
        connect(this, &TfraDirAndSearch::NotebookListed, receiver, std::move(listed));
    }
    void WhenCommandMenuShows(QObject *receiver, std::function<void()> showing) override
    {
        connect(this, &TfraDirAndSearch::CommandMenuAboutToShow, receiver, std::move(showing));
    }
    void WhenFolderDropped(QObject *receiver, FolderDrop dropped) override
    {
        connect(m_treePage, &TNotebookTreePage::FolderDropped, receiver, std::move(dropped));
    }

signals:
    // The node pop-up menu is about to show (its states should be current).
    void CommandMenuAboutToShow();
    // A notebook's top level has been listed (opened, or loaded again).
    void NotebookListed();

public slots:
    void spebDirSwitchClick();
    void spebSearchSwitchClick();

private:
    // Shows a page; the other switch button takes the window font colour.
    void ShowPage(QWidget *page, QToolButton *pressed, QToolButton *other);
    // A notebook was listed: its tree's page is shown.
    void ShowTreePageQuietly();

    TreeLinks m_links;
};
