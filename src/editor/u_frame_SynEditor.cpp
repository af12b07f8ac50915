/*
 * Hosts the content editor with its Markdown preview and the same-title list, and switches it
 * between browsing and editing. ShowBody puts a text into the control and records its origin, the
 * row it was read from; saving goes to that row and is refused without one. Editing begins in
 * meniReadOnlyEditClick and ends in LeaveEditMode, which SaveAndLeaveEditMode calls once the text
 * is saved. In between, a timer saves through the same writeBody as the user's command. The links
 * to tree, toolbar, status bar and main window may each be null.
 */
#include "editor/u_frame_SynEditor.h"

#include "appearance/typed_keys.h"
#include "appearance/registration.h"
#include "appearance/repaint_suspension.h"
#include "editor/content_editor_control.h"
#include "editor/markdown_preview.h"
#include "editor/same_title_entry.h"
#include "platform/platform.h"
#include "storage/colour_text.h"
#include "storage/editor_view_settings.h"
#include "storage/node_data.h"
#include "storage/notebook_statements.h"
#include "storage/u_dm.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// These texts are only marked for translation here and looked up by tr() where they are used, so
// the context named in each must stay the class name.
const char *const MsgSelectItem = QT_TRANSLATE_NOOP("TFraSynEditor", " 请先在左侧目录列表中选择一条项目 ");
const char *const MsgBinNotEditable = QT_TRANSLATE_NOOP("TFraSynEditor", "文档回收站 节点不可编辑 ");
const char *const MsgChooseSyntax = QT_TRANSLATE_NOOP("TFraSynEditor", " 选择一个文档语法 ");
const char *const MsgSaveFailed = QT_TRANSLATE_NOOP("TFraSynEditor", " 对编辑器中修改后的内容进行保存时发生了错误 ");
const char *const MsgNotSelectedNodesText =
    QT_TRANSLATE_NOOP("TFraSynEditor", " 编辑器中显示的不是所选节点的内容, 请重新选择该节点后再编辑 ");
const char *const MsgRowGone =
    QT_TRANSLATE_NOOP("TFraSynEditor", "内容所属的节点已不在笔记本文件中 (文件可能已被其他程序替换), "
                                       "内容没有保存, 仍在编辑器中; 可以用「复制全部内容」取出");
const char *const MsgRowIsAnotherNode =
    QT_TRANSLATE_NOOP("TFraSynEditor", "笔记本文件中这个位置已是另一个节点 (文件可能已被其他程序替换), "
                                       "内容没有保存, 仍在编辑器中; 可以用「复制全部内容」取出");
const char *const MsgCloseWithoutSaving =
    QT_TRANSLATE_NOOP("TFraSynEditor", "编辑器中的内容所属的节点已不在笔记本文件中, 内容无法保存。\r\n"
                                       "不保存就关闭, 这些内容将丢失; 取消后可以先复制内容");
const char *const MsgCloseUnsaved =
    QT_TRANSLATE_NOOP("TFraSynEditor", "编辑器中的内容没有保存到笔记本文件中。\r\n"
                                       "不保存就关闭, 这些内容将丢失; 取消后可以先复制内容");
const char *const MsgNoOrigin =
    QT_TRANSLATE_NOOP("TFraSynEditor", "编辑器中的内容不是从笔记本的节点读出的, 没有可以保存到的位置");
const char *const MsgBodyChanged =
    QT_TRANSLATE_NOOP("TFraSynEditor", "这个节点的内容在打开之后已被其他程序修改。\r\n"
                                       "覆盖: 用编辑器中的内容覆盖它; 取消: 不保存, 继续编辑");
const char *const PathCaption = QT_TRANSLATE_NOOP("TFraSynEditor", "目录结构:  ");
const char *const MsgBrowseTyping = QT_TRANSLATE_NOOP("TFraSynEditor", "按 Ctrl+E 或点击「编辑内容」开始编辑");

// Drops typed characters in the same-title list (no keyboard search).
class DropTypedKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Returning true ends the event here, before the list can search for the character.
            // Characters below code 32, such as those of Enter and Escape, go on to the list.
            if (mp::typesCharacter(key) && key->text().at(0).unicode() >= 32)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// What the frame remembers between calls. The edit mode goes together with the control's read-only
