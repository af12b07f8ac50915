// The Markdown preview: Qt's Markdown reader renders the body, nothing is
// fetched for it, a link goes to the opener only when clicked, and the
// editor frame shows it beside a Markdown body while the stored choice is on.

#include "editor/markdown_preview.h"
#include "editor_fixture.h"
#include "tree/tree_items.h"

#include <QBuffer>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

using namespace mp;
using namespace mp::test;

namespace {

// Counts the pure red pixels of the viewport, which leaves out the frame and the scroll bars. The
// match is exact: a pixel blended at a picture's edge does not count.
int redPixels(TMarkdownPreview &preview)
{
    // In RGB32 pixel() reports full opacity, as qRgb() does; a different alpha would make the
    // comparison miss a red pixel.
    const QImage painted = preview.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            red += painted.pixel(x, y) == qRgb(255, 0, 0);
    return red;
}

} // namespace

// The class has no fields: each test builds its own preview or EditorFixture, so the tests can run
// in any order. A slot ending in _data supplies the rows of the slot with the same name.
class TestMarkdownPreview : public QObject {
    Q_OBJECT
private slots:
    void headingsRender_data();
    void headingsRender();
    void imagesAreNeverFetched_data();
    void imagesAreNeverFetched();
    void imageOfTheTextItselfShows();
    void linkClickGoesToTheOpenerOnly();
    void frameShowsThePreviewBesideMarkdown();
    void previewChoiceIsKept();
};

void TestMarkdownPreview::headingsRender_data()
{
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("level");
    // clang-format off
    QTest::newRow("first level") << "# 标题一\n\ntext\n" << "标题一" << 1;
    // The paragraph in front keeps the heading out of the first block, and the ampersand must come
    // through as plain text.
    QTest::newRow("third level") << "intro\n\n### Third & last\n" << "Third & last" << 3;
    // A heading without any # sign, so the level has to come from the line of equal signs.
    QTest::newRow("underlined") << "Setext\n======\n" << "Setext" << 1;
    // clang-format on
}

void TestMarkdownPreview::headingsRender()
{
    QFETCH(QString, markdown);
    QFETCH(QString, heading);
    QFETCH(int, level);
    TMarkdownPreview preview;
    preview.ShowMarkdown(markdown);
    QTextBlock found;
    // The last heading wins, and each row has just one. With no heading, found stays default
    // constructed and therefore invalid, which the check after the loop catches.
    for (QTextBlock block = preview.document()->begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0)
            found = block;
    QVERIFY(found.isValid());
    QCOMPARE(found.text(), heading);
    QCOMPARE(found.blockFormat().headingLevel(), level);
    // The markup is gone: the text reads as the heading, not as "# ...".
    QVERIFY(!preview.toPlainText().contains(QLatin1Char('#')));
}

void TestMarkdownPreview::imagesAreNeverFetched_data()
{
    QTest::addColumn<QString>("kind");
    // clang-format off
    QTest::newRow("remote") << "http";
    QTest::newRow("remote, secure") << "https";
    QTest::newRow("a local file by its URL") << "file";
    QTest::newRow("a local file by its path") << "path";
    // clang-format on
}

// A fetch that merely failed would also leave no red, so the pixels alone prove little. The
// address must also stand in RefusedResources(), which shows that it was asked for and turned
// down.
void TestMarkdownPreview::imagesAreNeverFetched()
{
    QFETCH(QString, kind);
    // A real picture on the disk: a preview that read files would show it.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString picture = folder.filePath("pic.png");
    QImage image(8, 8, QImage::Format_RGB32);
    // The colour redPixels() counts.
    image.fill(Qt::red);
    QVERIFY(image.save(picture));
    // The kind "path" matches none of the comparisons and falls through to the bare file path.
    const QString url = kind == "http"    ? QString("http://127.0.0.1:9/pic.png")
                        : kind == "https" ? QString("https://example.invalid/pic.png")
                        : kind == "file"  ? QUrl::fromLocalFile(picture).toString()
                                          : picture;

    TMarkdownPreview preview;
    preview.resize(400, 300);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    preview.ShowMarkdown("before\n\n![pic](" + url + ")\n\nafter\n");
    // Layout and painting are what make a document ask for its pictures, so both are brought about
    // before the list of refusals is read.
    QCoreApplication::processEvents();
    preview.viewport()->repaint();
    QVERIFY2(preview.RefusedResources().contains(url), qPrintable(preview.RefusedResources().join(", ")));
    // Nothing of the picture is drawn.
    QCOMPARE(redPixels(preview), 0);
    // A refused picture must not cut off the text that follows it.
    QVERIFY(preview.toPlainText().contains("after"));
}

