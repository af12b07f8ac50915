<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>NotesImport</name>
    <message>
        <location filename="../src/storage/cherrytree_readers.cpp" line="28"/>
        <source>不是可以读取的 CherryTree 文件: %1<byte value="xd"/>
%2</source>
        <translation>Not a CherryTree file that can be read: %1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <location filename="../src/storage/cherrytree_readers.cpp" line="37"/>
        <source>富文本, 格式已去掉, 只保留文字</source>
        <translation>rich text: the formatting was dropped, only the text kept</translation>
    </message>
    <message>
        <location filename="../src/storage/cherrytree_readers.cpp" line="44"/>
        <source>语言 %1 没有对应的语法, 作为 Text 导入</source>
        <translation>no syntax matches the language %1; imported as Text</translation>
    </message>
    <message>
        <location filename="../src/storage/cherrytree_readers.cpp" line="63"/>
        <source>%1 个图片或附件未导入</source>
        <translation>%1 image(s) or attachment(s) not imported</translation>
    </message>
    <message>
        <location filename="../src/storage/cherrytree_readers.cpp" line="65"/>
        <source>%1 个表格未导入</source>
        <translation>%1 table(s) not imported</translation>
    </message>
    <message>
        <location filename="../src/storage/cherrytree_readers.cpp" line="67"/>
        <source>%1 个代码框未导入</source>
        <translation>%1 code box(es) not imported</translation>
    </message>
    <message>
        <location filename="../src/storage/cherrytree_readers.cpp" line="76"/>
        <location filename="../src/storage/notes_import.cpp" line="21"/>
        <source>无法读取 %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <location filename="../src/storage/cherrytree_readers.cpp" line="80"/>
        <source>没有 cherrytree 根元素</source>
        <translation>no cherrytree root element</translation>
    </message>
    <message>
        <location filename="../src/storage/cherrytree_readers.cpp" line="119"/>
        <source>未知的内容 &lt;%1&gt; 未导入</source>
        <translation>unknown content &lt;%1&gt; not imported</translation>
    </message>
    <message>
        <location filename="../src/storage/cherrytree_readers.cpp" line="124"/>
        <source>第 %1 行第 %2 列: %3</source>
        <translation>line %1, column %2: %3</translation>
    </message>
    <message>
        <location filename="../src/storage/notes_import.cpp" line="53"/>
        <source>%1 是有密码保护的 CherryTree 文件 (.ctz / .ctx), 不能导入。<byte value="xd"/>
请先在 CherryTree 中把它另存为不加密的 .ctb 或 .ctd 文件。</source>
        <translation>%1 is a password-protected CherryTree file (.ctz / .ctx) and cannot be imported.<byte value="xd"/>
Save it in CherryTree as an unencrypted .ctb or .ctd file first.</translation>
    </message>
    <message>
        <location filename="../src/storage/notes_import.cpp" line="59"/>
        <source>%1 不是 CherryTree 文件 (.ctb / .ctd), 也不是含有 notebook.zim 的 Zim 笔记文件夹。</source>
        <translation>%1 is neither a CherryTree file (.ctb / .ctd) nor a Zim notebook folder holding notebook.zim.</translation>
    </message>
    <message>
        <location filename="../src/storage/zim_reader.cpp" line="133"/>
        <source>无法读取: %1</source>
        <translation>cannot read: %1</translation>
    </message>
    <message>
        <location filename="../src/storage/zim_reader.cpp" line="135"/>
        <source>不是 UTF-8 编码的文本, 正文未导入</source>
        <translation>not UTF-8 text; the body was not imported</translation>
    </message>
    <message>
        <location filename="../src/storage/zim_reader.cpp" line="152"/>
        <source>无法读取文件夹 %1: %2</source>
        <translation>cannot read the folder %1: %2</translation>
    </message>
    <message>
        <location filename="../src/storage/zim_reader.cpp" line="156"/>
        <source>文件名不是 UTF-8 编码: %1</source>
        <translation>file name is not UTF-8: %1</translation>
    </message>
    <message>
        <location filename="../src/storage/zim_reader.cpp" line="163"/>
        <source>指向文件夹的链接 %1 未导入</source>
        <translation>link to a folder %1 not imported</translation>
    </message>
    <message>
        <location filename="../src/storage/zim_reader.cpp" line="169"/>
        <source>附件 %1 未导入</source>
        <translation>attachment %1 not imported</translation>
    </message>
</context>
<context>
    <name>ProfileFolder</name>
    <message>
        <location filename="../src/storage/profile_folder.cpp" line="46"/>
        <source>%1 已经存在</source>
        <translation>%1 already exists</translation>
    </message>
    <message>
        <location filename="../src/storage/profile_folder.cpp" line="86"/>
        <source>%1 留在原处</source>
        <translation>%1 left where it was</translation>
    </message>
    <message>
        <location filename="../src/storage/profile_folder.cpp" line="130"/>
        <source>无法创建文件夹 %1</source>
        <translation>cannot create the folder %1</translation>
    </message>
    <message>
        <location filename="../src/storage/profile_folder.cpp" line="136"/>
        <source>mintpage: 无法将配置从 %1 移到 %2: %3
mintpage: 继续使用 %1</source>
        <translation>mintpage: cannot move the profile from %1 to %2: %3
