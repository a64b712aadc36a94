// One document at a time through the engine: each job (intake.js) waits its
// turn, its files are read here (a worker may not be let read a file the
// page was given in every engine) and repaired in the worker, which is
// started (and its engine warmed up) before the first document comes and
// kept for the documents after it: starting and warming a worker costs
// more than repairing a small document. Its answer goes to `outcome`: the
// engine's report with the copy's entries (a document's one file, or a
// package's folders and files), or why there is none.

"use strict";

const Queue = (() => {
  // Documents from this size on show how far their repair has come.
  const PROGRESS_FROM = 4 << 20;
  // A document up to this size is read before its turn (while the one
  // before it is repaired) and goes to the worker in one message with its
  // name: in a batch of small documents, each question to the worker and
  // each file read costs more than the repair (WebKit takes 4 ms for each).
  const SMALL = 1 << 20;
  // Read a slice at a time, each handed to the worker without a copy.
  const SLICE = 16 << 20;
  // The largest document taken: the engine's memory ends at 2 GiB, and the
  // page holds the copy twice for a moment (its slices, then the file to
  // download), beside the document in the engine.
  const LARGEST = 768 << 20;
  // A package's files handed to the worker at a time, up to this many bytes.
  const BATCH_BYTES = SLICE;
  const BATCH_FILES = 512;
  // A worker whose memory grew past this (for a large document) is ended
  // after it, and a new one warmed up: WebAssembly's memory never shrinks.
  const RENEW_FROM = 128 << 20;

  // How many bytes `slices` (ArrayBuffers) hold together.
  function sizeOf(slices) {
    return slices.reduce((sum, slice) => sum + slice.byteLength, 0);
  }

  // A file's bytes, read a slice at a time; a file that changed or went
  // since it was chosen is found out here.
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

  // Why a file could not be read, as the name of the text that says it.
  function readFailure(error) {
    const name = error && error.name;
    // What each engine says of a file that changed or went since it was
    // chosen: chromium NotReadableError or NotFoundError, Firefox
    // AbortError, WebKit NotFoundError.
    const changed = ["NotReadableError", "NotFoundError", "AbortError"];
    return changed.includes(name) ? "readChanged" : "readOther";
  }

  // Starts taking jobs: `ready(limits)` hears the engine's limits each time
  // a worker is ready, `turn(job, measured)` shows that a job's turn has
  // come and gives a <progress> to fill if `measured`, `taken(job)` hears
  // that the engine took it and its bytes are on their way (a job refused
  // at once never is), `outcome(job, answer)` shows how it fared, and
  // `idle()` hears that the last job waiting is done.
  function start({ ready, turn, taken, outcome, idle }) {
    const waiting = [];
    let current = null;  // the job being repaired
    let worker = null;
    let onProgress = null;

    function startWorker() {
      // Whether the engine is warmed up, for those who time the page.
      delete document.body.dataset.engine;
      worker = Engine.start();
      worker.addEventListener("message", (event) => {
        if (event.data.ready) {  // whenever it comes
          ready(event.data.limits);
          document.body.dataset.engine = "ready";
        } else if (event.data.progress !== undefined && onProgress) {
          onProgress(event.data.progress);
        }
      });
    }

    // Asks of the worker a job started with: a job cancelled goes on in the
    // page until its next question, which the ended worker never answers,
    // and must not ask the worker of the job after it.
    const askerOf = (jobWorker) => (message, moved) => Engine.ask(jobWorker, message, moved);

    // A document file, repaired: the engine's answer, with the copy (as the
    // one entry of the archive it may go into). A file that is no document
    // may be a package in a zip archive (zippedPackage), by its name
    // ("Font.glyphspackage.zip") or by the folders its archive holds,
    // whatever its name: the engine tells which names are packages'.
    async function repairDocument(job, progress, ask) {
      const answer = await repairFile(job, progress, ask);
      if (answer.report && answer.report.outcome === "not-a-document") {
        const names = await zipFolderNames(job.file).catch(() => []);
        if (ZIP_NAME.test(job.file.name)) names.push(job.file.name.replace(ZIP_NAME, ""));
        if (names.length > 0) answer.zippedPackage = (await ask({ packageNames: names })).packages.some(Boolean);
      }
      return answer;
    }

    // The engine's answer for a document file, and its copy.
    async function repairFile(job, progress, ask) {
      const { file, chosen } = job;
      // Too large to take if it is a document at all, which the engine
      // tells by its name (making room for none of it).
      if (file.size > LARGEST) {
        const first = await ask({ name: file.name, size: 0, codePages: job.codePages });
        return first.send ? { tooLarge: true } : first;
      }
      const named = { name: file.name, size: file.size, codePages: job.codePages };
      let answer;
      if (file.size <= SMALL) {
        let slices;
        try {
          slices = await (job.read || readFile(file, chosen));
        } catch (error) {
          return { unreadable: readFailure(error) };
        }
        answer = await ask(Object.assign(named, { slices }), slices);
      } else {
        // Not read at all if the engine takes no such document.
        const first = await ask(named);
        if (!first.send) return first;
        taken(job);
        let slices;
        try {
          slices = await readFile(file, chosen);
        } catch (error) {
          return { unreadable: readFailure(error) };
        }
        if (progress && current === job) onProgress = (value) => { progress.value = value; };
        answer = await ask({ slices }, slices);
      }
      if (answer.copy) {
        // The copy's slices (Blobs for a large one), made one file to
        // download; its checksum is taken only if it goes into an archive.
        const copy = new Blob(answer.copy, { type: "application/octet-stream" });
        delete answer.copy;
        answer.entries = [{ name: answer.report.target, data: [copy], size: copy.size }];
      }
      return answer;
    }

    // A package, repaired: its parts go through the engine, every other file
    // goes into the copy as it is (its checksum taken by the engine too). The
    // answer holds the copy's entries, under the copy's own folder.
    async function repairPackage(job, progress, ask) {
      const first = await ask({ package: job.name, codePages: job.codePages });
      if (!first.send) return first;
      let listing;
      try {
        listing = await job.load();
      } catch (error) {
        return { unreadable: readFailure(error) };
      }
      const size = listing.files.reduce((sum, entry) => sum + entry.file.size, 0);
      if (size > LARGEST) return { tooLarge: true };
      taken(job);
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

    // Ends the worker (and whatever it was doing) for a new one, warmed up
    // while the next document waits.
    function renewWorker() {
      worker.terminate();
      startWorker();
    }

    async function next() {
      if (current) return;
      if (waiting.length === 0) {
        idle();
        return;
      }
      const job = waiting.shift();
      current = job;
      // In a run of small documents, the next is read while this one is
      // repaired (a large one's turn is long enough for the next to change
      // or go: it is read in its own turn).
      const following = waiting[0];
      const small = (queued) => queued && queued.file && queued.file.size <= SMALL;
      if (small(job) && small(following) && !following.read) {
        following.read = readFile(following.file, following.chosen);
        following.read.catch(() => {});  // told when it is awaited
      }
      // Its row tells the time from its turn to its outcome.
      job.started = performance.now();
      const progress = turn(job, Boolean(job.load) || job.file.size >= PROGRESS_FROM);
      if (progress && job.file) progress.max = job.file.size;
      // Cancel answers at once; the worker's own answer is then never
      // waited for, as the worker is gone.
      const cancelled = new Promise((resolve) => { job.cancel = () => resolve({ cancelled: true }); });
      let answer;
      try {
        answer = await Promise.race([
          (job.load ? repairPackage : repairDocument)(job, progress, askerOf(worker)), cancelled]);
      } catch (error) {
        answer = { error: error.message || "" };
      }
      onProgress = null;
      delete job.cancel;
      // The engine stops for good when its memory runs out, and keeps the
      // memory a large document made it take: a new worker then, with a
      // new engine. Otherwise the next document takes this one, warm.
      if (answer.cancelled || answer.error !== undefined || answer.tooLarge ||
          (answer.memoryBytes || 0) > RENEW_FROM) {
        renewWorker();
      }
      try {
        outcome(job, answer);
      } finally {
        // Whatever went wrong in showing it, the list goes on.
        current = null;
        next();
      }
    }

    // Ready before the first document comes: the engine is compiled and
    // warmed up while the user picks one.
    startWorker();
    return {
      add(jobs) {
        for (const job of jobs) waiting.push(job);
        next();
      },
      // Takes `job` out of the queue: a job waiting is dropped (true), the
      // one being repaired is cancelled, and goes to its outcome.
      remove(job) {
        if (job === current) {
          job.cancel();
          return false;
        }
        const at = waiting.indexOf(job);
        if (at >= 0) waiting.splice(at, 1);
        return at >= 0;
      },
      // Drops every job waiting and cancels the one being repaired.
      clear() {
        waiting.length = 0;
        if (current) current.cancel();
      },
    };
  }

  return { start };
})();