// The counterpart of imagesAreNeverFetched(): a picture carried in the text is painted. It also
// shows that redPixels() can see a picture, so the zero expected there means something.
void TestMarkdownPreview::imageOfTheTextItselfShows()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    // The buffer writes into png, which is declared first and so outlives it.
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"));
    TMarkdownPreview preview;
    preview.resize(400, 300);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    preview.ShowMarkdown("![pic](data:image/png;base64," + QString::fromLatin1(png.toBase64()) + ")\n");
    QCoreApplication::processEvents();
    QVERIFY(preview.RefusedResources().isEmpty());
    QVERIFY(redPixels(preview) > 0);
}

void TestMarkdownPreview::linkClickGoesToTheOpenerOnly()
{
    TMarkdownPreview preview;
    QList<QUrl> opened;
    preview.LinkOpener = [&opened](const QUrl &url) { opened << url; };
    preview.resize(500, 300);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    const QString markdown = "See [the site](https://example.org/page) now.\n";
    preview.ShowMarkdown(markdown);
    const QString shown = preview.toPlainText();
    QVERIFY(opened.isEmpty()); // nothing opens before a click

    QTextCursor cursor(preview.document());
    // The position is looked up in the rendered text, not in the Markdown: "See the site now." has
    // "site" at 8, while the source has a bracket in front of it.
    cursor.setPosition(shown.indexOf("site"));
    // The cursor rectangle is the thin caret before the "s", in viewport coordinates. Two pixels
    // to the right the click lands on the letter itself instead of on its edge.
    const QPoint onLink = preview.cursorRect(cursor).center() + QPoint(2, 0);
    QTest::mouseClick(preview.viewport(), Qt::LeftButton, {}, onLink);
    // Comparing the whole list also proves that one click opens the link once.
    QCOMPARE(opened, QList<QUrl>({QUrl("https://example.org/page")}));
    // The preview stays where it was: no navigation.
    QVERIFY(preview.source().isEmpty());
    QCOMPARE(preview.toPlainText(), shown);
}

void TestMarkdownPreview::frameShowsThePreviewBesideMarkdown()
{
    EditorFixture e;
    QVERIFY(e.build());
    e.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.window.get()));
    TNodeItem *note = EditorFixture::addNode(e.books, "notes.md", 1);
    e.show(note, "# 计划\n\n- one\n", "Markdown");
    // Refreshing by hand spares the test the pause after which the preview would follow.
    e.editor->RefreshMarkdownPreview();
    QVERIFY(e.editor->MarkdownPreview->isVisible());
    QVERIFY(e.editor->SynEditContent->isVisible()); // beside the code, not instead of it
    QCOMPARE(e.editor->MarkdownPreview->document()->begin().text(), QString("计划"));

    // The preview follows the text after a pause.
    e.editor->meniReadOnlyEditClick();
    // No refresh is called here; QTRY_COMPARE polls until the preview has caught up by itself.
    e.editor->SynEditContent->setText("## 新的\n");
    QTRY_COMPARE(e.editor->MarkdownPreview->document()->begin().text(), QString("新的"));
    // Ends edit mode before another node is shown.
    e.editor->meniWritableSaveClick();

    // Another syntax shows no preview.
    TNodeItem *code = EditorFixture::addNode(e.books, "main.cpp", 2);
    e.show(code, "int main() {}\n", "C++");
    e.editor->RefreshMarkdownPreview();
    QVERIFY(!e.editor->MarkdownPreview->isVisible());
}

void TestMarkdownPreview::previewChoiceIsKept()
{
    EditorFixture e;
    QVERIFY(e.build());
    e.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.window.get()));
    TNodeItem *note = EditorFixture::addNode(e.books, "notes.md", 1);
    e.show(note, "# A\n", "Markdown");
    QVERIFY(e.editor->MarkdownPreviewOn()); // on by default
    e.editor->SetMarkdownPreview(false);
    QVERIFY(!e.editor->MarkdownPreview->isVisible());
    QCOMPARE(ownSetting(e.f.paramPath(), "MarkdownPreview"), QString("False"));
    // Memory is set to the opposite of what was stored, so the false checked below can come from
    // nowhere but the stored setting.
    dm->AppParams.MarkdownPreview = true;
    dm->BL_ReadParamsFillPropertyValue();
    QVERIFY(!dm->AppParams.MarkdownPreview);

    e.editor->SetMarkdownPreview(true);
    QVERIFY(e.editor->MarkdownPreview->isVisible());
    QCOMPARE(ownSetting(e.f.paramPath(), "MarkdownPreview"), QString("True"));
    // Neither of the two writes reported an error.
    QVERIFY(e.messages().isEmpty());
}

QTEST_MAIN(TestMarkdownPreview)
#include "tst_markdown_preview.moc"
