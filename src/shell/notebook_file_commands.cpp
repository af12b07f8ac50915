/*
 * Creates, opens, imports and exports notebooks, on command or by drag and drop. The command
 * handlers first end edit mode, so that typed text is written before the notebook is read or
 * another takes its place; then they settle a path and hand the work to storage or to the
 * toolbar's open. Imports from the menu and from a drop meet in RunImport, which shows progress,
 * refreshes the tree and reports. Storage signals trouble by throwing mp::Failure, which ends the
 * command, mostly with a message. InstallStartHint and AcceptDrops are set-up calls and need the
 * tree link filled in.
 */
#include "shell/notebook_file_commands.h"

#include "appearance/dropped_files.h"
#include "platform/failure.h"
#include "shell/command_table.h"
#include "storage/branch_files.h"
#include "storage/notebook_files.h"
#include "storage/profile_folder.h"
#include "storage/u_dm.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

// A free function has no tr() of its own, so the context is named by hand and the text is
// translated together with those of the class.
QString importTitle()
{
    return QCoreApplication::translate("TNotebookFileCommands", "导入文件夹");
}
QString exportTitle()
{
    return QCoreApplication::translate("TNotebookFileCommands", "导出到文件夹");
}

// Where a folder chooser starts: beside the notebook, else the profile folder.
QString folderDialogStart()
{
    return mp::notebookDialogFolder(dm->NotebookPath(), dm->platform().environment->profileFolder());
}

QString skippedLine(const mp::SkippedFile &file)
{
    // Both values go into one arg() call, which replaces the markers in a single pass: a path that
    // itself contains "%2" is not filled in a second time, as it would be with chained calls.
    return QStringLiteral("%1 (%2)").arg(file.path, file.reason);
}

QString summaryOf(const mp::ImportResult &result)
{
    QString text = QCoreApplication::translate("TNotebookFileCommands", "导入了 %1 个节点。").arg(result.nodeCount);
    // The second line appears only when something was left out. It ends in a colon because the
    // entries from skippedList are shown below it.
    if (!result.skipped.isEmpty())
        text +=
            QCoreApplication::translate("TNotebookFileCommands", "\r\n跳过了 %1 个文件:").arg(result.skipped.size());
    return text;
}

// Every skipped entry, one a line, shown whole below the summary.
QString skippedList(const mp::ImportResult &result)
{
    QStringList lines;
    for (const mp::SkippedFile &file : result.skipped)
        lines << skippedLine(file);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TNotebookStartHint::TNotebookStartHint(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("paneStartHint"));
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    // Spare height is shared 1 to 2 between this stretch and the last one, so the hint sits above
    // the middle: of 300 spare pixels, 100 go above it and 200 below.
    layout->addStretch(1);
    labeHint = new QLabel(
        tr("还没有打开库。\n新建一个库，或先看看示例库；\n也可以用工具栏的“打开库”打开已有的库文件。"), this);
    labeHint->setObjectName(QStringLiteral("labeStartHint"));
    labeHint->setWordWrap(true);
    labeHint->setAlignment(Qt::AlignCenter);
    layout->addWidget(labeHint);
    buttNewNotebook = new QPushButton(tr("新建库"), this);
    buttNewNotebook->setObjectName(QStringLiteral("buttNewNotebook"));
    layout->addWidget(buttNewNotebook);
    buttOpenDemo = new QPushButton(tr("打开示例库"), this);
    buttOpenDemo->setObjectName(QStringLiteral("buttOpenDemo"));
    layout->addWidget(buttOpenDemo);
    layout->addStretch(2);
}

TNotebookFileCommands::TNotebookFileCommands(const NotebookFileLinks &links, QObject *parent)
    : QObject(parent), m_links(links)
{
}

void TNotebookFileCommands::InstallStartHint(TCommandTable &commands)
{
    // Made without a parent and handed to the tree once its buttons are bound to their commands.
    // StartHint is a QPointer, so it reads as null after the widget is destroyed.
    StartHint = new TNotebookStartHint(nullptr);
    commands.ShowOnButton(StartHint->buttNewNotebook, QStringLiteral("NewNotebook"));
    commands.ShowOnButton(StartHint->buttOpenDemo, QStringLiteral("OpenDemoNotebook"));
    m_links.tree->ShowWhileEmpty(StartHint);
}

