#pragma once
// The editor frame with stand-ins for the other frames it asks: a main
// window holding the tree pane and the editor pane in a splitter, the page
// control with the notebook tree and the search page (search type, search
// box, result tree), the toolbar's syntax box and buttons, the path label
// and the status bar's font bar. The stand-ins answer the frame's questions
// from these widgets in the plainest way; the real answers (which row a
// save writes, where the tree pane goes) are tested with the real frames.

#include "editor/u_frame_SynEditor.h"
#include "editor/same_title_entry.h"
#include "storage/node_data.h"
#include "tree/tree_items.h"
#include "platform/failure.h"
#include "platform/platform.h"
#include "storage/u_dm.h"
#include "support/dm_fixture.h"
#include "support/notebook_builder.h"

#include <Qsci/qsciscintilla.h>

#include <QComboBox>
#include <QSignalBlocker>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <optional>

namespace mp::test {

// The other frames as the editor sees them, answered from plain widgets.
class FakeFrames : public TMainWindowSide, public TTreeSide, public TToolbarSide, public TStatusBarSide {
public:
    QWidget *window = nullptr;
    QLabel *pathLabel = nullptr;
    QWidget *treeFrame = nullptr;
    QStackedWidget *pages = nullptr;
    QWidget *tabsSearch = nullptr;
    QTreeWidget *books = nullptr;
    QTreeWidget *results = nullptr;
    QComboBox *searchType = nullptr;
    QLineEdit *searchText = nullptr;
    QComboBox *syntax = nullptr;
    QToolButton *openButton = nullptr;
    QSlider *fontBar = nullptr;
    // Where the editor last asked the tree pane to go (none: never asked).
    std::optional<bool> treePaneAtRight;

    QWidget *MainWidget() override { return window; }
    void ShowNodePath(const QString &text) override
    {
        pathLabel->setText(text);
        pathLabel->setToolTip(text);
    }
    void PlaceTreePane(bool atRight) override { treePaneAtRight = atRight; }
    bool EditsNewNodes() const override { return false; }

    QWidget *FrameWidget() override { return treeFrame; }
    std::optional<QString> SelectedTitle() const override
    {
        const QTreeWidgetItem *item = shownTree()->currentItem();
        if (!item || !item->isSelected())
            return std::nullopt;
        return item->text(0);
    }
    bool SelectionIs(const BodyOrigin &origin) const override
    {
        const TNodeDataRec *data = NodeData(shownTree()->currentItem());
        return data && data->AID == origin.aid;
    }
    bool SearchPageShown() const override { return pages->currentWidget() == tabsSearch; }
    bool BodySearchChosen() const override { return trimmed(searchType->currentText()) == QStringLiteral("内容"); }
    QString SearchText() const override { return searchText->text(); }
    void SetTreesEnabled(bool enabled) override
    {
        books->setEnabled(enabled);
        results->setEnabled(enabled);
    }
    void FocusTree() override { shownTree()->setFocus(); }
    bool NotebookTreeEmpty() const override { return books->topLevelItemCount() == 0; }

    QString ChosenSyntax() const override { return trimmed(syntax->currentText()); }
    void ShowSyntax(const QString &name) override
    {
        const QSignalBlocker quiet(syntax);
        if (syntax->isEditable())
            syntax->setEditText(trimmed(name));
        else
            syntax->setCurrentIndex(syntax->findText(trimmed(name), Qt::MatchFixedString));
    }
    void FocusSyntaxBox() override { syntax->setFocus(); }
    void SetEditing(bool editing) override
    {
        syntax->setEnabled(editing);
        openButton->setEnabled(!editing);
    }

