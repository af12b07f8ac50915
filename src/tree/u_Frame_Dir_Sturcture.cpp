/*
 * Builds the left pane from two switch buttons above a stack of two pages, and answers the other
 * frames from whichever page is on top. The stack's current widget is what decides which page
 * answers; the checked buttons are never asked. When a notebook is listed, the tree page's signal
 * first brings its own page forward, then clears the search hits, and then goes out as this
 * frame's signal. The links arrive through SetLinks() after construction, so the editor pointer is
 * tested before each use here.
 */
#include "tree/u_Frame_Dir_Sturcture.h"

#include "appearance/readable_colours.h"
#include "appearance/registration.h"
#include "storage/u_dm.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The search page receives this frame as its tree side before pagcDirSearch exists. Its
// constructor may keep the reference but must not ask which page is shown.
TfraDirAndSearch::TfraDirAndSearch(QWidget *parent)
    : QWidget(parent), m_treePage(new TNotebookTreePage(this)), m_searchPage(new TSearchPage(*this, this))
{
    setObjectName(QStringLiteral("fraDirAndSearch"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    pnlSwitchBtns = new QWidget(this);
    pnlSwitchBtns->setObjectName(QStringLiteral("pnlSwitchBtns"));
    auto *switchLayout = new QHBoxLayout(pnlSwitchBtns);
    switchLayout->setContentsMargins(0, 0, 0, 0);
    switchLayout->setSpacing(0);
    spebDirSwitch = new QToolButton(pnlSwitchBtns);
    spebDirSwitch->setObjectName(QStringLiteral("spebDirSwitch"));
    spebDirSwitch->setText(tr("目录"));
    spebSearchSwitch = new QToolButton(pnlSwitchBtns);
    spebSearchSwitch->setObjectName(QStringLiteral("spebSearchSwitch"));
    spebSearchSwitch->setText(tr("搜索"));
    auto *group = new QButtonGroup(this); // exclusive group 1
    for (QToolButton *button : {spebDirSwitch, spebSearchSwitch}) {
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(28);
        group->addButton(button);
        switchLayout->addWidget(button, 1); // each half of the panel
    }
    spebDirSwitch->setChecked(true);
    layout->addWidget(pnlSwitchBtns);

    pagcDirSearch = new QStackedWidget(this);
    pagcDirSearch->setObjectName(QStringLiteral("pagcDirSearch"));
    layout->addWidget(pagcDirSearch, 1);
    pagcDirSearch->addWidget(m_treePage);
    pagcDirSearch->addWidget(m_searchPage);

    tabsDir = m_treePage;
    tabsSearch = m_searchPage;

    connect(m_treePage, &TNotebookTreePage::CommandMenuAboutToShow, this, &TfraDirAndSearch::CommandMenuAboutToShow);
    connect(m_searchPage->PopmSearchHit, &QMenu::aboutToShow, this, &TfraDirAndSearch::CommandMenuAboutToShow);
    // Direct connections run in the order they were made. Listeners to this frame's NotebookListed
    // therefore find the tree page in front and the old notebook's hits gone; moving the third
    // connection up would break that.
    connect(m_treePage, &TNotebookTreePage::NotebookListed, this, &TfraDirAndSearch::ShowTreePageQuietly);
    connect(m_treePage, &TNotebookTreePage::NotebookListed, m_searchPage, &TSearchPage::ForgetHits);
    connect(m_treePage, &TNotebookTreePage::NotebookListed, this, &TfraDirAndSearch::NotebookListed);
    connect(spebDirSwitch, &QToolButton::clicked, this, &TfraDirAndSearch::spebDirSwitchClick);
    connect(spebSearchSwitch, &QToolButton::clicked, this, &TfraDirAndSearch::spebSearchSwitchClick);
    pagcDirSearch->setCurrentWidget(tabsDir);

    // The walk starts at this frame, so it comes after the last child widget has been made. Both
    // trees are named in both exception lists.
    mp::RegistrationExceptions exceptions;
    exceptions.leaveOut = {m_treePage->trevBooksDir, m_searchPage->trevContentSearch};
    exceptions.noDescent = {m_treePage->trevBooksDir, m_searchPage->trevContentSearch};
    mp::RunRegistrationWalks(this, exceptions);
}

TfraDirAndSearch::~TfraDirAndSearch() = default;

void TfraDirAndSearch::SetLinks(const TreeLinks &links)
{
    // This frame and the search page keep copies of the pointers, so a later change to the
    // caller's struct reaches them only through another call.
    m_links = links;
    m_treePage->SetLinks(links);
    m_searchPage->SetLinks(links);
}

std::optional<QString> TfraDirAndSearch::SelectedTitle() const
{
    return SearchPageShown() ? m_searchPage->SelectedTitle() : m_treePage->SelectedTitle();
}

bool TfraDirAndSearch::SelectionIs(const mp::BodyOrigin &origin) const
{
    return SearchPageShown() ? m_searchPage->SelectionIs(origin) : m_treePage->SelectionIs(origin);
}

bool TfraDirAndSearch::SearchPageShown() const
{
    return pagcDirSearch->currentWidget() == tabsSearch;
}

bool TfraDirAndSearch::NotebookTreeShown() const
{
    return pagcDirSearch->currentWidget() == tabsDir;
}

void TfraDirAndSearch::SetTreesEnabled(bool enabled)
{
    // Both trees change together whatever page is shown, so switching pages while they are
    // disabled does not bring up an enabled one.
    m_treePage->trevBooksDir->setEnabled(enabled);
    m_searchPage->trevContentSearch->setEnabled(enabled);
}

void TfraDirAndSearch::FocusTree()
{
    // On the search page the list of hits takes the focus, not the text box; Entered() is what
    // goes to the box.
    if (SearchPageShown())
        m_searchPage->trevContentSearch->setFocus();
    else
        m_treePage->trevBooksDir->setFocus();
}

void TfraDirAndSearch::SetTreeFontSize(int pointSize)
{
    // The casts give the two view classes one common type for the braced list. Each font is copied
    // and only its size changed, so family and weight stay.
    for (QWidget *tree :
         {static_cast<QWidget *>(m_treePage->trevBooksDir), static_cast<QWidget *>(m_searchPage->trevContentSearch)}) {
        QFont font = tree->font();
        font.setPointSize(pointSize);
        tree->setFont(font);
    }
}

void TfraDirAndSearch::SetTreeColours(const QColor &paper, const QColor &text)
{
    for (QWidget *tree :
         {static_cast<QWidget *>(m_treePage->trevBooksDir), static_cast<QWidget *>(m_searchPage->trevContentSearch)}) {
        QPalette palette = tree->palette();
        palette.setColor(QPalette::Base, paper);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(role, text);
        tree->setPalette(palette);
    }
}

void TfraDirAndSearch::ShowSelectionAgain()
{
    if (NotebookTreeShown())
        m_treePage->ShowSelectionAgain();
    else
        m_searchPage->ShowSelectionAgain();
}

void TfraDirAndSearch::ShowPage(QWidget *page, QToolButton *pressed, QToolButton *other)
{
    // A click has already checked the pressed button, but RevealNode() comes here without one. The
    // button group is exclusive, so checking one unchecks the other. Without dm the page still
    // changes and only the recolouring is left out.
    pagcDirSearch->setCurrentWidget(page);
    pressed->setChecked(true);
    if (dm) {
        QPalette palette = other->palette();
        palette.setColor(QPalette::ButtonText, mp::WindowColoursInForce().text);
        other->setPalette(palette);
    }
}

void TfraDirAndSearch::ShowTreePageQuietly()
{
    // Unlike a click on the switch button, this neither reads the selection again nor hides the
    // editor's same-title list.
    pagcDirSearch->setCurrentWidget(tabsDir);
    spebDirSwitch->setChecked(true);
}

void TfraDirAndSearch::spebDirSwitchClick()
{
    // The page changes first, so anything the editor asks this frame while the node is shown again
    // is answered by the tree page.
    ShowPage(tabsDir, spebDirSwitch, spebSearchSwitch);
    if (m_links.editor)
        m_links.editor->HideSameTitleList();
    m_treePage->ShowSelectionAgain();
}

bool TfraDirAndSearch::RevealNode(const QVector<mp::RowId> &path)
{
    // With the tree already in front, the switch and the hiding of the same-title list are
    // skipped. The tree takes the focus even when the path is not found, and the page does not
    // switch back.
    if (!NotebookTreeShown()) {
        ShowPage(tabsDir, spebDirSwitch, spebSearchSwitch);
        if (m_links.editor)
            m_links.editor->HideSameTitleList();
    }
    const bool found = m_treePage->RevealNode(path);
    m_treePage->FocusNotebookTree();
    return found;
}

void TfraDirAndSearch::spebSearchSwitchClick()
{
    ShowPage(tabsSearch, spebSearchSwitch, spebDirSwitch);
    m_searchPage->Entered();
}

std::optional<mp::ChosenNode> TfraDirAndSearch::CurrentChosenNode() const
{
    // Asked of the tree page even while the search is shown, unlike SelectedTitle(). Without a
    // current row the answer is empty and ChosenNodeOf() is not called.
    const std::optional<mp::RowId> row = m_treePage->CurrentNodeRow();
    if (!row)
        return std::nullopt;
    return TNotebookTreePage::ChosenNodeOf(m_treePage->trevBooksDir->currentItem());
}
