/*
 * Checks syntax colouring at three depths. Pascal samples go straight through the line lexer and
 * are compared byte by byte. Other tests load text into a real editor and ask Scintilla which
 * style and colour a position ended up with. The rest question the highlighter objects themselves
 * about colours, fonts and contrast. These objects come from one shared instance, so a colour or
 * paper set in one test can still be in force in the next.
 */
#include "editor/highlighters.h"
#include "editor/pascal_lexer.h"
#include "editor_fixture.h"
#include "storage/colour_text.h"

#include <Qsci/qscilexercpp.h>

#include <QtTest>

using namespace mp;
using namespace mp::test;

namespace {

using Sci = QsciScintillaBase;

// Entry i belongs to the attribute with value i, so the order must follow the enum. The whole text
// is bound as the NAME of a database row, and an UPDATE whose name matches no row changes nothing
// and raises no error, so the spelling must stay exactly as stored.
const char *const PascalKeys[PascalAttributeCount] = {
    "汇编:ASM",         "案例标签:CaseLabel", "注释:Comment", "指示符:Directive",        "IDE 指令:IDEDirective",
    "标识符:Idetifier", "保留字:Key",         "数字:Number",  "过程或函数头:ProcHeader", "空白:Space",
    "字符串:String",    "符号:Symbol",
};

// The style of every byte of a text, lexed line by line.
QVector<int> lexStyles(const QByteArray &text)
{
    QVector<int> styles;
    // Declared outside the loop because it carries what a line leaves open, such as a comment or
    // an asm block, into the next line.
    PascalLexState state;
    int start = 0;
    while (start < text.size()) {
        int end = text.indexOf('\n', start);
        // The newline belongs to the line it ends, and a last line without one runs to the end of
        // the text. "asm\n  mov" is lexed as 4 bytes, then 5.
        end = end < 0 ? text.size() : end + 1;
        // The lexer reports runs as a length and a style. Spreading each run over its bytes makes
        // the index in the result equal to the byte offset in the text.
        PascalLexer::lexLine(text.constData() + start, end - start, state, [&](int length, int style) {
            for (int i = 0; i < length; ++i)
                styles << style;
        });
        start = end;
    }
    return styles;
}

// Position of the n-th occurrence (from 1) of a token.
int positionOf(const QByteArray &text, const QByteArray &token, int occurrence = 1)
{
    // Starting at -1 lets the first search begin at offset 0. In the headers text below, "Integer"
    // is found at 18 and its second occurrence at 40.
    int at = -1;
    for (int i = 0; i < occurrence; ++i)
        at = text.indexOf(token, at + 1);
    return at;
}

} // namespace

// Lets the enum travel through the QVariant-like storage of test data columns. The macro
// specialises a Qt template, so it has to stand outside any other namespace.
Q_DECLARE_METATYPE(PascalAttribute)

class TestHighlighters : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs each slot ending in _data with the slot of the same name without it, and runs
    // the latter once for every row.
    void lexesPascal_data();
    void lexesPascal();
    void pascalSampleShowsStoredColours_data();
    void pascalSampleShowsStoredColours();
    void designColoursWithoutPascalStyle();
    void visualBasicUsesScintillaLexer();
    void javaScriptColours();
    void setIsComplete();
    void defaultColoursStayReadable_data();
    void defaultColoursStayReadable();
    void darkPaperLightensComponentColours();
};

