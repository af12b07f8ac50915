#pragma once
// Printing, PDF and HTML of the selected node or its branch: the node
// pop-up menu's "打印…", "导出为 PDF…" and "导出为 HTML…". The notebook is
// read section by section (storage); each body is coloured by the editor's
// own control off screen and printed or written into the page.

#include "appearance/frame_sides.h"

#include <QObject>
#include <QString>

#include <optional>

class QWidget;
class SectionPrinter;
struct OutputChoice;

struct PrintExportLinks {
    QWidget *mainWindow = nullptr;
    mp::TTreeFrameSide *tree = nullptr;
    mp::TEditorSide *editor = nullptr;
};

class TPrintExportCommands : public QObject {
    Q_OBJECT
public:
    TPrintExportCommands(const PrintExportLinks &links, QObject *parent);

    // Prints the sections of `nodeId` (its branch with `wholeBranch`) on a
    // printer whose output has been chosen; the pages printed. Throws
    // mp::Failure when the notebook cannot be read or the printer not
    // painted on (a failure to write names `shownFile`, when given).
    static int PrintSections(SectionPrinter &printer, qint64 nodeId, bool wholeBranch, bool lineNumbers, int pointSize,
                             const QString &shownFile = QString());
    // Writes a PDF file of the sections; the pages written. Throws mp::Failure.
    static int WritePdf(const QString &path, qint64 nodeId, bool wholeBranch, bool lineNumbers, int pointSize);
    // Writes the HTML page of the sections (whole or not at all); the
    // sections written. Throws mp::Failure.
    static int WriteHtml(const QString &path, qint64 nodeId, bool wholeBranch, int pointSize);

public slots:
    void Print();
    void ExportPdf();
    void ExportHtml();

private:
    // The node to work on and what to take in; none when cancelled.
    std::optional<qint64> chosenNode();
    std::optional<OutputChoice> askChoice(const QString &title, qint64 nodeId, bool asksLineNumbers);
    // A new file chosen by the user (an existing one only when the user
    // agrees to replace it); empty when cancelled.
    QString chooseTarget(const QString &title, const QString &suffix, const QString &filter);
    int pointSize() const;

    PrintExportLinks m_links;
};
