#pragma once
// The toolbar: the open-notebook button, the four node commands, the six
// editor commands and the syntax box of the selected document. Its buttons
// are views of the window's commands (TCommandTable); a 200 ms timer
// gathers the facts that decide every command's availability.

#include "appearance/frame_sides.h"
#include "shell/other_commits_watch.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

class QComboBox;
class QLabel;
class QTimer;
class QToolButton;
class TCommandTable;
struct TCommandFacts;

struct ToolbarLinks {
    mp::TTreeFrameSide *tree = nullptr;
    mp::TEditorSide *editor = nullptr;
    mp::TFontSizeControlsSide *statusBar = nullptr;
    QWidget *pane = nullptr; // the main window's pane: its height follows the button layout
};

class TfraToolbar : public QWidget, public mp::TToolbarFrameSide {
    Q_OBJECT
public:
    // The buttons show the commands the table places on the toolbar, in its order.
    explicit TfraToolbar(TCommandTable &commands, QWidget *parent = nullptr);

    void SetLinks(const ToolbarLinks &links);

    QToolButton *spebOpenDatabase = nullptr;
    QToolButton *spebAddSameLevelNode = nullptr;
    QToolButton *spebAddSubNode = nullptr;
    QToolButton *spebChangeNodeNameSyntax = nullptr;
    QToolButton *spebMoveNodeToRecycle = nullptr;
    QToolButton *spebEditorTextFind = nullptr;
    QToolButton *spebEditorReplace = nullptr;
    QToolButton *spebEditorToEnglishPunctuation = nullptr;
    QToolButton *spebEditorRemoveLines = nullptr;
    QToolButton *spebEditorEditContent = nullptr;
    QToolButton *spebEditorSaveContent = nullptr;
    QLabel *labeDocSyntax = nullptr;
    QComboBox *combNodeSyntax = nullptr;
    QTimer *TimeControlMenu = nullptr;
    // Each tick of TimeControlMenu also looks, now and then, for commits of
    // other programs into the notebook.
    TOtherCommitsWatch OtherCommits;

    // The pictures of the buttons at 21, 28 and 36 pixels, by image index;
    // the window scale chooses the list in use.
    QList<QPixmap> il_MF_1K_21;
    QList<QPixmap> il_MF_2K_28;
    QList<QPixmap> il_MF_4K_36;

    // Stage of the open command in progress.
    int OpenDatabaseStep = 0;

    // Every button of the toolbar, left to right.
    QList<QToolButton *> Buttons() const;
    // The open button and the four node buttons take their pictures from
    // this list (the editor buttons keep theirs).
    void UseNodeButtonImages(const QList<QPixmap> &list);
    // Captions under the pictures, or the pictures alone.
    void ShowCaptions(bool show);
    // Sizes the buttons and the pane for the caption mode and the window
    // scale factor.
    void RefreshToolbarLayout(bool showCaptions, float factor) override;

    // Opens a chosen notebook file: ends edit mode, checks the file, lists
    // its tree and stores its absolute path for the next start. False when
    // the file was rejected or the pending edit could not be saved.
    bool OpenDatabaseFile(const QString &path) override;
    QWidget *FrameWidget() override { return this; }
    // Where the notebook file dialogs start: the open notebook's folder, else
    // the profile folder.
    static QString NotebookDialogFolder();

    // Ends edit mode as closing the window does: pending changes are saved
    // first. False, with edit mode kept, when the save wrote nothing (its
    // message has been shown).
    bool EndEditing();

    // What the editor and the tree ask (see mp::TToolbarSide).
    QString ChosenSyntax() const override;
    void ShowSyntax(const QString &syntax) override;
    void FocusSyntaxBox() override;
    void SetEditing(bool editing) override;

    // The 200 ms timer that keeps the commands' states, from the moment the
    // main window shows.
    void StartCommandStateTimer();
    // The node buttons' pictures for a window scale in percent.
    void UseNodeButtonImagesForScale(int percent) override;

public slots:
    void spebOpenDatabaseClick();
    void combNodeSyntaxChange();
    void TimeControlMenuTimer();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AddButtons();
    QToolButton *ButtonNamed(const char *name) const;
    void PlaceSyntaxBox();
    void SetButtonImage(QToolButton *button, const QList<QPixmap> &list);
    void ApplyCommandStates();
    TCommandFacts GatherFacts() const;

    TCommandTable &m_commands;
    QList<QToolButton *> m_buttons;
    ToolbarLinks m_links;
    QWidget *m_syntaxPanel = nullptr;
};