// Each group of rows shares one source text, and each row picks out a token in it. Context after a
// bar steers the search to the right place without being checked itself.
void TestHighlighters::lexesPascal_data()
{
    QTest::addColumn<QByteArray>("text");
    // The token is found whole; checked is all of it, or its part before a
    // single "|", or its part between two "|".
    QTest::addColumn<QByteArray>("token");
    // Counted on the token with its bars removed, starting from 1.
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<PascalAttribute>("expected");
    using A = PascalAttribute;
    const QByteArray cases = "case k of\n  1, 2..3: a;\n  Blue: b := c;\nelse d;\nend;\nw;";
    QTest::newRow("case selector") << cases << QByteArray("k") << 1 << A::Identifier;
    QTest::newRow("number label") << cases << QByteArray("1") << 1 << A::CaseLabel;
    QTest::newRow("range label end") << cases << QByteArray("3") << 1 << A::CaseLabel;
    QTest::newRow("range symbol") << cases << QByteArray("..") << 1 << A::Symbol;
    QTest::newRow("name label") << cases << QByteArray("Blue") << 1 << A::CaseLabel;
    // The colon of ":=" must not turn the word before it into a label. The search is for "b :",
    // and the b alone is checked.
    QTest::newRow("branch statement") << cases << QByteArray("b| :") << 1 << A::Identifier;
    // A bare "c" would be found in the word "case" at the very start; the semicolon moves the
    // match to the assigned value.
    QTest::newRow("after assignment") << cases << QByteArray("c|;") << 1 << A::Identifier;
    QTest::newRow("else branch") << cases << QByteArray("d|;") << 1 << A::Identifier;
    QTest::newRow("after the case") << cases << QByteArray("w|;") << 1 << A::Identifier;

    const QByteArray nested = "case k of 1: begin x; y; end; Two: z; end; w;";
    QTest::newRow("inside begin") << nested << QByteArray("y|;") << 1 << A::Identifier;
    // The "end" of the inner begin closes that block alone, so the case is still open and a name
    // before a colon is a label again.
    QTest::newRow("label after begin end") << nested << QByteArray("Two") << 1 << A::CaseLabel;
    QTest::newRow("after nested case") << nested << QByteArray("w|;") << 1 << A::Identifier;
    const QByteArray ifElse = "case k of 1: if a then b else c; Zed: ; end;";
    // This else belongs to the if. Were it taken for the else of the case, labels would stop being
    // recognised here and Zed would come out as an identifier.
    QTest::newRow("if else inside branch") << ifElse << QByteArray("Zed") << 1 << A::CaseLabel;
    const QByteArray variant =
        "type R = record\n case t: Integer of\n 0: (a: Byte; b: Char);\n 1: (c: Word);\n end;\nvar v: Integer;";
    // A colon alone does not make a label: the tag before "of" and the fields inside parentheses
    // have one too. The single "end" closes both the variant part and the record, so v after it is
    // plain again.
    QTest::newRow("variant tag") << variant << QByteArray("t|:") << 1 << A::Identifier;
    QTest::newRow("variant label") << variant << QByteArray("0|:") << 1 << A::CaseLabel;
    QTest::newRow("field in parentheses") << variant << QByteArray("b|:") << 1 << A::Identifier;
    QTest::newRow("second variant label") << variant << QByteArray("1|:") << 1 << A::CaseLabel;
    QTest::newRow("record closed") << variant << QByteArray("v|:") << 1 << A::Identifier;

    const QByteArray headers = "procedure TA.B(x: Integer);\nfunction F: Integer;\ntype P = procedure(q: Byte);";
    // Both parts of a qualified name count as the header, while parameters and the result type do
    // not.
    QTest::newRow("class part of name") << headers << QByteArray("TA") << 1 << A::ProcHeader;
    QTest::newRow("method name") << headers << QByteArray("B|(") << 1 << A::ProcHeader;
    QTest::newRow("parameter") << headers << QByteArray("x|:") << 1 << A::Identifier;
    QTest::newRow("function name") << headers << QByteArray("F|:") << 1 << A::ProcHeader;
    QTest::newRow("result type") << headers << QByteArray("Integer") << 2 << A::Identifier;
    // A procedure type has no name, so the lexer must not carry the header style over to the first
    // word inside the parentheses.
    QTest::newRow("procedure type") << headers << QByteArray("q|:") << 1 << A::Identifier;
    QTest::newRow("reserved word") << headers << QByteArray("procedure") << 1 << A::Key;

    const QByteArray notes = "{$IFDEF X} {%region} { c } (* d *) (*$R+*) // e\n{ one\n two }\nx { a { b } z }";
    QTest::newRow("directive") << notes << QByteArray("IFDEF") << 1 << A::Directive;
    QTest::newRow("IDE directive") << notes << QByteArray("region") << 1 << A::IDEDirective;
    QTest::newRow("brace comment") << notes << QByteArray("c ") << 1 << A::Comment;
    QTest::newRow("paren comment") << notes << QByteArray("d ") << 1 << A::Comment;
    QTest::newRow("paren directive") << notes << QByteArray("R+") << 1 << A::Directive;
    // The first "e" is in "region", hence occurrence 2.
    QTest::newRow("line comment") << notes << QByteArray("e") << 2 << A::Comment;
    QTest::newRow("comment over lines") << notes << QByteArray("two") << 1 << A::Comment;
    QTest::newRow("after the comment") << notes << QByteArray("x| ") << 1 << A::Identifier;
    // The first closing brace ends the comment even though two were opened, so z is already code.
    QTest::newRow("comments do not nest") << notes << QByteArray("z") << 1 << A::Identifier;
    QTest::newRow("blanks") << notes << QByteArray("}| |{%") << 1 << A::Space;

    const QByteArray values = "s := 'it''s' + #13#$0A + $FF + %101 + &17 + 1.5e3 + &begin;";
    // A doubled quote stands for one quote inside the string, so the s after it is still string
    // text.
    QTest::newRow("quote inside string") << values << QByteArray("s'") << 1 << A::String;
    QTest::newRow("character codes") << values << QByteArray("#$0A") << 1 << A::String;
    QTest::newRow("assignment") << values << QByteArray(":=") << 1 << A::Symbol;
    QTest::newRow("hexadecimal") << values << QByteArray("FF") << 1 << A::Number;
    QTest::newRow("binary") << values << QByteArray("%101") << 1 << A::Number;
    QTest::newRow("octal") << values << QByteArray("&17") << 1 << A::Number;
    QTest::newRow("real") << values << QByteArray("e3") << 1 << A::Number;
    // An ampersand has two meanings: before digits, as in &17, it starts an octal number; before a
    // reserved word it makes that word an ordinary identifier.
    QTest::newRow("escaped identifier") << values << QByteArray("begin") << 1 << A::Identifier;

    const QByteArray assembler = "asm\n  mov eax, [ebx] {c}\nEND; y";
    QTest::newRow("asm word") << assembler << QByteArray("mov") << 1 << A::Asm;
    QTest::newRow("asm operand") << assembler << QByteArray("[ebx]") << 1 << A::Asm;
    QTest::newRow("comment in asm") << assembler << QByteArray("c}") << 1 << A::Comment;
    // Written in capitals because Pascal ignores case, and the closing word must be recognised
    // either way.
    QTest::newRow("end of asm") << assembler << QByteArray("END") << 1 << A::Key;
    QTest::newRow("after asm") << assembler << QByteArray("y") << 1 << A::Identifier;
    // Only a word "end" of the block's own closes it: not in quoted
    // operands, labels or comments.
    const QByteArray ends = "asm\n  db 'the end', \"end\" // end\n@@end:\n  jmp @end\n  mov eax, 1\nend; y";
    QTest::newRow("end in quoted asm operand") << ends << QByteArray("the |end|'") << 1 << A::Asm;
    QTest::newRow("end in double quotes") << ends << QByteArray("\"|end|\"") << 1 << A::Asm;
    QTest::newRow("end in comment in asm") << ends << QByteArray("// |end|") << 1 << A::Comment;
    QTest::newRow("label named end") << ends << QByteArray("@@end|:") << 1 << A::Asm;
    // The first "@end" lies inside "@@end", one byte in, so the jump operand is the second.
    QTest::newRow("local label named end") << ends << QByteArray("@end") << 2 << A::Asm;
    QTest::newRow("asm after those ends") << ends << QByteArray("mov") << 1 << A::Asm;
    QTest::newRow("real end of asm") << ends << QByteArray("end|;") << 1 << A::Key;
    QTest::newRow("after the real end") << ends << QByteArray("y") << 1 << A::Identifier;
}