mintpage: still using %1</translation>
    </message>
    <message>
        <location filename="../src/storage/profile_folder.cpp" line="146"/>
        <source>mintpage: 已将配置从 %1 移到 %2 (%3)</source>
        <translation>mintpage: moved the profile from %1 to %2 (%3)</translation>
    </message>
    <message>
        <location filename="../src/storage/u_dm.cpp" line="134"/>
        <source>mintpage: 无法把保存的示例库路径改为 %1: %2</source>
        <translation>mintpage: cannot change the stored demo notebook path to %1: %2</translation>
    </message>
</context>
<context>
    <name>Storage</name>
    <message>
        <location filename="../src/storage/branch_export.cpp" line="145"/>
        <location filename="../src/storage/branch_files.cpp" line="69"/>
        <source>节点不存在: %1</source>
        <translation>Node does not exist: %1</translation>
    </message>
    <message>
        <location filename="../src/storage/branch_files.cpp" line="42"/>
        <location filename="../src/storage/branch_files.cpp" line="79"/>
        <location filename="../src/storage/notebook_files.cpp" line="70"/>
        <source>文件夹不存在: %1</source>
        <translation>Folder does not exist: %1</translation>
    </message>
    <message>
        <location filename="../src/storage/export_manifest.cpp" line="61"/>
        <location filename="../src/storage/folder_import.cpp" line="169"/>
        <source>不是普通文件</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <location filename="../src/storage/export_manifest.cpp" line="66"/>
        <source>文件大于 16 MB</source>
        <translation>file larger than 16 MB</translation>
    </message>
    <message>
        <location filename="../src/storage/export_staging.cpp" line="134"/>
        <source>无法创建文件夹: %1</source>
        <translation>Cannot create folder: %1</translation>
    </message>
    <message>
        <location filename="../src/storage/export_staging.cpp" line="141"/>
        <source>无法写入文件: %1 (%2)</source>
        <translation>Cannot write file: %1 (%2)</translation>
    </message>
    <message>
        <location filename="../src/storage/export_staging.cpp" line="166"/>
        <source>无法写入: %1 (%2)</source>
        <translation>Cannot write: %1 (%2)</translation>
    </message>
    <message>
        <location filename="../src/storage/export_staging.cpp" line="178"/>
        <source>无法写入: %1</source>
        <translation>Cannot write: %1</translation>
    </message>
    <message>
        <location filename="../src/storage/folder_import.cpp" line="102"/>
        <source>文件名不是 UTF-8 编码</source>
        <translation>file name is not UTF-8</translation>
    </message>
    <message>
        <location filename="../src/storage/folder_import.cpp" line="146"/>
        <source>指向文件夹的链接</source>
        <translation>link to a folder</translation>
    </message>
    <message>
        <location filename="../src/storage/folder_import.cpp" line="199"/>
        <location filename="../src/storage/folder_import.cpp" line="204"/>
        <source>无法读取: %1</source>
        <translation>cannot read: %1</translation>
    </message>
    <message>
        <location filename="../src/storage/folder_import.cpp" line="212"/>
        <source>二进制文件</source>
        <translation>binary file</translation>
    </message>
    <message>
        <location filename="../src/storage/folder_import.cpp" line="215"/>
        <source>不是 UTF-8 编码的文本</source>
        <translation>not UTF-8 text</translation>
    </message>
    <message>
        <location filename="../src/storage/folder_listing.cpp" line="27"/>
        <source>路径超过系统的长度限制</source>
        <translation>path longer than the system allows</translation>
    </message>
    <message>
        <location filename="../src/storage/folder_listing.cpp" line="77"/>
        <location filename="../src/storage/folder_listing.cpp" line="85"/>
        <location filename="../src/storage/folder_listing.cpp" line="99"/>
        <source>无法读取文件夹</source>
        <translation>cannot read the folder</translation>
    </message>
    <message>
        <location filename="../src/storage/folder_listing.cpp" line="113"/>
        <location filename="../src/storage/folder_listing.cpp" line="117"/>
        <source>无法读取</source>
        <translation>cannot read</translation>
    </message>
    <message>
        <location filename="../src/storage/notebook_files.cpp" line="37"/>
        <location filename="../src/storage/notebook_files.cpp" line="43"/>
        <location filename="../src/storage/notebook_files.cpp" line="67"/>
        <source>文件已存在: %1</source>
        <translation>File already exists: %1</translation>
    </message>
    <message>
        <location filename="../src/storage/notebook_files.cpp" line="65"/>
        <source>没有指定文件名</source>
        <translation>No file name given</translation>
    </message>
    <message>
        <location filename="../src/storage/param_tables.cpp" line="275"/>
        <source>在创建应用程序的参数时发生了错误. </source>
        <translation>An error occurred while creating the program&apos;s settings. </translation>
    </message>
    <message>
        <location filename="../src/storage/param_tables.cpp" line="277"/>
        <source>在创建应用程序的窗口和字体颜色时发生了错误. </source>
        <translation>An error occurred while creating the program&apos;s window and font colours. </translation>
    </message>
    <message>
        <location filename="../src/storage/param_tables.cpp" line="279"/>
        <source>在创建 Pascal 语言的语法颜色和编辑器颜色的参数时发生了错误. </source>
        <translation>An error occurred while creating the Pascal syntax colours and the editor colours. </translation>
    </message>
    <message>
        <location filename="../src/storage/param_tables.cpp" line="280"/>
        <source>在创建 Java 语言的语法颜色的参数时发生了错误. </source>
        <translation>An error occurred while creating the Java syntax colours. </translation>
    </message>
