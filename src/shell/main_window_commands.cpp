/*
 * Describes the main window's commands as data: one function builds the rows that tie a command's
 * name to its texts, rules, action, keys and places, and the other lists which names appear on
 * which surface and in what order. The two are joined by the command names, so a name changed in
 * one must be changed in the other. The small predicates at the top answer from a snapshot of
 * facts and touch no widget, while the lambdas in the rows reach into the window when they are
 * called.
 */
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
#include "shell/print_export_commands.h"
#include "shell/u_form_main.h"
#include "shell/u_frame_StatusBar.h"
#include "shell/u_frame_Toolbar.h"
#include "tree/u_Frame_Dir_Sturcture.h"

#include <QCoreApplication>

namespace {

// The availability rules the toolbar's timer keeps.
bool canAddSibling(const TCommandFacts &f)
{
    // The new node would share the selected node's parent, so a parent that is the recycle bin
    // rules it out. This tests parentIsRecycleBin, whereas canMoveToBin tests insideRecycleBin, so
    // the two rules are not opposites of each other. treeReady is required wherever a rule here
    // leads to a change of the tree's structure.
    return f.node.selected && f.node.treeReady && !f.node.parentIsRecycleBin;
}
bool canAddChild(const TCommandFacts &f)
{
    // Builds on the sibling rule and also refuses the bin itself. With the bin selected, the tree
    // ready and a parent that is not the bin, canAddSibling gives true and this gives false. The
    // rename command uses this rule as well, so a condition added for new children also limits
    // renaming.
    return canAddSibling(f) && !f.node.isRecycleBin && !f.node.parentIsRecycleBin;
}
// Any node outside the bin, with whatever lies below it.
bool canMoveToBin(const TCommandFacts &f)
{
    // Children are not looked at, so a node with a branch below it passes like a leaf. The test is
    // on insideRecycleBin and not just on the parent, which keeps the command off for nodes
    // anywhere that flag is set.
    return f.node.selected && f.node.treeReady && !f.node.insideRecycleBin;
}
// Only the selected node's own text can be edited (a failed load leaves
// another node's text), and never the recycle bin itself.
bool canEdit(const TCommandFacts &f)
{
    // readOnly must be true because the command starts editing; canSave needs it false, so edit
    // and save are never available together. The last part refuses a bin node that is at the top
    // level or whose parent is the bin: isRecycleBin with isTopLevel gives false, while
    // isRecycleBin with neither of the other two flags still passes.
    return f.node.selected && f.readOnly && f.showsSelectedNode
           && !(f.node.isRecycleBin && (f.node.isTopLevel || f.node.parentIsRecycleBin));
}
bool canFind(const TCommandFacts &f)
{
    // Does not look at readOnly, so finding works both while reading and while editing. The three
    // find commands share this rule, and the F3 keys add a stricter test of their own through
    // editorHasText.
    return f.node.selected && f.hasText;
}
bool canChangeText(const TCommandFacts &f)
{
    // The same as canFind plus a writable editor. It guards replacing, punctuation conversion and
    // blank line removal, which have nothing to work on in an empty text.
    return f.node.selected && !f.readOnly && f.hasText;
}
bool canSave(const TCommandFacts &f)
{
    // Leaves out hasText on purpose of the result: a user who deletes the whole body while editing
    // can still save the empty text. Adding that test here would make such a change impossible to
    // save with this command.
    return f.node.selected && !f.readOnly;
}
bool isRecycleBin(const TCommandFacts &f)
{
    // Fills the second rule of the ClearRecycle row, next to canClearRecycle as the first. It
    // leaves out treeReady, so while the tree is not ready the two rules give different answers
    // for the bin.
    return f.node.isRecycleBin;
}
bool isInsideRecycleBin(const TCommandFacts &f)
{
    // A top-level node is refused even when insideRecycleBin is set: true with isTopLevel gives
    // false, true without it gives true. This is the second rule of the RestoreFromRecycle row;
    // its first rule asks the tree page directly.
    return f.node.insideRecycleBin && !f.node.isTopLevel;
}
bool canClearRecycle(const TCommandFacts &f)
{
    // The stricter partner of isRecycleBin. Emptying the bin changes the tree, so it also waits
    // for treeReady, as adding and moving nodes do.
    return f.node.isRecycleBin && f.node.treeReady;
}
bool hasRow(const TCommandFacts &f)
{
    // Reads the separate hasRow flag and not node.selected, so its answer does not have to agree
    // with the node rules above. Printing and the exports to PDF, HTML and a folder depend on it;
    // none of them requires treeReady or a particular edit state.
    return f.hasRow;
}

} // namespace