// Lexes the whole text, finds the token by its offset and requires one style for all of its
// checked bytes.
void TestHighlighters::lexesPascal()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, token);
    QFETCH(int, occurrence);
    QFETCH(PascalAttribute, expected);
    const QVector<int> styles = lexStyles(text);
    // Every byte must get exactly one style. This also keeps the indexing below within range.
    QCOMPARE(styles.size(), text.size());
    // "the |end|'" gives three parts, of which the middle one is checked after skipping "the ".
    // "b| :" gives two, and the first is checked with nothing to skip.
    const QList<QByteArray> parts = token.split('|');
    const QByteArray before = parts.size() == 3 ? parts[0] : QByteArray();
    const QByteArray checked = parts.size() == 3 ? parts[1] : parts[0];
    // For "the |end|'" the search finds "the end'" at 10, and adding the 4 bytes of "the " puts
    // the check on bytes 14 to 16.
    const int at = positionOf(text, QByteArray(token).replace("|", ""), occurrence) + before.size();
    // A token that is not found gives -1 plus the prefix length, which may be positive. Comparing
    // with the prefix length rather than 0 catches that too.
    QVERIFY(at >= before.size());
    for (int i = at; i < at + checked.size(); ++i)
        QCOMPARE(PascalAttribute(styles[i]), expected);
}

