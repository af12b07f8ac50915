#include "editor/markdown_preview.h"

#include <QDesktopServices>
#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

namespace {

bool isDataUrl(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0;
}

// The document reads local files by itself when its view gives it nothing:
// it is asked first, and lets only a data URL through.
class PreviewDocument : public QTextDocument {
public:
    PreviewDocument(TMarkdownPreview *preview) : QTextDocument(preview), m_preview(preview) {}

protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        if (isDataUrl(name))
            return QTextDocument::loadResource(type, name);
        return m_preview->loadResource(type, name);
    }

private:
    TMarkdownPreview *m_preview;
};

} // namespace

TMarkdownPreview::TMarkdownPreview(QWidget *parent) : QTextBrowser(parent)
{
    setDocument(new PreviewDocument(this));
    setObjectName(QStringLiteral("browMarkdownPreview"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    LinkOpener = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        if (LinkOpener)
            LinkOpener(url);
    });
}

void TMarkdownPreview::ShowMarkdown(const QString &markdown)
{
    m_refused.clear();
    const int scrolled = verticalScrollBar()->value();
    document()->setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    holdImagesBack();
    verticalScrollBar()->setValue(scrolled);
}

void TMarkdownPreview::holdImagesBack()
{
    // Qt's image drawing reads a picture named by a path itself when the
    // document has none: every image the text names takes an empty one.
    QImage nothing(1, 1, QImage::Format_ARGB32);
    nothing.fill(Qt::transparent);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            if (isDataUrl(QUrl(name)))
                continue;
            if (!m_refused.contains(name))
                m_refused << name;
            document()->addResource(QTextDocument::ImageResource, QUrl(name), nothing);
        }
}

QVariant TMarkdownPreview::loadResource(int type, const QUrl &name)
{
    // A data URL is the text's own (the document reads it); everything else
    // would be read from a file or the network on the text's say.
    Q_UNUSED(type)
    if (!isDataUrl(name) && !m_refused.contains(name.toString()))
        m_refused << name.toString();
    return QVariant();
}
