// The page's words: the language it speaks (the first of the browser's
// languages that it has texts in; English if none), its own few texts in
// English, Japanese, Simplified and Traditional Chinese and Korean, and the
// application's (texts.js), which say the outcomes in the application's own
// words.

"use strict";

// The page's own texts, by language (as HTML's lang names it), each
// language with the same names as English's: as QUILLMEND_TEXTS (texts.js)
// holds the application's.
const PAGE_TEXTS = {
  en: {
    drop: "Drop Glyphs documents or packages here, or choose them.",
    choose: "Choose documents…",
    choosePackage: "Choose a package…",
    private: "Your documents stay on this computer: they are repaired in this page, and nothing is sent anywhere.",
    repairing: "Repairing…",
    repaired: ["%n damaged text was repaired.", "%n damaged texts were repaired."],
    download: "Download “%1”",
    left: "left as it was: may be genuine text",
    // Text that the format's readers refuse or that stops a font's build,
    // listed among the runs, by its kind in the engine's report.
    controlCharacter: "warning: control character, refused by font tools",
    loneSurrogate: "warning: half of a surrogate pair, compilers stop on it",
    byteOrderMark: "warning: byte order mark before the text",
    notUtf8: "warning: bytes that are not UTF-8",
    // %1: the code page; %2: what the text would become.
    misreading: "warning: may be UTF-8 read as %1; it would be “%2”",
    file: "File",
    line: "Line",
    where: "Where",
    text: "Text",
    becomes: "Becomes",
    // What a run becomes (%1), and how it came to be damaged: %n times by
    // the writer; UTF-8 read in the code page %2, without damage (repaired
    // when asked for) or then damaged once or %n times.
    layers: "%1 (damaged %n times)",
    misread: "%1 (UTF-8 read as %2)",
    codePageDamaged: "%1 (UTF-8 read as %2, then damaged)",
    codePageDamagedTimes: "%1 (UTF-8 read as %2, then damaged %n times)",
    codePages: "Also repair text that may be UTF-8 read as Latin-1 or another code page (“Ã©” for “é”)",
    codePagesHint: "Otherwise such text is only reported, as a warning.",
    more: "and %n more",
    // Too large for the browser: what the user can do next, by the
    // system the page runs on, naming only what Quillmend's release
    // gives it (Windows: this page alone; macOS: the command line;
    // Debian: the application and the command line, in its package).
    tooLarge: {
      windows: "This document is too large to repair in the browser. Quillmend for Windows is this page alone; its command line, for macOS and Debian, repairs documents of any size.",
      mac: "This document is too large to repair in the browser. Repair it in Terminal with Quillmend’s command line for macOS: quillmend-cli \"%1\"",
      linux: "This document is too large to repair in the browser. Repair it with the Quillmend application or its command line (quillmend-cli \"%1\"), both in Quillmend’s Debian package.",
      other: "This document is too large to repair in the browser. Quillmend’s command line, for macOS and Debian, repairs documents of any size.",
    },
    tooLargePackage: {
      windows: "This package is too large to repair in the browser. Quillmend for Windows is this page alone; its command line, for macOS and Debian, repairs packages of any size.",
      mac: "This package is too large to repair in the browser. Repair it in Terminal with Quillmend’s command line for macOS: quillmend-cli \"%1\"",
      linux: "This package is too large to repair in the browser. Repair it with the Quillmend application or its command line (quillmend-cli \"%1\"), both in Quillmend’s Debian package.",
      other: "This package is too large to repair in the browser. Quillmend’s command line, for macOS and Debian, repairs packages of any size.",
    },
    failed: "This document could not be repaired: %1",
    unreadable: "This document could not be read: %1.",
    readChanged: "it was changed, moved or removed after it was chosen; choose it again",
    readOther: "the browser could not read it",
    // The application's words say the copy was saved; here it waits to be
    // downloaded.
    repairedLeft: ["The repaired copy “%1” is ready to download, but %n text that looks damaged was left as it was, as it may be genuine text: %2",
                   "The repaired copy “%1” is ready to download, but %n texts that look damaged were left as they were, as they may be genuine text: %2"],
    progress: "Repairing “%1”",
    example: "Damaged text shows as ￣ﾁﾂ where あ was written. The page takes .glyphs documents and .glyphspackage packages of up to 768 MiB.",
    startOver: "Start over",
    downloadAll: "Download all",
    allName: "Fixed documents.zip",
    tooManyForOne: "These copies are too many or too large for one zip archive: download them one by one.",
    allFailed: "The copies could not be put into one zip archive: download them one by one.",
    // Under a package chosen with the folder chooser, whose empty
    // folders the browser does not list (a dropped one's it does).
    packageLimits: "Empty folders inside a chosen folder are not shown to the page: if this package held any, the copy lacks them. Drop the package on the page instead to keep them.",
    cleared: "The list and every copy are cleared.",
    detailsOf: "What was found in “%1”",
    // The batch: a line of counts above the list, each row's state.
    documents: ["%n document", "%n documents"],
    countRepaired: ["%n repaired"],
    countLeft: ["%n left as it was", "%n left as they were"],
    countClean: ["%n without mojibake"],
    countEmpty: ["%n empty"],
    countNotGlyphs: ["%n not a Glyphs document", "%n not Glyphs documents"],
    countFailed: ["%n not repaired"],
    countCancelled: ["%n cancelled"],
    countWaiting: ["%n waiting"],
    countRepairing: ["%n being repaired"],
    countsSeparator: ", ",
    countsAfterTotal: ": ",
    waiting: "Waiting",
    stateRepaired: "Repaired",
    stateRepairedLeft: ["Repaired, %n text left", "Repaired, %n texts left"],
    stateLeft: "Left as it was",
    stateClean: "No mojibake",
    stateNotGlyphs: "Not a Glyphs file",
    stateNotText: "Not UTF-8 text",
    stateFailed: "Not repaired",
    stateUnreadable: "Not read",
    stateCancelled: "Cancelled",
    cancel: "Cancel",
    cancelOf: "Cancel “%1”",
    remove: "Remove",
    removeOf: "Remove “%1” from the list",
    downloadOne: "Download",
    downloadOf: "Download “%1”",
    found: "What was found",
    cancelled: "The repair was cancelled; no copy was made.",
    // A package in a zip archive (by its name, or by the folder its
    // archive holds), which the page takes only unzipped.
    zippedPackage: "This is a Glyphs package in a zip archive: unzip it first, then drop the package on the page or choose it with “Choose a package…”.",
    removed: "“%1” was removed from the list.",
    confirmStartOver: "Clear the list and every copy not yet downloaded?",
    clearList: "Clear the list",
    keepList: "Keep it",
    // Heard by screen readers: texts left as they were, as words.
    leftSpoken: ["%n text was left as it was, on line %1.", "%n texts were left as they were, on lines %1."],
    leftSpokenMore: ["%n text was left as it was, on line %1 and others.", "%n texts were left as they were, on lines %1 and others."],
    nothingSaved: "No copy was made.",
  },
  ja: {
    drop: "Glyphsファイルまたはパッケージをここにドロップするか、選択してください。",
    choose: "ファイルを選択…",
    choosePackage: "パッケージを選択…",
    private: "ファイルはこのコンピュータから出ません。このページの中で修復し、どこにも送信しません。",
    repairing: "修復しています…",
    repaired: ["文字化けしたテキストを%n件修復しました。"],
    download: "「%1」をダウンロード",
    left: "元のまま残しました（本来のテキストかもしれません）",
    controlCharacter: "警告：制御文字（フォントツールが受け付けません）",
    loneSurrogate: "警告：サロゲートペアの片方だけ（コンパイラが止まります）",
    byteOrderMark: "警告：テキストの前のバイト順マーク",
    notUtf8: "警告：UTF-8 ではないバイト",
    misreading: "警告：%1 で読まれた UTF-8 かもしれません（修復すると「%2」）",
    file: "ファイル",
    line: "行",
    where: "場所",
    text: "テキスト",
    becomes: "修復後",
    layers: "%1（%n重に文字化け）",
    misread: "%1（%2 で読まれた UTF-8）",
    codePageDamaged: "%1（%2 で読まれた UTF-8 が文字化け）",
    codePageDamagedTimes: "%1（%2 で読まれた UTF-8 が%n重に文字化け）",
    codePages: "コードページ（Latin-1 など）で読まれた UTF-8 と見られるテキストも修復する（「é」が「Ã©」になっているもの）",
    codePagesHint: "選ばなければ、このようなテキストは警告として報告するだけです。",
    more: "ほか%n件",
    tooLarge: {
      windows: "このファイルはブラウザで修復するには大きすぎます。Windows版のQuillmendはこのページだけです。macOS版とDebian版のコマンドラインなら、どんなサイズのファイルも修復できます。",
      mac: "このファイルはブラウザで修復するには大きすぎます。ターミナルでmacOS版Quillmendのコマンドラインを使って修復してください：quillmend-cli \"%1\"",
      linux: "このファイルはブラウザで修復するには大きすぎます。QuillmendのDebianパッケージに含まれるアプリケーションかコマンドライン（quillmend-cli \"%1\"）で修復してください。",
      other: "このファイルはブラウザで修復するには大きすぎます。macOS版とDebian版のQuillmendのコマンドラインなら、どんなサイズのファイルも修復できます。",
    },
    tooLargePackage: {
      windows: "このパッケージはブラウザで修復するには大きすぎます。Windows版のQuillmendはこのページだけです。macOS版とDebian版のコマンドラインなら、どんなサイズのパッケージも修復できます。",
      mac: "このパッケージはブラウザで修復するには大きすぎます。ターミナルでmacOS版Quillmendのコマンドラインを使って修復してください：quillmend-cli \"%1\"",
      linux: "このパッケージはブラウザで修復するには大きすぎます。QuillmendのDebianパッケージに含まれるアプリケーションかコマンドライン（quillmend-cli \"%1\"）で修復してください。",
      other: "このパッケージはブラウザで修復するには大きすぎます。macOS版とDebian版のQuillmendのコマンドラインなら、どんなサイズのパッケージも修復できます。",
    },
    failed: "このファイルを修復できませんでした：%1",
    unreadable: "このファイルを読み込めませんでした：%1。",
    readChanged: "選んだ後に変更、移動、または削除されました。もう一度選んでください",
    readOther: "ブラウザが読み込めませんでした",
    repairedLeft: ["修復したコピー「%1」をダウンロードできます。ただし、文字化けに見えるテキストのうち%n件は本来のテキストかもしれないため、元のまま残しています：%2"],
    progress: "「%1」を修復しています",
    example: "文字化けしたテキストは、「あ」が「￣ﾁﾂ」のように表示されます。768 MiBまでの.glyphsファイルと.glyphspackageパッケージを修復できます。",
    startOver: "最初からやり直す",
    downloadAll: "すべてダウンロード",
    allName: "修復済みファイル.zip",
    tooManyForOne: "コピーの数またはサイズが一つのzipアーカイブに収まりません。一つずつダウンロードしてください。",
    allFailed: "コピーを一つのzipアーカイブにまとめられませんでした。一つずつダウンロードしてください。",
    packageLimits: "選択したフォルダの中の空のフォルダは、ページからは見えません。このパッケージに空のフォルダがあった場合、コピーには含まれません。空のフォルダも残すには、パッケージをページにドロップしてください。",
    cleared: "一覧とすべてのコピーを消去しました。",
    detailsOf: "「%1」で見つかったもの",
    documents: ["%n件"],
    countRepaired: ["修復 %n件"],
    countLeft: ["元のまま %n件"],
    countClean: ["文字化けなし %n件"],
    countEmpty: ["空のファイル %n件"],
    countNotGlyphs: ["Glyphsファイルではない %n件"],
    countFailed: ["修復できず %n件"],
    countCancelled: ["中止 %n件"],
    countWaiting: ["待機中 %n件"],
    countRepairing: ["修復中 %n件"],
    countsSeparator: "、",
    countsAfterTotal: "：",
    waiting: "待機中",
    stateRepaired: "修復済み",
    stateRepairedLeft: ["修復済み（%n件は元のまま）"],
    stateLeft: "元のまま",
    stateClean: "文字化けなし",
    stateNotGlyphs: "Glyphsファイルではありません",
    stateNotText: "UTF-8 テキストではありません",
    stateFailed: "修復できませんでした",
    stateUnreadable: "読み込めませんでした",
    stateCancelled: "中止しました",
    cancel: "中止",
    cancelOf: "「%1」の修復を中止",
    remove: "削除",
    removeOf: "「%1」を一覧から削除",
    downloadOne: "ダウンロード",
    downloadOf: "「%1」をダウンロード",
    found: "見つかったもの",
    cancelled: "修復を中止しました。コピーは作成していません。",
    zippedPackage: "これはzipアーカイブに入ったGlyphsパッケージです。先に展開してから、パッケージをページにドロップするか、「パッケージを選択…」で選択してください。",
    removed: "「%1」を一覧から削除しました。",
    confirmStartOver: "一覧と、まだダウンロードしていないコピーをすべて消去しますか？",
    clearList: "一覧を消去",
    keepList: "残す",
    leftSpoken: ["%n件のテキストを元のまま残しました（%1行目）。"],
    leftSpokenMore: ["%n件のテキストを元のまま残しました（%1行目ほか）。"],
    nothingSaved: "コピーは作成していません。",
  },
  "zh-Hans": {
    drop: "将 Glyphs 文件或文件包拖放到这里，或选择它们。",
    choose: "选择文件…",
    choosePackage: "选择文件包…",
    private: "您的文件不会离开这台电脑：它们在此页面中修复，不会发送到任何地方。",
    repairing: "正在修复…",
    repaired: ["已修复 %n 处损坏的文本。"],
    download: "下载“%1”",
    left: "保持原样：可能是原本的文本",
    controlCharacter: "警告：控制字符，会被字体工具拒绝",
    loneSurrogate: "警告：代理对的一半，编译器会因此停止",
    byteOrderMark: "警告：文本前的字节顺序标记",
    notUtf8: "警告：不是 UTF-8 的字节",
    misreading: "警告：可能是按 %1 误读的 UTF-8；修复后为“%2”",
    file: "文件",
    line: "行",
    where: "位置",
    text: "文本",
    becomes: "修复后",
    layers: "%1（损坏了 %n 次）",
    misread: "%1（按 %2 误读的 UTF-8）",
    codePageDamaged: "%1（按 %2 误读的 UTF-8，之后又被损坏）",
    codePageDamagedTimes: "%1（按 %2 误读的 UTF-8，之后又被损坏 %n 次）",
    codePages: "同时修复可能是按 Latin-1 或其他代码页误读的 UTF-8 文本（“é”变成了“Ã©”）",
    codePagesHint: "否则此类文本只会作为警告报告。",
    more: "另有 %n 处",
    tooLarge: {
      windows: "此文件太大，无法在浏览器中修复。Windows 版 Quillmend 只有此页面；适用于 macOS 和 Debian 的命令行工具可以修复任意大小的文件。",
      mac: "此文件太大，无法在浏览器中修复。请在“终端”中使用 macOS 版 Quillmend 的命令行工具修复：quillmend-cli \"%1\"",
      linux: "此文件太大，无法在浏览器中修复。请使用 Quillmend 应用程序或其命令行工具（quillmend-cli \"%1\"）修复，二者都包含在 Quillmend 的 Debian 软件包中。",
      other: "此文件太大，无法在浏览器中修复。适用于 macOS 和 Debian 的 Quillmend 命令行工具可以修复任意大小的文件。",
    },
    tooLargePackage: {
      windows: "此文件包太大，无法在浏览器中修复。Windows 版 Quillmend 只有此页面；适用于 macOS 和 Debian 的命令行工具可以修复任意大小的文件包。",
      mac: "此文件包太大，无法在浏览器中修复。请在“终端”中使用 macOS 版 Quillmend 的命令行工具修复：quillmend-cli \"%1\"",
      linux: "此文件包太大，无法在浏览器中修复。请使用 Quillmend 应用程序或其命令行工具（quillmend-cli \"%1\"）修复，二者都包含在 Quillmend 的 Debian 软件包中。",
      other: "此文件包太大，无法在浏览器中修复。适用于 macOS 和 Debian 的 Quillmend 命令行工具可以修复任意大小的文件包。",
    },
    failed: "无法修复此文件：%1",
    unreadable: "无法读取此文件：%1。",
    readChanged: "选择之后它被更改、移动或删除了；请重新选择",
    readOther: "浏览器无法读取它",
    repairedLeft: ["修复后的副本“%1”已可下载，但有 %n 处看似损坏的文本可能是原本的文本，因此保持原样：%2"],
    progress: "正在修复“%1”",
    example: "损坏的文本会显示为 ￣ﾁﾂ，而原本写的是 あ。此页面可修复最大 768 MiB 的 .glyphs 文件和 .glyphspackage 文件包。",
    startOver: "重新开始",
    downloadAll: "全部下载",
    allName: "修复后的文件.zip",
    tooManyForOne: "副本数量太多或太大，无法放入一个 zip 压缩包：请逐个下载。",
    allFailed: "无法将副本放入一个 zip 压缩包：请逐个下载。",
    packageLimits: "所选文件夹中的空文件夹对此页面不可见：如果此文件包中有空文件夹，副本中将没有它们。如需保留，请改为将文件包拖放到此页面上。",
    cleared: "列表和所有副本均已清除。",
    detailsOf: "在“%1”中发现的内容",
    documents: ["%n 个文件"],
    countRepaired: ["已修复 %n 个"],
    countLeft: ["保持原样 %n 个"],
    countClean: ["无乱码 %n 个"],
    countEmpty: ["空文件 %n 个"],
    countNotGlyphs: ["非 Glyphs 文件 %n 个"],
    countFailed: ["未修复 %n 个"],
    countCancelled: ["已取消 %n 个"],
    countWaiting: ["等待中 %n 个"],
    countRepairing: ["正在修复 %n 个"],
    countsSeparator: "，",
    countsAfterTotal: "：",
    waiting: "等待中",
    stateRepaired: "已修复",
    stateRepairedLeft: ["已修复，%n 处保持原样"],
    stateLeft: "保持原样",
    stateClean: "无乱码",
    stateNotGlyphs: "不是 Glyphs 文件",
    stateNotText: "不是 UTF-8 文本",
    stateFailed: "未修复",
    stateUnreadable: "无法读取",
    stateCancelled: "已取消",
    cancel: "取消",
    cancelOf: "取消修复“%1”",
    remove: "移除",
    removeOf: "从列表中移除“%1”",
    downloadOne: "下载",
    downloadOf: "下载“%1”",
    found: "发现的内容",
    cancelled: "修复已取消，未制作副本。",
    zippedPackage: "这是 zip 压缩包中的 Glyphs 文件包：请先解压，然后将文件包拖放到此页面上，或用“选择文件包…”选择它。",
    removed: "已从列表中移除“%1”。",
    confirmStartOver: "要清除列表以及所有尚未下载的副本吗？",
    clearList: "清除列表",
    keepList: "保留",
    leftSpoken: ["有 %n 处文本保持原样，位于第 %1 行。"],
    leftSpokenMore: ["有 %n 处文本保持原样，位于第 %1 行等处。"],
    nothingSaved: "未制作副本。",
  },
  "zh-Hant": {
    drop: "將 Glyphs 檔案或套件拖放到這裡，或選擇它們。",
    choose: "選擇檔案…",
    choosePackage: "選擇套件…",
    private: "您的檔案不會離開這台電腦：它們在此頁面中修復，不會傳送到任何地方。",
    repairing: "正在修復…",
    repaired: ["已修復 %n 處損壞的文字。"],
    download: "下載「%1」",
    left: "維持原樣：可能是原本的文字",
    controlCharacter: "警告：控制字元，會被字型工具拒絕",
    loneSurrogate: "警告：代理對的一半，編譯器會因此停止",
    byteOrderMark: "警告：文字前的位元組順序記號",
    notUtf8: "警告：不是 UTF-8 的位元組",
    misreading: "警告：可能是以 %1 誤讀的 UTF-8；修復後為「%2」",
    file: "檔案",
    line: "行",
    where: "位置",
    text: "文字",
    becomes: "修復後",
    layers: "%1（損壞了 %n 次）",
    misread: "%1（以 %2 誤讀的 UTF-8）",
    codePageDamaged: "%1（以 %2 誤讀的 UTF-8，之後又損壞）",
    codePageDamagedTimes: "%1（以 %2 誤讀的 UTF-8，之後又損壞了 %n 次）",
    codePages: "一併修復可能是以 Latin-1 或其他字碼頁誤讀的 UTF-8 文字（「é」變成了「Ã©」）",
    codePagesHint: "否則此類文字只會以警告的形式回報。",
    more: "另有 %n 處",
    tooLarge: {
      windows: "此檔案太大，無法在瀏覽器中修復。Windows 版 Quillmend 只有此頁面；適用於 macOS 和 Debian 的命令列工具可以修復任何大小的檔案。",
      mac: "此檔案太大，無法在瀏覽器中修復。請在「終端機」中使用 macOS 版 Quillmend 的命令列工具修復：quillmend-cli \"%1\"",
      linux: "此檔案太大，無法在瀏覽器中修復。請使用 Quillmend 應用程式或其命令列工具（quillmend-cli \"%1\"）修復，兩者都包含在 Quillmend 的 Debian 軟體包中。",
      other: "此檔案太大，無法在瀏覽器中修復。適用於 macOS 和 Debian 的 Quillmend 命令列工具可以修復任何大小的檔案。",
    },
    tooLargePackage: {
      windows: "此套件太大，無法在瀏覽器中修復。Windows 版 Quillmend 只有此頁面；適用於 macOS 和 Debian 的命令列工具可以修復任何大小的套件。",
      mac: "此套件太大，無法在瀏覽器中修復。請在「終端機」中使用 macOS 版 Quillmend 的命令列工具修復：quillmend-cli \"%1\"",
      linux: "此套件太大，無法在瀏覽器中修復。請使用 Quillmend 應用程式或其命令列工具（quillmend-cli \"%1\"）修復，兩者都包含在 Quillmend 的 Debian 軟體包中。",
      other: "此套件太大，無法在瀏覽器中修復。適用於 macOS 和 Debian 的 Quillmend 命令列工具可以修復任何大小的套件。",
    },
    failed: "無法修復此檔案：%1",
    unreadable: "無法讀取此檔案：%1。",
    readChanged: "選擇之後它被變更、移動或刪除了；請重新選擇",
    readOther: "瀏覽器無法讀取它",
    repairedLeft: ["修復後的副本「%1」已可下載，但有 %n 處看似損壞的文字可能是原本的文字，因此維持原樣：%2"],
    progress: "正在修復「%1」",
    example: "損壞的文字會顯示為 ￣ﾁﾂ，而原本寫的是 あ。此頁面可修復最大 768 MiB 的 .glyphs 檔案和 .glyphspackage 套件。",
    startOver: "重新開始",
    downloadAll: "全部下載",
    allName: "修復後的檔案.zip",
    tooManyForOne: "副本數量太多或太大，無法放入一個 zip 壓縮檔：請逐一下載。",
    allFailed: "無法將副本放入一個 zip 壓縮檔：請逐一下載。",
    packageLimits: "所選資料夾中的空資料夾不會提供給此頁面：如果此套件中有空資料夾，副本中將不會有它們。如需保留，請改為將套件拖放到此頁面上。",
    cleared: "清單和所有副本均已清除。",
    detailsOf: "在「%1」中發現的內容",
    documents: ["%n 個檔案"],
    countRepaired: ["已修復 %n 個"],
    countLeft: ["維持原樣 %n 個"],
    countClean: ["無亂碼 %n 個"],
    countEmpty: ["空檔案 %n 個"],
    countNotGlyphs: ["非 Glyphs 檔案 %n 個"],
    countFailed: ["未修復 %n 個"],
    countCancelled: ["已取消 %n 個"],
    countWaiting: ["等待中 %n 個"],
    countRepairing: ["正在修復 %n 個"],
    countsSeparator: "，",
    countsAfterTotal: "：",
    waiting: "等待中",
    stateRepaired: "已修復",
    stateRepairedLeft: ["已修復，%n 處維持原樣"],
    stateLeft: "維持原樣",
    stateClean: "無亂碼",
    stateNotGlyphs: "不是 Glyphs 檔案",
    stateNotText: "不是 UTF-8 文字",
    stateFailed: "未修復",
    stateUnreadable: "無法讀取",
    stateCancelled: "已取消",
    cancel: "取消",
    cancelOf: "取消修復「%1」",
    remove: "移除",
    removeOf: "從清單中移除「%1」",
    downloadOne: "下載",
    downloadOf: "下載「%1」",
    found: "發現的內容",
    cancelled: "已取消修復，未製作副本。",
    zippedPackage: "這是 zip 壓縮檔中的 Glyphs 套件：請先解壓縮，然後將套件拖放到此頁面上，或用「選擇套件…」選擇它。",
    removed: "已從清單中移除「%1」。",
    confirmStartOver: "要清除清單以及所有尚未下載的副本嗎？",
    clearList: "清除清單",
    keepList: "保留",
    leftSpoken: ["有 %n 處文字維持原樣，位於第 %1 行。"],
    leftSpokenMore: ["有 %n 處文字維持原樣，位於第 %1 行等處。"],
    nothingSaved: "未製作副本。",
  },
  ko: {
    drop: "Glyphs 문서나 패키지를 여기에 끌어다 놓거나 선택하세요.",
    choose: "문서 선택…",
    choosePackage: "패키지 선택…",
    private: "문서는 이 컴퓨터 밖으로 나가지 않습니다. 이 페이지 안에서 복구되며 어디로도 전송되지 않습니다.",
    repairing: "복구 중…",
    repaired: ["깨진 텍스트 %n개를 복구했습니다."],
    download: "“%1” 다운로드",
    left: "그대로 둠: 원래 텍스트일 수 있음",
    controlCharacter: "경고: 제어 문자, 폰트 도구가 거부함",
    loneSurrogate: "경고: 서로게이트 쌍의 절반, 컴파일러가 멈춤",
    byteOrderMark: "경고: 텍스트 앞의 바이트 순서 표시",
    notUtf8: "경고: UTF-8이 아닌 바이트",
    misreading: "경고: %1(으)로 잘못 읽힌 UTF-8일 수 있음, 복구하면 “%2”",
    file: "파일",
    line: "줄",
    where: "위치",
    text: "텍스트",
    becomes: "복구 후",
    layers: "%1(%n번 손상됨)",
    misread: "%1(%2(으)로 잘못 읽힌 UTF-8)",
    codePageDamaged: "%1(%2(으)로 잘못 읽힌 뒤 손상된 UTF-8)",
    codePageDamagedTimes: "%1(%2(으)로 잘못 읽힌 뒤 %n번 손상된 UTF-8)",
    codePages: "Latin-1 등의 코드 페이지로 잘못 읽힌 UTF-8일 수 있는 텍스트도 복구(“é”가 “Ã©”로 보이는 경우)",
    codePagesHint: "선택하지 않으면 이런 텍스트는 경고로 알리기만 합니다.",
    more: "외 %n개",
    tooLarge: {
      windows: "이 문서는 너무 커서 브라우저에서 복구할 수 없습니다. Windows용 Quillmend는 이 페이지뿐이며, macOS와 Debian용 명령줄 도구는 크기에 상관없이 문서를 복구합니다.",
      mac: "이 문서는 너무 커서 브라우저에서 복구할 수 없습니다. 터미널에서 macOS용 Quillmend 명령줄 도구로 복구하세요: quillmend-cli \"%1\"",
      linux: "이 문서는 너무 커서 브라우저에서 복구할 수 없습니다. Quillmend의 Debian 패키지에 들어 있는 Quillmend 앱이나 명령줄 도구(quillmend-cli \"%1\")로 복구하세요.",
      other: "이 문서는 너무 커서 브라우저에서 복구할 수 없습니다. macOS와 Debian용 Quillmend 명령줄 도구는 크기에 상관없이 문서를 복구합니다.",
    },
    tooLargePackage: {
      windows: "이 패키지는 너무 커서 브라우저에서 복구할 수 없습니다. Windows용 Quillmend는 이 페이지뿐이며, macOS와 Debian용 명령줄 도구는 크기에 상관없이 패키지를 복구합니다.",
      mac: "이 패키지는 너무 커서 브라우저에서 복구할 수 없습니다. 터미널에서 macOS용 Quillmend 명령줄 도구로 복구하세요: quillmend-cli \"%1\"",
      linux: "이 패키지는 너무 커서 브라우저에서 복구할 수 없습니다. Quillmend의 Debian 패키지에 들어 있는 Quillmend 앱이나 명령줄 도구(quillmend-cli \"%1\")로 복구하세요.",
      other: "이 패키지는 너무 커서 브라우저에서 복구할 수 없습니다. macOS와 Debian용 Quillmend 명령줄 도구는 크기에 상관없이 패키지를 복구합니다.",
    },
    failed: "이 문서를 복구할 수 없습니다: %1",
    unreadable: "이 문서를 읽을 수 없습니다: %1.",
    readChanged: "선택한 뒤에 변경, 이동 또는 삭제되었습니다. 다시 선택하세요",
    readOther: "브라우저가 읽을 수 없습니다",
    repairedLeft: ["복구된 사본 “%1”을(를) 다운로드할 수 있지만, 손상된 것처럼 보이는 텍스트 %n개는 원래 텍스트일 수 있어 그대로 두었습니다: %2"],
    progress: "“%1” 복구 중",
    example: "깨진 텍스트는 あ를 쓴 자리에 ￣ﾁﾂ처럼 보입니다. 이 페이지는 768 MiB까지의 .glyphs 문서와 .glyphspackage 패키지를 복구합니다.",
    startOver: "처음부터 다시",
    downloadAll: "모두 다운로드",
    allName: "복구된 문서.zip",
    tooManyForOne: "사본이 너무 많거나 커서 zip 아카이브 하나에 담을 수 없습니다. 하나씩 다운로드하세요.",
    allFailed: "사본을 zip 아카이브 하나에 담지 못했습니다. 하나씩 다운로드하세요.",
    packageLimits: "선택한 폴더 안의 빈 폴더는 페이지에 보이지 않습니다. 이 패키지에 빈 폴더가 있었다면 사본에는 없습니다. 빈 폴더도 남기려면 패키지를 페이지에 끌어다 놓으세요.",
    cleared: "목록과 모든 사본을 지웠습니다.",
    detailsOf: "“%1”에서 찾은 내용",
    documents: ["문서 %n개"],
    countRepaired: ["복구 %n개"],
    countLeft: ["그대로 둠 %n개"],
    countClean: ["깨진 글자 없음 %n개"],
    countEmpty: ["빈 문서 %n개"],
    countNotGlyphs: ["Glyphs 문서 아님 %n개"],
    countFailed: ["복구 실패 %n개"],
    countCancelled: ["취소 %n개"],
    countWaiting: ["대기 중 %n개"],
    countRepairing: ["복구 중 %n개"],
    countsSeparator: ", ",
    countsAfterTotal: ": ",
    waiting: "대기 중",
    stateRepaired: "복구됨",
    stateRepairedLeft: ["복구됨, %n개는 그대로 둠"],
    stateLeft: "그대로 둠",
    stateClean: "깨진 글자 없음",
    stateNotGlyphs: "Glyphs 파일 아님",
    stateNotText: "UTF-8 텍스트 아님",
    stateFailed: "복구 실패",
    stateUnreadable: "읽을 수 없음",
    stateCancelled: "취소됨",
    cancel: "취소",
    cancelOf: "“%1” 복구 취소",
    remove: "제거",
    removeOf: "목록에서 “%1” 제거",
    downloadOne: "다운로드",
    downloadOf: "“%1” 다운로드",
    found: "찾은 내용",
    cancelled: "복구를 취소했습니다. 사본을 만들지 않았습니다.",
    zippedPackage: "zip 아카이브에 담긴 Glyphs 패키지입니다. 먼저 압축을 푼 다음, 패키지를 페이지에 끌어다 놓거나 “패키지 선택…”으로 선택하세요.",
    removed: "목록에서 “%1”을(를) 제거했습니다.",
    confirmStartOver: "목록과 아직 다운로드하지 않은 모든 사본을 지우시겠습니까?",
    clearList: "목록 지우기",
    keepList: "유지",
    leftSpoken: ["텍스트 %n개를 그대로 두었습니다(%1번째 줄)."],
    leftSpokenMore: ["텍스트 %n개를 그대로 두었습니다(%1번째 줄 외)."],
    nothingSaved: "사본을 만들지 않았습니다.",
  },
};

