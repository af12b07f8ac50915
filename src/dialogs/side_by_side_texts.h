#pragma once
// Two texts read-only side by side, each under a caption, with the lines
// that differ marked (the left one's as removed, the right one's as added):
// a node's version beside its current text, a notebook's body beside a
// conflict copy's.

#include <QSplitter>
#include <QVector>

class QLabel;
class QPlainTextEdit;

class TSideBySideTexts : public QSplitter {
    Q_OBJECT
public:
    // The panes take the object names given (tests find them by name).
    TSideBySideTexts(const QString &leftCaption, const char *leftName, const QString &rightCaption,
                     const char *rightName, QWidget *parent);

    // Shows both texts and marks the lines that differ.
    void Compare(const QString &left, const QString &right);
    // Shows both texts without marks.
    void ShowUnmarked(const QString &left, const QString &right);

    QLabel *labeLeft = nullptr;
    QLabel *labeRight = nullptr;
    QPlainTextEdit *memoLeft = nullptr;
    QPlainTextEdit *memoRight = nullptr;
    QVector<int> MarkedLeftLines() const { return m_markedLeft; }
    QVector<int> MarkedRightLines() const { return m_markedRight; }

private:
    void SetTexts(const QString &left, const QString &right);
    QString m_left;
    QString m_right;
    QVector<int> m_markedLeft;
    QVector<int> m_markedRight;
};
