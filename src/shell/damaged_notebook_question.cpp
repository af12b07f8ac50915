/*
 * Checks a notebook that would not open, asks the user how to go on, and produces another file to
 * open in its place. The check's result and the search for a good backup decide which actions are
 * offered; the choice then leads to restoring the backup or to salvaging what can be read. Both
 * ways return the new file's path, or an empty string after showing the reason for the failure.
 */
#include "shell/damaged_notebook_question.h"

#include "platform/platform.h"
#include "storage/damaged_notebook.h"
#include "storage/notebook_salvage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace mp {

namespace {

// The context of this file's texts in the catalogue.
struct Text {
    // Free functions have no tr() of their own; the macro gives this struct a static one that they
    // can call.
    Q_DECLARE_TR_FUNCTIONS(DamagedNotebook)
};

// SQLite's check lists up to a hundred findings: the first few say enough.
QString shortVerdict(const QString &verdict)
{
    // Five findings "a; b; c; d; e" become "a; b; c; …", while three or fewer come back unchanged.
    // The count depends on "; " being the separator in the verdict.
    constexpr int Shown = 3;
    const QStringList findings = verdict.split(QStringLiteral("; "));
    return findings.size() <= Shown ? verdict
                                    : findings.mid(0, Shown).join(QStringLiteral("; ")) + QStringLiteral("; …");
}

QString openBackup(const Platform &platform, const QString &path, const NotebookBackup::DatedCopy &backup)
{
    QString restored;
    // On success `restored` receives the path of the new file, which is both shown and returned,
    // so it must not be used before the outcome is tested.
    const CopyOutcome outcome = RestoreBackup(path, backup, &restored);
    if (!outcome) {
        platform.prompter->showMessage(Text::tr("备份无法复制为新的库文件:") + QStringLiteral("\r\n") + outcome.reason);
        return {};
    }
    platform.prompter->showMessage(
        Text::tr("已把 %1 的备份复制为新的库文件并打开:").arg(platform.clock->shortDateText(backup.day))
        + QStringLiteral("\r\n") + restored);
    return restored;
}

QString salvage(const Platform &platform, const QString &path)
{
    const QString salvaged = NotebookBeside(path, QStringLiteral("salvaged"), platform.clock->today());
    const SalvageOutcome outcome = SalvageNotebook(path, salvaged);
    // Unreadable parts alone do not count as failure: as long as a file was written, its path is
    // returned and the losses are listed in the message.
    if (!outcome.written) {
        platform.prompter->showMessage(Text::tr("无法抢救这个库文件:") + QStringLiteral("\r\n") + outcome.reason);
        return {};
    }
    const QString copied = Text::tr("已把可以读取的 %1 个节点和 %2 个历史版本抢救到新的库文件并打开:")
                               .arg(outcome.rows)
                               .arg(outcome.versions)
                           + QStringLiteral("\r\n") + salvaged;
    platform.prompter->showDetailedMessage(
        outcome.unreadable.isEmpty() ? copied : copied + QStringLiteral("\r\n") + Text::tr("无法读取的部分:"),
        outcome.unreadable.join(QLatin1Char('\n')));
    return salvaged;
}

} // namespace

QString WayOutOfDamagedNotebook(const Platform &platform, const QString &path)
{
    const NotebookSoundness soundness = CheckSoundness(path);
    if (soundness.kind == NotebookSoundness::Sound)
        return {};
    // A file SQLite cannot read at all has nothing to salvage; without a
    // backup the open command's message has said all there is.
    const bool salvageable = soundness.kind == NotebookSoundness::Damaged;
    const std::optional<NotebookBackup::DatedCopy> backup = NewestGoodBackup(path, *platform.clock);
    if (!salvageable && !backup)
        return {};

    QString question = Text::tr("库文件已损坏, 无法正常打开:") + QStringLiteral("\r\n") + path + QStringLiteral("\r\n")
                       + shortVerdict(soundness.verdict) + QStringLiteral("\r\n");
    // The order of the entries matters, because the answer comes back as an index into this list.
    QStringList actions;
    if (backup) {
        question += Text::tr("最近的完好备份: %1 (%2)")
                        .arg(QFileInfo(backup->path).fileName(), platform.clock->shortDateText(backup->day));
        actions << Text::tr("打开最近的完好备份");
    } else {
        question += Text::tr("DBBackup 中没有这个库文件的完好备份");
    }
    if (salvageable)
        actions << Text::tr("抢救可以读取的内容");

    const int chosen = platform.prompter->chooseAction(question, actions);
    if (chosen < 0)
        return {};
    // Index 0 means the backup only if there is one. With both actions, 0 is the backup and 1 the
    // salvage; without a backup, 0 is the salvage. If only the backup was offered, its index 0 is
    // caught here and never reaches the salvage.
    if (backup && chosen == 0)
        return openBackup(platform, path, *backup);
    return salvage(platform, path);
}

} // namespace mp
