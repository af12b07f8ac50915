/*
 * Builds one QScintilla highlighter for each catalogue syntax that has a row in a table, plus an
 * HTML one outside it, and keeps their colours and fonts in step with the editor. The small lexer
 * classes at the top reuse Scintilla's own lexers and supply mainly words, style names and
 * colours. The set holds its lexers in a list indexed like the syntax catalogue, so a name, a
 * lexer and a catalogue row can be turned into one another by position. Callers reach the set
 * through instance(), which also ties the Pascal colours to the current data module. Fonts and
 * paper are applied afterwards, style by style, and a style counts only if its lexer gives it a
 * description.
 */
#include "editor/highlighters.h"

#include "appearance/readable_colours.h"
#include "editor/pascal_lexer.h"
#include "storage/colour_text.h"
#include "storage/syntax_catalogue.h"
#include "storage/u_dm.h"

#include "platform/platform.h"

#include <Qsci/qscilexerbash.h>
#include <Qsci/qscilexerbatch.h>
#include <Qsci/qscilexercmake.h>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexercsharp.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerdiff.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerjson.h>
#include <Qsci/qscilexerlua.h>
#include <Qsci/qscilexermakefile.h>
#include <Qsci/qscilexermarkdown.h>
#include <Qsci/qscilexerproperties.h>
#include <Qsci/qscilexerpython.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qscilexerxml.h>
#include <Qsci/qscilexeryaml.h>

#include <QCoreApplication>
#include <QFontDatabase>

namespace {

// Scintilla numbers styles up to 127 (the predefined ones included).
constexpr int LastStyle = 127;

// The numbers passed here are in the byte order mp::toQColor expects; given straight to QColor
// they would be read as 0xRRGGBB.
QColor bgr(qint32 value)
{
    return mp::toQColor(value);
}

// The address of a constructor cannot be taken, so each lexer type gets a function of one common
// signature that the table can point to. The parent owns the new lexer.
template <class Lexer> QsciLexer *build(QObject *parent)
{
    return new Lexer(parent);
}

// The highlighter of each syntax of the catalogue that has one ("Text" has
// none): the syntax name, the highlighter's object name, its type, and
// whether its lexer marks the lines that open a block (where the editor
// offers folding). Pascal's lexer is the program's own and marks none.
struct HighlighterRow {
    // Must be a name mp::findSyntax knows, since it decides the row's place in the set.
    const char *syntax;
    const char *objectName;
    QsciLexer *(*create)(QObject *parent);
    bool folds;
};

constexpr bool Folds = true;
constexpr bool NoFolds = false;

// The order here is free, because the constructor puts each lexer at its catalogue position. Two
// rows with the same syntax would share one place, and the later would replace the earlier.
const HighlighterRow HighlighterRows[] = {
    {"Pascal", "SynPas", build<PascalLexer>, NoFolds},
    {"C++", "SynC", build<QsciLexerCPP>, Folds},
    {"VB", "SynVB", build<VbLexer>, Folds},
    {"Java", "SynJava", build<QsciLexerJava>, Folds},
    {"JS", "SynJS", build<JsLexer>, Folds},
    {"CSS", "SynCss", build<QsciLexerCSS>, Folds},
    {"SQL", "SynSQL", build<QsciLexerSQL>, Folds},
    {"Python", "SynPython", build<QsciLexerPython>, Folds},
    {"Shell", "SynShell", build<QsciLexerBash>, Folds},
    {"JSON", "SynJSON", build<QsciLexerJSON>, Folds},
    {"YAML", "SynYAML", build<QsciLexerYAML>, Folds},
    {"Markdown", "SynMarkdown", build<QsciLexerMarkdown>, NoFolds},
    {"XML", "SynXML", build<QsciLexerXML>, Folds},
    {"C#", "SynCSharp", build<QsciLexerCSharp>, Folds},
    {"Go", "SynGo", build<GoLexer>, Folds},
    {"Rust", "SynRust", build<RustLexer>, Folds},
    {"Lua", "SynLua", build<QsciLexerLua>, Folds},
    {"Batch", "SynBatch", build<QsciLexerBatch>, NoFolds},
    {"Makefile", "SynMakefile", build<QsciLexerMakefile>, NoFolds},
    {"CMake", "SynCMake", build<QsciLexerCMake>, Folds},
    {"Diff", "SynDiff", build<QsciLexerDiff>, Folds},
    {"INI", "SynINI", build<QsciLexerProperties>, Folds},
};

// -1 for a name the catalogue does not hold.
int catalogueRow(const char *syntax)
{
    // Subtracting the start of the array turns the found row into its index, which holds only
    // while findSyntax returns a pointer into SyntaxCatalogue itself.
    const mp::SyntaxRow *row = mp::findSyntax(QLatin1String(syntax));
    return row ? int(row - mp::SyntaxCatalogue) : -1;
}

} // namespace

