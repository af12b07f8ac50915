#pragma once
// The program's syntax highlighters, one shared set: the editor frame shows
// bodies with them and the option pages colour them. The Pascal highlighter
// follows the Pascal colour style the data module loads.

#include <Qsci/qscilexer.h>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerjavascript.h>

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>

class PascalLexer;
class QsciLexerCSS;
class QsciLexerHTML;
class QsciLexerJava;
class QsciLexerSQL;
class Tdm;

// Visual Basic through Scintilla's own "vb" lexer.
class VbLexer : public QsciLexer {
    Q_OBJECT
public:
    enum {
        Default = 0,
        Comment = 1,
        Number = 2,
        Keyword = 3,
        String = 4,
        Preprocessor = 5,
        Operator = 6,
        Identifier = 7,
        Date = 8,
        UnclosedString = 9,
        Keyword2 = 10,
        Keyword3 = 11,
        Keyword4 = 12,
        Constant = 13,
        Asm = 14,
        Label = 15,
        Error = 16,
        HexNumber = 17,
        BinNumber = 18,
        CommentBlock = 19,
        DocLine = 20,
        DocBlock = 21,
        DocKeyword = 22
    };
    explicit VbLexer(QObject *parent = nullptr);
    const char *language() const override;
    const char *lexer() const override;
    QString description(int style) const override;
    const char *keywords(int set) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    bool caseSensitive() const override { return false; }
};

// JavaScript with the program's own colours, non-reserved keywords and
// event names.
class JsLexer : public QsciLexerJavaScript {
    Q_OBJECT
public:
    explicit JsLexer(QObject *parent = nullptr);
    const char *keywords(int set) const override;
    QString description(int style) const override;
};

// Go and Rust through Scintilla's C-family lexer, with their own words:
// set 1 the reserved words, set 2 the built-in types and functions.
class GoLexer : public QsciLexerCPP {
    Q_OBJECT
public:
    explicit GoLexer(QObject *parent = nullptr);
    const char *language() const override;
    const char *keywords(int set) const override;
};

class RustLexer : public QsciLexerCPP {
    Q_OBJECT
public:
    explicit RustLexer(QObject *parent = nullptr);
    const char *language() const override;
    const char *keywords(int set) const override;
};

class Highlighters : public QObject {
    Q_OBJECT
public:
    // The one set, created on first use; it follows the data module `dm`.
    static Highlighters &instance();

    // The highlighters of the first eight syntaxes, and HTML's, which no
    // syntax name selects. The languages after them take fixed colours (the
    // component's own, kept readable on the paper); no stored style governs
    // them. Every syntax's highlighter is built from one table beside the
    // syntax catalogue (storage/syntax_catalogue.h).
    PascalLexer *SynPas = nullptr;
    QsciLexerCPP *SynC = nullptr;
    VbLexer *SynVB = nullptr;
    QsciLexerJava *SynJava = nullptr;
    JsLexer *SynJS = nullptr;
    QsciLexerCSS *SynCss = nullptr;
    QsciLexerHTML *SynHTML = nullptr;
    QsciLexerSQL *SynSQL = nullptr;

    // The highlighters of the first eight syntaxes (and HTML), the ones the
    // colour styles know.
    QList<QsciLexer *> all() const;
    // The added languages, in the order of their syntax names.
    QList<QsciLexer *> added() const;

    // The highlighter a syntax name selects (names compared trimmed and
    // ASCII lower-cased); null for "Text", an empty name and any name that
    // selects none, which keep what the editor has.
    QsciLexer *forSyntax(const QString &name) const;

    // Whether the files of a highlighter's language are indented with real
    // tabs (the catalogue says which).
    bool indentsWithTabs(const QsciLexer *lexer) const;
    // Whether a highlighter's lexer marks where blocks open, so that the
    // editor can fold them.
    bool folds(const QsciLexer *lexer) const;

    // The editor's font: family and size go to every style of every
    // highlighter; each style keeps its own weight and slant.
    void setEditorFont(const QFont &font);
    // The same for one highlighter.
    static void setLexerFont(QsciLexer *lexer, const QFont &font);
    // Background of every style of one highlighter; the component's default
    // text colours stay readable on it.
    static void setPaper(QsciLexer *lexer, const QColor &paper);
    static QColor readableOn(const QColor &colour, const QColor &paper);
    // WCAG contrast ratio of two colours (1 to 21).
    static double contrast(const QColor &a, const QColor &b);

    // Takes the Pascal colours of the data module's style, or the design
    // colours while no Pascal style has been loaded.
    void loadPascalColours();

    // "Consolas" where it is installed, else an installed monospace font.
    static QString editorFontFamily();
    static QFont editorFont(int pointSize);

private:
    explicit Highlighters(QObject *parent);
    void follow(Tdm *module);
    template <class Lexer> Lexer *builtFor(const char *syntax) const;

    QPointer<Tdm> m_module;
    // By row of the syntax catalogue; null for a syntax without highlighter.
    QList<QsciLexer *> m_bySyntax;
    QList<QsciLexer *> m_folding; // the highlighters whose lexers fold
};
