<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>DamagedNotebook</name>
    <message>
        <source>备份无法复制为新的库文件:</source>
        <translation>The backup could not be copied as a new notebook file:</translation>
    </message>
    <message>
        <source>已把 %1 的备份复制为新的库文件并打开:</source>
        <translation>The backup of %1 was copied as a new notebook file and opened:</translation>
    </message>
    <message>
        <source>无法抢救这个库文件:</source>
        <translation>This notebook file could not be salvaged:</translation>
    </message>
    <message>
        <source>已把可以读取的 %1 个节点和 %2 个历史版本抢救到新的库文件并打开:</source>
        <translation>The %1 nodes and %2 history versions that could be read were salvaged into a new notebook file, which is now open:</translation>
    </message>
    <message>
        <source>无法读取的部分:</source>
        <translation>What could not be read:</translation>
    </message>
    <message>
        <source>库文件已损坏, 无法正常打开:</source>
        <translation>The notebook file is damaged and cannot be opened normally:</translation>
    </message>
    <message>
        <source>最近的完好备份: %1 (%2)</source>
        <translation>Newest sound backup: %1 (%2)</translation>
    </message>
    <message>
        <source>打开最近的完好备份</source>
        <translation>Open the newest sound backup</translation>
    </message>
    <message>
        <source>DBBackup 中没有这个库文件的完好备份</source>
        <translation>DBBackup holds no sound backup of this notebook file</translation>
    </message>
    <message>
        <source>抢救可以读取的内容</source>
        <translation>Salvage what can be read</translation>
    </message>
</context>
<context>
    <name>HtmlPage</name>
    <message>
        <source>目录</source>
        <translation>Contents</translation>
    </message>
</context>
<context>
    <name>MainWindowCommands</name>
    <message>
        <source>打开库</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>打开数据文件 _ Ctrl + O</source>
        <translation>Open a notebook file _ Ctrl + O</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>新建库</source>
        <translation>New notebook</translation>
    </message>
    <message>
        <source>打开示例库</source>
        <translation>Open the demo notebook</translation>
    </message>
    <message>
        <source>导入文件夹…</source>
        <translation>Import folder…</translation>
    </message>
    <message>
        <source>导出到文件夹…</source>
        <translation>Export to folder…</translation>
    </message>
    <message>
        <source>清除列表</source>
        <translation>Clear list</translation>
    </message>
    <message>
        <source>跳转到节点…</source>
        <translation>Go to node…</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>同级节点</source>
        <translation>Sibling</translation>
    </message>
    <message>
        <source>新建同层节点 _ Ctrl + Alt + I</source>
        <translation>New node at the same level _ Ctrl + Alt + I</translation>
    </message>
    <message>
        <source>增加同级节点</source>
        <translation>Add sibling node</translation>
    </message>
    <message>
        <source>子级节点</source>
        <translation>Child</translation>
    </message>
    <message>
        <source>新建子节点 _ Ctrl + Alt + O</source>
        <translation>New child node _ Ctrl + Alt + O</translation>
    </message>
    <message>
        <source>增加子节点</source>
        <translation>Add child node</translation>
    </message>
    <message>
        <source>节点更名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>修改所选节点 _ Ctrl + Alt + E</source>
        <translation>Change the selected node _ Ctrl + Alt + E</translation>
    </message>
    <message>
        <source>更改节点名称</source>
        <translation>Rename node</translation>
    </message>
    <message>
        <source>至回收站</source>
        <translation>To bin</translation>
    </message>
    <message>
        <source>移动节点到回收站 _ Ctrl + Alt + M</source>
        <translation>Move the node to the recycle bin _ Ctrl + Alt + M</translation>
    </message>
    <message>
        <source>移动到回收站</source>
        <translation>Move to recycle bin</translation>
    </message>
    <message>
        <source>分支移到回收站</source>
        <translation>Move branch to recycle bin</translation>
    </message>
    <message>
        <source>清空回收站</source>
        <translation>Empty recycle bin</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>历史版本…</source>
        <translation>History…</translation>
    </message>
    <message>
        <source>查找文本</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>查找 _ CTRL + F</source>
        <translation>Find _ CTRL + F</translation>
    </message>
    <message>
        <source>查找  </source>
        <translation>Find  </translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>查找下一个</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>查找上一个</source>
        <translation>Find previous</translation>
    </message>
    <message>
        <source>文本替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>替换文本 _ CTRL + R</source>
        <translation>Replace text _ CTRL + R</translation>
    </message>
    <message>
        <source>替换文本 </source>
        <translation>Replace text </translation>
    </message>
    <message>
        <source>转成英标</source>
        <translation>ASCII</translation>
    </message>
    <message>
        <source>中文标点转英文标点</source>
        <translation>Chinese punctuation to ASCII punctuation</translation>
    </message>
    <message>
        <source>去除空行</source>
        <translation>Trim</translation>
    </message>
    <message>
        <source>选择的文本去除空行</source>
        <translation>Drop the blank lines of the selection</translation>
    </message>
    <message>
        <source>编辑内容</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>修改编辑器内容 _ Ctrl + E</source>
        <translation>Edit the text _ Ctrl + E</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存编辑器内容 _ Ctrl + S</source>
        <translation>Save the text _ Ctrl + S</translation>
    </message>
    <message>
        <source>复制全部内容</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>自动换行</source>
        <translation>Wrap lines</translation>
    </message>
    <message>
        <source>键值查询 </source>
        <translation>Key codes </translation>
    </message>
    <message>
        <source>键值查询</source>
        <translation>Key codes</translation>
    </message>
    <message>
        <source>ASCII 查询 </source>
        <translation>ASCII table </translation>
    </message>
    <message>
        <source>ASCII 码查询</source>
        <translation>ASCII table</translation>
    </message>
    <message>
        <source>选项</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>增加项目后直接编辑内容</source>
        <translation>Edit new nodes at once</translation>
    </message>
    <message>
        <source>目录字号加大</source>
        <translation>Larger tree font</translation>
    </message>
    <message>
        <source>目录字号减小</source>
        <translation>Smaller tree font</translation>
    </message>
    <message>
        <source>编辑器字号加大</source>
        <translation>Larger editor font</translation>
    </message>
    <message>
        <source>编辑器字号减小</source>
        <translation>Smaller editor font</translation>
    </message>
    <message>
        <source>导入其他笔记…</source>
        <translation>Import other notes…</translation>
    </message>
    <message>
        <source>合并冲突副本…</source>
        <translation>Merge conflict copy…</translation>
    </message>
    <message>
        <source>打印…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>导出为 PDF…</source>
        <translation>Export as PDF…</translation>
    </message>
    <message>
        <source>导出为 HTML…</source>
        <translation>Export as HTML…</translation>
    </message>
    <message>
        <source>Markdown 预览</source>
        <translation>Markdown preview</translation>
    </message>
