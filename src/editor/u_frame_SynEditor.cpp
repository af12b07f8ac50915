#include "editor/u_frame_SynEditor.h"

#include "editor/content_editor_control.h"
#include "editor/same_title_entry.h"
#include "platform/platform.h"
#include "storage/colour_text.h"
#include "storage/node_data.h"
#include "tree/tree_items.h"
#include "storage/notebook_statements.h"
#include "storage/registration.h"
#include "storage/u_dm.h"
#include "tree/repaint_suspension.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using Sci = QsciScintillaBase;

const QString MsgSelectItem = QStringLiteral(" 请先在左侧目录列表中选择一条项目 ");
const QString MsgBinNotEditable = QStringLiteral("文档回收站 节点不可编辑 ");
const QString MsgChooseSyntax = QStringLiteral(" 选择一个文档语法 ");
const QString MsgSaveFailed = QStringLiteral(" 对编辑器中修改后的内容进行保存时发生了错误 ");
const QString PathCaption = QStringLiteral("目录结构:  ");
const QString BodySearchType = QStringLiteral("内容");

QColor colourOr(qint32 value, const QColor &fallback)
{
    const QColor colour = mp::toQColor(value);
    return colour.isValid() ? colour : fallback;
}

// A typed character: text that would be inserted, no command modifier.
bool typesCharacter(const QKeyEvent *event)
{
    if (event->text().isEmpty())
        return false;
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

QTreeWidgetItem *selectedNode(QTreeWidget *tree)
{
    if (!tree)
        return nullptr;
    QTreeWidgetItem *item = tree->currentItem();
    if (item && item->isSelected())
        return item;
    const QList<QTreeWidgetItem *> items = tree->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

void setEnabledIf(QWidget *widget, bool enabled)
{
    if (widget)
        widget->setEnabled(enabled);
}

// Drops typed characters in the same-title list (no keyboard search).
class DropTypedKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (typesCharacter(key) && key->text().at(0).unicode() >= 32)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TFraSynEditor::Private {
public:
    TSynEditContent *editor = nullptr;
    QSplitter *listSplitter = nullptr;
    bool editMode = false;
    bool revertQueued = false;
};

TFraSynEditor::TFraSynEditor(QWidget *parent) : QWidget(parent), d(new Private)
{
    setObjectName(QStringLiteral("FraSynEditor"));
    // The frame keeps its own font instead of following its parent's.
    QFont own = font();
    own.setFamily(own.family());
    own.setPointSizeF(own.pointSizeF());
    setFont(own);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    d->listSplitter = new QSplitter(Qt::Vertical, this);
    d->listSplitter->setChildrenCollapsible(false);
    d->editor = new TSynEditContent(d->listSplitter);
    SynEditContent = d->editor;
    lisbMultipleItems = new QListWidget(d->listSplitter);
    lisbMultipleItems->setObjectName(QStringLiteral("lisbMultipleItems"));
    lisbMultipleItems->installEventFilter(new DropTypedKeys(lisbMultipleItems));
    d->listSplitter->setStretchFactor(0, 1);
    d->listSplitter->setStretchFactor(1, 0);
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
    auto addItem = [](QMenu *menu, QAction *&action, const char *name, const QString &caption,
                      const QKeySequence &shortcut = QKeySequence()) {
        action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        if (!shortcut.isEmpty()) {
            // Shown in the menu; the main window owns the keys themselves.
            action->setShortcut(shortcut);
            action->setShortcutContext(Qt::WidgetShortcut);
        }
    };
    popmEditorReadOnly = new QMenu(this);
    popmEditorReadOnly->setObjectName(QStringLiteral("popmEditorReadOnly"));
    addItem(popmEditorReadOnly, meniReadOnlyFind, "meniReadOnlyFind", QStringLiteral("查找  "),
            QKeySequence(QStringLiteral("Ctrl+F")));
    addItem(popmEditorReadOnly, meniReadOnlyCopyAll, "meniReadOnlyCopyAll", QStringLiteral("复制全部内容"));
    popmEditorReadOnly->addSeparator();
    addItem(popmEditorReadOnly, meniReadOnlyEdit, "meniReadOnlyEdit", QStringLiteral("编辑内容"),
            QKeySequence(QStringLiteral("Ctrl+E")));

    popmEditorWritable = new QMenu(this);
    popmEditorWritable->setObjectName(QStringLiteral("popmEditorWritable"));
    addItem(popmEditorWritable, meniWritableEnglishPunctuation, "meniWritableEnglishPunctuation",
            QStringLiteral("中文标点转英文标点"));
    addItem(popmEditorWritable, meniWritableRemoveBlankLines, "meniWritableRemoveBlankLines",
            QStringLiteral("选择的文本去除空行"));
    popmEditorWritable->addSeparator();
    addItem(popmEditorWritable, meniWritableFind, "meniWritableFind", QStringLiteral("查找"),
            QKeySequence(QStringLiteral("Ctrl+F")));
    addItem(popmEditorWritable, meniWritableReplace, "meniWritableReplace",
            QStringLiteral("替换文本 "), QKeySequence(QStringLiteral("Ctrl+R")));
    addItem(popmEditorWritable, meniWritableCopyAll, "meniWritableCopyAll", QStringLiteral("复制全部内容"));
    popmEditorWritable->addSeparator();
    addItem(popmEditorWritable, meniWritableSave, "meniWritableSave", QStringLiteral("保存"),
            QKeySequence(QStringLiteral("Ctrl+S")));

    // Items that only forward run the toolbar button's click, when it is enabled.
    auto forward = [this](QAction *action, QAbstractButton *EditorLinks::*button) {
        connect(action, &QAction::triggered, this, [this, button] {
            QAbstractButton *target = m_links.*button;
            if (target && target->isEnabled())
                target->click();
        });
    };
    forward(meniReadOnlyFind, &EditorLinks::spebEditorTextFind);
    forward(meniWritableFind, &EditorLinks::spebEditorTextFind);
    forward(meniWritableEnglishPunctuation, &EditorLinks::spebEditorToEnglishPunctuation);
    forward(meniWritableRemoveBlankLines, &EditorLinks::spebEditorRemoveLines);
    forward(meniWritableReplace, &EditorLinks::spebEditorReplace);
    connect(meniReadOnlyEdit, &QAction::triggered, this, &TFraSynEditor::meniReadOnlyEditClick);
    connect(meniWritableSave, &QAction::triggered, this, &TFraSynEditor::meniWritableSaveClick);
    connect(meniReadOnlyCopyAll, &QAction::triggered, this, &TFraSynEditor::CopyAllContentClick);
    connect(meniWritableCopyAll, &QAction::triggered, this, &TFraSynEditor::CopyAllContentClick);

    TimeAutoSaveContent = new QTimer(this);
    TimeAutoSaveContent->setObjectName(QStringLiteral("TimeAutoSaveContent"));
    TimeAutoSaveContent->setInterval(30000);
    connect(TimeAutoSaveContent, &QTimer::timeout, this, &TFraSynEditor::TimeAutoSaveContentTimer);

    connect(lisbMultipleItems, &QListWidget::itemClicked, this,
            &TFraSynEditor::lisbMultipleItemsClick);
    connect(lisbMultipleItems, &QListWidget::currentRowChanged, this, [this](int row) {
        // Moving through the list with the keyboard shows each entry too.
        if (row >= 0 && lisbMultipleItems->hasFocus())
            lisbMultipleItemsClick();
    });

    // Creation steps.
    paneDocImages->hide();
    lisbMultipleItems->hide();
    SpliMultipleItems->hide();
    connectEditor();

    mp::RegistrationExceptions exceptions;
    exceptions.unregistered.insert(SynEditContent);
    mp::RunRegistrationWalks(this, exceptions);
}

TFraSynEditor::~TFraSynEditor()
{
    delete d;
}

void TFraSynEditor::SetLinks(const EditorLinks &links)
{
    for (QWidget *watched : {m_links.treeFrame, m_links.mainWindow})
        if (watched)
            watched->removeEventFilter(this);
    m_links = links;
    // The toolbar's text-tool buttons run this frame's commands.
    ConnectTextToolButtons();
    // Plain text takes its colours from these two: follow them when the
    // window colour style reaches them after the body was shown.
    for (QWidget *watched : {m_links.treeFrame, m_links.mainWindow})
        if (watched)
            watched->installEventFilter(this);
}

bool TFraSynEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::PaletteChange
        && (watched == m_links.treeFrame || watched == m_links.mainWindow))
        d->editor->SetWindowColours(windowBackground(), windowFontColour());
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

    connect(ed, &QsciScintillaBase::SCN_PAINTED, this, [this] {
        if (m_links.mainWindow && m_links.mainWindow->isVisible())
            ApplyPaintingRule();
    });
    connect(ed, &QsciScintilla::textChanged, this, &TFraSynEditor::contentChanged);
    ed->SetWindowColours(windowBackground(), windowFontColour());
    ed->ApplyStyleValues();
}

