// A Zim notebook: a folder with notebook.zim, each page a file Name.txt,
// its sub-pages in the folder Name/ beside it.

#include "platform/platform.h"
#include "storage/folder_listing.h"
#include "storage/notes_readers.h"
#include "storage/syntax_files.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QUrl>

#include <algorithm>

namespace mp::NotesReaders {

namespace {

const QString NotebookFileName = QStringLiteral("notebook.zim");
const QString PageSuffix = QStringLiteral(".txt");

QString withoutLeadingZeros(QString digits)
{
    // One digit is left standing, so "000" becomes "0" and not an empty text.
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits;
}

// Zim's order of page names: letter case ignored, runs of digits by their value.
bool zimOrder(const QString &a, const QString &b)
{
    // The two positions move separately, because runs of equal value can differ in length, as in
    // "p007" and "p7".
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            int endA = i;
            int endB = j;
            while (endA < a.size() && a[endA].isDigit())
                ++endA;
            while (endB < b.size() && b[endB].isDigit())
                ++endB;
            const QString digitsA = withoutLeadingZeros(a.mid(i, endA - i));
            const QString digitsB = withoutLeadingZeros(b.mid(j, endB - j));
            // Without leading zeros the longer run is the larger number, so 9 comes before 10.
            // Runs of equal length compare as text, and no conversion means that no run is too
            // long to compare.
            if (digitsA.size() != digitsB.size())
                return digitsA.size() < digitsB.size();
            if (digitsA != digitsB)
                return digitsA < digitsB;
            i = endA;
            j = endB;
            continue;
        }
        const int order = QString::compare(a.mid(i, 1), b.mid(j, 1), Qt::CaseInsensitive);
        if (order != 0)
            return order < 0;
        ++i;
        ++j;
    }
    // One name has ended: the one with less left comes first, so "Note" stands before "Note 2".
    if ((a.size() - i) != (b.size() - j))
        return a.size() - i < b.size() - j;
    // Names that differ just in leading zeros get here too: "a01" comes before "a1".
    return a < b; // the same but for letter case: a fixed order still
}

// A page's name as Zim shows it: its file name's %XX decoded, underscores as blanks.
QString pageTitle(const QString &name)
{
    // "My_Page%3F" becomes "My Page?". Decoding works on the UTF-8 bytes, so a character spread
    // over several codes comes out whole.
    return QUrl::fromPercentEncoding(name.toUtf8()).replace(QLatin1Char('_'), QLatin1Char(' '));
}

// The notebook's name from notebook.zim's "name=" line, else its folder's name.
QString notebookName(const QString &folder)
{
    QFile file(folder + QLatin1Char('/') + NotebookFileName);
    if (file.open(QIODevice::ReadOnly)) {
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            // The first line with a value wins; an empty one is passed over and the search goes
            // on.
            if (line.startsWith(QLatin1String("name="))) {
                const QString name = line.mid(5).trimmed();
                if (!name.isEmpty())
                    return name;
            }
        }
    }
    // Needs a path without a closing slash: /notes/Work gives Work, /notes/Work/ an empty text.
    return QFileInfo(folder).fileName();
}

// The defaults serve a page that has no file or could not be read: an empty body with plain text
// syntax.
struct PageText {
    QByteArray body;
    QString syntax = QStringLiteral("Text");
};

// The page without its header ("Content-Type: …" and the lines after it up
// to the first blank line); Markdown when the header says so.
PageText pageText(const QByteArray &bytes)
{
    PageText page;
    if (!bytes.startsWith("Content-Type:")) {
        page.body = bytes;
        return page;
    }
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        // One past the line feed, or the end of the data for a last line without one, so start
        // grows on each pass and the loop ends.
        end = end < 0 ? bytes.size() : end + 1;
        const QByteArray line = bytes.mid(start, end - start).trimmed();
        // Moved on before the test for a blank line, so that the body starts after that line. A
        // header with no blank line uses up all the bytes and leaves the body empty.
        start = end;
        if (line.isEmpty())
            break;
        // 13 is the length of "content-type:". Testing just the start of the value lets
        // "text/markdown; charset=utf-8" count as well.
        if (line.toLower().startsWith("content-type:") && line.mid(13).trimmed().toLower().startsWith("text/markdown"))
            page.syntax = QStringLiteral("Markdown");
    }
    page.body = bytes.mid(start);
    return page;
}

