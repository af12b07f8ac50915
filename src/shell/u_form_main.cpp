#include "shell/u_form_main.h"

#include "appearance/readable_colours.h"
#include "appearance/registration.h"
#include "editor/u_frame_SynEditor.h"
#include "options/u_dialog_option.h"
#include "platform/failure.h"
#include "shell/conflict_copy_commands.h"
#include "shell/getting_around_commands.h"
#include "shell/hint_window.h"
#include "shell/command_table.h"
#include "shell/main_window_commands.h"
#include "shell/main_window_keys.h"
#include "shell/node_history_command.h"
#include "shell/damaged_notebook_question.h"
#include "shell/notebook_file_commands.h"
#include "shell/print_export_commands.h"
#include "shell/u_frame_StatusBar.h"
#include "shell/u_frame_Toolbar.h"
#include "shell/window_placement.h"
#include "storage/colour_text.h"
#include "storage/notebook_backup.h"
#include "storage/u_dm.h"
#include "tree/u_Frame_Dir_Sturcture.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QPointer>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// The pane gets an empty layout without margins, to which the constructor later adds the frame so
// that it fills the pane.
QWidget *makePane(const char *name, QWidget *parent)
{
    auto *pane = new QWidget(parent);
    pane->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    return pane;
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    // Labels, buttons and text fields take their text colour from different palette roles, so the
    // three are set together.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

TfrmMain::TfrmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Mintpage"));
    // The commands come first: the toolbar and the menus show them. Their
    // handlers reach the frames only when they run.
    Commands = new TCommandTable(this);
    Commands->AddRows(MainWindowCommandRows(this));
    Commands->SetLayout(MainWindowLayout());
    BuildMenu();
    BuildPanels();

    // The four frames, each filling its pane.
    Toolbar = new TfraToolbar(*Commands, PaneToolbarLayout);
    PaneToolbarLayout->layout()->addWidget(Toolbar);
    DirAndSearch = new TfraDirAndSearch(PaneDirLayout);
    PaneDirLayout->layout()->addWidget(DirAndSearch);
    SynEditor = new TFraSynEditor(PaneSynEditLayout);
    PaneSynEditLayout->layout()->addWidget(SynEditor);
    StatusBar = new TfraStatusBar(PaneStatusBarLayout);
    PaneStatusBarLayout->layout()->addWidget(StatusBar);
    LinkFrames();
    LinkStatusBar();
    FillPopupMenus();

    // Hints of the whole program use the hint window's font.
    TBLHintFont::Install();

    QFont windowFont = font();
    windowFont.setPointSize(9);
    setFont(windowFont);
    setMinimumSize(mp::WindowPlacement::DesignMinimumWidth, mp::WindowPlacement::DesignMinimumHeight);

    PaneToolbarLayout->setFixedHeight(54);
    PaneStatusBarLayout->setFixedHeight(29);
    labeDirStructureText->setFixedHeight(29);
    SpliContainer->setHandleWidth(SplitterWidthFor(dm->ScreenScale));

    labeDirStructureText->clear();
    for (QWidget *control : std::as_const(dm->FontControls)) {
        QFont controlFont = control->font();
        controlFont.setPointSize(9);
        control->setFont(controlFont);
    }

    // Noticed inside a command (the stored notebook's listing below
    // included): the offer follows once that command is over.
    // The open command opens a file twice (checking it, then listing it):
    // one offer for both.
    dm->Notebook().SetDamagedNotice([window = QPointer<TfrmMain>(this)](const QString &path) {
        if (!window || window->m_damageOfferQueued.contains(path))
            return;
        window->m_damageOfferQueued << path;
        QMetaObject::invokeMethod(
            window, [window, path] { window->NotebookDamaged(path); }, Qt::QueuedConnection);
    });

    NotebookPath = mp::trimmed(dm->AppParams.DataBasePathName);
    if (!NotebookPath.isEmpty() && QFileInfo(NotebookPath).isFile()) {
        setWindowTitle(QStringLiteral("KX-Mintpage       ") + NotebookPath);
        LoadRootNodes(NotebookPath);
        // The node the last run left the notebook at stays chosen.
        if (!DirAndSearch->TreePage()->trevBooksDir->currentItem())
            DirAndSearch->TreePage()->MakeFirstNodeCurrent();
    }

    for (QWidget *control : {PaneToolbarLayout, static_cast<QWidget *>(labeDirStructureText),
                             static_cast<QWidget *>(SpliContainer), PaneSynEditLayout, PaneStatusBarLayout})
        mp::RegisterInitialSize(control);

    ApplyWindowColours();
    ApplyWindowFontColor(dm->AppParams.WindowFontColor);
    InstallNotebookFileCommands();
    InstallGettingAroundCommands();
    InstallShortcutKeys();

    // Noticed inside a command: the reload runs once that command is over.
    dm->Notebook().SetReplacedNotice([window = QPointer<TfrmMain>(this)] {
        if (!window || window->m_replacementNoticeQueued)
            return;
        window->m_replacementNoticeQueued = true;
        QMetaObject::invokeMethod(window, &TfrmMain::NotebookReplaced, Qt::QueuedConnection);
    });
}