</context>
<context>
    <name>TFraSynEditor</name>
    <message>
        <location filename="../src/editor/editor_text_tools.cpp" line="26"/>
        <source>编辑器处于只读状态中</source>
        <translation>The editor is read-only</translation>
    </message>
    <message>
        <location filename="../src/editor/editor_text_tools.cpp" line="27"/>
        <source> 请在编辑器中选择含有空行的内容 </source>
        <translation>Select text containing blank lines in the editor first</translation>
    </message>
    <message>
        <location filename="../src/editor/editor_text_tools.cpp" line="28"/>
        <source>没有找到需要进行替换的文本内容 &lt;</source>
        <translation>The text to replace was not found &lt;</translation>
    </message>
    <message>
        <location filename="../src/editor/editor_text_tools.cpp" line="29"/>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <location filename="../src/editor/editor_text_tools.cpp" line="30"/>
        <source>需要查找的文本内容</source>
        <translation>Text to find</translation>
    </message>
    <message>
        <location filename="../src/editor/editor_text_tools.cpp" line="31"/>
        <source>替换文本</source>
        <translation>Replace Text</translation>
    </message>
    <message>
        <location filename="../src/editor/editor_text_tools.cpp" line="32"/>
        <source>未找到 </source>
        <translation>Not found: </translation>
    </message>
    <message>
        <location filename="../src/editor/editor_text_tools.cpp" line="36"/>
        <source> 共替换了 %1 处 </source>
        <translation>Replaced %1 occurrence(s)</translation>
    </message>
    <message>
        <location filename="../src/editor/u_frame_SynEditor.cpp" line="32"/>
        <source> 请先在左侧目录列表中选择一条项目 </source>
        <translation>Select an item in the tree on the left first</translation>
    </message>
    <message>
        <location filename="../src/editor/u_frame_SynEditor.cpp" line="33"/>
        <source>文档回收站 节点不可编辑 </source>
        <translation>The recycle bin cannot be edited</translation>
    </message>
    <message>
        <location filename="../src/editor/u_frame_SynEditor.cpp" line="34"/>
        <source> 选择一个文档语法 </source>
        <translation>Choose a syntax for the document</translation>
    </message>
    <message>
        <location filename="../src/editor/u_frame_SynEditor.cpp" line="35"/>
        <source> 对编辑器中修改后的内容进行保存时发生了错误 </source>
        <translation>An error occurred while saving the changed text of the editor </translation>
    </message>
    <message>
        <location filename="../src/editor/u_frame_SynEditor.cpp" line="37"/>
        <source> 编辑器中显示的不是所选节点的内容, 请重新选择该节点后再编辑 </source>
        <translation>The editor is not showing the selected node&apos;s text; select the node again, then edit</translation>
    </message>
    <message>
        <location filename="../src/editor/u_frame_SynEditor.cpp" line="39"/>
        <source>内容所属的节点已不在笔记本文件中 (文件可能已被其他程序替换), 内容没有保存, 仍在编辑器中; 可以用「复制全部内容」取出</source>
        <translation>The node this text belongs to is no longer in the notebook file (another program may have replaced the file); the text was not saved and is still in the editor; use “Copy all” to take it out</translation>
    </message>
    <message>
        <location filename="../src/editor/u_frame_SynEditor.cpp" line="42"/>
        <source>笔记本文件中这个位置已是另一个节点 (文件可能已被其他程序替换), 内容没有保存, 仍在编辑器中; 可以用「复制全部内容」取出</source>
        <translation>This place in the notebook file now holds another node (another program may have replaced the file); the text was not saved and is still in the editor; use “Copy all” to take it out</translation>
    </message>
    <message>
        <location filename="../src/editor/u_frame_SynEditor.cpp" line="45"/>
        <source>编辑器中的内容所属的节点已不在笔记本文件中, 内容无法保存。<byte value="xd"/>
不保存就关闭, 这些内容将丢失; 取消后可以先复制内容</source>
        <translation>The node the editor&apos;s text belongs to is no longer in the notebook file; the text cannot be saved.<byte value="xd"/>
Closing without saving loses this text; cancel to copy it first</translation>
    </message>
    <message>
        <location filename="../src/editor/u_frame_SynEditor.cpp" line="48"/>
        <source>编辑器中的内容没有保存到笔记本文件中。<byte value="xd"/>
不保存就关闭, 这些内容将丢失; 取消后可以先复制内容</source>
        <translation>The editor&apos;s text has not been saved to the notebook file.<byte value="xd"/>
Closing without saving loses this text; cancel to copy it first</translation>
    </message>
    <message>
        <location filename="../src/editor/u_frame_SynEditor.cpp" line="51"/>
        <source>编辑器中的内容不是从笔记本的节点读出的, 没有可以保存到的位置</source>
        <translation>The editor&apos;s text was not read from a node of the notebook, so there is nowhere to save it</translation>
    </message>
    <message>
        <location filename="../src/editor/u_frame_SynEditor.cpp" line="53"/>
        <source>这个节点的内容在打开之后已被其他程序修改。<byte value="xd"/>
覆盖: 用编辑器中的内容覆盖它; 取消: 不保存, 继续编辑</source>
        <translation>Another program changed this node&apos;s text after it was opened.<byte value="xd"/>
