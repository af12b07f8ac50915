#pragma once
// The editor frame with the widgets of the other frames it works with: a
// main window holding the tree pane and the editor pane in a splitter, the
// page control with the notebook tree and the search page (search type,
// search box, result tree), the toolbar's syntax box and buttons, the path
// label and the status bar's font bar.

#include "editor/u_frame_SynEditor.h"
#include "editor/same_title_entry.h"
#include "storage/node_data.h"
#include "tree/tree_items.h"
#include "storage/u_dm.h"
#include "support/dm_fixture.h"
#include "support/notebook_builder.h"

#include <Qsci/qsciscintilla.h>

#include <QComboBox>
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

namespace mp::test {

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
        for (QToolButton **button : {&openButton, &findButton, &replaceButton, &punctuationButton,
                                     &removeLinesButton}) {
            *button = new QToolButton(window.get());
            layout->addWidget(*button);
        }
        fontBar = new QSlider(Qt::Horizontal, window.get());
        fontBar->setRange(9, 25);
        layout->addWidget(fontBar);

        EditorLinks links;
        links.mainWindow = window.get();
        links.SpliContainer = SpliContainer;
        links.PaneDirLayout = PaneDirLayout;
        links.labeDirStructureText = pathLabel;
        links.treeFrame = treeFrame;
        links.pagcDirSearch = pages;
        links.tabsDir = tabsDir;
        links.tabsSearch = tabsSearch;
        links.trevBooksDir = books;
        links.trevContentSearch = results;
        links.combSearchType = searchType;
        links.edibSearchText = searchText;
        links.combNodeSyntax = syntax;
        links.spebOpenDatabase = openButton;
        links.spebEditorTextFind = findButton;
        links.spebEditorReplace = replaceButton;
        links.spebEditorToEnglishPunctuation = punctuationButton;
        links.spebEditorRemoveLines = removeLinesButton;
        links.trabEditorFontSize = fontBar;
        editor->SetLinks(links);
        return true;
    }

    // A notebook file opened by `dm`; `fill` adds its rows.
    template <typename Fill>
    void openNotebook(Fill fill)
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

    // Shows a node the way the tree does: body, syntax box, highlighter.
    void show(QTreeWidgetItem *node, const QString &body, const QString &syntaxName)
    {
        node->treeWidget()->setCurrentItem(node);
        editor->SetContentText(body);
        syntax->setCurrentIndex(syntax->findText(syntaxName, Qt::MatchFixedString));
        editor->ApplySyntax(syntax->currentText());
    }

    QsciScintilla *sci() const { return editor->SynEditContent; }
    QStringList &messages() { return f.fakes.prompter.messages; }

    DmFixture f;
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
