<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hans" sourcelanguage="en">
<context>
    <name></name>
    <message id="MainMenuBar.AppAbout">
        <source>About</source>
        <extracomment>An item of the File menu, until the application names itself in it.</extracomment>
        <translation>关于</translation>
    </message>
    <message id="MainMenuBar.FileQuit">
        <source>&amp;Quit</source>
        <extracomment>An item of the File menu.</extracomment>
        <translation>退出(&amp;Q)</translation>
    </message>
    <message id="MainMenuBar.EditUndo">
        <source>&amp;Undo</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>撤消(&amp;U)</translation>
    </message>
    <message id="MainMenuBar.EditRedo">
        <source>Redo</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>重做</translation>
    </message>
    <message id="MainMenuBar.EditCut">
        <source>Cu&amp;t</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>剪切(&amp;T)</translation>
    </message>
    <message id="MainMenuBar.EditCopy">
        <source>&amp;Copy</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>复制(&amp;C)</translation>
    </message>
    <message id="MainMenuBar.EditPaste">
        <source>&amp;Paste</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>粘贴(&amp;P)</translation>
    </message>
    <message id="MainMenuBar.EditClear">
        <source>&amp;Delete</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>删除(&amp;D)</translation>
    </message>
    <message id="MainMenuBar.EditSelectAll">
        <source>Select &amp;All</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>全选(&amp;A)</translation>
    </message>
    <message id="MainMenuBar.FileMenu">
        <source>&amp;File</source>
        <extracomment>A menu&apos;s title.</extracomment>
        <translation>文件(&amp;F)</translation>
    </message>
    <message id="MainMenuBar.EditMenu">
        <source>&amp;Edit</source>
        <extracomment>A menu&apos;s title.</extracomment>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message id="MainMenuBar.HelpMenu">
        <source>Help</source>
        <extracomment>A menu&apos;s title.</extracomment>
        <translation>帮助</translation>
    </message>
    <message id="ローカライズ.This_is_not_a_Glyphs_file">
        <source>This is not a Glyphs file.</source>
        <translation>这不是 Glyphs 文件。</translation>
    </message>
    <message id="ローカライズ.Drop_the_Glyphs_file_to_App_icon">
        <source>Drop the Glyphs file to App icon.</source>
        <translation>请将 Glyphs 文件拖放到应用程序图标上。</translation>
    </message>
    <message id="ローカライズ.kQuit">
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message id="ローカライズ.This_file_does_not_have_the_mojibake">
        <source>This file does not have the mojibake.</source>
        <translation>此文件中没有乱码。</translation>
    </message>
    <message id="ローカライズ.This_App_fixes_the_Glyphs_file_which_saved_a_mojibake_text">
        <source>This App fixes the Glyphs file which saved a mojibake text.</source>
        <translation>本应用程序用于修复保存了乱码文本的 Glyphs 文件。</translation>
    </message>
    <message id="ローカライズ.kLocal">
        <source>en</source>
        <extracomment>Never shown: the code of this language.</extracomment>
        <translation>zh-Hans</translation>
    </message>
    <message id="ローカライズ.Some_damaged_texts_were_left_as_they_were" numerus="yes">
        <source>The repaired copy &quot;%1&quot; was saved, but %n texts that look damaged were left as they were, as they may be genuine text: %2</source>
        <extracomment>%1: the name of the saved copy. %n: how many texts were left. %2: where they are and how they look, as &quot;line: text&quot;.</extracomment>
        <translation>
            <numerusform>已保存修复后的副本“%1”，但有 %n 处看似损坏的文本可能是原本的文本，因此保持原样：%2</numerusform>
        </translation>
    </message>
    <message id="ローカライズ.Location_glyph">
        <source>glyph %1</source>
        <extracomment>Where a text is, in a list of findings: %1 is a glyph&apos;s name, as the document has it.</extracomment>
        <translation>字形 %1</translation>
    </message>
    <message id="ローカライズ.Location_layer">
        <source>layer %1</source>
        <extracomment>Where a text is: %1 is the name of a glyph&apos;s layer (or of its master).</extracomment>
        <translation>图层 %1</translation>
    </message>
    <message id="ローカライズ.Location_code">
        <source>%1 of %2</source>
        <extracomment>Where a text is: %1 is a key of the document (such as &quot;code&quot;), %2 the feature, class or prefix it belongs to (such as &quot;liga&quot;). Both stay as the document has them.</extracomment>
        <translation>%2 的 %1</translation>
    </message>
    <message id="ローカライズ.Location_separator">
        <source>, </source>
        <extracomment>Between the parts of where a text is: &quot;glyph a, layer Bold, note&quot;.</extracomment>
        <translation>、</translation>
    </message>
    <message id="ローカライズ.Files_that_are_not_documents" numerus="yes">
        <source>%n files were not repaired, as they are not Glyphs documents: %1</source>
        <extracomment>Said once a batch is done. %n: how many files. %1: their names.</extracomment>
        <translation>
            <numerusform>%n 个文件不是 Glyphs 文件，因此未修复：%1</numerusform>
        </translation>
    </message>
    <message id="ローカライズ.Documents_not_found" numerus="yes">
        <source>%n documents were not found, so they were not repaired: %1</source>
        <extracomment>%n: how many documents. %1: their names.</extracomment>
        <translation>
            <numerusform>找不到 %n 个文件，因此未修复：%1</numerusform>
        </translation>
    </message>
    <message id="ローカライズ.List_separator">
        <source>, </source>
        <extracomment>Between the names of a list of files.</extracomment>
        <translation>、</translation>
    </message>
    <message id="ローカライズ.The_copy_was_saved">
        <source>The repaired copy &quot;%1&quot; was saved.</source>
        <extracomment>%1: the name of the saved copy.</extracomment>
        <translation>已保存修复后的副本“%1”。</translation>
    </message>
    <message id="ローカライズ.Texts_that_font_tools_refuse" numerus="yes">
        <source>%n places hold text that font tools refuse (a control character, half of a surrogate pair, a byte order mark, bytes that are not UTF-8) or that may be UTF-8 read in a code page (Ã© for é). Quillmend never changes it; mend it in the font editor: %1</source>
        <extracomment>%n: how many places. %1: where they are and what they hold, as &quot;line: text&quot;; bytes that are not UTF-8 show as &lt;E9&gt;.</extracomment>
        <translation>
            <numerusform>有 %n 处文本会被字体工具拒绝（控制字符、代理对的一半、字节顺序标记、不是 UTF-8 的字节），或可能是按代码页误读的 UTF-8（é 变成了 Ã©）。Quillmend 不会更改这些文本，请在字体编辑器中修正：%1</numerusform>
        </translation>
    </message>
    <message id="ローカライズ.The_damaged_text_could_not_be_repaired">
        <source>The text that looks damaged in &quot;%1&quot; may be genuine text, so it was left as it was and nothing was saved: %2</source>
        <extracomment>%1: the name of the document. %2: where the texts are and how they look, as &quot;line: text&quot;.</extracomment>
        <translation>“%1”中看似损坏的文本可能是原本的文本，因此保持原样，未保存任何内容：%2</translation>
    </message>
    <message id="ローカライズ.The_copy_would_replace_the_document">
        <source>The repaired copy was not saved: &quot;%1&quot; is the document itself, which is never written to.</source>
        <extracomment>%1: the file chosen in the Save dialog.</extracomment>
        <translation>未保存修复后的副本：“%1”就是原文件本身，而原文件永远不会被写入。</translation>
    </message>
    <message id="ローカライズ.The_copy_could_not_be_saved">
        <source>The repaired copy could not be saved as &quot;%1&quot;: %2</source>
        <extracomment>%1: the file chosen in the Save dialog. %2: the system&apos;s reason, in English.</extracomment>
        <translation>无法将修复后的副本保存为“%1”：%2</translation>
    </message>
    <message id="ローカライズ.The_copy_would_replace_another_document">
        <source>The repaired copy was not saved: &quot;%1&quot; is another of the documents dropped together, or the copy just saved for one of them, and is not replaced.</source>
        <extracomment>%1: the file chosen in the Save dialog.</extracomment>
        <translation>未保存修复后的副本：“%1”是一同拖放的另一个文件，或刚为其中某个文件保存的副本，不会被替换。</translation>
    </message>
    <message id="ローカライズ.The_copy_would_go_into_a_document">
        <source>The repaired copy was not saved: &quot;%1&quot; is inside a package, or holds a document being repaired, and documents are never written to.</source>
        <extracomment>%1: the file chosen in the Save dialog.</extracomment>
        <translation>未保存修复后的副本：“%1”位于文件包内，或包含正在修复的文件，而原文件永远不会被写入。</translation>
    </message>
    <message id="ローカライズ.The_document_is_not_UTF8_text">
        <source>&quot;%1&quot; was not repaired: it is %2 text, and Glyphs documents are UTF-8 text.</source>
        <extracomment>%1: the document&apos;s name. %2: the encoding it is in, such as UTF-16.</extracomment>
        <translation>未修复“%1”：它是 %2 文本，而 Glyphs 文件是 UTF-8 文本。</translation>
    </message>
    <message id="ローカライズ.The_copy_is_not_confirmed_on_the_disk">
        <source>The repaired copy was saved as &quot;%1&quot;, but the system did not confirm that it is on the disk: %2.</source>
        <extracomment>%1: the copy that was saved. %2: the system&apos;s reason, in English.</extracomment>
        <translation>已将修复后的副本保存为“%1”，但系统未能确认它已写入磁盘：%2。</translation>
    </message>
    <message id="ローカライズ.The_replaced_package_was_moved_aside">
        <source>The repaired copy could not be saved as &quot;%1&quot;: %2. The package that was there could not be put back, and is now in &quot;%3&quot;.</source>
        <extracomment>%1: the copy that could not be saved. %2: the system&apos;s reason, in English. %3: the hidden folder where the package that was at %1 is now.</extracomment>
        <translation>无法将修复后的副本保存为“%1”：%2。原来在那里的文件包无法放回原处，现在位于“%3”。</translation>
    </message>
    <message id="ローカライズ.The_document_is_not_text">
        <source>&quot;%1&quot; was not repaired: it is not text, and Glyphs documents are UTF-8 text.</source>
        <extracomment>%1: the document&apos;s name, a file whose bytes are all zero.</extracomment>
        <translation>未修复“%1”：它不是文本，而 Glyphs 文件是 UTF-8 文本。</translation>
    </message>
    <message id="ローカライズ.The_replaced_package_was_left">
        <source>The repaired copy was saved as &quot;%1&quot;, but the package it replaced could not be removed completely: what is left of it is in &quot;%2&quot;.</source>
        <extracomment>%1: the copy that was saved. %2: the hidden folder that holds what is left of the package it replaced.</extracomment>
        <translation>已将修复后的副本保存为“%1”，但被替换的文件包未能完全删除，剩余部分位于“%2”。</translation>
    </message>
    <message id="ローカライズ.The_document_could_not_be_read">
        <source>&quot;%1&quot; could not be read: %2.</source>
        <extracomment>%1: the document, or the file inside a package. %2: why, one of the Reason_ texts or the system&apos;s own, in English.</extracomment>
        <translation>无法读取“%1”：%2。</translation>
    </message>
    <message id="ローカライズ.Reason_permission_denied">
        <source>you do not have permission to read it</source>
        <extracomment>Why a document could not be read.</extracomment>
        <translation>您没有读取它的权限</translation>
    </message>
    <message id="ローカライズ.Reason_no_permission_to_write">
        <source>you do not have permission to write there</source>
        <extracomment>Why the repaired copy could not be written where the user chose.</extracomment>
        <translation>您没有写入该位置的权限</translation>
    </message>
    <message id="ローカライズ.Reason_changed_while_read">
        <source>it changed while it was read, so nothing was saved; try again</source>
        <extracomment>Why a document could not be read.</extracomment>
        <translation>读取期间它发生了变化，因此未保存任何内容；请重试</translation>
    </message>
    <message id="ローカライズ.Reason_not_a_file">
        <source>it is a pipe, a device or a socket, which is not a document and cannot be in a package</source>
        <extracomment>Why a document could not be read.</extracomment>
        <translation>它是管道、设备或套接字，不是文件，也不能放在文件包中</translation>
    </message>
    <message id="ローカライズ.Reason_too_deep">
        <source>a path inside the package is too long for a copy to be made</source>
        <extracomment>Why a package could not be read.</extracomment>
        <translation>文件包内的路径太长，无法制作副本</translation>
    </message>
    <message id="ローカライズ.Reason_not_a_package">
        <source>it is not a package, and the copy of a package replaces only a package</source>
        <extracomment>Why a package&apos;s copy was not saved.</extracomment>
        <translation>它不是文件包，而文件包的副本只能替换文件包</translation>
    </message>
    <message id="ローカライズ.Reason_not_named_as_a_package">
        <source>the copy of a package is a package, and its name must end in .glyphspackage</source>
        <extracomment>Why a package&apos;s copy was not saved: the name chosen does not end in .glyphspackage.</extracomment>
        <translation>文件包的副本也是文件包，其名称必须以 .glyphspackage 结尾</translation>
    </message>
    <message id="ローカライズ.Reason_named_as_a_package">
        <source>a name that ends in .glyphspackage is a package&apos;s, and the copy of a document is a file</source>
        <extracomment>Why a document&apos;s copy was not saved: the name chosen ends in .glyphspackage.</extracomment>
        <translation>以 .glyphspackage 结尾的名称属于文件包，而文件的副本是单个文件</translation>
    </message>
    <message id="ローカライズ.Or_open_them_here">
        <source>You can also drop them on this window, or choose them with Open….</source>
        <extracomment>The instruction dialog&apos;s last line. &quot;Open…&quot; is the button&apos;s text (kOpen), without its &quot;&amp;&quot;.</extracomment>
        <translation>也可以将文件拖放到此窗口，或通过“打开…”选择。</translation>
    </message>
    <message id="ローカライズ.kOpen">
        <source>&amp;Open…</source>
        <extracomment>The instruction dialog&apos;s button that chooses documents and packages.</extracomment>
        <translation>打开(&amp;O)…</translation>
    </message>
    <message id="ローカライズ.Open_documents_title">
        <source>Choose the Glyphs Documents to Repair</source>
        <extracomment>The title of the dialog that chooses the documents to repair.</extracomment>
        <translation>选择要修复的 Glyphs 文件</translation>
    </message>
    <message id="ローカライズ.Repairing_document">
        <source>Repairing &quot;%1&quot;…</source>
        <extracomment>Shown while a large document is repaired. %1: its name.</extracomment>
        <translation>正在修复“%1”…</translation>
    </message>
    <message id="ローカライズ.Copies_were_saved" numerus="yes">
        <source>%n repaired copies were saved: %1</source>
        <extracomment>Said once a batch is done. %n: how many copies. %1: their names.</extracomment>
        <translation>
            <numerusform>已保存 %n 个修复后的副本：%1</numerusform>
        </translation>
    </message>
    <message id="ローカライズ.kShow_in_folder">
        <source>Show in &amp;Folder</source>
        <extracomment>The button that shows the saved copy in the file manager.</extracomment>
        <translation>在文件夹中显示(&amp;F)</translation>
    </message>
    <message id="ローカライズ.Document_named">
        <source>Document: %1</source>
        <extracomment>Added to a message of a batch that does not name its document. %1: the document.</extracomment>
        <translation>文件：%1</translation>
    </message>
    <message id="ローカライズ.Reason_is_a_folder">
        <source>it is a folder, not a document</source>
        <extracomment>Why a document could not be read.</extracomment>
        <translation>它是文件夹，不是文件</translation>
    </message>
    <message id="ローカライズ.Save_the_repaired_copy_of">
        <source>Save the repaired copy of &quot;%1&quot;</source>
        <extracomment>The Save dialog&apos;s title. %1: the document.</extracomment>
        <translation>保存“%1”修复后的副本</translation>
    </message>
    <message id="ローカライズ.Replace_question">
        <source>&quot;%1&quot; already exists. Do you want to replace it?</source>
        <extracomment>Asked before the copy replaces an existing file or package. %1: its name.</extracomment>
        <translation>“%1”已存在。要替换它吗？</translation>
    </message>
    <message id="ローカライズ.kReplace">
        <source>&amp;Replace</source>
        <extracomment>The button that replaces an existing file or package with the copy.</extracomment>
        <translation>替换(&amp;R)</translation>
    </message>
    <message id="ローカライズ.Version_text">
        <source>Version %1</source>
        <extracomment>The About window&apos;s line with the version. %1: the version, as 1.0.0 (0).</extracomment>
        <translation>版本 %1</translation>
    </message>
    <message id="ローカライズ.What_Quillmend_does">
        <source>Repairs Glyphs files whose text was saved as mojibake.</source>
        <extracomment>The About window&apos;s line under the program&apos;s name: what it does, in one sentence.</extracomment>
        <translation>修复文本被保存为乱码的 Glyphs 文件。</translation>
    </message>
    <message id="ローカライズ.License_text">
        <source>Distributed under the %1.</source>
        <extracomment>The About window&apos;s line with the licence. %1: its name, as the licence calls itself (&quot;MIT License&quot;).</extracomment>
        <translation>依据 %1 发布。</translation>
    </message>
    <message id="ローカライズ.Website_link_name">
        <source>Quillmend website: %1</source>
        <extracomment>Read out by screen readers for the About window&apos;s link to the project&apos;s web site, which shows the address. %1: the address, https://quillmend.org/.</extracomment>
        <translation>Quillmend 网站：%1</translation>
    </message>
    <message id="ローカライズ.No_display">
        <source>there is no display to show windows on; quillmend-cli repairs Glyphs documents without one</source>
        <extracomment>On the terminal, after &quot;quillmend: &quot; (the program&apos;s name, never translated), when the program was started where no display can show its windows (over ssh, in a script). quillmend-cli is the name of the command-line program: never translated.</extracomment>
        <translation>没有可以显示窗口的图形显示环境；quillmend-cli 无需图形显示环境即可修复 Glyphs 文件</translation>
    </message>
    <message id="ローカライズ.The_document_is_empty">
        <source>&quot;%1&quot; is empty: there is nothing to repair.</source>
        <extracomment>%1: the document&apos;s name, a file without a single byte.</extracomment>
        <translation>“%1”是空文件，没有需要修复的内容。</translation>
    </message>
</context>
</TS>
