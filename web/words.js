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
      removed: "「%1」を一覧から削除しました。",
      confirmStartOver: "一覧と、まだダウンロードしていないコピーをすべて消去しますか？",
      clearList: "一覧を消去",
      keepList: "残す",
      leftSpoken: ["%n件のテキストを元のまま残しました（%1行目）。"],
      leftSpokenMore: ["%n件のテキストを元のまま残しました（%1行目ほか）。"],
      nothingSaved: "コピーは作成していません。",
    },
  };

  const language = (navigator.languages || [navigator.language])
    .map((tag) => tag.toLowerCase().split("-")[0])
    .find((tag) => tag in PAGE_TEXTS) || "en";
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
