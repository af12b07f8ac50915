#include "shell/main_window_commands.h"

#include "dialogs/u_Dialog_ASCII_Query.h"
#include "dialogs/u_Dialog_AboutMe.h"
#include "dialogs/u_Dialog_Key_Query.h"
#include "editor/u_frame_SynEditor.h"
#include "shell/getting_around_commands.h"
#include "shell/node_history_command.h"
#include "shell/notebook_file_commands.h"
#include "shell/u_form_main.h"
#include "shell/u_frame_StatusBar.h"
#include "shell/u_frame_Toolbar.h"
#include "tree/u_Frame_Dir_Sturcture.h"

namespace {

// The availability rules the toolbar's timer keeps.
bool canAddSibling(const TCommandFacts &f)
{
    return f.node.selected && f.node.treeReady && !f.node.parentIsRecycleBin;
}
bool canAddChild(const TCommandFacts &f)
{
    return canAddSibling(f) && !f.node.isRecycleBin && !f.node.parentIsRecycleBin;
}
// Any node outside the bin, with whatever lies below it.
bool canMoveToBin(const TCommandFacts &f)
{
    return f.node.selected && f.node.treeReady && !f.node.insideRecycleBin;
}
// Only the selected node's own text can be edited (a failed load leaves
// another node's text), and never the recycle bin itself.
bool canEdit(const TCommandFacts &f)
{
    return f.node.selected && f.readOnly && f.showsSelectedNode
           && !(f.node.isRecycleBin && (f.node.isTopLevel || f.node.parentIsRecycleBin));
}
bool canFind(const TCommandFacts &f)
{
    return f.node.selected && f.hasText;
}
bool canChangeText(const TCommandFacts &f)
{
    return f.node.selected && !f.readOnly && f.hasText;
}
bool canSave(const TCommandFacts &f)
{
    return f.node.selected && !f.readOnly;
}
bool isRecycleBin(const TCommandFacts &f)
{
    return f.node.isRecycleBin;
}
bool isInsideRecycleBin(const TCommandFacts &f)
{
    return f.node.insideRecycleBin && !f.node.isTopLevel;
}
bool canClearRecycle(const TCommandFacts &f)
{
    return f.node.isRecycleBin && f.node.treeReady;
}
bool hasRow(const TCommandFacts &f)
{
    return f.hasRow;
}

} // namespace

