/*
 * Lets the user jump to a node picked from a title index and reopen notebooks from a recent list.
 * Install places the submenu and hooks into the tree, so that notebooks are added to the stored
 * list as they are shown; the submenu reads that list afresh when it opens. Jumping goes from the
 * title index through the dialog to the chosen node's path, which the tree then reveals. Storage
 * failures are caught here, and those of the background list stay silent.
 */
#include "shell/getting_around_commands.h"

#include "dialogs/u_Dialog_Jump_To_Node.h"
#include "platform/failure.h"
#include "shell/command_table.h"
#include "storage/recent_notebooks.h"
#include "storage/u_dm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

// The wait cursor while the notebook's titles are read (a large notebook
// takes a moment the first time).
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor
    // guarantees it when an exception leaves the scope, and the deleted copies prevent a second
    // restore.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

TGettingAroundCommands::TGettingAroundCommands(const GettingAroundLinks &links, QObject *parent)
    : QObject(parent), m_links(links)
{
    mmi_RecentNotebooks = new QMenu(WithMnemonic(tr("最近打开"), 'R'));
    mmi_RecentNotebooks->setObjectName(QStringLiteral("mmi_RecentNotebooks"));
    mmi_RecentNotebooks->setToolTipsVisible(true);
    connect(mmi_RecentNotebooks, &QMenu::aboutToShow, this, &TGettingAroundCommands::FillRecentMenu);
}

void TGettingAroundCommands::Install(QMenu *fileMenu, QAction *openItem)
{
    const QList<QAction *> items = fileMenu->actions();
    const int open = int(items.indexOf(openItem));
    // The menu goes in before the item that follows `openItem`: with {New, Open, Jump}, Open is at
    // 1 and the menu lands before Jump. If Open is last or not found, the null pointer makes
    // insertMenu append.
    QAction *afterOpen = open >= 0 && open + 1 < items.size() ? items.at(open + 1) : nullptr;
    // setParent without flags would reset the window flags and the menu would lose its popup type,
    // so its own flags are passed back in.
    mmi_RecentNotebooks->setParent(fileMenu, mmi_RecentNotebooks->windowFlags());
    fileMenu->insertMenu(afterOpen, mmi_RecentNotebooks);

    if (m_links.tree) {
        m_links.tree->WhenNotebookListed(this, [this] { RememberShownNotebook(); });
        // A notebook listed before this hook was set is recorded here.
        if (!m_links.tree->NotebookTreeEmpty())
            RememberShownNotebook();
    }
}

bool TGettingAroundCommands::JumpAvailable() const
{
    const bool editing = m_links.editor && m_links.editor->Editing();
    return m_links.tree && !m_links.tree->NotebookTreeEmpty() && !editing;
}

void TGettingAroundCommands::JumpToNode()
{
    if (!JumpAvailable())
        return;
    std::shared_ptr<const mp::NodeTitleIndex> titles;
    try {
        // Ends with the try block, also on failure, so neither the error message nor the dialog
        // appears under a wait cursor.
        const WaitCursor waiting;
        titles = dm->Notebook().TitleIndex();
    } catch (const mp::Failure &failure) {
        dm->prompter().showMessage(tr("读取节点名称时发生了错误 \r\n") + failure.message());
        return;
    }
    const std::optional<mp::RowId> chosen = ExecuteJumpToNodeDialog(titles);
    // Availability is tested again because the tree or the edit state may have changed while the
    // dialog was open; it also guarantees that the tree pointer used below is set.
    if (!chosen || !JumpAvailable())
        return;
    QVector<mp::RowId> path;
    try {
        path = dm->Notebook().PathIds(*chosen);
    } catch (const mp::Failure &failure) {
        dm->prompter().showMessage(tr("查找节点的位置时发生了错误 \r\n") + failure.message());
        return;
    }
    if (!m_links.tree->RevealNode(path))
        dm->prompter().showMessage(tr("这个节点已不在笔记本中 "));
}

void TGettingAroundCommands::FillRecentMenu()
{
    // Filled as it opens, never while one of its items runs (that item
    // would be deleted under its own signal).
    qDeleteAll(m_recentItems);
    // qDeleteAll leaves the dangling pointers in the list, and without this the next fill would
    // delete them again.
    m_recentItems.clear();
    QStringList paths;
    try {
        paths = mp::RecentNotebooks(dm->ParamDatabase()).Paths();
    } catch (const mp::Failure &) {
        // Without the list the menu offers nothing; opening still works.
    }
    QMenu *menu = mmi_RecentNotebooks;
    // Read after the old items are gone, so the first action left is the table's. In an empty menu
    // value(0) is null, and the insertions below append.
    QAction *tableItems = menu->actions().value(0); // "清除列表" and what the table adds
    for (const QString &path : std::as_const(paths)) {
        auto *item = new QAction(QFileInfo(path).fileName(), menu);
        item->setToolTip(path);
        item->setData(path);
        item->setEnabled(QFileInfo(path).isFile());
        connect(item, &QAction::triggered, this, [this, path] { OpenRecentNotebook(path); });
        menu->insertAction(tableItems, item);
        m_recentItems.append(item);
    }
    // Kept with the items so that the next fill removes it too.
    if (!paths.isEmpty())
        m_recentItems.append(menu->insertSeparator(tableItems));
}

void TGettingAroundCommands::OpenRecentNotebook(const QString &path)
{
    // The open command: it ends edit mode first and reports a refused file.
    if (m_links.toolbar)
        m_links.toolbar->OpenDatabaseFile(path);
}

void TGettingAroundCommands::ClearRecentNotebooks()
{
    try {
        mp::RecentNotebooks(dm->ParamDatabase()).Clear();
    } catch (const mp::Failure &failure) {
        dm->prompter().showMessage(tr("清除最近打开的库时发生了错误 \r\n") + failure.message());
    }
    // The refill deletes just the items in m_recentItems; the table's own item that triggers this
    // command is not among them.
    FillRecentMenu();
}

void TGettingAroundCommands::RememberShownNotebook()
{
    const QString path = mp::trimmed(dm->NotebookPath());
    if (path.isEmpty())
        return;
    try {
        // Gives the list one absolute spelling of the path: /n/a/../b becomes /n/b.
        mp::RecentNotebooks(dm->ParamDatabase()).Add(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    } catch (const mp::Failure &) {
        // The notebook is open; only the recent list misses it.
    }
}
