#pragma once
// Printing a node or a branch on a printer or into a PDF file: each node a
// section from a fresh page, headed by its path, its body with the editor's
// highlighting and font (line numbers when asked for). Every page carries a
// header with the document's title and the page's number.

#include <Qsci/qsciprinter.h>

#include <QPainter>
#include <QString>

class StyledBody;

class SectionPrinter : public QsciPrinter {
public:
    explicit SectionPrinter(const QString &title = QString());
    // The title every page's header shows.
    void setTitle(const QString &title);

    // Starts painting on the printer once its output has been chosen;
    // false when it cannot be painted on (the file cannot be written).
    bool begin();
    // Prints a section from a fresh page. False when a page could not be
    // started.
    bool print(StyledBody &body, const QString &path);
    // Ends the document; false when it could not be finished.
    bool end();
    // Pages begun so far.
    int pages() const { return m_page; }

    // The header's text for a page: "第 N 页".
    static QString pageCaption(int page);

protected:
    void formatPage(QPainter &painter, bool drawing, QRect &area, int pagenr) override;

private:
    QRect pageArea() const;

    QPainter m_painter;
    QString m_title;
    QString m_path;
    int m_page = 0;
    bool m_sectionStarts = false;
};