// Name.txt and Name/ share one entry, so both flags can be set. A folder without a text file still
// becomes a page, which keeps its sub-pages in place.
struct Page {
    bool file = false;
    bool folder = false;
};

void readPages(const QString &folder, bool top, NotesTreeWriter &writer);

void readPage(const QString &folder, const QString &name, const Page &page, NotesTreeWriter &writer)
{
    const QString base = folder + QLatin1Char('/') + name;
    PageText content;
    QString unread;
    if (page.file) {
        QFile file(base + PageSuffix);
        QByteArray bytes;
        // The comma expression reads the bytes after a successful open, then checks whether the
        // reading itself failed.
        if (!file.open(QIODevice::ReadOnly) || (bytes = file.readAll(), file.error() != QFileDevice::NoError))
            unread = QCoreApplication::translate("NotesImport", "无法读取: %1").arg(file.errorString());
        else if (SyntaxFiles::textKind(bytes) != SyntaxFiles::TextKind::Text)
            unread = QCoreApplication::translate("NotesImport", "不是 UTF-8 编码的文本, 正文未导入");
        else
            content = pageText(bytes);
    }
    // The file is read first because begin needs the syntax from its header. An unreadable page is
    // begun all the same, so the reason and its sub-pages have a node to hang on.
    writer.begin(pageTitle(name), content.syntax);
    if (!unread.isEmpty())
        writer.leaveOut(unread);
    writer.appendBody(content.body);
    // Sub-pages are written before end, which nests them under this page.
    if (page.folder)
        readPages(base, false, writer);
    writer.end();
}

void readPages(const QString &folder, bool top, NotesTreeWriter &writer)
{
    const FolderListing listing = listFolder(folder);
    if (!listing.error.isEmpty()) {
        writer.leaveOut(QCoreApplication::translate("NotesImport", "无法读取文件夹 %1: %2").arg(folder, listing.error));
        return;
    }
    for (const QString &name : listing.invalidNames)
        writer.leaveOut(QCoreApplication::translate("NotesImport", "文件名不是 UTF-8 编码: %1").arg(name));
    QMap<QString, Page> pages;
    for (const QString &name : listing.names) {
        // The settings file is skipped in the top folder alone; one of that name deeper down is
        // reported as an attachment.
        if (name.startsWith(QLatin1Char('.')) || (top && name == NotebookFileName))
            continue; // Zim's own index and settings
        const QFileInfo info(folder + QLatin1Char('/') + name);
        // isDir follows links, so the link has to be tested first. Going into it could lead back
        // to a parent folder and never end.
        if (info.isDir() && info.isSymLink())
            writer.leaveOut(QCoreApplication::translate("NotesImport", "指向文件夹的链接 %1 未导入").arg(name));
        else if (info.isDir())
            pages[name].folder = true;
        else if (info.isFile() && name.endsWith(PageSuffix) && name.size() > PageSuffix.size())
            pages[name.chopped(PageSuffix.size())].file = true;
        else
            writer.leaveOut(QCoreApplication::translate("NotesImport", "附件 %1 未导入").arg(name));
    }
    QStringList names = pages.keys();
    std::sort(names.begin(), names.end(), zimOrder);
    for (const QString &name : names)
        readPage(folder, name, pages.value(name), writer);
}

} // namespace

void readZimNotebook(const QString &folder, NotesTreeWriter &writer)
{
    // The whole notebook sits under one node with its name, and the top-level pages become its
    // children.
    writer.begin(notebookName(folder), QStringLiteral("Text"));
    readPages(folder, true, writer);
    writer.end();
}

} // namespace mp::NotesReaders
