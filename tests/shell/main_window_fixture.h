#pragma once
// A main window on a fake desktop, with a notebook built for the test.

#include "shell/u_form_main.h"
#include "support/dm_fixture.h"
#include "support/notebook_builder.h"
#include "tree/u_Frame_Dir_Sturcture.h"

#include <QAction>
#include <QTreeWidget>
#include <memory>

namespace mp::test {

class MainWindowFixture {
public:
    // Creates the data module; the notebook file is made by the caller.
    MainWindowFixture() { f.create(); }
    ~MainWindowFixture()
    {
        window.reset();
        f.destroy();
    }

    QString notebookPath() const { return f.file(QStringLiteral("my notes.db")); }

    // Stores the notebook path as if a previous run had opened it, then
    // creates (and optionally shows) the main window.
    TfrmMain &open(const QString &path, bool show = false)
    {
        dm->AppParams.DataBasePathName = path;
        window = std::make_unique<TfrmMain>();
        if (show)
            window->show();
        return *window;
    }

    QTreeWidget *tree() const { return window->DirAndSearch->TreePage()->trevBooksDir; }
    TfraDirAndSearch *frame() const { return window->DirAndSearch; }
    // A menu or pop-up item of the window by its object name.
    QAction *item(const char *name) const { return window->findChild<QAction *>(QLatin1String(name)); }

    // Titles of a list of items (top level when parent is null).
    QStringList titles(QTreeWidgetItem *parent = nullptr) const
    {
        QStringList list;
        const int count = parent ? parent->childCount() : tree()->topLevelItemCount();
        for (int i = 0; i < count; ++i)
            list << (parent ? parent->child(i) : tree()->topLevelItem(i))->text(0);
        return list;
    }

    QTreeWidgetItem *topLevel(const QString &title) const
    {
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            if (tree()->topLevelItem(i)->text(0) == title)
                return tree()->topLevelItem(i);
        return nullptr;
    }

    DmFixture f;
    std::unique_ptr<TfrmMain> window;
};

} // namespace mp::test
