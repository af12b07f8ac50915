// A body coloured off screen as the content editor colours it: the runs
// give the text back whole with each style's look, and the look for paper
// keeps every colour readable on white.

#include "editor/content_editor_control.h"
#include "editor/highlighters.h"
#include "editor/styled_body.h"
#include "support/dm_fixture.h"

#include <Qsci/qscilexercpp.h>

#include <QSet>
#include <QtTest>

using namespace mp::test;

namespace {

using Sci = QsciScintillaBase;

QColor foreOf(TSynEditContent &editor, int style)
{
    const long bgr = editor.SendScintilla(Sci::SCI_STYLEGETFORE, static_cast<unsigned long>(style));
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

// The styles the text is drawn in.
QSet<int> stylesUsed(TSynEditContent &editor)
{
    QSet<int> styles;
    const long length = editor.SendScintilla(Sci::SCI_GETLENGTH);
    for (long at = 0; at < length; ++at)
        styles.insert(int(editor.SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(at))));
    return styles;
}

const QString CppBody = QStringLiteral("int main() {\n    // 注释 ü\n    return value + 42;\n}\n");

} // namespace

class TestStyledBody : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(f.create()); }
    void cleanup() { f.destroy(); }
    void runsGiveTheTextBack_data();
    void runsGiveTheTextBack();
    void whitePaperKeepsEveryColourReadable();

private:
    DmFixture f;
};

void TestStyledBody::runsGiveTheTextBack_data()
{
    QTest::addColumn<QString>("syntax");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("style");
    // clang-format off
    QTest::newRow("C++ keyword") << "C++" << CppBody << "int" << int(QsciLexerCPP::Keyword);
    QTest::newRow("C++ comment of several scripts") << "C++" << CppBody << "// 注释 ü" << int(QsciLexerCPP::CommentLine);
    QTest::newRow("plain text") << "Text" << QString("第一行\nsecond line\n") << "第一行\nsecond line\n" << int(Sci::STYLE_DEFAULT);
    // clang-format on
}

void TestStyledBody::runsGiveTheTextBack()
{
    QFETCH(QString, syntax);
    QFETCH(QString, body);
    QFETCH(QString, word);
    QFETCH(int, style);
    StyledBody styled(11, Qt::white, Qt::black);
    styled.show(syntax, body);
    const QVector<StyledRun> runs = styled.runs();
    QString whole;
    const StyledRun *found = nullptr;
    for (const StyledRun &run : runs) {
        whole += run.text;
        if (run.text.trimmed() == word.trimmed()) // a line comment takes its line end along
            found = &run;
    }
    QCOMPARE(whole, body);
    QVERIFY2(found, qPrintable(word));
    // The look of the run is what the editor draws that style with.
    QCOMPARE(found->look.fore, foreOf(styled.editor(), style));
    // Neighbouring runs differ in look: each run is as long as it can be.
    for (int i = 1; i < runs.size(); ++i)
        QVERIFY(!(runs.at(i).look == runs.at(i - 1).look));
}

void TestStyledBody::whitePaperKeepsEveryColourReadable()
{
    // Light text on dark paper, as a dark editor style has it.
    StyledBody styled(11, QColor(0x20, 0x20, 0x20), QColor(0xee, 0xee, 0xee));
    styled.show("Text", "light text on dark paper\n");
    TSynEditContent &editor = styled.editor();
    const QSet<int> styles = stylesUsed(editor);
    QVERIFY(!styles.isEmpty());
    bool unreadableBefore = false;
    for (int style : styles)
        unreadableBefore |= Highlighters::contrast(foreOf(editor, style), Qt::white) < 4.5;
    QVERIFY(unreadableBefore); // the case the paper look is for

    styled.putOnWhitePaper();
    for (int style : styles)
        QVERIFY2(Highlighters::contrast(foreOf(editor, style), Qt::white) >= 4.5, qPrintable(QString::number(style)));
    // Colours already readable keep their hue: the C++ keyword stays blue-ish.
    styled.show("C++", CppBody);
    const QColor keyword = foreOf(editor, QsciLexerCPP::Keyword);
    styled.putOnWhitePaper();
    const QColor printed = foreOf(editor, QsciLexerCPP::Keyword);
    QVERIFY(Highlighters::contrast(printed, Qt::white) >= 4.5);
    if (keyword.hsvHue() >= 0)
        QVERIFY(qAbs(printed.hsvHue() - keyword.hsvHue()) <= 10);
}

QTEST_MAIN(TestStyledBody)
#include "tst_styled_body.moc"
