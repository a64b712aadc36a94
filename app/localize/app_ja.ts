<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name></name>
    <message id="ローカライズ.This_is_not_a_Glyphs_file">
        <source>This is not a Glyphs file.</source>
        <translation>Glyphsファイルではありません。</translation>
    </message>
    <message id="ローカライズ.Drop_the_Glyphs_file_to_App_icon">
        <source>Drop the Glyphs file to App icon.</source>
        <translation>Glyphsファイルをアプリケーションのアイコンにドロップしてください。</translation>
    </message>
    <message id="ローカライズ.kQuit">
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message id="ローカライズ.This_file_does_not_have_the_mojibake">
        <source>This file does not have the mojibake.</source>
        <translation>このファイルには文字化けがありません。</translation>
    </message>
    <message id="ローカライズ.This_App_fixes_the_Glyphs_file_which_saved_a_mojibake_text">
        <source>This App fixes the Glyphs file which saved a mojibake text.</source>
        <translation>このアプリケーションは、文字化けしたテキストが保存されたGlyphsファイルを修復します。</translation>
    </message>
    <message id="ローカライズ.kLocal">
        <source>en</source>
        <extracomment>Never shown: the code of this language.</extracomment>
        <translation>ja</translation>
    </message>
    <message id="ローカライズ.Some_damaged_texts_were_left_as_they_were" numerus="yes">
        <source>The repaired copy &quot;%1&quot; was saved, but %n texts that look damaged were left as they were, as they may be genuine text: %2</source>
        <extracomment>%1: the name of the saved copy. %n: how many texts were left. %2: where they are and how they look, as &quot;line: text&quot;.</extracomment>
        <translation>
            <numerusform>修復したコピー「%1」を保存しましたが、文字化けに見えるテキストのうち%n件は本来のテキストかもしれないため、元のまま残しています：%2</numerusform>
        </translation>
    </message>
    <message id="ローカライズ.The_damaged_text_could_not_be_repaired">
        <source>The text that looks damaged in &quot;%1&quot; may be genuine text, so it was left as it was and nothing was saved: %2</source>
        <extracomment>%1: the name of the document. %2: where the texts are and how they look, as &quot;line: text&quot;.</extracomment>
        <translation>「%1」の文字化けに見えるテキストは本来のテキストかもしれないため、元のまま残し、何も保存していません：%2</translation>
    </message>
    <message id="ローカライズ.The_copy_would_replace_the_document">
        <source>The repaired copy was not saved: &quot;%1&quot; is the document itself, which is never written to.</source>
        <extracomment>%1: the file chosen in the Save dialog.</extracomment>
        <translation>「%1」は元のファイルそのものなので、修復したコピーを保存しませんでした。元のファイルには書き込みません。</translation>
    </message>
    <message id="ローカライズ.The_copy_could_not_be_saved">
        <source>The repaired copy could not be saved as &quot;%1&quot;: %2</source>
        <extracomment>%1: the file chosen in the Save dialog. %2: the system&apos;s reason, in English.</extracomment>
        <translation>修復したコピーを「%1」として保存できませんでした：%2</translation>
    </message>
    <message id="ローカライズ.The_copy_would_replace_another_document">
        <source>The repaired copy was not saved: &quot;%1&quot; is another of the documents dropped together, or the copy just saved for one of them, and is not replaced.</source>
        <extracomment>%1: the file chosen in the Save dialog.</extracomment>
        <translation>「%1」は一緒にドロップした別の書類か、その書類の修復したコピーなので、修復したコピーを保存しませんでした。上書きはしません。</translation>
    </message>
    <message id="ローカライズ.The_copy_would_go_into_a_document">
        <source>The repaired copy was not saved: &quot;%1&quot; is inside a package, or holds a document being repaired, and documents are never written to.</source>
        <extracomment>%1: the file chosen in the Save dialog.</extracomment>
        <translation>「%1」はパッケージの中にあるか、修復中の書類を含んでいるので、修復したコピーを保存しませんでした。書類には書き込みません。</translation>
    </message>
    <message id="ローカライズ.The_document_is_not_UTF8_text">
        <source>&quot;%1&quot; was not repaired: it is %2 text, and Glyphs documents are UTF-8 text.</source>
        <extracomment>%1: the document&apos;s name. %2: the encoding it is in, such as UTF-16.</extracomment>
        <translation>「%1」は%2のテキストでUTF-8ではないため、修復しませんでした。GlyphsのファイルはUTF-8で書かれています。</translation>
    </message>
    <message id="ローカライズ.The_replaced_package_was_left">
        <source>The repaired copy was saved as &quot;%1&quot;, but the package it replaced could not be removed completely: what is left of it is in &quot;%2&quot;.</source>
        <extracomment>%1: the copy that was saved. %2: the hidden folder that holds what is left of the package it replaced.</extracomment>
        <translation>修復したコピーを「%1」として保存しましたが、置き換えたパッケージをすべては削除できませんでした。残った部分は「%2」にあります。</translation>
    </message>
    <message id="ローカライズ.The_document_could_not_be_read">
        <source>&quot;%1&quot; could not be read: %2.</source>
        <extracomment>%1: the document, or the file inside a package. %2: why, one of the Reason_ texts or the system&apos;s own, in English.</extracomment>
        <translation>「%1」を読み込めませんでした：%2。</translation>
    </message>
    <message id="ローカライズ.Reason_permission_denied">
        <source>you do not have permission to read it</source>
        <extracomment>Why a document could not be read.</extracomment>
        <translation>読み込む権限がありません</translation>
    </message>
    <message id="ローカライズ.Reason_changed_while_read">
        <source>it changed while it was read, so nothing was saved; try again</source>
        <extracomment>Why a document could not be read.</extracomment>
        <translation>読み込んでいる間に変更されたため、何も保存しませんでした。もう一度試してください</translation>
    </message>
    <message id="ローカライズ.Reason_not_a_file">
        <source>it is a pipe, a device or a socket, which is not a document and cannot be in a package</source>
        <extracomment>Why a document could not be read.</extracomment>
        <translation>パイプ、デバイス、ソケットのいずれかで、書類ではなく、パッケージにも入れられません</translation>
    </message>
    <message id="ローカライズ.Reason_too_deep">
        <source>a path inside the package is too long for a copy to be made</source>
        <extracomment>Why a package could not be read.</extracomment>
        <translation>パッケージ内のパスが長すぎるため、コピーを作れません</translation>
    </message>
    <message id="ローカライズ.Reason_not_a_package">
        <source>it is not a package, and the copy of a package replaces only a package</source>
        <extracomment>Why a package&apos;s copy was not saved.</extracomment>
        <translation>パッケージではないため置き換えません。パッケージのコピーが置き換えるのはパッケージだけです</translation>
    </message>
    <message id="ローカライズ.Document_named">
        <source>Document: %1</source>
        <extracomment>Added to a message of a batch that does not name its document. %1: the document.</extracomment>
        <translation>ファイル：%1</translation>
    </message>
    <message id="ローカライズ.Reason_is_a_folder">
        <source>it is a folder, not a document</source>
        <extracomment>Why a document could not be read.</extracomment>
        <translation>書類ではなくフォルダです</translation>
    </message>
    <message id="ローカライズ.Save_the_repaired_copy_of">
        <source>Save the repaired copy of &quot;%1&quot;</source>
        <extracomment>The Save dialog&apos;s title. %1: the document.</extracomment>
        <translation>「%1」の修復したコピーを保存</translation>
    </message>
    <message id="ローカライズ.Replace_question">
        <source>&quot;%1&quot; already exists. Do you want to replace it?</source>
        <extracomment>Asked before the copy replaces an existing file or package. %1: its name.</extracomment>
        <translation>「%1」はすでにあります。置き換えますか？</translation>
    </message>
    <message id="ローカライズ.kReplace">
        <source>&amp;Replace</source>
        <extracomment>The button that replaces an existing file or package with the copy.</extracomment>
        <translation>置き換える(&amp;R)</translation>
    </message>
    <message id="ローカライズ.Version_text">
        <source>Version %1</source>
        <extracomment>The About window&apos;s line with the version. %1: the version, as 1.0.0 (0).</extracomment>
        <translation>バージョン %1</translation>
    </message>
    <message id="MainMenuBar.AppAbout">
        <source>About</source>
        <extracomment>An item of the File menu, until the application names itself in it.</extracomment>
        <translation>このアプリケーションについて</translation>
    </message>
    <message id="MainMenuBar.FileQuit">
        <source>&amp;Quit</source>
        <extracomment>An item of the File menu.</extracomment>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message id="MainMenuBar.EditUndo">
        <source>&amp;Undo</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>元に戻す(&amp;U)</translation>
    </message>
    <message id="MainMenuBar.EditRedo">
        <source>Redo</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>やり直す</translation>
    </message>
    <message id="MainMenuBar.EditCut">
        <source>Cu&amp;t</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>切り取り(&amp;T)</translation>
    </message>
    <message id="MainMenuBar.EditCopy">
        <source>&amp;Copy</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message id="MainMenuBar.EditPaste">
        <source>&amp;Paste</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>貼り付け(&amp;P)</translation>
    </message>
    <message id="MainMenuBar.EditClear">
        <source>&amp;Delete</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>削除(&amp;D)</translation>
    </message>
    <message id="MainMenuBar.EditSelectAll">
        <source>Select &amp;All</source>
        <extracomment>An item of the Edit menu.</extracomment>
        <translation>すべてを選択(&amp;A)</translation>
    </message>
    <message id="MainMenuBar.FileMenu">
        <source>&amp;File</source>
        <extracomment>A menu&apos;s title.</extracomment>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message id="MainMenuBar.EditMenu">
        <source>&amp;Edit</source>
        <extracomment>A menu&apos;s title.</extracomment>
        <translation>編集(&amp;E)</translation>
    </message>
    <message id="MainMenuBar.HelpMenu">
        <source>Help</source>
        <extracomment>A menu&apos;s title.</extracomment>
        <translation>ヘルプ</translation>
    </message>
    <message id="ローカライズ.The_copy_is_not_confirmed_on_the_disk">
        <source>The repaired copy was saved as &quot;%1&quot;, but the system did not confirm that it is on the disk: %2.</source>
        <extracomment>%1: the copy that was saved. %2: the system&apos;s reason, in English.</extracomment>
        <translation>修復したコピーを「%1」として保存しましたが、ディスクに書き込まれたことをシステムが確認できませんでした：%2。</translation>
    </message>
    <message id="ローカライズ.The_replaced_package_was_moved_aside">
        <source>The repaired copy could not be saved as &quot;%1&quot;: %2. The package that was there could not be put back, and is now in &quot;%3&quot;.</source>
        <extracomment>%1: the copy that could not be saved. %2: the system&apos;s reason, in English. %3: the hidden folder where the package that was at %1 is now.</extracomment>
        <translation>修復したコピーを「%1」として保存できませんでした：%2。そこにあったパッケージは元の場所に戻せず、現在は「%3」にあります。</translation>
    </message>
    <message id="ローカライズ.The_document_is_not_text">
        <source>&quot;%1&quot; was not repaired: it is not text, and Glyphs documents are UTF-8 text.</source>
        <extracomment>%1: the document&apos;s name, a file whose bytes are all zero.</extracomment>
        <translation>「%1」はテキストではないため、修復しませんでした。GlyphsのファイルはUTF-8で書かれています。</translation>
    </message>
    <message id="ローカライズ.Reason_not_named_as_a_package">
        <source>the copy of a package is a package, and its name must end in .glyphspackage</source>
        <extracomment>Why a package&apos;s copy was not saved: the name chosen does not end in .glyphspackage.</extracomment>
        <translation>パッケージのコピーはパッケージなので、名前は .glyphspackage で終わる必要があります</translation>
    </message>
    <message id="ローカライズ.Reason_named_as_a_package">
        <source>a name that ends in .glyphspackage is a package&apos;s, and the copy of a document is a file</source>
        <extracomment>Why a document&apos;s copy was not saved: the name chosen ends in .glyphspackage.</extracomment>
        <translation>.glyphspackage で終わる名前はパッケージのものですが、ファイルのコピーはファイルです</translation>
    </message>
    <message id="ローカライズ.The_copy_was_saved">
        <source>The repaired copy &quot;%1&quot; was saved.</source>
        <extracomment>%1: the name of the saved copy.</extracomment>
        <translation>修復したコピー「%1」を保存しました。</translation>
    </message>
    <message id="ローカライズ.Texts_that_font_tools_refuse" numerus="yes">
        <source>%n places hold text that font tools refuse (a control character, half of a surrogate pair, a byte order mark, bytes that are not UTF-8) or that may be UTF-8 read in a code page (Ã© for é). Quillmend never changes it; mend it in the font editor: %1</source>
        <extracomment>%n: how many places. %1: where they are and what they hold, as &quot;line: text&quot;; bytes that are not UTF-8 show as &lt;E9&gt;.</extracomment>
        <translation>
            <numerusform>%n箇所に、フォントツールが受け付けないテキスト（制御文字、サロゲートペアの片方だけ、バイト順マーク、UTF-8 ではないバイト）か、コードページで読まれた UTF-8 と見られるテキスト（é が Ã© になっているもの）があります。Quillmend はこれを変更しません。フォントエディタで直してください：%1</numerusform>
        </translation>
    </message>
    <message id="ローカライズ.Location_glyph">
        <source>glyph %1</source>
        <extracomment>Where a text is, in a list of findings: %1 is a glyph&apos;s name, as the document has it.</extracomment>
        <translation>グリフ %1</translation>
    </message>
    <message id="ローカライズ.Location_layer">
        <source>layer %1</source>
        <extracomment>Where a text is: %1 is the name of a glyph&apos;s layer (or of its master).</extracomment>
        <translation>レイヤー %1</translation>
    </message>
    <message id="ローカライズ.Location_code">
        <source>%1 of %2</source>
        <extracomment>Where a text is: %1 is a key of the document (such as &quot;code&quot;), %2 the feature, class or prefix it belongs to (such as &quot;liga&quot;). Both stay as the document has them.</extracomment>
        <translation>%2 の %1</translation>
    </message>
    <message id="ローカライズ.Location_separator">
        <source>, </source>
        <extracomment>Between the parts of where a text is: &quot;glyph a, layer Bold, note&quot;.</extracomment>
        <translation>、</translation>
    </message>
    <message id="ローカライズ.Reason_no_permission_to_write">
        <source>you do not have permission to write there</source>
        <extracomment>Why the repaired copy could not be written where the user chose.</extracomment>
        <translation>そこに書き込む権限がありません</translation>
    </message>
    <message id="ローカライズ.Files_that_are_not_documents" numerus="yes">
        <source>%n files were not repaired, as they are not Glyphs documents: %1</source>
        <extracomment>Said once a batch is done. %n: how many files. %1: their names.</extracomment>
        <translation>
            <numerusform>%n件のファイルは Glyphs の書類ではないため、修復していません：%1</numerusform>
        </translation>
    </message>
    <message id="ローカライズ.Documents_not_found" numerus="yes">
        <source>%n documents were not found, so they were not repaired: %1</source>
        <extracomment>%n: how many documents. %1: their names.</extracomment>
        <translation>
            <numerusform>%n件の書類が見つからないため、修復していません：%1</numerusform>
        </translation>
    </message>
    <message id="ローカライズ.List_separator">
        <source>, </source>
        <extracomment>Between the names of a list of files.</extracomment>
        <translation>、</translation>
    </message>
    <message id="ローカライズ.Or_open_them_here">
        <source>You can also drop them on this window, or choose them with Open….</source>
        <extracomment>The instruction dialog&apos;s last line. &quot;Open…&quot; is the button&apos;s text (kOpen), without its &quot;&amp;&quot;.</extracomment>
        <translation>このウィンドウにドロップするか、「開く…」で選ぶこともできます。</translation>
    </message>
    <message id="ローカライズ.kOpen">
        <source>&amp;Open…</source>
        <extracomment>The instruction dialog&apos;s button that chooses documents and packages.</extracomment>
        <translation>開く(&amp;O)…</translation>
    </message>
    <message id="ローカライズ.Open_documents_title">
        <source>Choose the Glyphs Documents to Repair</source>
        <extracomment>The title of the dialog that chooses the documents to repair.</extracomment>
        <translation>修復する Glyphs 書類を選択</translation>
    </message>
    <message id="ローカライズ.Repairing_document">
        <source>Repairing &quot;%1&quot;…</source>
        <extracomment>Shown while a large document is repaired. %1: its name.</extracomment>
        <translation>「%1」を修復しています…</translation>
    </message>
    <message id="ローカライズ.Copies_were_saved" numerus="yes">
        <source>%n repaired copies were saved: %1</source>
        <extracomment>Said once a batch is done. %n: how many copies. %1: their names.</extracomment>
        <translation>
            <numerusform>修復したコピーを%n件保存しました：%1</numerusform>
        </translation>
    </message>
    <message id="ローカライズ.kShow_in_folder">
        <source>Show in &amp;Folder</source>
        <extracomment>The button that shows the saved copy in the file manager.</extracomment>
        <translation>フォルダで表示(&amp;F)</translation>
    </message>
    <message id="ローカライズ.What_Quillmend_does">
        <source>Repairs Glyphs files whose text was saved as mojibake.</source>
        <extracomment>The About window&apos;s line under the program&apos;s name: what it does, in one sentence.</extracomment>
        <translation>文字化けしたテキストが保存されたGlyphsファイルを修復します。</translation>
    </message>
    <message id="ローカライズ.License_text">
        <source>Distributed under the %1.</source>
        <extracomment>The About window&apos;s line with the licence. %1: its name, as the licence calls itself (&quot;MIT License&quot;).</extracomment>
        <translation>%1のもとで配布しています。</translation>
    </message>
    <message id="ローカライズ.Website_link_name">
        <source>Quillmend website: %1</source>
        <extracomment>Read out by screen readers for the About window&apos;s link to the project&apos;s web site, which shows the address. %1: the address, https://quillmend.org/.</extracomment>
        <translation>Quillmendのウェブサイト：%1</translation>
    </message>
    <message id="ローカライズ.No_display">
        <source>there is no display to show windows on; quillmend-cli repairs Glyphs documents without one</source>
        <extracomment>On the terminal, after &quot;quillmend: &quot; (the program&apos;s name, never translated), when the program was started where no display can show its windows (over ssh, in a script). quillmend-cli is the name of the command-line program: never translated.</extracomment>
        <translation>ウィンドウを表示するディスプレイがありません。quillmend-cli なら、ディスプレイなしで Glyphs の書類を修復できます</translation>
    </message>
    <message id="ローカライズ.The_document_is_empty">
        <source>&quot;%1&quot; is empty: there is nothing to repair.</source>
        <extracomment>%1: the document&apos;s name, a file without a single byte.</extracomment>
        <translation>「%1」は空のため、修復するものはありません。</translation>
    </message>
</context>
</TS>