// flag, and both change in meniReadOnlyEditClick and LeaveEditMode.
class TFraSynEditor::Private {
public:
    TSynEditContent *editor = nullptr;
    QSplitter *listSplitter = nullptr;
    QSplitter *previewSplitter = nullptr; // the code view and the Markdown preview beside it
    QTimer *previewTimer = nullptr;       // the preview follows the text after a pause
    bool editMode = false;
    // Set from the moment a take-back is queued until it runs, so several changes in a row queue
    // just one.
    bool revertQueued = false;
    // Empty for a text that was set without a row; such a text can be neither edited nor saved.
    std::optional<mp::BodyOrigin> origin; // where the text was read from
    // While this is set the timer keeps ticking but saves nothing, so the question is not repeated
    // every 30 seconds. A save by the user or a new start of editing clears it.
    bool autoSaveHeld = false;            // the user chose not to overwrite another program's body
    // Selects the wording of the question in SaveBeforeClose.
    bool rowLost = false;                 // the last save found its row gone or another node
    bool writeFailed = false;             // the last save wrote nothing (a failure, or the user said not to)
    bool typingHintShown = false;         // for the body shown now
    mp::EditStretch stretch;              // which saves of this editing keep the body they replace
    bool leavingEditMode = false;         // the save running ends the editing
};

TFraSynEditor::TFraSynEditor(QWidget *parent) : QWidget(parent), d(new Private)
{
    setObjectName(QStringLiteral("FraSynEditor"));
    // The frame keeps its own font instead of following its parent's.
    QFont own = font();
    // Setting family and size, even to the values they have, marks both as explicitly chosen, and
    // Qt then no longer replaces them when a parent's font changes.
    own.setFamily(own.family());
    own.setPointSizeF(own.pointSizeF());
    setFont(own);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    d->listSplitter = new QSplitter(Qt::Vertical, this);
    d->listSplitter->setChildrenCollapsible(false);
    // A widget created with a splitter as its parent is added to it at once, so the order of
    // creation is the order on screen: editor left of preview, and this splitter above the list.
    d->previewSplitter = new QSplitter(Qt::Horizontal, d->listSplitter);
    d->previewSplitter->setObjectName(QStringLiteral("spliMarkdownPreview"));
    d->previewSplitter->setChildrenCollapsible(false);
    d->editor = new TSynEditContent(d->previewSplitter);
    SynEditContent = d->editor;
    SynEditContent->setAccessibleName(tr("节点内容"));
    MarkdownPreview = new TMarkdownPreview(d->previewSplitter);
    MarkdownPreview->setAccessibleName(tr("Markdown 预览"));
    MarkdownPreview->hide();
    d->previewTimer = new QTimer(this);
    // Every start() begins the 250 ms anew, so during steady typing the preview waits until the
    // keys rest that long.
    d->previewTimer->setSingleShot(true);
    d->previewTimer->setInterval(250);
    connect(d->previewTimer, &QTimer::timeout, this, &TFraSynEditor::RefreshMarkdownPreview);
    lisbMultipleItems = new QListWidget(d->listSplitter);
    lisbMultipleItems->setObjectName(QStringLiteral("lisbMultipleItems"));
    lisbMultipleItems->setAccessibleName(tr("同名节点"));
    lisbMultipleItems->installEventFilter(new DropTypedKeys(lisbMultipleItems));
    // Extra height goes to the editor; the list keeps its own.
    d->listSplitter->setStretchFactor(0, 1);
    d->listSplitter->setStretchFactor(1, 0);
    // Handle 1 is the bar between the first and the second widget, so the list must already have
    // been added.
    SpliMultipleItems = d->listSplitter->handle(1);
    SpliMultipleItems->setObjectName(QStringLiteral("SpliMultipleItems"));
    layout->addWidget(d->listSplitter, 1);

    paneDocImages = new QWidget(this);
    paneDocImages->setObjectName(QStringLiteral("paneDocImages"));
    auto *images = new QHBoxLayout(paneDocImages);
    images->addWidget(new QLabel(paneDocImages));
    images->addWidget(new QLabel(paneDocImages));
    layout->addWidget(paneDocImages);

    // Right-click menus.
    popmEditorReadOnly = new QMenu(this);
    popmEditorReadOnly->setObjectName(QStringLiteral("popmEditorReadOnly"));
    popmEditorWritable = new QMenu(this);
    popmEditorWritable->setObjectName(QStringLiteral("popmEditorWritable"));
    for (QMenu *menu : {popmEditorReadOnly, popmEditorWritable})
        connect(menu, &QMenu::aboutToShow, this, &TFraSynEditor::CommandMenuAboutToShow);

    TimeAutoSaveContent = new QTimer(this);
    TimeAutoSaveContent->setObjectName(QStringLiteral("TimeAutoSaveContent"));
    // Only the interval of 30 seconds is set here; meniReadOnlyEditClick starts the timer.
    TimeAutoSaveContent->setInterval(30000);
    connect(TimeAutoSaveContent, &QTimer::timeout, this, &TFraSynEditor::TimeAutoSaveContentTimer);

    connect(lisbMultipleItems, &QListWidget::itemClicked, this, &TFraSynEditor::lisbMultipleItemsClick);
    // The focus test leaves out rows chosen by code while the focus is elsewhere, such as
    // setCurrentRow(0) in ShowSameTitleList, which loads the entry itself. Row -1 means that no
    // entry is current.
    connect(lisbMultipleItems, &QListWidget::currentRowChanged, this, [this](int row) {
        // Moving through the list with the keyboard shows each entry too.
        if (row >= 0 && lisbMultipleItems->hasFocus())
            lisbMultipleItemsClick();
    });

    // Creation steps.
    paneDocImages->hide();
    lisbMultipleItems->hide();
    SpliMultipleItems->hide();
    // Uses both the editor and the preview timer, so it must follow their creation.
    connectEditor();

    mp::RegistrationExceptions exceptions;
    exceptions.unregistered.insert(SynEditContent);
    mp::RunRegistrationWalks(this, exceptions);
}

