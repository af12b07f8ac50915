/*
 * Lists the kept versions of the row in the editor and loads the chosen one back as an edit.
 * Control passes from the availability test through the storage read and the dialog to the editor,
 * and each stage can end the command with the text untouched. The row's origin, copied at the
 * start, ties the list, the lookups and the last check to one row.
 */
#include "shell/node_history_command.h"

#include "dialogs/node_history_dialog.h"
#include "platform/failure.h"
#include "storage/u_dm.h"

TNodeHistoryCommand::TNodeHistoryCommand(const NodeHistoryLinks &links, QObject *parent)
    : QObject(parent), m_links(links)
{
}

bool TNodeHistoryCommand::Available() const
{
    const mp::TEditorSide *editor = m_links.editor;
    const std::optional<mp::BodyOrigin> origin = editor->Origin();
    // An aid of 0 or below counts as no stored row. Requiring browse mode keeps a restored body
    // from replacing text that is still being typed.
    return origin && origin->aid > 0 && editor->ShowsSelectedNode() && editor->IsReadOnly();
}

void TNodeHistoryCommand::ShowNodeHistory()
{
    mp::TEditorSide *editor = m_links.editor;
    if (!Available())
        return;
    const mp::BodyOrigin origin = *editor->Origin();
    QVector<mp::NodeVersionEntry> versions;
    try {
        versions = dm->Notebook().History().Versions(origin);
    } catch (const mp::Failure &failure) {
        dm->prompter().showMessage(tr(" 读取历史版本时发生错误 \r\n") + failure.message());
        return;
    }
    if (versions.isEmpty()) {
        dm->prompter().showMessage(tr(" 此节点还没有历史版本: 每次保存改变了内容, 保存前的内容就成为一个历史版本 "));
        return;
    }
    const std::optional<mp::NodeVersion> chosen = ::ShowNodeHistory(
        origin.title, versions, [origin](qint64 id) { return dm->Notebook().History().Version(id, origin); },
        editor->ContentText());
    // The editor still shows the row (nothing else ran while the dialog was open).
    if (!chosen || !editor->Origin() || editor->Origin()->aid != chosen->aid)
        return;
    if (!editor->EditRestoredBody(chosen->body))
        return;
    if (m_links.toolbar) {
        // The stored name passes through the toolbar and is read back, so the editor gets the
        // syntax the toolbar settled on.
        m_links.toolbar->ShowSyntax(mp::trimmed(chosen->syntax));
        editor->ApplySyntax(m_links.toolbar->ChosenSyntax());
    }
}
