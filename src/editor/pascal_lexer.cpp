/*
 * Colours Pascal source in a QScintilla editor line by line, carrying a small state from the end
 * of one line to the start of the next. styleText fetches whole lines, picks up the state left by
 * the line above and hands the text to lexLine, which reports the length and style of consecutive
 * runs. Words and symbols also update the open blocks in that state, which is how a case label is
 * told from an ordinary value. Scintilla keeps an index per line into a table of states. Colours
 * go a separate way, from stored values through applyColours to the styles.
 */
#include "editor/pascal_lexer.h"

#include "storage/colour_text.h"

#include <Qsci/qsciscintilla.h>

#include <QSet>

namespace {

using Attr = PascalAttribute;
using State = PascalLexState;

int style(Attr attribute)
{
    return int(attribute);
}

// Reserved words of Delphi mode (type helpers on) and the routine
// directives shown like them.
const QSet<QByteArray> &reservedWords()
{
    // Built on the first call and kept. Entries must be lower case, because words are folded by
    // lowerAscii before the lookup.
    static const QSet<QByteArray> words = [] {
        const char *const list[] = {
            "and",
            "array",
            "as",
            "asm",
            "begin",
            "case",
            "class",
            "const",
            "constructor",
            "destructor",
            "dispinterface",
            "div",
            "do",
            "downto",
            "else",
            "end",
            "except",
            "exports",
            "file",
            "finalization",
            "finally",
            "for",
            "function",
            "goto",
            "if",
            "implementation",
            "in",
            "inherited",
            "initialization",
            "inline",
            "interface",
            "is",
            "label",
            "library",
            "mod",
            "nil",
            "not",
            "object",
            "of",
            "operator",
            "or",
            "out",
            "packed",
            "procedure",
            "program",
            "property",
            "raise",
            "record",
            "repeat",
            "resourcestring",
            "set",
            "shl",
            "shr",
            "string",
            "then",
            "threadvar",
            "to",
            "try",
            "type",
            "unit",
            "until",
            "uses",
            "var",
            "while",
            "with",
            "xor",
            // directives
            "absolute",
            "abstract",
            "cdecl",
            "deprecated",
            "dynamic",
            "external",
            "forward",
            "helper",
            "overload",
            "override",
            "platform",
            "private",
            "protected",
            "public",
            "published",
            "register",
            "reintroduce",
            "safecall",
            "sealed",
            "stdcall",
            "strict",
            "virtual",
        };
        QSet<QByteArray> set;
        for (const char *word : list)
            set.insert(QByteArray(word));
        return set;
    }();
    return words;
}

bool isBlank(unsigned char c)
{
    // Line ends fall below 33 too and so join a blank run. Zero also counts as blank, so a loop
    // over blanks has to check the length itself.
    return c < 33;
}
bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}
bool isHexDigit(unsigned char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool isOctDigit(unsigned char c)
{
    return c >= '0' && c <= '7';
}
bool isWordStart(unsigned char c)
{
    // Bytes from 0x80 up count as letters, which keeps the bytes of a non-ASCII letter together in
    // one run.
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}
bool isWordChar(unsigned char c)
{
    return isWordStart(c) || isDigit(c);
}
bool isEol(unsigned char c)
{
    return c == '\r' || c == '\n';
}

QByteArray lowerAscii(const char *text, int length)
{
    QByteArray word(text, length);
    for (char &c : word)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return word;
}

// The four stages of a case statement take turns in one slot of the block stack, so a single "end"
// removes it at whichever stage it stands.
bool isCasePart(char block)
{
    return block == State::CaseHead || block == State::CaseLabel || block == State::CaseBranch
           || block == State::CaseElse;
}

void setTop(State &st, char block)
{
    if (!st.blocks.isEmpty())
        st.blocks.back() = block;
}

void push(State &st, char block)
{
    // A runaway text (blocks never closed) must not grow the state forever.
    if (st.blocks.size() < 200)
        st.blocks.append(block);
}

// What a reserved word does to the open blocks.
void applyKeyword(const QByteArray &word, State &st)
{
    // A reserved word ends a pending header name; the routine words below then set 1, meaning that
    // the next plain word is a name.
    st.procName = 0;
    if (word == "procedure" || word == "function" || word == "constructor" || word == "destructor"
        || word == "operator") {
        st.procName = 1;
    } else if (word == "asm") {
        // Assembler is a flag and not a block: lexLine handles its "end" itself, so a block pushed
        // here would stay open.
        st.inAsm = true;
    } else if (word == "begin" || word == "try") {
        push(st, State::Begin);
        // The count starts afresh inside the block. A "begin" within a call's argument list would
        // otherwise hide the ";" and ":" of a case statement in it.
        st.parens = 0;
    } else if (word == "record") {
        push(st, State::Record);
    } else if (word == "case") {
        push(st, State::CaseHead);
    } else if (word == "of") {
        // The "of" in "array of" or "set of" finds no case head on top and changes nothing.
        if (st.top() == State::CaseHead)
            setTop(st, State::CaseLabel);
    } else if (word == "else") {
        // Only an "else" where a label would stand belongs to the case;
        // inside a branch it is the else of an if.
        if (st.top() == State::CaseLabel)
            setTop(st, State::CaseElse);
    } else if (word == "end") {
        st.parens = 0;
        // At the "end" of "record case Integer of 0: (a: Byte); end" the stack holds Record and
        // CaseLabel. The first chop drops the case, the second the record, since one "end" closes
        // both.
        if (isCasePart(st.top())) {
            st.blocks.chop(1);
            // A record's variant part ends with the record.
            if (st.top() == State::Record)
                st.blocks.chop(1);
        } else if (!st.blocks.isEmpty()) {
            st.blocks.chop(1);
        }
    }
}

int wordStyle(const QByteArray &word, bool escaped, State &st)
{
    // An escaped word such as &begin skips the table, so it is shown as an identifier and opens no
    // block.
    if (!escaped && reservedWords().contains(word)) {
        applyKeyword(word, st);
        return style(Attr::Key);
    }
    // In "procedure TFoo.Bar" the reserved word sets 1, TFoo takes the header style and sets 2,
    // the dot sets 1 again and Bar takes the header style as well.
    if (st.procName == 1) {
        st.procName = 2;
        return style(Attr::ProcHeader);
    }
    st.procName = 0;
    if (st.top() == State::CaseLabel && st.parens == 0)
        return style(Attr::CaseLabel);
    return style(Attr::Identifier);
}

void applySymbol(unsigned char c, int length, State &st)
{
    // Kept before the reset because the dot below needs it; other symbols, such as "(" or ";", end
    // the header name.
    const quint8 procName = st.procName;
    st.procName = 0;
    // Two-character symbols must not reach the switch: ":=" is not the ":" that ends a label, and
    // ".." is not the dot of a qualified name.
    if (length != 1)
        return;
    switch (c) {
    // In "1: Foo; 2: Bar;" the top goes from label to branch at each ":" and back at each ";".
    // Inside a nested "begin" the top is Begin, so the case around it is left alone.
    case ';':
        if (st.parens == 0 && st.top() == State::CaseBranch)
            setTop(st, State::CaseLabel);
        break;
    case ':':
        if (st.parens == 0 && st.top() == State::CaseLabel)
            setTop(st, State::CaseBranch);
        break;
    case '(':
        // The count fills one byte of the state's key, so it stops at 255.
        if (st.parens < 255)
            ++st.parens;
        break;
    case ')':
        // "begin" and "end" reset the count, so a ")" can arrive with nothing counted; the count
        // must not go below zero.
        if (st.parens > 0)
            --st.parens;
        break;
    case '.':
        // TFoo.Bar: the name goes on after the dot.
        if (procName == 2)
            st.procName = 1;
        break;
    default:
        break;
    }
}

int symbolLength(unsigned char c, unsigned char next)
{
    static const char *const pairs[] = {":=", "<=", ">=", "<>", "..", "+=", "-=", "*=", "/="};
    for (const char *pair : pairs)
        if (c == uchar(pair[0]) && next == uchar(pair[1]))
            return 2;
    return 1;
}

} // namespace

