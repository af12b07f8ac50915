#pragma once
// The main window: toolbar above, notebook tree left, editor right, path
// label and status bar below, the main menu, and what happens at close
// (settings written back, notebook closed, daily backup made).

#include "appearance/frame_sides.h"
#include "storage/notebook_copy.h"

#include <QMainWindow>
#include <QRect>
#include <QStringList>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class TCommandTable;
class TFraSynEditor;
class TfraDirAndSearch;
class TfraStatusBar;
class TfraToolbar;
class TGettingAroundCommands;
class TMainWindowKeys;
class TNodeHistoryCommand;
class TPrintExportCommands;
class TConflictCopyCommands;
class TNotebookFileCommands;

class TfrmMain : public QMainWindow, public mp::TMainWindowSide {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    // Panels.
    QWidget *PaneToolbarLayout = nullptr;
    QWidget *PaneStatusBarLayout = nullptr;
    QLabel *labeDirStructureText = nullptr;
    QWidget *PaneDirLayout = nullptr;
    QSplitter *SpliContainer = nullptr;
    QWidget *PaneSynEditLayout = nullptr;

    // Main menu.
    QMenuBar *mm_MF = nullptr;
    QMenu *mmi_Files = nullptr;
    QAction *mmi_Open = nullptr;
    QMenu *mmi_Tools = nullptr;
    QAction *mmi_KeyQuery = nullptr;
    QAction *mmi_AsciiQuery = nullptr;
    QAction *MenuItem1 = nullptr;
    QAction *mmi_Option = nullptr;
    QMenu *mmi_OtherSet = nullptr;
    QAction *meniAfterAddEdit = nullptr;
    QMenu *mmi_Help = nullptr;
    QAction *mmi_About = nullptr;

    // Every command of the window; buttons, menu items and keys show them.
    TCommandTable *Commands = nullptr;

    // Frames.
    TfraToolbar *Toolbar = nullptr;
    TfraDirAndSearch *DirAndSearch = nullptr;
    TFraSynEditor *SynEditor = nullptr;
    TfraStatusBar *StatusBar = nullptr;

    // New notebook, demo notebook, folder import and branch export.
    TNotebookFileCommands *NotebookFiles = nullptr;
    TNodeHistoryCommand *NodeHistory = nullptr;      // "历史版本…" in the node and hit pop-up menus
    TConflictCopyCommands *ConflictCopies = nullptr; // "合并冲突副本…" and the notice of a copy
    TPrintExportCommands *PrintExport = nullptr;     // printing, PDF and HTML of a node or branch

    // Jumping to a node and the recent notebooks.
    TGettingAroundCommands *GettingAround = nullptr;

    // The shortcut keys of the window.
    TMainWindowKeys *ShortcutKeys = nullptr;

    // The notebook opened at start-up, trimmed.
    QString NotebookPath;
    bool m_replacementNoticeQueued = false;
    QStringList m_damageOfferQueued; // the damaged notebooks whose offer is on its way

    bool LoadRootNodes(const QString &path);
    void ApplyWindowFontColor(qint32 colour);
    // Splitter width for a screen scale (pixels per inch / 96).
    static int SplitterWidthFor(float screenScale);

    void setVisible(bool visible) override;

    // The normal close when nobody may be there to answer (the session ends,
    // the program is told to end): a failed backup asks nothing.
    void CloseUnattended();
    // A run that nobody sees (a screenshot) leaves the stored window
    // settings as they are: its window was never placed by the user.
    void KeepStoredWindowSettings() { m_writesWindowSettings = false; }

    // What the frames ask (see mp::TMainWindowSide).
    QWidget *MainWidget() override { return this; }
    void ShowNodePath(const QString &text) override;
    void PlaceTreePane(bool atRight) override;
    bool EditsNewNodes() const override;

public slots:
    // Runs the options dialog, then shows what it changed.
    void mmi_OptionClick();

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    // Once the frame is known: the framed window fits the area it was placed on.
    void FitFrameIntoArea();
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Another program put another file at the notebook's path; the notebook
    // has been opened afresh: tell the user once and show the new tree.
    void NotebookReplaced();
    // SQLite found the notebook at `path` damaged in a command now over:
    // the ways out are offered, and the notebook chosen instead opened.
    void NotebookDamaged(const QString &path);
    void BuildMenu();
    void BuildPanels();
    void LinkFrames();
    void FillPopupMenus();
    void LinkStatusBar();
    void ApplyStoredWindowScale();
    void FollowWindowState();
    void ApplyWindowColours();
    void FollowEditorLeftEdge();
    void InstallNotebookFileCommands();
    void InstallGettingAroundCommands();
    void InstallShortcutKeys();
    mp::CopyOutcome MakeBackup();
    // Asked when the backup at close failed: true to close all the same.
    bool CloseWithoutBackup(const QString &reason);

    bool m_closingUnattended = false;
    bool m_writesWindowSettings = true;
    bool m_placed = false;
    QRect m_area;                   // the screen area the window was placed on
    bool m_frameFitPending = false; // until the window system's frame is known
    bool m_shownOnce = false;
};
