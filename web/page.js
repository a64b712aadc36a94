// The page: takes Glyphs documents and packages dropped on it or chosen
// with its buttons, has the worker repair each in turn, and shows what
// became of each, with the repaired copy to download (a package's as a zip
// archive, zip.js). Outcome messages are the application's own
// texts (texts.js); the page's own few are here, in the same two languages.
(function () {
  "use strict";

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
      file: "File",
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
      example: "Damaged text shows as ￣ﾁﾂ where あ was written. The page takes .glyphs documents and .glyphspackage packages of up to 768 MiB.",
      startOver: "Start over",
      downloadAll: "Download all",
      allName: "Fixed documents.zip",
      tooManyForOne: "These copies are too many or too large for one zip archive: download them one by one.",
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
      file: "ファイル",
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
      example: "文字化けしたテキストは、「あ」が「￣ﾁﾂ」のように表示されます。768 MiBまでの.glyphsファイルと.glyphspackageパッケージを修復できます。",
      startOver: "最初からやり直す",
      downloadAll: "すべてダウンロード",
      allName: "修復済みファイル.zip",
      tooManyForOne: "コピーの数またはサイズが一つのzipアーカイブに収まりません。一つずつダウンロードしてください。",
      tooLargePackage: "このパッケージはブラウザで修復するには大きすぎます。Quillmendアプリケーションかコマンドラインを使ってください。",
      packageLimits: "ブラウザはパッケージ内のリンクを扱えず、選択したフォルダの中の空のフォルダも見えません。これらを含むパッケージは、Quillmendアプリケーションかコマンドラインで修復してください。",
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
    // A package's runs are named by the file inside that holds them.
    const inParts = report.runs.some((run) => run.part);
    for (const name of (inParts ? ["file"] : []).concat(["line", "text", "becomes"])) {
      head.appendChild(element("th", "", text(name)));
    }
    for (const run of report.runs.slice(0, LISTED)) {
      const row = table.insertRow();
      if (inParts) row.appendChild(element("td", "part", run.part || ""));
      row.appendChild(element("td", "line", String(run.line)));
      row.appendChild(element("td", "text", shortened(run.text)));
      row.appendChild(run.left ? element("td", "left", text("left"))
                               : element("td", "becomes", shortened(run.becomes)));
    }
    const shown = Math.min(report.runs.length, LISTED);
    if (report.runs_found > shown) {
      const row = table.insertRow();
      row.appendChild(element("td"));
      if (inParts) row.appendChild(element("td"));
      row.appendChild(element("td", "more", text("more", [], report.runs_found - shown)));
    }
    return table;
  }

  // One document at a time, each in a worker of its own, started (and its
  // engine warmed up) before the document comes. The worker answers each
  // message with one answer, besides its word that it is ready and the
  // progress of a large copy.
  let worker = null;
  let onProgress = null;

  // The worker's program, the engine and worker.js, as one script of its own.
  const workerAddress = URL.createObjectURL(new Blob(
    ["(" + quillmendWorker.toString() + ")();"], { type: "text/javascript" }));

  function startWorker() {
    delete document.body.dataset.engine;
    worker = new Worker(workerAddress);
    worker.addEventListener("message", (event) => {
      if (event.data.ready) {  // whenever it comes
        limits = event.data.limits;
        document.body.dataset.engine = "ready";
      } else if (event.data.progress !== undefined && onProgress) {
        onProgress(event.data.progress);
      }
    });
  }

  // The answer of `target` (the worker, or another started from
  // workerAddress) to `message`, whose `moved` buffers go to it without a
  // copy.
  function ask(message, moved, target = worker) {
    return new Promise((resolve, reject) => {
      const answered = (event) => {
        if (event.data.ready || event.data.progress !== undefined) return;
        stopListening();
        resolve(event.data);
      };
      const failed = (event) => {
        event.preventDefault();
        stopListening();
        reject(new Error(event.message || ""));
      };
      const stopListening = () => {
        target.removeEventListener("message", answered);
        target.removeEventListener("error", failed);
      };
      target.addEventListener("message", answered);
      target.addEventListener("error", failed);
      target.postMessage(message, moved || []);
    });
  }

  const results = document.getElementById("results");
  const queue = [];
  let current = null;  // the job being repaired
  // How many documents of each name the list holds, to tell them apart.
  const named = new Map();

  // A name as the list shows it: the second "Font.glyphs" in the list is
  // "Font (2).glyphs", and so is its copy's name.
  function numbered(name, number) {
    if (number < 2) return name;
    const dot = name.lastIndexOf(".");
    return dot > 0 ? name.slice(0, dot) + " (" + number + ")" + name.slice(dot)
                   : name + " (" + number + ")";
  }

  // Puts a document (a File) or a package ({name, load}, whose files are
  // listed when its turn comes) in the list and in the queue.
  function take(job) {
    const number = (named.get(job.name) || 0) + 1;
    named.set(job.name, number);
    job.number = number;
    job.item = element("li", "document");
    job.item.appendChild(element("h2", "name", numbered(job.name, number)));
    results.appendChild(job.item);
    startOver.hidden = false;
    queue.push(job);
  }

  function takeDocuments(files) {
    for (const file of files) {
      // What the file was when it was chosen: some browsers give what it is
      // when it is read, so a change since must be looked for.
      take({ name: file.name, file, chosen: chosenStamp(file) });
    }
    next();
  }

  function chosenStamp(file) {
    return { size: file.size, modified: file.lastModified };
  }

  function show(item, kind, message) {
    item.appendChild(element("p", "message " + kind, message));
    announce(item.querySelector(".name").textContent + ": " + message);
  }

  // How many bytes `slices` (ArrayBuffers) hold together.
  function sizeOf(slices) {
    return slices.reduce((sum, slice) => sum + slice.byteLength, 0);
  }

  // A file's bytes, read here a slice at a time (a worker may not be let
  // read a file the page was given); a file that changed or went since it
  // was chosen is found out here.
  async function readFile(file, chosen) {
    const changed = () => Object.assign(new Error("changed"), { name: "NotReadableError" });
    if (file.size !== chosen.size || file.lastModified !== chosen.modified) throw changed();
    const offsets = [];
    for (let offset = 0; offset < file.size; offset += SLICE) offsets.push(offset);
    // Every slice asked for at once: the browser reads them side by side. A
    // file of one slice is read whole, without the cost of a slice of it.
    const slices = offsets.length <= 1 ? [await file.arrayBuffer()]
      : await Promise.all(offsets.map((offset) => file.slice(offset, offset + SLICE).arrayBuffer()));
    if (sizeOf(slices) !== chosen.size || file.lastModified !== chosen.modified) throw changed();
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

  // A document file, repaired: the engine's answer, with the copy (as the
  // one entry of the archive it may go into).
  async function repairDocument(job, progress) {
    const { file, chosen } = job;
    if (file.size > LARGEST) return { tooLarge: true };
    const first = await ask({ name: file.name, size: file.size });
    if (!first.send) return first;
    let slices;
    try {
      slices = await readFile(file, chosen);
    } catch (error) {
      return { unreadable: readFailure(error) };
    }
    if (progress) onProgress = (value) => { progress.value = value; };
    const answer = await ask({ slices }, slices);
    if (answer.copy) {
      // The copy's bytes, held once, in the file to download; its checksum
      // is taken only if it goes into an archive.
      const copy = new Blob(answer.copy, { type: "application/octet-stream" });
      delete answer.copy;
      answer.entries = [{ name: answer.report.target, data: [copy], size: copy.size }];
    }
    return answer;
  }

  // Files handed to the worker at a time, up to this many bytes.
  const BATCH_BYTES = SLICE;
  const BATCH_FILES = 512;

  // A package, repaired: its parts go through the engine, every other file
  // goes into the copy as it is (its checksum taken by the engine too). The
  // answer holds the copy's entries, under the copy's own folder.
  async function repairPackage(job, progress) {
    const first = await ask({ package: job.name });
    if (!first.send) return first;
    let listing;
    try {
      listing = await job.load();
    } catch (error) {
      return { unreadable: readFailure(error) };
    }
    const size = listing.files.reduce((sum, entry) => sum + entry.file.size, 0);
    if (size > LARGEST) return { tooLarge: true };
    const { parts } = await ask({ paths: listing.files.map((entry) => entry.path) });
    progress.max = Math.max(size, 1);
    progress.value = 0;
    // The files a batch at a time, each batch read all at once (a file at
    // a time, a browser takes most of a millisecond for each), the next
    // batch read while the engine repairs this one.
    const files = listing.files;
    const read = async (start) => {
      let end = start;
      for (let bytes = 0; end < files.length && end - start < BATCH_FILES && bytes < BATCH_BYTES; ++end) {
        bytes += files[end].file.size;
      }
      const slices = await Promise.all(files.slice(start, end).map((entry) => readFile(entry.file, entry.chosen)));
      return slices.map((fileSlices, i) => ({ path: files[start + i].path, part: parts[start + i],
                                               slices: fileSlices }));
    };
    const copied = [];
    let reading = read(0);
    for (let start = 0; start < files.length;) {
      let batch;
      try {
        batch = await reading;
      } catch (error) {
        return { unreadable: readFailure(error) };
      }
      start += batch.length;
      reading = read(start);
      reading.catch(() => {});  // told when it is awaited
      const answer = await ask({ files: batch }, batch.flatMap((entry) => entry.slices));
      if (!answer.files) return answer;  // refused, or no room
      for (let i = 0; i < batch.length; ++i) {
        const { slices, checksum } = answer.files[i];
        const size = sizeOf(slices);
        copied.push({ path: batch[i].path, data: slices, checksum, size });
        progress.value += size;
      }
    }
    const answer = await ask({ end: true });
    if (answer.report.outcome === "repaired") {
      // The copy's folder, the folders it holds and its files, sorted by
      // name: each folder before what it holds.
      const root = answer.report.target;
      const folders = new Set(listing.folders);
      for (const entry of listing.files) {
        for (let at = entry.path.indexOf("/"); at > 0; at = entry.path.indexOf("/", at + 1)) {
          folders.add(entry.path.slice(0, at));
        }
      }
      answer.entries = [{ name: root, folder: true }]
        .concat(Array.from(folders, (path) => ({ name: root + "/" + path, folder: true })))
        .concat(copied.map((entry) => Object.assign(entry, { name: root + "/" + entry.path })));
      answer.entries.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
      if (!zipHolds(answer.entries)) return { tooLarge: true };
    }
    return answer;
  }

  async function next() {
    if (current || queue.length === 0) return;
    const job = queue.shift();
    current = job;
    const started = performance.now();
    const status = element("p", "status", text("repairing"));
    job.item.appendChild(status);
    const shown = numbered(job.name, job.number);
    announce(text("progress", [shown]));
    let progress = null;
    if (job.load || job.file.size >= PROGRESS_FROM) {
      progress = element("progress");
      if (job.file) progress.max = job.file.size;
      progress.setAttribute("aria-label", text("progress", [shown]));
      job.item.appendChild(progress);
    }
    let answer;
    try {
      answer = await (job.load ? repairPackage(job, progress) : repairDocument(job, progress));
    } catch (error) {
      answer = { error: error.message || "" };
    }
    onProgress = null;
    // The engine's memory, as large as the document and more, goes with
    // its worker; the next document gets a fresh one, warmed up already.
    worker.terminate();
    startWorker();
    status.remove();
    if (progress) progress.remove();
    try {
      finish(job, answer);
    } catch (error) {
      // Whatever went wrong in showing it, the list goes on.
      if (!job.item.dataset.outcome) {
        finish(job, { error: error.message || String(error) });
      }
    }
    // From its turn to its outcome: reading, repair and the copy made.
    job.item.dataset.totalMilliseconds = (performance.now() - started).toFixed(1);
    current = null;
    next();
  }

  function finish(job, answer) {
    const item = job.item;
    if (answer.unreadable !== undefined) {
      show(item, "warning", text("unreadable", [answer.unreadable]));
      item.dataset.outcome = "unreadable";
      return;
    }
    if (answer.error !== undefined || answer.tooLarge) {
      show(item, "warning", answer.tooLarge ? text(job.load ? "tooLargePackage" : "tooLarge")
                                            : text("failed", [answer.error]));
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
      const name = report.part ? job.name + "/" + report.part : job.name;
      show(item, "warning", text("The_document_is_not_UTF8_text", [name, report.encoding]));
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
      show(item, "warning", text("The_damaged_text_could_not_be_repaired", [job.name, whereLeft(report)]));
    } else {
      offer(job, answer, report);
    }
    const details = element("details");
    details.open = report.runs_found <= OPEN_UP_TO;
    details.appendChild(element("summary", "", text("detailsOf", [numbered(job.name, job.number)])));
    details.appendChild(runTable(report));
    item.appendChild(details);
  }

  // Every copy on offer, until the user starts over: each holds its bytes.
  const copies = [];

  // The copy of a repaired document or package, offered to download: a
  // document as itself, a package as a zip archive of its folder.
  function offer(job, answer, report) {
    const item = job.item;
    const name = numbered(report.target, job.number) + (job.load ? ".zip" : "");
    if (report.runs_left > 0) {
      show(item, "warning", text("repairedLeft", [name, whereLeft(report)], report.runs_left));
    } else {
      show(item, "information", text("repaired", [], report.runs_repaired));
    }
    let blob;
    if (!job.load) {
      blob = answer.entries[0].data[0];
    } else {
      // The package's files, each held once: in the archive, from which
      // each entry takes its bytes if it goes into an archive of every copy.
      blob = zipArchive(answer.entries, new Date());
      for (const entry of answer.entries) {
        if (!entry.folder) entry.data = { archive: blob, start: entry.dataStart };
      }
    }
    const copy = { address: URL.createObjectURL(blob), entries: answer.entries, number: job.number };
    copies.push(copy);
    const link = element("a", "download button", text("download", [name]));
    link.href = copy.address;
    link.download = name;
    item.appendChild(link);
    if (job.load) item.appendChild(element("p", "note", text("packageLimits")));
    downloadAll.hidden = copies.length < 2;
  }

  // The checksums that an archive needs and a document's copy lacks, taken
  // by an engine of their own, a copy at a time.
  async function checksums(entries) {
    const missing = entries.filter((entry) => !entry.folder && entry.checksum === undefined);
    if (missing.length === 0) return;
    const helper = new Worker(workerAddress);
    try {
      for (const entry of missing) {
        const bytes = await new Blob(entry.data).arrayBuffer();
        const answer = await ask({ checksum: [bytes] }, [bytes], helper);
        if (answer.checksum === undefined) throw new Error("no checksum");
        entry.checksum = answer.checksum;
      }
    } finally {
      helper.terminate();
    }
  }

  // Every copy in one zip archive, each under its name as offered; its
  // address lives until the next one is made or the user starts over.
  const downloadAll = document.getElementById("download-all");
  let allAddress = null;
  downloadAll.addEventListener("click", async () => {
    await checksums(copies.flatMap((copy) => copy.entries));
    // A package's files, from its own archive.
    const bytesOf = (entry) => entry.folder || Array.isArray(entry.data) ? entry.data
      : [entry.data.archive.slice(entry.data.start, entry.data.start + entry.size)];
    // Each copy under the name it is offered by ("Fixed - Font (2).glyphs"
    // for the second "Font.glyphs"), and never two under one name.
    const used = new Set();
    const entries = copies.flatMap((copy) => {
      const top = copy.entries[0].name.split("/")[0];
      let number = copy.number;
      while (used.has(numbered(top, number))) ++number;
      const name = numbered(top, number);
      used.add(name);
      return copy.entries.map((entry) =>
        Object.assign({}, entry, { name: name + entry.name.slice(top.length), data: bytesOf(entry) }));
    });
    if (!zipHolds(entries)) {
      announce(text("tooManyForOne"));
      downloadAll.insertAdjacentElement("afterend", element("p", "message warning", text("tooManyForOne")));
      return;
    }
    if (allAddress) URL.revokeObjectURL(allAddress);
    allAddress = URL.createObjectURL(zipArchive(entries, new Date()));
    const link = element("a");
    link.href = allAddress;
    link.download = text("allName");
    link.click();
  });

  const startOver = document.getElementById("start-over");
  startOver.addEventListener("click", () => {
    queue.length = 0;
    for (const copy of copies.splice(0)) URL.revokeObjectURL(copy.address);
    if (allAddress) URL.revokeObjectURL(allAddress);
    allAddress = null;
    downloadAll.hidden = true;
    for (const note of document.querySelectorAll("#actions .message")) note.remove();
    // A document being repaired finishes into the list, which is kept;
    // everything else goes.
    for (const item of Array.from(results.children)) {
      if (!current || item !== current.item) item.remove();
    }
    named.clear();
    if (current) named.set(current.name, current.number);
    announce(text("cleared"));
    startOver.hidden = results.firstElementChild === null;
  });

  // A package chosen with the folder chooser: its files come listed, each
  // with its path from the chosen folder on ("Font.glyphspackage/glyphs/A.glyph").
  function takeChosenFolder(files) {
    if (files.length === 0) return;
    const name = files[0].webkitRelativePath.split("/")[0];
    const listed = files.map((file) => ({
      path: file.webkitRelativePath.slice(name.length + 1), file, chosen: chosenStamp(file) }));
    take({ name, load: async () => ({ files: listed, folders: [] }) });
    next();
  }

  // A package dropped: a folder, walked when its turn comes (so that a
  // folder that is no package is never walked). Empty folders are seen
  // here, unlike in a chosen folder. Chromium reads a dropped folder
  // through its handle (`handle`, a promise of it), as it cannot walk its
  // entry on a page opened from a file; the other engines through its
  // entry.
  function droppedFolder(entry, handle) {
    const files = [];
    const folders = [];
    const found = (path, file) => files.push({ path, file, chosen: chosenStamp(file) });
    const walkHandle = async (folder, prefix) => {
      for await (const inside of folder.values()) {
        const path = prefix + inside.name;
        if (inside.kind === "directory") {
          folders.push(path);
          await walkHandle(inside, path + "/");
        } else {
          found(path, await inside.getFile());
        }
      }
    };
    const walkEntry = async (folder, prefix) => {
      const reader = folder.createReader();
      for (;;) {
        const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
        if (batch.length === 0) return;
        for (const inside of batch) {
          const path = prefix + inside.name;
          if (inside.isDirectory) {
            folders.push(path);
            await walkEntry(inside, path + "/");
          } else {
            found(path, await new Promise((resolve, reject) => inside.file(resolve, reject)));
          }
        }
      }
    };
    const load = async () => {
      const folder = handle ? await handle.catch(() => null) : null;
      await (folder ? walkHandle(folder, "") : walkEntry(entry, ""));
      return { files, folders };
    };
    return { name: entry.name, load };
  }

  const picker = document.getElementById("pick");
  picker.addEventListener("change", () => {
    takeDocuments(Array.from(picker.files));
    picker.value = "";
  });
  const packagePicker = document.getElementById("pick-package");
  packagePicker.addEventListener("change", () => {
    takeChosenFolder(Array.from(packagePicker.files));
    packagePicker.value = "";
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
    // Each dropped item as what it is, a file or a folder, asked now: the
    // items are gone once the event is over.
    const items = Array.from(event.dataTransfer.items || []).filter((item) => item.kind === "file");
    if (items.length === 0) {
      takeDocuments(Array.from(event.dataTransfer.files));
      return;
    }
    for (const item of items) {
      const entry = item.webkitGetAsEntry ? item.webkitGetAsEntry() : null;
      if (entry && entry.isDirectory) {
        take(droppedFolder(entry, item.getAsFileSystemHandle ? item.getAsFileSystemHandle() : null));
      } else {
        const file = item.getAsFile();
        if (file) take({ name: file.name, file, chosen: chosenStamp(file) });
      }
    }
    next();
  });
  // Ready before the first document comes: the engine is compiled and
  // warmed up while the user picks one.
  startWorker();
  document.body.dataset.ready = "yes";
})();
