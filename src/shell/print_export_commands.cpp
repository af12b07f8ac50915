/*
 * Turns the tree's current node into printed pages, a PDF file or an HTML page. Each command gets
 * the node, asks what to take in and, for an export, where to write, and a cancelled step ends it
 * without a message. The notebook is then walked section by section: a StyledBody shows each body
 * in turn, and the result goes to the printer or is added to the page. Failures travel up as
 * mp::Failure to the command, which shows them. The notebook, the settings and the prompter are
 * reached through the global dm.
 */
#include "shell/print_export_commands.h"

#include "dialogs/output_choice_dialog.h"
#include "editor/html_page.h"
#include "editor/section_printer.h"
#include "editor/styled_body.h"
#include "platform/failure.h"
#include "platform/platform.h"
#include "shell/notebook_file_commands.h"
#include "storage/colour_text.h"
#include "storage/notebook_files.h"
#include "storage/u_dm.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QPrintDialog>
#include <QSaveFile>

namespace {

// Only the source text is held here, marked for the translation tools. It is looked up by
// translated() when a command runs, since no translator is installed yet while constants are
// initialised.
const char *const PrintTitle = QT_TRANSLATE_NOOP("TPrintExportCommands", "打印");
const char *const PdfTitle = QT_TRANSLATE_NOOP("TPrintExportCommands", "导出为 PDF");
const char *const HtmlTitle = QT_TRANSLATE_NOOP("TPrintExportCommands", "导出为 HTML");

// The context must match the one in the QT_TRANSLATE_NOOP marks above, or the lookup finds nothing
// and gives back the source text.
QString translated(const char *text)
{
    return QCoreApplication::translate("TPrintExportCommands", text);
}

// The colours plain text takes in the window (its colour style).
QColor windowPaper()
{
    const QColor fallback = QApplication::palette().color(QPalette::Window);
    // The palette's colour stands in while dm is null, and is also what toQColorOr is given to
    // fall back on.
    return dm ? mp::toQColorOr(dm->AppParams.WindowBackgroundColor, fallback) : fallback;
}

QColor windowText()
{
    const QColor fallback = QApplication::palette().color(QPalette::WindowText);
    return dm ? mp::toQColorOr(dm->AppParams.WindowFontColor, fallback) : fallback;
}

} // namespace

TPrintExportCommands::TPrintExportCommands(const PrintExportLinks &links, QObject *parent)
    : QObject(parent), m_links(links)
{
}

// The printer is begun only at the first section, because the document title comes from it. Two
// flags keep the outcomes apart: neither set after the walk means that no section was found, while
// `failed` means that the printer refused to begin, print or end.
int TPrintExportCommands::PrintSections(SectionPrinter &printer, qint64 nodeId, bool wholeBranch, bool lineNumbers,
                                        int pointSize, const QString &shownFile)
{
    StyledBody body(pointSize, windowPaper(), windowText());
    bool begun = false;
    bool failed = false;
    mp::BranchSections sections = dm->Notebook().Sections();
    sections.walk(nodeId, wholeBranch, [&](const mp::NodeSection &section) {
        // The callback cannot stop the walk from here, so the sections after a failure are passed
        // over unprinted.
        if (failed)
            return;
        if (!begun) {
            printer.setTitle(section.title);
            begun = printer.begin();
            if (!begun) {
                failed = true;
                return;
            }
        }
        body.show(section.syntax, section.body);
        body.setLineNumbers(lineNumbers);
        failed = !printer.print(body, section.path);
    });
    // A printer that was begun is ended even when a section failed, before the exception is
    // thrown.
    if (begun && !printer.end())
        failed = true;
    if (!begun && !failed)
        throw mp::Failure(translated("节点已不在笔记本文件中"));
    if (failed)
        throw mp::Failure(shownFile.isEmpty() ? translated("无法打印") : translated("无法写入文件: %1").arg(shownFile));
    return printer.pages();
}

int TPrintExportCommands::WritePdf(const QString &path, qint64 nodeId, bool wholeBranch, bool lineNumbers,
                                   int pointSize)
{
    // Written beside the target and put in its place when complete, so a
    // failed export leaves no half of a file and the file it would replace
    // stays as it was.
    const QString partial = path + QStringLiteral(".part");
    int pages = 0;
    {
        // The inner block destroys the printer before the file is renamed, so that it no longer
        // holds the partial file by then.
        SectionPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(partial);
        try {
            pages = PrintSections(printer, nodeId, wholeBranch, lineNumbers, pointSize, path);
        } catch (const mp::Failure &) {
            QFile::remove(partial);
            throw;
        }
    }
    // QFile::rename does not overwrite, so an existing target has to go first. If it cannot be
    // removed, the rename is not tried and the partial file is deleted.
    if ((QFile::exists(path) && !QFile::remove(path)) || !QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw mp::Failure(translated("无法写入文件: %1").arg(path));
    }
    return pages;
}

int TPrintExportCommands::WriteHtml(const QString &path, qint64 nodeId, bool wholeBranch, int pointSize)
{
    StyledBody body(pointSize, windowPaper(), windowText());
    // Made at the first section, whose title it takes. Still empty after the walk, it shows that
    // the node had no section to give, and no file is opened.
    std::optional<HtmlPage> page;
    const int count = dm->Notebook().Sections().walk(nodeId, wholeBranch, [&](const mp::NodeSection &section) {
        body.show(section.syntax, section.body);
        if (!page)
            page.emplace(section.title, body.fontFamily(), body.pointSize());
        page->add(section, body.runs(), body.defaultLook());
    });
    if (!page)
        throw mp::Failure(translated("节点已不在笔记本文件中"));
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only in commit(). When a step
    // fails, the ones after it are skipped and the target is left alone.
    if (!file.open(QIODevice::WriteOnly) || file.write(page->toUtf8()) < 0 || !file.commit())
        throw mp::Failure(translated("无法写入文件: %1").arg(path) + QStringLiteral("\r\n") + file.errorString());
    return count;
}

