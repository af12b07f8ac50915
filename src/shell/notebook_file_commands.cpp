#include "shell/notebook_file_commands.h"

#include "platform/failure.h"
#include "shell/command_table.h"
#include "storage/branch_files.h"
#include "storage/notebook_files.h"
#include "storage/profile_folder.h"
#include "storage/u_dm.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

const QString ImportTitle = QStringLiteral("导入文件夹");
const QString ExportTitle = QStringLiteral("导出到文件夹");

// Where a folder chooser starts: beside the notebook, else the profile folder.
QString folderDialogStart()
{
    return mp::notebookDialogFolder(dm->NotebookPath(), dm->platform().environment->profileFolder());
}

QString skippedLine(const mp::SkippedFile &file)
{
    return QStringLiteral("%1 (%2)").arg(file.path, file.reason);
}

QString summaryOf(const mp::ImportResult &result)
{
    QString text = QStringLiteral("导入了 %1 个节点。").arg(result.nodeCount);
    if (!result.skipped.isEmpty())
        text += QStringLiteral("\r\n跳过了 %1 个文件:").arg(result.skipped.size());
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
    layout->addStretch(1);
    labeHint = new QLabel(
        QStringLiteral("还没有打开库。\n新建一个库，或先看看示例库；\n也可以用工具栏的“打开库”打开已有的库文件。"),
        this);
    labeHint->setObjectName(QStringLiteral("labeStartHint"));
    labeHint->setWordWrap(true);
    labeHint->setAlignment(Qt::AlignCenter);
    layout->addWidget(labeHint);
    buttNewNotebook = new QPushButton(QStringLiteral("新建库"), this);
    buttNewNotebook->setObjectName(QStringLiteral("buttNewNotebook"));
    layout->addWidget(buttNewNotebook);
    buttOpenDemo = new QPushButton(QStringLiteral("打开示例库"), this);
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
    StartHint = new TNotebookStartHint(nullptr);
    commands.ShowOnButton(StartHint->buttNewNotebook, QStringLiteral("NewNotebook"));
    commands.ShowOnButton(StartHint->buttOpenDemo, QStringLiteral("OpenDemoNotebook"));
    m_links.tree->ShowWhileEmpty(StartHint);
}

bool TNotebookFileCommands::EndEditMode()
{
    mp::TEditorSide *editor = m_links.editor;
    if (!editor || editor->IsReadOnly())
        return true;
    // As the save command: write the body, then back to browse mode. A body
    // that cannot be written keeps edit mode (the reason has been shown).
    return editor->SaveAndLeaveEditMode();
}

bool TNotebookFileCommands::NotebookIsOpen()
{
    if (!mp::trimmed(dm->NotebookPath()).isEmpty() && m_links.tree && !m_links.tree->NotebookTreeEmpty())
        return true;
    dm->prompter().showMessage(QStringLiteral("请先打开或新建一个库."));
    return false;
}

void TNotebookFileCommands::NewNotebook()
{
    if (!EndEditMode())
        return;
    QString path = mp::trimmed(dm->prompter().saveFile(QStringLiteral("新建库"), QStringLiteral(".db"),
                                                       QStringLiteral("db|*.db"), folderDialogStart()));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".db");
    if (QFileInfo::exists(path)) {
        // Never overwritten: the user may open it instead.
        if (dm->prompter().confirmYesNo(QStringLiteral("文件已经存在:\r\n%1\r\n要打开这个文件吗?").arg(path)))
            m_links.toolbar->OpenDatabaseFile(path);
        return;
    }
    try {
        mp::createNotebookFile(path);
    } catch (const mp::Failure &failure) {
        dm->prompter().showMessage(QStringLiteral("新建库文件时发生了错误\r\n") + failure.message());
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
            source = QFileInfo(candidate).canonicalFilePath();
            break;
        }
    }
    // The user works on a copy, so a rebuild or an update never touches what they wrote.
    const QString target =
        QFileInfo(dm->GetParamDatabasePath()).absolutePath() + QLatin1Char('/') + mp::DemoCopyFileName;
    if (!QFileInfo::exists(target) && !source.isEmpty()) {
        if (QFile::copy(source, target))
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    return QFileInfo::exists(target) ? target : QString();
}