// One row for each attribute. The tokens are looked up in the sample text of the test, and the
// style is read at the first byte of the token.
void TestHighlighters::pascalSampleShowsStoredColours_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<PascalAttribute>("attribute");
    using A = PascalAttribute;
    QTest::newRow("ASM") << "mov" << A::Asm;
    QTest::newRow("CaseLabel") << "Red" << A::CaseLabel;
    // Taken from the second line of the comment, so the comment state has to survive a line break
    // inside the editor as well.
    QTest::newRow("Comment") << "line *)" << A::Comment;
    QTest::newRow("Directive") << "{$mode" << A::Directive;
    QTest::newRow("IDEDirective") << "{%region" << A::IDEDirective;
    QTest::newRow("Identifier") << "Integer" << A::Identifier;
    QTest::newRow("Key") << "procedure" << A::Key;
    QTest::newRow("Number") << "42" << A::Number;
    QTest::newRow("ProcHeader") << "Run" << A::ProcHeader;
    // The leading blanks matter: the byte looked at is the first one, which is a space and not the
    // reserved word.
    QTest::newRow("Space") << "  case" << A::Space;
    QTest::newRow("String") << "'txt'" << A::String;
    QTest::newRow("Symbol") << ":=" << A::Symbol;
}

// Follows stored colours from the database through the settings load and the lexer to what
// Scintilla displays, for a text that is already open.
void TestHighlighters::pascalSampleShowsStoredColours()
{
    QFETCH(QString, token);
    QFETCH(PascalAttribute, attribute);
    EditorFixture e;
    QVERIFY(e.build());
    // Attributes without a colour of their own take the editor's font
    // colour, which plain text takes from the main window.
    QPalette palette = e.window->palette();
    // Three different components show up any swap of red and blue. Colour numbers keep red in the
    // lowest byte, so this one reads 0x000C0B0A further down.
    palette.setColor(QPalette::WindowText, QColor(0x0A, 0x0B, 0x0C));
    e.window->setPalette(palette);
    e.editor->ApplySyntax("Text");

    // The stored style: a distinct colour per attribute, "no colour" for
    // case labels.
    std::array<qint32, PascalAttributeCount> stored{};
    // Attribute 0 gets 0x00203040, attribute 1 gets 0x00213243 and so on. No byte overflows into
    // its neighbour, so all values differ and a mix-up between attributes is noticed.
    for (int i = 0; i < PascalAttributeCount; ++i)
        stored[size_t(i)] = 0x00203040 + i * 0x00010203;
    stored[size_t(PascalAttribute::CaseLabel)] = clNone;

    const QString sample = "{$mode delphi}\n{%region 'x'}\n(* multi\nline *)\n"
                           "procedure TFoo.Run(n: Integer);\nbegin\n  case n of\n    Red: s := 'txt';\n"
                           "  end;\n  asm\n    mov eax, 1\n  end;\n  x := 42;\nend;\n";
    e.editor->SetContentText(sample);
    e.editor->ApplySyntax("Pascal");

    // The settings load colours the highlighter shown, as it is shown.
    for (int i = 0; i < PascalAttributeCount; ++i) {
        dm->qry_Param.setSql("UPDATE Pascal SET Value = :V WHERE CurrentUse = 'Dark' AND NAME = :N");
        dm->qry_Param.bind("V", colourToText(stored[size_t(i)]));
        dm->qry_Param.bind("N", QString::fromUtf8(PascalKeys[i]));
        dm->qry_Param.execSql();
    }
    dm->trn_Param.commit();
    dm->BL_ReadParamsFillPropertyValue();
    QVERIFY(e.messages().isEmpty());

    QsciScintilla *sci = e.sci();
    // Scintilla styles text lazily, so without this the style bytes read below might not be set
    // yet.
    sci->recolor();
    // Scintilla counts positions in bytes, so the token is searched in the UTF-8 form and not in
    // the QString.
    const QByteArray bytes = sample.toUtf8();
    const int at = bytes.indexOf(token.toUtf8());
    QVERIFY(at >= 0);
    const int style = int(sci->SendScintilla(Sci::SCI_GETSTYLEAT, long(at)));
    QCOMPARE(style, PascalLexer::styleOf(attribute));

    const qint32 shown = qint32(sci->SendScintilla(Sci::SCI_STYLEGETFORE, long(style)));
    // The style number is used as an index into the stored colours, which works because it equals
    // the attribute's value. Case labels were stored without a colour and so show the window text
    // colour.
    const qint32 wanted = attribute == PascalAttribute::CaseLabel ? 0x000C0B0A : stored[size_t(style)];
    QCOMPARE(shown, wanted);
    QCOMPARE(fromQColor(Highlighters::instance().SynPas->color(style)), wanted);
    QCOMPARE(qint32(sci->SendScintilla(Sci::SCI_STYLEGETBACK, long(style))), dm->EditorStyle[EditorValue::Color]);
}