// The lambdas copy the pointer `w` and look up its members when called, so the window must outlive
// the rows. Rules for ConflictCopies, GettingAround and NodeHistory test the pointer first, but
// the matching actions do not, so those actions rely on their rule having passed.
// QT_TRANSLATE_NOOP only marks a text for the catalogue and leaves it in the source language. Rows
// ending in `true` are checkable and have an empty action, because other code follows their check
// state.
QList<TCommandRow> MainWindowCommandRows(TfrmMain *w)
{
    using S = TCommandSurface;
    // Fields are filled by position, so a row without a tooltip still needs a value in that place.
    // The name keeps it apart from the bare {} used for empty rules, actions and key lists.
    const QString noTooltip;
    // Names the flag in a surface entry that comes before the mnemonic letter. The entries that
    // pass it belong to commands with a shortcut; ImportFolder has none and passes false, followed
    // by 'I'. Node popup entries leave the flag out even where a shortcut exists, as for
    // AddSubNode.
    constexpr bool WithKey = true;
    // Combined with a key by |, as in Ctrl | Qt::Key_O. Some tooltips spell the same shortcut out
    // as plain text, so changing a key here means changing that text too.
    constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
    // Used for the node commands and the two query dialogs. Together with Keypad it also steps the
    // tree's font size.
    constexpr Qt::KeyboardModifiers CtrlAlt = Qt::ControlModifier | Qt::AltModifier;
    // Separates commands that share a letter: Ctrl+P prints and Ctrl+Shift+P exports a PDF, Ctrl+F
    // finds in the text and Ctrl+Shift+F opens the search page. A new shortcut has to be compared
    // with both sets.
    constexpr Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // Qt sets this flag for keys on the numeric keypad, so the font size rows name the keypad's
    // plus and minus and not those of the main block. With CtrlAlt they step the tree's font, with
    // CtrlShift the editor's.
    constexpr Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;
    // F3 finds only in a text that is more than blank lines.
    const auto editorHasText = [w] { return w->SynEditor && !mp::trimmed(w->SynEditor->ContentText()).isEmpty(); };
    // F2 renames only what the notebook tree shows, not a search hit.
    const auto showsNotebookTree = [w] { return w->DirAndSearch && w->DirAndSearch->NotebookTreeShown(); };
    // clang-format off
    return {
        // Notebook files.
        {"OpenDatabase", QT_TRANSLATE_NOOP("MainWindowCommands", "打开库"), QT_TRANSLATE_NOOP("MainWindowCommands", "打开数据文件 _ Ctrl + O"), 0, {}, {}, [w] { w->Toolbar->spebOpenDatabaseClick(); },
         {{Ctrl | Qt::Key_O}},
         {{S::Toolbar, "spebOpenDatabase"}, {S::File, "mmi_Open", QT_TRANSLATE_NOOP("MainWindowCommands", "打开"), WithKey, 'O'}}},
        {"NewNotebook", QT_TRANSLATE_NOOP("MainWindowCommands", "新建库"), noTooltip, -1, {}, {}, [w] { w->NotebookFiles->NewNotebook(); },
         {{Ctrl | Qt::Key_N, TKeyRule::None}},
         {{S::File, "mmi_New", {}, WithKey, 'N'}}},
        {"OpenDemoNotebook", QT_TRANSLATE_NOOP("MainWindowCommands", "打开示例库"), noTooltip, -1, {}, {}, [w] { w->NotebookFiles->OpenDemoNotebook(); }},
        {"ImportFolder", QT_TRANSLATE_NOOP("MainWindowCommands", "导入文件夹…"), noTooltip, -1, {}, {}, [w] { w->NotebookFiles->ImportFolder(); }, {},
         {{S::File, "mmi_ImportFolder", {}, false, 'I'}}},
        {"ImportNotes", QT_TRANSLATE_NOOP("MainWindowCommands", "导入其他笔记…"), noTooltip, -1, {}, {},
         [w] { w->NotebookFiles->ImportNotes(); }, {},
         {{S::File, "mmi_ImportNotes", {}, false, 'T'}}},
        {"ExportBranch", QT_TRANSLATE_NOOP("MainWindowCommands", "导出到文件夹…"), noTooltip, -1, hasRow, {}, [w] { w->NotebookFiles->ExportBranch(); }, {},
         {{S::NodePopup, "meniExportBranch"}}},
        {"PrintNode", QT_TRANSLATE_NOOP("MainWindowCommands", "打印…"), noTooltip, -1, hasRow, {},
         [w] { w->PrintExport->Print(); },
         {{Ctrl | Qt::Key_P, TKeyRule::None}},
         {{S::File, "mmi_Print", {}, WithKey, 'P'}, {S::NodePopup, "meniPrint"}}},
        {"ExportPdf", QT_TRANSLATE_NOOP("MainWindowCommands", "导出为 PDF…"), noTooltip, -1, hasRow, {},
         [w] { w->PrintExport->ExportPdf(); },
         {{CtrlShift | Qt::Key_P, TKeyRule::None}},
         {{S::File, "mmi_ExportPdf", {}, WithKey, 'D'}, {S::NodePopup, "meniExportPdf"}}},
        {"ExportHtml", QT_TRANSLATE_NOOP("MainWindowCommands", "导出为 HTML…"), noTooltip, -1, hasRow, {},
         [w] { w->PrintExport->ExportHtml(); }, {},
         {{S::File, "mmi_ExportHtml", {}, false, 'H'}, {S::NodePopup, "meniExportHtml"}}},
        {"MergeConflictCopy", QT_TRANSLATE_NOOP("MainWindowCommands", "合并冲突副本…"), noTooltip, -1,
         [w](const TCommandFacts &) { return w->ConflictCopies && w->ConflictCopies->HasCopy(); }, {},
         [w] { w->ConflictCopies->MergeConflictCopy(); }, {},
         {{S::File, "mmi_MergeConflictCopy", {}, false, 'M'}}},
        {"ClearRecentNotebooks", QT_TRANSLATE_NOOP("MainWindowCommands", "清除列表"), noTooltip, -1, {}, {}, [w] { w->GettingAround->ClearRecentNotebooks(); }, {},
         {{S::RecentNotebooks, "meniClearRecent", {}, false, 'C'}}},
        {"JumpToNode", QT_TRANSLATE_NOOP("MainWindowCommands", "跳转到节点…"), noTooltip, -1,
         [w](const TCommandFacts &) { return w->GettingAround && w->GettingAround->JumpAvailable(); }, {},
         [w] { w->GettingAround->JumpToNode(); },
         {{Ctrl | Qt::Key_G, TKeyRule::None}},
         {{S::File, "mmi_JumpToNode", {}, WithKey, 'G'}}},
        {"ShowSearchPage", QT_TRANSLATE_NOOP("MainWindowCommands", "搜索"), noTooltip, -1, {}, {}, [w] { w->DirAndSearch->spebSearchSwitchClick(); },
         {{CtrlShift | Qt::Key_F, TKeyRule::None}},
         {{S::File, "mmi_SearchPage", {}, WithKey, 'S'}}},
        // The window's own close: unsaved text and the backup as for the close button.
        {"Quit", QT_TRANSLATE_NOOP("MainWindowCommands", "退出"), noTooltip, -1, {}, {}, [w] { w->close(); },
         {{Ctrl | Qt::Key_Q, TKeyRule::None}},
         {{S::File, "mmi_Quit", {}, WithKey, 'Q'}}},

        // Nodes.
        {"AddSameLevelNode", QT_TRANSLATE_NOOP("MainWindowCommands", "同级节点"), QT_TRANSLATE_NOOP("MainWindowCommands", "新建同层节点 _ Ctrl + Alt + I"), 1, canAddSibling, {},
         [w] { w->DirAndSearch->TreePage()->AddSameLevelNode(); },
         {{CtrlAlt | Qt::Key_I}},
         {{S::Toolbar, "spebAddSameLevelNode"}, {S::NodePopup, "meniAddSameLevelNode", QT_TRANSLATE_NOOP("MainWindowCommands", "增加同级节点")}}},
        {"AddSubNode", QT_TRANSLATE_NOOP("MainWindowCommands", "子级节点"), QT_TRANSLATE_NOOP("MainWindowCommands", "新建子节点 _ Ctrl + Alt + O"), 2, canAddChild, {},
         [w] { w->DirAndSearch->TreePage()->AddSubNode(); },
         {{CtrlAlt | Qt::Key_O}},
         {{S::Toolbar, "spebAddSubNode"}, {S::NodePopup, "meniAddSubNode", QT_TRANSLATE_NOOP("MainWindowCommands", "增加子节点")}}},
        {"ChangeNodeNameSyntax", QT_TRANSLATE_NOOP("MainWindowCommands", "节点更名"), QT_TRANSLATE_NOOP("MainWindowCommands", "修改所选节点 _ Ctrl + Alt + E"), 3, canAddChild, {},
         [w] { w->DirAndSearch->TreePage()->ChangeNodeNameSyntax(); },
         {{CtrlAlt | Qt::Key_E}, {Qt::Key_F2, TKeyRule::AnyModifiers, showsNotebookTree}},
         {{S::Toolbar, "spebChangeNodeNameSyntax"}, {S::NodePopup, "meniChangeNodeName", QT_TRANSLATE_NOOP("MainWindowCommands", "更改节点名称")}}},
        {"MoveNodeToRecycle", QT_TRANSLATE_NOOP("MainWindowCommands", "至回收站"), QT_TRANSLATE_NOOP("MainWindowCommands", "移动节点到回收站 _ Ctrl + Alt + M"), 4, canMoveToBin, {},
         [w] { w->DirAndSearch->TreePage()->MoveNodeToRecycle(); },
         {{CtrlAlt | Qt::Key_M}},
         {{S::Toolbar, "spebMoveNodeToRecycle"}, {S::NodePopup, "meniMoveToRecycle", QT_TRANSLATE_NOOP("MainWindowCommands", "移动到回收站")}}},
        {"MoveBranchToRecycle", QT_TRANSLATE_NOOP("MainWindowCommands", "分支移到回收站"), noTooltip, -1,
         [w](const TCommandFacts &) { return w->DirAndSearch->TreePage()->CanMoveBranchToRecycle(); }, {},
         [w] { w->DirAndSearch->TreePage()->MoveBranchToRecycle(); }, {},
         {{S::NodePopup, "meniMoveBranchToRecycle"}}},
        {"ClearRecycle", QT_TRANSLATE_NOOP("MainWindowCommands", "清空回收站"), noTooltip, -1, canClearRecycle, isRecycleBin,
         [w] { w->DirAndSearch->TreePage()->ClearRecycleBin(); }, {},
         {{S::NodePopup, "meniClearRecycle"}}},
        {"RestoreFromRecycle", QT_TRANSLATE_NOOP("MainWindowCommands", "还原"), noTooltip, -1,
         [w](const TCommandFacts &) { return w->DirAndSearch->TreePage()->CanRestoreFromRecycleBin(); },
         isInsideRecycleBin,
         [w] { w->DirAndSearch->TreePage()->RestoreFromRecycleBin(); }, {},
         {{S::NodePopup, "meniRestoreFromRecycle"}}},
        {"NodeHistory", QT_TRANSLATE_NOOP("MainWindowCommands", "历史版本…"), noTooltip, -1,
         [w](const TCommandFacts &) { return w->NodeHistory && w->NodeHistory->Available(); }, {},
         [w] { w->NodeHistory->ShowNodeHistory(); }, {},
         {{S::NodePopup, "meniNodeHistory"}, {S::SearchHitPopup, "meniHitHistory"}}},

        // The editor.
        {"EditorTextFind", QT_TRANSLATE_NOOP("MainWindowCommands", "查找文本"), QT_TRANSLATE_NOOP("MainWindowCommands", "查找 _ CTRL + F"), 6, canFind, {},
         [w] { w->SynEditor->spebEditorTextFindClick(); },
         {{Ctrl | Qt::Key_F}},
         {{S::Toolbar, "spebEditorTextFind"}, {S::EditorReadOnlyPopup, "meniReadOnlyFind", QT_TRANSLATE_NOOP("MainWindowCommands", "查找  "), WithKey},
          {S::EditorWritablePopup, "meniWritableFind", QT_TRANSLATE_NOOP("MainWindowCommands", "查找"), WithKey}}},
        {"EditorFindNext", QT_TRANSLATE_NOOP("MainWindowCommands", "查找下一个"), noTooltip, -1, canFind, {}, [w] { w->SynEditor->EditorFindNext(); },
         {{Qt::Key_F3, TKeyRule::ExactModifiers, editorHasText}},
         {{S::EditorReadOnlyPopup, "meniReadOnlyFindNext", {}, WithKey},
          {S::EditorWritablePopup, "meniWritableFindNext", {}, WithKey}}},
        {"EditorFindPrevious", QT_TRANSLATE_NOOP("MainWindowCommands", "查找上一个"), noTooltip, -1, canFind, {}, [w] { w->SynEditor->EditorFindPrevious(); },
         {{Qt::ShiftModifier | Qt::Key_F3, TKeyRule::ExactModifiers, editorHasText}},
         {{S::EditorReadOnlyPopup, "meniReadOnlyFindPrevious", {}, WithKey},
          {S::EditorWritablePopup, "meniWritableFindPrevious", {}, WithKey}}},
        {"EditorReplace", QT_TRANSLATE_NOOP("MainWindowCommands", "文本替换"), QT_TRANSLATE_NOOP("MainWindowCommands", "替换文本 _ CTRL + R"), 7, canChangeText, {},
         [w] { w->SynEditor->ReplaceDocText(); },
         {{Ctrl | Qt::Key_R}},
         {{S::Toolbar, "spebEditorReplace"}, {S::EditorWritablePopup, "meniWritableReplace", QT_TRANSLATE_NOOP("MainWindowCommands", "替换文本 "), WithKey}}},
        {"EditorToEnglishPunctuation", QT_TRANSLATE_NOOP("MainWindowCommands", "转成英标"), QT_TRANSLATE_NOOP("MainWindowCommands", "中文标点转英文标点"), 7, canChangeText, {},
         [w] { w->SynEditor->spebEditorToEnglishPunctuationClick(); }, {},
         {{S::Toolbar, "spebEditorToEnglishPunctuation"},
          {S::EditorWritablePopup, "meniWritableEnglishPunctuation", QT_TRANSLATE_NOOP("MainWindowCommands", "中文标点转英文标点")}}},
        {"EditorRemoveLines", QT_TRANSLATE_NOOP("MainWindowCommands", "去除空行"), QT_TRANSLATE_NOOP("MainWindowCommands", "选择的文本去除空行"), 8, canChangeText, {},
         [w] { w->SynEditor->spebEditorRemoveLinesClick(); }, {},
         {{S::Toolbar, "spebEditorRemoveLines"},
          {S::EditorWritablePopup, "meniWritableRemoveBlankLines", QT_TRANSLATE_NOOP("MainWindowCommands", "选择的文本去除空行")}}},
        {"EditorEditContent", QT_TRANSLATE_NOOP("MainWindowCommands", "编辑内容"), QT_TRANSLATE_NOOP("MainWindowCommands", "修改编辑器内容 _ Ctrl + E"), 9, canEdit, {},
         [w] { w->SynEditor->meniReadOnlyEditClick(); },
         {{Ctrl | Qt::Key_E}},
         {{S::Toolbar, "spebEditorEditContent"}, {S::EditorReadOnlyPopup, "meniReadOnlyEdit", {}, WithKey}}},
        {"EditorSaveContent", QT_TRANSLATE_NOOP("MainWindowCommands", "保存"), QT_TRANSLATE_NOOP("MainWindowCommands", "保存编辑器内容 _ Ctrl + S"), 10, canSave, {},
         [w] { w->SynEditor->meniWritableSaveClick(); },
         {{Ctrl | Qt::Key_S}},
         {{S::Toolbar, "spebEditorSaveContent"}, {S::EditorWritablePopup, "meniWritableSave", {}, WithKey}}},
        {"CopyAllContent", QT_TRANSLATE_NOOP("MainWindowCommands", "复制全部内容"), noTooltip, -1, {}, {}, [w] { w->SynEditor->CopyAllContentClick(); }, {},
         {{S::EditorReadOnlyPopup, "meniReadOnlyCopyAll"}, {S::EditorWritablePopup, "meniWritableCopyAll"}}},
        // Checked while the syntax shown wraps; the editor follows the check.
        {"EditorWordWrap", QT_TRANSLATE_NOOP("MainWindowCommands", "自动换行"), noTooltip, -1, {}, {}, {}, {},
         {{S::EditorReadOnlyPopup, "meniReadOnlyWordWrap"}, {S::EditorWritablePopup, "meniWritableWordWrap"}}, true},
        // Checked while Markdown bodies show their preview; the editor follows the check.
        {"EditorMarkdownPreview", QCoreApplication::translate("MainWindowCommands", "Markdown 预览"), noTooltip, -1, {},
         [w](const TCommandFacts &) { return w->SynEditor && w->SynEditor->ShowsMarkdown(); }, {},
         {{CtrlShift | Qt::Key_M}},
         {{S::EditorReadOnlyPopup, "meniReadOnlyMarkdownPreview"},
          {S::EditorWritablePopup, "meniWritableMarkdownPreview"}}, true},

        // Dialogs.
        {"KeyQuery", QT_TRANSLATE_NOOP("MainWindowCommands", "键值查询 "), noTooltip, -1, {}, {}, [] { ShowKeyQuery(QCoreApplication::translate("MainWindowCommands", "键值查询")); },
         {{CtrlAlt | Qt::Key_K}},
         {{S::Tools, "mmi_KeyQuery", {}, WithKey, 'K'}}},
        {"AsciiQuery", QT_TRANSLATE_NOOP("MainWindowCommands", "ASCII 查询 "), noTooltip, -1, {}, {}, [] { ShowASCIIQuery(QCoreApplication::translate("MainWindowCommands", "ASCII 码查询")); },
         {{CtrlAlt | Qt::Key_A}},
         {{S::Tools, "mmi_AsciiQuery", {}, WithKey, 'A'}}},
        {"Options", QT_TRANSLATE_NOOP("MainWindowCommands", "选项"), noTooltip, -1, {}, {}, [w] { w->mmi_OptionClick(); }, {},
         {{S::Tools, "mmi_Option", {}, false, 'O'}}},
        {"About", QT_TRANSLATE_NOOP("MainWindowCommands", "关于"), noTooltip, -1, {}, {}, [] { ShowAbout(); }, {},
         {{S::Help, "mmi_About", {}, false, 'A'}}},

        // View.
        {"EditNewNodes", QT_TRANSLATE_NOOP("MainWindowCommands", "增加项目后直接编辑内容"), noTooltip, -1, {}, {}, {}, {},
         {{S::OtherSettings, "meniAfterAddEdit", {}, false, 'E'}}, true},
        {"TreeFontLarger", QT_TRANSLATE_NOOP("MainWindowCommands", "目录字号加大"), noTooltip, -1, {}, {}, [w] { w->StatusBar->StepTreeFontSize(true); },
         {{CtrlAlt | Keypad | Qt::Key_Plus}}},
        {"TreeFontSmaller", QT_TRANSLATE_NOOP("MainWindowCommands", "目录字号减小"), noTooltip, -1, {}, {}, [w] { w->StatusBar->StepTreeFontSize(false); },
         {{CtrlAlt | Keypad | Qt::Key_Minus}}},
        {"EditorFontLarger", QT_TRANSLATE_NOOP("MainWindowCommands", "编辑器字号加大"), noTooltip, -1, {}, {}, [w] { w->StatusBar->StepEditorFontSize(true); },
         {{CtrlShift | Keypad | Qt::Key_Plus}}},
        {"EditorFontSmaller", QT_TRANSLATE_NOOP("MainWindowCommands", "编辑器字号减小"), noTooltip, -1, {}, {}, [w] { w->StatusBar->StepEditorFontSize(false); },
         {{CtrlShift | Keypad | Qt::Key_Minus}}},
    };
    // clang-format on
}