QColor TFraSynEditor::windowBackground() const
{
    if (m_links.treeFrame)
        return m_links.treeFrame->palette().color(m_links.treeFrame->backgroundRole());
    if (dm)
        return colourOr(dm->AppParams.WindowBackgroundColor, palette().color(QPalette::Window));
    return palette().color(QPalette::Window);
}

QColor TFraSynEditor::windowFontColour() const
{
    if (m_links.mainWindow)
        return m_links.mainWindow->palette().color(m_links.mainWindow->foregroundRole());
    if (dm)
        return colourOr(dm->AppParams.WindowFontColor, palette().color(QPalette::WindowText));
    return palette().color(QPalette::WindowText);
}

// --- Text -----------------------------------------------------------------

void TFraSynEditor::SetContentText(const QString &text)
{
    d->editor->SetContentText(text);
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
    QMetaObject::invokeMethod(this, [this] { revertBrowseChange(); }, Qt::QueuedConnection);
}

void TFraSynEditor::revertBrowseChange()
{
    d->revertQueued = false;
    if (d->editMode || !d->editor->isReadOnly())
        return;
    d->editor->TakeBackLastChange();
}

// --- Syntax and look ------------------------------------------------------

void TFraSynEditor::ApplySyntax(const QString &name)
{
    d->editor->SetWindowColours(windowBackground(), windowFontColour());
    d->editor->ApplySyntax(name);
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
    d->editor->ApplyPaintingRule(m_links.trevBooksDir && m_links.trevBooksDir->topLevelItemCount() == 0);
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
    QSlider *bar = m_links.trabEditorFontSize;
    if (!bar || !bar->isEnabled())
        return;
    const int limit = down ? bar->minimum() : bar->maximum();
    // The bar's change handler applies and stores the size.
    bar->setValue(EditorFontSize());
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
        const RepaintSuspension listSuspended(lisbMultipleItems);
        lisbMultipleItems->clear();
        for (const mp::BookEntry &row : rows) {
            TNodeDataRec data;
            data.AID = row.aid;
            data.SaveAID = row.aid;
            data.PID = row.pid;
            data.CONTENTCN = row.body;
            data.SYNTAX = row.syntax;
            lisbMultipleItems->addItem(new TListEntry(row.title, data));
        }
    }
    if (lisbMultipleItems->count() == 0)
        return;
    ShowSameTitleList();
    lisbMultipleItems->setCurrentRow(0);
    lisbMultipleItemsClick();
    SynEditContent->setFocus();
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
    QString body;
    QString path;
    try {
        if (const std::optional<mp::BookEntry> row = dm->Notebook().Entry(entry->AID))
            body = row->body;
        path = PathCaption + dm->Notebook().AncestorPath(entry->PID);
    } catch (const mp::Failure &failure) {
        // Nothing of this entry is shown; the editor keeps its text.
        dm->prompter().showMessage(failure.message());
        return;
    }
    SetContentText(mp::trimmed(body).isEmpty() ? QString() : body);
    if (QComboBox *box = m_links.combNodeSyntax) {
        // Showing an entry is no change of its syntax.
        const QSignalBlocker quiet(box);
        const QString syntax = mp::trimmed(entry->SYNTAX);
        if (box->isEditable())
            box->setEditText(syntax);
        else
            box->setCurrentIndex(box->findText(syntax, Qt::MatchFixedString));
    }
    if (QLabel *label = m_links.labeDirStructureText) {
        label->setText(path);
        label->setToolTip(path);
    }
}