// Starts once with a Pascal style in use and once with none, and expects the built-in design
// colours in the second case.
void TestHighlighters::designColoursWithoutPascalStyle()
{
    DmFixture f;
    QVERIFY(f.create());
    QVERIFY(dm->PascalStyleLoaded);
    QCOMPARE(Highlighters::instance().SynPas->attributeColours(), dm->EditorStyle.SyntaxColors);
    // The data module is taken down before the database is edited and created again afterwards, so
    // that it starts up with the changed tables.
    f.destroy();
    {
        NotebookBuilder db(f.paramPath());
        db.exec("DROP TABLE BOOK");
        // Without a WHERE clause this clears the mark on every row, so no style is left to be
        // chosen.
        db.exec("UPDATE Pascal SET InUse = ''");
    }
    QVERIFY(f.create());
    QVERIFY(!dm->PascalStyleLoaded);

    PascalLexer *pas = Highlighters::instance().SynPas;
    using A = PascalAttribute;
    auto colour = [pas](A attribute) { return pas->color(PascalLexer::styleOf(attribute)); };
    // These numbers have blue in the highest of the three colour bytes: 0x00C7B09A means red 9A,
    // green B0, blue C7.
    QCOMPARE(colour(A::Comment), toQColor(0x00B4B4B4));
    QCOMPARE(colour(A::Identifier), toQColor(0x00C7B09A));
    QCOMPARE(colour(A::Key), toQColor(0x0000ACAC));
    QCOMPARE(colour(A::String), toQColor(clGray));
    QCOMPARE(colour(A::Symbol), toQColor(0x000052FB));
    QCOMPARE(colour(A::ProcHeader), toQColor(clActiveCaption));
    // Number has no colour of its own in the design: it follows the editor's
    // text colour, while attributes with a colour keep theirs.
    const QColor text(0x12, 0x34, 0x56);
    pas->setTextColour(text);
    QCOMPARE(colour(A::Number), text);
    QCOMPARE(colour(A::Comment), toQColor(0x00B4B4B4));
    // The highlighter is shared with the tests that follow, so the odd text colour is replaced by
    // black.
    pas->setTextColour(Qt::black);
}