Overwrite: replace it with the editor&apos;s text; Cancel: do not save, keep editing</translation>
    </message>
    <message>
        <location filename="../src/editor/u_frame_SynEditor.cpp" line="55"/>
        <source>目录结构:  </source>
        <translation>Path:  </translation>
    </message>
    <message>
        <location filename="../src/editor/u_frame_SynEditor.cpp" line="56"/>
        <source>按 Ctrl+E 或点击「编辑内容」开始编辑</source>
        <translation>Press Ctrl+E or click “Edit” to start editing</translation>
    </message>
    <message>
        <location filename="../src/editor/u_frame_SynEditor.cpp" line="109"/>
        <source>节点内容</source>
        <translation>Node text</translation>
    </message>
    <message>
        <location filename="../src/editor/u_frame_SynEditor.cpp" line="112"/>
        <source>同名节点</source>
        <translation>Nodes with the same title</translation>
    </message>
    <message>
        <location filename="../src/editor/u_frame_SynEditor.cpp" line="357"/>
        <source> 保存自动换行的选择时发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred while saving the word wrap choice<byte value="xd"/>
</translation>
    </message>
    <message>
        <location filename="../src/editor/u_frame_SynEditor.cpp" line="714"/>
        <source>覆盖</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <location filename="../src/editor/u_frame_SynEditor.cpp" line="714"/>
        <location filename="../src/editor/u_frame_SynEditor.cpp" line="754"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/editor/u_frame_SynEditor.cpp" line="754"/>
        <source>不保存, 关闭</source>
        <translation>Close Without Saving</translation>
    </message>
</context>
<context>
    <name>TNotebookTreePage</name>
    <message>
        <location filename="../src/tree/branch_loading.cpp" line="25"/>
        <source>在判断数据库中是否存在根节点 &lt;文档回收站&gt; 时发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred while checking whether the notebook has the recycle bin root node<byte value="xd"/>
</translation>
    </message>
    <message>
        <location filename="../src/tree/branch_loading.cpp" line="26"/>
        <source>在数据库中增加 &lt;文档回收站节点&gt; 时发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred while adding the recycle bin node to the notebook<byte value="xd"/>
</translation>
    </message>
    <message>
        <location filename="../src/tree/branch_loading.cpp" line="27"/>
        <source>在数据库中查找所有的根节点时发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred while looking up the notebook&apos;s root nodes<byte value="xd"/>
</translation>
    </message>
    <message>
        <location filename="../src/tree/branch_loading.cpp" line="28"/>
        <source> 发生了其它错误 </source>
        <translation>Another error occurred </translation>
    </message>
    <message>
        <location filename="../src/tree/branch_loading.cpp" line="33"/>
        <source> 笔记本文件中的 MINTPAGE_NODE_HISTORY 不是本程序的历史版本表: 保存这个笔记本时不保留历史版本, 该表保持原样 </source>
        <translation>The MINTPAGE_NODE_HISTORY table in the notebook file is not this program&apos;s history table: saves to this notebook keep no history, and the table is left as it is</translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="28"/>
        <source> 新增 根项目 时发生错误,没有保存成功 </source>
        <translation>An error occurred while adding a top-level item; nothing was saved </translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="29"/>
        <source> 查询 新增根项目 自动递增编号 时发生错误 </source>
        <translation>An error occurred while reading the new top-level item&apos;s number </translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="30"/>
        <source> 新增 子项目 时发生错误,没有保存成功 </source>
        <translation>An error occurred while adding an item; nothing was saved </translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="31"/>
        <source> 查询 新增子项目 自动递增编号 时发生错误 </source>
        <translation>An error occurred while reading the new item&apos;s number </translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="37"/>
        <source> 新增 子节点 时发生错误,没有保存成功 </source>
        <translation>An error occurred while adding a child node; nothing was saved </translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="38"/>
        <source> 更新子节点的父节点的 ISDIR 字段时发生错误 </source>
        <translation>An error occurred while updating the ISDIR field of the child node&apos;s parent </translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="44"/>
        <source> 移动节点到 文档回收站 时发生错误 </source>
        <translation>An error occurred while moving the node to the recycle bin </translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="45"/>
        <source> 更新 文档回收站 节点为目录节点时发生错误 </source>
        <translation>An error occurred while making the recycle bin a folder node </translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="46"/>
        <source> 移动节点到 文档回收站 后, <byte value="xd"/>
 更改父节点为文档类型时发生错误 </source>
        <translation>After the node was moved to the recycle bin,<byte value="xd"/>
an error occurred while making its parent a document node </translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="54"/>
        <source> 移动分支到 文档回收站 时发生错误 </source>
        <translation>An error occurred while moving the branch to the recycle bin </translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="58"/>
        <source> 清空回收站时删除节点的历史版本时发生错误, 没有删除任何节点 </source>
        <translation>An error occurred while deleting the nodes&apos; history when emptying the recycle bin; no node was deleted </translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="59"/>
        <source> 清空回收站时删除节点时发生错误, 没有删除任何节点 </source>
        <translation>An error occurred while deleting nodes when emptying the recycle bin; no node was deleted </translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="60"/>
        <source> 清空回收站时更新 文档回收站 节点为文档类型时发生错误, 没有删除任何节点 </source>
        <translation>An error occurred while making the recycle bin a document node when emptying it; no node was deleted </translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="61"/>
        <source> 清空回收站时提交删除发生错误, 没有删除任何节点 </source>
        <translation>An error occurred while committing the deletion when emptying the recycle bin; no node was deleted </translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="62"/>
        <source> 清空回收站时发生错误, 没有删除任何节点 </source>
        <translation>An error occurred while emptying the recycle bin; no node was deleted </translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="73"/>
        <source> %1 已经存在 </source>
        <translation>%1 already exists</translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="89"/>
        <source>新增同层次节点</source>
        <translation>New Sibling Node</translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="89"/>
        <source>同层次节点名称</source>
        <translation>Sibling node name</translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="122"/>
        <source>新增子节点</source>
        <translation>New Child Node</translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="122"/>
        <source>子节点名称</source>
        <translation>Child node name</translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="163"/>
        <source>更改节点名称</source>
        <translation>Rename Node</translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="163"/>
        <source>请输入</source>
        <translation>Enter a name</translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="175"/>
        <source> 更改节点名称时发生错误 </source>
        <translation>An error occurred while renaming the node </translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="216"/>
        <source> 统计分支中的节点数时发生错误, 分支没有移动 <byte value="xd"/>