TFraSynEditor::~TFraSynEditor()
{
    // Frees the state alone. The widgets and timers it points to are children of the frame, and Qt
    // deletes them in the base destructor after this.
    delete d;
}

void TFraSynEditor::SetLinks(const EditorLinks &links)
{
    // Reads m_links each time it is called, so the first loop below sees the old widgets and the
    // second one the new.
    const auto watchedWidgets = [this] {
        return QList<QWidget *>{m_links.tree ? m_links.tree->FrameWidget() : nullptr,
                                m_links.mainWindow ? m_links.mainWindow->MainWidget() : nullptr};
    };
    // Has to run before the links are replaced: afterwards the old widgets could not be reached
    // here and would go on reporting to this frame.
    for (QWidget *watched : watchedWidgets())
        if (watched)
            watched->removeEventFilter(this);
    m_links = links;
    // Plain text takes its colours from these two: follow them when the
    // window colour style reaches them after the body was shown.
    for (QWidget *watched : watchedWidgets())
        if (watched)
            watched->installEventFilter(this);
    // The new links may change where the colours come from, so they are passed on without waiting
    // for a palette event.
    d->editor->SetWindowColours(windowBackground(), windowFontColour());
}

void TFraSynEditor::FocusContent()
{
    SynEditContent->setFocus();
}

bool TFraSynEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::PaletteChange
        && ((m_links.tree && watched == m_links.tree->FrameWidget())
            || (m_links.mainWindow && watched == m_links.mainWindow->MainWidget())))
        d->editor->SetWindowColours(windowBackground(), windowFontColour());
    // The event is watched, not consumed: the base class returns false, and the widget still
    // handles its own palette change.
    return QWidget::eventFilter(watched, event);
}

// --- Setting up -----------------------------------------------------------

void TFraSynEditor::connectEditor()
{
    TSynEditContent *ed = d->editor;
    ed->rightPressed = [this] { ClearSearchHighlight(); };
    ed->menuRequested = [this](const QPoint &at) { EditorPopupMenu()->popup(at); };
    ed->wheelTurned = [this](bool down) { wheelRule(down); };
    ed->keyDown = [this](QKeyEvent *event) { return SynEditContentKeyDown(event); };
    ed->typedWhileReadOnly = [this](QKeyEvent *event) { return TypedWhileBrowsing(event); };
    connect(ed, &TSynEditContent::wordWrapChanged, this, &TFraSynEditor::WordWrapChanged);

    connect(ed, &QsciScintillaBase::SCN_PAINTED, this, [this] {
        if (m_links.mainWindow && m_links.mainWindow->MainWidget()->isVisible())
            ApplyPaintingRule();
    });
    connect(ed, &QsciScintilla::textChanged, this, &TFraSynEditor::contentChanged);
    // Bound to the same signal as contentChanged but independent of it, so the preview also
    // follows a body being loaded. The empty qOverload picks the start() without an interval.
    connect(ed, &QsciScintilla::textChanged, d->previewTimer, qOverload<>(&QTimer::start));
    // Called from the constructor, before SetLinks, so these colours come from the stored
    // parameters or the frame's own palette.
    ed->SetWindowColours(windowBackground(), windowFontColour());
    ed->ApplyStyleValues();
}

QColor TFraSynEditor::windowBackground() const
{
    // The tree frame's actual palette goes first; the stored parameter serves while no tree is
    // linked, and the frame's own palette when dm is missing too.
    if (QWidget *frame = m_links.tree ? m_links.tree->FrameWidget() : nullptr)
        return frame->palette().color(frame->backgroundRole());
    if (dm)
        return mp::toQColorOr(dm->AppParams.WindowBackgroundColor, palette().color(QPalette::Window));
    return palette().color(QPalette::Window);
}

