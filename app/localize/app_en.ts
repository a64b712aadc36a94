<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name></name>
    <message id="ローカライズ.This_is_not_a_Glyphs_file">
        <source>This is not a Glyphs file.</source>
        <translation>This is not a Glyphs file.</translation>
    </message>
    <message id="ローカライズ.Drop_the_Glyphs_file_to_App_icon">
        <source>Drop the Glyphs file to App icon.</source>
        <translation>Drop the Glyphs file to App icon.</translation>
    </message>
    <message id="ローカライズ.kQuit">
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message id="ローカライズ.This_file_does_not_have_the_mojibake">
        <source>This file does not have the mojibake.</source>
        <translation>This file does not have the mojibake.</translation>
    </message>
    <message id="ローカライズ.This_App_fixes_the_Glyphs_file_which_saved_a_mojibake_text">
        <source>This App fixes the Glyphs file which saved a mojibake text.</source>
        <translation>This App fixes the Glyphs file which saved a mojibake text.</translation>
    </message>
    <message id="ローカライズ.kLocal">
        <source>en</source>
        <extracomment>Never shown: the code of this language.</extracomment>
        <translation>en</translation>
    </message>
    <message id="ローカライズ.Some_damaged_texts_were_left_as_they_were" numerus="yes">
        <source>The repaired copy &quot;%1&quot; was saved, but %n texts that look damaged were left as they were, as they may be genuine text: %2</source>
        <extracomment>%1: the name of the saved copy. %n: how many texts were left. %2: where they are and how they look, as &quot;line: text&quot;.</extracomment>
        <translation>
            <numerusform>The repaired copy &quot;%1&quot; was saved, but %n text that looks damaged was left as it was, as it may be genuine text: %2</numerusform>
            <numerusform>The repaired copy &quot;%1&quot; was saved, but %n texts that look damaged were left as they were, as they may be genuine text: %2</numerusform>
        </translation>
    </message>
    <message id="ローカライズ.The_damaged_text_could_not_be_repaired">
        <source>The text that looks damaged in &quot;%1&quot; may be genuine text, so it was left as it was and nothing was saved: %2</source>
        <extracomment>%1: the name of the document. %2: where the texts are and how they look, as &quot;line: text&quot;.</extracomment>
        <translation>The text that looks damaged in &quot;%1&quot; may be genuine text, so it was left as it was and nothing was saved: %2</translation>
    </message>
    <message id="ローカライズ.The_copy_would_replace_the_document">
        <source>The repaired copy was not saved: &quot;%1&quot; is the document itself, which is never written to.</source>
        <extracomment>%1: the file chosen in the Save dialog.</extracomment>
        <translation>The repaired copy was not saved: &quot;%1&quot; is the document itself, which is never written to.</translation>
    </message>
    <message id="ローカライズ.The_copy_could_not_be_saved">
        <source>The repaired copy could not be saved as &quot;%1&quot;: %2</source>
        <extracomment>%1: the file chosen in the Save dialog. %2: the system&apos;s reason, in English.</extracomment>
        <translation>The repaired copy could not be saved as &quot;%1&quot;: %2</translation>
    </message>
    <message id="ローカライズ.The_copy_would_replace_another_document">
        <source>The repaired copy was not saved: &quot;%1&quot; is another of the documents dropped together, or the copy just saved for one of them, and is not replaced.</source>
        <extracomment>%1: the file chosen in the Save dialog.</extracomment>
        <translation>The repaired copy was not saved: &quot;%1&quot; is another of the documents dropped together, or the copy just saved for one of them, and is not replaced.</translation>
    </message>
    <message id="ローカライズ.The_copy_would_go_into_a_document">
        <source>The repaired copy was not saved: &quot;%1&quot; is inside a package, or holds a document being repaired, and documents are never written to.</source>
        <extracomment>%1: the file chosen in the Save dialog.</extracomment>
        <translation>The repaired copy was not saved: &quot;%1&quot; is inside a package, or holds a document being repaired, and documents are never written to.</translation>
    </message>
    <message id="ローカライズ.The_document_is_not_UTF8_text">
        <source>&quot;%1&quot; was not repaired: it is %2 text, and Glyphs documents are UTF-8 text.</source>
        <extracomment>%1: the document&apos;s name. %2: the encoding it is in, such as UTF-16.</extracomment>
        <translation>&quot;%1&quot; was not repaired: it is %2 text, and Glyphs documents are UTF-8 text.</translation>
    </message>
    <message id="ローカライズ.The_replaced_package_was_left">
        <source>The repaired copy was saved as &quot;%1&quot;, but the package it replaced could not be removed completely: what is left of it is in &quot;%2&quot;.</source>
        <extracomment>%1: the copy that was saved. %2: the hidden folder that holds what is left of the package it replaced.</extracomment>
        <translation>The repaired copy was saved as &quot;%1&quot;, but the package it replaced could not be removed completely: what is left of it is in &quot;%2&quot;.</translation>
    </message>
    <message id="ローカライズ.The_document_could_not_be_read">
        <source>&quot;%1&quot; could not be read: %2.</source>
        <extracomment>%1: the document, or the file inside a package. %2: why, one of the Reason_ texts or the system&apos;s own, in English.</extracomment>
        <translation>&quot;%1&quot; could not be read: %2.</translation>
    </message>
    <message id="ローカライズ.Reason_permission_denied">
        <source>you do not have permission to read it</source>
        <extracomment>Why a document could not be read.</extracomment>
        <translation>you do not have permission to read it</translation>
    </message>
    <message id="ローカライズ.Reason_changed_while_read">
        <source>it changed while it was read, so nothing was saved; try again</source>
        <extracomment>Why a document could not be read.</extracomment>
        <translation>it changed while it was read, so nothing was saved; try again</translation>
    </message>
    <message id="ローカライズ.Reason_not_a_file">
        <source>it is a pipe, a device or a socket, which is not a document and cannot be in a package</source>
        <extracomment>Why a document could not be read.</extracomment>
        <translation>it is a pipe, a device or a socket, which is not a document and cannot be in a package</translation>
    </message>
    <message id="ローカライズ.Reason_too_deep">
        <source>a path inside the package is too long for a copy to be made</source>
        <extracomment>Why a package could not be read.</extracomment>
        <translation>a path inside the package is too long for a copy to be made</translation>
    </message>
    <message id="ローカライズ.Reason_not_a_package">
        <source>it is not a package, and the copy of a package replaces only a package</source>
        <extracomment>Why a package&apos;s copy was not saved.</extracomment>
        <translation>it is not a package, and the copy of a package replaces only a package</translation>
    </message>
    <message id="ローカライズ.Document_named">
        <source>Document: %1</source>
        <extracomment>Added to a message of a batch that does not name its document. %1: the document.</extracomment>
        <translation>Document: %1</translation>
    </message>
    <message id="ローカライズ.Reason_is_a_folder">
        <source>it is a folder, not a document</source>
        <extracomment>Why a document could not be read.</extracomment>
        <translation>it is a folder, not a document</translation>
    </message>
    <message id="ローカライズ.Save_the_repaired_copy_of">
        <source>Save the repaired copy of &quot;%1&quot;</source>
        <extracomment>The Save dialog&apos;s title. %1: the document.</extracomment>
        <translation>Save the repaired copy of &quot;%1&quot;</translation>
    </message>
    <message id="ローカライズ.Replace_question">
        <source>&quot;%1&quot; already exists. Do you want to replace it?</source>
        <extracomment>Asked before the copy replaces an existing file or package. %1: its name.</extracomment>
        <translation>&quot;%1&quot; already exists. Do you want to replace it?</translation>
    </message>
    <message id="ローカライズ.kReplace">
        <source>&amp;Replace</source>
        <extracomment>The button that replaces an existing file or package with the copy.</extracomment>
        <translation>&amp;Replace</translation>
    </message>
    <message id="ローカライズ.Version_text">
        <source>Version %1</source>
        <extracomment>The About window&apos;s line with the version. %1: the version, as 1.0.0 (0).</extracomment>
        <translation>Version %1</translation>
    </message>
    <message id="MainMenuBar.AppAbout">
        <source>About</source>
        <extracomment>An item of the File menu, until the application names itself in it.</extracomment>
        <translation>About</translation>
    </message>
    <message id="MainMenuBar.FileQuit">
        <source>&amp;Quit</source>
        <extracomment>An item of the File menu.</extracomment>
        <translation>&amp;Quit</translation>
    </message>
    <message id="MainMenuBar.EditUndo">
        <source>&amp;Undo</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>&amp;Undo</translation>
    </message>
    <message id="MainMenuBar.EditRedo">
        <source>Redo</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>Redo</translation>
    </message>
    <message id="MainMenuBar.EditCut">
        <source>Cu&amp;t</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>Cu&amp;t</translation>
    </message>
    <message id="MainMenuBar.EditCopy">
        <source>&amp;Copy</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>&amp;Copy</translation>
    </message>
    <message id="MainMenuBar.EditPaste">
        <source>&amp;Paste</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>&amp;Paste</translation>
    </message>
    <message id="MainMenuBar.EditClear">
        <source>&amp;Delete</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>&amp;Delete</translation>
    </message>
    <message id="MainMenuBar.EditSelectAll">
        <source>Select &amp;All</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>Select &amp;All</translation>
    </message>
    <message id="MainMenuBar.FileMenu">
        <source>&amp;File</source>
        <extracomment>A menu&apos;s title.</extracomment>
        <translation>&amp;File</translation>
    </message>
    <message id="MainMenuBar.EditMenu">
        <source>&amp;Edit</source>
        <extracomment>A menu&apos;s title.</extracomment>
        <translation>&amp;Edit</translation>
    </message>
    <message id="MainMenuBar.HelpMenu">
        <source>Help</source>
        <extracomment>A menu&apos;s title.</extracomment>
        <translation>Help</translation>
    </message>
    <message id="ローカライズ.The_copy_is_not_confirmed_on_the_disk">
        <source>The repaired copy was saved as &quot;%1&quot;, but the system did not confirm that it is on the disk: %2.</source>
        <extracomment>%1: the copy that was saved. %2: the system&apos;s reason, in English.</extracomment>
        <translation>The repaired copy was saved as &quot;%1&quot;, but the system did not confirm that it is on the disk: %2.</translation>
    </message>
    <message id="ローカライズ.The_replaced_package_was_moved_aside">
        <source>The repaired copy could not be saved as &quot;%1&quot;: %2. The package that was there could not be put back, and is now in &quot;%3&quot;.</source>
        <extracomment>%1: the copy that could not be saved. %2: the system&apos;s reason, in English. %3: the hidden folder where the package that was at %1 is now.</extracomment>
        <translation>The repaired copy could not be saved as &quot;%1&quot;: %2. The package that was there could not be put back, and is now in &quot;%3&quot;.</translation>
    </message>
    <message id="ローカライズ.The_document_is_not_text">
        <source>&quot;%1&quot; was not repaired: it is not text, and Glyphs documents are UTF-8 text.</source>
        <extracomment>%1: the document&apos;s name, a file whose bytes are all zero.</extracomment>
        <translation>&quot;%1&quot; was not repaired: it is not text, and Glyphs documents are UTF-8 text.</translation>
    </message>
    <message id="ローカライズ.Reason_not_named_as_a_package">
        <source>the copy of a package is a package, and its name must end in .glyphspackage</source>
        <extracomment>Why a package&apos;s copy was not saved: the name chosen does not end in .glyphspackage.</extracomment>
        <translation>the copy of a package is a package, and its name must end in .glyphspackage</translation>
    </message>
    <message id="ローカライズ.Reason_named_as_a_package">
        <source>a name that ends in .glyphspackage is a package&apos;s, and the copy of a document is a file</source>
        <extracomment>Why a document&apos;s copy was not saved: the name chosen ends in .glyphspackage.</extracomment>
        <translation>a name that ends in .glyphspackage is a package&apos;s, and the copy of a document is a file</translation>
    </message>
    <message id="ローカライズ.The_copy_was_saved">
        <source>The repaired copy &quot;%1&quot; was saved.</source>
        <extracomment>%1: the name of the saved copy.</extracomment>
        <translation>The repaired copy &quot;%1&quot; was saved.</translation>
    </message>
    <message id="ローカライズ.Texts_that_font_tools_refuse" numerus="yes">
        <source>%n places hold text that font tools refuse (a control character, half of a surrogate pair, a byte order mark, bytes that are not UTF-8) or that may be UTF-8 read in a code page (Ã© for é). Quillmend never changes it; mend it in the font editor: %1</source>
        <extracomment>%n: how many places. %1: where they are and what they hold, as &quot;line: text&quot;; bytes that are not UTF-8 show as &lt;E9&gt;.</extracomment>
        <translation>
            <numerusform>%n place holds text that font tools refuse (a control character, half of a surrogate pair, a byte order mark, bytes that are not UTF-8) or that may be UTF-8 read in a code page (Ã© for é). Quillmend never changes it; mend it in the font editor: %1</numerusform>
            <numerusform>%n places hold text that font tools refuse (a control character, half of a surrogate pair, a byte order mark, bytes that are not UTF-8) or that may be UTF-8 read in a code page (Ã© for é). Quillmend never changes it; mend it in the font editor: %1</numerusform>
        </translation>
    </message>
    <message id="ローカライズ.Location_glyph">
        <source>glyph %1</source>
        <extracomment>Where a text is, in a list of findings: %1 is a glyph&apos;s name, as the document has it.</extracomment>
        <translation>glyph %1</translation>
    </message>
    <message id="ローカライズ.Location_layer">
        <source>layer %1</source>
        <extracomment>Where a text is: %1 is the name of a glyph&apos;s layer (or of its master).</extracomment>
        <translation>layer %1</translation>
    </message>
    <message id="ローカライズ.Location_code">
        <source>%1 of %2</source>
        <extracomment>Where a text is: %1 is a key of the document (such as &quot;code&quot;), %2 the feature, class or prefix it belongs to (such as &quot;liga&quot;). Both stay as the document has them.</extracomment>
        <translation>%1 of %2</translation>
    </message>
    <message id="ローカライズ.Location_separator">
        <source>, </source>
        <extracomment>Between the parts of where a text is: &quot;glyph a, layer Bold, note&quot;.</extracomment>
        <translation>, </translation>
    </message>
    <message id="ローカライズ.Reason_no_permission_to_write">
        <source>you do not have permission to write there</source>
        <extracomment>Why the repaired copy could not be written where the user chose.</extracomment>
        <translation>you do not have permission to write there</translation>
    </message>
    <message id="ローカライズ.Files_that_are_not_documents" numerus="yes">
        <source>%n files were not repaired, as they are not Glyphs documents: %1</source>
        <extracomment>Said once a batch is done. %n: how many files. %1: their names.</extracomment>
        <translation>
            <numerusform>%n file was not repaired, as it is not a Glyphs document: %1</numerusform>
            <numerusform>%n files were not repaired, as they are not Glyphs documents: %1</numerusform>
        </translation>
    </message>
    <message id="ローカライズ.Documents_not_found" numerus="yes">
        <source>%n documents were not found, so they were not repaired: %1</source>
        <extracomment>%n: how many documents. %1: their names.</extracomment>
        <translation>
            <numerusform>%n document was not found, so it was not repaired: %1</numerusform>
            <numerusform>%n documents were not found, so they were not repaired: %1</numerusform>
        </translation>
    </message>
    <message id="ローカライズ.List_separator">
        <source>, </source>
        <extracomment>Between the names of a list of files.</extracomment>
        <translation>, </translation>
    </message>
    <message id="ローカライズ.Or_open_them_here">
        <source>You can also drop them on this window, or choose them with Open….</source>
        <extracomment>The instruction dialog&apos;s last line. &quot;Open…&quot; is the button&apos;s text (kOpen), without its &quot;&amp;&quot;.</extracomment>
        <translation>You can also drop them on this window, or choose them with Open….</translation>
    </message>
    <message id="ローカライズ.kOpen">
        <source>&amp;Open…</source>
        <extracomment>The instruction dialog&apos;s button that chooses documents and packages.</extracomment>
        <translation>&amp;Open…</translation>
    </message>
    <message id="ローカライズ.Open_documents_title">
        <source>Choose the Glyphs Documents to Repair</source>
        <extracomment>The title of the dialog that chooses the documents to repair.</extracomment>
        <translation>Choose the Glyphs Documents to Repair</translation>
    </message>
    <message id="ローカライズ.Repairing_document">
        <source>Repairing &quot;%1&quot;…</source>
        <extracomment>Shown while a large document is repaired. %1: its name.</extracomment>
        <translation>Repairing &quot;%1&quot;…</translation>
    </message>
    <message id="ローカライズ.Copies_were_saved" numerus="yes">
        <source>%n repaired copies were saved: %1</source>
        <extracomment>Said once a batch is done. %n: how many copies. %1: their names.</extracomment>
        <translation>
            <numerusform>%n repaired copy was saved: %1</numerusform>
            <numerusform>%n repaired copies were saved: %1</numerusform>
        </translation>
    </message>
    <message id="ローカライズ.kShow_in_folder">
        <source>Show in &amp;Folder</source>
        <extracomment>The button that shows the saved copy in the file manager.</extracomment>
        <translation>Show in &amp;Folder</translation>
    </message>
    <message id="ローカライズ.What_Quillmend_does">
        <source>Repairs Glyphs files whose text was saved as mojibake.</source>
        <extracomment>The About window&apos;s line under the program&apos;s name: what it does, in one sentence.</extracomment>
        <translation>Repairs Glyphs files whose text was saved as mojibake.</translation>
    </message>
    <message id="ローカライズ.License_text">
        <source>Distributed under the %1.</source>
        <extracomment>The About window&apos;s line with the licence. %1: its name, as the licence calls itself (&quot;MIT License&quot;).</extracomment>
        <translation>Distributed under the %1.</translation>
    </message>
    <message id="ローカライズ.Website_link_name">
        <source>Quillmend website: %1</source>
        <extracomment>Read out by screen readers for the About window&apos;s link to the project&apos;s web site, which shows the address. %1: the address, https://quillmend.org/.</extracomment>
        <translation>Quillmend website: %1</translation>
    </message>
    <message id="ローカライズ.No_display">
        <source>there is no display to show windows on; quillmend-cli repairs Glyphs documents without one</source>
        <extracomment>On the terminal, after &quot;quillmend: &quot; (the program&apos;s name, never translated), when the program was started where no display can show its windows (over ssh, in a script). quillmend-cli is the name of the command-line program: never translated.</extracomment>
        <translation>there is no display to show windows on; quillmend-cli repairs Glyphs documents without one</translation>
    </message>
    <message id="ローカライズ.The_document_is_empty">
        <source>&quot;%1&quot; is empty: there is nothing to repair.</source>
        <extracomment>%1: the document&apos;s name, a file without a single byte.</extracomment>
        <translation>&quot;%1&quot; is empty: there is nothing to repair.</translation>
    </message>
</context>
</TS>