</source>
        <translation>An error occurred while counting the nodes of the branch; the branch was not moved<byte value="xd"/>
</translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="219"/>
        <source> 确定要将当前所选节点项目移动到 文档回收站 中吗 </source>
        <translation>Move the selected node to the recycle bin?</translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="220"/>
        <source> 确定要将分支 &quot;%1&quot; (共 %2 个节点) 移动到 文档回收站 中吗 </source>
        <translation>Move the branch &quot;%1&quot; (%2 nodes) to the recycle bin?</translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="304"/>
        <source> 从 文档回收站 还原节点时发生错误, 节点没有移动 </source>
        <translation>An error occurred while restoring the node from the recycle bin; the node was not moved </translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="353"/>
        <source> 没有记录 &quot;%1&quot; 原来所在的位置, 已还原到顶层 </source>
        <translation>The former place of &quot;%1&quot; was not recorded; it was restored to the top level</translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="357"/>
        <source> &quot;%1&quot; 原来的上级节点 &quot;%2&quot; 已不在库中, 已还原到顶层 </source>
        <translation>The former parent &quot;%2&quot; of &quot;%1&quot; is no longer in the notebook; it was restored to the top level</translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="360"/>
        <source> &quot;%1&quot; 原来的上级节点 &quot;%2&quot; 也在 文档回收站 中, 已还原到顶层 </source>
        <translation>The former parent &quot;%2&quot; of &quot;%1&quot; is in the recycle bin too; it was restored to the top level</translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="377"/>
        <source> 统计 文档回收站 中的节点数时发生错误, 没有删除任何节点 <byte value="xd"/>
</source>
        <translation>An error occurred while counting the nodes in the recycle bin; no node was deleted<byte value="xd"/>
</translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="382"/>
        <source> 文档回收站 中没有节点 </source>
        <translation>The recycle bin is empty</translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="391"/>
        <source> 清空 文档回收站 之前备份库文件时发生错误, 没有删除任何节点 <byte value="xd"/>
</source>
        <translation>An error occurred while backing up the notebook file before emptying the recycle bin; no node was deleted<byte value="xd"/>
</translation>
    </message>
    <message>
        <location filename="../src/tree/node_commands.cpp" line="396"/>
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
        <location filename="../src/tree/node_drop.cpp" line="50"/>
        <source> 把节点 %1 移动到 %2 时发生错误, 保存失败 %3</source>
        <translation>An error occurred while moving the node %1 to %2; nothing was saved %3</translation>
    </message>
    <message>
        <location filename="../src/tree/notebook_tree_page.cpp" line="63"/>
        <source>笔记本目录树</source>
        <translation>Notebook tree</translation>
    </message>
    <message>
        <location filename="../src/tree/notebook_tree_page.cpp" line="180"/>
        <source>目录结构:  </source>
        <translation>Path:  </translation>
    </message>
    <message>
        <location filename="../src/tree/notebook_tree_page.cpp" line="182"/>
        <source> 在转换节点查找相关内容时发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred while reading the node&apos;s text<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>TSearchHitsModel</name>
    <message>
        <location filename="../src/tree/search_hits_view.cpp" line="139"/>
        <source>  (共 %1 个节点)</source>
        <translation>  (%1 nodes)</translation>
    </message>
</context>
<context>
    <name>TSearchPage</name>
    <message>
        <location filename="../src/tree/search_page.cpp" line="33"/>
        <source>目录结构:  </source>
        <translation>Path:  </translation>
    </message>
    <message>
        <location filename="../src/tree/search_page.cpp" line="89"/>
        <source>搜索范围</source>
        <translation>Search in</translation>
    </message>
    <message>
        <location filename="../src/tree/search_page.cpp" line="101"/>
        <source>搜索文本</source>
        <translation>Search text</translation>
    </message>
    <message>
        <location filename="../src/tree/search_page.cpp" line="106"/>
        <source>清除编辑框中的内容</source>
        <translation>Clear the search text</translation>
    </message>
    <message>
        <location filename="../src/tree/search_page.cpp" line="115"/>
        <source>搜索进度</source>
        <translation>Search progress</translation>
    </message>
    <message>
        <location filename="../src/tree/search_page.cpp" line="122"/>
        <source>搜索结果</source>
        <translation>Search results</translation>
    </message>
    <message>
        <location filename="../src/tree/search_page.cpp" line="233"/>
        <source> 请先打开一个数据库文件 </source>
        <translation>Open a notebook file first</translation>
    </message>
    <message>
        <location filename="../src/tree/search_page.cpp" line="444"/>
        <source> 查询树视图中类型是&lt;目录&gt;的项目文本的(相同记录)的数量时发生错误 <byte value="xd"/>
</source>
        <translation>An error occurred while counting the nodes with this title<byte value="xd"/>
</translation>
    </message>
    <message>
        <location filename="../src/tree/search_page.cpp" line="445"/>
        <source> 查询树视图中类型是&lt;内容&gt;的项目的内容时发生错误 <byte value="xd"/>
