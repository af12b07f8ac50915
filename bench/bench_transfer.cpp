// Folder import and branch export of a 10 000-file folder against `cp -r`
// of the same folder, with the peak memory of each.
//
//   bench_transfer [--files N] [--kilobytes K] [--dir DIR]
//   bench_transfer --one-folder N [--titles named|marked|equal] [--dir DIR]
//
// Builds DIR/source (N files of about K KB of C-like text in folders of
// 100, one file of 4 MB), then measures, each on a fresh target:
// `cp -r source`, `cp -r source && sync`, the import of source into a new
// notebook (one transaction) and the export of the imported branch. Wall
// times; the peak resident memory of this process during each step (the
// kernel's high-water mark, reset before the step).
//
// --one-folder: a notebook with one folder node of N leaves is exported,
// against `cp -r` + `sync` of the exported folder. Titles "named" are file
// names that read back alone (`note 000001.txt`, Text); "marked" need the
// side file (`note 000001` of Python becomes `note 000001.py`); "equal" are
// all `note.txt`, so every name but the first gains a mark.

#include "storage/branch_files.h"
#include "storage/notebook_files.h"
#include "storage/sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

qint64 currentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Sets the high-water mark back to the memory in use now.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

QByteArray fileText(int index, int bytes)
{
    QByteArray text;
    text.reserve(bytes + 100);
    int line = 0;
    while (text.size() < bytes)
        text += "static int value_" + QByteArray::number(index) + "_" + QByteArray::number(line++)
                + " = compute(\"中文 text\", 42); // a line of code\n";
    return text;
}

void makeSource(const QString &source, int files, int kilobytes)
{
    for (int i = 0; i < files; ++i) {
        const QString folder = source + QStringLiteral("/dir%1").arg(i / 100, 3, 10, QLatin1Char('0'));
        if (i % 100 == 0)
            QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/file%1.h").arg(i, 5, 10, QLatin1Char('0')));
        file.open(QIODevice::WriteOnly);
        file.write(fileText(i, i == 0 ? 4 * 1024 * 1024 : kilobytes * 1024));
    }
}

double runShell(const QString &command)
{
    QElapsedTimer timer;
    timer.start();
    QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    return timer.nsecsElapsed() / 1e6;
}

void row(const char *what, double ms, double baseline, qint64 peak, qint64 before)
{
    std::printf("| %s | %.0f | %.2f | %.1f MiB (%.1f before) |\n", what, ms, baseline > 0 ? ms / baseline : 0.0,
                peak / 1024.0, before / 1024.0);
    std::fflush(stdout);
}

// A new, empty notebook file and a connection to it with its transaction.
struct NewNotebook {
    explicit NewNotebook(const QString &path) : transaction(connection)
    {
        mp::createNotebookFile(path);
        connection.setDatabaseName(path);
        connection.connect();
    }
    mp::SqlConnection connection{QStringLiteral("bench")};
    mp::SqlTransaction transaction;
};

QPair<QString, QString> leafTitleAndSyntax(const QString &kind, int index)
{
    const QString number = QStringLiteral("%1").arg(index, 6, 10, QLatin1Char('0'));
    if (kind == QLatin1String("marked"))
        return {QStringLiteral("note ") + number, QStringLiteral("Python")};
    if (kind == QLatin1String("equal"))
        return {QStringLiteral("note.txt"), QStringLiteral("Text")};
    return {QStringLiteral("note ") + number + QStringLiteral(".txt"), QStringLiteral("Text")};
}

