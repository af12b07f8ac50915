#pragma once
// A Markdown body rendered by Qt's own Markdown reader. Nothing is fetched
// for it: an image is shown only when the text carries it itself (a data
// URL); any other image is refused and its place stays empty. A link does
// nothing until it is clicked, and then goes to the opener (the system's
// browser), never into the preview.

#include <QStringList>
#include <QTextBrowser>
#include <QUrl>

#include <functional>

class TMarkdownPreview : public QTextBrowser {
    Q_OBJECT
public:
    explicit TMarkdownPreview(QWidget *parent = nullptr);

    // Shows `markdown` in place of what was shown, at the same scroll place.
    void ShowMarkdown(const QString &markdown);

    // Where a clicked link goes; by default QDesktopServices::openUrl.
    std::function<void(const QUrl &)> LinkOpener;
    // The resources asked for and refused since the last ShowMarkdown.
    const QStringList &RefusedResources() const { return m_refused; }

    // Refuses every resource (a data URL is read by the document itself).
    QVariant loadResource(int type, const QUrl &name) override;

private:
    void holdImagesBack();

    QStringList m_refused;
};