QList<TCommandRow> MainWindowCommandRows(TfrmMain *w)
{
    const QString noTooltip;
    // clang-format off
    return {
        // Notebook files.
        {"OpenDatabase", "打开库", "打开数据文件 _ Ctrl + O", 0, {}, {}, [w] { w->Toolbar->spebOpenDatabaseClick(); }},
        {"NewNotebook", "新建库", noTooltip, -1, {}, {}, [w] { w->NotebookFiles->NewNotebook(); }},
        {"OpenDemoNotebook", "打开示例库", noTooltip, -1, {}, {}, [w] { w->NotebookFiles->OpenDemoNotebook(); }},
        {"ImportFolder", "导入文件夹…", noTooltip, -1, {}, {}, [w] { w->NotebookFiles->ImportFolder(); }},
        {"ExportBranch", "导出到文件夹…", noTooltip, -1, hasRow, {}, [w] { w->NotebookFiles->ExportBranch(); }},
        {"ClearRecentNotebooks", "清除列表", noTooltip, -1, {}, {}, [w] { w->GettingAround->ClearRecentNotebooks(); }},
        {"JumpToNode", "跳转到节点…", noTooltip, -1,
         [w](const TCommandFacts &) { return w->GettingAround && w->GettingAround->JumpAvailable(); }, {},
         [w] { w->GettingAround->JumpToNode(); }},
        {"ShowSearchPage", "搜索", noTooltip, -1, {}, {}, [w] { w->DirAndSearch->spebSearchSwitchClick(); }},
        // The window's own close: unsaved text and the backup as for the close button.
        {"Quit", "退出", noTooltip, -1, {}, {}, [w] { w->close(); }},

        // Nodes.
        {"AddSameLevelNode", "同级节点", "新建同层节点 _ Ctrl + Alt + I", 1, canAddSibling, {},
         [w] { w->DirAndSearch->TreePage()->AddSameLevelNode(); }},
        {"AddSubNode", "子级节点", "新建子节点 _ Ctrl + Alt + O", 2, canAddChild, {},
         [w] { w->DirAndSearch->TreePage()->AddSubNode(); }},
        {"ChangeNodeNameSyntax", "节点更名", "修改所选节点 _ Ctrl + Alt + E", 3, canAddChild, {},
         [w] { w->DirAndSearch->TreePage()->ChangeNodeNameSyntax(); }},
        {"MoveNodeToRecycle", "至回收站", "移动节点到回收站 _ Ctrl + Alt + M", 4, canMoveToBin, {},
         [w] { w->DirAndSearch->TreePage()->MoveNodeToRecycle(); }},
        {"MoveBranchToRecycle", "分支移到回收站", noTooltip, -1,
         [w](const TCommandFacts &) { return w->DirAndSearch->TreePage()->CanMoveBranchToRecycle(); }, {},
         [w] { w->DirAndSearch->TreePage()->MoveBranchToRecycle(); }},
        {"ClearRecycle", "清空回收站", noTooltip, -1, canClearRecycle, isRecycleBin,
         [w] { w->DirAndSearch->TreePage()->ClearRecycleBin(); }},
        {"RestoreFromRecycle", "还原", noTooltip, -1,
         [w](const TCommandFacts &) { return w->DirAndSearch->TreePage()->CanRestoreFromRecycleBin(); },
         isInsideRecycleBin,
         [w] { w->DirAndSearch->TreePage()->RestoreFromRecycleBin(); }},
        {"NodeHistory", "历史版本…", noTooltip, -1,
         [w](const TCommandFacts &) { return w->NodeHistory && w->NodeHistory->Available(); }, {},
         [w] { w->NodeHistory->ShowNodeHistory(); }},

        // The editor.
        {"EditorTextFind", "查找文本", "查找 _ CTRL + F", 6, canFind, {},
         [w] { w->SynEditor->spebEditorTextFindClick(); }},
        {"EditorFindNext", "查找下一个", noTooltip, -1, canFind, {}, [w] { w->SynEditor->EditorFindNext(); }},
        {"EditorFindPrevious", "查找上一个", noTooltip, -1, canFind, {}, [w] { w->SynEditor->EditorFindPrevious(); }},
        {"EditorReplace", "文本替换", "替换文本 _ CTRL + R", 7, canChangeText, {},
         [w] { w->SynEditor->ReplaceDocText(); }},
        {"EditorToEnglishPunctuation", "转成英标", "中文标点转英文标点", 7, canChangeText, {},
         [w] { w->SynEditor->spebEditorToEnglishPunctuationClick(); }},
        {"EditorRemoveLines", "去除空行", "选择的文本去除空行", 8, canChangeText, {},
         [w] { w->SynEditor->spebEditorRemoveLinesClick(); }},
        {"EditorEditContent", "编辑内容", "修改编辑器内容 _ Ctrl + E", 9, canEdit, {},
         [w] { w->SynEditor->meniReadOnlyEditClick(); }},
        {"EditorSaveContent", "保存", "保存编辑器内容 _ Ctrl + S", 10, canSave, {},
         [w] { w->SynEditor->meniWritableSaveClick(); }},
        {"CopyAllContent", "复制全部内容", noTooltip, -1, {}, {}, [w] { w->SynEditor->CopyAllContentClick(); }},
        // Checked while the syntax shown wraps; the editor follows the check.
        {"EditorWordWrap", "自动换行", noTooltip, -1, {}, {}, {}, true},

        // Dialogs.
        {"KeyQuery", "键值查询 ", noTooltip, -1, {}, {}, [] { ShowKeyQuery(QStringLiteral("键值查询")); }},
        {"AsciiQuery", "ASCII 查询 ", noTooltip, -1, {}, {}, [] { ShowASCIIQuery(QStringLiteral("ASCII 码查询")); }},
        {"Options", "选项", noTooltip, -1, {}, {}, [w] { w->mmi_OptionClick(); }},
        {"About", "关于", noTooltip, -1, {}, {}, [] { ShowAbout(); }},

        // View.
        {"EditNewNodes", "增加项目后直接编辑内容", noTooltip, -1, {}, {}, {}, true},
        {"TreeFontLarger", "目录字号加大", noTooltip, -1, {}, {}, [w] { w->StatusBar->StepTreeFontSize(true); }},
        {"TreeFontSmaller", "目录字号减小", noTooltip, -1, {}, {}, [w] { w->StatusBar->StepTreeFontSize(false); }},
        {"EditorFontLarger", "编辑器字号加大", noTooltip, -1, {}, {}, [w] { w->StatusBar->StepEditorFontSize(true); }},
        {"EditorFontSmaller", "编辑器字号减小", noTooltip, -1, {}, {}, [w] { w->StatusBar->StepEditorFontSize(false); }},
    };
    // clang-format on
}