QColor TFraSynEditor::windowFontColour() const
{
    if (QWidget *window = m_links.mainWindow ? m_links.mainWindow->MainWidget() : nullptr)
        return window->palette().color(window->foregroundRole());
    if (dm)
        return mp::toQColorOr(dm->AppParams.WindowFontColor, palette().color(QPalette::WindowText));
    return palette().color(QPalette::WindowText);
}

// --- Text -----------------------------------------------------------------

void TFraSynEditor::SetContentText(const QString &text)
{
    d->typingHintShown = false;
    // The text belongs to no row from here on: ShowsSelectedNode() turns false and writeBody
    // refuses to save it.
    d->origin.reset();
    d->editor->SetContentText(text);
}

void TFraSynEditor::SetContentUtf8(const QByteArray &bytes)
{
    d->typingHintShown = false;
    d->origin.reset();
    d->editor->SetContentUtf8(bytes);
}

void TFraSynEditor::ShowBody(const mp::BodyOrigin &origin, const QString &text)
{
    d->typingHintShown = false;
    d->editor->SetContentText(text);
    d->origin = origin;
}

void TFraSynEditor::ShowBody(const mp::BodyOrigin &origin, const QByteArray &utf8)
{
    d->typingHintShown = false;
    d->editor->SetContentUtf8(utf8);
    d->origin = origin;
}

void TFraSynEditor::ShowBody(const std::optional<mp::BodyOrigin> &origin, QByteArrayView utf8, const QString &syntax)
{
    d->typingHintShown = false;
    d->editor->SetWindowColours(windowBackground(), windowFontColour());
    d->editor->SetContentUtf8(utf8, syntax);
    d->origin = origin;
}

std::optional<mp::BodyOrigin> TFraSynEditor::Origin() const
{
    return d->origin;
}

bool TFraSynEditor::ShowsSelectedNode() const
{
    // False without an origin or without a tree, and in both cases editing cannot start.
    return d->origin && m_links.tree && m_links.tree->SelectionIs(*d->origin);
}

bool TFraSynEditor::Editing() const
{
    return d->editMode;
}

bool TFraSynEditor::HasNonBlankText() const
{
    return d->editor->HasNonBlankText();
}

void TFraSynEditor::CopyAllContentClick()
{
    // Read as counted bytes (NUL characters included), never through a
    // selection, so the caret and the selection stay where they are.
    QApplication::clipboard()->setText(ContentText());
}

QString TFraSynEditor::ContentText() const
{
    return d->editor->ContentText();
}

bool TFraSynEditor::IsReadOnly() const
{
    return SynEditContent->isReadOnly();
}

bool TFraSynEditor::IsModified() const
{
    return d->editor->IsModified();
}

void TFraSynEditor::SetModified(bool modified)
{
    d->editor->SetModified(modified);
}

void TFraSynEditor::contentChanged()
{
    // A change of the text while browsing is taken back at once (after
    // Scintilla has finished the change).
    if (d->editor->IsLoading() || d->editMode || d->revertQueued)
        return;
    d->revertQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { revertBrowseChange(); }, Qt::QueuedConnection);
}

void TFraSynEditor::revertBrowseChange()
{
    d->revertQueued = false;
    // The mode may have changed between queuing and running; a text now being edited must not lose
    // its last change.
    if (d->editMode || !d->editor->isReadOnly())
        return;
    d->editor->TakeBackLastChange();
}

// --- Syntax and look ------------------------------------------------------

bool TFraSynEditor::WordWrap() const
{
    return d->editor->WordWrap();
}

void TFraSynEditor::SetWordWrap(bool on)
{
    if (on == d->editor->WordWrap())
        return;
    // The view changes before anything is stored, so a missing dm or a failed write costs only the
    // memory of the choice, not the choice itself.
    d->editor->SetWordWrap(on);
    if (!dm)
        return;
    // Wrapping is remembered per syntax: the stored list is updated for the syntax now shown.
    const QString stored = mp::WithSyntaxWrap(dm->AppParams.WordWrapSyntaxes, d->editor->SyntaxShown(), on);
    try {
        dm->StoreAppParam(&TAppParams::WordWrapSyntaxes, stored);
        // Reached only when the store did not throw, so the copy in memory agrees with what was
        // written.
        dm->AppParams.WordWrapSyntaxes = stored;
    } catch (const mp::Failure &failure) {
        showMessage(tr(" 保存自动换行的选择时发生了错误 \r\n") + failure.message());
    }
}

void TFraSynEditor::ApplySyntax(const QString &name)
{
    d->editor->SetWindowColours(windowBackground(), windowFontColour());
    d->editor->ApplySyntax(name);
    // A new syntax may switch the preview on or off. Going through the timer merges this refresh
    // with one that a text change has already set off.
    d->previewTimer->start();
}

