/*
 * Shows two texts in read-only panes and tints the lines that differ. Compare and ShowUnmarked
 * both fill the panes through SetTexts first; Compare then diffs the panes' own lines, and
 * markLines turns the result into tints and into the line lists kept for the callers.
 */
#include "dialogs/side_by_side_texts.h"

#include "dialogs/line_diff.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

const QColor RemovedLine(255, 214, 214);
const QColor AddedLine(214, 245, 214);

QPlainTextEdit *readOnlyPane(QWidget *parent, const char *name)
{
    auto *pane = new QPlainTextEdit(parent);
    pane->setObjectName(QLatin1String(name));
    pane->setReadOnly(true);
    // Without wrapping each line takes one row, so rows correspond to the lines compared.
    pane->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    pane->setFont(font);
    return pane;
}

// The box has no parent yet; the splitter takes it over in addWidget, and the layout moves
// `content` into it.
QWidget *titled(const QString &caption, QWidget *content, QLabel **label)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    *label = new QLabel(caption, box);
    layout->addWidget(*label);
    layout->addWidget(content, 1);
    return box;
}

// Marks the given lines of a pane with a background over the whole width.
QVector<int> markLines(QPlainTextEdit *pane, const QVector<bool> &changed, const QColor &colour)
{
    QList<QTextEdit::ExtraSelection> marks;
    QVector<int> lines;
    for (int line = 0; line < changed.size(); ++line) {
        if (!changed[line])
            continue;
        QTextEdit::ExtraSelection mark;
        // The cursor selects nothing; the full-width property set below is what tints the whole
        // row.
        mark.cursor = QTextCursor(pane->document()->findBlockByNumber(line));
        mark.format.setBackground(colour);
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks << mark;
        lines << line;
    }
    // Replaces the earlier marks, so an empty `changed` clears the pane.
    pane->setExtraSelections(marks);
    return lines;
}

// The pane's own blocks are the lines compared, so marks and lines agree.
QStringList linesOf(const QPlainTextEdit *pane)
{
    QStringList list;
    // An empty document still has one block and gives one empty line.
    for (QTextBlock block = pane->document()->begin(); block.isValid(); block = block.next())
        list << block.text();
    return list;
}

} // namespace

TSideBySideTexts::TSideBySideTexts(const QString &leftCaption, const char *leftName, const QString &rightCaption,
                                   const char *rightName, QWidget *parent)
    : QSplitter(Qt::Horizontal, parent)
{
    memoLeft = readOnlyPane(this, leftName);
    memoRight = readOnlyPane(this, rightName);
    addWidget(titled(leftCaption, memoLeft, &labeLeft));
    addWidget(titled(rightCaption, memoRight, &labeRight));
}

void TSideBySideTexts::SetTexts(const QString &left, const QString &right)
{
    // A pane whose text stays keeps its scroll place.
    if (left != m_left || memoLeft->document()->isEmpty())
        memoLeft->setPlainText(left);
    if (right != m_right || memoRight->document()->isEmpty())
        memoRight->setPlainText(right);
    // Stored after both tests, which need the previous texts. The strings are kept as given
    // because a pane may return other line ends than it was set with.
    m_left = left;
    m_right = right;
}

void TSideBySideTexts::Compare(const QString &left, const QString &right)
{
    SetTexts(left, right);
    const mp::LineDiff diff = mp::diffLines(linesOf(memoLeft), linesOf(memoRight));
    m_markedLeft = markLines(memoLeft, diff.changedBefore, RemovedLine);
    m_markedRight = markLines(memoRight, diff.changedAfter, AddedLine);
}

void TSideBySideTexts::ShowUnmarked(const QString &left, const QString &right)
{
    SetTexts(left, right);
    m_markedLeft = markLines(memoLeft, {}, RemovedLine);
    m_markedRight = markLines(memoRight, {}, AddedLine);
}