TfrmMain::~TfrmMain()
{
    if (dm) {
        dm->Notebook().SetReplacedNotice({});
        dm->Notebook().SetDamagedNotice({});
    }
}

void TfrmMain::NotebookReplaced()
{
    // One box at a time: the notice waits until an open message is answered.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(100, this, &TfrmMain::NotebookReplaced);
        return;
    }
    m_replacementNoticeQueued = false;
    dm->prompter().showMessage(tr("笔记本文件已被其他程序替换, 已重新打开 "));
    DirAndSearch->TreePage()->ReloadNotebook();
}

void TfrmMain::NotebookDamaged(const QString &path)
{
    // One box at a time: the offer waits until an open message is answered.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(100, this, [this, path] { NotebookDamaged(path); });
        return;
    }
    m_damageOfferQueued.removeAll(path);
    const QString instead = mp::WayOutOfDamagedNotebook(dm->platform(), path);
    if (!instead.isEmpty())
        Toolbar->OpenDatabaseFile(instead);
}

void TfrmMain::InstallNotebookFileCommands()
{
    NotebookFileLinks links;
    links.mainWindow = this;
    links.toolbar = Toolbar;
    links.tree = DirAndSearch;
    links.editor = SynEditor;
    NotebookFiles = new TNotebookFileCommands(links, this);
    NotebookFiles->InstallStartHint(*Commands);
    NotebookFiles->AcceptDrops(this);
    NodeHistory = new TNodeHistoryCommand({Toolbar, DirAndSearch, SynEditor}, this);
    PrintExport = new TPrintExportCommands({this, DirAndSearch, SynEditor}, this);
    ConflictCopies = new TConflictCopyCommands({this, DirAndSearch, SynEditor}, this);
}

void TfrmMain::InstallGettingAroundCommands()
{
    GettingAroundLinks links;
    links.toolbar = Toolbar;
    links.tree = DirAndSearch;
    links.editor = SynEditor;
    GettingAround = new TGettingAroundCommands(links, this);
    Commands->FillMenu(TCommandSurface::RecentNotebooks, GettingAround->mmi_RecentNotebooks);
    GettingAround->Install(mmi_Files, mmi_Open);
}

void TfrmMain::InstallShortcutKeys()
{
    ShortcutKeys = new TMainWindowKeys(*Commands, this);
    ShortcutKeys->Watch(this);
}

void TfrmMain::BuildMenu()
{
    mm_MF = menuBar();
    mm_MF->setObjectName(QStringLiteral("mm_MF"));
    auto menu = [this](const char *name, const QString &caption, char mnemonic) {
        QMenu *m = mm_MF->addMenu(WithMnemonic(caption, mnemonic));
        m->setObjectName(QLatin1String(name));
        return m;
    };
    auto fill = [this](QMenu *m, TCommandSurface which) {
        Commands->FillMenu(which, m);
        // Their keys work wherever the focus is in the window.
        for (QAction *item : m->actions())
            if (!item->shortcut().isEmpty())
                addAction(item);
    };
    mmi_Files = menu("mmi_Files", tr("文件"), 'F');
    fill(mmi_Files, TCommandSurface::File);
    mmi_Tools = menu("mmi_Tools", tr("工具"), 'T');
    fill(mmi_Tools, TCommandSurface::Tools);
    mmi_OtherSet = menu("mmi_OtherSet", tr("其它设置"), 'S');
    fill(mmi_OtherSet, TCommandSurface::OtherSettings);
    mmi_Help = menu("mmi_Help", tr("帮助"), 'H');
    fill(mmi_Help, TCommandSurface::Help);
    mm_MF->setAccessibleName(tr("菜单栏"));

    // F10 opens the first menu, as on every desktop; the arrows go on from there.
    auto *openMenus = new QAction(this);
    openMenus->setObjectName(QStringLiteral("OpenFirstMenu"));
    openMenus->setShortcut(QKeySequence(Qt::Key_F10));
    connect(openMenus, &QAction::triggered, this, [this] { mm_MF->setActiveAction(mmi_Files->menuAction()); });
    addAction(openMenus);

    auto item = [this](const char *name) { return mm_MF->findChild<QAction *>(QLatin1String(name)); };
    mmi_Open = item("mmi_Open");
    mmi_KeyQuery = item("mmi_KeyQuery");
    mmi_AsciiQuery = item("mmi_AsciiQuery");
    MenuItem1 = item("MenuItem1");
    mmi_Option = item("mmi_Option");
    meniAfterAddEdit = item("meniAfterAddEdit");
    mmi_About = item("mmi_About");
}

