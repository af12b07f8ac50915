/*
 * Builds a row of command buttons and a syntax box, keeps the commands' availability current and
 * opens notebook files. The buttons come from the command table; SetLinks later connects the tree,
 * the editor, the status bar and the pane. Once the timer is started, each tick gathers facts from
 * the tree and the editor and hands them to the table and the status bar; pop-up menus and the
 * table's refresh take the same path. Opening a notebook ends the edit first, then opens, checks
 * and lists the file, and stores its path last.
 */
#include "shell/u_frame_Toolbar.h"

#include "appearance/registration.h"
#include "platform/failure.h"
#include "shell/command_table.h"
#include "shell/toolbar_pictures.h"
#include "storage/notebook_files.h"
#include "storage/step_message.h"
#include "storage/u_dm.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QCoreApplication>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

using mp::Failure;

namespace {

// A path that names nothing (a stale launcher or list): not a format fault.
QString missingNotebookMessage(const QString &path)
{
    // A free function has no tr(), so the class's translation context is named by hand.
    return QCoreApplication::translate("TfraToolbar", "笔记本文件不存在: %1").arg(path);
}

QString longPathMessage()
{
    return QCoreApplication::translate("TfraToolbar", " 你打开的数据库文件所处的文件夹的层次太多了,    \r\n"
                                                      " 目录名称的总长度超过了 400 个字符的限定长度，  \r\n"
                                                      " 原因可能是你的文件夹名称过长所超成的, 很抱歉， \r\n"
                                                      " 下次程序启动时将不会自动的打开这个数据库文件. ");
}

} // namespace