</context>
<context>
    <name>NotebookMerge</name>
    <message>
        <source>只在副本中: 添加到本库</source>
        <translation>Only in the copy: added to this notebook</translation>
    </message>
    <message>
        <source>只在本库中 (副本中已删除或本库新增): 保留</source>
        <translation>Only in this notebook (removed in the copy or added here): kept</translation>
    </message>
    <message>
        <source>改名: 保留本库的标题</source>
        <translation>Renamed: this notebook&apos;s title kept</translation>
    </message>
    <message>
        <source>在本库的回收站中, 副本中改过: 取回到副本中的位置</source>
        <translation>In this notebook&apos;s recycle bin, changed in the copy: taken back to its place in the copy</translation>
    </message>
    <message>
        <source>移动: 保留本库的位置</source>
        <translation>Moved: this notebook&apos;s place kept</translation>
    </message>
    <message>
        <source>正文在本库中改过: 保留本库的正文</source>
        <translation>Body changed in this notebook: this notebook&apos;s body kept</translation>
    </message>
    <message>
        <source>正文在副本中改过: 取副本的正文</source>
        <translation>Body changed in the copy: the copy&apos;s body taken</translation>
    </message>
    <message>
        <source>正文两边都改过: 保留本库的正文, 副本的正文存为历史版本</source>
        <translation>Body changed on both sides: this notebook&apos;s body kept, the copy&apos;s saved as a history version</translation>
    </message>
    <message>
        <source>已合并冲突副本: %1</source>
        <translation>Conflict copy merged: %1</translation>
    </message>
    <message>
        <source>合并前的备份: %1</source>
        <translation>Backup made before the merge: %1</translation>
    </message>
    <message>
        <source>冲突副本已移到: %1</source>
        <translation>The conflict copy was moved to: %1</translation>
    </message>
    <message>
        <source>冲突副本未能移走: %1</source>
        <translation>The conflict copy could not be moved away: %1</translation>
    </message>
    <message>
        <source>从副本添加的节点 (%1):</source>
        <translation>Nodes added from the copy (%1):</translation>
    </message>
    <message>
        <source>取副本正文的节点 (%1):</source>
        <translation>Nodes that took the copy&apos;s body (%1):</translation>
    </message>
    <message>
        <source>[两边都改过] 保留本库的正文, 副本的正文存为历史版本 (%1):</source>
        <translation>[Changed on both sides] this notebook&apos;s body kept, the copy&apos;s saved as a history version (%1):</translation>
    </message>
    <message>
        <source>从回收站取回的节点 (%1):</source>
        <translation>Nodes taken back out of the recycle bin (%1):</translation>
    </message>
    <message>
        <source>保留本库正文的节点 (%1):</source>
        <translation>Nodes that kept this notebook&apos;s body (%1):</translation>
    </message>
    <message>
        <source>副本中没有, 保留的节点 (%1):</source>
        <translation>Nodes not in the copy, kept (%1):</translation>
    </message>
    <message>
        <source>标题或位置不同, 保留本库的 (%1):</source>
        <translation>Different title or place, this notebook&apos;s kept (%1):</translation>
    </message>
    <message>
        <source>合并改动了 %1 行而不是一行: 这一行已不在笔记本文件中</source>
        <translation>The merge changed %1 rows instead of one: the row is no longer in the notebook file</translation>
    </message>
</context>
<context>
    <name>NotebookSalvage</name>
    <message>
        <source>%1: 行号 %2 的行无法读取</source>
        <translation>%1: the row with row id %2 could not be read</translation>
    </message>
    <message>
        <source>%1: 没有一行可以读取</source>
        <translation>%1: no row could be read</translation>
    </message>
    <message>
        <source>%1: 行号 %2 及以下的行无法读取</source>
        <translation>%1: the rows with row id %2 and below could not be read</translation>
    </message>
    <message>
        <source>%1: 行号 %2 及以上的行无法读取</source>
        <translation>%1: the rows with row id %2 and above could not be read</translation>
    </message>
    <message>
        <source>%1: 行号 %2 到 %3 之间的行无法读取</source>
        <translation>%1: the rows with row ids from %2 to %3 could not be read</translation>
    </message>
</context>
<context>
    <name>NotebookService</name>
    <message>
        <source>语句改动了 %1 行而不是一行: 这一行已不在笔记本文件中</source>
        <translation>The statement changed %1 rows instead of one: the row is no longer in the notebook file</translation>
    </message>
    <message>
        <source>父节点 (第 %1 行) 已不在笔记本文件中</source>
        <translation>The parent row %1 is no longer in the notebook file</translation>
    </message>
    <message>
        <source>在笔记本文件中, 这个节点是回收站或在回收站中</source>
        <translation>The node is the recycle bin or lies in it in the notebook file</translation>
    </message>
    <message>
        <source>在笔记本文件中, 回收站在这个节点之下</source>
        <translation>The recycle bin lies below the node in the notebook file</translation>
    </message>
    <message>
        <source>节点 &quot;%1&quot; 不直接在回收站中, 没有写入任何内容</source>
        <translation>The node &quot;%1&quot; does not lie directly in the recycle bin. Nothing was written</translation>
    </message>
    <message>
        <source>在笔记本文件中, 目标在拖动的节点之下</source>
        <translation>The target lies below the dragged node in the notebook file</translation>
    </message>
    <message>
        <source>在笔记本文件中, 目标在回收站中</source>
        <translation>The target lies in the recycle bin in the notebook file</translation>
    </message>
    <message>
        <source>在笔记本文件中, 这个节点在回收站中, 回收站不接受新节点, 没有写入任何内容</source>
        <translation>The node lies in the recycle bin in the notebook file, which takes no new nodes. Nothing was written</translation>
    </message>
    <message>
        <source>笔记本文件已被其他程序替换 (另一个文件放到了它的路径上), 现在打开的是那个文件, 没有写入任何内容: 请在现在打开的文件的目录中重新选择节点</source>
        <translation>The notebook file was replaced by another program, which put another file at its path; that file has been opened instead. Nothing was written: choose the node again in the tree of the file now open</translation>
    </message>
    <message>
        <source>节点 &quot;%1&quot; 已不在笔记本文件中 (其他程序删除了第 %2 行), 没有写入任何内容</source>
        <translation>The node &quot;%1&quot; is no longer in the notebook file (another program deleted row %2). Nothing was written</translation>
    </message>
    <message>
        <source>笔记本文件的第 %1 行已不是目录中显示的节点 &quot;%2&quot; (其他程序改动了它: 现在是第 %4 行之下的 &quot;%3&quot;), 没有写入任何内容</source>
        <translation>Row %1 of the notebook file is no longer the node &quot;%2&quot; shown in the tree (another program changed it: it is now &quot;%3&quot; below row %4). Nothing was written</translation>
    </message>
    <message>
        <source>第 %1 行 (&quot;%2&quot;) 不是回收站, 没有写入任何内容</source>
        <translation>Row %1 (&quot;%2&quot;) is not the recycle bin. Nothing was written</translation>
    </message>
</context>
<context>
    <name>NotesImport</name>
    <message>
        <source>不是可以读取的 CherryTree 文件: %1<byte value="xd"/>
%2</source>
        <translation>Not a CherryTree file that can be read: %1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>富文本, 格式已去掉, 只保留文字</source>
        <translation>rich text: the formatting was dropped, only the text kept</translation>
    </message>
    <message>
        <source>语言 %1 没有对应的语法, 作为 Text 导入</source>
        <translation>language %1 has no matching syntax; imported as Text</translation>
    </message>
    <message>
        <source>%1 个图片或附件未导入</source>
        <translation>%1 pictures or attachments not imported</translation>
    </message>
    <message>
        <source>%1 个表格未导入</source>
        <translation>%1 tables not imported</translation>
    </message>
    <message>
        <source>%1 个代码框未导入</source>
        <translation>%1 code boxes not imported</translation>
    </message>
    <message>
        <source>无法读取 %1: %2</source>
        <translation>cannot read %1: %2</translation>
    </message>
    <message>
        <source>没有 cherrytree 根元素</source>
        <translation>no cherrytree root element</translation>
    </message>
    <message>
        <source>未知的内容 &lt;%1&gt; 未导入</source>
        <translation>unknown content &lt;%1&gt; not imported</translation>
    </message>
    <message>
        <source>第 %1 行第 %2 列: %3</source>
        <translation>line %1, column %2: %3</translation>
    </message>
    <message>
        <source>%1 是有密码保护的 CherryTree 文件 (.ctz / .ctx), 不能导入。<byte value="xd"/>
请先在 CherryTree 中把它另存为不加密的 .ctb 或 .ctd 文件。</source>
        <translation>%1 is a password-protected CherryTree file (.ctz / .ctx) and cannot be imported.<byte value="xd"/>
