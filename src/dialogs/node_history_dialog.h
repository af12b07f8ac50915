#pragma once
// The versions a node's saves have kept: a list (time, size, first line),
// the chosen version read-only beside the current text with the lines that
// differ marked, and "恢复" to take the chosen version back into the editor.

#include "storage/node_history.h"

#include <QDialog>
#include <QVector>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class TSideBySideTexts;

class TNodeHistoryDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 1200;
    static constexpr int DesignHeight = 700;
    // Reads a version whole; may throw mp::Failure.
    using VersionLoader = std::function<std::optional<mp::NodeVersion>(qint64)>;

    TNodeHistoryDialog(const QString &title, const QVector<mp::NodeVersionEntry> &versions, VersionLoader load,
                       const QString &current, QWidget *parent = nullptr);

    void ApplyScale(int percent);

    // Called once while the dialog is shown by ShowNodeHistory (see ExecModal).
    static std::function<void(TNodeHistoryDialog &)> TestHook;

    QTreeWidget *trevVersions = nullptr;
    QLabel *labeVersion = nullptr;
    QPlainTextEdit *memoVersion = nullptr; // the chosen version
    QPlainTextEdit *memoCurrent = nullptr; // the text the editor shows
    QPushButton *buttRestore = nullptr;    // "恢复"
    QPushButton *buttClose = nullptr;

    // The version shown, when one was read.
    const std::optional<mp::NodeVersion> &ShownVersion() const { return m_shown; }
    // Lines marked as changed in the version's and the current pane.
    QVector<int> MarkedVersionLines() const;
    QVector<int> MarkedCurrentLines() const;

private:
    void ShowChosenVersion();

    VersionLoader m_load;
    std::optional<mp::NodeVersion> m_shown;
    TSideBySideTexts *m_panes = nullptr;
    QString m_current;
};

// Shows the dialog; the version chosen with "恢复", none when it was closed.
std::optional<mp::NodeVersion> ShowNodeHistory(const QString &title, const QVector<mp::NodeVersionEntry> &versions,
                                               const TNodeHistoryDialog::VersionLoader &load, const QString &current);
