#include "editor/markdown_preview.h"

#include <QDesktopServices>
#include <QScrollBar>
#include <QTextDocument>

TMarkdownPreview::TMarkdownPreview(QWidget *parent) : QTextBrowser(parent)
{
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
    verticalScrollBar()->setValue(scrolled);
}

QVariant TMarkdownPreview::loadResource(int type, const QUrl &name)
{
    // A data URL is the text's own; everything else would be read from a
    // file or the network on the text's say.
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return QTextBrowser::loadResource(type, name);
    m_refused << name.toString();
    return QVariant();
}