Save it in CherryTree as an unencrypted .ctb or .ctd file first.</translation>
    </message>
    <message>
        <source>%1 不是 CherryTree 文件 (.ctb / .ctd), 也不是含有 notebook.zim 的 Zim 笔记文件夹。</source>
        <translation>%1 is neither a CherryTree file (.ctb / .ctd) nor a Zim notebook folder holding notebook.zim.</translation>
    </message>
    <message>
        <source>无法读取: %1</source>
        <translation>cannot read: %1</translation>
    </message>
    <message>
        <source>不是 UTF-8 编码的文本, 正文未导入</source>
        <translation>not UTF-8 text; the body was not imported</translation>
    </message>
    <message>
        <source>无法读取文件夹 %1: %2</source>
        <translation>cannot read folder %1: %2</translation>
    </message>
    <message>
        <source>文件名不是 UTF-8 编码: %1</source>
        <translation>file name is not UTF-8: %1</translation>
    </message>
    <message>
        <source>指向文件夹的链接 %1 未导入</source>
        <translation>link to a folder %1 not imported</translation>
    </message>
    <message>
        <source>附件 %1 未导入</source>
        <translation>attachment %1 not imported</translation>
    </message>
</context>
<context>
    <name>ProfileFolder</name>
    <message>
        <source>%1 已经存在</source>
        <translation>%1 exists already</translation>
    </message>
    <message>
        <source>%1 留在原处</source>
        <translation>%1 stays where it is</translation>
    </message>
    <message>
        <source>无法创建文件夹 %1</source>
        <translation>cannot create folder %1</translation>
    </message>
    <message>
        <source>mintpage: 无法将配置从 %1 移到 %2: %3
mintpage: 继续使用 %1</source>
        <translation>mintpage: cannot move the profile from %1 to %2: %3
mintpage: going on with %1</translation>
    </message>
    <message>
        <source>mintpage: 已将配置从 %1 移到 %2 (%3)</source>
        <translation>mintpage: moved the profile from %1 to %2 (%3)</translation>
    </message>
    <message>
        <source>mintpage: 无法把保存的示例库路径改为 %1: %2</source>
        <translation>mintpage: cannot change the stored demo notebook path to %1: %2</translation>
    </message>
</context>
<context>
    <name>QtPrompter</name>
    <message>
        <source>复制列表</source>
        <translation>Copy list</translation>
    </message>
</context>
<context>
    <name>SectionPrinter</name>
    <message>
        <source>第 %1 页</source>
        <translation>Page %1</translation>
    </message>
</context>
<context>
    <name>SqlConnection</name>
    <message>
        <source>笔记本文件 %1 在这个命令运行时被其他程序替换了: 现在那里的文件中没有写入它的任何内容</source>
        <translation>The notebook file %1 was replaced by another program while this command ran: nothing of it was written to the file now there</translation>
    </message>
</context>
<context>
    <name>Storage</name>
    <message>
        <source>节点不存在: %1</source>
        <translation>Node does not exist: %1</translation>
    </message>
    <message>
        <source>文件夹不存在: %1</source>
        <translation>Folder does not exist: %1</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>文件大于 16 MB</source>
        <translation>file larger than 16 MB</translation>
    </message>
    <message>
        <source>无法创建文件夹: %1</source>
        <translation>Cannot create folder: %1</translation>
    </message>
    <message>
        <source>无法写入文件: %1 (%2)</source>
        <translation>Cannot write file: %1 (%2)</translation>
    </message>
    <message>
        <source>无法写入: %1 (%2)</source>
        <translation>Cannot write: %1 (%2)</translation>
    </message>
    <message>
        <source>无法写入: %1</source>
        <translation>Cannot write: %1</translation>
    </message>
    <message>
        <source>文件名不是 UTF-8 编码</source>
        <translation>file name is not UTF-8</translation>
    </message>
    <message>
        <source>指向文件夹的链接</source>
        <translation>link to a folder</translation>
    </message>
    <message>
        <source>无法读取: %1</source>
        <translation>cannot read: %1</translation>
    </message>
    <message>
        <source>二进制文件</source>
        <translation>binary file</translation>
    </message>
    <message>
        <source>不是 UTF-8 编码的文本</source>
        <translation>not UTF-8 text</translation>
    </message>
    <message>
        <source>路径超过系统的长度限制</source>
        <translation>path longer than the system allows</translation>
    </message>
    <message>
        <source>无法读取文件夹</source>
        <translation>cannot read the folder</translation>
    </message>
    <message>
        <source>无法读取</source>
        <translation>cannot read</translation>
    </message>
    <message>
        <source>文件已存在: %1</source>
        <translation>File already exists: %1</translation>
    </message>
    <message>
        <source>没有指定文件名</source>
        <translation>No file name given</translation>
    </message>
    <message>
        <source>在创建应用程序的参数时发生了错误. </source>
        <translation>An error occurred while creating the program&apos;s settings. </translation>
    </message>
    <message>
        <source>在创建应用程序的窗口和字体颜色时发生了错误. </source>
        <translation>An error occurred while creating the program&apos;s window and font colours. </translation>
    </message>
    <message>
        <source>在创建 Pascal 语言的语法颜色和编辑器颜色的参数时发生了错误. </source>
        <translation>An error occurred while creating the Pascal syntax colours and the editor colours. </translation>
    </message>
    <message>
        <source>在创建 Java 语言的语法颜色的参数时发生了错误. </source>
        <translation>An error occurred while creating the Java syntax colours. </translation>
    </message>
</context>
<context>
    <name>TConflictCopyCommands</name>
    <message>
        <source>笔记本旁有同步工具留下的冲突副本 (两台机器分别改过这个笔记本):<byte value="xd"/>
%1<byte value="xd"/>
可以逐个节点合并到本库, 副本随后移到 DBBackup.</source>
        <translation>A sync tool left a conflict copy beside the notebook (two machines changed this notebook):<byte value="xd"/>
%1<byte value="xd"/>
It can be merged into this notebook node by node; the copy then moves to DBBackup.</translation>
    </message>
    <message>
        <source>合并冲突副本…</source>
        <translation>Merge conflict copy…</translation>
    </message>
    <message>
        <source>以后再说</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>读取冲突副本时发生了错误, 没有合并任何内容</source>
        <translation>The conflict copy could not be read; nothing was merged</translation>
    </message>
    <message>
        <source>合并冲突副本时发生了错误, 没有合并任何内容</source>
        <translation>The conflict copy could not be merged; nothing was merged</translation>
    </message>
</context>
<context>
    <name>TConflictMergeDialog</name>
    <message>
        <source>共 %1 个节点不同: 副本中新增 %2, 只在本库中 %3, 正文两边都改过 %4</source>
        <translation>%1 nodes differ: %2 new in the copy, %3 only in this notebook, %4 bodies changed on both sides</translation>
    </message>
    <message>
        <source>合并冲突副本 - %1</source>
        <translation>Merge conflict copy - %1</translation>
    </message>
    <message>
        <source>本库中的节点</source>
        <translation>Node in this notebook</translation>
    </message>
    <message>
        <source>副本中的节点</source>
        <translation>Node in the copy</translation>
    </message>
    <message>
        <source>不同之处与合并的做法</source>
        <translation>What differs and how it is merged</translation>
    </message>
    <message>
        <source>本库的正文</source>
        <translation>Body in this notebook</translation>
    </message>
    <message>
        <source>副本的正文</source>
        <translation>Body in the copy</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>先把本库备份到 DBBackup, 再把副本的改动写入本库; 副本随后移到 DBBackup</source>
        <translation>Back this notebook up to DBBackup first, then write the copy&apos;s changes into it; the copy then moves to DBBackup</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>读取正文时发生错误
</source>
        <translation>The body could not be read
</translation>
    </message>
