// The page: takes Glyphs documents dropped on it or chosen with its button,
// has the worker repair each in turn, and shows what became of each, with
// the repaired copy to download. Outcome messages are the application's own
// texts (texts.js); the page's own few are here, in the same two languages.
(function () {
  "use strict";

  const PAGE_TEXTS = {
    en: {
      drop: "Drop Glyphs documents here, or choose them.",
      choose: "Choose documents…",
      private: "Your documents stay on this computer: they are repaired in this page, and nothing is sent anywhere.",
      repairing: "Repairing…",
      repaired: ["%n damaged text was repaired.", "%n damaged texts were repaired."],
      download: "Download “%1”",
      left: "left as it was: may be genuine text",
      line: "Line",
      text: "Text",
      becomes: "Becomes",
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
      example: "Damaged text shows as ￣ﾁﾂ where あ was written. The page takes .glyphs documents of up to 768 MiB.",
      startOver: "Start over",
      cleared: "The list and every copy are cleared.",
      detailsOf: "What was found in “%1”",
    },
    ja: {
      drop: "Glyphsファイルをここにドロップするか、選択してください。",
      choose: "ファイルを選択…",
      private: "ファイルはこのコンピュータから出ません。このページの中で修復し、どこにも送信しません。",
      repairing: "修復しています…",
      repaired: ["文字化けしたテキストを%n件修復しました。"],
      download: "「%1」をダウンロード",
      left: "元のまま残しました（本来のテキストかもしれません）",
      line: "行",
      text: "テキスト",
      becomes: "修復後",
      more: "ほか%n件",
      tooLarge: "このファイルはブラウザで修復するには大きすぎます。Quillmendアプリケーションかコマンドラインを使ってください。",
      failed: "このファイルを修復できませんでした：%1",
      unreadable: "このファイルを読み込めませんでした：%1。",
      readChanged: "選んだ後に変更、移動、または削除されました。もう一度選んでください",
      readOther: "ブラウザが読み込めませんでした",
      repairedLeft: ["修復したコピー「%1」をダウンロードできます。ただし、文字化けに見えるテキストのうち%n件は本来のテキストかもしれないため、元のまま残しています：%2"],
      progress: "「%1」を修復しています",
      example: "文字化けしたテキストは、「あ」が「￣ﾁﾂ」のように表示されます。768 MiBまでの.glyphsファイルを修復できます。",
      startOver: "最初からやり直す",
      cleared: "一覧とすべてのコピーを消去しました。",
      detailsOf: "「%1」で見つかった文字化け",
    },
  };
  // Documents from this size on show how far their repair has come.
  const PROGRESS_FROM = 4 << 20;
  // Read a slice at a time, each handed to the worker without a copy.
  const SLICE = 16 << 20;
  // The largest document taken: the engine's memory ends at 2 GiB, and the
  // page holds the copy twice for a moment (its slices, then the file to
  // download), beside the document in the engine.
  const LARGEST = 768 << 20;
  // Runs listed under a document; the report counts them all.
  const LISTED = 200;
  // A list this short is shown open.
  const OPEN_UP_TO = 12;

  // The first of the browser's languages that the page speaks; English if
  // it speaks none of them.
  const language = (navigator.languages || [navigator.language])
    .map((tag) => tag.toLowerCase().split("-")[0])
    .find((tag) => tag in PAGE_TEXTS) || "en";
  document.documentElement.lang = language;
  // Counts as the user's language groups them: 330,358.
  const numbers = new Intl.NumberFormat(language);

  // Said to screen readers as it happens: progress, and each outcome.
  const announcer = document.getElementById("announce");
  function announce(message) {
    announcer.textContent = message;
  }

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

  function element(tag, className, content) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (content !== undefined) node.textContent = content;
    return node;
  }

  for (const node of document.querySelectorAll("[data-text]")) {
    const name = node.dataset.text;
    node.textContent = name === "tagline"
      ? text("This_App_fixes_the_Glyphs_file_which_saved_a_mojibake_text") : text(name);
  }

  // What the engine says of reports: how many runs left a message names,
  // and how many characters of a text are shown (the application's rules,
  // from the same code).
  let limits = null;

  // A text cut to the characters shown, as the application shows it.
  function shortened(value) {
    const characters = Array.from(value);
    return characters.length <= limits.shown_characters ? value
      : characters.slice(0, limits.shown_characters).join("") + "…";
  }

  // "line: text" for the first texts left as they were, as the application
  // lists them in its messages.
  function whereLeft(report) {
    const named = report.left_runs.slice(0, limits.named_in_message)
      .map((left) => (left.part ? left.part + ":" : "") + left.line + ": " + left.text);
    if (report.runs_left > named.length) named.push("…");
    return named.join(", ");
  }

  function runTable(report) {
    const table = element("table", "runs");
    const head = table.insertRow();
    for (const name of ["line", "text", "becomes"]) head.appendChild(element("th", "", text(name)));
    for (const run of report.runs.slice(0, LISTED)) {
      const row = table.insertRow();
      row.appendChild(element("td", "line", String(run.line)));
      row.appendChild(element("td", "text", shortened(run.text)));
      row.appendChild(run.left ? element("td", "left", text("left"))
                               : element("td", "becomes", shortened(run.becomes)));
    }
    const shown = Math.min(report.runs.length, LISTED);
    if (report.runs_found > shown) {
      const row = table.insertRow();
      row.appendChild(element("td"));
      row.appendChild(element("td", "more", text("more", [], report.runs_found - shown)));
    }
    return table;
  }

  // One document at a time, each in a worker of its own, started (and its
  // engine warmed up) before the document comes.
  let worker = null;
  const queue = [];
  let busy = false;

  function startWorker() {
    const source = "(" + quillmendWorker.toString() + ")();";
    delete document.body.dataset.engine;
    worker = new Worker(URL.createObjectURL(new Blob([source], { type: "text/javascript" })));
    // The engine's word that it is ready, whenever it comes.
    worker.addEventListener("message", (event) => {
      if (!event.data.ready) return;
      limits = event.data.limits;
      document.body.dataset.engine = "ready";
    });
  }

  function take(files) {
    startOver.hidden = files.length === 0 && startOver.hidden;
    for (const file of files) {
      const item = element("li", "document");
      item.appendChild(element("h2", "name", file.name));
      document.getElementById("results").appendChild(item);
      // What the file was when it was chosen: some browsers give what it is
      // when it is read, so a change since must be looked for.
      queue.push({ file, item, chosen: { size: file.size, modified: file.lastModified } });
    }
    next();
  }

  function show(item, kind, message) {
    item.appendChild(element("p", "message " + kind, message));
    announce(item.querySelector(".name").textContent + ": " + message);
  }

  // The document's bytes, read here a slice at a time (a worker may not be
  // let read a file the page was given); a file that changed or went since
  // it was chosen is found out here.
  async function readDocument(file, chosen) {
    const changed = () => Object.assign(new Error("changed"), { name: "NotReadableError" });
    if (file.size !== chosen.size || file.lastModified !== chosen.modified) throw changed();
    const slices = [];
    let size = 0;
    for (let offset = 0; offset < file.size; offset += SLICE) {
      const slice = await file.slice(offset, offset + SLICE).arrayBuffer();
      slices.push(slice);
      size += slice.byteLength;
    }
    if (size !== chosen.size || file.lastModified !== chosen.modified) throw changed();
    return slices;
  }

  // Why a file could not be read, in the page's language.
  function readFailure(error) {
    const name = error && error.name;
    // What each engine says of a file that changed or went since it was
    // chosen: chromium NotReadableError or NotFoundError, Firefox
    // AbortError, WebKit NotFoundError.
    const changed = ["NotReadableError", "NotFoundError", "AbortError"];
    return text(changed.includes(name) ? "readChanged" : "readOther");
  }

  function next() {
    if (busy || queue.length === 0) return;
    busy = true;
    const { file, item, chosen } = queue.shift();
    const status = element("p", "status", text("repairing"));
    item.appendChild(status);
    announce(text("progress", [file.name]));
    let progress = null;
    if (file.size >= PROGRESS_FROM) {
      progress = element("progress");
      progress.max = file.size;
      progress.setAttribute("aria-label", text("progress", [file.name]));
      item.appendChild(progress);
    }
    const done = (answer) => {
      // The engine's memory, as large as the document and more, goes with
      // its worker; the next document gets a fresh one, warmed up already.
      worker.terminate();
      startWorker();
      status.remove();
      if (progress) progress.remove();
      finish(file, item, answer);
      busy = false;
      next();
    };
    if (file.size > LARGEST) {
      done({ tooLarge: true });
      return;
    }
    worker.onmessage = async (event) => {
      if (event.data.ready) return;
      if (event.data.progress !== undefined) {
        if (progress) progress.value = event.data.progress;
        return;
      }
      if (event.data.send) {  // the engine takes it: the bytes follow
        let slices;
        try {
          slices = await readDocument(file, chosen);
        } catch (error) {
          done({ unreadable: readFailure(error) });
          return;
        }
        worker.postMessage({ id: 0, slices }, slices);
        return;
      }
      done(event.data);
    };
    worker.onerror = (event) => {
      event.preventDefault();
      done({ error: event.message || "" });
    };
    worker.postMessage({ id: 0, name: file.name, size: file.size });
  }

  function finish(file, item, answer) {
    if (answer.unreadable !== undefined) {
      show(item, "warning", text("unreadable", [answer.unreadable]));
      item.dataset.outcome = "unreadable";
      return;
    }
    if (answer.error !== undefined || answer.tooLarge) {
      show(item, "warning", answer.tooLarge ? text("tooLarge") : text("failed", [answer.error]));
      item.dataset.outcome = "failed";
      return;
    }
    const report = answer.report;
    item.dataset.outcome = report.outcome;
    item.dataset.report = JSON.stringify(report);  // as the command line's --json gives it
    if (report.outcome === "not-a-document") {
      show(item, "information", text("This_is_not_a_Glyphs_file"));
      return;
    }
    if (report.outcome === "not-utf8") {
      show(item, "warning", text("The_document_is_not_UTF8_text", [file.name, report.encoding]));
      return;
    }
    item.dataset.repairMilliseconds = answer.repairMilliseconds.toFixed(1);
    item.dataset.memoryBytes = String(answer.memoryBytes);
    item.dataset.runsRepaired = String(report.runs_repaired);
    item.dataset.runsLeft = String(report.runs_left);
    if (report.outcome === "no-mojibake") {
      show(item, "information", text("This_file_does_not_have_the_mojibake"));
      return;
    }
    if (report.outcome === "nothing-repaired") {
      show(item, "warning", text("The_damaged_text_could_not_be_repaired", [file.name, whereLeft(report)]));
    } else {
      if (report.runs_left > 0) {
        show(item, "warning", text("repairedLeft", [report.target, whereLeft(report)], report.runs_left));
      } else {
        show(item, "information", text("repaired", [], report.runs_repaired));
      }
      const link = element("a", "download button", text("download", [report.target]));
      link.href = URL.createObjectURL(new Blob(answer.copy, { type: "application/octet-stream" }));
      copies.push(link.href);
      link.download = report.target;
      item.appendChild(link);
    }
    const details = element("details");
    details.open = report.runs_found <= OPEN_UP_TO;
    details.appendChild(element("summary", "", text("detailsOf", [file.name])));
    details.appendChild(runTable(report));
    item.appendChild(details);
  }

  // Every copy offered, until the user starts over: each holds its bytes.
  const copies = [];
  const startOver = document.getElementById("start-over");
  startOver.addEventListener("click", () => {
    queue.length = 0;
    for (const address of copies.splice(0)) URL.revokeObjectURL(address);
    // A document being repaired finishes into the list, which is kept;
    // everything already there goes.
    for (const item of Array.from(document.querySelectorAll("#results > li[data-outcome]"))) {
      item.remove();
    }
    announce(text("cleared"));
    startOver.hidden = document.querySelector("#results > li") === null;
  });

  const picker = document.getElementById("pick");
  picker.addEventListener("change", () => {
    take(Array.from(picker.files));
    picker.value = "";
  });
  const drop = document.getElementById("drop");
  for (const name of ["dragenter", "dragover"]) {
    document.addEventListener(name, (event) => {
      event.preventDefault();
      drop.classList.add("over");
    });
  }
  document.addEventListener("dragleave", () => drop.classList.remove("over"));
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    drop.classList.remove("over");
    take(Array.from(event.dataTransfer.files));
  });
  // Ready before the first document comes: the engine is compiled and
  // warmed up while the user picks one.
  startWorker();
  document.body.dataset.ready = "yes";
})();
