// The languages after the first eight syntaxes: each name selects its
// highlighter through the editor frame, Go and Rust get their own words, and
// every style stays readable on the light and the dark editor paper, checked
// on the lexer's colours and on the rendered pixels.

#include "editor/highlighters.h"
#include "editor_fixture.h"
#include "storage/colour_text.h"
#include "storage/syntax_catalogue.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerpython.h>
#include <Qsci/qscilexeryaml.h>

#include <QImage>
#include <QtTest>

#include <map>

using namespace mp;
using namespace mp::test;

namespace {

using Sci = QsciScintillaBase;

// The stored editor papers of the light and the dark style, and silver.
const qint32 LightPaper = 0x00AECBA7;
// Stored colours keep red in the lowest byte, the order Scintilla uses too: 0x00322F2D is red
// 0x2D, green 0x2F, blue 0x32. toQColor turns such a value into a QColor.
const qint32 DarkPaper = 0x00322F2D;

// Finds the first occurrence of the token in the bytes of the text and asks Scintilla for the
// style at that position. Both count in bytes, so the text must be exactly what the editor holds
// in UTF-8, and it must have been coloured before the call. A token that isn't found gives -1,
// which matches none of the expected styles.
int styleAt(QsciScintilla *sci, const QByteArray &text, const QByteArray &token)
{
    const int at = text.indexOf(token);
    return at < 0 ? -1 : int(sci->SendScintilla(Sci::SCI_GETSTYLEAT, long(at)));
}

// The syntax a highlighter is made for, by its own language name; the
// component names three of them otherwise than the syntax catalogue.
QString languageName(const QsciLexer *lexer)
{
    const QString language = QString::fromLatin1(lexer->language());
    const QMap<QString, QString> ours{{"Bash", "Shell"}, {"Properties", "INI"}, {"JavaScript", "JS"}};
    // The second argument is the fallback: "Bash" becomes "Shell", while "Python", which is not in
    // the map, comes back as it is.
    return ours.value(language, language);
}

// "SynPython", "SynCSharp": the object name of a syntax's highlighter.
QString highlighterName(const QString &syntax)
{
    // C# is spelled out because '#' is not wanted in an object name; other syntaxes are appended
    // unchanged, so "Rust" gives "SynRust".
    return QStringLiteral("Syn") + (syntax == QLatin1String("C#") ? QStringLiteral("CSharp") : syntax);
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once per row.
// The editor fixture is built anew for each row, but Highlighters::instance() is shared by the
// whole run, so a paper or font set on a highlighter outlives the row that set it.
class TestLanguages : public QObject {
    Q_OBJECT
private slots:
    void namesSelectTheirHighlighters_data();
    void namesSelectTheirHighlighters();
    void everyListedNameHasAHighlighter();
    void tabsWhereTheFilesNeedThem_data();
    void tabsWhereTheFilesNeedThem();
    void goAndRustKnowTheirWords_data();
    void goAndRustKnowTheirWords();
    void everyStyleReadableOnBothPapers_data();
    void everyStyleReadableOnBothPapers();
    void renderedSnippetsReadable_data();
    void renderedSnippetsReadable();
};

void TestLanguages::namesSelectTheirHighlighters_data()
{
    QTest::addColumn<QString>("name");   // as the body names it
    QTest::addColumn<QString>("syntax"); // the catalogue's name
    // Starts behind the fixed syntaxes and reads the catalogue itself, so a syntax added there
    // gets its row here without a change to the test.
    for (int row = FixedSyntaxCount; row < SyntaxCount; ++row) {
        const QString syntax = QString::fromLatin1(SyntaxCatalogue[row].name);
        QTest::newRow(SyntaxCatalogue[row].name) << syntax << syntax;
    }
    // clang-format off
    QTest::newRow("shell, blanks around") << " shell\t" << "Shell";
    // This row and those after it give the name in another case or with blanks around it; the
    // second column stays the catalogue's spelling, which the highlighter is looked up by.
    QTest::newRow("yaml, lower case") << "yaml" << "YAML";
    QTest::newRow("c#, lower case") << "c#" << "C#";
    QTest::newRow("GO, capitals") << "GO" << "Go";
    QTest::newRow("Rust, blank after") << "Rust " << "Rust";
    QTest::newRow("makefile, lower case") << "makefile" << "Makefile";
    QTest::newRow("ini, lower case") << "ini" << "INI";
    // clang-format on
}

void TestLanguages::namesSelectTheirHighlighters()
{
    QFETCH(QString, name);
    QFETCH(QString, syntax);
    EditorFixture e;
    QVERIFY(e.build());
    QsciScintilla *sci = e.sci();

    // From plain text: the highlighter, line spacing 0 and the style's paper.
    e.editor->ApplySyntax("Text");
    // Coming from "Text", which has no highlighter, whatever is found next was put there by this
    // call.
    e.editor->ApplySyntax(name);
    QsciLexer *lexer = e.editor->Highlighter();
    QVERIFY(lexer);
    QCOMPARE(lexer, Highlighters::instance().forSyntax(syntax));
    QCOMPARE(lexer->objectName(), highlighterName(syntax));
    // Asks the lexer for its own language, so a lexer of the wrong kind registered under the right
    // object name fails here.
    QCOMPARE(languageName(lexer), syntax);
    QVERIFY(Highlighters::instance().added().contains(lexer));
    QCOMPARE(sci->lexer(), lexer);
    QCOMPARE(e.editor->ExtraLineSpacing(), 0);
    QCOMPARE(fromQColor(e.editor->EditorBackground()), dm->EditorStyle[EditorValue::Color]);
    // Reads the background of style 0 back from Scintilla, which shows that the paper reached the
    // widget and not merely the editor's own record of it. The value is compared without
    // conversion since both sides use the same byte order.
    QCOMPARE(qint32(sci->SendScintilla(Sci::SCI_STYLEGETBACK, 0L)), dm->EditorStyle[EditorValue::Color]);

    // From another highlighter, too.
    e.editor->ApplySyntax("Java");
    e.editor->ApplySyntax(name);
    QCOMPARE(e.editor->Highlighter(), lexer);

    // An unknown name keeps it; "Text" takes it off.
    e.editor->ApplySyntax("Haskell");
    QCOMPARE(e.editor->Highlighter(), lexer);
    QCOMPARE(e.editor->ExtraLineSpacing(), 0);
    e.editor->ApplySyntax("Text");
    QVERIFY(!e.editor->Highlighter());
    QCOMPARE(e.editor->ExtraLineSpacing(), 10);

    // The editor font reaches its styles like every other highlighter's.
    e.editor->SetEditorFontSize(17);
    // The highlighter was taken off the editor by "Text" above, so this also requires that a new
    // font size reaches highlighters not in use at the moment. Style 1 stands as a sample for the
    // others.
    QCOMPARE(lexer->font(1).pointSize(), 17);
}

// Compares the data module's list of names with the set of highlighters, by number, by identity
// and by order. No editor is needed, just the data module.
void TestLanguages::everyListedNameHasAHighlighter()
{
    DmFixture f;
    QVERIFY(f.create());
    Highlighters &set = Highlighters::instance();
    // The eight first, unchanged, then one highlighter of its own per name.
    QCOMPARE(dm->SyntaxNames.mid(0, 8), QStringList({"Text", "Pascal", "C++", "VB", "Java", "JS", "CSS", "SQL"}));
    // Each name after the first eight must stand for one added highlighter; a name without one, or
    // one without a name, makes the sizes differ.
    QCOMPARE(dm->SyntaxNames.size(), 8 + set.added().size());
    QVERIFY(!set.forSyntax("Text"));
    QVERIFY(!set.forSyntax(""));
    QVERIFY(!set.forSyntax("HTML")); // the data module's HTML highlighter stays unselected
    QList<QsciLexer *> seen;
    // Skips "Text", the first name, as it has no highlighter.
    for (const QString &name : dm->SyntaxNames.mid(1)) {
        QsciLexer *lexer = set.forSyntax(name);
        QVERIFY2(lexer, qPrintable(name));
        // Two names must not share a lexer object, or settings made for one syntax would show in
        // the other.
        QVERIFY2(!seen.contains(lexer), qPrintable(name));
        seen << lexer;
    }
    // "Text" was skipped, so the first eight names left seven entries in seen; from index 7 on
    // come the added highlighters, in the same order as their names.
    QCOMPARE(seen.mid(7), set.added());
}

void TestLanguages::tabsWhereTheFilesNeedThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("indent"); // what Return after an indented line and Tab insert
    QTest::newRow("Makefile") << "Makefile"
                              << "\t";
    QTest::newRow("makefile, blanks around") << " makefile "
                                             << "\t";
    QTest::newRow("Go") << "Go"
                        << "\t";
    // Four blanks, as the block indent and the tab width are both set to 4 in the test.
    QTest::newRow("C++") << "C++"
                         << "    ";
    QTest::newRow("Python") << "Python"
                            << "    ";
    QTest::newRow("Text") << "Text"
                          << "    ";
}

void TestLanguages::tabsWhereTheFilesNeedThem()
{
    QFETCH(QString, name);
    QFETCH(QString, indent);
    EditorFixture e;
    QVERIFY(e.build([] {
        dm->AppParams.SynEditBlockIndent = 4;
        dm->EditorStyle[EditorValue::TabWidth] = 4;
    }));
    TNodeItem *node = EditorFixture::addNode(e.books, QStringLiteral("build"), 1);
    // Plain text before, so that the tab rule follows the syntax chosen last.
    e.show(node, QStringLiteral("all:\n") + indent + QStringLiteral("cc -o app main.c"), QStringLiteral("Text"));
    // Switching to Makefile and back would leave tabs behind if the rule were not reset; the
    // "Text" row then fails with a tab where four blanks are expected.
    e.editor->ApplySyntax(QStringLiteral("Makefile"));
    e.editor->ApplySyntax(QStringLiteral("Text"));
    e.editor->ApplySyntax(name);
    // Typed keys change nothing in a read-only editor, so editing is switched on and checked
    // first.
    e.editor->meniReadOnlyEditClick();
    QVERIFY(!e.editor->IsReadOnly());
    QsciScintilla *sci = e.sci();
    sci->setFocus();

    // Return at the end of the indented recipe line, then a new command;
    // then Tab at the start of a line of its own.
    sci->SendScintilla(Sci::SCI_DOCUMENTEND);
    QTest::keyClick(sci, Qt::Key_Return);
    QTest::keyClicks(sci, QStringLiteral("strip app"));
    QTest::keyClick(sci, Qt::Key_Return);
    // The second Return has indented the new line already. Going to column 0 and deleting to the
    // line's end empties it, so the indent before "ls" comes from the Tab key alone and not from
    // both.
    sci->SendScintilla(Sci::SCI_HOME);
    sci->SendScintilla(Sci::SCI_DELLINERIGHT);
    QTest::keyClick(sci, Qt::Key_Tab);
    QTest::keyClicks(sci, QStringLiteral("ls"));
    // For Makefile this reads "all:", then "cc -o app main.c", "strip app" and "ls", each of the
    // three behind one tab: the first was given, the second came from Return, the third from Tab.
    QCOMPARE(e.editor->ContentText(), QStringLiteral("all:\n") + indent + QStringLiteral("cc -o app main.c\n") + indent
                                          + QStringLiteral("strip app\n") + indent + QStringLiteral("ls"));
}

// Each row names a token and the style its first byte must have. Since styleAt takes the first
// occurrence, a token carries some of its surroundings where it would otherwise match too early.
void TestLanguages::goAndRustKnowTheirWords_data()
{
    QTest::addColumn<QString>("syntax");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<int>("style");
    const QByteArray go = "package main\nfunc main() {\n\tvar n int = len(s) // c\n\tdefer close(ch)\n}\n";
    QTest::newRow("go func") << "Go" << go << QByteArray("func") << int(QsciLexerCPP::Keyword);
    QTest::newRow("go defer") << "Go" << go << QByteArray("defer") << int(QsciLexerCPP::Keyword);
    // Types and built-in functions belong to the second keyword set, which is coloured apart from
    // the language's keywords.
    QTest::newRow("go type") << "Go" << go << QByteArray("int ") << int(QsciLexerCPP::KeywordSet2);
    QTest::newRow("go built-in") << "Go" << go << QByteArray("len") << int(QsciLexerCPP::KeywordSet2);
    // A bare "n" would be found in "main"; "n int" starts at the variable itself.
    QTest::newRow("go identifier") << "Go" << go << QByteArray("n int") << int(QsciLexerCPP::Identifier);
    QTest::newRow("go comment") << "Go" << go << QByteArray("// c") << int(QsciLexerCPP::CommentLine);
    const QByteArray rust = "fn main() {\n    let mut count: i32 = 1;\n    impl_thing(Some(count));\n}\n";
    QTest::newRow("rust fn") << "Rust" << rust << QByteArray("fn") << int(QsciLexerCPP::Keyword);
    QTest::newRow("rust let") << "Rust" << rust << QByteArray("let") << int(QsciLexerCPP::Keyword);
    QTest::newRow("rust mut") << "Rust" << rust << QByteArray("mut") << int(QsciLexerCPP::Keyword);
    QTest::newRow("rust i32") << "Rust" << rust << QByteArray("i32") << int(QsciLexerCPP::KeywordSet2);
    QTest::newRow("rust Some") << "Rust" << rust << QByteArray("Some") << int(QsciLexerCPP::KeywordSet2);
    QTest::newRow("rust identifier") << "Rust" << rust << QByteArray("count") << int(QsciLexerCPP::Identifier);
    // The word begins with the keyword "impl", but keywords must match as whole words.
    QTest::newRow("rust word with keyword prefix")
        << "Rust" << rust << QByteArray("impl_thing") << int(QsciLexerCPP::Identifier);
    // The C++ words are not Go's or Rust's.
    QTest::newRow("class in go") << "Go" << QByteArray("class x") << QByteArray("class")
                                 << int(QsciLexerCPP::Identifier);
    QTest::newRow("int in rust") << "Rust" << QByteArray("int x") << QByteArray("int") << int(QsciLexerCPP::Identifier);
}

// Sets the text, chooses the syntax and then reads the style of one token.
void TestLanguages::goAndRustKnowTheirWords()
{
    QFETCH(QString, syntax);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, token);
    QFETCH(int, style);
    EditorFixture e;
    QVERIFY(e.build());
    e.editor->SetContentText(QString::fromUtf8(text));
    e.editor->ApplySyntax(syntax);
    // Scintilla styles text on demand, usually when it paints. Recolouring at once makes the
    // styles available to styleAt without a paint.
    e.sci()->recolor();
    QCOMPARE(styleAt(e.sci(), text, token), style);
}

