#pragma once
// Conflict copies a sync tool leaves beside the open notebook: a watch on
// the notebook's folder notices them (when the notebook is listed and
// whenever the folder changes), the user is told once per copy and offered
// the merge, and "合并冲突副本…" in the 文件 menu (available while a copy
// is there) shows what differs and merges. The main window creates one
// instance.

#include "appearance/frame_sides.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

class QWidget;

struct ConflictCopyLinks {
    QWidget *mainWindow = nullptr;
    mp::TTreeFrameSide *tree = nullptr;
    mp::TEditorSide *editor = nullptr;
};

class TConflictCopyCommands : public QObject {
    Q_OBJECT
public:
    TConflictCopyCommands(const ConflictCopyLinks &links, QObject *parent);

    // The conflict copies beside the open notebook, as last seen.
    const QStringList &Copies() const { return m_copies; }
    bool HasCopy() const { return !m_copies.isEmpty(); }

public slots:
    // Looks at the notebook's folder again (and watches the notebook's folder).
    void Rescan();
    // Compares the first copy with the notebook, shows what differs and,
    // when the user chooses "合并", merges it and reports what was taken.
    void MergeConflictCopy();

private:
    // Tells of each copy not told of yet, once no dialog or menu is open.
    void TellOfNewCopies();

    ConflictCopyLinks m_links;
    QFileSystemWatcher m_watch;
    QTimer m_settle; // a sync tool writes a copy in steps: look once it is quiet
    QTimer m_notice; // retries the notice while a dialog is open
    QStringList m_copies;
    QSet<QString> m_told; // copies the user was told of
};