void TfrmMain::FillPopupMenus()
{
    Commands->FillMenu(TCommandSurface::NodePopup, DirAndSearch->TreePage()->PopmOperationNode);
    Commands->FillMenu(TCommandSurface::SearchHitPopup, DirAndSearch->SearchPage()->PopmSearchHit);
    Commands->FillMenu(TCommandSurface::EditorReadOnlyPopup, SynEditor->popmEditorReadOnly);
    Commands->FillMenu(TCommandSurface::EditorWritablePopup, SynEditor->popmEditorWritable);
    // The wrap item shows the wrap of the syntax shown and sets it.
    QAction *wrap = Commands->Command(QStringLiteral("EditorWordWrap"));
    wrap->setChecked(SynEditor->WordWrap());
    connect(wrap, &QAction::toggled, SynEditor, &TFraSynEditor::SetWordWrap);
    connect(SynEditor, &TFraSynEditor::WordWrapChanged, wrap, &QAction::setChecked);
    // The preview item shows whether Markdown bodies are previewed and sets it.
    QAction *preview = Commands->Command(QStringLiteral("EditorMarkdownPreview"));
    preview->setChecked(SynEditor->MarkdownPreviewOn());
    connect(preview, &QAction::toggled, SynEditor, &TFraSynEditor::SetMarkdownPreview);
}

// Stacks the toolbar pane, the splitter with tree and editor, the path line and the status bar
// pane from top to bottom. The panes are still empty here; the constructor puts the frames in
// afterwards.
void TfrmMain::BuildPanels()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("paneCentral"));
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);

    PaneToolbarLayout = makePane("PaneToolbarLayout", central);
    layout->addWidget(PaneToolbarLayout);

    SpliContainer = new QSplitter(Qt::Horizontal, central);
    SpliContainer->setObjectName(QStringLiteral("SpliContainer"));
    SpliContainer->setChildrenCollapsible(false);
    SpliContainer->setOpaqueResize(false); // drawn as a pattern while dragging
    PaneDirLayout = makePane("PaneDirLayout", SpliContainer);
    PaneDirLayout->setMinimumWidth(120);
    PaneSynEditLayout = makePane("PaneSynEditLayout", SpliContainer);
    PaneSynEditLayout->setMinimumWidth(120);
    PaneSynEditLayout->setAutoFillBackground(true); // keeps its own colour
    SpliContainer->addWidget(PaneDirLayout);
    SpliContainer->addWidget(PaneSynEditLayout);
    // Silver handles, by palette: a style sheet on the splitter would cut the
    // panes off the window colour style (widgets below a style sheet take the
    // application's palette, not their parent's).
    for (int i = 0; i < SpliContainer->count(); ++i) {
        // QSplitter has one handle per pane and keeps handle 0, which lies before the first pane,
        // hidden. The one the user sees between the panes is handle 1.
        QSplitterHandle *handle = SpliContainer->handle(i);
        QPalette silver = handle->palette();
        silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        handle->setPalette(silver);
        handle->setAutoFillBackground(true);
    }
    // Only the editor's pane has a stretch factor, so when the window is resized the tree keeps
    // its width and the editor takes the difference.
    SpliContainer->setStretchFactor(1, 1);
    // Moves and resizes of the editor pane reach eventFilter(), which keeps the path line below
    // aligned with it.
    PaneSynEditLayout->installEventFilter(this);
    // The factor 1 gives the splitter the spare height; the other rows have none and stay at their
    // own height.
    layout->addWidget(SpliContainer, 1);

    labeDirStructureText = new QLabel(central);
    labeDirStructureText->setObjectName(QStringLiteral("labeDirStructureText"));
    labeDirStructureText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labeDirStructureText->setWordWrap(true);
    labeDirStructureText->setAutoFillBackground(true);
    layout->addWidget(labeDirStructureText);

    PaneStatusBarLayout = makePane("PaneStatusBarLayout", central);
    layout->addWidget(PaneStatusBarLayout);
    setCentralWidget(central);
}