bool TFraSynEditor::MarkdownPreviewOn() const
{
    return dm ? dm->AppParams.MarkdownPreview : true;
}

bool TFraSynEditor::ShowsMarkdown() const
{
    return mp::nameKey(d->editor->SyntaxShown()) == QLatin1String("markdown");
}

void TFraSynEditor::SetMarkdownPreview(bool on)
{
    // After a failed write the parameter keeps its old value, and the refresh below shows that
    // state again. Without dm nothing is stored and the preview counts as on, whatever was asked.
    if (on != MarkdownPreviewOn() && dm) {
        try {
            dm->StoreAppParam(&TAppParams::MarkdownPreview, on ? QStringLiteral("True") : QStringLiteral("False"));
            dm->AppParams.MarkdownPreview = on;
        } catch (const mp::Failure &failure) {
            showMessage(tr(" 保存 Markdown 预览的选择时发生了错误 ") + QStringLiteral("\r\n") + failure.message());
        }
    }
    RefreshMarkdownPreview();
}

void TFraSynEditor::RefreshMarkdownPreview()
{
    // A refresh called directly makes a waiting one needless.
    d->previewTimer->stop();
    const bool shown = MarkdownPreviewOn() && ShowsMarkdown();
    // Scintilla counts the document's length in bytes. Checking it first spares converting a large
    // text that would not be shown anyway.
    const qsizetype bytes = d->editor->length();
    if (shown && bytes > TMarkdownPreview::MaxPreviewBytes)
        MarkdownPreview->ShowTooLarge(bytes);
    else if (shown)
        MarkdownPreview->ShowMarkdown(d->editor->ContentText());
    else
        MarkdownPreview->clear();
    MarkdownPreview->setVisible(shown);
}

QsciLexer *TFraSynEditor::Highlighter() const
{
    return d->editor->Highlighter();
}

int TFraSynEditor::ExtraLineSpacing() const
{
    return d->editor->ExtraLineSpacing();
}

bool TFraSynEditor::GutterVisible() const
{
    return d->editor->GutterVisible();
}

QColor TFraSynEditor::EditorBackground() const
{
    return d->editor->EditorBackground();
}

void TFraSynEditor::ApplyPaintingRule()
{
    d->editor->ApplyPaintingRule(m_links.tree && m_links.tree->NotebookTreeEmpty());
}

void TFraSynEditor::SetEditorFontSize(int pointSize)
{
    d->editor->SetEditorFontSize(pointSize);
}

int TFraSynEditor::EditorFontSize() const
{
    return d->editor->EditorFontSize();
}

void TFraSynEditor::wheelRule(bool down)
{
    int minimum = 0;
    int maximum = 0;
    if (!m_links.statusBar || !m_links.statusBar->EditorFontSizeRange(minimum, maximum))
        return;
    // Only the limit in the direction of the turn matters: turning down can pass the minimum,
    // turning up the maximum.
    const int limit = down ? minimum : maximum;
    // The status bar applies and stores the size.
    m_links.statusBar->ChooseEditorFontSize(EditorFontSize());
    // With a minimum of 8, for example, a size of 7 after turning down goes back to 8.
    if (down ? EditorFontSize() < limit : EditorFontSize() > limit)
        SetEditorFontSize(limit);
}

// --- Highlight-all marks --------------------------------------------------

void TFraSynEditor::SetSearchHighlight(const QString &text)
{
    d->editor->SetSearchHighlight(text);
}

void TFraSynEditor::ClearSearchHighlight()
{
    d->editor->ClearSearchHighlight();
}

int TFraSynEditor::SearchHighlightCount() const
{
    return d->editor->SearchHighlightCount();
}

QMenu *TFraSynEditor::EditorPopupMenu() const
{
    return IsReadOnly() ? popmEditorReadOnly : popmEditorWritable;
}

// --- Same-title list ------------------------------------------------------

void TFraSynEditor::ShowSameTitleList()
{
    lisbMultipleItems->show();
    SpliMultipleItems->show();
}

void TFraSynEditor::ShowSameTitleList(const QVector<mp::BookEntry> &rows)
{
    {
        // Ends with this block, so the list is released again before it is shown below.
        const RepaintSuspension listSuspended(lisbMultipleItems);
        lisbMultipleItems->clear();
        for (const mp::BookEntry &row : rows) {
            TNodeDataRec entry;
            entry.AID = row.aid;
            entry.SaveAID = row.aid;
            entry.PID = row.pid;
            entry.CONTENTCN = row.body;
            entry.SYNTAX = row.syntax;
            lisbMultipleItems->addItem(new TListEntry(SameTitleEntryText(row), entry));
        }
    }
    // Without rows neither the list's visibility nor the editor's text is touched.
    if (lisbMultipleItems->count() == 0)
        return;
    ShowSameTitleList();
    lisbMultipleItems->setCurrentRow(0);
    // Works on the current item, so the row must be set first. The call is needed because a change
    // of row loads an entry only while the list has the focus.
    lisbMultipleItemsClick();
    FocusContent();
}