void TestLanguages::everyStyleReadableOnBothPapers_data()
{
    QTest::addColumn<int>("paper");
    QTest::newRow("light") << int(LightPaper);
    QTest::newRow("dark") << int(DarkPaper);
    QTest::newRow("silver") << int(clSilver);
    QTest::newRow("white") << int(clWhite);
    QTest::newRow("black") << int(clBlack);
}

// Puts the paper on each added highlighter and measures every style it describes. As setPaper
// changes the shared highlighters, the paper is set before any colour is read.
void TestLanguages::everyStyleReadableOnBothPapers()
{
    QFETCH(int, paper);
    const QColor paperColour = toQColor(paper);
    Highlighters &set = Highlighters::instance();
    for (QsciLexer *lexer : set.added()) {
        Highlighters::setPaper(lexer, paperColour);
        // An empty description is how a QScintilla lexer marks a style number it does not use;
        // such numbers are passed over.
        for (int style = 0; style <= 127; ++style) {
            if (lexer->description(style).isEmpty())
                continue;
            QCOMPARE(lexer->paper(style), paperColour);
            // 4.5:1 is the least contrast WCAG level AA asks for normal text.
            const double ratio = Highlighters::contrast(lexer->color(style), paperColour);
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 %2 (%3): %4 on %5 is %6:1")
                                                  .arg(lexer->objectName(), lexer->description(style))
                                                  .arg(style)
                                                  .arg(lexer->color(style).name(), paperColour.name())
                                                  .arg(ratio, 0, 'f', 2)));
            // On white, colours that already read well keep the component's choice.
            if (paper == clWhite && Highlighters::contrast(lexer->defaultColor(style), paperColour) >= 4.5)
                QCOMPARE(lexer->color(style).name(), lexer->defaultColor(style).name());
        }
    }
}