// --- Visual Basic ---------------------------------------------------------

VbLexer::VbLexer(QObject *parent) : QsciLexer(parent) {}

const char *VbLexer::language() const
{
    return "VB";
}

// This name selects the Scintilla lexer that does the styling, whereas language() only names the
// language.
const char *VbLexer::lexer() const
{
    return "vb";
}

// An empty result means the style is not in use: setLexerFont and setPaper skip it. A style added
// to the lexer therefore needs a name here, or it gets neither the editor font nor a readable
// colour.
QString VbLexer::description(int style) const
{
    switch (style) {
    case Default:
        return QStringLiteral("Default");
    case Comment:
        return QStringLiteral("Comment");
    case Number:
        return QStringLiteral("Number");
    case Keyword:
        return QStringLiteral("Keyword");
    case String:
        return QStringLiteral("String");
    case Preprocessor:
        return QStringLiteral("Preprocessor");
    case Operator:
        return QStringLiteral("Operator");
    case Identifier:
        return QStringLiteral("Identifier");
    case Date:
        return QStringLiteral("Date");
    case UnclosedString:
        return QStringLiteral("Unclosed string");
    case Keyword2:
        return QStringLiteral("Keyword set 2");
    case Keyword3:
        return QStringLiteral("Keyword set 3");
    case Keyword4:
        return QStringLiteral("Keyword set 4");
    case Constant:
        return QStringLiteral("Constant");
    case Asm:
        return QStringLiteral("Inline assembler");
    case Label:
        return QStringLiteral("Label");
    case Error:
        return QStringLiteral("Error");
    case HexNumber:
        return QStringLiteral("Hexadecimal number");
    case BinNumber:
        return QStringLiteral("Binary number");
    case CommentBlock:
        return QStringLiteral("Comment block");
    case DocLine:
        return QStringLiteral("Documentation line");
    case DocBlock:
        return QStringLiteral("Documentation block");
    case DocKeyword:
        return QStringLiteral("Documentation keyword");
    default:
        return QString();
    }
}

// Sets are numbered from 1, and null means the set has no words. The literals are joined by the
// compiler, so each one but the last must end in a blank; without it "case" and "catch" would
// become the single word "casecatch".
const char *VbLexer::keywords(int set) const
{
    // Scintilla compares Visual Basic words in lower case.
    if (set == 1)
        return "addhandler addressof alias and andalso as boolean byref byte byval call case "
               "catch cbool cbyte cchar cdate cdbl cdec char cint class clng cobj const "
               "continue csbyte cshort csng cstr ctype cuint culng cushort date decimal declare "
               "default delegate dim directcast do double each else elseif end endif enum erase "
               "error event exit false finally for friend function get gettype global gosub "
               "goto handles if implements imports in inherits integer interface is isnot let "
               "lib like long loop me mod module mustinherit mustoverride mybase myclass "
               "namespace narrowing new next not nothing notinheritable notoverridable object "
               "of on operator option optional or orelse overloads overridable overrides "
               "paramarray partial private property protected public raiseevent readonly redim "
               "rem removehandler resume return sbyte select set shadows shared short single "
               "static step stop string structure sub synclock then throw to true try trycast "
               "typeof uinteger ulong ushort using variant wend when while widening with "
               "withevents writeonly xor";
    return nullptr;
}

// These colours suit light paper. They are also the starting point from which setPaper works out
// the colours for the paper in use, so they should not be adapted to a dark one here.
QColor VbLexer::defaultColor(int style) const
{
    switch (style) {
    case Comment:
    case CommentBlock:
    case DocLine:
    case DocBlock:
        return QColor(0x00, 0x7f, 0x00);
    case Number:
    case HexNumber:
    case BinNumber:
    case Date:
        return QColor(0x00, 0x7f, 0x7f);
    case Keyword:
    case Keyword2:
    case Keyword3:
    case Keyword4:
    case DocKeyword:
        return QColor(0x00, 0x00, 0x7f);
    case String:
    case UnclosedString:
        return QColor(0x7f, 0x00, 0x7f);
    case Preprocessor:
        return QColor(0x7f, 0x7f, 0x00);
    case Constant:
    case Label:
        return QColor(0x80, 0x40, 0x00);
    case Error:
        return QColor(0xc0, 0x00, 0x00);
    default:
        return QsciLexer::defaultColor(style);
    }
}