</context>
<context>
    <name>TFraSynEditor</name>
    <message>
        <source> 保存 Markdown 预览的选择时发生了错误 </source>
        <translation> The Markdown preview choice could not be stored </translation>
    </message>
    <message>
        <source>编辑器处于只读状态中</source>
        <translation>The editor is read-only</translation>
    </message>
    <message>
        <source> 请在编辑器中选择含有空行的内容 </source>
        <translation>Select text containing blank lines in the editor first</translation>
    </message>
    <message>
        <source>没有找到需要进行替换的文本内容 &lt;</source>
        <translation>The text to replace was not found &lt;</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>需要查找的文本内容</source>
        <translation>Text to find</translation>
    </message>
    <message>
        <source>替换文本</source>
        <translation>Replace Text</translation>
    </message>
    <message>
        <source>未找到 </source>
        <translation>Not found: </translation>
    </message>
    <message>
        <source> 共替换了 %1 处 </source>
        <translation>Replaced %1 occurrence(s)</translation>
    </message>
    <message>
        <source> 请先在左侧目录列表中选择一条项目 </source>
        <translation>Select an item in the tree on the left first</translation>
    </message>
    <message>
        <source>文档回收站 节点不可编辑 </source>
        <translation>The recycle bin cannot be edited</translation>
    </message>
    <message>
        <source> 选择一个文档语法 </source>
        <translation>Choose a syntax for the document</translation>
    </message>
    <message>
        <source> 对编辑器中修改后的内容进行保存时发生了错误 </source>
        <translation>An error occurred while saving the changed text of the editor </translation>
    </message>
    <message>
        <source> 编辑器中显示的不是所选节点的内容, 请重新选择该节点后再编辑 </source>
        <translation>The editor is not showing the selected node&apos;s text; select the node again, then edit</translation>
    </message>
    <message>
        <source>内容所属的节点已不在笔记本文件中 (文件可能已被其他程序替换), 内容没有保存, 仍在编辑器中; 可以用「复制全部内容」取出</source>
        <translation>The node this text belongs to is no longer in the notebook file (another program may have replaced the file); the text was not saved and is still in the editor; use “Copy all” to take it out</translation>
    </message>
    <message>
        <source>笔记本文件中这个位置已是另一个节点 (文件可能已被其他程序替换), 内容没有保存, 仍在编辑器中; 可以用「复制全部内容」取出</source>
        <translation>This place in the notebook file now holds another node (another program may have replaced the file); the text was not saved and is still in the editor; use “Copy all” to take it out</translation>
    </message>
    <message>
        <source>编辑器中的内容所属的节点已不在笔记本文件中, 内容无法保存。<byte value="xd"/>
不保存就关闭, 这些内容将丢失; 取消后可以先复制内容</source>
        <translation>The node the editor&apos;s text belongs to is no longer in the notebook file; the text cannot be saved.<byte value="xd"/>
Closing without saving loses this text; cancel to copy it first</translation>
    </message>
    <message>
        <source>编辑器中的内容没有保存到笔记本文件中。<byte value="xd"/>
不保存就关闭, 这些内容将丢失; 取消后可以先复制内容</source>
        <translation>The editor&apos;s text has not been saved to the notebook file.<byte value="xd"/>
Closing without saving loses this text; cancel to copy it first</translation>
    </message>
    <message>
        <source>编辑器中的内容不是从笔记本的节点读出的, 没有可以保存到的位置</source>
        <translation>The editor&apos;s text was not read from a node of the notebook, so there is nowhere to save it</translation>
    </message>
    <message>
        <source>这个节点的内容在打开之后已被其他程序修改。<byte value="xd"/>
覆盖: 用编辑器中的内容覆盖它; 取消: 不保存, 继续编辑</source>
        <translation>Another program changed this node&apos;s text after it was opened.<byte value="xd"/>
Overwrite: replace it with the editor&apos;s text; Cancel: do not save, keep editing</translation>
    </message>
    <message>
        <source>目录结构:  </source>
        <translation>Path:  </translation>
    </message>
    <message>
        <source>按 Ctrl+E 或点击「编辑内容」开始编辑</source>
        <translation>Press Ctrl+E or click “Edit” to start editing</translation>
    </message>
    <message>
        <source>节点内容</source>
        <translation>Node text</translation>
    </message>
    <message>
        <source>同名节点</source>
        <translation>Nodes with the same title</translation>
    </message>
    <message>
        <source> 保存自动换行的选择时发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred while saving the word wrap choice<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>覆盖</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>不保存, 关闭</source>
        <translation>Close Without Saving</translation>
    </message>
    <message>
        <source>Markdown 预览</source>
        <translation>Markdown preview</translation>
    </message>
</context>
<context>
    <name>TGettingAroundCommands</name>
    <message>
        <source>最近打开</source>
        <translation>Recent notebooks</translation>
    </message>
    <message>
        <source>读取节点名称时发生了错误 <byte value="xd"/>
</source>
        <translation>The node titles could not be read <byte value="xd"/>
</translation>
    </message>
    <message>
        <source>查找节点的位置时发生了错误 <byte value="xd"/>
</source>
        <translation>The node could not be found in the tree <byte value="xd"/>
</translation>
    </message>
    <message>
        <source>这个节点已不在笔记本中 </source>
        <translation>This node is no longer in the notebook </translation>
    </message>
    <message>
        <source>清除最近打开的库时发生了错误 <byte value="xd"/>
</source>
        <translation>The list of recent notebooks could not be cleared <byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>TMarkdownPreview</name>
    <message>
        <source>正文有 %1 KB, 超过 %2 KB, 不显示预览</source>
        <translation>The body has %1 KB, more than %2 KB: it is not previewed</translation>
    </message>
</context>
<context>
    <name>TNodeHistoryCommand</name>
    <message>
        <source> 读取历史版本时发生错误 <byte value="xd"/>
</source>
        <translation> The history could not be read <byte value="xd"/>
</translation>
    </message>
    <message>
        <source> 此节点还没有历史版本: 每次保存改变了内容, 保存前的内容就成为一个历史版本 </source>
        <translation> This node has no history yet: each save that changes the text keeps the text before it as a version </translation>
    </message>
</context>
<context>
    <name>TNodeHistoryDialog</name>
    <message>
        <source>历史版本 - </source>
        <translation>History - </translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>第一行</source>
        <translation>First line</translation>
    </message>
    <message>
        <source>所选版本</source>
        <translation>Selected version</translation>
    </message>
    <message>
        <source>当前内容</source>
        <translation>Current text</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>把所选版本放入编辑器 (编辑状态); 保存后当前内容成为一个历史版本</source>
        <translation>Put the selected version into the editor (editing); once saved, the current text becomes a version</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>读取历史版本时发生错误
</source>
        <translation>The history could not be read
</translation>
    </message>
    <message>
        <source>所选版本 (%1, %2)</source>
        <translation>Selected version (%1, %2)</translation>
    </message>
</context>
<context>
    <name>TNotebookFileCommands</name>
    <message>
        <source>导入文件夹</source>
        <translation>Import folder</translation>
    </message>
    <message>
        <source>导出到文件夹</source>
        <translation>Export to folder</translation>
    </message>
    <message>
        <source>导入了 %1 个节点。</source>
        <translation>Imported %1 nodes.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
跳过了 %1 个文件:</source>
        <translation><byte value="xd"/>
Skipped %1 files:</translation>
    </message>
    <message>
        <source>请先打开或新建一个库.</source>
        <translation>Open or create a notebook first.</translation>
    </message>
    <message>
        <source>新建库</source>
        <translation>New notebook</translation>
    </message>
    <message>
        <source>文件已经存在:<byte value="xd"/>
%1<byte value="xd"/>
要打开这个文件吗?</source>
        <translation>The file exists already:<byte value="xd"/>
%1<byte value="xd"/>
Open this file?</translation>
    </message>
    <message>
        <source>新建库文件时发生了错误<byte value="xd"/>
</source>
        <translation>The notebook file could not be created<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>找不到示例库文件 DEMO.db</source>
        <translation>The demo notebook file DEMO.db was not found</translation>
    </message>
    <message>
        <source>正在导入…</source>
        <translation>Importing…</translation>
    </message>
    <message>
        <source>导入文件夹时发生了错误, 没有导入任何内容<byte value="xd"/>
