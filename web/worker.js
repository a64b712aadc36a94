// The worker: takes a document's bytes from the page, repairs them with the
// engine, and answers with the report and the copy (its slices, moved to the
// page without a copy), so that the page stays responsive however large the
// document. Runs inside quillmendWorker (quillmend-worker.js), after the
// engine's own code.

"use strict";

const engineReady = createQuillmend();

// The copy, as the engine hands it over (TakeCopySlice in
// quillmend_web.cc): each slice copied out of the engine's memory at once,
// a large document's straight into a Blob (the file to download is made of
// them without another copy: WebKit took half a second to make one of 100
// MiB of bytes on the page), a small one's, and a package part's, into
// bytes (a Blob has a cost of its own, more than a small copy's).
let copySlices = [];
let copySize = 0;
let copyInBlobs = false;
const BLOBS_FROM = 1 << 20;
// A copy this large is long enough in the making to show its progress
// (the page shows it for documents from this size on).
const PROGRESS_FROM = 4 << 20;

function takeCopySlice(bytes) {
  copySlices.push(copyInBlobs ? new Blob([bytes]) : bytes.slice());
  copySize += bytes.length;
  if (copySize >= PROGRESS_FROM) postMessage({ progress: copySize });
}

// Room in the engine for the document `name` of `size` bytes, or 0; text
// that may be UTF-8 read in a code page is repaired too if `codePages`.
function begin(engine, name, size, codePages) {
  return engine.ccall("quillmend_begin", "number", ["string", "number", "number"],
                      [name, size, codePages ? 1 : 0]) >>> 0;
}

// Copies `slices` (a file's bytes as the page read them, moved here without
// a copy) one after another into the engine's memory from `buffer` on.
function copyInto(engine, buffer, slices) {
  let offset = 0;
  for (const slice of slices) {
    engine.HEAPU8.set(new Uint8Array(slice), buffer + offset);
    offset += slice.byteLength;
  }
}

// A package's file into room of its own in the engine: its address, or 0
// when there is no memory for it.
function fileIntoEngine(engine, slices) {
  const size = slices.reduce((sum, slice) => sum + slice.byteLength, 0);
  const buffer = engine._quillmend_begin_file(size) >>> 0;
  if (buffer !== 0) copyInto(engine, buffer, slices);
  return buffer;
}

// The document's bytes into the room that begin made; then the repair.
function repair(engine, buffer, slices) {
  copyInto(engine, buffer, slices);
  // The repair itself, from the bytes in memory to the copy's bytes.
  copySlices = [];
  copySize = 0;
  copyInBlobs = slices.reduce((sum, slice) => sum + slice.byteLength, 0) >= BLOBS_FROM;
  const started = performance.now();
  engine._quillmend_repair();
  const repairMilliseconds = performance.now() - started;
  copyInBlobs = false;
  const copy = copySlices;
  copySlices = [];
  const report = JSON.parse(engine.UTF8ToString(engine._quillmend_report()));
  // What the document took here: the engine's memory, and the copy.
  const memoryBytes = engine.HEAPU8.buffer.byteLength + copySize;
  engine._quillmend_release();
  return { report, copy, repairMilliseconds, memoryBytes };
}

// A few small repairs as soon as the engine is there: the browser compiles
// the functions that run often again, optimized, for the documents to come.
// A document's repair is one long call, which would otherwise run to its
// end in the first, quickly made code.
async function warmUp() {
  const engine = await engineReady;
  const unit = "\\UFFE3\\UFF81\\UFF82 \uFFE3\uFF81\uFF82 \\U3042 ok\n";
  const sample = new TextEncoder().encode('{\nnote = "' + unit.repeat(4096) + '";\n}\n');
  for (let round = 0; round < 50; ++round) {
    const buffer = begin(engine, "warm-up.glyphs", sample.length, false);
    engine.HEAPU8.set(sample, buffer);
    engine._quillmend_repair();
    engine._quillmend_release();
  }
  copySlices = [];
  copySize = 0;
  postMessage({ ready: true, limits: JSON.parse(engine.UTF8ToString(engine._quillmend_limits())) });
}
const warm = warmUp();