TfraToolbar::TfraToolbar(TCommandTable &commands, QWidget *parent) : QWidget(parent), m_commands(commands)
{
    setObjectName(QStringLiteral("fraToolbar"));
    setAccessibleName(tr("工具栏"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    AddButtons();
    spebEditorSaveContent->setEnabled(false);

    il_MF_1K_21 = ToolbarPictureList(ToolbarPictureSize1K);
    il_MF_2K_28 = ToolbarPictureList(ToolbarPictureSize2K);
    il_MF_4K_36 = ToolbarPictureList(ToolbarPictureSize4K);
    for (QToolButton *button : Buttons())
        SetButtonImage(button, il_MF_1K_21);
    // Without a data module the captions are shown.
    ShowCaptions(dm ? dm->AppParams.ToolBarShowCaption : true);

    m_syntaxPanel = new QWidget(this);
    m_syntaxPanel->setObjectName(QStringLiteral("paneNodeSyntax"));
    labeDocSyntax = new QLabel(tr("文档语法:"), m_syntaxPanel);
    labeDocSyntax->setObjectName(QStringLiteral("labeDocSyntax"));
    combNodeSyntax = new QComboBox(m_syntaxPanel);
    combNodeSyntax->setObjectName(QStringLiteral("combNodeSyntax"));
    combNodeSyntax->setAccessibleName(tr("文档语法"));
    combNodeSyntax->setEditable(false);
    combNodeSyntax->setMaxVisibleItems(10);
    combNodeSyntax->setMinimumWidth(110);
    combNodeSyntax->setContextMenuPolicy(Qt::PreventContextMenu);
    // The box is watched for keys to swallow, the panel for resizes, which do not reach the
    // toolbar's own resizeEvent when only the panel changes size.
    combNodeSyntax->installEventFilter(this);
    m_syntaxPanel->installEventFilter(this);
    layout->addWidget(m_syntaxPanel, 1);

    TimeControlMenu = new QTimer(this);
    TimeControlMenu->setObjectName(QStringLiteral("TimeControlMenu"));
    TimeControlMenu->setInterval(200);
    // TimeControlMenuTimer handles a Failure or a standard exception itself, so the watch for
    // other commits still gets its tick after a failed refresh.
    connect(TimeControlMenu, &QTimer::timeout, this, [this] {
        TimeControlMenuTimer();
        OtherCommits.Tick();
    });

    combNodeSyntax->clear();
    // Stays disabled until SetEditing(true), since a syntax can be chosen only during an edit.
    combNodeSyntax->setEnabled(false);
    if (dm)
        combNodeSyntax->addItems(dm->SyntaxNames);
    // Adding items to an empty box selects the first one; -1 clears that, so no syntax shows
    // before a document does.
    combNodeSyntax->setCurrentIndex(-1);
    // Only a choice by the user counts as a change; loads set the box silently.
    connect(combNodeSyntax, &QComboBox::activated, this, &TfraToolbar::combNodeSyntaxChange);

    // Runs last, when all buttons and the syntax box exist as children of the toolbar.
    mp::RegistrationExceptions exceptions;
    exceptions.collectToolbarButtons = true;
    mp::RunRegistrationWalks(this, exceptions);
}

void TfraToolbar::AddButtons()
{
    // The constructor must have set the horizontal layout before this call; the cast does not
    // check it.
    auto *layout = static_cast<QHBoxLayout *>(this->layout());
    for (const TLayoutEntry &entry : m_commands.Layout(TCommandSurface::Toolbar)) {
        if (entry.IsSeparator()) {
            layout->addSpacing(12); // between the groups
            continue;
        }
        QToolButton *button = m_commands.MakeButton(entry.command, this);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        layout->addWidget(button);
        m_buttons.append(button);
    }
    // The members are only shortcuts into m_buttons, found by object name. The constructor uses
    // spebEditorSaveContent right after this, so the table's toolbar layout has to contain these
    // commands.
    spebOpenDatabase = ButtonNamed("spebOpenDatabase");
    spebAddSameLevelNode = ButtonNamed("spebAddSameLevelNode");
    spebAddSubNode = ButtonNamed("spebAddSubNode");
    spebChangeNodeNameSyntax = ButtonNamed("spebChangeNodeNameSyntax");
    spebMoveNodeToRecycle = ButtonNamed("spebMoveNodeToRecycle");
    spebEditorTextFind = ButtonNamed("spebEditorTextFind");
    spebEditorReplace = ButtonNamed("spebEditorReplace");
    spebEditorToEnglishPunctuation = ButtonNamed("spebEditorToEnglishPunctuation");
    spebEditorRemoveLines = ButtonNamed("spebEditorRemoveLines");
    spebEditorEditContent = ButtonNamed("spebEditorEditContent");
    spebEditorSaveContent = ButtonNamed("spebEditorSaveContent");
}

// Compares object names one by one. An unknown name stops a debug build at the assertion and gives
// null in a release build.
QToolButton *TfraToolbar::ButtonNamed(const char *name) const
{
    for (QToolButton *button : m_buttons)
        if (button->objectName() == QLatin1String(name))
            return button;
    Q_ASSERT_X(false, "TfraToolbar::ButtonNamed", name);
    return nullptr;
}

void TfraToolbar::SetLinks(const ToolbarLinks &links)
{
    m_links = links;
    OtherCommits.SetTree(m_links.tree);
    // A pop-up menu shows the states of this moment, not of the last tick.
    if (m_links.tree)
        m_links.tree->WhenCommandMenuShows(this, [this] { TimeControlMenuTimer(); });
    if (m_links.editor)
        m_links.editor->WhenCommandMenuShows(this, [this] { TimeControlMenuTimer(); });
    // A gated command decides on the states of the moment it runs.
    m_commands.SetRefresh([this] { TimeControlMenuTimer(); });
}

bool TfraToolbar::EndEditing()
{
    mp::TEditorSide *editor = m_links.editor;
    // Having no edit to end counts as success, so callers simply go on.
    if (!editor || editor->IsReadOnly())
        return true;
    if (!editor->SaveBeforeClose())
        return false;
    editor->LeaveEditMode();
    return true;
}

QList<QToolButton *> TfraToolbar::Buttons() const
{
    return m_buttons;
}

// The list decides only the size: the icon itself is drawn from the image index. Changing from
// il_MF_1K_21 to il_MF_2K_28 therefore keeps the same icon and shows it at 28 instead of 21
// pixels. An index outside the list yields a null picture with size 0 x 0.
void TfraToolbar::SetButtonImage(QToolButton *button, const QList<QPixmap> &list)
{
    const int index = button->property("imageIndex").toInt();
    const QPixmap picture = list.value(index);
    // Drawn for the screen's pixels; the list gives its size on the toolbar.
    const QIcon icon = ToolbarIcon(index);
    // The picture is the command's: the button shows its command's.
    if (QAction *command = button->defaultAction())
        command->setIcon(icon);
    else
        button->setIcon(icon);
    button->setIconSize(picture.size());
}

void TfraToolbar::UseNodeButtonImages(const QList<QPixmap> &list)
{
    for (QToolButton *button :
         {spebOpenDatabase, spebAddSameLevelNode, spebAddSubNode, spebChangeNodeNameSyntax, spebMoveNodeToRecycle})
        SetButtonImage(button, list);
}

void TfraToolbar::ShowCaptions(bool show)
{
    for (QToolButton *button : Buttons())
        button->setToolButtonStyle(show ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}

void TfraToolbar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PlaceSyntaxBox();
}

// The panel has no layout, so the label and the box are placed by hand, each centred vertically.
// QRect::right() is the last pixel inside the label, hence the + 1 before the gap of 3: a label 60
// wide ends at 59 and the box starts at 63.
void TfraToolbar::PlaceSyntaxBox()
{
    labeDocSyntax->adjustSize();
    const int panelHeight = m_syntaxPanel->height();
    labeDocSyntax->move(0, (panelHeight - labeDocSyntax->height()) / 2);
    combNodeSyntax->resize(combNodeSyntax->sizeHint().width(), combNodeSyntax->sizeHint().height());
    combNodeSyntax->move(labeDocSyntax->geometry().right() + 1 + 3, (panelHeight - combNodeSyntax->height()) / 2);
}

bool TfraToolbar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == combNodeSyntax && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true swallows these keys before the box sees them; the other keys pass
        // through.
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Delete)
            return true;
    }
    if (watched == m_syntaxPanel && event->type() == QEvent::Resize)
        PlaceSyntaxBox();
    return QWidget::eventFilter(watched, event);
}