</source>
        <translation>The folder could not be imported; nothing was imported<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>已导出到:<byte value="xd"/>
</source>
        <translation>Exported to:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>导出时发生了错误<byte value="xd"/>
</source>
        <translation>The export failed<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>导入其他笔记</source>
        <translation>Import other notes</translation>
    </message>
    <message>
        <source>CherryTree, Zim</source>
        <translation>CherryTree, Zim</translation>
    </message>
    <message>
        <source>导入笔记时发生了错误, 没有导入任何内容</source>
        <translation>The notes could not be imported; nothing was imported</translation>
    </message>
    <message>
        <source>未导入或有改动的内容 %1 项:</source>
        <translation>%1 items not imported or changed:</translation>
    </message>
    <message>
        <source>要把文件夹 %1 导入为节点 %2 的子节点吗?</source>
        <translation>Import the folder %1 as a child of the node %2?</translation>
    </message>
    <message>
        <source>要把文件夹 %1 导入为顶层的分支吗?</source>
        <translation>Import the folder %1 as a top-level branch?</translation>
    </message>
</context>
<context>
    <name>TNotebookStartHint</name>
    <message>
        <source>还没有打开库。
新建一个库，或先看看示例库；
也可以用工具栏的“打开库”打开已有的库文件。</source>
        <translation>No notebook is open yet.
Create a new notebook, or have a look at the demo notebook;
or open an existing notebook file with the toolbar&apos;s &quot;Open&quot;.</translation>
    </message>
    <message>
        <source>新建库</source>
        <translation>New notebook</translation>
    </message>
    <message>
        <source>打开示例库</source>
        <translation>Open the demo notebook</translation>
    </message>
</context>
<context>
    <name>TNotebookTreePage</name>
    <message>
        <source>在判断数据库中是否存在根节点 &lt;文档回收站&gt; 时发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred while checking whether the notebook has the recycle bin root node<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>在数据库中增加 &lt;文档回收站节点&gt; 时发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred while adding the recycle bin node to the notebook<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>在数据库中查找所有的根节点时发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred while looking up the notebook&apos;s root nodes<byte value="xd"/>
</translation>
    </message>
    <message>
        <source> 发生了其它错误 </source>
        <translation>Another error occurred </translation>
    </message>
    <message>
        <source> 笔记本文件中的 MINTPAGE_NODE_HISTORY 不是本程序的历史版本表: 保存这个笔记本时不保留历史版本, 该表保持原样 </source>
        <translation>The MINTPAGE_NODE_HISTORY table in the notebook file is not this program&apos;s history table: saves to this notebook keep no history, and the table is left as it is</translation>
    </message>
    <message>
        <source> 新增 根项目 时发生错误,没有保存成功 </source>
        <translation>An error occurred while adding a top-level item; nothing was saved </translation>
    </message>
    <message>
        <source> 查询 新增根项目 自动递增编号 时发生错误 </source>
        <translation>An error occurred while reading the new top-level item&apos;s number </translation>
    </message>
    <message>
        <source> 新增 子项目 时发生错误,没有保存成功 </source>
        <translation>An error occurred while adding an item; nothing was saved </translation>
    </message>
    <message>
        <source> 查询 新增子项目 自动递增编号 时发生错误 </source>
        <translation>An error occurred while reading the new item&apos;s number </translation>
    </message>
    <message>
        <source> 新增 子节点 时发生错误,没有保存成功 </source>
        <translation>An error occurred while adding a child node; nothing was saved </translation>
    </message>
    <message>
        <source> 更新子节点的父节点的 ISDIR 字段时发生错误 </source>
        <translation>An error occurred while updating the ISDIR field of the child node&apos;s parent </translation>
    </message>
    <message>
        <source> 移动节点到 文档回收站 时发生错误 </source>
        <translation>An error occurred while moving the node to the recycle bin </translation>
    </message>
    <message>
        <source> 更新 文档回收站 节点为目录节点时发生错误 </source>
        <translation>An error occurred while making the recycle bin a folder node </translation>
    </message>
    <message>
        <source> 移动节点到 文档回收站 后, <byte value="xd"/>
 更改父节点为文档类型时发生错误 </source>
        <translation>After the node was moved to the recycle bin,<byte value="xd"/>
an error occurred while making its parent a document node </translation>
    </message>
    <message>
        <source> 移动分支到 文档回收站 时发生错误 </source>
        <translation>An error occurred while moving the branch to the recycle bin </translation>
    </message>
    <message>
        <source> 清空回收站时删除节点的历史版本时发生错误, 没有删除任何节点 </source>
        <translation>An error occurred while deleting the nodes&apos; history when emptying the recycle bin; no node was deleted </translation>
    </message>
    <message>
        <source> 清空回收站时删除节点时发生错误, 没有删除任何节点 </source>
        <translation>An error occurred while deleting nodes when emptying the recycle bin; no node was deleted </translation>
    </message>
    <message>
        <source> 清空回收站时更新 文档回收站 节点为文档类型时发生错误, 没有删除任何节点 </source>
        <translation>An error occurred while making the recycle bin a document node when emptying it; no node was deleted </translation>
    </message>
    <message>
        <source> 清空回收站时提交删除发生错误, 没有删除任何节点 </source>
        <translation>An error occurred while committing the deletion when emptying the recycle bin; no node was deleted </translation>
    </message>
    <message>
        <source> 清空回收站时发生错误, 没有删除任何节点 </source>
        <translation>An error occurred while emptying the recycle bin; no node was deleted </translation>
    </message>
    <message>
        <source> %1 已经存在 </source>
        <translation>%1 already exists</translation>
    </message>
    <message>
        <source>新增同层次节点</source>
        <translation>New Sibling Node</translation>
    </message>
    <message>
        <source>同层次节点名称</source>
        <translation>Sibling node name</translation>
    </message>
    <message>
        <source>新增子节点</source>
        <translation>New Child Node</translation>
    </message>
    <message>
        <source>子节点名称</source>
        <translation>Child node name</translation>
    </message>
    <message>
        <source>更改节点名称</source>
        <translation>Rename Node</translation>
    </message>
    <message>
        <source>请输入</source>
        <translation>Enter a name</translation>
    </message>
    <message>
        <source> 更改节点名称时发生错误 </source>
        <translation>An error occurred while renaming the node </translation>
    </message>
    <message>
        <source> 统计分支中的节点数时发生错误, 分支没有移动 <byte value="xd"/>
</source>
        <translation>An error occurred while counting the nodes of the branch; the branch was not moved<byte value="xd"/>
</translation>
    </message>
    <message>
        <source> 确定要将当前所选节点项目移动到 文档回收站 中吗 </source>
        <translation>Move the selected node to the recycle bin?</translation>
    </message>
    <message>
        <source> 确定要将分支 &quot;%1&quot; (共 %2 个节点) 移动到 文档回收站 中吗 </source>
        <translation>Move the branch &quot;%1&quot; (%2 nodes) to the recycle bin?</translation>
    </message>
    <message>
        <source> 从 文档回收站 还原节点时发生错误, 节点没有移动 </source>
        <translation>An error occurred while restoring the node from the recycle bin; the node was not moved </translation>
    </message>
    <message>
        <source> 没有记录 &quot;%1&quot; 原来所在的位置, 已还原到顶层 </source>
        <translation>The former place of &quot;%1&quot; was not recorded; it was restored to the top level</translation>
    </message>
    <message>
        <source> &quot;%1&quot; 原来的上级节点 &quot;%2&quot; 已不在库中, 已还原到顶层 </source>
        <translation>The former parent &quot;%2&quot; of &quot;%1&quot; is no longer in the notebook; it was restored to the top level</translation>
    </message>
    <message>
        <source> &quot;%1&quot; 原来的上级节点 &quot;%2&quot; 也在 文档回收站 中, 已还原到顶层 </source>
        <translation>The former parent &quot;%2&quot; of &quot;%1&quot; is in the recycle bin too; it was restored to the top level</translation>
    </message>
    <message>
        <source> 统计 文档回收站 中的节点数时发生错误, 没有删除任何节点 <byte value="xd"/>
