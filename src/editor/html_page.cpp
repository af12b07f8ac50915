/*
 * Builds an HTML page in memory, one node at a time, and joins the pieces at the end. An added
 * node leaves a contents entry, a section and, for looks not met before, style sheet rules. Nodes
 * share those rules, so the head can be written only after the last node is in; toUtf8() does that
 * from the collected lists and changes nothing, so more nodes may follow and the page be taken
 * again. Titles, paths and body text go through escaped() before they enter the markup.
 */
#include "editor/html_page.h"

#include <QCoreApplication>

namespace {

// An invalid colour becomes "inherit", so the element takes its parent's; a valid one is written
// as #rrggbb, without its alpha.
QString cssColour(const QColor &colour)
{
    return colour.isValid() ? colour.name(QColor::HexRgb) : QStringLiteral("inherit");
}

// A font family as a quoted style sheet string: only the characters that
// could end the string or the sheet are left out.
QString cssFamily(const QString &family)
{
    QString quoted;
    for (QChar c : family)
        if (c != QLatin1Char('"') && c != QLatin1Char('\\') && c != QLatin1Char('<') && c != QLatin1Char('>')
            && c.unicode() >= 32)
            quoted += c;
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The text doubles as the key in classOf(), so equal looks must give equal strings: the properties
// keep one fixed order.
QString lookRule(const StyleLook &look)
{
    QString rule = QStringLiteral("color:%1;background:%2;").arg(cssColour(look.fore), cssColour(look.back));
    if (look.bold)
        rule += QStringLiteral("font-weight:bold;");
    if (look.italic)
        rule += QStringLiteral("font-style:italic;");
    return rule;
}

} // namespace

HtmlPage::HtmlPage(const QString &title, const QString &fontFamily, int pointSize)
    : m_title(title), m_fontFamily(fontFamily), m_pointSize(pointSize > 0 ? pointSize : 11)
{
}

QString HtmlPage::escaped(const QString &text)
{
    QString lines = text;
    // Pairs go first: "a\r\nb" gets one line break, where replacing lone returns first would give
    // it two.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString out;
    out.reserve(lines.size() + lines.size() / 8);
    for (QChar c : lines) {
        switch (c.unicode()) {
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&#39;");
            break;
        case '\t':
        case '\n':
            out += c;
            break;
        default:
            // Control characters (a NUL among them) have no place in a page.
            if (c.unicode() < 32 || c.unicode() == 0x7f || c.unicode() == 0xfffe || c.unicode() == 0xffff)
                out += QChar(0xfffd);
            else
                out += c;
        }
    }
    return out;
}

QString HtmlPage::classOf(const StyleLook &look)
{
    const QString rule = lookRule(look);
    const auto found = m_classes.constFind(rule);
    if (found != m_classes.cend())
        return *found;
    // The count before the insert is the number: the first look becomes s0, the second s1.
    const QString name = QStringLiteral("s%1").arg(m_classes.size());
    m_classes.insert(rule, name);
    m_rules << QStringLiteral(".%1{%2}").arg(name, rule);
    return name;
}

void HtmlPage::add(const mp::NodeSection &section, const QVector<StyledRun> &runs, const StyleLook &paper)
{
    // The id ties the contents link to its section, so the nodes of one page need different ids.
    // Depth 2 indents the entry by 3em.
    const QString anchor = QStringLiteral("node-%1").arg(section.id);
    const QString path = escaped(section.path);
    m_contents << QStringLiteral("<li style=\"margin-left:%1em\"><a href=\"#%2\">%3</a></li>")
                      .arg(QString::number(section.depth * 1.5), anchor, path);
    QString code;
    // One arg() call takes both values because it does not search inserted text for place markers:
    // code that contains "%1" comes through unchanged, which chained calls would not ensure.
    for (const StyledRun &run : runs)
        code += QStringLiteral("<span class=\"%1\">%2</span>").arg(classOf(run.look), escaped(run.text));
    // The paper's class colours what no run covers. A first line break in the body survives
    // because it stands inside a span; directly behind the pre tag an HTML reader drops it.
    m_sections << QStringLiteral("<section id=\"%1\"><h2>%2</h2><pre class=\"code %3\">%4</pre></section>")
                      .arg(anchor, path, classOf(paper), code);
}

QByteArray HtmlPage::toUtf8() const
{
    const QString contentsCaption = QCoreApplication::translate("HtmlPage", "目录");
    QString page;
    page += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n");
    page += QStringLiteral("<meta charset=\"utf-8\"/>\n<title>%1</title>\n<style>\n").arg(escaped(m_title));
    page += QStringLiteral("body{font-family:sans-serif;margin:1.5em;}\n");
    page += QStringLiteral("pre.code{font-family:%1,monospace;font-size:%2pt;"
                           "padding:0.6em;min-height:1em;white-space:pre-wrap;overflow-wrap:anywhere;}\n")
                .arg(cssFamily(m_fontFamily), QString::number(m_pointSize));
    page += QStringLiteral("nav ol{list-style:none;padding-left:0;}\nh2{font-size:1.1em;}\n");
    page += m_rules.join(QLatin1Char('\n'));
    page += QStringLiteral("\n</style>\n</head>\n<body>\n<h1>%1</h1>\n").arg(escaped(m_title));
    page += QStringLiteral("<nav><h2>%1</h2><ol>\n%2\n</ol></nav>\n")
                .arg(escaped(contentsCaption), m_contents.join(QLatin1Char('\n')));
    page += m_sections.join(QLatin1Char('\n'));
    page += QStringLiteral("\n</body>\n</html>\n");
    return page.toUtf8();
}