void TfraToolbar::combNodeSyntaxChange()
{
    // Only an edit changes a body's syntax; browse mode keeps the stored one.
    if (!m_links.editor || m_links.editor->IsReadOnly())
        return;
    // A new syntax counts as a change to the document even when its text is untouched.
    m_links.editor->SetModified(true);
    m_links.editor->ApplySyntax(mp::trimmed(combNodeSyntax->currentText()));
}

void TfraToolbar::TimeControlMenuTimer()
{
    QString failureText;
    try {
        ApplyCommandStates();
        return;
    } catch (const Failure &failure) {
        failureText = failure.message();
    } catch (const std::exception &error) {
        failureText = QString::fromUtf8(error.what());
    }
    // One box per failure: no further ticks pile up behind it.
    const bool running = TimeControlMenu->isActive();
    // Restarted below only if it was running: a menu or a command may call this before
    // StartCommandStateTimer, and a failure then must not start the ticks early.
    TimeControlMenu->stop();
    dm->prompter().showMessage(tr("在例程 TfraToolbar.TimeControlMenuTimer 中发生了错误 \r\n") + failureText);
    if (running)
        TimeControlMenu->start();
}

// Needs the tree and the editor linked, which ApplyCommandStates checks first. With no node
// selected the remaining facts keep their defaults and the editor is not asked.
TCommandFacts TfraToolbar::GatherFacts() const
{
    TCommandFacts facts;
    facts.node = m_links.tree->SelectedNodeState();
    if (!facts.node.selected)
        return facts;
    mp::TEditorSide *editor = m_links.editor;
    facts.readOnly = editor->IsReadOnly();
    facts.hasText = editor->HasNonBlankText(); // never a copy of the body: this runs every tick
    facts.showsSelectedNode = editor->ShowsSelectedNode();
    facts.hasRow = m_links.tree->CurrentNodeRow().has_value();
    return facts;
}

void TfraToolbar::ApplyCommandStates()
{
    if (!m_links.tree || !m_links.editor)
        return;
    // One set of facts serves both the commands and the status bar, so the two cannot disagree
    // within a tick. The tree's font control needs a selected node, the editor's also needs text
    // that is not blank.
    const TCommandFacts facts = GatherFacts();
    m_commands.Apply(facts);
    if (m_links.statusBar)
        m_links.statusBar->SetFontSizeControlsEnabled(facts.node.selected, facts.node.selected && facts.hasText);
}

void TfraToolbar::RefreshToolbarLayout(bool showCaptions, float factor)
{
    if (!dm)
        return;
    const int w = dm->platform().screen->primarySize().width();
    QWidget *pane = m_links.pane;
    auto setPaneHeight = [pane](int height) {
        if (pane)
            pane->setFixedHeight(height);
    };
    // Sizes depend on the primary screen's width. With captions, a 1920 wide screen at factor 1.25
    // gives int(52 * 1.25) = 65 pixels a side, and 3840 at 1.5 gives 114. Widths outside the
    // ranges, such as 1366 or 3805, leave the size and the pane as they are.
    for (QWidget *control : std::as_const(dm->ToolbarButtons)) {
        auto *button = qobject_cast<QToolButton *>(control);
        if (!button)
            continue;
        if (showCaptions) {
            int side = 0;
            if (w >= 1600 && w <= 3800)
                side = int(52 * factor);
            else if (w >= 3810 && w <= 9000)
                side = int(76 * factor);
            if (side > 0) {
                // The buttons fill the pane's height (also after square buttons).
                button->setFixedSize(side, side);
                setPaneHeight(side);
            }
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        } else {
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
            if (w >= 1600 && w <= 1920)
                setPaneHeight(22);
            else if (w >= 1921 && w <= 3800)
                setPaneHeight(42);
            else if (w >= 3810 && w <= 9000)
                setPaneHeight(dm->WindowScaleFactor <= 1.25f ? 36 : dm->WindowScaleFactor <= 1.75f ? 46 : 56);
            // Square buttons: the toolbar fills its pane, so the pane's height is theirs.
            const int side = pane ? pane->height() : button->height();
            button->setFixedSize(side, side);
        }
    }
}