QString TFraSynEditor::SameTitleEntryText(const mp::BookEntry &row)
{
    // Entries of one title differ only by where they live and their syntax.
    const QString ancestors = dm ? dm->Notebook().AncestorPath(row.pid) : QString();
    const QString title = mp::trimmed(row.title);
    const QString path = ancestors.isEmpty() ? title : ancestors + QStringLiteral(" >> ") + title;
    const QString syntax = mp::trimmed(row.syntax).isEmpty() ? QStringLiteral("Text") : mp::trimmed(row.syntax);
    // A title "Notes" below "Work" with a blank syntax reads "Notes    Work >> Notes    [Text]".
    // The three values are filled in by one arg() call, so a "%2" inside a title is not taken for
    // a placeholder.
    return QStringLiteral("%1    %2    [%3]").arg(row.title, path, syntax);
}

void TFraSynEditor::HideSameTitleList()
{
    lisbMultipleItems->hide();
    SpliMultipleItems->hide();
    paneDocImages->hide();
}

void TFraSynEditor::lisbMultipleItemsClick()
{
    const TNodeDataRec *entry = EntryData(lisbMultipleItems->currentItem());
    if (!entry || !dm)
        return;
    std::optional<mp::BookEntry> row;
    QString path;
    try {
        // The row is read afresh by its id; the body kept in the list entry dates from the moment
        // the list was filled.
        row = dm->Notebook().Entry(entry->AID);
        path = tr(PathCaption) + dm->Notebook().AncestorPath(entry->PID);
    } catch (const mp::Failure &failure) {
        // Nothing of this entry is shown; the editor keeps its text.
        dm->prompter().showMessage(failure.message());
        return;
    }
    const QString body = row ? row->body : QString();
    // A body of blanks only is shown as empty, but the fingerprint below is taken from the stored
    // body, because a later save compares it with what the row holds.
    const QString shown = mp::trimmed(body).isEmpty() ? QString() : body;
    // An entry whose row no longer exists is shown as an empty text without an origin, so it
    // cannot be edited.
    if (row)
        ShowBody(
            {mp::BodyOrigin::List::SameTitleEntry, entry->AID, entry->PID, row->title, mp::BodyFingerprint::of(body)},
            shown);
    else
        SetContentText(shown);
    // Each entry is drawn with its own syntax, as a node of the tree is.
    if (m_links.toolbar) {
        // The syntax goes through the toolbar and is read back from it, because SaveContent later
        // stores the toolbar's choice.
        m_links.toolbar->ShowSyntax(mp::trimmed(entry->SYNTAX));
        ApplySyntax(m_links.toolbar->ChosenSyntax());
    } else {
        ApplySyntax(mp::trimmed(entry->SYNTAX));
    }
    if (m_links.mainWindow)
        m_links.mainWindow->ShowNodePath(path);
}

bool TFraSynEditor::SameTitleListShown() const
{
    // isHidden() tells whether the list itself was hidden; isVisible() would also be false while
    // the window around it is not on screen.
    return !lisbMultipleItems->isHidden();
}

std::optional<mp::RowId> TFraSynEditor::SelectedSameTitleRow() const
{
    if (const TNodeDataRec *entry = EntryData(lisbMultipleItems->currentItem()))
        return entry->SaveAID;
    return std::nullopt;
}

// --- Typing while browsing -----------------------------------------------

QString TFraSynEditor::BrowseTypingHint()
{
    return tr(MsgBrowseTyping);
}

bool TFraSynEditor::TypedWhileBrowsing(QKeyEvent *event)
{
    const QString text = event->text();
    // Codes below 32 come from keys such as Enter or Ctrl with a letter, and 127 from Delete;
    // neither counts as typing.
    const bool printable = !text.isEmpty() && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127;
    if (!printable || d->editMode)
        return false;
    const bool canEdit = m_links.editCommandAvailable && m_links.editCommandAvailable();
    if (dm && dm->AppParams.TypingStartsEditing) {
        // As the edit command would start: the pop-up's edit item runs it.
        if (QAction *edit = popmEditorReadOnly->findChild<QAction *>(QStringLiteral("meniReadOnlyEdit"));
            edit && canEdit)
            edit->trigger();
        // The edit command may refuse, for the recycle bin or when no node is selected, so the
        // answer is taken from the control's state after it ran.
        return !IsReadOnly();
    }
    if (canEdit)
        showBrowseTypingHint();
    return false;
}

