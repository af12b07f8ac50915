#pragma once
// One self-contained HTML page of a node or a branch: a table of contents
// of the paths, then each body as code coloured as the editor shows it.
// Everything the page needs is in it (the colours in its own style sheet):
// it loads nothing from anywhere. Titles and texts are escaped, and the
// page is well-formed XML as well, so any reader takes it apart.

#include "editor/styled_body.h"
#include "storage/branch_sections.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

class HtmlPage {
public:
    // `title`: the page's title (the node the page was made of).
    HtmlPage(const QString &title, const QString &fontFamily, int pointSize);

    // Adds a node: its path to the contents, its body as coloured code on
    // the paper of its syntax (`paper`: the look outside any run).
    void add(const mp::NodeSection &section, const QVector<StyledRun> &runs, const StyleLook &paper);
    // The page as UTF-8.
    QByteArray toUtf8() const;

    // Text as it may stand in an element or an attribute of the page.
    static QString escaped(const QString &text);

private:
    QString classOf(const StyleLook &look);

    QString m_title;
    QString m_fontFamily;
    int m_pointSize;
    QStringList m_contents;
    QStringList m_sections;
    QHash<QString, QString> m_classes; // style sheet rule -> class name
    QStringList m_rules;               // in the order the classes were made
};