</source>
        <translation>An error occurred while reading the text of this hit<byte value="xd"/>
</translation>
    </message>
    <message>
        <location filename="../src/tree/search_page.cpp" line="446"/>
        <source> 查询树视图中项目的内容时发生了其它的错误 <byte value="xd"/>
</source>
        <translation>Another error occurred while reading the text of this hit<byte value="xd"/>
</translation>
    </message>
    <message>
        <location filename="../src/tree/search_page.h" line="48"/>
        <source>目录</source>
        <translation>Titles</translation>
    </message>
    <message>
        <location filename="../src/tree/search_page.h" line="49"/>
        <source>内容</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>Tdm</name>
    <message>
        <location filename="../src/storage/u_dm.cpp" line="86"/>
        <source> 无法打开应用程序的参数数据库文件 %1<byte value="xd"/>
%2</source>
        <translation>Cannot open the program&apos;s settings database file %1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <location filename="../src/storage/u_dm.cpp" line="209"/>
        <source> 读取 AppParams 数据表中的参数时发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred while reading the settings in the AppParams table<byte value="xd"/>
</translation>
    </message>
    <message>
        <location filename="../src/storage/u_dm.cpp" line="210"/>
        <source> 读取 Pascal 数据表中的参数时发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred while reading the settings in the Pascal table<byte value="xd"/>
</translation>
    </message>
    <message>
        <location filename="../src/storage/u_dm.cpp" line="211"/>
        <source> 在 Tdm.__BL_ReadParamsFillPropertyValue 例程中发生了其它错误 <byte value="xd"/>
</source>
        <translation>Another error occurred while reading the settings<byte value="xd"/>
</translation>
    </message>
    <message>
        <location filename="../src/storage/u_dm.cpp" line="274"/>
        <source> 判断 %1 数据表中 %2 记录是否存在时发生了错误 <byte value="xd"/>
%3</source>
        <translation>An error occurred while checking whether the %1 table has the row %2<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <location filename="../src/storage/u_dm.cpp" line="277"/>
        <source> 在 %1 数据表中插入 %2 记录时发生了错误 <byte value="xd"/>
%3</source>
        <translation>An error occurred while adding the row %2 to the %1 table<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <location filename="../src/storage/u_dm.cpp" line="318"/>
        <source> 在应用程序退出之前保存参数时发生了错误. </source>
        <translation>An error occurred while saving the settings before the program quit.</translation>
    </message>
</context>
<context>
    <name>TfraDialogOptionEditor</name>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="34"/>
        <source>其它</source>
        <translation>Other</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="49"/>
        <source>Case Label</source>
        <translation>Case Label</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="50"/>
        <source>IDE 指令</source>
        <translation>IDE Directive</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="51"/>
        <source>例程命名</source>
        <translation>Routine Header</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="52"/>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="68"/>
        <source>保留字</source>
        <translation>Reserved Word</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="53"/>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="68"/>
        <source>标识符</source>
        <translation>Identifier</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="54"/>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="69"/>
        <source>符号</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="55"/>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="69"/>
        <source>汇编</source>
        <translation>Assembler</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="56"/>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="70"/>
        <source>空格</source>
        <translation>Space</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="57"/>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="70"/>
        <source>数字</source>
        <translation>Number</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="58"/>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="71"/>
        <source>指令</source>
        <translation>Directive</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="59"/>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="71"/>
        <source>注释</source>
        <translation>Comment</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="60"/>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="72"/>
        <source>字符串</source>
        <translation>String</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="191"/>
        <source>语言名称:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="194"/>
        <source>语法颜色:</source>
        <translation>Syntax colours:</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="198"/>
        <source>另存为新的样式</source>
        <translation>Save as a new style</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="201"/>
        <source>保存到当前样式中</source>
        <translation>Save to the current style</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="204"/>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="207"/>
        <source>语言名称</source>
        <translation>Language</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="208"/>
        <source>语法颜色</source>
        <translation>Syntax colours</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="227"/>
        <source>语法元素</source>
        <translation>Syntax elements</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="249"/>
        <source>无色</source>
        <translation>None</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="263"/>
        <source>前景</source>
        <translation>Foreground</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="266"/>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="285"/>
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="267"/>
        <source>选择前景颜色</source>
        <translation>Choose foreground colour</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="268"/>
        <source>恢复前景颜色</source>
        <translation>Restore foreground colour</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="273"/>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="278"/>
        <source>透明度: </source>
        <translation>Opacity: </translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="281"/>
        <source>背景透明度</source>
        <translation>Background opacity</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="286"/>
        <source>选择背景颜色</source>
        <translation>Choose background colour</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="287"/>
        <source>恢复背景颜色</source>
        <translation>Restore background colour</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="297"/>
        <source>保存更改的颜色</source>
        <translation>Save Changed Colours</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="335"/>
        <source>样式预览</source>
        <translation>Style preview</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="505"/>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="695"/>
        <source>编辑器</source>
        <translation>Editor</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="505"/>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="696"/>
        <source>边缝</source>
        <translation>Gutter</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="681"/>
        <source>只在更改时发生了错误</source>
        <translation>An error occurred while saving the changes</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="697"/>
        <source>当前行高亮</source>
        <translation>Current Line</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="699"/>
        <source>多选行高亮</source>
        <translation>Selection</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_Editor.cpp" line="701"/>
        <source>括号匹配高亮</source>
        <translation>Bracket Match</translation>
    </message>