void TFraSynEditor::showBrowseTypingHint()
{
    // Shown once per body: each method that puts a new text into the editor lowers the flag again.
    if (d->typingHintShown)
        return;
    d->typingHintShown = true;
    // Beside the caret, where the user looks while typing.
    QsciScintilla *ed = SynEditContent;
    const long caret = ed->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    // Both messages take the position as their second parameter and ignore the first, hence the 0.
    // The point is relative to the viewport and is mapped to the screen below.
    const QPoint at(int(ed->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, caret)),
                    int(ed->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, caret)));
    QToolTip::showText(ed->viewport()->mapToGlobal(at), tr(MsgBrowseTyping), ed);
}

// --- Modes ----------------------------------------------------------------

bool TFraSynEditor::searchPageActive() const
{
    return m_links.tree && m_links.tree->SearchPageShown();
}

void TFraSynEditor::showMessage(const QString &text) const
{
    if (dm)
        dm->prompter().showMessage(text);
}

void TFraSynEditor::meniReadOnlyEditClick()
{
    // Three checks come first, and nothing is switched until all have passed, so a refused start
    // leaves the frame in browse mode.
    const std::optional<QString> title = m_links.tree ? m_links.tree->SelectedTitle() : std::nullopt;
    if (!title) {
        showMessage(tr(MsgSelectItem));
        return;
    }
    if (mp::sameName(*title, mp::BookSql::RecycleBinTitle)) {
        showMessage(tr(MsgBinNotEditable));
        return;
    }
    // A text that failed to give way to the selected node's body is never
    // edited, so it can never be saved over that node.
    if (!ShowsSelectedNode()) {
        showMessage(tr(MsgNotSelectedNodesText));
        return;
    }
    // A refusal to overwrite from an earlier editing must not silence the timer in this one.
    d->autoSaveHeld = false;
    d->stretch.Begin();
    TimeAutoSaveContent->start();
    if (m_links.mainWindow)
        m_links.mainWindow->PlaceTreePane(true);
    // Set before the control becomes writable, and lowered in LeaveEditMode only after it is
    // read-only again. Otherwise contentChanged could take an edit for a change made while
    // browsing and queue its removal.
    d->editMode = true;
    d->editor->SetTrimTrailingBlanks(true);
    SynEditContent->setReadOnly(false);
    // The selection has to stay on the node whose body is being edited.
    if (m_links.tree)
        m_links.tree->SetTreesEnabled(false);
    if (m_links.toolbar)
        m_links.toolbar->SetEditing(true);
    FocusContent();
    // Clicking another entry would load its body over the text being edited.
    if (searchPageActive())
        lisbMultipleItems->setEnabled(false);
}

void TFraSynEditor::meniWritableSaveClick()
{
    SaveAndLeaveEditMode();
}

bool TFraSynEditor::SaveAndLeaveEditMode()
{
    // Stopped during the save, which may open messages, so that no tick starts a second one
    // meanwhile.
    TimeAutoSaveContent->stop();
    // A save by the user lifts an earlier refusal. If the overwrite is refused again, writeBody
    // sets the hold anew, and the timer restarted below ticks without saving.
    d->autoSaveHeld = false;
    // A body that was not written stays editable and modified: in browse
    // mode the next selection change would drop it.
    const bool saved = SaveLeavingEditMode();
    if (!saved) {
        TimeAutoSaveContent->start();
        return false;
    }
    LeaveEditMode();
    return true;
}

// Undoes what meniReadOnlyEditClick switched, without saving: a modified text must be written or
// given up before this is called.
void TFraSynEditor::LeaveEditMode()
{
    TimeAutoSaveContent->stop();
    if (m_links.mainWindow)
        m_links.mainWindow->PlaceTreePane(false);
    SynEditContent->setReadOnly(true);
    d->editMode = false;
    d->editor->SetTrimTrailingBlanks(false);
    if (m_links.tree)
        m_links.tree->SetTreesEnabled(true);
    if (m_links.toolbar)
        m_links.toolbar->SetEditing(false);
    if (searchPageActive())
        lisbMultipleItems->setEnabled(true);
    if (m_links.tree)
        m_links.tree->FocusTree();
}

// --- Saving ---------------------------------------------------------------

bool TFraSynEditor::SaveContent()
{
    // Counts as success, so editing without a change can be left even when no syntax is chosen.
    if (!IsModified())
        return true;
    const QString syntax = m_links.toolbar ? m_links.toolbar->ChosenSyntax() : QString();
    // This exit does not set writeFailed. SaveBeforeClose therefore answers no here instead of
    // offering to drop the text, and the user can choose a syntax first.
    if (syntax.isEmpty()) {
        showMessage(tr(MsgChooseSyntax));
        if (m_links.toolbar)
            m_links.toolbar->FocusSyntaxBox();
        return false; // nothing written
    }
    if (!dm)
        return false;
    return writeBody(syntax, true);
}