std::optional<qint64> TPrintExportCommands::chosenNode()
{
    // Ended first because the sections are read from the notebook, not from the editor. When
    // EndEditMode returns false, the command stops as if cancelled.
    if (!TNotebookFileCommands::EndEditMode(m_links.editor))
        return std::nullopt;
    const std::optional<mp::RowId> row = m_links.tree ? m_links.tree->CurrentNodeRow() : std::nullopt;
    if (!row)
        return std::nullopt;
    return qint64(*row);
}

std::optional<OutputChoice> TPrintExportCommands::askChoice(const QString &title, qint64 nodeId, bool asksLineNumbers)
{
    bool hasChildren = false;
    try {
        // If the count fails, hasChildren stays false and the dialog starts with the single node.
        hasChildren = dm->Notebook().CountChildren(nodeId) > 0;
    } catch (const mp::Failure &) {
        // The walk reports the notebook's failure in its own words.
    }
    OutputChoice start;
    start.wholeBranch = hasChildren;
    start.lineNumbers = dm->AppParams.PrintLineNumbers;
    const std::optional<OutputChoice> choice =
        AskOutputChoice(title, hasChildren, asksLineNumbers, start, m_links.mainWindow);
    // Kept only when the dialog asked for it and the answer changed; an HTML export therefore
    // never touches the setting.
    if (choice && asksLineNumbers && choice->lineNumbers != dm->AppParams.PrintLineNumbers) {
        try {
            // Stored before the value in memory changes: a failed store throws past the
            // assignment, and the old value stays in force.
            dm->StoreAppParam(&TAppParams::PrintLineNumbers,
                              choice->lineNumbers ? QStringLiteral("True") : QStringLiteral("False"));
            dm->AppParams.PrintLineNumbers = choice->lineNumbers;
        } catch (const mp::Failure &) {
            // Only the choice for next time is lost; this print goes on.
        }
    }
    return choice;
}

QString TPrintExportCommands::chooseTarget(const QString &title, const QString &suffix, const QString &filter)
{
    const QString folder = mp::notebookDialogFolder(dm->NotebookPath(), dm->platform().environment->profileFolder());
    QString path = mp::trimmed(dm->prompter().saveFile(title, suffix, filter, folder));
    if (path.isEmpty())
        return QString();
    // `suffix` brings its own dot: "notes" becomes "notes.pdf", while "notes.txt" stays as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += suffix;
    // Checked after the suffix is added, since only the full name tells which file would be
    // replaced: "notes" may have become an existing "notes.pdf".
    if (QFileInfo::exists(path)
        && !dm->prompter().confirmOkCancel(tr("文件已存在, 要替换它吗?") + QStringLiteral("\r\n") + path))
        return QString();
    return path;
}

int TPrintExportCommands::pointSize() const
{
    return m_links.editor ? m_links.editor->EditorFontSize() : 0;
}

void TPrintExportCommands::Print()
{
    const std::optional<qint64> node = chosenNode();
    if (!node)
        return;
    const std::optional<OutputChoice> choice = askChoice(translated(PrintTitle), *node, true);
    if (!choice)
        return;
    // Declared before the dialog, which keeps a pointer to it and writes the user's printer
    // settings into it.
    SectionPrinter printer;
    QPrintDialog dialog(&printer, m_links.mainWindow);
    dialog.setWindowTitle(translated(PrintTitle));
    // Each section starts its own count of pages: a range would not say which.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        PrintSections(printer, *node, choice->wholeBranch, choice->lineNumbers, pointSize());
    } catch (const mp::Failure &failure) {
        dm->prompter().showMessage(tr("打印时发生了错误") + QStringLiteral("\r\n") + failure.message());
    }
}

void TPrintExportCommands::ExportPdf()
{
    const std::optional<qint64> node = chosenNode();
    if (!node)
        return;
    const std::optional<OutputChoice> choice = askChoice(translated(PdfTitle), *node, true);
    if (!choice)
        return;
    const QString path = chooseTarget(translated(PdfTitle), QStringLiteral(".pdf"), QStringLiteral("PDF|*.pdf"));
    if (path.isEmpty())
        return;
    try {
        const int pages = WritePdf(path, *node, choice->wholeBranch, choice->lineNumbers, pointSize());
        dm->prompter().showMessage(tr("已导出 %1 页到:").arg(pages) + QStringLiteral("\r\n") + path);
    } catch (const mp::Failure &failure) {
        dm->prompter().showMessage(tr("导出时发生了错误") + QStringLiteral("\r\n") + failure.message());
    }
}

void TPrintExportCommands::ExportHtml()
{
    const std::optional<qint64> node = chosenNode();
    if (!node)
        return;
    // No line numbers are offered here, as WriteHtml has no parameter for them.
    const std::optional<OutputChoice> choice = askChoice(translated(HtmlTitle), *node, false);
    if (!choice)
        return;
    const QString path =
        chooseTarget(translated(HtmlTitle), QStringLiteral(".html"), QStringLiteral("HTML|*.html;*.htm"));
    if (path.isEmpty())
        return;
    try {
        WriteHtml(path, *node, choice->wholeBranch, pointSize());
        dm->prompter().showMessage(tr("已导出到:") + QStringLiteral("\r\n") + path);
    } catch (const mp::Failure &failure) {
        dm->prompter().showMessage(tr("导出时发生了错误") + QStringLiteral("\r\n") + failure.message());
    }
}