const Words = (() => {

  // The page's name for a language of the browser's: its language alone,
  // but for Chinese its script, written or implied by its region, as the
  // application chooses: zh-TW, zh-HK and zh-MO are Traditional, zh, zh-CN
  // and zh-SG Simplified. Also the document's `lang`, which chooses the
  // forms its fonts draw (style.css).
  function languageOf(tag) {
    let locale;
    try {
      locale = new Intl.Locale(tag).maximize();
    } catch (error) {
      return undefined;  // not a language tag
    }
    return locale.language === "zh" ? "zh-" + locale.script : locale.language;
  }
  const language = (navigator.languages || [navigator.language])
    .map(languageOf)
    .find((name) => name in PAGE_TEXTS) || "en";
  // Counts as the user's language groups them: 330,358.
  const numbers = new Intl.NumberFormat(language);

  // The system the page runs on, for advice that names what Quillmend
  // gives it: "windows", "mac", "linux" or "other".
  const system = (() => {
    const name = ((navigator.userAgentData && navigator.userAgentData.platform) ||
                  navigator.platform || "").toLowerCase();
    if (name.startsWith("win")) return "windows";
    if (name.startsWith("mac")) return "mac";
    if (name.includes("linux") && !/android/i.test(navigator.userAgent)) return "linux";
    return "other";
  })();

  // The form of a text for `count`, and for the system where it differs by it.
  function form(name, count) {
    let value = PAGE_TEXTS[language][name];
    if (value === undefined) value = QUILLMEND_TEXTS[language][name];
    if (value !== null && typeof value === "object" && !Array.isArray(value)) value = value[system];
    if (Array.isArray(value)) {
      value = value[language === "en" && count !== 1 && value.length > 1 ? 1 : 0];
    }
    return value;
  }

  // A text of the page or of the application, with %1, %2 and %n filled in.
  function text(name, args, count) {
    // In one pass, so that a name holding "%2" stays as it is.
    return form(name, count).replace(/%([1-9n])/g, (marker, which) =>
      which === "n" ? numbers.format(count) : (args || [])[Number(which) - 1] ?? marker);
  }

  // The same text as nodes, each argument in a <bdi> of its own: a name
  // written right to left (or holding an override) is shown as it is,
  // without turning the words around it. Its text is text()'s.
  function fragment(name, args, count) {
    const result = document.createDocumentFragment();
    const value = form(name, count);
    let from = 0;
    for (const match of value.matchAll(/%([1-9n])/g)) {
      result.append(value.slice(from, match.index));
      from = match.index + match[0].length;
      if (match[1] === "n") {
        result.append(numbers.format(count));
      } else if ((args || [])[Number(match[1]) - 1] === undefined) {
        result.append(match[0]);
      } else {
        const isolated = document.createElement("bdi");
        isolated.textContent = args[Number(match[1]) - 1];
        result.append(isolated);
      }
    }
    result.append(value.slice(from));
    return result;
  }

  // "12, 40 and 57", as the language lists things.
  const lists = new Intl.ListFormat(language, { type: "conjunction" });
  function listed(values) {
    return lists.format(values.map(String));
  }

  // A name as the list shows it: the second "Font.glyphs" in the list is
  // "Font (2).glyphs", and so is its copy's name.
  function numbered(name, number) {
    if (number < 2) return name;
    const dot = name.lastIndexOf(".");
    return dot > 0 ? name.slice(0, dot) + " (" + number + ")" + name.slice(dot)
                   : name + " (" + number + ")";
  }

  return { language, system, text, fragment, listed, numbered };
})();