QByteArray PascalLexState::key() const
{
    // States with equal keys share one table entry, so whatever lexLine carries between lines has
    // to be included here. The four one-byte fields come first, which keeps them distinct from the
    // blocks of varying length.
    QByteArray k;
    k.append(char(range)).append(char(inAsm)).append(char(procName)).append(char(parens));
    k.append(blocks);
    return k;
}

PascalLexer::PascalLexer(QObject *parent) : QsciLexerCustom(parent), m_values(designColours()), m_textColour(Qt::black)
{
    // The starting state must be entry 0, because Scintilla reports 0 for a line whose state has
    // not been set.
    m_states.append(PascalLexState());
    m_stateIndex.insert(PascalLexState().key(), 0);
    applyColours();
}

const char *PascalLexer::language() const
{
    return "Pascal";
}

QString PascalLexer::description(int style) const
{
    static const char *const names[PascalAttributeCount] = {
        "Assembler",     "Case label",    "Comment",
        "Directive",     "IDE directive", "Identifier",
        "Reserved word", "Number",        "Procedure header name",
        "Space",         "String",        "Symbol",
    };
    // QScintilla takes an empty description to mean that the style number is not in use.
    if (style < 0 || style >= PascalAttributeCount)
        return QString();
    return QString::fromLatin1(names[style]);
}