// The order on a surface comes from here and not from the order of the rows: the file menu starts
// with NewNotebook although OpenDatabase is the first row. A command listed under a surface also
// has an entry for that surface in its row, which supplies the object name, so placing a command
// takes a change in both functions. Commands such as TreeFontLarger have keys only and are not
// listed. The list does not depend on a window, so it is built once, on the first call, and
// returned by reference afterwards.
const QList<TSurfaceLayout> &MainWindowLayout()
{
    using S = TCommandSurface;
    // Shortens the common case of a separator with an optional name. The one before ClearRecycle
    // calls TLayoutEntry::Separator directly, because it passes a command name as a second
    // argument and this lambda takes just one.
    const auto separator = [](const char *name = "") { return TLayoutEntry::Separator(name); };
    // clang-format off
    static const QList<TSurfaceLayout> layout = {
        {S::Toolbar, {"OpenDatabase", separator(),
                      "AddSameLevelNode", "AddSubNode", "ChangeNodeNameSyntax", "MoveNodeToRecycle", separator(),
                      "EditorTextFind", "EditorReplace", "EditorToEnglishPunctuation", "EditorRemoveLines",
                      "EditorEditContent", "EditorSaveContent"}},
        {S::File, {"NewNotebook", "OpenDatabase", "JumpToNode", "ShowSearchPage", separator("mmi_OutputSeparator"),
                   "PrintNode", "ExportPdf", "ExportHtml", separator(), "MergeConflictCopy", "ImportFolder",
                   "ImportNotes", separator("mmi_QuitSeparator"), "Quit"}},
        {S::RecentNotebooks, {"ClearRecentNotebooks"}},
        {S::Tools, {"KeyQuery", "AsciiQuery", separator("MenuItem1"), "Options"}},
        {S::OtherSettings, {"EditNewNodes"}},
        {S::Help, {"About"}},
        {S::NodePopup, {"AddSameLevelNode", "AddSubNode", "ChangeNodeNameSyntax", "MoveNodeToRecycle",
                        "MoveBranchToRecycle", "RestoreFromRecycle", "NodeHistory",
                        TLayoutEntry::Separator("meniSeparate1", "ClearRecycle"), "ClearRecycle", separator(),
                        "ExportBranch", "PrintNode", "ExportPdf", "ExportHtml"}},
        {S::SearchHitPopup, {"NodeHistory"}},
        {S::EditorReadOnlyPopup, {"EditorTextFind", "EditorFindNext", "EditorFindPrevious", "CopyAllContent",
                                  "EditorWordWrap", "EditorMarkdownPreview", separator(), "EditorEditContent"}},
        {S::EditorWritablePopup, {"EditorToEnglishPunctuation", "EditorRemoveLines", separator(),
                                  "EditorTextFind", "EditorFindNext", "EditorFindPrevious", "EditorReplace",
                                  "CopyAllContent", "EditorWordWrap", "EditorMarkdownPreview", separator(),
                                  "EditorSaveContent"}},
    };
    // clang-format on
    return layout;
}
