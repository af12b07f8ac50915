#pragma once
// The program's syntax highlighters, one shared set: the editor frame shows
// bodies with them and the option pages colour them. The Pascal highlighter
// follows the Pascal colour style the data module loads.

#include <Qsci/qscilexer.h>
#include <Qsci/qscilexerjavascript.h>

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>

class PascalLexer;
class QsciLexerCPP;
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
        Default = 0, Comment = 1, Number = 2, Keyword = 3, String = 4, Preprocessor = 5,
        Operator = 6, Identifier = 7, Date = 8, UnclosedString = 9, Keyword2 = 10,
        Keyword3 = 11, Keyword4 = 12, Constant = 13, Asm = 14, Label = 15, Error = 16,
        HexNumber = 17, BinNumber = 18, CommentBlock = 19, DocLine = 20, DocBlock = 21,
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

class Highlighters : public QObject {
    Q_OBJECT
public:
    // The one set, created on first use; it follows the data module `dm`.
    static Highlighters &instance();

    PascalLexer *SynPas = nullptr;
    QsciLexerCPP *SynC = nullptr;
    VbLexer *SynVB = nullptr;
    QsciLexerJava *SynJava = nullptr;
    JsLexer *SynJS = nullptr;
    QsciLexerCSS *SynCss = nullptr;
    QsciLexerHTML *SynHTML = nullptr;
    QsciLexerSQL *SynSQL = nullptr;

    QList<QsciLexer *> all() const;

    // The editor's font: family and size go to every style of every
    // highlighter; each style keeps its own weight and slant.
    void setEditorFont(const QFont &font);
    // Background of every style of one highlighter; the component's default
    // text colours stay readable on it.
    static void setPaper(QsciLexer *lexer, const QColor &paper);
    static QColor readableOn(const QColor &colour, const QColor &paper);

    // Takes the Pascal colours of the data module's style, or the design
    // colours while no Pascal style has been loaded.
    void loadPascalColours();

    // "Consolas" where it is installed, else an installed monospace font.
    static QString editorFontFamily();
    static QFont editorFont(int pointSize);

private:
    explicit Highlighters(QObject *parent);
    void follow(Tdm *module);

    QPointer<Tdm> m_module;
};