bool TNotebookFileCommands::EndEditMode(mp::TEditorSide *editor)
{
    // No editor, or one in browse mode, has nothing to write and counts as ended, so the calling
    // command goes on.
    if (!editor || editor->IsReadOnly())
        return true;
    // As the save command: write the body, then back to browse mode. A body
    // that cannot be written keeps edit mode (the reason has been shown).
    return editor->SaveAndLeaveEditMode();
}

bool TNotebookFileCommands::NotebookIsOpen()
{
    // A path alone is not enough: the tree must show something too.
    if (!mp::trimmed(dm->NotebookPath()).isEmpty() && m_links.tree && !m_links.tree->NotebookTreeEmpty())
        return true;
    dm->prompter().showMessage(tr("请先打开或新建一个库."));
    return false;
}

void TNotebookFileCommands::NewNotebook()
{
    if (!EndEditMode())
        return;
    QString path = mp::trimmed(
        dm->prompter().saveFile(tr("新建库"), QStringLiteral(".db"), QStringLiteral("db|*.db"), folderDialogStart()));
    if (path.isEmpty())
        return;
    // Only a name without any suffix is completed: "notes" becomes "notes.db", while "notes.txt"
    // stays. This must come before the existence test, which has to look at the name that will
    // really be written.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".db");
    if (QFileInfo::exists(path)) {
        // Never overwritten: the user may open it instead.
        if (dm->prompter().confirmYesNo(tr("文件已经存在:\r\n%1\r\n要打开这个文件吗?").arg(path)))
            m_links.toolbar->OpenDatabaseFile(path);
        return;
    }
    // The new file is opened only after it has been created, so a failure here returns with the
    // present notebook still shown.
    try {
        mp::createNotebookFile(path);
    } catch (const mp::Failure &failure) {
        dm->prompter().showMessage(tr("新建库文件时发生了错误\r\n") + failure.message());
        return;
    }
    m_links.toolbar->OpenDatabaseFile(path);
}

QString TNotebookFileCommands::DemoNotebookCopy()
{
    // Beside the program in the build, in share/mintpage once installed (the
    // prefix's own, then every data folder of the desktop: /usr/local/share,
    // /usr/share, ~/.local/share as XDG_DATA_DIRS and XDG_DATA_HOME name them).
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList candidates{programFolder + QLatin1Char('/') + mp::DemoCopyFileName,
                           programFolder + QStringLiteral("/../share/mintpage/") + mp::DemoCopyFileName};
    candidates << QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                            QStringLiteral("mintpage/") + mp::DemoCopyFileName);
    QString source;
    for (const QString &candidate : std::as_const(candidates)) {
        if (QFileInfo(candidate).isFile()) {
            // The canonical path drops the ".." of the installed candidate and follows symbolic
            // links: /usr/bin/../share/mintpage becomes /usr/share/mintpage. The first regular
            // file in the list wins.
            source = QFileInfo(candidate).canonicalFilePath();
            break;
        }
    }
    // The user works on a copy, so a rebuild or an update never touches what they wrote.
    const QString target =
        QFileInfo(dm->GetParamDatabasePath()).absolutePath() + QLatin1Char('/') + mp::DemoCopyFileName;
    // A copy made earlier is kept as it is and is returned even when no shipped file can be found.
    if (!QFileInfo::exists(target) && !source.isEmpty()) {
        // QFile::copy carries the source's permissions over, and an installed file may be
        // read-only, so the copy is then made readable and writable for its owner.
        if (QFile::copy(source, target))
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    // Looking at the disk again covers a failed copy as well: the empty result makes
    // OpenDemoNotebook show its message.
    return QFileInfo::exists(target) ? target : QString();
}

void TNotebookFileCommands::OpenDemoNotebook()
{
    if (!EndEditMode())
        return;
    const QString demo = DemoNotebookCopy();
    if (demo.isEmpty()) {
        dm->prompter().showMessage(tr("找不到示例库文件 DEMO.db"));
        return;
    }
    m_links.toolbar->OpenDatabaseFile(demo);
}