</source>
        <translation>An error occurred while counting the nodes in the recycle bin; no node was deleted<byte value="xd"/>
</translation>
    </message>
    <message>
        <source> 文档回收站 中没有节点 </source>
        <translation>The recycle bin is empty</translation>
    </message>
    <message>
        <source> 清空 文档回收站 之前备份库文件时发生错误, 没有删除任何节点 <byte value="xd"/>
</source>
        <translation>An error occurred while backing up the notebook file before emptying the recycle bin; no node was deleted<byte value="xd"/>
</translation>
    </message>
    <message>
        <source> 确定要清空 文档回收站 吗 <byte value="xd"/>
<byte value="xd"/>
 其中的 %1 个节点及其历史版本将从库文件中永久删除, 此操作无法撤销. <byte value="xd"/>
 删除前的库文件已备份为 %2 (库文件旁的 DBBackup 文件夹), 可从中找回. </source>
        <translation>Empty the recycle bin?<byte value="xd"/>
<byte value="xd"/>
Nodes in it: %1. They and their history will be deleted from the notebook file for good; this cannot be undone.<byte value="xd"/>
The notebook file as it was before has been backed up as %2 (in the DBBackup folder beside the notebook file); they can be recovered from it.</translation>
    </message>
    <message>
        <source> 把节点 %1 移动到 %2 时发生错误, 保存失败 %3</source>
        <translation>An error occurred while moving the node %1 to %2; nothing was saved %3</translation>
    </message>
    <message>
        <source>笔记本目录树</source>
        <translation>Notebook tree</translation>
    </message>
    <message>
        <source>目录结构:  </source>
        <translation>Path:  </translation>
    </message>
    <message>
        <source> 在转换节点查找相关内容时发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred while reading the node&apos;s text<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>TOutputChoiceDialog</name>
    <message>
        <source>范围</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>只有这个节点</source>
        <translation>This node only</translation>
    </message>
    <message>
        <source>这个节点和它下面的所有节点</source>
        <translation>This node and every node below it</translation>
    </message>
    <message>
        <source>打印行号</source>
        <translation>Print line numbers</translation>
    </message>
</context>
<context>
    <name>TPrintExportCommands</name>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>导出为 PDF</source>
        <translation>Export as PDF</translation>
    </message>
    <message>
        <source>导出为 HTML</source>
        <translation>Export as HTML</translation>
    </message>
    <message>
        <source>文件已存在, 要替换它吗?</source>
        <translation>The file exists already. Replace it?</translation>
    </message>
    <message>
        <source>打印时发生了错误</source>
        <translation>Printing failed</translation>
    </message>
    <message>
        <source>已导出 %1 页到:</source>
        <translation>Exported %1 pages to:</translation>
    </message>
    <message>
        <source>导出时发生了错误</source>
        <translation>The export failed</translation>
    </message>
    <message>
        <source>已导出到:</source>
        <translation>Exported to:</translation>
    </message>
</context>
<context>
    <name>TSearchHitsModel</name>
    <message>
        <source>  (共 %1 个节点)</source>
        <translation>  (%1 nodes)</translation>
    </message>
</context>
<context>
    <name>TSearchPage</name>
    <message>
        <source>目录结构:  </source>
        <translation>Path:  </translation>
    </message>
    <message>
        <source>搜索范围</source>
        <translation>Search in</translation>
    </message>
    <message>
        <source>搜索文本</source>
        <translation>Search text</translation>
    </message>
    <message>
        <source>清除编辑框中的内容</source>
        <translation>Clear the search text</translation>
    </message>
    <message>
        <source>搜索进度</source>
        <translation>Search progress</translation>
    </message>
    <message>
        <source>搜索结果</source>
        <translation>Search results</translation>
    </message>
    <message>
        <source> 请先打开一个数据库文件 </source>
        <translation>Open a notebook file first</translation>
    </message>
    <message>
        <source> 查询树视图中类型是&lt;目录&gt;的项目文本的(相同记录)的数量时发生错误 <byte value="xd"/>
</source>
        <translation>An error occurred while counting the nodes with this title<byte value="xd"/>
</translation>
    </message>
    <message>
        <source> 查询树视图中类型是&lt;内容&gt;的项目的内容时发生错误 <byte value="xd"/>
</source>
        <translation>An error occurred while reading the text of this hit<byte value="xd"/>
</translation>
    </message>
    <message>
        <source> 查询树视图中项目的内容时发生了其它的错误 <byte value="xd"/>
</source>
        <translation>Another error occurred while reading the text of this hit<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>Titles</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>TUpDown</name>
    <message>
        <source>加大</source>
        <translation>Larger</translation>
    </message>
    <message>
        <source>减小</source>
        <translation>Smaller</translation>
    </message>
</context>
<context>
    <name>Tdm</name>
    <message>
        <source> 无法打开应用程序的参数数据库文件 %1<byte value="xd"/>
%2</source>
        <translation>Cannot open the program&apos;s settings database file %1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source> 读取 AppParams 数据表中的参数时发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred while reading the settings in the AppParams table<byte value="xd"/>
</translation>
    </message>
    <message>
        <source> 读取 Pascal 数据表中的参数时发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred while reading the settings in the Pascal table<byte value="xd"/>
</translation>
    </message>
    <message>
        <source> 在 Tdm.__BL_ReadParamsFillPropertyValue 例程中发生了其它错误 <byte value="xd"/>
</source>
        <translation>Another error occurred while reading the settings<byte value="xd"/>
</translation>
    </message>
    <message>
        <source> 判断 %1 数据表中 %2 记录是否存在时发生了错误 <byte value="xd"/>
%3</source>
        <translation>An error occurred while checking whether the %1 table has the row %2<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <source> 在 %1 数据表中插入 %2 记录时发生了错误 <byte value="xd"/>
%3</source>
        <translation>An error occurred while adding the row %2 to the %1 table<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <source> 在应用程序退出之前保存参数时发生了错误. </source>
        <translation>An error occurred while saving the settings before the program quit.</translation>
    </message>
</context>
<context>
    <name>TfraDialogOptionEditor</name>
    <message>
        <source>其它</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Case Label</source>
        <translation>Case Label</translation>
    </message>
    <message>
        <source>IDE 指令</source>
        <translation>IDE Directive</translation>
    </message>
    <message>
        <source>例程命名</source>
        <translation>Routine Header</translation>
    </message>
    <message>
        <source>保留字</source>
        <translation>Reserved Word</translation>
    </message>
    <message>
        <source>标识符</source>
        <translation>Identifier</translation>
    </message>
    <message>
        <source>符号</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>汇编</source>
        <translation>Assembler</translation>
    </message>
    <message>
        <source>空格</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>指令</source>
        <translation>Directive</translation>
    </message>
    <message>
        <source>注释</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>字符串</source>
        <translation>String</translation>
    </message>
    <message>
        <source>语言名称:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>语法颜色:</source>
        <translation>Syntax colours:</translation>
    </message>
    <message>
        <source>另存为新的样式</source>
        <translation>Save as a new style</translation>
    </message>
    <message>
        <source>保存到当前样式中</source>
        <translation>Save to the current style</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>语言名称</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>语法颜色</source>
        <translation>Syntax colours</translation>
    </message>
    <message>
        <source>语法元素</source>
        <translation>Syntax elements</translation>
    </message>
    <message>
        <source>无色</source>
        <translation>None</translation>
    </message>
    <message>
        <source>前景</source>
        <translation>Foreground</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>选择前景颜色</source>
        <translation>Choose foreground colour</translation>
    </message>
    <message>
        <source>恢复前景颜色</source>
        <translation>Restore foreground colour</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>透明度: </source>
        <translation>Opacity: </translation>
    </message>
    <message>
        <source>背景透明度</source>
        <translation>Background opacity</translation>
    </message>
    <message>
        <source>选择背景颜色</source>
        <translation>Choose background colour</translation>
    </message>
    <message>
        <source>恢复背景颜色</source>
        <translation>Restore background colour</translation>
    </message>
    <message>
        <source>保存更改的颜色</source>
        <translation>Save Changed Colours</translation>
    </message>
    <message>
        <source>样式预览</source>
        <translation>Style preview</translation>
    </message>
    <message>
        <source>编辑器</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>边缝</source>
        <translation>Gutter</translation>
    </message>
    <message>
        <source>只在更改时发生了错误</source>
        <translation>An error occurred while saving the changes</translation>
    </message>
    <message>
        <source>当前行高亮</source>
        <translation>Current Line</translation>
    </message>
    <message>
        <source>多选行高亮</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>括号匹配高亮</source>
        <translation>Bracket Match</translation>
    </message>