void TestLanguages::renderedSnippetsReadable_data()
{
    QTest::addColumn<QString>("syntax");
    QTest::addColumn<int>("paper");
    QTest::addColumn<QByteArray>("text");
    // Tokens to check on the pixels, with the style they must have.
    QTest::addColumn<QByteArrayList>("tokens");
    QTest::addColumn<QList<int>>("styles");
    // The Chinese words take three bytes a character in UTF-8, so positions behind them are right
    // just when they are counted in bytes: the first line has 6 characters but 14 bytes.
    const QByteArray python = "# 读取配置\nimport os\n\ndef load(path, 名字=None):\n"
                              "    if path is None:\n        return os.environ\n    return path\n";
    const QByteArray yaml = "---\n# 部署\nname: demo\nenabled: true\nports:\n  - 8080\n";
    const QByteArray rust = "// 入口\nfn main() {\n    let mut count: i32 = 1;\n    while count < 9 {\n"
                            "        count += 1;\n    }\n}\n";
    // The word before the blank is the one checked; the rest picks the place. "path is" finds the
    // path of the if line, not the parameter in "load(path".
    const QByteArrayList pythonTokens = {"return os", "path is"};
    const QList<int> pythonStyles = {QsciLexerPython::Keyword, QsciLexerPython::Identifier};
    const QByteArrayList yamlTokens = {"true", "enabled"};
    const QList<int> yamlStyles = {QsciLexerYAML::Keyword, QsciLexerYAML::Identifier};
    // "count <" selects the count in the while condition, not the one declared by let.
    const QByteArrayList rustTokens = {"while", "count <", "i32"};
    const QList<int> rustStyles = {QsciLexerCPP::Keyword, QsciLexerCPP::Identifier, QsciLexerCPP::KeywordSet2};
    // The first pair spells out its type, from which the compiler takes the element type of the
    // list; the second can then be written in plain braces.
    for (const auto &[name, paper] : {std::pair<const char *, qint32>{"light", LightPaper}, {"dark", DarkPaper}}) {
        QTest::addRow("python %s", name) << "Python" << int(paper) << python << pythonTokens << pythonStyles;
        QTest::addRow("yaml %s", name) << "YAML" << int(paper) << yaml << yamlTokens << yamlStyles;
        QTest::addRow("rust %s", name) << "Rust" << int(paper) << rust << rustTokens << rustStyles;
    }
}