QFont VbLexer::defaultFont(int style) const
{
    QFont font = QsciLexer::defaultFont(style);
    // The bold survives a change of editor font, because setLexerFont replaces only the family,
    // the size and the style strategy.
    if (style == Keyword)
        font.setBold(true);
    return font;
}

// --- JavaScript -----------------------------------------------------------

JsLexer::JsLexer(QObject *parent) : QsciLexerJavaScript(parent)
{
    // Colours set here stay as they are when the paper changes, since setPaper leaves this lexer's
    // text colours alone. Styles not named below keep the colour of the base class.
    const QColor comments = bgr(mp::clGray);
    for (int style : {Comment, CommentLine, CommentDoc, CommentLineDoc, CommentDocKeyword, CommentDocKeywordError,
                      PreProcessorComment, PreProcessorCommentLineDoc})
        setColor(comments, style);
    setColor(bgr(mp::clSilver), Identifier);
    setColor(bgr(0x0090DAE2), Keyword);
    setColor(bgr(0x00E6E600), KeywordSet2);
    setColor(bgr(mp::clMoneyGreen), GlobalClass);
    setColor(bgr(0x004CE5B3), Number);
    for (int style : {DoubleQuotedString, SingleQuotedString, UnclosedString, Regex, RawString, VerbatimString,
                      TripleQuotedVerbatimString})
        setColor(bgr(0x00FC7DAA), style);
    // Scintilla styles brackets and the other symbols alike (one operator
    // style); they take the symbol colour.
    setColor(bgr(mp::cl3DLight), Operator);
}

const char *JsLexer::keywords(int set) const
{
    // Set 2 is shown in the KeywordSet2 style and set 4 in GlobalClass, which the constructor
    // colours and description() renames to match. The reserved words, set 1, come from the base
    // class.
    if (set == 2)
        return "Array Boolean Date Function Infinity Math NaN Number Object RegExp String "
               "abs acos alert anchor apply arguments asin atan atan2 big blink blur bold call "
               "ceil charAt charCodeAt clearInterval clearTimeout click close concat confirm "
               "constructor cos document escape eval exec exp fixed floor focus fontcolor "
               "fontsize fromCharCode getDate getDay getFullYear getHours getMilliseconds "
               "getMinutes getMonth getSeconds getTime getTimezoneOffset getYear indexOf "
               "isFinite isNaN italics join lastIndexOf length link log match max min navigator "
               "open parse parseFloat parseInt pop pow prompt prototype push random replace "
               "reverse round search setDate setInterval setTimeout shift sin slice small sort "
               "splice split sqrt strike sub substr substring sup tan test toLowerCase toString "
               "toUpperCase undefined unescape unshift valueOf window write writeln";
    if (set == 4)
        return "onabort onblur onchange onclick ondblclick onerror onfocus onkeydown "
               "onkeypress onkeyup onload onmousedown onmousemove onmouseout onmouseover "
               "onmouseup onreset onresize onselect onsubmit onunload";
    return QsciLexerJavaScript::keywords(set);
}

QString JsLexer::description(int style) const
{
    if (style == KeywordSet2)
        return QStringLiteral("Non-reserved keyword");
    if (style == GlobalClass)
        return QStringLiteral("Event");
    return QsciLexerJavaScript::description(style);
}

// --- Go and Rust ----------------------------------------------------------

GoLexer::GoLexer(QObject *parent) : QsciLexerCPP(parent) {}

const char *GoLexer::language() const
{
    return "Go";
}

// Only the words differ from C++; the styling is still done by the C++ lexer inherited from
// QsciLexerCPP. The other sets return null instead of asking the base class, which would bring in
// C++'s own lists.
const char *GoLexer::keywords(int set) const
{
    if (set == 1)
        return "break case chan const continue default defer else fallthrough for func go goto "
               "if import interface map package range return select struct switch type var";
    if (set == 2)
        return "any bool byte comparable complex128 complex64 error float32 float64 int int16 "
               "int32 int64 int8 rune string uint uint16 uint32 uint64 uint8 uintptr "
               "true false iota nil append cap clear close complex copy delete imag len make "
               "max min new panic print println real recover";
    return nullptr;
}

RustLexer::RustLexer(QObject *parent) : QsciLexerCPP(parent) {}

const char *RustLexer::language() const
{
    return "Rust";
}