</context>
<context>
    <name>TfraDialogOptionOther</name>
    <message>
        <source>界面语言 / Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>System default</translation>
    </message>
    <message>
        <source>工具栏中按钮显示文本</source>
        <translation>Show text on toolbar buttons</translation>
    </message>
    <message>
        <source>键入时直接进入编辑</source>
        <translation>Typing starts editing</translation>
    </message>
    <message>
        <source>每个库保留最近的每日备份份数</source>
        <translation>Daily backups kept per notebook</translation>
    </message>
    <message>
        <source>全部保留</source>
        <translation>Keep all</translation>
    </message>
    <message>
        <source>关闭时复制到库文件旁 DBBackup 文件夹的每日备份, 只保留最近的这么多份; 清空回收站之前的备份另计, 也保留这么多份; 0 为全部保留</source>
        <translation>Of the daily backups copied on closing into the DBBackup folder beside the notebook file, only this many of the latest are kept; backups made before emptying the recycle bin are counted separately and kept to the same number; 0 keeps all</translation>
    </message>
</context>
<context>
    <name>TfraDialogOptionWindow</name>
    <message>
        <source>消息对话框</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>  窗口颜色设置</source>
        <translation>  Window Colours</translation>
    </message>
    <message>
        <source>默认颜色:</source>
        <translation>Default colours:</translation>
    </message>
    <message>
        <source>默认颜色</source>
        <translation>Default colours</translation>
    </message>
    <message>
        <source>另存为新的样式</source>
        <translation>Save as a new style</translation>
    </message>
    <message>
        <source>保存到当前样式中</source>
        <translation>Save to the current style</translation>
    </message>
    <message>
        <source>窗口字体颜色</source>
        <translation>Window Font Colour</translation>
    </message>
    <message>
        <source>Hex 值:</source>
        <translation>Hex value:</translation>
    </message>
    <message>
        <source>整数值:</source>
        <translation>Integer value:</translation>
    </message>
    <message>
        <source>窗口背景颜色 </source>
        <translation>Window Background Colour </translation>
    </message>
    <message>
        <source>窗口字体颜色 </source>
        <translation>Window Font Colour </translation>
    </message>
    <message>
        <source>恢复 </source>
        <translation>Restore </translation>
    </message>
    <message>
        <source>删除当前项</source>
        <translation>Delete Current Style</translation>
    </message>
    <message>
        <source>窗体颜色: </source>
        <translation>Window: </translation>
    </message>
    <message>
        <source>字体颜色: </source>
        <translation>Font: </translation>
    </message>
    <message>
        <source> 确定要从数据库中删除 %1 颜色样式名称吗? </source>
        <translation>Delete the colour style %1 from the database?</translation>
    </message>
    <message>
        <source>输入对话框</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>颜色样式名称</source>
        <translation>Colour style name</translation>
    </message>
    <message>
        <source> 输入的颜色样式的名称是程序默认保留名称, 请你更换为其它的名称 </source>
        <translation>This colour style name is reserved by the program; please choose another name</translation>
    </message>
    <message>
        <source> 输入的颜色样式名称已经存在于列表中, 按确定将会覆盖其颜色值 </source>
        <translation>A colour style of this name is already in the list; OK overwrites its colours</translation>
    </message>
    <message>
        <source> 更改的保存成功 </source>
        <translation>The changes were saved</translation>
    </message>
</context>
<context>
    <name>TfraDirAndSearch</name>
    <message>
        <source>目录</source>
        <translation>Tree</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>TfraStatusBar</name>
    <message>
        <source>全屏显示</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>目录 %1 号字</source>
        <translation>Tree %1 pt</translation>
    </message>
    <message>
        <source>编辑器 %1 号字</source>
        <translation>Editor %1 pt</translation>
    </message>
    <message>
        <source> 窗体缩放比例改变后更新记录回数据库时没有成功. </source>
        <translation> The new window scale could not be stored. </translation>
    </message>
    <message>
        <source>状态栏</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>目录字号</source>
        <translation>Tree font size</translation>
    </message>
    <message>
        <source>编辑器字号</source>
        <translation>Editor font size</translation>
    </message>
    <message>
        <source>%1 加大/减小</source>
        <translation>%1 up/down</translation>
    </message>
    <message>
        <source>窗体缩放比例</source>
        <translation>Window scale</translation>
    </message>
</context>
<context>
    <name>TfraToolbar</name>
    <message>
        <source>笔记本文件不存在: %1</source>
        <translation>The notebook file does not exist: %1</translation>
    </message>
    <message>
        <source> 你打开的数据库文件所处的文件夹的层次太多了,    <byte value="xd"/>
 目录名称的总长度超过了 400 个字符的限定长度，  <byte value="xd"/>
 原因可能是你的文件夹名称过长所超成的, 很抱歉， <byte value="xd"/>
 下次程序启动时将不会自动的打开这个数据库文件. </source>
        <translation> The notebook file you opened lies too many folders deep,    <byte value="xd"/>
 the folder names together are longer than the limit of 400 characters,  <byte value="xd"/>
 perhaps because a folder name is very long. Sorry, <byte value="xd"/>
 the program will not open this notebook file by itself at the next start. </translation>
    </message>
    <message>
        <source>文档语法:</source>
        <translation>Syntax:</translation>
    </message>
    <message>
        <source>在例程 TfraToolbar.TimeControlMenuTimer 中发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred in TfraToolbar.TimeControlMenuTimer <byte value="xd"/>
</translation>
    </message>
    <message>
        <source>打开数据文件</source>
        <translation>Open notebook file</translation>
    </message>
    <message>
        <source>文件格式不正确或是打开的不是一个库文件<byte value="xd"/>
</source>
        <translation>The file format is wrong, or the file is not a notebook<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>执行更新数据库的路径和名称的命令发生了错误<byte value="xd"/>
</source>
        <translation>The notebook&apos;s path and name could not be stored<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>发生了其它错误 <byte value="xd"/>
</source>
        <translation>Another error occurred <byte value="xd"/>
</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>文档语法</source>
        <translation>Syntax</translation>
    </message>
</context>
<context>
    <name>TfrmASCIIQuery</name>
    <message>
        <source>ASCII 码浏览 (前 128 位)  low</source>
        <translation>ASCII codes (first 128)  low</translation>
    </message>
    <message>
        <source>ASCII 查询:</source>
        <translation>ASCII lookup:</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ASCII 值:    </source>
        <translation>ASCII value:    </translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>快捷键设置</source>
        <translation>Shortcut keys</translation>
    </message>
    <message>
        <source>可用, 但还有不少错误没改.
部分功能还没写完.

可以打开同一目录中的 DEMO 查看示例. (只有目录, 没有内容).</source>
        <translation>Usable, but quite a few faults are not mended yet.
Some features are not finished.