</context>
<context>
    <name>TfraDialogOptionOther</name>
    <message>
        <location filename="../src/options/u_Frame_Dialog_Option_Other.cpp" line="14"/>
        <source>工具栏中按钮显示文本</source>
        <translation>Show text on toolbar buttons</translation>
    </message>
    <message>
        <location filename="../src/options/u_Frame_Dialog_Option_Other.cpp" line="18"/>
        <source>键入时直接进入编辑</source>
        <translation>Typing starts editing</translation>
    </message>
    <message>
        <location filename="../src/options/u_Frame_Dialog_Option_Other.cpp" line="23"/>
        <source>每个库保留最近的每日备份份数</source>
        <translation>Daily backups kept per notebook</translation>
    </message>
    <message>
        <location filename="../src/options/u_Frame_Dialog_Option_Other.cpp" line="30"/>
        <source>全部保留</source>
        <translation>Keep all</translation>
    </message>
    <message>
        <location filename="../src/options/u_Frame_Dialog_Option_Other.cpp" line="31"/>
        <source>关闭时复制到库文件旁 DBBackup 文件夹的每日备份, 只保留最近的这么多份; 清空回收站之前的备份另计, 也保留这么多份; 0 为全部保留</source>
        <translation>Of the daily backups copied on closing into the DBBackup folder beside the notebook file, only this many of the latest are kept; backups made before emptying the recycle bin are counted separately and kept to the same number; 0 keeps all</translation>
    </message>
</context>
<context>
    <name>TfraDialogOptionWindow</name>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="26"/>
        <source>消息对话框</source>
        <translation>Message</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="109"/>
        <source>  窗口颜色设置</source>
        <translation>  Window Colours</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="126"/>
        <source>默认颜色:</source>
        <translation>Default colours:</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="130"/>
        <source>默认颜色</source>
        <translation>Default colours</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="133"/>
        <source>另存为新的样式</source>
        <translation>Save as a new style</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="138"/>
        <source>保存到当前样式中</source>
        <translation>Save to the current style</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="148"/>
        <source>窗口字体颜色</source>
        <translation>Window Font Colour</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="178"/>
        <source>Hex 值:</source>
        <translation>Hex value:</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="180"/>
        <source>整数值:</source>
        <translation>Integer value:</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="196"/>
        <source>窗口背景颜色 </source>
        <translation>Window Background Colour </translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="197"/>
        <source>窗口字体颜色 </source>
        <translation>Window Font Colour </translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="198"/>
        <source>恢复 </source>
        <translation>Restore </translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="199"/>
        <source>删除当前项</source>
        <translation>Delete Current Style</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="308"/>
        <source>窗体颜色: </source>
        <translation>Window: </translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="309"/>
        <source>字体颜色: </source>
        <translation>Font: </translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="396"/>
        <source> 确定要从数据库中删除 %1 颜色样式名称吗? </source>
        <translation>Delete the colour style %1 from the database?</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="423"/>
        <source>输入对话框</source>
        <translation>Input</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="423"/>
        <source>颜色样式名称</source>
        <translation>Colour style name</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="429"/>
        <source> 输入的颜色样式的名称是程序默认保留名称, 请你更换为其它的名称 </source>
        <translation>This colour style name is reserved by the program; please choose another name</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="437"/>
        <source> 输入的颜色样式名称已经存在于列表中, 按确定将会覆盖其颜色值 </source>
        <translation>A colour style of this name is already in the list; OK overwrites its colours</translation>
    </message>
    <message>
        <location filename="../src/options/u_frame_dialog_option_window.cpp" line="467"/>
        <source> 更改的保存成功 </source>
        <translation>The changes were saved</translation>
    </message>
</context>
<context>
    <name>TfraDirAndSearch</name>
    <message>
        <location filename="../src/tree/u_Frame_Dir_Sturcture.cpp" line="29"/>
        <source>目录</source>
        <translation>Tree</translation>
    </message>
    <message>
        <location filename="../src/tree/u_Frame_Dir_Sturcture.cpp" line="32"/>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>TfrmColorDialog</name>
    <message>
        <location filename="../src/options/u_Dialog_Color.cpp" line="51"/>
        <source>颜色选择</source>
        <translation>Choose Colour</translation>
    </message>
    <message>
        <location filename="../src/options/u_Dialog_Color.cpp" line="102"/>
        <source>色环选择颜色</source>
        <translation>Colour Ring</translation>
    </message>
    <message>
        <location filename="../src/options/u_Dialog_Color.cpp" line="103"/>
        <source>列表选择颜色</source>
        <translation>Colour List</translation>
    </message>
    <message>
        <location filename="../src/options/u_Dialog_Color.cpp" line="107"/>
        <source>色环</source>
        <translation>Colour ring</translation>
    </message>
    <message>
        <location filename="../src/options/u_Dialog_Color.cpp" line="113"/>
        <source>颜色列表</source>
        <translation>Colour list</translation>
    </message>
    <message>
        <location filename="../src/options/u_Dialog_Color.cpp" line="119"/>
        <source>当前颜色 RGB</source>
        <translation>Current colour RGB</translation>
    </message>
    <message>
        <location filename="../src/options/u_Dialog_Color.cpp" line="125"/>
        <source>红</source>
        <translation>Red</translation>
    </message>
    <message>
        <location filename="../src/options/u_Dialog_Color.cpp" line="126"/>
        <source>绿</source>
        <translation>Green</translation>
    </message>
    <message>
        <location filename="../src/options/u_Dialog_Color.cpp" line="127"/>
        <source>蓝</source>
        <translation>Blue</translation>
    </message>
    <message>
        <location filename="../src/options/u_Dialog_Color.cpp" line="135"/>
        <source>当前 Hex 值</source>
        <translation>Current hex value</translation>
    </message>
    <message>
        <location filename="../src/options/u_Dialog_Color.cpp" line="137"/>
        <source>复制当前颜色的十六进制值</source>
        <translation>Copy the current colour&apos;s hex value</translation>
    </message>
    <message>
        <location filename="../src/options/u_Dialog_Color.cpp" line="138"/>
        <source>当前整数值</source>
        <translation>Current integer value</translation>
    </message>
    <message>
        <location filename="../src/options/u_Dialog_Color.cpp" line="141"/>
        <source>复制当前颜色的整数值</source>
        <translation>Copy the current colour&apos;s integer value</translation>
    </message>
    <message>
        <location filename="../src/options/u_Dialog_Color.cpp" line="151"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/options/u_Dialog_Color.cpp" line="153"/>
        <source>放弃</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/options/u_Dialog_Color.cpp" line="354"/>
        <source>窗口颜色选择</source>
        <translation>Choose Window Colour</translation>
    </message>
    <message>
        <location filename="../src/options/u_Dialog_Color.cpp" line="356"/>
        <source>字体颜色选择</source>
        <translation>Choose Font Colour</translation>
    </message>