void TfrmMain::LinkFrames()
{
    TreeLinks tree;
    tree.mainWindow = this;
    tree.toolbar = Toolbar;
    tree.editor = SynEditor;
    DirAndSearch->SetLinks(tree);

    EditorLinks editor;
    editor.mainWindow = this;
    editor.tree = DirAndSearch;
    editor.toolbar = Toolbar;
    // The table is asked at the moment of the call, so the editor gets the command's present state
    // and not the one at link time.
    editor.editCommandAvailable = [this] { return Commands->Available(QStringLiteral("EditorEditContent")); };
    SynEditor->SetLinks(editor);

    ToolbarLinks toolbar;
    toolbar.tree = DirAndSearch;
    toolbar.editor = SynEditor;
    toolbar.statusBar = StatusBar;
    toolbar.pane = PaneToolbarLayout;
    Toolbar->SetLinks(toolbar);
}

void TfrmMain::LinkStatusBar()
{
    StatusBarLinks links;
    links.mainWindow = this;
    links.toolbar = Toolbar;
    links.tree = DirAndSearch;
    links.editor = SynEditor;
    StatusBar->SetLinks(links);

    // The editor's wheel steps the status bar's editor font size.
    EditorLinks editor = SynEditor->Links();
    // SetLinks() takes a whole set. Starting from the links already in place keeps the tree,
    // toolbar and main window; a fresh EditorLinks would drop them.
    editor.statusBar = StatusBar;
    SynEditor->SetLinks(editor);
}

void TfrmMain::ShowNodePath(const QString &text)
{
    labeDirStructureText->setText(text);
    // The label has a fixed height, so a long path can be cut off; the tool tip still shows it in
    // full.
    labeDirStructureText->setToolTip(text);
}

bool TfrmMain::EditsNewNodes() const
{
    return meniAfterAddEdit->isChecked();
}

// Puts the tree at the right end and disables it together with the splitter handles, or brings it
// back to the left and enables both. The enabling is done even when the pane is already in its
// place.
void TfrmMain::PlaceTreePane(bool atRight)
{
    QSplitter *splitter = SpliContainer;
    QWidget *pane = PaneDirLayout;
    pane->setEnabled(!atRight);
    const int index = splitter->indexOf(pane);
    const int wanted = atRight ? splitter->count() - 1 : 0;
    if (index >= 0 && index != wanted) {
        // Each pane keeps its width on the other side.
        QHash<QWidget *, int> sizes;
        // Read before the pane moves, because sizes() goes by position. With the tree at 200 and
        // the editor at 800, moving the tree to the right turns 200, 800 into 800, 200.
        const QList<int> old = splitter->sizes();
        for (int i = 0; i < splitter->count(); ++i)
            sizes.insert(splitter->widget(i), old.value(i));
        splitter->insertWidget(wanted, pane);
        QList<int> moved;
        for (int i = 0; i < splitter->count(); ++i)
            moved << sizes.value(splitter->widget(i));
        splitter->setSizes(moved);
    }
    for (int i = 0; i < splitter->count(); ++i)
        splitter->handle(i)->setEnabled(!atRight);
}

void TfrmMain::ApplyStoredWindowScale()
{
    StatusBar->SelectStoredScale(dm->AppParams.WindowScale);
}

void TfrmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        FollowWindowState();
}

void TfrmMain::FollowWindowState()
{
    const Qt::WindowStates state = windowState();
    // Tested first because a minimised window can carry the maximised flag as well. The status bar
    // keeps its entry until the window comes back.
    if (state & Qt::WindowMinimized)
        return;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        StatusBar->ShowFullScreenEntry();
    else
        StatusBar->SelectAppliedScaleEntry();
}

