// The editor frame's text tools: punctuation conversion, blank-line
// removal, the separator inserts of the key-down handler, find (highlight
// all) and replace. The text work itself is in text_transforms; this file
// reads the editor, calls it and writes the result back.

#include "editor/u_frame_SynEditor.h"

#include "editor/content_editor_control.h"
#include "editor/text_transforms.h"
#include "editor/u_Dialog_Replace_Text.h"
#include "platform/platform.h"
#include "storage/u_dm.h"

#include <Qsci/qsciscintilla.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>
#include <optional>

namespace {

using Sci = QsciScintillaBase;

const char *const MsgReadOnly = QT_TRANSLATE_NOOP("TFraSynEditor", "编辑器处于只读状态中");
const char *const MsgSelectBlankLines = QT_TRANSLATE_NOOP("TFraSynEditor", " 请在编辑器中选择含有空行的内容 ");
const char *const MsgNotFoundHead = QT_TRANSLATE_NOOP("TFraSynEditor", "没有找到需要进行替换的文本内容 <");
const char *const FindCaption = QT_TRANSLATE_NOOP("TFraSynEditor", "查找");
const char *const FindPrompt = QT_TRANSLATE_NOOP("TFraSynEditor", "需要查找的文本内容");
const char *const ReplaceCaption = QT_TRANSLATE_NOOP("TFraSynEditor", "替换文本");
const char *const MsgFindNotFoundHead = QT_TRANSLATE_NOOP("TFraSynEditor", "未找到 ");

QString replacedCountText(int count)
{
    return QCoreApplication::translate("TFraSynEditor", " 共替换了 %1 处 ").arg(count);
}

// The document as Scintilla holds it (UTF-8, NUL bytes included), so that
// byte positions and text agree.
QByteArray documentBytes(QsciScintilla *ed)
{
    const long length = ed->SendScintilla(Sci::SCI_GETLENGTH);
    const auto *data = reinterpret_cast<const char *>(ed->SendScintilla(Sci::SCI_GETCHARACTERPOINTER));
    return data ? QByteArray(data, int(length)) : QByteArray();
}

// Changes of more text than this wrap later (see WrappingDeferred); a
// smaller one is wrapped at once, which is quicker than all lines again.
constexpr long LargeChange = 1 << 20;

void replaceBytes(QsciScintilla *ed, long start, long end, const QByteArray &with)
{
    std::optional<WrappingDeferred> deferred;
    if (end - start + with.size() > LargeChange)
        deferred.emplace(*ed);
    ed->SendScintilla(Sci::SCI_SETTARGETSTART, start);
    ed->SendScintilla(Sci::SCI_SETTARGETEND, end);
    ed->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(with.size()), with.constData());
}

// One step for the editor's undo, however many changes it holds.
class UndoGroup {
public:
    explicit UndoGroup(QsciScintilla *ed) : m_ed(ed) { m_ed->SendScintilla(Sci::SCI_BEGINUNDOACTION); }
    ~UndoGroup() { m_ed->SendScintilla(Sci::SCI_ENDUNDOACTION); }
    UndoGroup(const UndoGroup &) = delete;
    UndoGroup &operator=(const UndoGroup &) = delete;

private:
    QsciScintilla *m_ed;
};

struct ByteRange {
    long start;
    long end;
};

// The byte ranges of text ranges of `length` characters starting at
// `starts` (ascending).
QList<ByteRange> byteRanges(const QString &text, const QList<int> &starts, int length)
{
    QList<ByteRange> ranges;
    long bytes = 0;
    int scanned = 0;
    for (const int start : starts) {
        bytes += QStringView(text).mid(scanned, start - scanned).toUtf8().size();
        const long size = QStringView(text).mid(start, length).toUtf8().size();
        ranges << ByteRange{bytes, bytes + size};
        bytes += size;
        scanned = start + length;
    }
    return ranges;
}

} // namespace

// --- Text transforms ------------------------------------------------------