</context>
<context>
    <name>TfrmDialogOption</name>
    <message>
        <location filename="../src/options/u_dialog_option.cpp" line="30"/>
        <source>窗口和字体颜色</source>
        <translation>Window Colours</translation>
    </message>
    <message>
        <location filename="../src/options/u_dialog_option.cpp" line="31"/>
        <source>其它</source>
        <translation>Other</translation>
    </message>
    <message>
        <location filename="../src/options/u_dialog_option.cpp" line="32"/>
        <source>颜色</source>
        <translation>Colours</translation>
    </message>
    <message>
        <location filename="../src/options/u_dialog_option.cpp" line="38"/>
        <source> 将界面颜色参数表中的全部记录的 INUSE 更新为 0 值发生了错误</source>
        <translation>An error occurred while setting INUSE to 0 in every row of the interface colour table</translation>
    </message>
    <message>
        <location filename="../src/options/u_dialog_option.cpp" line="40"/>
        <source> 在界面颜色参数表中更新窗口颜色值时发生了错误</source>
        <translation>An error occurred while updating the window colour in the interface colour table</translation>
    </message>
    <message>
        <location filename="../src/options/u_dialog_option.cpp" line="42"/>
        <source> 在界面颜色参数表中更新字体颜色值时发生了错误</source>
        <translation>An error occurred while updating the font colour in the interface colour table</translation>
    </message>
    <message>
        <location filename="../src/options/u_dialog_option.cpp" line="52"/>
        <source>frmDialogOption</source>
        <translation>Options</translation>
    </message>
    <message>
        <location filename="../src/options/u_dialog_option.cpp" line="71"/>
        <source>选项页</source>
        <translation>Option pages</translation>
    </message>
    <message>
        <location filename="../src/options/u_dialog_option.cpp" line="104"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/options/u_dialog_option.cpp" line="106"/>
        <source>放弃</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/options/u_dialog_option.cpp" line="135"/>
        <source>环境</source>
        <translation>Environment</translation>
    </message>
    <message>
        <location filename="../src/options/u_dialog_option.cpp" line="138"/>
        <source>编辑器</source>
        <translation>Editor</translation>
    </message>
    <message>
        <location filename="../src/options/u_dialog_option.cpp" line="242"/>
        <source>保存「键入时直接进入编辑」时发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred while saving “Typing starts editing”<byte value="xd"/>
</translation>
    </message>
    <message>
        <location filename="../src/options/u_dialog_option.cpp" line="244"/>
        <source> 保存每日备份的保留份数时发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred while saving the number of daily backups kept<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>TfrmReplaceTextDialog</name>
    <message>
        <location filename="../src/editor/u_Dialog_Replace_Text.cpp" line="30"/>
        <source>替换的文本</source>
        <translation>Replace with</translation>
    </message>
    <message>
        <location filename="../src/editor/u_Dialog_Replace_Text.cpp" line="35"/>
        <source>区分大小写</source>
        <translation>Match case</translation>
    </message>
    <message>
        <location filename="../src/editor/u_Dialog_Replace_Text.cpp" line="37"/>
        <source>全字匹配</source>
        <translation>Whole words only</translation>
    </message>
    <message>
        <location filename="../src/editor/u_Dialog_Replace_Text.cpp" line="53"/>
        <source>替换全部</source>
        <translation>Replace All</translation>
    </message>
    <message>
        <location filename="../src/editor/u_Dialog_Replace_Text.cpp" line="54"/>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <location filename="../src/editor/u_Dialog_Replace_Text.cpp" line="55"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/editor/u_Dialog_Replace_Text.cpp" line="85"/>
        <source>查找的文本 (区分大小写)</source>
        <translation>Text to find (case sensitive)</translation>
    </message>
    <message>
        <location filename="../src/editor/u_Dialog_Replace_Text.cpp" line="85"/>
        <source>查找的文本 (不区分大小写)</source>
        <translation>Text to find (ignoring case)</translation>
    </message>
    <message>
        <location filename="../src/editor/u_Dialog_Replace_Text.cpp" line="147"/>
        <source> 保存替换选项时发生了错误 <byte value="xd"/>
</source>
        <translation>An error occurred while saving the replace options<byte value="xd"/>
</translation>
    </message>
</context>
</TS>