// Comparing with == works for 1.0 and 1.25, which a float holds exactly. Scales in between fall
// through to the last line: 1.1 and 1.4 both give 6, while 1.5 and above give 4.
int TfrmMain::SplitterWidthFor(float screenScale)
{
    if (screenScale == 1.0f)
        return 6;
    if (screenScale == 1.25f)
        return 5;
    if (screenScale >= 1.5f)
        return 4;
    return 6;
}

bool TfrmMain::LoadRootNodes(const QString &path)
{
    return DirAndSearch->LoadRootNodes(path);
}

void TfrmMain::ApplyWindowColours()
{
    // The font colour as drawn: readable on the window's colour.
    const mp::WindowColours colours = mp::WindowColoursInForce();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colours.paper);
    palette.setColor(QPalette::WindowText, colours.text);
    setPalette(palette);
    setAutoFillBackground(true);
}

void TfrmMain::ApplyWindowFontColor(qint32 colour)
{
    const mp::WindowColours colours = mp::ReadableWindowColours(mp::WindowColoursInForce().paper, mp::toQColor(colour));
    if (!colours.text.isValid())
        return;
    // Every control drawn in the font colour is drawn on the window's colour
    // too: a button face or edit field of the toolkit's own colour could be
    // as light as the text.
    for (QWidget *control : std::as_const(dm->FontControls))
        mp::ApplyWindowColours(control, colours);
    // The menu bar and its menus too: left to the system's palette, a dark
    // one draws light captions on the window's light paper, or the other way.
    mp::ApplyWindowColours(mm_MF, colours);
    for (QMenu *menu : mm_MF->findChildren<QMenu *>())
        mp::ApplyWindowColours(menu, colours);
    DirAndSearch->SetTreeColours(colours.paper, colours.text);
    setTextColour(labeDirStructureText, colours.text);
}

void TfrmMain::setVisible(bool visible)
{
    if (visible && !m_placed) {
        m_placed = true;
        // Placed before the window system's window exists: the window manager
        // then puts the frame's corner at Left and Top, as the close reads it
        // back (pos() is the frame's corner, size() the inside). Placed later,
        // a move is taken for the inside's corner while the frame is still
        // unknown, and the window climbs by its title bar on each start.
        const QList<QRect> areas = dm->platform().screen->availableAreas();
        const mp::WindowPlacement placement = mp::WindowPlacement::FromSettings(dm->AppParams).FittedInto(areas);
        // A screen smaller than the designed minimum (a laptop at 150 %)
        // still shows the whole window, the status bar included.
        // The frame is not known yet: room is left for a usual one (a size
        // hint changed once the window exists is not taken everywhere).
        m_area = placement.AreaAmong(areas);
        setMinimumSize(mp::WindowPlacement::MinimumOn(m_area, mp::WindowPlacement::UsualFrame));
        resize(placement.Width, placement.Height);
        move(placement.Left, placement.Top);
    }
    QMainWindow::setVisible(visible);
}

void TfrmMain::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    if (m_frameFitPending && frameGeometry() != geometry()) {
        m_frameFitPending = false;
        FitFrameIntoArea();
    }
}