void TFraSynEditor::spebEditorToEnglishPunctuationClick()
{
    QsciScintilla *ed = SynEditContent;
    const long caret = ed->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long line = ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, caret);
    const long column = ed->SendScintilla(Sci::SCI_GETCOLUMN, caret);
    if (IsReadOnly()) {
        showMessage(tr(MsgReadOnly));
        return;
    }
    // The whole body, whatever is selected; one undo step, after whose undo
    // and redo the caret and the view stand where they stood before and
    // after the command (not at the end of the replaced text).
    auto *control = static_cast<TSynEditContent *>(ed);
    const long firstVisibleLine = ed->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    const long xOffset = ed->SendScintilla(Sci::SCI_GETXOFFSET);
    const QByteArray before = documentBytes(ed);
    const QByteArray after = mp::ConvertPunctuation(QString::fromUtf8(before)).toUtf8();
    const bool changed = after != before;
    if (changed) {
        control->BeginViewKeepingStep();
        replaceBytes(ed, 0, before.size(), after);
    }
    SetModified(true);
    // The caret goes back to its line and column (the line's end when the
    // line became shorter), the view to its first line.
    const long lastLine = ed->SendScintilla(Sci::SCI_GETLINECOUNT) - 1;
    ed->SendScintilla(Sci::SCI_GOTOPOS, ed->SendScintilla(Sci::SCI_FINDCOLUMN, qMin(line, lastLine), column));
    ed->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, firstVisibleLine);
    ed->SendScintilla(Sci::SCI_SETXOFFSET, xOffset);
    if (changed)
        control->EndViewKeepingStep();
}

void TFraSynEditor::spebEditorRemoveLinesClick()
{
    QsciScintilla *ed = SynEditContent;
    if (IsReadOnly()) {
        showMessage(tr(MsgReadOnly));
        return;
    }
    const long start = ed->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const long end = ed->SendScintilla(Sci::SCI_GETSELECTIONEND);
    const QByteArray body = documentBytes(ed);
    const QString selected = QString::fromUtf8(body.mid(int(start), int(end - start)));
    if (mp::trimmed(selected).isEmpty()) {
        showMessage(tr(MsgSelectBlankLines));
        return;
    }
    // The kept lines end as the body's own lines do: a CR LF in a shell
    // script would break every line it ends.
    const QByteArray kept = mp::RemoveBlankLines(selected, mp::BodyLineEnd(body)).toUtf8();
    {
        const UndoGroup group(ed);
        replaceBytes(ed, start, end, kept);
    }
    ed->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(start + kept.size()));
    SetModified(true);
}

bool TFraSynEditor::SynEditContentKeyDown(QKeyEvent *event)
{
    if (IsReadOnly())
        return false;
    const QString text = mp::SeparatorInsert(mp::UsVirtualKey(event->key(), event->modifiers()), event->modifiers());
    if (text.isEmpty())
        return false;
    // Inserted at the caret (a selection stays in the text), the caret after it.
    QsciScintilla *ed = SynEditContent;
    const QByteArray bytes = text.toUtf8();
    const long caret = ed->SendScintilla(Sci::SCI_GETCURRENTPOS);
    ed->SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(caret), bytes.constData());
    ed->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(caret + bytes.size()));
    return true;
}

// --- Find and replace -----------------------------------------------------

void TFraSynEditor::spebEditorTextFindClick()
{
    ClearSearchHighlight();
    const QString text = mp::trimmed(m_links.tree ? m_links.tree->SearchText() : QString());
    // The body search's text is marked without a question.
    if (m_links.tree && m_links.tree->BodySearchChosen()) {
        markFoundText(text);
        return;
    }
    QString wanted = text;
    if (dm && dm->prompter().inputBox(tr(FindCaption), tr(FindPrompt), wanted))
        markFoundText(wanted);
}

void TFraSynEditor::markFoundText(const QString &text)
{
    SetSearchHighlight(text);
    if (text.isEmpty())
        return;
    m_findText = text;
    if (SearchHighlightCount() == 0)
        showMessage(tr(MsgFindNotFoundHead) + text);
}

void TFraSynEditor::EditorFindNext()
{
    stepToFoundText(true);
}

void TFraSynEditor::EditorFindPrevious()
{
    stepToFoundText(false);
}