    bool EditorFontSizeRange(int &minimum, int &maximum) const override
    {
        minimum = fontBar->minimum();
        maximum = fontBar->maximum();
        return fontBar->isEnabled();
    }
    void ChooseEditorFontSize(int pointSize) override { fontBar->setValue(pointSize); }

private:
    QTreeWidget *shownTree() const { return SearchPageShown() ? results : books; }
};

class EditorFixture {
public:
    // Creates `dm`, the widgets and the frame; `prepare` runs between the
    // data module and the frame (to change the settings the frame starts with).
    bool build(const std::function<void()> &prepare = {})
    {
        if (!f.create())
            return false;
        if (prepare)
            prepare();
        window = std::make_unique<QWidget>();
        window->resize(900, 600);
        auto *layout = new QVBoxLayout(window.get());
        SpliContainer = new QSplitter(window.get());
        layout->addWidget(SpliContainer);
        pathLabel = new QLabel(window.get());
        layout->addWidget(pathLabel);

        PaneDirLayout = new QWidget;
        SpliContainer->addWidget(PaneDirLayout);
        auto *dirLayout = new QVBoxLayout(PaneDirLayout);
        treeFrame = new QWidget(PaneDirLayout);
        dirLayout->addWidget(treeFrame);
        auto *frameLayout = new QVBoxLayout(treeFrame);
        pages = new QStackedWidget(treeFrame);
        frameLayout->addWidget(pages);
        tabsDir = new QWidget;
        tabsSearch = new QWidget;
        pages->addWidget(tabsDir);
        pages->addWidget(tabsSearch);
        books = new QTreeWidget(tabsDir);
        auto *searchLayout = new QVBoxLayout(tabsSearch);
        searchType = new QComboBox(tabsSearch);
        searchType->addItems({QStringLiteral("标题"), QStringLiteral("内容")});
        searchLayout->addWidget(searchType);
        searchText = new QLineEdit(tabsSearch);
        searchLayout->addWidget(searchText);
        results = new QTreeWidget(tabsSearch);
        searchLayout->addWidget(results);

        editorPane = new QWidget;
        SpliContainer->addWidget(editorPane);
        auto *paneLayout = new QVBoxLayout(editorPane);
        paneLayout->setContentsMargins(0, 0, 0, 0);
        editor = new TFraSynEditor(editorPane);
        paneLayout->addWidget(editor);

        syntax = new QComboBox(window.get());
        syntax->addItems(dm->SyntaxNames);
        syntax->setEnabled(false);
        layout->addWidget(syntax);
        for (QToolButton **button :
             {&openButton, &findButton, &replaceButton, &punctuationButton, &removeLinesButton}) {
            *button = new QToolButton(window.get());
            layout->addWidget(*button);
        }
        fontBar = new QSlider(Qt::Horizontal, window.get());
        fontBar->setRange(9, 25);
        layout->addWidget(fontBar);

        frames.window = window.get();
        frames.pathLabel = pathLabel;
        frames.treeFrame = treeFrame;
        frames.pages = pages;
        frames.tabsSearch = tabsSearch;
        frames.books = books;
        frames.results = results;
        frames.searchType = searchType;
        frames.searchText = searchText;
        frames.syntax = syntax;
        frames.openButton = openButton;
        frames.fontBar = fontBar;
        EditorLinks links;
        links.mainWindow = &frames;
        links.tree = &frames;
        links.toolbar = &frames;
        links.statusBar = &frames;
        editor->SetLinks(links);
        // The toolbar's text-tool buttons run the frame's commands.
        QObject::connect(findButton, &QToolButton::clicked, editor, &TFraSynEditor::spebEditorTextFindClick);
        QObject::connect(replaceButton, &QToolButton::clicked, editor, &TFraSynEditor::ReplaceDocText);
        QObject::connect(punctuationButton, &QToolButton::clicked, editor,
                         &TFraSynEditor::spebEditorToEnglishPunctuationClick);
        QObject::connect(removeLinesButton, &QToolButton::clicked, editor, &TFraSynEditor::spebEditorRemoveLinesClick);
        return true;
    }

    // A notebook file opened by `dm`; `fill` adds its rows.
    template <typename Fill> void openNotebook(Fill fill)
    {
        path = f.file(QStringLiteral("notes.db"));
        {
            NotebookBuilder nb(path);
            fill(nb);
        }
        dm->OpenNotebook(path);
    }

    static TNodeItem *addNode(QTreeWidget *tree, const QString &title, qint32 aid, qint32 pid = 0,
                              QTreeWidgetItem *parent = nullptr)
    {
        auto record = std::make_unique<TNodeDataRec>();
        record->AID = aid;
        record->PID = pid;
        auto *item = new TNodeItem(title, std::move(record));
        if (parent)
            parent->addChild(item);
        else
            tree->addTopLevelItem(item);
        return item;
    }

    // Shows a node the way the tree does: body, syntax box, highlighter. The
    // row's origin is read from the notebook when one is open (so a save
    // finds the row as it was read), else made from the node.
    void show(QTreeWidgetItem *node, const QString &body, const QString &syntaxName)
    {
        node->treeWidget()->setCurrentItem(node);
        const TNodeDataRec *data = NodeData(node);
        BodyOrigin origin{BodyOrigin::List::NotebookTree, data ? data->AID : 0, data ? data->PID : 0, node->text(0),
                          BodyFingerprint::of(body)};
        if (!path.isEmpty() && data)
            origin = dm->Notebook().Body(data->AID).origin;
        editor->ShowBody(origin, body);
        syntax->setCurrentIndex(syntax->findText(syntaxName, Qt::MatchFixedString));
        editor->ApplySyntax(syntax->currentText());
    }

    QsciScintilla *sci() const { return editor->SynEditContent; }
    QStringList &messages() { return f.fakes.prompter.messages; }

    DmFixture f;
    FakeFrames frames;
    QString path;
    std::unique_ptr<QWidget> window;
    QSplitter *SpliContainer = nullptr;
    QWidget *PaneDirLayout = nullptr;
    QWidget *editorPane = nullptr;
    QLabel *pathLabel = nullptr;
    QWidget *treeFrame = nullptr;
    QStackedWidget *pages = nullptr;
    QWidget *tabsDir = nullptr;
    QWidget *tabsSearch = nullptr;
    QTreeWidget *books = nullptr;
    QTreeWidget *results = nullptr;
    QComboBox *searchType = nullptr;
    QLineEdit *searchText = nullptr;
    QComboBox *syntax = nullptr;
    QToolButton *openButton = nullptr;
    QToolButton *findButton = nullptr;
    QToolButton *replaceButton = nullptr;
    QToolButton *punctuationButton = nullptr;
    QToolButton *removeLinesButton = nullptr;
    QSlider *fontBar = nullptr;
    TFraSynEditor *editor = nullptr;
};

} // namespace mp::test