const QList<TMenuEntry> &MainWindowMenuEntries()
{
    using M = TCommandMenu;
    // clang-format off
    static const QList<TMenuEntry> entries = {
        {M::File, "mmi_New", "NewNotebook", {}, QKeySequence(QStringLiteral("Ctrl+N"))},
        {M::File, "mmi_Open", "OpenDatabase", "打开", QKeySequence(QStringLiteral("Ctrl+O"))},
        {M::File, "mmi_JumpToNode", "JumpToNode", {}, QKeySequence(QStringLiteral("Ctrl+G"))},
        {M::File, "mmi_SearchPage", "ShowSearchPage", {}, QKeySequence(QStringLiteral("Ctrl+Shift+F"))},
        {M::File, {}, {}},
        {M::File, "mmi_ImportFolder", "ImportFolder"},
        {M::File, "mmi_QuitSeparator", {}},
        {M::File, "mmi_Quit", "Quit", {}, QKeySequence(QStringLiteral("Ctrl+Q"))},

        {M::RecentNotebooks, "meniClearRecent", "ClearRecentNotebooks"},

        {M::Tools, "mmi_KeyQuery", "KeyQuery", {}, QKeySequence(QStringLiteral("Ctrl+Alt+K"))},
        {M::Tools, "mmi_AsciiQuery", "AsciiQuery", {}, QKeySequence(QStringLiteral("Ctrl+Alt+A"))},
        {M::Tools, "MenuItem1", {}},
        {M::Tools, "mmi_Option", "Options"},

        {M::OtherSettings, "meniAfterAddEdit", "EditNewNodes"},

        {M::Help, "mmi_About", "About"},

        {M::NodePopup, "meniAddSameLevelNode", "AddSameLevelNode", "增加同级节点"},
        {M::NodePopup, "meniAddSubNode", "AddSubNode", "增加子节点"},
        {M::NodePopup, "meniChangeNodeName", "ChangeNodeNameSyntax", "更改节点名称"},
        {M::NodePopup, "meniMoveToRecycle", "MoveNodeToRecycle", "移动到回收站"},
        {M::NodePopup, "meniMoveBranchToRecycle", "MoveBranchToRecycle"},
        {M::NodePopup, "meniRestoreFromRecycle", "RestoreFromRecycle"},
        {M::NodePopup, "meniNodeHistory", "NodeHistory"},
        {M::NodePopup, "meniSeparate1", {}, {}, {}, "ClearRecycle"},
        {M::NodePopup, "meniClearRecycle", "ClearRecycle"},
        {M::NodePopup, {}, {}},
        {M::NodePopup, "meniExportBranch", "ExportBranch"},

        {M::SearchHitPopup, "meniHitHistory", "NodeHistory"},

        {M::EditorReadOnlyPopup, "meniReadOnlyFind", "EditorTextFind", "查找  ", QKeySequence(QStringLiteral("Ctrl+F"))},
        {M::EditorReadOnlyPopup, "meniReadOnlyFindNext", "EditorFindNext", {}, QKeySequence(QStringLiteral("F3"))},
        {M::EditorReadOnlyPopup, "meniReadOnlyFindPrevious", "EditorFindPrevious", {}, QKeySequence(QStringLiteral("Shift+F3"))},
        {M::EditorReadOnlyPopup, "meniReadOnlyCopyAll", "CopyAllContent"},
        {M::EditorReadOnlyPopup, "meniReadOnlyWordWrap", "EditorWordWrap"},
        {M::EditorReadOnlyPopup, {}, {}},
        {M::EditorReadOnlyPopup, "meniReadOnlyEdit", "EditorEditContent", {}, QKeySequence(QStringLiteral("Ctrl+E"))},

        {M::EditorWritablePopup, "meniWritableEnglishPunctuation", "EditorToEnglishPunctuation", "中文标点转英文标点"},
        {M::EditorWritablePopup, "meniWritableRemoveBlankLines", "EditorRemoveLines", "选择的文本去除空行"},
        {M::EditorWritablePopup, {}, {}},
        {M::EditorWritablePopup, "meniWritableFind", "EditorTextFind", "查找", QKeySequence(QStringLiteral("Ctrl+F"))},
        {M::EditorWritablePopup, "meniWritableFindNext", "EditorFindNext", {}, QKeySequence(QStringLiteral("F3"))},
        {M::EditorWritablePopup, "meniWritableFindPrevious", "EditorFindPrevious", {}, QKeySequence(QStringLiteral("Shift+F3"))},
        {M::EditorWritablePopup, "meniWritableReplace", "EditorReplace", "替换文本 ", QKeySequence(QStringLiteral("Ctrl+R"))},
        {M::EditorWritablePopup, "meniWritableCopyAll", "CopyAllContent"},
        {M::EditorWritablePopup, "meniWritableWordWrap", "EditorWordWrap"},
        {M::EditorWritablePopup, {}, {}},
        {M::EditorWritablePopup, "meniWritableSave", "EditorSaveContent", {}, QKeySequence(QStringLiteral("Ctrl+S"))},
    };
    // clang-format on
    return entries;
}

const QList<TToolbarEntry> &ToolbarEntries()
{
    // clang-format off
    static const QList<TToolbarEntry> entries = {
        {"spebOpenDatabase", "OpenDatabase"},
        {},
        {"spebAddSameLevelNode", "AddSameLevelNode"},
        {"spebAddSubNode", "AddSubNode"},
        {"spebChangeNodeNameSyntax", "ChangeNodeNameSyntax"},
        {"spebMoveNodeToRecycle", "MoveNodeToRecycle"},
        {},
        {"spebEditorTextFind", "EditorTextFind"},
        {"spebEditorReplace", "EditorReplace"},
        {"spebEditorToEnglishPunctuation", "EditorToEnglishPunctuation"},
        {"spebEditorRemoveLines", "EditorRemoveLines"},
        {"spebEditorEditContent", "EditorEditContent"},
        {"spebEditorSaveContent", "EditorSaveContent"},
    };
    // clang-format on
    return entries;
}