void TestHighlighters::visualBasicUsesScintillaLexer()
{
    EditorFixture e;
    QVERIFY(e.build());
    // Names the lexer inside Scintilla that does the styling.
    QCOMPARE(QByteArray(Highlighters::instance().SynVB->lexer()), QByteArray("vb"));
    const QString text = "Dim x As Integer ' note\nx = 12";
    e.editor->SetContentText(text);
    e.editor->ApplySyntax("VB");
    e.sci()->recolor();
    // The QString index can serve as a Scintilla position because the text is pure ASCII, one byte
    // per character.
    auto styleAt = [&](const char *token) {
        return int(e.sci()->SendScintilla(Sci::SCI_GETSTYLEAT, long(text.indexOf(token))));
    };
    QCOMPARE(styleAt("Dim"), int(VbLexer::Keyword));
    QCOMPARE(styleAt("Integer"), int(VbLexer::Keyword));
    QCOMPARE(styleAt("' note"), int(VbLexer::Comment));
    QCOMPARE(styleAt("12"), int(VbLexer::Number));
    // The bare letter would be found in the Dim line; with the equals sign the match is the x on
    // the second line.
    QCOMPARE(styleAt("x ="), int(VbLexer::Identifier));
}

void TestHighlighters::javaScriptColours()
{
    EditorFixture e;
    QVERIFY(e.build());
    const QString text = "function f() { return onclick + alert(1) + 'x'; } // c";
    e.editor->SetContentText(text);
    e.editor->ApplySyntax("JS");
    QsciScintilla *sci = e.sci();
    sci->recolor();
    struct Expect {
        const char *token;
        int style;
        qint32 colour;
    };
    // The style is read at the first byte of each token, and further characters just make the
    // match unique: "f(" avoids the f of "function". The system colour cl3DLight is converted to a
    // real RGB value first, since Scintilla reports RGB.
    const Expect expects[] = {
        {"function", QsciLexerCPP::Keyword, 0x0090DAE2},
        {"alert", QsciLexerCPP::KeywordSet2, 0x00E6E600},
        {"onclick", QsciLexerCPP::GlobalClass, clMoneyGreen},
        {"f(", QsciLexerCPP::Identifier, clSilver},
        {"1)", QsciLexerCPP::Number, 0x004CE5B3},
        {"'x'", QsciLexerCPP::SingleQuotedString, 0x00FC7DAA},
        {"// c", QsciLexerCPP::CommentLine, clGray},
        {"{", QsciLexerCPP::Operator, fromQColor(toQColor(cl3DLight))},
    };
    for (const Expect &expect : expects) {
        const long at = text.indexOf(expect.token);
        QCOMPARE(int(sci->SendScintilla(Sci::SCI_GETSTYLEAT, at)), expect.style);
        QCOMPARE(qint32(sci->SendScintilla(Sci::SCI_STYLEGETFORE, long(expect.style))), expect.colour);
    }
}

