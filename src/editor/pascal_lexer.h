#pragma once
// The Object Pascal highlighter. Its twelve styles are exactly the twelve
// attributes a Pascal colour style stores (style number = attribute index),
// so each stored colour lands on what its name says.

#include "storage/app_params.h"

#include <Qsci/qscilexercustom.h>

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QVector>
#include <array>
#include <functional>

// Where the lexer stands at the end of a line; lines pick up from here.
struct PascalLexState {
    enum Range : quint8 { Code, BraceComment, ParenComment, BraceDirective, ParenDirective, IdeDirective };
    // Open blocks, innermost last: the case statement's parts decide which
    // words are case labels.
    enum Block : char {
        Begin = 'b', // begin, try
        Record = 'r',
        CaseHead = 'h',   // case ... before "of"
        CaseLabel = 'l',  // where a branch's labels stand
        CaseBranch = 's', // a branch's statement
        CaseElse = 'e',
    };
    quint8 range = Code;
    bool inAsm = false;
    quint8 procName = 0; // 1: a routine's name comes next; 2: just after one
    quint8 parens = 0;
    QByteArray blocks;

    QByteArray key() const;
    char top() const { return blocks.isEmpty() ? 0 : blocks.back(); }
};

class PascalLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    explicit PascalLexer(QObject *parent = nullptr);

    static int styleOf(PascalAttribute attribute) { return int(attribute); }

    const char *language() const override;
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    bool caseSensitive() const override { return false; }
    const char *wordCharacters() const override;
    void styleText(int start, int end) override;

    // Attribute colours as stored ($00BBGGRR, system colours, clNone for
    // "no colour of its own").
    void setStoredColours(const std::array<qint32, PascalAttributeCount> &values);
    void useDesignColours();
    const std::array<qint32, PascalAttributeCount> &attributeColours() const { return m_values; }
    static std::array<qint32, PascalAttributeCount> designColours();
    // The colour of attributes without one of their own.
    void setTextColour(const QColor &colour);
    QColor textColour() const { return m_textColour; }

    // Styles one line (its end-of-line characters included), continuing
    // from `state` and leaving the state of the line's end in it.
    static void lexLine(const char *text, int length, PascalLexState &state,
                        const std::function<void(int length, int style)> &emitRun);

private:
    void applyColours();
    int stateIndex(const PascalLexState &state);

    std::array<qint32, PascalAttributeCount> m_values;
    QColor m_textColour;
    // Line states are indexes into this table of the distinct states met.
    QVector<PascalLexState> m_states;
    QHash<QByteArray, int> m_stateIndex;
};