int exportOneFolder(const QString &root, int leaves, const QString &kind)
{
    NewNotebook made(root + QStringLiteral("/nb.db"));
    mp::SqlConnection &connection = made.connection;
    mp::SqlTransaction &transaction = made.transaction;
    qint64 folder = 0;
    {
        mp::SqlQuery insert(connection);
        transaction.startTransaction();
        mp::TransactionScope scope(transaction);
        insert.setSql(QStringLiteral("INSERT INTO BOOK (PID, ISDIR, DIRTEXT, SYNTAX) VALUES (0, 1, 'big', 'Text')"));
        insert.execSql();
        mp::SqlQuery last(connection);
        last.setSql(QStringLiteral("SELECT MAX(AID) AS A FROM BOOK"));
        last.open();
        folder = last.integer(QStringLiteral("A"));
        last.close();
        insert.setSql(
            QStringLiteral("INSERT INTO BOOK (PID, ISDIR, DIRTEXT, CONTENTCN, SYNTAX) VALUES (:P, 0, :D, :C, :S)"));
        for (int i = 1; i <= leaves; ++i) {
            const auto [title, syntax] = leafTitleAndSyntax(kind, i);
            insert.bind(QStringLiteral("P"), folder);
            insert.bind(QStringLiteral("D"), title);
            insert.bind(QStringLiteral("C"), QStringLiteral("line %1\n").arg(i));
            insert.bind(QStringLiteral("S"), syntax);
            insert.execSql();
        }
        scope.commit();
    }
    mp::BranchFiles branches(connection);
    const QString out = root + QStringLiteral("/out");
    QDir().mkpath(out);
    QProcess::execute(QStringLiteral("sync"), {});
    const qint64 before = currentKiB();
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    branches.exportBranch(folder, out);
    const double exported = timer.nsecsElapsed() / 1e6;
    const qint64 peak = peakKiB();
    const double copySync = runShell(QStringLiteral("cp -r '%1/big' '%2/copy' && sync").arg(out, root));
    std::printf("one folder of %d leaves, titles %s\n\n", leaves, qPrintable(kind));
    std::printf("| Operation | wall ms | ratio to cp -r + sync | peak RSS |\n|---|---|---|---|\n");
    row("cp -r of the result, then sync", copySync, copySync, 0, 0);
    row("export (one sync)", exported, copySync, peak, before);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int files = 10000;
    int kilobytes = 16;
    int oneFolder = 0;
    QString titles = QStringLiteral("named");
    QString dir;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--files"))
            files = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--kilobytes"))
            kilobytes = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--one-folder"))
            oneFolder = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--titles"))
            titles = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--dir"))
            dir = args.at(i + 1);
    }
    QTemporaryDir temporary(dir.isEmpty() ? QDir::tempPath() + QStringLiteral("/bench-transfer-XXXXXX")
                                          : dir + QStringLiteral("/bench-transfer-XXXXXX"));
    const QString root = temporary.path();
    if (oneFolder > 0)
        return exportOneFolder(root, oneFolder, titles);
    const QString source = root + QStringLiteral("/source");
    makeSource(source, files, kilobytes);
    QProcess::execute(QStringLiteral("sync"), {});
    std::printf("%d files of %d KB (one of 4 MB) in %s\n\n", files, kilobytes, qPrintable(root));
    std::printf("| Operation | wall ms | ratio to cp -r | peak RSS |\n|---|---|---|---|\n");

    const double copy = runShell(QStringLiteral("cp -r '%1' '%2/copy1'").arg(source, root));
    row("cp -r", copy, copy, 0, 0);
    const double copySync = runShell(QStringLiteral("cp -r '%1' '%2/copy2' && sync").arg(source, root));
    row("cp -r, then sync", copySync, copy, 0, 0);

    NewNotebook made(root + QStringLiteral("/nb.db"));
    mp::SqlConnection &connection = made.connection;
    mp::BranchFiles branches(connection);

    qint64 before = currentKiB();
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    const mp::ImportResult imported = branches.importFolder(source, 0);
    row("import (one transaction)", timer.nsecsElapsed() / 1e6, copy, peakKiB(), before);
    std::printf("|  | %d nodes, largest file 4.0 MiB |  |  |\n", imported.nodeCount);

    const QString out = root + QStringLiteral("/out");
    QDir().mkpath(out);
    before = currentKiB();
    resetPeak();
    timer.restart();
    branches.exportBranch(imported.rootId, out);
    row("export (one sync)", timer.nsecsElapsed() / 1e6, copy, peakKiB(), before);

    const int same = QProcess::execute(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"),
         QStringLiteral("diff -r -x .mintpage-nodes.json '%1' '%2/source' >/dev/null").arg(source, out)});
    std::printf("\nexport equals the source: %s\n", same == 0 ? "yes" : "NO");
    return 0;
}
