#pragma once
// "合并冲突副本": what differs between the notebook and a sync tool's
// conflict copy, node by node (where each side has it, what differs and
// what the merge does with it), the chosen node's two bodies side by side
// as the history dialog shows them, and "合并" to merge.

#include "storage/notebook_merge.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;
class TSideBySideTexts;

class TConflictMergeDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 1200;
    static constexpr int DesignHeight = 760;
    // The notebook's and the copy's body of a difference (empty on the
    // side that lacks the node); may throw mp::Failure.
    struct Bodies {
        QString notebook;
        QString copy;
    };
    using BodyLoader = std::function<Bodies(const mp::NodeDifference &)>;

    TConflictMergeDialog(const QString &copyPath, const mp::NotebookComparison &comparison, BodyLoader load,
                         QWidget *parent = nullptr);
    void ApplyScale(int percent);

    // Called once while the dialog is shown by ShowConflictMerge.
    static std::function<void(TConflictMergeDialog &)> TestHook;

    QLabel *labeSummary = nullptr;
    QTreeWidget *trevDifferences = nullptr;
    TSideBySideTexts *BodyPanes = nullptr; // the notebook's body left, the copy's right
    QPushButton *buttMerge = nullptr;      // "合并"
    QPushButton *buttCancel = nullptr;

private:
    void ShowChosenDifference();

    QVector<mp::NodeDifference> m_differences;
    BodyLoader m_load;
};

// Shows the dialog; true when the user chose "合并".
bool ShowConflictMerge(const QString &copyPath, const mp::NotebookComparison &comparison,
                       const TConflictMergeDialog::BodyLoader &load);