// As with Go, the C++ lexer does the styling and null keeps the base class's word lists out. Case
// counts, so both "self" and "Self" are listed.
const char *RustLexer::keywords(int set) const
{
    if (set == 1)
        return "as async await break const continue crate dyn else enum extern false fn for if "
               "impl in let loop match mod move mut pub ref return self Self static struct super "
               "trait true type union unsafe use where while";
    if (set == 2)
        return "bool char f32 f64 i128 i16 i32 i64 i8 isize str u128 u16 u32 u64 u8 usize "
               "Box Err None Ok Option Result Some String Vec";
    return nullptr;
}

// --- The set --------------------------------------------------------------

Highlighters::Highlighters(QObject *parent) : QObject(parent)
{
    // Every catalogue row gets a place first, so that an index into this list is also an index
    // into the catalogue. A syntax without a highlighter, such as "Text", keeps its null.
    for (int row = 0; row < mp::SyntaxCount; ++row)
        m_bySyntax << nullptr;
    for (const HighlighterRow &row : HighlighterRows) {
        const int place = catalogueRow(row.syntax);
        if (place < 0)
            continue; // a misspelt row; the tests find the syntax without highlighter
        QsciLexer *lexer = row.create(this);
        lexer->setObjectName(QLatin1String(row.objectName));
        m_bySyntax[place] = lexer;
        if (row.folds)
            m_folding << lexer;
    }
    // The named pointers are shortcuts to lexers the loop has already built, not further objects,
    // so this must come after it.
    SynPas = builtFor<PascalLexer>("Pascal");
    SynC = builtFor<QsciLexerCPP>("C++");
    SynVB = builtFor<VbLexer>("VB");
    SynJava = builtFor<QsciLexerJava>("Java");
    SynJS = builtFor<JsLexer>("JS");
    SynCss = builtFor<QsciLexerCSS>("CSS");
    SynSQL = builtFor<QsciLexerSQL>("SQL");
    // HTML has no row in the table, so this lexer is not in m_bySyntax: forSyntax() never returns
    // it, and indentsWithTabs() and folds() are false for it. It is reached through SynHTML or
    // all().
    SynHTML = new QsciLexerHTML(this);
    SynHTML->setObjectName(QStringLiteral("SynHTML"));
}

template <class Lexer> Lexer *Highlighters::builtFor(const char *syntax) const
{
    const int place = catalogueRow(syntax);
    // Null also results when the table built another type for this syntax than the one asked for.
    return place < 0 ? nullptr : qobject_cast<Lexer *>(m_bySyntax.at(place));
}

Highlighters &Highlighters::instance()
{
    // The application object owns the set and deletes it with its other children. The QPointer
    // then turns null by itself, so a later call builds a new set instead of using a dangling
    // pointer.
    static QPointer<Highlighters> one;
    if (!one)
        one = new Highlighters(QCoreApplication::instance());
    // Compared on every call, because dm may be assigned or replaced after the set was built.
    if (one->m_module != dm)
        one->follow(dm);
    return *one;
}

QList<QsciLexer *> Highlighters::all() const
{
    // The named highlighters only, HTML among them; those of the later catalogue rows come from
    // added().
    return {SynPas, SynC, SynVB, SynJava, SynJS, SynCss, SynHTML, SynSQL};
}

QList<QsciLexer *> Highlighters::added() const
{
    // Relies on the catalogue listing its fixed syntaxes first. setEditorFont uses these entries
    // without a null test, so every row from FixedSyntaxCount on needs a highlighter.
    return m_bySyntax.mid(mp::FixedSyntaxCount);
}

QsciLexer *Highlighters::forSyntax(const QString &name) const
{
    const mp::SyntaxRow *row = mp::findSyntax(name);
    // Null both for an unknown name and for a syntax that has no highlighter.
    return row ? m_bySyntax.at(int(row - mp::SyntaxCatalogue)) : nullptr;
}

bool Highlighters::indentsWithTabs(const QsciLexer *lexer) const
{
    // The null test comes first because the list itself holds nulls: searching for null would find
    // the place of "Text" and answer with that row's setting. The const_cast only matches the
    // list's element type; nothing is changed.
    const int row = lexer ? int(m_bySyntax.indexOf(const_cast<QsciLexer *>(lexer))) : -1;
    return row >= 0 && mp::SyntaxCatalogue[row].indentsWithTabs;
}

bool Highlighters::folds(const QsciLexer *lexer) const
{
    return lexer && m_folding.contains(const_cast<QsciLexer *>(lexer));
}

