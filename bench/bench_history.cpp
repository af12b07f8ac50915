// Saving a 1 MB body with the node history against saving it without: the
// same SaveBody on the same notebook, alternating two bodies so every save
// changes the row; with history each save also keeps the replaced body (and
// from the 51st on drops the oldest version).
//
//   bench_history [--repeat N] [--dir DIR]

#include "bench_timing.h"
#include "storage/node_history.h"
#include "storage/notebook_service.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// The list comes by value, so sorting leaves the caller's samples in their order. With an even
// count the upper of the two middle values is taken: index 2 of 4 values. An empty list gives 0.0.
double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values[values.size() / 2];
}

// 99 letters and a line break make 100 characters; 10 490 such lines make 1 049 000, just above 1
// 048 576. With an ASCII fill each character is also one byte of UTF-8.
QString makeBody(QChar fill)
{
    QString line(99, fill);
    line += QLatin1Char('\n');
    return line.repeated(10 * 1024 + 250); // a little over 1 MB
}

// The single insert into the new table gets AID 1, the row that measure() and main() ask the
// service for.
void buildNotebook(const QString &path, const QString &body)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("builder"));
    db.setDatabaseName(path);
    db.open();
    QSqlQuery q(db);
    q.exec(QStringLiteral("CREATE TABLE BOOK (AID INTEGER PRIMARY KEY, PID INTEGER, ISDIR INTEGER, DIRTEXT TEXT, "
                          "CONTENTCN TEXT, SYNTAX TEXT, STARTCOUNT INTEGER)"));
    q.prepare(QStringLiteral("INSERT INTO BOOK (PID, ISDIR, DIRTEXT, CONTENTCN, SYNTAX) VALUES (0, 0, 'big', ?, "
                             "'Text')"));
    q.addBindValue(body);
    q.exec();
    // The query, then the database handle, must let go of the connection before removeDatabase(),
    // or Qt warns that it is still in use.
    q = QSqlQuery();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("builder"));
}

// Milliseconds, one entry per save; the same index in both lists means the same save.
struct Timing {
    QVector<double> cpu, wall;
};

Timing measure(mp::NotebookService &service, int repeat, bool keepVersions, const QString bodies[2])
{
    Timing timing;
    for (int i = 0; i < repeat; ++i) {
        // Read before the clocks start, so the cost of loading the body is not counted. SaveBody
        // needs the origin of the body it replaces, so it is fetched again for every save.
        const mp::ShownBody shown = service.Body(1);
        mp::VersionKeeping keeping;
        keeping.keep = keepVersions;
        QElapsedTimer wall;
        const double start = mp::bench::processCpuMs();
        wall.start();
        service.SaveBody(shown.origin, bodies[i % 2], QStringLiteral("Text"), false, &keeping);
        timing.cpu << mp::bench::processCpuMs() - start;
        timing.wall << double(wall.nsecsElapsed()) / 1e6;
    }
    return timing;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption(
        {QStringLiteral("repeat"), QStringLiteral("Saves per kind."), QStringLiteral("N"), QStringLiteral("60")});
    parser.addOption({QStringLiteral("dir"), QStringLiteral("Folder for the notebook."), QStringLiteral("DIR")});
    parser.process(app);
    // Text that is not a number becomes 0 and is raised to 2.
    const int repeat = std::max(2, parser.value(QStringLiteral("repeat")).toInt());
    QTemporaryDir temporary(parser.isSet(QStringLiteral("dir"))
                                ? parser.value(QStringLiteral("dir")) + QStringLiteral("/bench-history-XXXXXX")
                                : QString());
    const QString path = temporary.filePath(QStringLiteral("history.db"));
    const QString bodies[2] = {makeBody(QLatin1Char('a')), makeBody(QLatin1Char('b'))};
    buildNotebook(path, bodies[1]);

    qint32 stage = 0;
    mp::NotebookService service(stage);
    service.Open(path);
    // Interleaved runs, so both kinds meet the same load of the machine.
    Timing without, with;
    // The default of 60 gives 60 / 3 + 1 = 21 saves per kind and round, 63 in all. The + 1 keeps
    // even a repeat of 2 at one save per round, so no median is taken of an empty list.
    for (int round = 0; round < 3; ++round) {
        const Timing a = measure(service, repeat / 3 + 1, false, bodies);
        const Timing b = measure(service, repeat / 3 + 1, true, bodies);
        without.cpu += a.cpu;
        without.wall += a.wall;
        with.cpu += b.cpu;
        with.wall += b.wall;
    }
    // Only CPU time decides the exit code: up to twice the cost without history returns 0, more
    // returns 1.
    const double ratio = median(with.cpu) / median(without.cpu);
    std::printf("| Save a %.2f MB body | without history %.1f (%.1f) | with history %.1f (%.1f) | ratio %.2f |\n",
                double(bodies[0].size()) / (1024.0 * 1024.0), median(without.cpu), median(without.wall),
                median(with.cpu), median(with.wall), ratio);
    std::printf("versions kept: %lld\n", qint64(service.History().Versions(service.Body(1).origin).size()));
    return ratio <= 2.0 ? 0 : 1;
}