std::array<qint32, PascalAttributeCount> PascalLexer::designColours()
{
    using namespace mp;
    // Values stand in the order of the style numbers, as in the names above: entry 2 colours
    // comments, and entry 7, numbers, is clNone and so takes the text colour.
    return {clNone,     clNone, 0x00B4B4B4,      clNone, clNone, 0x00C7B09A,
            0x0000ACAC, clNone, clActiveCaption, clNone, clGray, 0x000052FB};
}

QColor PascalLexer::defaultColor(int style) const
{
    if (style < 0 || style >= PascalAttributeCount)
        return m_textColour;
    const QColor colour = mp::toQColor(designColours()[size_t(style)]);
    return colour.isValid() ? colour : m_textColour;
}

QFont PascalLexer::defaultFont(int style) const
{
    QFont font = QsciLexerCustom::defaultFont(style);
    if (style == int(Attr::Key))
        font.setBold(true);
    return font;
}

const char *PascalLexer::wordCharacters() const
{
    // Serves the editor's own notion of a word; lexLine uses isWordChar, which also accepts bytes
    // from 0x80 up.
    return "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
}

void PascalLexer::setStoredColours(const std::array<qint32, PascalAttributeCount> &values)
{
    m_values = values;
    applyColours();
}

void PascalLexer::useDesignColours()
{
    setStoredColours(designColours());
}

void PascalLexer::setTextColour(const QColor &colour)
{
    if (colour == m_textColour)
        return;
    // Set before applyColours, which reads it for the styles without a colour of their own.
    m_textColour = colour;
    applyColours();
}

void PascalLexer::applyColours()
{
    for (int i = 0; i < PascalAttributeCount; ++i) {
        const qint32 value = m_values[size_t(i)];
        QColor colour;
        // clNone and clDefault mean that the style has no colour of its own. They leave the colour
        // invalid, and the text colour is used below.
        if (value != mp::clNone && value != mp::clDefault)
            colour = mp::toQColor(value);
        setColor(colour.isValid() ? colour : m_textColour, i);
    }
}

// Finds the table entry for a state or appends one. Entries must keep their places, since lines
// already styled hold their indexes.
int PascalLexer::stateIndex(const PascalLexState &state)
{
    const QByteArray key = state.key();
    auto found = m_stateIndex.constFind(key);
    if (found != m_stateIndex.constEnd())
        return found.value();
    m_states.append(state);
    m_stateIndex.insert(key, m_states.size() - 1);
    return m_states.size() - 1;
}