void Highlighters::follow(Tdm *module)
{
    // Drops all connections from the former module, so that its signals no longer reload the
    // colours.
    if (m_module)
        disconnect(m_module, nullptr, this, nullptr);
    m_module = module;
    if (module)
        connect(module, &Tdm::PascalColorsLoaded, this, &Highlighters::loadPascalColours);
    // The module may have loaded its colours before the connection was made, so they are read once
    // at once instead of waiting for the signal.
    loadPascalColours();
}

void Highlighters::loadPascalColours()
{
    // Without a module, or before it has loaded the Pascal style, the built-in design colours are
    // shown.
    if (m_module && m_module->PascalStyleLoaded)
        SynPas->setStoredColours(m_module->EditorStyle.SyntaxColors);
    else
        SynPas->useDesignColours();
}

void Highlighters::setEditorFont(const QFont &font)
{
    for (QsciLexer *lexer : all() + added())
        setLexerFont(lexer, font);
}

void Highlighters::setLexerFont(QsciLexer *lexer, const QFont &font)
{
    // Changes the font of each named style but keeps its weight and slant, so bold keywords stay
    // bold. The font must have a point size: pointSizeF() gives -1 for one set in pixels, which
    // QFont does not accept.
    lexer->setDefaultFont(font);
    for (int style = 0; style <= LastStyle; ++style) {
        if (lexer->description(style).isEmpty())
            continue;
        QFont own = lexer->font(style);
        own.setFamily(font.family());
        own.setPointSizeF(font.pointSizeF());
        own.setStyleStrategy(font.styleStrategy());
        lexer->setFont(own, style);
    }
}

double Highlighters::contrast(const QColor &a, const QColor &b)
{
    return mp::ContrastRatio(a, b);
}

// Returns the colour unchanged if either argument is invalid. A grey has no hue, and QColor's
// value of -1 for that passes through the HSL step unharmed.
QColor Highlighters::readableOn(const QColor &colour, const QColor &paper)
{
    // QScintilla's default colours are made for white paper. On dark paper a
    // dark colour would vanish, so its lightness is mirrored: black becomes
    // white, navy a light blue, and the hue stays.
    if (!colour.isValid() || !paper.isValid())
        return colour;
    QColor hsl = colour.toHsl();
    // The floor of 0.65 is for middle tones, which mirroring hardly moves. Navy (0, 0, 127) has a
    // lightness of about 0.25 and becomes 0.75, while a pure blue of 0.5 would stay at 0.5 and is
    // raised to 0.65.
    if (mp::PerceivedLightness(paper) < 0.5 && mp::PerceivedLightness(colour) < 0.5)
        hsl.setHslF(hsl.hslHueF(), hsl.hslSaturationF(), qMax(0.65, 1.0 - hsl.lightnessF()));
    // Then text keeps a contrast of 4.5:1 with the paper where the paper
    // allows it: lighter on dark paper, darker on light paper, same hue.
    const QColor shown = mp::ReadableOn(hsl, paper).toRgb();
    // Compared as RGB because QColor's equality also looks at the colour model, so an HSL and an
    // RGB form of the same colour would count as different.
    return shown == colour.toRgb() ? colour : shown;
}

void Highlighters::setPaper(QsciLexer *lexer, const QColor &paper)
{
    if (!lexer)
        return;
    // The default paper covers the area outside the styled text, and the style number -1 stands
    // for all styles; both are needed for an even background.
    lexer->setDefaultPaper(paper);
    lexer->setPaper(paper, -1);
    // The Pascal and JavaScript highlighters have colours of their own.
    if (qobject_cast<PascalLexer *>(lexer) || qobject_cast<JsLexer *>(lexer))
        return;
    // Starts from defaultColor(), not from the colour now shown, so that switching from light to
    // dark paper and back gives the first colours again and adjustments do not add up.
    for (int style = 0; style <= LastStyle; ++style)
        if (!lexer->description(style).isEmpty())
            lexer->setColor(readableOn(lexer->defaultColor(style), paper), style);
}

QString Highlighters::editorFontFamily()
{
    const QStringList families = QFontDatabase::families();
    for (const QString &wanted : {QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono")})
        if (families.contains(wanted, Qt::CaseInsensitive))
            return wanted;
    // Neither preferred family is installed, so the system's own fixed-width font is taken.
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QFont Highlighters::editorFont(int pointSize)
{
    QFont font(editorFontFamily());
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    // QFont needs a size above zero, so 0 or a negative number, for example from an unset value,
    // gives 11 points.
    font.setPointSize(pointSize > 0 ? pointSize : 11);
    // setLexerFont copies this strategy to every named style, so the choice made here reaches all
    // the highlighted text.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}
