#include "shell/main_window_commands.h"

#include "dialogs/u_Dialog_ASCII_Query.h"
#include "dialogs/u_Dialog_AboutMe.h"
#include "dialogs/u_Dialog_Key_Query.h"
#include "editor/u_frame_SynEditor.h"
#include "platform/platform.h"
#include "shell/conflict_copy_commands.h"
#include "shell/getting_around_commands.h"
#include "shell/node_history_command.h"
#include "shell/notebook_file_commands.h"
#include "shell/u_form_main.h"
#include "shell/u_frame_StatusBar.h"
#include "shell/u_frame_Toolbar.h"
#include "tree/u_Frame_Dir_Sturcture.h"

#include <QCoreApplication>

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
    using S = TCommandSurface;
    const QString noTooltip;
    constexpr bool WithKey = true;
    constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
    constexpr Qt::KeyboardModifiers CtrlAlt = Qt::ControlModifier | Qt::AltModifier;
    constexpr Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    constexpr Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;
    // F3 finds only in a text that is more than blank lines.
    const auto editorHasText = [w] { return w->SynEditor && !mp::trimmed(w->SynEditor->ContentText()).isEmpty(); };
    // F2 renames only what the notebook tree shows, not a search hit.
    const auto showsNotebookTree = [w] { return w->DirAndSearch && w->DirAndSearch->NotebookTreeShown(); };
    // clang-format off
    return {
        // Notebook files.
        {"OpenDatabase", "打开库", "打开数据文件 _ Ctrl + O", 0, {}, {}, [w] { w->Toolbar->spebOpenDatabaseClick(); },
         {{Ctrl | Qt::Key_O}},
         {{S::Toolbar, "spebOpenDatabase"}, {S::File, "mmi_Open", "打开", WithKey}}},
        {"NewNotebook", "新建库", noTooltip, -1, {}, {}, [w] { w->NotebookFiles->NewNotebook(); },
         {{Ctrl | Qt::Key_N, TKeyRule::None}},
         {{S::File, "mmi_New", {}, WithKey}}},
        {"OpenDemoNotebook", "打开示例库", noTooltip, -1, {}, {}, [w] { w->NotebookFiles->OpenDemoNotebook(); }},
        {"ImportFolder", "导入文件夹…", noTooltip, -1, {}, {}, [w] { w->NotebookFiles->ImportFolder(); }, {},
         {{S::File, "mmi_ImportFolder"}}},
        {"ImportNotes", QCoreApplication::translate("TCommandTable", "导入其他笔记…"), noTooltip, -1, {}, {},
         [w] { w->NotebookFiles->ImportNotes(); }, {},
         {{S::File, "mmi_ImportNotes"}}},
        {"ExportBranch", "导出到文件夹…", noTooltip, -1, hasRow, {}, [w] { w->NotebookFiles->ExportBranch(); }, {},
         {{S::NodePopup, "meniExportBranch"}}},
        {"MergeConflictCopy", QCoreApplication::translate("MainWindowCommands", "合并冲突副本…"), noTooltip, -1,
         [w](const TCommandFacts &) { return w->ConflictCopies && w->ConflictCopies->HasCopy(); }, {},
         [w] { w->ConflictCopies->MergeConflictCopy(); }, {},
         {{S::File, "mmi_MergeConflictCopy"}}},
        {"ClearRecentNotebooks", "清除列表", noTooltip, -1, {}, {}, [w] { w->GettingAround->ClearRecentNotebooks(); }, {},
         {{S::RecentNotebooks, "meniClearRecent"}}},
        {"JumpToNode", "跳转到节点…", noTooltip, -1,
         [w](const TCommandFacts &) { return w->GettingAround && w->GettingAround->JumpAvailable(); }, {},
         [w] { w->GettingAround->JumpToNode(); },
         {{Ctrl | Qt::Key_G, TKeyRule::None}},
         {{S::File, "mmi_JumpToNode", {}, WithKey}}},
        {"ShowSearchPage", "搜索", noTooltip, -1, {}, {}, [w] { w->DirAndSearch->spebSearchSwitchClick(); },
         {{CtrlShift | Qt::Key_F, TKeyRule::None}},
         {{S::File, "mmi_SearchPage", {}, WithKey}}},
        // The window's own close: unsaved text and the backup as for the close button.
        {"Quit", "退出", noTooltip, -1, {}, {}, [w] { w->close(); },
         {{Ctrl | Qt::Key_Q, TKeyRule::None}},
         {{S::File, "mmi_Quit", {}, WithKey}}},

        // Nodes.
        {"AddSameLevelNode", "同级节点", "新建同层节点 _ Ctrl + Alt + I", 1, canAddSibling, {},
         [w] { w->DirAndSearch->TreePage()->AddSameLevelNode(); },
         {{CtrlAlt | Qt::Key_I}},
         {{S::Toolbar, "spebAddSameLevelNode"}, {S::NodePopup, "meniAddSameLevelNode", "增加同级节点"}}},
        {"AddSubNode", "子级节点", "新建子节点 _ Ctrl + Alt + O", 2, canAddChild, {},
         [w] { w->DirAndSearch->TreePage()->AddSubNode(); },
         {{CtrlAlt | Qt::Key_O}},
         {{S::Toolbar, "spebAddSubNode"}, {S::NodePopup, "meniAddSubNode", "增加子节点"}}},
        {"ChangeNodeNameSyntax", "节点更名", "修改所选节点 _ Ctrl + Alt + E", 3, canAddChild, {},
         [w] { w->DirAndSearch->TreePage()->ChangeNodeNameSyntax(); },
         {{CtrlAlt | Qt::Key_E}, {Qt::Key_F2, TKeyRule::AnyModifiers, showsNotebookTree}},
         {{S::Toolbar, "spebChangeNodeNameSyntax"}, {S::NodePopup, "meniChangeNodeName", "更改节点名称"}}},
        {"MoveNodeToRecycle", "至回收站", "移动节点到回收站 _ Ctrl + Alt + M", 4, canMoveToBin, {},
         [w] { w->DirAndSearch->TreePage()->MoveNodeToRecycle(); },
         {{CtrlAlt | Qt::Key_M}},
         {{S::Toolbar, "spebMoveNodeToRecycle"}, {S::NodePopup, "meniMoveToRecycle", "移动到回收站"}}},
        {"MoveBranchToRecycle", "分支移到回收站", noTooltip, -1,
         [w](const TCommandFacts &) { return w->DirAndSearch->TreePage()->CanMoveBranchToRecycle(); }, {},
         [w] { w->DirAndSearch->TreePage()->MoveBranchToRecycle(); }, {},
         {{S::NodePopup, "meniMoveBranchToRecycle"}}},
        {"ClearRecycle", "清空回收站", noTooltip, -1, canClearRecycle, isRecycleBin,
         [w] { w->DirAndSearch->TreePage()->ClearRecycleBin(); }, {},
         {{S::NodePopup, "meniClearRecycle"}}},
        {"RestoreFromRecycle", "还原", noTooltip, -1,
         [w](const TCommandFacts &) { return w->DirAndSearch->TreePage()->CanRestoreFromRecycleBin(); },
         isInsideRecycleBin,
         [w] { w->DirAndSearch->TreePage()->RestoreFromRecycleBin(); }, {},
         {{S::NodePopup, "meniRestoreFromRecycle"}}},
        {"NodeHistory", "历史版本…", noTooltip, -1,
         [w](const TCommandFacts &) { return w->NodeHistory && w->NodeHistory->Available(); }, {},
         [w] { w->NodeHistory->ShowNodeHistory(); }, {},
         {{S::NodePopup, "meniNodeHistory"}, {S::SearchHitPopup, "meniHitHistory"}}},

        // The editor.
        {"EditorTextFind", "查找文本", "查找 _ CTRL + F", 6, canFind, {},
         [w] { w->SynEditor->spebEditorTextFindClick(); },
         {{Ctrl | Qt::Key_F}},
         {{S::Toolbar, "spebEditorTextFind"}, {S::EditorReadOnlyPopup, "meniReadOnlyFind", "查找  ", WithKey},
          {S::EditorWritablePopup, "meniWritableFind", "查找", WithKey}}},
        {"EditorFindNext", "查找下一个", noTooltip, -1, canFind, {}, [w] { w->SynEditor->EditorFindNext(); },
         {{Qt::Key_F3, TKeyRule::ExactModifiers, editorHasText}},
         {{S::EditorReadOnlyPopup, "meniReadOnlyFindNext", {}, WithKey},
          {S::EditorWritablePopup, "meniWritableFindNext", {}, WithKey}}},
        {"EditorFindPrevious", "查找上一个", noTooltip, -1, canFind, {}, [w] { w->SynEditor->EditorFindPrevious(); },
         {{Qt::ShiftModifier | Qt::Key_F3, TKeyRule::ExactModifiers, editorHasText}},
         {{S::EditorReadOnlyPopup, "meniReadOnlyFindPrevious", {}, WithKey},
          {S::EditorWritablePopup, "meniWritableFindPrevious", {}, WithKey}}},
        {"EditorReplace", "文本替换", "替换文本 _ CTRL + R", 7, canChangeText, {},
         [w] { w->SynEditor->ReplaceDocText(); },
         {{Ctrl | Qt::Key_R}},
         {{S::Toolbar, "spebEditorReplace"}, {S::EditorWritablePopup, "meniWritableReplace", "替换文本 ", WithKey}}},
        {"EditorToEnglishPunctuation", "转成英标", "中文标点转英文标点", 7, canChangeText, {},
         [w] { w->SynEditor->spebEditorToEnglishPunctuationClick(); }, {},
         {{S::Toolbar, "spebEditorToEnglishPunctuation"},
          {S::EditorWritablePopup, "meniWritableEnglishPunctuation", "中文标点转英文标点"}}},
        {"EditorRemoveLines", "去除空行", "选择的文本去除空行", 8, canChangeText, {},
         [w] { w->SynEditor->spebEditorRemoveLinesClick(); }, {},
         {{S::Toolbar, "spebEditorRemoveLines"},
          {S::EditorWritablePopup, "meniWritableRemoveBlankLines", "选择的文本去除空行"}}},
        {"EditorEditContent", "编辑内容", "修改编辑器内容 _ Ctrl + E", 9, canEdit, {},
         [w] { w->SynEditor->meniReadOnlyEditClick(); },
         {{Ctrl | Qt::Key_E}},
         {{S::Toolbar, "spebEditorEditContent"}, {S::EditorReadOnlyPopup, "meniReadOnlyEdit", {}, WithKey}}},
        {"EditorSaveContent", "保存", "保存编辑器内容 _ Ctrl + S", 10, canSave, {},
         [w] { w->SynEditor->meniWritableSaveClick(); },
         {{Ctrl | Qt::Key_S}},
         {{S::Toolbar, "spebEditorSaveContent"}, {S::EditorWritablePopup, "meniWritableSave", {}, WithKey}}},
        {"CopyAllContent", "复制全部内容", noTooltip, -1, {}, {}, [w] { w->SynEditor->CopyAllContentClick(); }, {},
         {{S::EditorReadOnlyPopup, "meniReadOnlyCopyAll"}, {S::EditorWritablePopup, "meniWritableCopyAll"}}},
        // Checked while the syntax shown wraps; the editor follows the check.
        {"EditorWordWrap", "自动换行", noTooltip, -1, {}, {}, {}, {},
         {{S::EditorReadOnlyPopup, "meniReadOnlyWordWrap"}, {S::EditorWritablePopup, "meniWritableWordWrap"}}, true},

        // Dialogs.
        {"KeyQuery", "键值查询 ", noTooltip, -1, {}, {}, [] { ShowKeyQuery(QStringLiteral("键值查询")); },
         {{CtrlAlt | Qt::Key_K}},
         {{S::Tools, "mmi_KeyQuery", {}, WithKey}}},
        {"AsciiQuery", "ASCII 查询 ", noTooltip, -1, {}, {}, [] { ShowASCIIQuery(QStringLiteral("ASCII 码查询")); },
         {{CtrlAlt | Qt::Key_A}},
         {{S::Tools, "mmi_AsciiQuery", {}, WithKey}}},
        {"Options", "选项", noTooltip, -1, {}, {}, [w] { w->mmi_OptionClick(); }, {},
         {{S::Tools, "mmi_Option"}}},
        {"About", "关于", noTooltip, -1, {}, {}, [] { ShowAbout(); }, {},
         {{S::Help, "mmi_About"}}},

        // View.
        {"EditNewNodes", "增加项目后直接编辑内容", noTooltip, -1, {}, {}, {}, {},
         {{S::OtherSettings, "meniAfterAddEdit"}}, true},
        {"TreeFontLarger", "目录字号加大", noTooltip, -1, {}, {}, [w] { w->StatusBar->StepTreeFontSize(true); },
         {{CtrlAlt | Keypad | Qt::Key_Plus}}},
        {"TreeFontSmaller", "目录字号减小", noTooltip, -1, {}, {}, [w] { w->StatusBar->StepTreeFontSize(false); },
         {{CtrlAlt | Keypad | Qt::Key_Minus}}},
        {"EditorFontLarger", "编辑器字号加大", noTooltip, -1, {}, {}, [w] { w->StatusBar->StepEditorFontSize(true); },
         {{CtrlShift | Keypad | Qt::Key_Plus}}},
        {"EditorFontSmaller", "编辑器字号减小", noTooltip, -1, {}, {}, [w] { w->StatusBar->StepEditorFontSize(false); },
         {{CtrlShift | Keypad | Qt::Key_Minus}}},
    };
    // clang-format on
}

