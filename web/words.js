// The page's words: the language it speaks (the first of the browser's
// languages that it has texts in; English if none), its own few texts in
// English and Japanese, and the application's (texts.js), which say the
// outcomes in the application's own words.

"use strict";

const Words = (() => {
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
      tooLarge: "This document is too large to repair in the browser. Use the Quillmend application or its command line.",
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
      tooLargePackage: "This package is too large to repair in the browser. Use the Quillmend application or its command line.",
      packageLimits: "A browser cannot see links inside a package, nor empty folders in a chosen one: a package that holds them is best repaired with the Quillmend application or its command line.",
      cleared: "The list and every copy are cleared.",
      detailsOf: "What was found in “%1”",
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
      tooLarge: "このファイルはブラウザで修復するには大きすぎます。Quillmendアプリケーションかコマンドラインを使ってください。",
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
      tooLargePackage: "このパッケージはブラウザで修復するには大きすぎます。Quillmendアプリケーションかコマンドラインを使ってください。",
      packageLimits: "ブラウザはパッケージ内のリンクを扱えず、選択したフォルダの中の空のフォルダも見えません。これらを含むパッケージは、Quillmendアプリケーションかコマンドラインで修復してください。",
      cleared: "一覧とすべてのコピーを消去しました。",
      detailsOf: "「%1」で見つかったもの",
    },
  };

  const language = (navigator.languages || [navigator.language])
    .map((tag) => tag.toLowerCase().split("-")[0])
    .find((tag) => tag in PAGE_TEXTS) || "en";
  // Counts as the user's language groups them: 330,358.
  const numbers = new Intl.NumberFormat(language);

  // A text of the page or of the application, with %1, %2 and %n filled in.
  function text(name, args, count) {
    let value = PAGE_TEXTS[language][name];
    if (value === undefined) value = QUILLMEND_TEXTS[language][name];
    if (Array.isArray(value)) {
      value = value[language === "en" && count !== 1 && value.length > 1 ? 1 : 0];
    }
    // In one pass, so that a name holding "%2" stays as it is.
    return value.replace(/%([1-9n])/g, (marker, which) =>
      which === "n" ? numbers.format(count) : (args || [])[Number(which) - 1] ?? marker);
  }

  // A name as the list shows it: the second "Font.glyphs" in the list is
  // "Font (2).glyphs", and so is its copy's name.
  function numbered(name, number) {
    if (number < 2) return name;
    const dot = name.lastIndexOf(".");
    return dot > 0 ? name.slice(0, dot) + " (" + number + ")" + name.slice(dot)
                   : name + " (" + number + ")";
  }

  return { language, text, numbered };
})();