QString TfraToolbar::ChosenSyntax() const
{
    return mp::trimmed(combNodeSyntax->currentText());
}

void TfraToolbar::ShowSyntax(const QString &syntax)
{
    // The box offers only the syntax names; anything else leaves it empty.
    // Showing is no choice: the body's syntax stays as stored.
    const QSignalBlocker quiet(combNodeSyntax);
    // MatchFixedString ignores case, so "sql" finds "SQL". No match gives -1, which clears the
    // selection.
    combNodeSyntax->setCurrentIndex(combNodeSyntax->findText(mp::trimmed(syntax), Qt::MatchFixedString));
}

void TfraToolbar::FocusSyntaxBox()
{
    combNodeSyntax->setFocus();
}

void TfraToolbar::SetEditing(bool editing)
{
    combNodeSyntax->setEnabled(editing);
    spebOpenDatabase->setEnabled(!editing);
}

void TfraToolbar::StartCommandStateTimer()
{
    TimeControlMenu->start();
}

// The limits are inclusive: 125 still takes the 21 pixel list, 150 and 175 the 28 pixel list, 176
// the 36 pixel list. The pane heights without captions on wide screens change at the same two
// scales.
void TfraToolbar::UseNodeButtonImagesForScale(int percent)
{
    if (percent <= 125)
        UseNodeButtonImages(il_MF_1K_21);
    else if (percent <= 175)
        UseNodeButtonImages(il_MF_2K_28);
    else
        UseNodeButtonImages(il_MF_4K_36);
}

void TfraToolbar::spebOpenDatabaseClick()
{
    // Another notebook never replaces the one being edited under the edit.
    if (!EndEditing())
        return;
    const QString path = dm->prompter().openFile(tr("打开数据文件"), QStringLiteral(".db"), QStringLiteral("db|*.db"),
                                                 NotebookDialogFolder());
    if (mp::trimmed(path).isEmpty())
        return;
    OpenDatabaseFile(path);
}

QString TfraToolbar::NotebookDialogFolder()
{
    return mp::notebookDialogFolder(dm->NotebookPath(), dm->platform().environment->profileFolder());
}

// OpenDatabaseStep records how far the opening got: 1 while the file is opened, checked and
// listed, 2 while its path is stored, 3 when the path is too long to store. The handler uses it to
// pick the message and to decide whether to go back to the former notebook.
bool TfraToolbar::OpenDatabaseFile(const QString &chosen)
{
    const QString trimmedPath = mp::trimmed(chosen);
    if (trimmedPath.isEmpty())
        return false;
    if (!EndEditing())
        return false;
    // Stored for the next start, which may run in another folder.
    const QString path = QDir::cleanPath(QFileInfo(trimmedPath).absoluteFilePath());
    // The notebook the tree shows now; a rejected file must not take its place.
    const QString shown = dm->NotebookPath();
    OpenDatabaseStep = 0;
    // Checked before anything is opened, so the notebook on show needs no restoring here.
    if (!QFileInfo::exists(path)) {
        dm->prompter().showMessage(missingNotebookMessage(path));
        return false;
    }
    try {
        OpenDatabaseStep = 1;
        // SQLite would create a missing file; a notebook is never created here.
        if (!QFileInfo(path).isFile())
            throw Failure(QStringLiteral("unable to open database file: ") + path);
        dm->Notebook().Open(path);
        dm->Notebook().CheckFile();

        m_links.tree->LoadRootNodes(path);
        // Set only after the tree has loaded, so a refused file leaves the former path in place.
        dm->AppParams.DataBasePathName = path;

        // Too long to be stored: the notebook is open, only the next start
        // will not find it.
        if (path.toUtf8().size() >= 400) {
            OpenDatabaseStep = 3;
            dm->prompter().showMessage(longPathMessage());
            return true;
        }
        OpenDatabaseStep = 2;
        dm->StoreAppParam(&TAppParams::DataBasePathName, path);
        return true;
    } catch (const Failure &failure) {
        // Built at the first failure and then kept, so its texts stay in the language in force at
        // that moment.
        static const mp::StepMessages messages{{{1, tr("文件格式不正确或是打开的不是一个库文件\r\n")},
                                                {2, tr("执行更新数据库的路径和名称的命令发生了错误\r\n")}},
                                               tr("发生了其它错误 \r\n"),
                                               true};
        // Back to the notebook on show, so no command writes to the refused file.
        if (OpenDatabaseStep == 1)
            dm->Notebook().ReturnTo(shown);
        mp::ShowStepMessage(dm->prompter(), messages, OpenDatabaseStep, failure.message());
        return false;
    }
}
