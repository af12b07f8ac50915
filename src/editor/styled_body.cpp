/*
 * Colours a body in an editor of its own and gives the result out as text runs or for printing.
 * show() loads the syntax and the text and has all of it styled; runs() then reads the styles back
 * from Scintilla and joins neighbours that look alike. Looks come from the editor's current
 * styles, so after putOnWhitePaper() both runs() and defaultLook() report the white-paper colours.
 */
#include "editor/styled_body.h"

#include "editor/content_editor_control.h"
#include "editor/highlighters.h"

#include <Qsci/qscilexer.h>

#include <QHash>

namespace {

using Sci = QsciScintillaBase;

// Scintilla packs a colour with red in the lowest byte: 0x804020 is red 0x20, green 0x40, blue
// 0x80. toBgr() is the reverse and drops the alpha.
QColor fromBgr(long bgr)
{
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

long toBgr(const QColor &colour)
{
    return long(colour.red()) | (long(colour.green()) << 8) | (long(colour.blue()) << 16);
}

// The later bytes of a UTF-8 character have 10 as their top bits: of C3 A9 (é) only A9 matches.
// Splitting there would leave two halves that fromUtf8() cannot decode.
bool continuesCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

// The editor gets no parent widget, so the unique_ptr alone owns it. The two colours are kept
// because show() sets them again for every body.
StyledBody::StyledBody(int pointSize, const QColor &paper, const QColor &text)
    : m_editor(std::make_unique<TSynEditContent>(nullptr)), m_paper(paper), m_text(text)
{
    m_editor->SetEditorFontSize(pointSize);
    m_editor->SetWindowColours(paper, text);
    m_editor->ApplyStyleValues();
    m_editor->SetWordWrap(false);
}

StyledBody::~StyledBody() = default;

void StyledBody::show(const QString &syntax, const QString &body)
{
    m_editor->SetWindowColours(m_paper, m_text);
    m_editor->ApplySyntax(syntax);
    m_editor->SetContentText(body);
    // Scintilla otherwise styles text only as far as it is needed for display, and runs() reads
    // the style bytes directly; -1 means up to the end.
    m_editor->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
}

StyleLook StyledBody::lookOf(int style) const
{
    StyleLook look;
    look.fore = fromBgr(m_editor->SendScintilla(Sci::SCI_STYLEGETFORE, static_cast<unsigned long>(style)));
    look.back = fromBgr(m_editor->SendScintilla(Sci::SCI_STYLEGETBACK, static_cast<unsigned long>(style)));
    look.bold = m_editor->SendScintilla(Sci::SCI_STYLEGETBOLD, static_cast<unsigned long>(style)) != 0;
    look.italic = m_editor->SendScintilla(Sci::SCI_STYLEGETITALIC, static_cast<unsigned long>(style)) != 0;
    return look;
}

StyleLook StyledBody::defaultLook() const
{
    return lookOf(Sci::STYLE_DEFAULT);
}

QVector<StyledRun> StyledBody::runs() const
{
    const long length = m_editor->SendScintilla(Sci::SCI_GETLENGTH);
    const auto *bytes = reinterpret_cast<const char *>(m_editor->SendScintilla(Sci::SCI_GETCHARACTERPOINTER));
    QVector<StyledRun> runs;
    QHash<int, StyleLook> looks;
    // No style has the number -1, and looks.value() answers it with a default StyleLook. Text that
    // looks just like that default therefore gets the right look even though runStyle stays at -1.
    int runStyle = -1;
    QByteArray pending;
    const auto flush = [&] {
        if (!pending.isEmpty())
            runs.append({QString::fromUtf8(pending), looks.value(runStyle)});
        pending.clear();
    };
    for (long at = 0; at < length; ++at) {
        // A character's later bytes go with its first.
        if (!pending.isEmpty() && continuesCharacter(bytes[at])) {
            pending += bytes[at];
            continue;
        }
        const int style = int(m_editor->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(at)));
        if (!looks.contains(style))
            looks.insert(style, lookOf(style));
        // Styles 5 and 7 with the same look stay in one run. flush() has to come before runStyle
        // changes, as it finds the finished run's look by it.
        if (style != runStyle && !(looks.value(style) == looks.value(runStyle))) {
            flush();
            runStyle = style;
        }
        pending += bytes[at];
    }
    flush();
    return runs;
}

QString StyledBody::fontFamily() const
{
    return Highlighters::editorFontFamily();
}

int StyledBody::pointSize() const
{
    return m_editor->EditorFontSize();
}

void StyledBody::setLineNumbers(bool on)
{
    // Printing sizes the numbers' margin itself; any width keeps it.
    m_editor->setMarginWidth(0, on ? 40 : 0);
    // The other margins are closed whether numbers are wanted or not.
    for (int margin = 1; margin < m_editor->margins(); ++margin)
        m_editor->setMarginWidth(margin, 0);
}

void StyledBody::putOnWhitePaper()
{
    const QColor white(Qt::white);
    // This writes to Scintilla's styles, not to the lexer, whose own colours stay as they were.
    for (unsigned long style = 0; style <= Sci::STYLE_MAX; ++style) {
        const QColor fore = fromBgr(m_editor->SendScintilla(Sci::SCI_STYLEGETFORE, style));
        m_editor->SendScintilla(Sci::SCI_STYLESETFORE, style, toBgr(Highlighters::readableOn(fore, white)));
        m_editor->SendScintilla(Sci::SCI_STYLESETBACK, style, toBgr(white));
    }
}