// Writes the text into the row it was read from. Another program may have
// replaced the file or changed the row since: then nothing is written, the
// text stays, and the user learns why (or decides, for a changed body).
bool TFraSynEditor::writeBody(const QString &syntax, bool confirmOverwrite)
{
    // Raised up front, so none of the failing exits below has to set it.
    d->writeFailed = true; // until the row is written
    if (!d->origin) {
        showMessage(tr(MsgSaveFailed) + QStringLiteral("\r\n") + tr(MsgNoOrigin));
        return false;
    }
    const QString text = ContentText();
    mp::SaveOutcome outcome = mp::SaveOutcome::RowGone;
    try {
        mp::VersionKeeping versions = d->stretch.ForSave(dm->platform().clock->now(), d->leavingEditMode);
        // The fourth argument is false on the first attempt and true on the second, once the user
        // has agreed to overwrite the changed body.
        outcome = dm->Notebook().SaveBody(*d->origin, text, syntax, !confirmOverwrite, &versions);
        // Skipped when SaveBody throws, but run for each outcome it returns, not for Saved alone.
        d->stretch.Saved(versions);
    } catch (const mp::Failure &failure) {
        showMessage(tr(MsgSaveFailed) + failure.reasonLine());
        return false;
    }
    switch (outcome) {
    case mp::SaveOutcome::Saved:
        // From now on the row holds this text. With the old fingerprint the next save would take
        // this write for another program's change.
        d->origin->body = mp::BodyFingerprint::of(text);
        d->rowLost = false;
        d->writeFailed = false;
        SetModified(false);
        return true;
    case mp::SaveOutcome::RowGone:
        d->rowLost = true;
        showMessage(tr(MsgSaveFailed) + QStringLiteral("\r\n") + tr(MsgRowGone));
        return false;
    case mp::SaveOutcome::RowIsAnotherNode:
        d->rowLost = true;
        showMessage(tr(MsgSaveFailed) + QStringLiteral("\r\n") + tr(MsgRowIsAnotherNode));
        return false;
    case mp::SaveOutcome::BodyChanged:
        break;
    }
    // No timer tick may ask again while the question is open.
    const bool autoSaving = TimeAutoSaveContent->isActive();
    TimeAutoSaveContent->stop();
    const bool overwrite = dm->prompter().confirmChoice(tr(MsgBodyChanged), tr("覆盖"), tr("取消"));
    // Restarted only if it was running: during SaveAndLeaveEditMode it is already stopped, and
    // that method decides itself whether it goes on.
    if (autoSaving)
        TimeAutoSaveContent->start();
    if (!overwrite) {
        d->autoSaveHeld = true; // until the user saves again
        return false;
    }
    // The second attempt evaluates the outcome anew, so a row reported gone by then still ends in
    // its message.
    return writeBody(syntax, false);
}

bool TFraSynEditor::SaveLeavingEditMode()
{
    // Set back on every way out, exceptions included, so a later timed save is not taken for the
    // one that ends the editing.
    const QScopedValueRollback<bool> leaving(d->leavingEditMode, true);
    return SaveContent();
}

void TFraSynEditor::StopAutoSave()
{
    TimeAutoSaveContent->stop();
}

void TFraSynEditor::TimeAutoSaveContentTimer()
{
    // The result is dropped: a text that was not written stays modified, and the next tick tries
    // again unless the hold is set.
    if (!d->autoSaveHeld)
        SaveContent();
}

// Returns true when the window may close: nothing is unsaved, the save worked, or the user agreed
// to lose the text.
bool TFraSynEditor::SaveBeforeClose()
{
    if (IsReadOnly() || !IsModified())
        return true;
    // Cleared so that both flags speak of the save below and not of an earlier timed one.
    d->rowLost = false;
    d->writeFailed = false;
    // Past this point the text is still unsaved. The question is asked only if a write was tried
    // and failed and dm is there to ask; otherwise the answer is no.
    if (SaveLeavingEditMode() || !IsModified())
        return true;
    // A text that could not be written (its node gone, a locked or full
    // file, an overwrite the user refused) never keeps the user from
    // closing: they may close knowingly, after copying it.
    return d->writeFailed && dm
           && dm->prompter().confirmChoice(d->rowLost ? tr(MsgCloseWithoutSaving) : tr(MsgCloseUnsaved),
                                           tr("不保存, 关闭"), tr("取消"));
}
