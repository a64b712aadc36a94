// The worker: takes a document (a File) from the page, repairs it with the
// engine, and answers with the report and the copy (its slices, moved to the
// page without a copy), so that the page stays responsive however large the
// document. Runs inside quillmendWorker (quillmend-worker.js), after the
// engine's own code.

"use strict";

const engineReady = createQuillmend();
// Read into the engine's memory a slice at a time: the whole document is
// never held twice.
const SLICE = 16 << 20;

// The largest document taken: the engine's memory ends at 2 GiB, and the
// page holds the copy twice for a moment (its slices, then the file to
// download), beside the document in the engine.
const LARGEST = 768 << 20;

// The copy, as the engine hands it over (TakeCopySlice in
// quillmend_web.cc): each slice copied out of the engine's memory at once.
// The page makes the file to download of them, after the repair.
let copySlices = [];
let copySize = 0;

function takeCopySlice(bytes) {
  copySlices.push(bytes.slice());
  copySize += bytes.length;
  postMessage({ progress: copySize });
}

// Room in the engine for the document `name` of `size` bytes, or 0.
function begin(engine, name, size) {
  return engine.ccall("quillmend_begin", "number", ["string", "number"], [name, size]) >>> 0;
}

async function repair(engine, file) {
  if (file.size > LARGEST) {
    return { tooLarge: true };
  }
  const buffer = begin(engine, file.name, file.size);
  if (buffer === 0) {
    // Not a document, by its name (the engine's report says so), or no
    // memory for it.
    const report = engine.UTF8ToString(engine._quillmend_report());
    engine._quillmend_release();
    return report ? { report: JSON.parse(report) } : { tooLarge: true };
  }
  for (let offset = 0; offset < file.size; offset += SLICE) {
    const bytes = new Uint8Array(await file.slice(offset, offset + SLICE).arrayBuffer());
    engine.HEAPU8.set(bytes, buffer + offset);
  }
  // The repair itself, from the bytes in memory to the copy's bytes.
  copySlices = [];
  copySize = 0;
  const started = performance.now();
  engine._quillmend_repair();
  const repairMilliseconds = performance.now() - started;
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
    const buffer = begin(engine, "warm-up.glyphs", sample.length);
    engine.HEAPU8.set(sample, buffer);
    engine._quillmend_repair();
    engine._quillmend_release();
  }
  copySlices = [];
  copySize = 0;
  postMessage({ ready: true, limits: JSON.parse(engine.UTF8ToString(engine._quillmend_limits())) });
}
const warm = warmUp();

onmessage = async (event) => {
  await warm;
  const { id, file } = event.data;
  let answer;
  try {
    answer = await repair(await engineReady, file);
  } catch (error) {
    // The engine stops for good when memory runs out inside it.
    answer = { error: String((error && error.message) || error) };
  }
  // The copy's slices move to the page, without being copied again.
  postMessage(Object.assign({ id }, answer), (answer.copy || []).map((slice) => slice.buffer));
};