// --- Modes ----------------------------------------------------------------

bool TFraSynEditor::searchPageActive() const
{
    return m_links.pagcDirSearch && m_links.tabsSearch
        && m_links.pagcDirSearch->currentWidget() == m_links.tabsSearch;
}

void TFraSynEditor::showMessage(const QString &text) const
{
    if (dm)
        dm->prompter().showMessage(text);
}

void TFraSynEditor::placeTreePane(bool right)
{
    QSplitter *splitter = m_links.SpliContainer;
    QWidget *pane = m_links.PaneDirLayout;
    setEnabledIf(pane, !right);
    if (!splitter)
        return;
    const int index = pane ? splitter->indexOf(pane) : -1;
    const int wanted = right ? splitter->count() - 1 : 0;
    if (index >= 0 && index != wanted) {
        // Each pane keeps its width on the other side.
        QHash<QWidget *, int> sizes;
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
        splitter->handle(i)->setEnabled(!right);
}

void TFraSynEditor::meniReadOnlyEditClick()
{
    QTreeWidget *tree = searchPageActive() ? m_links.trevContentSearch : m_links.trevBooksDir;
    QTreeWidgetItem *node = selectedNode(tree);
    if (!node) {
        showMessage(MsgSelectItem);
        return;
    }
    if (mp::sameName(node->text(0), mp::BookSql::RecycleBinTitle)) {
        showMessage(MsgBinNotEditable);
        return;
    }
    TimeAutoSaveContent->start();
    placeTreePane(true);
    d->editMode = true;
    d->editor->SetTrimTrailingBlanks(true);
    SynEditContent->setReadOnly(false);
    setEnabledIf(m_links.trevBooksDir, false);
    setEnabledIf(m_links.trevContentSearch, false);
    setEnabledIf(m_links.combNodeSyntax, true);
    setEnabledIf(m_links.spebOpenDatabase, false);
    SynEditContent->setFocus();
    if (searchPageActive())
        lisbMultipleItems->setEnabled(false);
}

void TFraSynEditor::meniWritableSaveClick()
{
    TimeAutoSaveContent->stop();
    // A body that was not written stays editable and modified: in browse
    // mode the next selection change would drop it.
    if (!SaveContent()) {
        TimeAutoSaveContent->start();
        return;
    }
    LeaveEditMode();
}

void TFraSynEditor::LeaveEditMode()
{
    placeTreePane(false);
    SynEditContent->setReadOnly(true);
    d->editMode = false;
    d->editor->SetTrimTrailingBlanks(false);
    setEnabledIf(m_links.trevBooksDir, true);
    setEnabledIf(m_links.trevContentSearch, true);
    setEnabledIf(m_links.combNodeSyntax, false);
    setEnabledIf(m_links.spebOpenDatabase, true);
    if (searchPageActive()) {
        if (m_links.trevContentSearch)
            m_links.trevContentSearch->setFocus();
        lisbMultipleItems->setEnabled(true);
    } else if (m_links.trevBooksDir) {
        m_links.trevBooksDir->setFocus();
    }
}

// --- Saving ---------------------------------------------------------------

mp::RowId TFraSynEditor::rowToSave()
{
    if (!searchPageActive()) {
        const TNodeDataRec *node = NodeData(selectedNode(m_links.trevBooksDir));
        if (!node)
            throw mp::Failure(QStringLiteral("no node of the notebook tree is selected"));
        return node->AID;
    }
    const QString searchType = m_links.combSearchType ? m_links.combSearchType->currentText() : QString();
    if (mp::nameKey(searchType) == BodySearchType) {
        const TNodeDataRec *result = NodeData(selectedNode(m_links.trevContentSearch));
        if (!result)
            throw mp::Failure(QStringLiteral("no body search result is selected"));
        return result->AID;
    }
    if (lisbMultipleItems->isHidden()) {
        QTreeWidgetItem *result = selectedNode(m_links.trevContentSearch);
        if (!result)
            throw mp::Failure(QStringLiteral("no title search result is selected"));
        const std::optional<mp::RowId> id = dm->Notebook().IdByTitle(mp::nameKey(result->text(0)));
        if (!id)
            throw mp::Failure(QStringLiteral("no row has the title of the search result"));
        return *id;
    }
    const TNodeDataRec *entry = EntryData(lisbMultipleItems->currentItem());
    if (!entry)
        throw mp::Failure(QStringLiteral("no entry of the same-title list is selected"));
    return entry->SaveAID;
}

bool TFraSynEditor::SaveContent()
{
    if (!IsModified())
        return true;
    const QString syntax =
        mp::trimmed(m_links.combNodeSyntax ? m_links.combNodeSyntax->currentText() : QString());
    if (syntax.isEmpty()) {
        showMessage(MsgChooseSyntax);
        if (m_links.combNodeSyntax)
            m_links.combNodeSyntax->setFocus();
        return false; // nothing written
    }
    if (!dm)
        return false;
    try {
        dm->Notebook().SaveBody(rowToSave(), ContentText(), syntax);
    } catch (const mp::Failure &) {
        showMessage(MsgSaveFailed);
        return false;
    }
    SetModified(false);
    return true;
}

void TFraSynEditor::TimeAutoSaveContentTimer()
{
    SaveContent();
}

bool TFraSynEditor::SaveBeforeClose()
{
    if (IsReadOnly() || !IsModified())
        return true;
    SaveContent();
    return !IsModified();
}