// A copy's checksum, for an archive of every copy, comes as its bytes.
// A document comes in two messages: its name and size (and codePages, the
// page's choice to repair text read in a code page) first, to which the
// engine answers whether it takes it (a document, and room for it), then
// its bytes; a small one in one message, its bytes with its name. A package comes as its name (and codePages), then the paths
// of its files, to which the engine answers which are parts, then its files
// a few at a time, then its end. Names that may be packages' (the folders
// in a zip archive the engine refused) come as packageNames, to which the
// engine answers which are. The page reads the files itself: a worker
// may not be let read a file the page was given (WebKit, on a page opened
// from a folder).
let room = 0;
let packageMilliseconds = 0;

// A document's first message: does the engine take it?
function beginDocument(engine, name, size, codePages) {
  room = begin(engine, name, size, codePages);
  if (room !== 0) return { send: true };
  // Not a document, by its name (the engine's report says so), or no
  // memory for it.
  const report = engine.UTF8ToString(engine._quillmend_report());
  engine._quillmend_release();
  return report ? { report: JSON.parse(report) } : { tooLarge: true };
}

// Files of a package, each {path, part, slices}: each part repaired, each
// file's checksum taken. Answers each file's bytes for the copy (the part's
// copy, or the file's own bytes, moved back), or the finished report if a
// part refuses the package.
function packageFiles(engine, files) {
  const answers = [];
  for (const { path, part, slices } of files) {
    if (fileIntoEngine(engine, slices) === 0) return { tooLarge: true };
    let repaired = false;
    if (part) {
      copySlices = [];
      copySize = 0;
      const started = performance.now();
      const outcome = engine.ccall("quillmend_repair_part", "number", ["string"], [path]);
      packageMilliseconds += performance.now() - started;
      if (outcome < 0) return finishedReport(engine);
      repaired = outcome === 1;
    } else {
      engine._quillmend_check_file();
    }
    answers.push({
      slices: repaired ? copySlices.map((slice) => slice.buffer) : slices,
      checksum: engine._quillmend_checksum() >>> 0,
    });
    copySlices = [];
  }
  return { files: answers };
}

// The checksum of `slices`, one file's bytes, for a zip archive.
function checksumOf(engine, slices) {
  if (fileIntoEngine(engine, slices) === 0) return { tooLarge: true };
  engine._quillmend_check_file();
  return { checksum: engine._quillmend_checksum() >>> 0 };
}

function finishedReport(engine) {
  const report = JSON.parse(engine.UTF8ToString(engine._quillmend_report()));
  engine._quillmend_release();
  return { report };
}

// What is moved to the page rather than copied: every slice of bytes in the
// answer (Blobs go as they are).
function moved(answer) {
  if (answer.copy) return answer.copy.filter((slice) => !(slice instanceof Blob)).map((slice) => slice.buffer);
  if (answer.files) return answer.files.flatMap((file) => file.slices);
  return [];
}

onmessage = async (event) => {
  await warm;
  const engine = await engineReady;
  const message = event.data;
  let answer;
  try {
    if (message.package !== undefined) {
      packageMilliseconds = 0;
      const taken = engine.ccall("quillmend_begin_package", "boolean", ["string", "number"],
                                 [message.package, message.codePages ? 1 : 0]);
      answer = taken ? { send: true } : finishedReport(engine);
    } else if (message.paths !== undefined) {
      answer = {
        parts: message.paths.map((path) => engine.ccall("quillmend_is_part", "boolean", ["string"], [path])),
      };
    } else if (message.packageNames !== undefined) {
      answer = {
        packages: message.packageNames.map((name) =>
          engine.ccall("quillmend_is_package", "boolean", ["string"], [name])),
      };
    } else if (message.files !== undefined) {
      answer = packageFiles(engine, message.files);
    } else if (message.checksum !== undefined) {
      answer = checksumOf(engine, message.checksum);
    } else if (message.end) {
      engine._quillmend_end_package();
      answer = finishedReport(engine);
      answer.repairMilliseconds = packageMilliseconds;
      answer.memoryBytes = engine.HEAPU8.buffer.byteLength;
    } else if (message.name !== undefined) {
      answer = beginDocument(engine, message.name, message.size, message.codePages);
      // A small document comes with its bytes: repaired at once.
      if (answer.send && message.slices !== undefined) answer = repair(engine, room, message.slices);
    } else {
      answer = repair(engine, room, message.slices);
    }
  } catch (error) {
    // The engine stops for good when memory runs out inside it.
    answer = { error: String((error && error.message) || error) };
  }
  postMessage(answer, moved(answer));
};
