#include "shell/damaged_notebook_question.h"

#include "platform/platform.h"
#include "storage/damaged_notebook.h"

#include <QStringList>

namespace mp {

namespace {

const QString DamagedQuestion = QStringLiteral("库文件已损坏, 无法正常打开:\r\n");
const QString OpenBackupAction = QStringLiteral("打开最近的完好备份");
const QString NoGoodBackupMessage = QStringLiteral("DBBackup 中没有这个库文件的完好备份\r\n");
const QString OpenedBackupMessage = QStringLiteral("已把 %1 的备份复制为新的库文件并打开:\r\n");

QString openNewestGoodBackup(const Platform &platform, const QString &path)
{
    const RestoredBackup restored = RestoreNewestGoodBackup(path, *platform.clock);
    if (restored.path.isEmpty()) {
        platform.prompter->showMessage(NoGoodBackupMessage + restored.reasons.trimmed());
        return {};
    }
    platform.prompter->showMessage(OpenedBackupMessage.arg(platform.clock->shortDateText(restored.day))
                                   + restored.path);
    return restored.path;
}

} // namespace

QString WayOutOfDamagedNotebook(const Platform &platform, const QString &path, const QString &verdict)
{
    const int chosen =
        platform.prompter->chooseAction(DamagedQuestion + path + QStringLiteral("\r\n") + verdict, {OpenBackupAction});
    if (chosen == 0)
        return openNewestGoodBackup(platform, path);
    return {};
}

} // namespace mp