// Compares names as a list, so the order of the highlighters is fixed along with their number.
void TestHighlighters::setIsComplete()
{
    DmFixture f;
    QVERIFY(f.create());
    Highlighters &set = Highlighters::instance();
    QStringList names;
    for (QsciLexer *lexer : set.all())
        names << lexer->objectName();
    QCOMPARE(names, QStringList({"SynPas", "SynC", "SynVB", "SynJava", "SynJS", "SynCss", "SynHTML", "SynSQL"}));
    // Every style of every highlighter takes the editor font's family and size.
    set.setEditorFont(Highlighters::editorFont(13));
    for (QsciLexer *lexer : set.all()) {
        QCOMPARE(lexer->font(1).pointSize(), 13);
        QCOMPARE(lexer->font(1).family(), Highlighters::editorFontFamily());
    }
    // Setting a common font must not wipe out the bold of reserved words.
    QVERIFY(set.SynPas->font(PascalLexer::styleOf(PascalAttribute::Key)).bold());
}

void TestHighlighters::defaultColoursStayReadable_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("paper");
    QTest::addColumn<bool>("changed");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << false;
    QTest::newRow("navy on white") << QColor(0, 0, 128) << QColor(Qt::white) << false;
    QTest::newRow("black on dark") << QColor(Qt::black) << QColor(0x2D, 0x2F, 0x32) << true;
    QTest::newRow("navy on dark") << QColor(0, 0, 128) << QColor(0x2D, 0x2F, 0x32) << true;
    // Yellow has an HSL lightness of 0.5, below the 0.65 asked of changed colours, and must still
    // stay as it is. Lightness alone therefore cannot decide whether a colour is changed.
    QTest::newRow("yellow on dark") << QColor(Qt::yellow) << QColor(0x2D, 0x2F, 0x32) << false;
}

void TestHighlighters::defaultColoursStayReadable()
{
    QFETCH(QColor, colour);
    QFETCH(QColor, paper);
    QFETCH(bool, changed);
    const QColor shown = Highlighters::readableOn(colour, paper);
    QCOMPARE(shown != colour, changed);
    if (changed) {
        QVERIFY(shown.lightnessF() >= 0.65);
        // Lightening must keep the hue: navy stays at 240. Black has none and reports -1, so its
        // replacement must be a neutral grey.
        QCOMPARE(shown.hslHue(), colour.hslHue());
    }
}

// Works on the shared highlighters directly, with no editor or database. Colours that come from
// the lexer component adapt to the paper, while those set by the program do not.
void TestHighlighters::darkPaperLightensComponentColours()
{
    Highlighters &set = Highlighters::instance();
    const QColor dark(0x2D, 0x2F, 0x32);
    Highlighters::setPaper(set.SynC, dark);
    QVERIFY(set.SynC->color(QsciLexerCPP::Identifier).lightnessF() >= 0.65); // black by default
    QCOMPARE(set.SynC->paper(QsciLexerCPP::Keyword), dark);
    // Our own colours are left as they are.
    const QColor jsComment = set.SynJS->color(QsciLexerJavaScript::Comment);
    Highlighters::setPaper(set.SynJS, dark);
    QCOMPARE(set.SynJS->color(QsciLexerJavaScript::Comment), jsComment);
    // Back on white paper the component's defaults return.
    Highlighters::setPaper(set.SynC, Qt::white);
    // Compared with the component's own default, which shows that the lightened colour was not
    // kept as the new base.
    QCOMPARE(set.SynC->color(QsciLexerCPP::Identifier), set.SynC->defaultColor(QsciLexerCPP::Identifier));
}

// Supplies main() with the application object that the widgets in these tests need. The moc output
// is included after it because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_MAIN(TestHighlighters)
#include "tst_highlighters.moc"