Open the DEMO in the same folder to see an example. (Only the tree, no texts).</translation>
    </message>
    <message>
        <source>在当前节点下创建一个新节点</source>
        <translation>Create a new node below the current node</translation>
    </message>
    <message>
        <source>创建一个当前节点的同层次新节点</source>
        <translation>Create a new node at the level of the current node</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>窗体界面字体放大</source>
        <translation>Larger window font</translation>
    </message>
    <message>
        <source>窗体界面字体缩小</source>
        <translation>Smaller window font</translation>
    </message>
    <message>
        <source>新增所选节点的同级节点</source>
        <translation>Add a sibling of the selected node</translation>
    </message>
    <message>
        <source>新增所选节点的子节点</source>
        <translation>Add a child of the selected node</translation>
    </message>
    <message>
        <source>修改所选节点的文本</source>
        <translation>Change the selected node&apos;s title</translation>
    </message>
    <message>
        <source>删除所选节点至回收站</source>
        <translation>Move the selected node to the recycle bin</translation>
    </message>
    <message>
        <source>修改当前节点的内容</source>
        <translation>Edit the current node&apos;s text</translation>
    </message>
    <message>
        <source>编辑器字体放大</source>
        <translation>Larger editor font</translation>
    </message>
    <message>
        <source>编辑器字体缩小</source>
        <translation>Smaller editor font</translation>
    </message>
    <message>
        <source>编辑器当前行中插入一排示宽字符串</source>
        <translation>Insert a width ruler line in the editor</translation>
    </message>
    <message>
        <source>编辑器当前行中插入一排分隔字符串</source>
        <translation>Insert a separator line in the editor</translation>
    </message>
    <message>
        <source>编辑器当前位置插入 4 个空格</source>
        <translation>Insert 4 blanks at the caret</translation>
    </message>
    <message>
        <source>编辑器当前位置插入 // 字符</source>
        <translation>Insert // at the caret</translation>
    </message>
    <message>
        <source>编辑器当前位置插入一组 ===== 字符</source>
        <translation>Insert a row of ===== at the caret</translation>
    </message>
    <message>
        <source>编辑器当前位置插入一组 ----- 字符</source>
        <translation>Insert a row of ----- at the caret</translation>
    </message>
    <message>
        <source>键值查询</source>
        <translation>Key codes</translation>
    </message>
    <message>
        <source>ASCII值查询</source>
        <translation>ASCII table</translation>
    </message>
    <message>
        <source>打开(新的)数据库文件</source>
        <translation>Open a (new) notebook file</translation>
    </message>
    <message>
        <source>修改编辑器的文本</source>
        <translation>Edit the editor&apos;s text</translation>
    </message>
    <message>
        <source>保存编辑器的文本</source>
        <translation>Save the editor&apos;s text</translation>
    </message>
    <message>
        <source>查找按钮</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>替换按钮</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>查找下一个</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>查找上一个</source>
        <translation>Find previous</translation>
    </message>
    <message>
        <source>小版本号: %1</source>
        <translation>Build: %1</translation>
    </message>
</context>
<context>
    <name>TfrmColorDialog</name>
    <message>
        <source>颜色选择</source>
        <translation>Choose Colour</translation>
    </message>
    <message>
        <source>色环选择颜色</source>
        <translation>Colour Ring</translation>
    </message>
    <message>
        <source>列表选择颜色</source>
        <translation>Colour List</translation>
    </message>
    <message>
        <source>色环</source>
        <translation>Colour ring</translation>
    </message>
    <message>
        <source>颜色列表</source>
        <translation>Colour list</translation>
    </message>
    <message>
        <source>当前颜色 RGB</source>
        <translation>Current colour RGB</translation>
    </message>
    <message>
        <source>红</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>绿</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>蓝</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>当前 Hex 值</source>
        <translation>Current hex value</translation>
    </message>
    <message>
        <source>复制当前颜色的十六进制值</source>
        <translation>Copy the current colour&apos;s hex value</translation>
    </message>
    <message>
        <source>当前整数值</source>
        <translation>Current integer value</translation>
    </message>
    <message>
        <source>复制当前颜色的整数值</source>
        <translation>Copy the current colour&apos;s integer value</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>放弃</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>窗口颜色选择</source>
        <translation>Choose Window Colour</translation>
    </message>
    <message>
        <source>字体颜色选择</source>
        <translation>Choose Font Colour</translation>
    </message>
</context>
<context>
    <name>TfrmDialogOption</name>
    <message>
        <source>保存界面语言时发生了错误 <byte value="xd"/>
</source>
        <translation>The interface language could not be stored <byte value="xd"/>
</translation>
    </message>
    <message>
        <source>界面语言将在下次启动时改变</source>
        <translation>The interface language changes at the next start</translation>
    </message>
    <message>
        <source>窗口和字体颜色</source>
        <translation>Window Colours</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source> 将界面颜色参数表中的全部记录的 INUSE 更新为 0 值发生了错误</source>
        <translation>An error occurred while setting INUSE to 0 in every row of the interface colour table</translation>
    </message>
    <message>
        <source> 在界面颜色参数表中更新窗口颜色值时发生了错误</source>
        <translation>An error occurred while updating the window colour in the interface colour table</translation>
    </message>
    <message>
        <source> 在界面颜色参数表中更新字体颜色值时发生了错误</source>
        <translation>An error occurred while updating the font colour in the interface colour table</translation>
    </message>
    <message>
        <source>frmDialogOption</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>选项页</source>
        <translation>Option pages</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>放弃</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>环境</source>
        <translation>Environment</translation>
    </message>
    <message>
        <source>编辑器</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>保存「键入时直接进入编辑」时发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred while saving “Typing starts editing”<byte value="xd"/>
</translation>
    </message>
    <message>
        <source> 保存每日备份的保留份数时发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred while saving the number of daily backups kept<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>TfrmInputBoxDialog</name>
    <message>
        <source>同级节点名称 / 子节点名称 / 节点新名称</source>
        <translation>Sibling title / child title / new title</translation>
    </message>
    <message>
        <source>语法选择</source>
        <translation>Syntax</translation>
    </message>
    <message>
        <source>语法名称 </source>
        <translation>Syntax name </translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>放弃</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>节点名称不可以是空的</source>
        <translation>The node title cannot be empty</translation>
    </message>
</context>
<context>
    <name>TfrmJumpToNodeDialog</name>
    <message>
        <source>跳转到节点</source>
        <translation>Go to node</translation>
    </message>
    <message>
        <source>输入节点名称的一部分</source>
        <translation>Type part of a node title</translation>
    </message>
    <message>
        <source>节点</source>
        <translation>Node</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>共 %1 个节点, 显示前 %2 个</source>
        <translation>%1 nodes, the first %2 shown</translation>
    </message>
    <message>
        <source>共 %1 个节点</source>
        <translation>%1 nodes</translation>
    </message>
</context>
<context>
    <name>TfrmKeyQuery</name>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>笔记本文件已被其他程序替换, 已重新打开 </source>
        <translation>Another program replaced the notebook file; it was opened again </translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>其它设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>菜单栏</source>
        <translation>Menu bar</translation>
    </message>
    <message>
        <source> 您的库文件可以位于 C 盘的权限目录中, 请给库文件目录设置写权限. <byte value="xd"/>
</source>
        <translation> The notebook&apos;s folder may not be writable; give its folder write permission. <byte value="xd"/>
</translation>
    </message>
    <message>
        <source>关闭, 不备份</source>
        <translation>Close without backup</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmReplaceTextDialog</name>
    <message>
        <source>替换的文本</source>
        <translation>Replace with</translation>
    </message>
    <message>
        <source>区分大小写</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>全字匹配</source>
        <translation>Whole words only</translation>
    </message>
    <message>
        <source>替换全部</source>
        <translation>Replace All</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>查找的文本 (区分大小写)</source>
        <translation>Text to find (case sensitive)</translation>
    </message>
    <message>
        <source>查找的文本 (不区分大小写)</source>
        <translation>Text to find (ignoring case)</translation>
    </message>
    <message>
        <source> 保存替换选项时发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred while saving the replace options<byte value="xd"/>
</translation>
    </message>
</context>
</TS>
