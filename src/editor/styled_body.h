#pragma once
// A body coloured off screen exactly as the content editor colours it: the
// same control, colour style, font and highlighter of its syntax. Printing
// hands the control to the printer; a page reads the coloured runs back.

#include <QColor>
#include <QString>
#include <QVector>

#include <memory>

class TSynEditContent;

// How Scintilla draws one style of the control.
struct StyleLook {
    QColor fore;
    QColor back;
    bool bold = false;
    bool italic = false;
    bool operator==(const StyleLook &o) const
    {
        return fore == o.fore && back == o.back && bold == o.bold && italic == o.italic;
    }
};

// Characters of one style in a row.
struct StyledRun {
    QString text;
    StyleLook look;
};

class StyledBody {
public:
    // `pointSize`: the content editor's font size (0: the stored one);
    // `paper` and `text`: the colours plain text takes in the window.
    StyledBody(int pointSize, const QColor &paper, const QColor &text);
    ~StyledBody();
    StyledBody(const StyledBody &) = delete;
    StyledBody &operator=(const StyledBody &) = delete;

    // Shows `body` with the highlighter of `syntax`, every line coloured.
    void show(const QString &syntax, const QString &body);
    // The body in runs of one look, in order; together the whole text.
    QVector<StyledRun> runs() const;
    // The look of the text outside any run (the editor's paper and text).
    StyleLook defaultLook() const;
    QString fontFamily() const;
    int pointSize() const;
    // Line numbers in the gutter (what printing takes along) or none.
    void setLineNumbers(bool on);
    // Every style on white paper, its colour kept where it is readable
    // there and darkened, in the same hue, where it is not (light text of a
    // dark colour style would vanish on paper). For printing; the next
    // show() brings the editor's look back.
    void putOnWhitePaper();

    TSynEditContent &editor() { return *m_editor; }

private:
    StyleLook lookOf(int style) const;

    std::unique_ptr<TSynEditContent> m_editor;
    QColor m_paper;
    QColor m_text;
};
