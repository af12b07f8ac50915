// Time per keystroke of the search page on a large notebook: the real main
// window, offscreen, with the search run exactly as typing runs it (title
// search and body search, every statement over the whole notebook).
//
//   bench_search [NOTEBOOK] [--repeat N]
//
// Without NOTEBOOK a notebook of 100 000 nodes and about 100 MB of bodies is
// generated in a temporary folder first (mp_make_bench_notebook makes one to keep).

#include "bench_notebook.h"
#include "counting_prompter.h"

#include "platform/qt_platform.h"
#include "shell/u_form_main.h"
#include "storage/notebook_statements.h"
#include "storage/u_dm.h"
#include "tree/u_Frame_Dir_Sturcture.h"
#include "editor/u_frame_SynEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

namespace {

// Messages would need a person to close them; the benchmark counts them.
struct Scenario {
    // Must equal an entry of the combo box, because it is looked up there by its text.
    QString type; // search type as listed in combSearchType
    QString word; // typed one character at a time
};

// Takes a copy, so sorting leaves the caller's run order alone. For an even number of runs it
// gives the upper of the two middle values: the third of four.
double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
}

// The statement alone, as the search runs it, without the result nodes.
double statementMs(const QString &type, const QString &typed, int &rows)
{
    // Uses the shared query object of the global dm, which must therefore be set up before this is
    // called.
    const QString text = mp::nameKey(typed);
    QElapsedTimer timer;
    timer.start();
    if (type == TfraDirAndSearch::TitleSearchType) {
        dm->qry_MP.setSql(mp::BookSql::TitleSearch);
        dm->qry_MP.bind(QStringLiteral("C"), QStringLiteral(""));
    } else {
        dm->qry_MP.setSql(mp::BookSql::BodySearch);
    }
    dm->qry_MP.bind(QStringLiteral("T"), mp::BookSql::likePattern(text));
    dm->qry_MP.open();
    // Read inside the timed span and before the query is closed. The caller compares this count
    // with the entries on screen.
    rows = dm->qry_MP.recordCount();
    dm->qry_MP.close();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

// Exit codes: 1 when the data module can't be created, 2 when the notebook can't be built or
// opened, 3 when shown results and statement rows differ, and 4 when messages came up.
int main(int argc, char *argv[])
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first. A
    // value that is already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home; // a profile of its own: the user's settings stay untouched
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    QTextStream out(stdout);

    QStringList args = app.arguments().mid(1);
    int repeat = 3;
    const int repeatAt = args.indexOf(QStringLiteral("--repeat"));
    if (repeatAt >= 0 && repeatAt + 1 < args.size()) {
        // Text that is not a number converts to 0 and is raised to 1, so there is at least one run
        // and the medians have a value.
        repeat = qMax(1, args.at(repeatAt + 1).toInt());
        // Dropping the option with its value leaves the notebook path first wherever it stood:
        // "--repeat 5 my.db" becomes just "my.db".
        args.remove(repeatAt, 2);
    }
    QString notebook = args.value(0);
    if (notebook.isEmpty()) {
        // Lies in the temporary profile and is removed along with it at exit.
        notebook = home.filePath(QStringLiteral("bench.db"));
        QElapsedTimer made;
        made.start();
        const mp::bench::NotebookStats stats = mp::bench::makeNotebook(notebook, {});
        if (!stats.error.isEmpty()) {
            out << "cannot build the notebook: " << stats.error << "\n";
            return 2;
        }
        out << "generated " << stats.rows << " rows, " << stats.bodyBytes / 1e6 << " MB of bodies in "
            << made.elapsed() / 1000.0 << " s\n";
    }

    mp::bench::CountingPrompter prompter;
    mp::Platform platform = mp::qtPlatform();
    // Set before the module is built from this platform. The prompter is declared ahead of the
    // module and so outlives it.
    platform.prompter = &prompter;
    Tdm module(platform);
    dm = &module;
    if (!module.Create())
        return 1;
    dm->AppParams.DataBasePathName = notebook;
    int result = 0;
    {
        // The inner block destroys the window while dm still points to a live module.
        TfrmMain window;
        window.show();
        QApplication::processEvents();
        TfraDirAndSearch *frame = window.DirAndSearch;
        if (frame->trevBooksDir->topLevelItemCount() == 0) {
            out << "the notebook did not open: " << notebook << "\n";
            return 2;
        }
        frame->spebSearchSwitchClick();
        out << "notebook " << notebook << ", " << repeat << " runs per keystroke (median)\n\n";
        out << qSetFieldWidth(0) << "type  typed          results  keystroke ms  statement ms\n";

        const QVector<Scenario> scenarios = {
            {TfraDirAndSearch::TitleSearchType, QStringLiteral("socket")},
            {TfraDirAndSearch::TitleSearchType, QStringLiteral("配置")},
            {TfraDirAndSearch::BodySearchType, QStringLiteral("mutex")},
            {TfraDirAndSearch::BodySearchType, QStringLiteral("int")},
            {TfraDirAndSearch::BodySearchType, QStringLiteral("zqxw")},
            {TfraDirAndSearch::BodySearchType, QStringLiteral("配置文件")},
        };
        QVector<double> titleKeys;
        QVector<double> bodyKeys;
        for (const Scenario &scenario : scenarios) {
            frame->edibSearchText->clear();
            frame->combSearchType->setCurrentIndex(frame->combSearchType->findText(scenario.type));
            // One list of run times for each prefix length, so every keystroke gets its own
            // median. The counts keep only the latest run.
            QVector<QVector<double>> times(scenario.word.size());
            QVector<int> counts(scenario.word.size());
            for (int r = 0; r < repeat; ++r) {
                // Each run starts from an empty box, as typing does, and the clearing is not
                // timed.
                frame->edibSearchText->clear();
                for (int k = 1; k <= scenario.word.size(); ++k) {
                    QElapsedTimer timer;
                    timer.start();
                    // No events are processed before the clock and the count are read, so both
                    // cover only what happens before setText returns.
                    frame->edibSearchText->setText(scenario.word.left(k)); // one keystroke
                    times[k - 1] << timer.nsecsElapsed() / 1e6;
                    counts[k - 1] = frame->trevContentSearch->topLevelItemCount();
                }
            }
            // Choosing the first hit of the whole word (the editor shows it).
            QString chosen;
            // Without hits there is no first item, and the line about choosing stays empty.
            if (QTreeWidgetItem *first = frame->trevContentSearch->topLevelItem(0)) {
                // Deselected outside the timed span, so that choosing the item is a real change
                // even if it was already current.
                frame->trevContentSearch->setCurrentItem(nullptr);
                QElapsedTimer timer;
                timer.start();
                frame->trevContentSearch->setCurrentItem(first);
                chosen = QStringLiteral("  choosing the first hit \"%1\": %2 ms, %3 same-title entries\n")
                             .arg(first->text(0))
                             .arg(timer.nsecsElapsed() / 1e6, 0, 'f', 1)
                             .arg(window.SynEditor->lisbMultipleItems->isHidden()
                                      ? 0
                                      : window.SynEditor->lisbMultipleItems->count());
            }
            for (int k = 1; k <= scenario.word.size(); ++k) {
                const QString typed = scenario.word.left(k);
                // Body searches are expected to run only from three UTF-8 bytes on. "mu" has two
                // and is skipped, while the single character "配" already has three.
                const bool runs = scenario.type == TfraDirAndSearch::TitleSearchType || typed.toUtf8().size() >= 3;
                int rows = 0;
                // Timed once for each prefix, unlike the keystroke figure, which is a median over
                // the runs.
                const double statement = runs ? statementMs(scenario.type, typed, rows) : 0.0;
                const double keystroke = median(times[k - 1]);
                // Prefixes too short to run a statement are left out, as their near-zero times
                // would pull the mean down.
                if (runs)
                    (scenario.type == TfraDirAndSearch::TitleSearchType ? titleKeys : bodyKeys) << keystroke;
                out << QString("%1  %2 %3 %4 %5\n")
                           .arg(scenario.type)
                           .arg(typed, -14)
                           .arg(counts[k - 1], 7)
                           .arg(keystroke, 13, 'f', 1)
                           .arg(runs ? QString::number(statement, 'f', 1) : QStringLiteral("-"), 13);
                // Checks that the window shows as many results as the statement finds; otherwise
                // the two times would not describe the same work.
                if (runs && rows != counts[k - 1]) {
                    out << "  mismatch: the statement gave " << rows << " rows\n";
                    result = 3;
                }
            }
            out << chosen;
        }
        auto mean = [](const QVector<double> &v) {
            double sum = 0;
            for (double x : v)
                sum += x;
            return v.isEmpty() ? 0.0 : sum / v.size();
        };
        out << "\nmean per keystroke that runs a statement: title search " << QString::number(mean(titleKeys), 'f', 1)
            << " ms, body search " << QString::number(mean(bodyKeys), 'f', 1) << " ms\n";
        // Replaces an earlier 3, so a message takes precedence over a mismatch in the exit code.
        if (prompter.messages > 0)
            result = 4;
        frame->edibSearchText->clear();
    }
    // The module is a local object, so the global pointer is cleared before it goes away.
    dm = nullptr;
    return result;
}