std::optional<mp::ChosenNode> TNotebookFileCommands::SelectedImportPlace() const
{
    // Under the selected node, unless it is the recycle bin or inside it:
    // those take no new nodes, so the branch goes to the top level.
    if (m_links.tree->SelectedNodeState().insideRecycleBin)
        return std::nullopt;
    return m_links.tree->CurrentChosenNode();
}

void TNotebookFileCommands::ImportFolder()
{
    if (!EndEditMode() || !NotebookIsOpen())
        return;
    const QString folder = dm->prompter().chooseFolder(importTitle(), folderDialogStart());
    // Trimming serves only to recognise an empty answer; the folder itself is passed on exactly as
    // chosen.
    if (mp::trimmed(folder).isEmpty())
        return;
    ImportFolderUnder(folder, SelectedImportPlace());
}

void TNotebookFileCommands::ImportDroppedFolder(const std::optional<mp::ChosenNode> &under, const QString &folder)
{
    if (!EndEditMode() || !NotebookIsOpen())
        return;
    // Folder and title are filled in by one arg() call, so a "%2" in the folder's name is not
    // mistaken for the title's marker.
    const QString question =
        under ? tr("要把文件夹 %1 导入为节点 %2 的子节点吗?").arg(QDir::toNativeSeparators(folder), under->title)
              : tr("要把文件夹 %1 导入为顶层的分支吗?").arg(QDir::toNativeSeparators(folder));
    if (!dm->prompter().confirmYesNo(question))
        return;
    ImportFolderUnder(folder, under);
}

// The lambda may hold its arguments by reference because RunImport calls it before returning. It
// must not be stored or run later.
void TNotebookFileCommands::ImportFolderUnder(const QString &folder, const std::optional<mp::ChosenNode> &under)
{
    // The node is checked against the file inside the import, as every node
    // command checks the nodes it writes below.
    RunImport(importTitle(), tr("导入文件夹时发生了错误, 没有导入任何内容\r\n"), under,
              [&folder, &under](const mp::ImportProgress &progress) {
                  const mp::ImportResult result = dm->Notebook().ImportFolderUnder(under, folder, progress);
                  return std::make_pair(summaryOf(result), result);
              });
}

void TNotebookFileCommands::ImportNotes()
{
    if (!EndEditMode() || !NotebookIsOpen())
        return;
    const QString title = tr("导入其他笔记");
    // The patterns stay outside tr(), so a translation cannot change which files are offered. Zim
    // is matched by one exact file name, CherryTree by four suffixes.
    const QString path = mp::trimmed(dm->prompter().openFile(
        title, QString(), tr("CherryTree, Zim") + QStringLiteral("|*.ctb *.ctd *.ctz *.ctx notebook.zim"),
        folderDialogStart()));
    if (path.isEmpty())
        return;
    const std::optional<mp::ChosenNode> under = SelectedImportPlace();
    RunImport(title, tr("导入笔记时发生了错误, 没有导入任何内容") + QStringLiteral("\r\n"), under,
              [&path, &under](const mp::ImportProgress &progress) {
                  const mp::ImportResult result = dm->Notebook().ImportNotesUnder(under, path, progress);
                  QString summary = tr("导入了 %1 个节点。").arg(result.nodeCount);
                  // The skipped list of this import also holds content that was taken in with
                  // changes, hence a wording other than that of summaryOf.
                  if (!result.skipped.isEmpty())
                      summary += QStringLiteral("\r\n") + tr("未导入或有改动的内容 %1 项:").arg(result.skipped.size());
                  return std::make_pair(summary, result);
              });
}

void TNotebookFileCommands::RunImport(const QString &title, const QString &failureText,
                                      const std::optional<mp::ChosenNode> &under, const ImportRun &run)
{
    // The empty label leaves out the cancel button, and the range 0 to 0 shows a busy bar until
    // the first progress report brings a total.
    QProgressDialog progress(tr("正在导入…"), QString(), 0, 0, m_links.mainWindow);
    progress.setWindowTitle(title);
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only when the work takes, or is expected to take, half a second, so a
    // short import does not make it flash up.
    progress.setMinimumDuration(500);
    std::pair<QString, mp::ImportResult> outcome;
    try {
        outcome = run([&progress](int done, int total) {
            // The maximum is set first, so that the value is measured against the right total. In
            // a modal dialog setValue also processes pending events, which lets the window repaint
            // during the import.
            progress.setMaximum(total);
            progress.setValue(done);
        });
    } catch (const mp::Failure &failure) {
        // Closed before the message, so that the progress dialog does not stand open beside it.
        progress.reset();
        dm->prompter().showMessage(failureText + failure.message());
        return;
    }
    progress.reset();
    // The tree is refreshed first, so the new branch is already there when the summary appears.
    RefreshAfterImport(under);
    dm->prompter().showDetailedMessage(outcome.first, skippedList(outcome.second));
}