void PascalLexer::styleText(int start, int end)
{
    QsciScintilla *ed = editor();
    if (!ed || end <= start)
        return;
    const long lineCount = ed->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    const long length = ed->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const long firstLine = ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, start);
    const long lastLine = ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, end);
    auto lineStart = [&](long line) {
        return line < lineCount ? ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line) : length;
    };
    // Styling backs up to the start of the line because states are kept per line, not per
    // position. It likewise runs to the end of the last line touched; past the final line,
    // lineStart gives the text's length.
    const long from = lineStart(firstLine);
    const long to = lineStart(lastLine + 1);
    if (to <= from)
        return;

    // One byte more than the range, for the terminating zero that Scintilla writes.
    QByteArray text(int(to - from) + 1, '\0');
    ed->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, from, to, text.data());

    PascalLexState state;
    if (firstLine > 0) {
        const long index = ed->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, firstLine - 1);
        // An index outside the table leaves the starting state in place.
        if (index >= 0 && index < m_states.size())
            state = m_states[int(index)];
    }

    startStyling(int(from));
    for (long line = firstLine; line <= lastLine; ++line) {
        const long begin = lineStart(line) - from;
        const long finish = lineStart(line + 1) - from;
        lexLine(text.constData() + begin, int(finish - begin), state,
                [this](int runLength, int runStyle) { setStyling(runLength, runStyle); });
        // The state runs on through the loop, and each line's end state is stored so that a later
        // call can begin at the line below.
        ed->SendScintilla(QsciScintillaBase::SCI_SETLINESTATE, line, long(stateIndex(state)));
    }
}