// Selects the occurrence of the text found last after the selection
// (forward) or before it, going round the body's end; without a text found
// yet, the find command asks for one first.
void TFraSynEditor::stepToFoundText(bool forward)
{
    if (m_findText.isEmpty()) {
        spebEditorTextFindClick();
        if (m_findText.isEmpty() || SearchHighlightCount() == 0)
            return; // nothing asked for, or its absence already said
    }
    QsciScintilla *ed = SynEditContent;
    const QString text = QString::fromUtf8(documentBytes(ed));
    const QList<int> found = mp::FindOccurrences(text, m_findText);
    if (found.isEmpty()) {
        showMessage(tr(MsgFindNotFoundHead) + m_findText);
        return;
    }
    const QList<ByteRange> ranges = byteRanges(text, found, int(m_findText.size()));
    const long selStart = ed->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const long selEnd = ed->SendScintilla(Sci::SCI_GETSELECTIONEND);
    ByteRange chosen = forward ? ranges.first() : ranges.last();
    if (forward) {
        const auto next =
            std::find_if(ranges.cbegin(), ranges.cend(), [selEnd](const ByteRange &r) { return r.start >= selEnd; });
        if (next != ranges.cend())
            chosen = *next;
    } else {
        const auto previous = std::find_if(ranges.crbegin(), ranges.crend(),
                                           [selStart](const ByteRange &r) { return r.end <= selStart; });
        if (previous != ranges.crend())
            chosen = *previous;
    }
    ed->SendScintilla(Sci::SCI_SETSEL, chosen.start, chosen.end);
}

void TFraSynEditor::ReplaceDocText()
{
    QsciScintilla *ed = SynEditContent;
    // Only reachable in edit mode (its menu item and button follow the mode);
    // a read-only editor would take no replacement anyway.
    if (IsReadOnly())
        return;
    const long selStart = ed->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const long selEnd = ed->SendScintilla(Sci::SCI_GETSELECTIONEND);
    const QString selected = QString::fromUtf8(documentBytes(ed).mid(int(selStart), int(selEnd - selStart)));
    const TReplaceDialogResult r = ExecuteReplaceDialog(tr(ReplaceCaption), mp::trimmed(selected), window());

    // From the beginning of the text, whichever button closed the dialog.
    const QString text = QString::fromUtf8(documentBytes(ed));
    mp::FindOptions options;
    options.matchCase = r.MatchCase;
    options.wholeWord = r.WholeWord;
    const QList<int> found = mp::FindOccurrences(text, r.FindText, options);
    if (found.isEmpty()) {
        if (!r.FindText.isEmpty())
            showMessage(tr(MsgNotFoundHead) + r.FindText + QLatin1Char('>'));
        return;
    }
    const QList<ByteRange> ranges = byteRanges(text, found, r.FindText.size());
    const ByteRange first = ranges.first();
    ed->SendScintilla(Sci::SCI_SETSEL, first.start, first.end);

    const QByteArray replacement = r.ReplaceText.toUtf8();
    switch (r.Action) {
    case TReplaceAction::Replace:
        replaceBytes(ed, first.start, first.end, replacement);
        ed->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(first.start + replacement.size()));
        break;
    case TReplaceAction::ReplaceAll: {
        // One change of the control for every occurrence: the span from the
        // first to the end of the last, finished here. A change per
        // occurrence costs the control time in proportion to the whole body
        // each. Undo leaves the caret at the end of the span, as before.
        const QByteArray bytes = documentBytes(ed);
        const ByteRange last = ranges.last();
        QByteArray finished;
        finished.reserve(int(last.end - first.start) + int(ranges.size()) * replacement.size());
        for (int i = 0; i < ranges.size(); ++i) {
            if (i > 0)
                finished += bytes.mid(int(ranges.at(i - 1).end), int(ranges.at(i).start - ranges.at(i - 1).end));
            finished += replacement;
        }
        {
            const UndoGroup group(ed);
            replaceBytes(ed, first.start, last.end, finished);
        }
        // The caret after the last replacement.
        ed->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(first.start + finished.size()));
        showMessage(replacedCountText(int(ranges.size())));
        break;
    }
    case TReplaceAction::Cancel:
        break; // the first occurrence stays selected
    }
}

bool TFraSynEditor::EditRestoredBody(const QString &text)
{
    if (IsReadOnly())
        meniReadOnlyEditClick();
    if (IsReadOnly())
        return false;
    QsciScintilla *ed = SynEditContent;
    const QByteArray before = documentBytes(ed);
    const QByteArray after = text.toUtf8();
    if (after != before)
        replaceBytes(ed, 0, before.size(), after); // one step of the undo history
    SetModified(true);
    ed->SendScintilla(Sci::SCI_GOTOPOS, 0);
    return true;
}
