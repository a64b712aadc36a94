// The worker: takes a document's bytes from the page, repairs them with the
// engine, and answers with the report and the copy (its slices, moved to the
// page without a copy), so that the page stays responsive however large the
// document. Runs inside quillmendWorker (quillmend-worker.js), after the
// engine's own code.

"use strict";

const engineReady = createQuillmend();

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

// The document's bytes, as the page read them (slices, moved here without a
// copy), into the room that begin made; then the repair.
function repair(engine, buffer, slices) {
  let offset = 0;
  for (const slice of slices) {
    engine.HEAPU8.set(new Uint8Array(slice), buffer + offset);
    offset += slice.byteLength;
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

// Two messages per document: its name and size first, to which the engine
// answers whether it takes it (a document, and room for it), then its bytes.
// The page reads the file itself: a worker may not be let read a file the
// page was given (WebKit, on a page opened from a folder).
let room = 0;
onmessage = async (event) => {
  await warm;
  const engine = await engineReady;
  const { id, name, size, slices } = event.data;
  let answer;
  try {
    if (slices === undefined) {
      room = begin(engine, name, size);
      if (room !== 0) {
        answer = { send: true };
      } else {
        // Not a document, by its name (the engine's report says so), or no
        // memory for it.
        const report = engine.UTF8ToString(engine._quillmend_report());
        engine._quillmend_release();
        answer = report ? { report: JSON.parse(report) } : { tooLarge: true };
      }
    } else {
      answer = repair(engine, room, slices);
    }
  } catch (error) {
    // The engine stops for good when memory runs out inside it.
    answer = { error: String((error && error.message) || error) };
  }
  // The copy's slices move to the page, without being copied again.
  postMessage(Object.assign({ id }, answer), (answer.copy || []).map((slice) => slice.buffer));
};