void TNotebookFileCommands::OpenDemoNotebook()
{
    if (!EndEditMode())
        return;
    const QString demo = DemoNotebookCopy();
    if (demo.isEmpty()) {
        dm->prompter().showMessage(QStringLiteral("找不到示例库文件 DEMO.db"));
        return;
    }
    m_links.toolbar->OpenDatabaseFile(demo);
}

void TNotebookFileCommands::ImportFolder()
{
    if (!EndEditMode() || !NotebookIsOpen())
        return;
    const QString folder = dm->prompter().chooseFolder(ImportTitle, folderDialogStart());
    if (mp::trimmed(folder).isEmpty())
        return;
    RunImport(ImportTitle, QStringLiteral("导入文件夹时发生了错误, 没有导入任何内容\r\n"),
              [&folder](mp::BranchFiles &files, qint64 parentId, const mp::ImportProgress &progress) {
                  const mp::ImportResult result = files.importFolder(folder, parentId, progress);
                  return std::make_pair(summaryOf(result), result);
              });
}

void TNotebookFileCommands::ImportNotes()
{
    if (!EndEditMode() || !NotebookIsOpen())
        return;
    const QString title = tr("导入其他笔记");
    const QString path = mp::trimmed(dm->prompter().openFile(
        title, QString(), tr("CherryTree, Zim") + QStringLiteral("|*.ctb *.ctd *.ctz *.ctx notebook.zim"),
        folderDialogStart()));
    if (path.isEmpty())
        return;
    RunImport(title, tr("导入笔记时发生了错误, 没有导入任何内容") + QStringLiteral("\r\n"),
              [&path](mp::BranchFiles &files, qint64 parentId, const mp::ImportProgress &progress) {
                  const mp::ImportResult result = files.importNotes(path, parentId, progress);
                  QString summary = tr("导入了 %1 个节点。").arg(result.nodeCount);
                  if (!result.skipped.isEmpty())
                      summary += QStringLiteral("\r\n") + tr("未导入或有改动的内容 %1 项:").arg(result.skipped.size());
                  return std::make_pair(summary, result);
              });
}

void TNotebookFileCommands::RunImport(const QString &title, const QString &failureText, const ImportRun &run)
{
    // Under the selected node, unless it is the recycle bin or inside it:
    // those take no new nodes, so the branch goes to the top level.
    const std::optional<mp::RowId> row = m_links.tree->CurrentNodeRow();
    const TSelectedNodeState selected = m_links.tree->SelectedNodeState();
    const qint64 parentId = row && !selected.insideRecycleBin ? *row : 0;

    QProgressDialog progress(QStringLiteral("正在导入…"), QString(), 0, 0, m_links.mainWindow);
    progress.setWindowTitle(title);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    std::pair<QString, mp::ImportResult> outcome;
    try {
        mp::BranchFiles files = dm->Notebook().Files();
        outcome = run(files, parentId, [&progress](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
        });
    } catch (const mp::Failure &failure) {
        progress.reset();
        dm->prompter().showMessage(failureText + failure.message());
        return;
    }
    progress.reset();
    RefreshAfterImport(parentId);
    dm->prompter().showDetailedMessage(outcome.first, skippedList(outcome.second));
}

void TNotebookFileCommands::RefreshAfterImport(qint64 parentId)
{
    mp::TTreeFrameSide *tree = m_links.tree;
    if (parentId == 0) {
        tree->LoadRootNodes(dm->NotebookPath());
        return;
    }
    // The parent now shows its children, the new branch among them.
    tree->ReloadCurrentBranch();
}

void TNotebookFileCommands::ExportBranch()
{
    if (!EndEditMode())
        return;
    const std::optional<mp::RowId> row = m_links.tree ? m_links.tree->CurrentNodeRow() : std::nullopt;
    if (!row)
        return;
    // The folder exactly as chosen: "out " is another folder than "out".
    const QString folder = dm->prompter().chooseFolder(ExportTitle, folderDialogStart());
    if (folder.isEmpty())
        return;
    try {
        mp::BranchFiles files = dm->Notebook().Files();
        const QString made = files.exportBranch(*row, folder);
        dm->prompter().showMessage(QStringLiteral("已导出到:\r\n") + made);
    } catch (const mp::Failure &failure) {
        dm->prompter().showMessage(QStringLiteral("导出时发生了错误\r\n") + failure.message());
    }
}
