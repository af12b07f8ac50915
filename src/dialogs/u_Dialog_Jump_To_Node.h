#pragma once
// The dialog that finds a node by part of its title: a line edit above a
// list of the matching nodes, each with its path, the best first. Each key
// filters the notebook's titles held in memory; Enter (or a double click)
// chooses the selected node, Escape closes the dialog.

#include "storage/row_id.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QTreeWidget;

namespace mp {
class NodeTitleIndex;
}

class TfrmJumpToNodeDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 720;
    static constexpr int DesignHeight = 480;
    // Rows the list shows at most; the count names all matches.
    static constexpr int ShownRows = 200;

    explicit TfrmJumpToNodeDialog(std::shared_ptr<const mp::NodeTitleIndex> index, QWidget *parent = nullptr);

    void ApplyScale(int percent);

    // Called once while the dialog is shown by ExecuteJumpToNodeDialog,
    // inside its modal loop; whoever sets it resets it when done.
    static std::function<void(TfrmJumpToNodeDialog &)> TestHook;

    QLineEdit *editJumpText = nullptr;
    QTreeWidget *lisbJumpNodes = nullptr; // title and path of each match
    QLabel *labeJumpCount = nullptr;

    // The node of the selected row; none without one.
    std::optional<mp::RowId> ChosenNode() const;

public slots:
    void editJumpTextChange();
    void Choose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::shared_ptr<const mp::NodeTitleIndex> m_index;
};

// Shows the dialog over the notebook's titles; the chosen node, or none
// when the dialog was closed without a choice.
std::optional<mp::RowId> ExecuteJumpToNodeDialog(std::shared_ptr<const mp::NodeTitleIndex> index);
