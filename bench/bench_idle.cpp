// What the idle window costs with the look for other programs' commits and
// without it: the real main window (offscreen) on a generated notebook of
// 10 000 nodes, left alone for a few seconds with its state timer running.
//
//   bench_idle [--seconds N] [--repeat N]
//
// Each run measures the CPU time of the user-interface thread per second of
// idle wall time, alternating runs with the check every 500 ms and with the
// check off (its interval longer than the run); the medians are printed,
// and the number of messages shown (none: nothing failed).

#include "bench_notebook.h"
#include "bench_timing.h"
#include "bench_data_module.h"

#include "platform/qt_platform.h"
#include "shell/u_form_main.h"
#include "shell/u_frame_Toolbar.h"
#include "storage/u_dm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {

using mp::bench::cpuMs;

// CPU milliseconds of this thread per second of wall time, events running.
double idleCpuPerSecond(int seconds)
{
    QElapsedTimer wall;
    wall.start();
    const double cpu = cpuMs();
    QEventLoop idle;
    QTimer::singleShot(seconds * 1000, &idle, &QEventLoop::quit);
    idle.exec();
    return (cpuMs() - cpu) * 1000.0 / double(wall.elapsed());
}

double medianOf(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home; // a profile of its own: the user's settings stay untouched
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments().mid(1);
    auto option = [&](const char *name, int fallback) {
        const int at = args.indexOf(QLatin1String(name));
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : fallback;
    };
    const int seconds = qMax(1, option("--seconds", 5));
    const int repeat = qMax(1, option("--repeat", 3));

    const QString notebook = QDir(home.path()).filePath(QStringLiteral("idle.db"));
    mp::bench::NotebookShape shape;
    shape.nodes = 10000;
    shape.bodyBytes = 10000000;
    const mp::bench::NotebookStats stats = mp::bench::makeNotebook(notebook, shape);
    if (!stats.error.isEmpty()) {
        out << stats.error << "\n";
        return 2;
    }

    mp::bench::BenchDataModule data(notebook);
    if (!data.Created())
        return 1;
    mp::bench::CountingPrompter &prompter = data.prompter;
    QVector<double> with;
    QVector<double> without;
    {
        TfrmMain window;
        window.resize(1200, 800);
        window.show();
        QApplication::processEvents();
        TOtherCommitsWatch &watch = window.Toolbar->OtherCommits;
        for (int run = 0; run < repeat; ++run) {
            watch.IntervalMs = 500;
            with.append(idleCpuPerSecond(seconds));
            watch.IntervalMs = INT_MAX;
            without.append(idleCpuPerSecond(seconds));
        }
    }
    out << stats.rows << " rows, " << repeat << " runs of " << seconds << " s each\n";
    out << "idle, CPU ms per second of the UI thread: with the check " << QString::number(medianOf(with), 'f', 3)
        << ", without " << QString::number(medianOf(without), 'f', 3) << "\n";
    out << "messages shown: " << prompter.messages << "\n";
    return 0;
}