const QList<TSurfaceLayout> &MainWindowLayout()
{
    using S = TCommandSurface;
    const auto separator = [](const char *name = "") { return TLayoutEntry::Separator(name); };
    // clang-format off
    static const QList<TSurfaceLayout> layout = {
        {S::Toolbar, {"OpenDatabase", separator(),
                      "AddSameLevelNode", "AddSubNode", "ChangeNodeNameSyntax", "MoveNodeToRecycle", separator(),
                      "EditorTextFind", "EditorReplace", "EditorToEnglishPunctuation", "EditorRemoveLines",
                      "EditorEditContent", "EditorSaveContent"}},
        {S::File, {"NewNotebook", "OpenDatabase", "JumpToNode", "ShowSearchPage", separator(), "MergeConflictCopy",
                   "ImportFolder", "ImportNotes", separator("mmi_QuitSeparator"), "Quit"}},
        {S::RecentNotebooks, {"ClearRecentNotebooks"}},
        {S::Tools, {"KeyQuery", "AsciiQuery", separator("MenuItem1"), "Options"}},
        {S::OtherSettings, {"EditNewNodes"}},
        {S::Help, {"About"}},
        {S::NodePopup, {"AddSameLevelNode", "AddSubNode", "ChangeNodeNameSyntax", "MoveNodeToRecycle",
                        "MoveBranchToRecycle", "RestoreFromRecycle", "NodeHistory",
                        TLayoutEntry::Separator("meniSeparate1", "ClearRecycle"), "ClearRecycle", separator(),
                        "ExportBranch"}},
        {S::SearchHitPopup, {"NodeHistory"}},
        {S::EditorReadOnlyPopup, {"EditorTextFind", "EditorFindNext", "EditorFindPrevious", "CopyAllContent",
                                  "EditorWordWrap", separator(), "EditorEditContent"}},
        {S::EditorWritablePopup, {"EditorToEnglishPunctuation", "EditorRemoveLines", separator(),
                                  "EditorTextFind", "EditorFindNext", "EditorFindPrevious", "EditorReplace",
                                  "CopyAllContent", "EditorWordWrap", separator(), "EditorSaveContent"}},
    };
    // clang-format on
    return layout;
}