void TestLanguages::renderedSnippetsReadable()
{
    QFETCH(QString, syntax);
    QFETCH(int, paper);
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, tokens);
    QFETCH(QList<int>, styles);
    EditorFixture e;
    QVERIFY(e.build([paper] { dm->EditorStyle[EditorValue::Color] = paper; }));
    // An empty notebook tree would take the highlighter off at the next paint.
    EditorFixture::addNode(e.books, QStringLiteral("片段"), 1);
    e.window->resize(700, 300);
    e.window->show();
    // Pixels and screen positions are wanted below, so the window has to be on the screen first.
    QVERIFY(QTest::qWaitForWindowExposed(e.window.get()));
    e.editor->SetContentText(QString::fromUtf8(text));
    e.editor->ApplySyntax(syntax);
    QsciScintilla *sci = e.sci();
    sci->recolor();
    // Lets pending events run; the check after it makes sure that the highlighter is still on the
    // editor afterwards.
    QCoreApplication::processEvents();
    QVERIFY(sci->lexer());
    // Scintilla's point positions are relative to the viewport, so the viewport is grabbed rather
    // than the window. They are used directly as pixel coordinates, which holds at a device pixel
    // ratio of 1.
    const QImage shot = sci->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString folder = qEnvironmentVariable("MP_SCREENSHOT_DIR");
    // Pictures are saved just when the variable names a folder; the row "python light" gives
    // "python-python light.png".
    if (!folder.isEmpty())
        shot.save(QStringLiteral("%1/%2-%3.png").arg(folder, syntax.toLower(), QTest::currentDataTag()));
    const QColor paperColour = toQColor(paper);

    for (int i = 0; i < tokens.size(); ++i) {
        // "return os" is searched as a whole, but its box covers "return", 6 bytes wide.
        const QByteArray token = tokens.at(i).split(' ').first();
        const int at = text.indexOf(tokens.at(i));
        // Fails for a token that is missing (-1); none of the tokens listed stands at the very
        // start of its text.
        QVERIFY(at > 0);
        const int style = styleAt(sci, text, tokens.at(i));
        QCOMPARE(style, styles.at(i));
        const QColor wanted = sci->lexer()->color(style);
        QVERIFY2(Highlighters::contrast(wanted, paperColour) >= 4.5, token.constData());

        // The token's box on the screen: its pixels are the paper and its
        // own colour (the font is drawn without antialiasing).
        const int x0 = int(sci->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, long(at)));
        // The position behind the token's last byte gives the right edge, which the loop below
        // leaves out.
        const int x1 = int(sci->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, long(at + token.size())));
        const int y0 = int(sci->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, long(at)));
        const int line = int(sci->SendScintilla(Sci::SCI_LINEFROMPOSITION, long(at)));
        const int height = int(sci->SendScintilla(Sci::SCI_TEXTHEIGHT, long(line)));
        // Counts how often each colour occurs in the box, which is cut off at the borders of the
        // picture. The alpha byte is set to opaque so that it cannot split one colour into two
        // entries.
        std::map<QRgb, int> counts;
        for (int y = y0; y < y0 + height && y < shot.height(); ++y)
            for (int x = x0; x < x1 && x < shot.width(); ++x)
                ++counts[shot.pixel(x, y) | 0xFF000000u];
        // One colour alone would mean that the token is not visible.
        QVERIFY2(counts.size() >= 2, token.constData());
        QRgb background = 0, ink = 0;
        // The most frequent colour is taken as the background and the runner-up as the ink, since
        // letters cover less of their box than the paper does. With 600 pixels of paper and 168 of
        // text, the first pass picks the paper, the second the text.
        int most = 0;
        for (const auto &[rgb, count] : counts)
            if (count > most) {
                most = count;
                background = rgb;
            }
        // Starts the count again; with the old maximum kept, no other colour could exceed it and
        // ink would stay 0.
        most = 0;
        for (const auto &[rgb, count] : counts)
            if (rgb != background && count > most) {
                most = count;
                ink = rgb;
            }
        QCOMPARE(QColor(background).name(), paperColour.name());
        QCOMPARE(QColor(ink).name(), wanted.name());
        // Measures the contrast once more, from the colours found on the screen instead of those
        // the lexer reports.
        const double ratio = Highlighters::contrast(QColor(ink), QColor(background));
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(QString::fromUtf8(token)).arg(ratio)));
    }
}

// Creates the application object, which widgets need, and runs the slots. The moc file is included
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