void TfrmMain::FitFrameIntoArea()
{
    if (!m_area.isValid())
        return;
    // The window system's frame is known once the window is shown: the
    // window with its frame is no larger than the area and lies in it.
    const QRect outer = frameGeometry();
    const QMargins frame(geometry().left() - outer.left(), geometry().top() - outer.top(),
                         outer.right() - geometry().right(), outer.bottom() - geometry().bottom());
    if (outer.width() <= m_area.width() && outer.height() <= m_area.height())
        return;
    const QSize minimum = mp::WindowPlacement::MinimumOn(m_area, frame);
    if (minimum.width() < minimumWidth() || minimum.height() < minimumHeight())
        setMinimumSize(minimum.boundedTo(minimumSize())); // a larger frame than the usual one
    const QSize inside = size().boundedTo(m_area.marginsRemoved(frame).size());
    resize(inside);
    const QSize whole = inside.grownBy(frame);
    move(qBound(m_area.left(), x(), m_area.right() + 1 - whole.width()),
         qBound(m_area.top(), y(), m_area.bottom() + 1 - whole.height()));
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The window manager adds its frame a moment later, and the window
    // moves by it: fitted then (and at once, where there is no such frame).
    m_frameFitPending = true;
    QTimer::singleShot(0, this, &TfrmMain::FitFrameIntoArea);
    Toolbar->StartCommandStateTimer();
    const mp::WindowPlacement placement = mp::WindowPlacement::FromSettings(dm->AppParams);
    ApplyWindowColours();
    SpliContainer->setSizes(placement.SplitterSizes(SpliContainer->width(), PaneSynEditLayout->minimumWidth()));
    DirAndSearch->TreePage()->FocusNotebookTree();
    ApplyStoredWindowScale();
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PaneSynEditLayout && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        FollowEditorLeftEdge();
    // The event is watched and passed on, so the pane still handles its own move or resize.
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::FollowEditorLeftEdge()
{
    // The path text starts where the editor starts.
    const int editorLeft = PaneSynEditLayout->mapTo(centralWidget(), QPoint(0, 0)).x();
    // With the editor's edge at 210 and the label at 4 the margin is 206. When the tree is at the
    // right both are 4 and it becomes 0; qMax() keeps it from going negative.
    labeDirStructureText->setContentsMargins(qMax(0, editorLeft - labeDirStructureText->x()), 0, 0, 0);
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // Typed text is never lost: unsaved changes are saved before anything else.
    if (!SynEditor->SaveBeforeClose()) {
        event->ignore();
        return;
    }
    SynEditor->StopAutoSave();

    DirAndSearch->TreePage()->KeepPlace();
    if (m_writesWindowSettings)
        dm->SaveWindowParams({x(), y(), width(), height(), PaneDirLayout->width()});
    dm->Notebook().Close();
    const mp::CopyOutcome backup = MakeBackup();
    if (!backup && !CloseWithoutBackup(backup.reason)) {
        event->ignore();
        return;
    }
    event->accept();
}

bool TfrmMain::CloseWithoutBackup(const QString &reason)
{
    const QString text = tr(" 您的库文件可以位于 C 盘的权限目录中, 请给库文件目录设置写权限. \r\n") + reason;
    // Nobody may be there to answer when the session ends or the program is
    // told to end: everything typed is saved, so it ends without the copy.
    if (m_closingUnattended) {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        return true;
    }
    // The window stays open unless the user, told why, chooses to close.
    return dm->prompter().confirmChoice(text, tr("关闭, 不备份"), tr("取消"));
}

void TfrmMain::CloseUnattended()
{
    m_closingUnattended = true;
    close();
    m_closingUnattended = false;
}

mp::CopyOutcome TfrmMain::MakeBackup()
{
    const QString notebook = mp::trimmed(dm->NotebookPath());
    if (notebook.isEmpty() || !QFileInfo(notebook).isFile())
        return {true, QString()};
    const mp::CopyOutcome copy = mp::NotebookBackup::Copy(notebook, *dm->platform().clock);
    if (!copy)
        return copy;
    // Older copies beyond the kept number go; the one just made stays.
    mp::NotebookBackup::RemoveOldCopies(notebook, dm->AppParams.DailyBackupsKept, *dm->platform().clock);
    return copy;
}

void TfrmMain::mmi_OptionClick()
{
    const qint32 background = dm->AppParams.WindowBackgroundColor;
    const qint32 font = dm->AppParams.WindowFontColor;
    if (ExecuteOptionDialog() == QDialog::Accepted) {
        const bool backgroundChanged = dm->AppParams.WindowBackgroundColor != background;
        const bool fontChanged = dm->AppParams.WindowFontColor != font;
        if (backgroundChanged || fontChanged) {
            ApplyWindowColours();
            // The trees take the background along with the font colour.
            ApplyWindowFontColor(dm->AppParams.WindowFontColor);
        }
        // The selected node is shown again with the colours now in force.
        // While a body is being edited only its colours change: reading the
        // node again would drop the unsaved edits.
        if (!SynEditor->IsReadOnly())
            SynEditor->ApplySyntax(Toolbar->ChosenSyntax());
        else
            DirAndSearch->ShowSelectionAgain();
    }
    Toolbar->ShowCaptions(dm->AppParams.ToolBarShowCaption);
    Toolbar->RefreshToolbarLayout(dm->AppParams.ToolBarShowCaption, dm->WindowScaleFactor);
    StatusBar->TakeAppearance();
    DirAndSearch->TreePage()->FocusNotebookTree();
}