// Splits one line, its line end included, into runs that follow each other without gaps, because
// setStyling continues where the previous run stopped. On return `st` is the state for the next
// line.
void PascalLexer::lexLine(const char *text, int length, PascalLexState &st,
                          const std::function<void(int, int)> &emitRun)
{
    // Reads as zero past the end, so looking ahead needs no length check, and loops over digits or
    // letters stop there by themselves.
    auto at = [&](int i) -> unsigned char { return i < length ? uchar(text[i]) : 0; };
    int i = 0;

    // Runs to the end of the open comment or directive (or of the line).
    auto finishRange = [&](int from) {
        // The closing mark depends on the opening one: a "}" does not end a "(*" comment, nor "*)"
        // a "{" comment.
        const bool paren = st.range == State::ParenComment || st.range == State::ParenDirective;
        const int runStyle = (st.range == State::BraceComment || st.range == State::ParenComment) ? style(Attr::Comment)
                             : st.range == State::IdeDirective ? style(Attr::IDEDirective)
                                                               : style(Attr::Directive);
        while (i < length) {
            if (!paren && at(i) == '}') {
                ++i;
                st.range = State::Code;
                break;
            }
            if (paren && at(i) == '*' && at(i + 1) == ')') {
                i += 2;
                st.range = State::Code;
                break;
            }
            // If the line runs out first, the range stays set and the next line begins inside the
            // same comment or directive.
            ++i;
        }
        emitRun(i - from, runStyle);
    };

    while (i < length) {
        const int start = i;
        const unsigned char c = at(i);
        if (st.range != State::Code) {
            finishRange(start);
            continue;
        }
        if (isBlank(c)) {
            while (i < length && isBlank(at(i)))
                ++i;
            emitRun(i - start, style(Attr::Space));
            continue;
        }
        // Comments are recognised before the assembler branch, so an "end" inside one does not
        // close an asm block.
        if (c == '/' && at(i + 1) == '/') {
            while (i < length && !isEol(at(i)))
                ++i;
            emitRun(i - start, style(Attr::Comment));
            continue;
        }
        if (c == '{') {
            st.range = at(i + 1) == '$'   ? State::BraceDirective
                       : at(i + 1) == '%' ? State::IdeDirective
                                          : State::BraceComment;
            ++i;
            finishRange(start);
            continue;
        }
        if (c == '(' && at(i + 1) == '*') {
            st.range = at(i + 2) == '$' ? State::ParenDirective : State::ParenComment;
            // Steps over both opening characters, so that the "*" in "(*)" is not taken as part of
            // a closing "*)".
            i += 2;
            finishRange(start);
            continue;
        }
        if (st.inAsm) {
            // Only a word "end" of its own closes the block: not one inside
            // a quoted operand ('the end', "end") nor a label (@end, @@end).
            if (c == '\'' || c == '"') {
                ++i;
                while (i < length && !isEol(at(i)) && at(i) != c)
                    ++i;
                if (at(i) == c)
                    ++i;
                emitRun(i - start, style(Attr::Asm));
                continue;
            }
            if (c == '@') {
                // Consumes the "@" signs and the name as one run, which keeps the "end" of "@@end"
                // from being read as a word.
                while (at(i) == '@')
                    ++i;
                while (i < length && isWordChar(at(i)))
                    ++i;
                emitRun(i - start, style(Attr::Asm));
                continue;
            }
            if (isWordStart(c)) {
                while (i < length && isWordChar(at(i)))
                    ++i;
                if (lowerAscii(text + start, i - start) == "end") {
                    // Clears the flag without going through applyKeyword, so the blocks around the
                    // assembler code stay open.
                    st.inAsm = false;
                    emitRun(i - start, style(Attr::Key));
                } else {
                    emitRun(i - start, style(Attr::Asm));
                }
                continue;
            }
            // Stops the run wherever one of the branches above has to take over, including at the
            // start of a comment.
            auto startsToken = [&](int k) {
                const unsigned char d = at(k);
                return isBlank(d) || isWordStart(d) || d == '{' || d == '\'' || d == '"' || d == '@'
                       || (d == '(' && at(k + 1) == '*') || (d == '/' && at(k + 1) == '/');
            };
            while (i < length && !startsToken(i))
                ++i;
            if (i == start)
                ++i;
            emitRun(i - start, style(Attr::Asm));
            continue;
        }

        // Taken before the token is read. Strings and numbers standing as labels, such as the 1 in
        // "1: Foo;", get the label style, except within parentheses.
        const bool label = st.top() == State::CaseLabel && st.parens == 0;
        auto valueStyle = [&](Attr own) { return label ? style(Attr::CaseLabel) : style(own); };

        if (c == '\'') {
            ++i;
            while (i < length && !isEol(at(i))) {
                if (at(i) == '\'') {
                    // A doubled quote is part of the text: 'it''s' is one run. An unclosed string
                    // stops at the line end and carries nothing over.
                    if (at(i + 1) != '\'') {
                        ++i;
                        break;
                    }
                    ++i;
                }
                ++i;
            }
            st.procName = 0;
            emitRun(i - start, valueStyle(Attr::String));
            continue;
        }
        if (c == '#') {
            ++i;
            if (at(i) == '$') {
                ++i;
                while (isHexDigit(at(i)))
                    ++i;
            } else {
                while (isDigit(at(i)))
                    ++i;
            }
            st.procName = 0;
            emitRun(i - start, valueStyle(Attr::String));
            continue;
        }
        // "&" before an octal digit starts a number, as in &17; before a letter it escapes a word
        // and is handled further down.
        if (isDigit(c) || (c == '$' && isHexDigit(at(i + 1))) || (c == '%' && (at(i + 1) == '0' || at(i + 1) == '1'))
            || (c == '&' && isOctDigit(at(i + 1)))) {
            ++i;
            if (c == '$') {
                while (isHexDigit(at(i)))
                    ++i;
            } else if (c == '%') {
                while (at(i) == '0' || at(i) == '1' || at(i) == '_')
                    ++i;
            } else if (c == '&') {
                while (isOctDigit(at(i)))
                    ++i;
            } else {
                while (isDigit(at(i)))
                    ++i;
                // The dot needs a digit after it, so "1..5" gives the number 1, the symbol ".."
                // and the number 5.
                if (at(i) == '.' && isDigit(at(i + 1))) {
                    ++i;
                    while (isDigit(at(i)))
                        ++i;
                }
                // "1e5" and "1e-5" are read whole, while in "1end" the "e" has no digit after it,
                // so the number stops at 1 and "end" is read as a word.
                if ((at(i) == 'e' || at(i) == 'E')
                    && (isDigit(at(i + 1)) || ((at(i + 1) == '+' || at(i + 1) == '-') && isDigit(at(i + 2))))) {
                    i += 2;
                    while (isDigit(at(i)))
                        ++i;
                }
            }
            st.procName = 0;
            emitRun(i - start, valueStyle(Attr::Number));
            continue;
        }
        if (isWordStart(c) || (c == '&' && isWordStart(at(i + 1)))) {
            const bool escaped = c == '&';
            if (escaped)
                ++i;
            // The word looked up leaves out the "&", though the run emitted below includes it.
            const int wordStart = i;
            while (i < length && isWordChar(at(i)))
                ++i;
            const QByteArray word = lowerAscii(text + wordStart, i - wordStart);
            emitRun(i - start, wordStyle(word, escaped, st));
            continue;
        }
        const int symbol = symbolLength(c, at(i + 1));
        i += symbol;
        applySymbol(c, symbol, st);
        emitRun(symbol, style(Attr::Symbol));
    }
}