void TNotebookFileCommands::RefreshAfterImport(const std::optional<mp::ChosenNode> &under)
{
    mp::TTreeFrameSide *tree = m_links.tree;
    if (!under) {
        // A branch at the top level has no parent node to reload, so the root nodes are loaded
        // again.
        tree->LoadRootNodes(dm->NotebookPath());
        return;
    }
    // The node now shows its children, the new branch among them. A folder
    // dropped onto another node than the selected one selects that node.
    if (tree->CurrentNodeRow() != under->aid) {
        QVector<mp::RowId> path;
        try {
            // ReloadCurrentBranch works on the selected node, so the target has to be selected
            // first; RevealNode finds it by the row ids of its path.
            path = dm->Notebook().PathIds(under->aid);
        } catch (const mp::Failure &) {
            return; // the tree stays as it is; the import has been done
        }
        if (!tree->RevealNode(path))
            return;
    }
    tree->ReloadCurrentBranch();
}

void TNotebookFileCommands::AcceptDrops(QWidget *window)
{
    m_dropWindow = window;
    window->setAcceptDrops(true);
    // Seen before any control of the window takes it: the editor would take
    // a dropped file as text to insert.
    qApp->installEventFilter(this);
    m_links.tree->WhenFolderDropped(this, [this](const std::optional<mp::ChosenNode> &under, const QString &folder) {
        ImportDroppedFolder(under, folder);
    });
}

QString TNotebookFileCommands::DraggedNotebook(const QMimeData *mime)
{
    const QFileInfo file = mp::DraggedLocalEntry(mime);
    // The suffix is the part after the last dot, compared without regard to case: "Notes.DB"
    // passes, "notes.db.bak" does not. A folder named "x.db" fails isFile.
    return file.isFile() && file.suffix().compare(QLatin1String("db"), Qt::CaseInsensitive) == 0
               ? file.absoluteFilePath()
               : QString();
}

bool TNotebookFileCommands::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The filter sits on the application and sees the events of every object, so the cheap test of
    // the type comes first.
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    // isWidgetType has to come before the cast, as watched can be any QObject. Comparing window()
    // leaves drags over dialogs and other top-level widgets to their own handling.
    if (!m_dropWindow || !watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != m_dropWindow)
        return QObject::eventFilter(watched, event);
    switch (type) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (DraggedNotebook(drag->mimeData()).isEmpty())
            return QObject::eventFilter(watched, event);
        drag->setDropAction(Qt::CopyAction); // the file stays where it is
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // The path is read now and captured by value, because the event and its data no longer
        // exist when the timer fires.
        const QString notebook = DraggedNotebook(drop->mimeData());
        if (notebook.isEmpty())
            return QObject::eventFilter(watched, event);
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // Once the file manager's drag is over: the open may ask questions.
        QTimer::singleShot(0, this, [this, notebook] { m_links.toolbar->OpenDatabaseFile(notebook); });
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

void TNotebookFileCommands::ExportBranch()
{
    if (!EndEditMode())
        return;
    // Without a selected node the command ends silently, before a folder is asked for.
    const std::optional<mp::RowId> row = m_links.tree ? m_links.tree->CurrentNodeRow() : std::nullopt;
    if (!row)
        return;
    // The folder exactly as chosen: "out " is another folder than "out".
    const QString folder = dm->prompter().chooseFolder(exportTitle(), folderDialogStart());
    if (folder.isEmpty())
        return;
    try {
        mp::BranchFiles files = dm->Notebook().Files();
        // The message names the path that exportBranch returns, not the folder the user chose.
        const QString made = files.exportBranch(*row, folder);
        dm->prompter().showMessage(tr("已导出到:\r\n") + made);
    } catch (const mp::Failure &failure) {
        dm->prompter().showMessage(tr("导出时发生了错误\r\n") + failure.message());
    }
}
