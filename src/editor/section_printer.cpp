/*
 * Prints sections through a single painter that stays open from begin() to end(), so that they
 * form one document. print() prepares the body's colours and hands its editor to the QsciPrinter
 * base, which calls formatPage() before it lays out a page's text. That override draws the header
 * and heading, then shrinks the area to what is left. The page count and the heading flag carry
 * over between these calls.
 */
#include "editor/section_printer.h"

#include "editor/content_editor_control.h"
#include "editor/styled_body.h"

#include <QCoreApplication>
#include <QFontMetrics>

SectionPrinter::SectionPrinter(const QString &title) : QsciPrinter(QPrinter::HighResolution), m_title(title)
{
    setDocName(title);
    // Long lines go on in the next row instead of off the paper.
    setWrapMode(QsciScintilla::WrapWord);
}

// Takes effect from the next page on, since formatPage() reads the title as it starts a page.
void SectionPrinter::setTitle(const QString &title)
{
    m_title = title;
    setDocName(title);
}

QString SectionPrinter::pageCaption(int page)
{
    return QCoreApplication::translate("SectionPrinter", "第 %1 页").arg(page);
}

bool SectionPrinter::begin()
{
    return m_painter.begin(this);
}

bool SectionPrinter::end()
{
    return m_painter.end();
}

QRect SectionPrinter::pageArea() const
{
    // The painter's origin is the corner of the printable area.
    return QRect(QPoint(0, 0), pageLayout().paintRectPixels(resolution()).size());
}

bool SectionPrinter::print(StyledBody &body, const QString &path)
{
    // begin() has already opened the first page, and m_page stays 0 until formatPage() has run, so
    // only later sections ask for a new page.
    if (m_page > 0 && !newPage())
        return false;
    m_path = path;
    m_sectionStarts = true;
    TSynEditContent &editor = body.editor();
    // The colours of the text on white paper, whatever the editor's paper.
    body.putOnWhitePaper();
    editor.SendScintilla(QsciScintillaBase::SCI_SETPRINTCOLOURMODE,
                         static_cast<unsigned long>(QsciScintillaBase::SC_PRINT_COLOURONWHITE));
    if (editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) == 0) {
        // Nothing to lay out: the page still shows the section's heading.
        QRect area = pageArea();
        formatPage(m_painter, true, area, 1);
        return true;
    }
    return printRange(&editor, m_painter) != 0;
}

void SectionPrinter::formatPage(QPainter &painter, bool drawing, QRect &area, int pagenr)
{
    Q_UNUSED(pagenr) // the printer counts the pages of one section only
    ++m_page;
    // At 1200 dots per inch the gap is 100: the line runs 50 below the header row, and what
    // follows starts 200 below it.
    const int gap = resolution() / 12; // about 2 mm
    QFont headerFont(QStringLiteral("sans-serif"));
    headerFont.setPointSize(9);
    // Measured for the painter's device, because the same point size takes more pixels at a
    // printer's resolution than on a screen.
    const QFontMetrics header(headerFont, painter.device() ? painter.device() : this);
    const QRect headerRow(area.left(), area.top(), area.width(), header.height());
    if (drawing) {
        painter.save();
        painter.setFont(headerFont);
        painter.setPen(Qt::black);
        const QString caption = pageCaption(m_page);
        const int captionWidth = header.horizontalAdvance(caption);
        // The title gives up the caption's width and one gap, so a long title is elided before it
        // reaches the page number.
        const QRect titleRow = headerRow.adjusted(0, 0, -(captionWidth + gap), 0);
        painter.drawText(titleRow, Qt::AlignLeft | Qt::AlignVCenter,
                         header.elidedText(m_title, Qt::ElideMiddle, titleRow.width()));
        painter.drawText(headerRow, Qt::AlignRight | Qt::AlignVCenter, caption);
        painter.drawLine(headerRow.bottomLeft() + QPoint(0, gap / 2), headerRow.bottomRight() + QPoint(0, gap / 2));
        painter.restore();
    }
    int top = headerRow.bottom() + gap * 2;
    if (m_sectionStarts) {
        QFont headingFont = headerFont;
        headingFont.setPointSize(12);
        headingFont.setBold(true);
        const QFontMetrics heading(headingFont, painter.device() ? painter.device() : this);
        // A long path wraps, and the body starts below however many rows it takes.
        const QRect headingRect =
            heading.boundingRect(QRect(area.left(), top, area.width(), area.height()), Qt::TextWordWrap, m_path);
        if (drawing) {
            painter.save();
            painter.setFont(headingFont);
            painter.setPen(Qt::black);
            painter.drawText(headingRect, Qt::TextWordWrap, m_path);
            painter.restore();
        }
        top = headingRect.bottom() + gap * 2;
        m_sectionStarts = false;
    }
    // The area belongs to the caller, which fits the text in below the new top.
    area.setTop(top);
}
