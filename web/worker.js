// The worker: takes one document (a File) at a time from the page, repairs
// it with the engine, and answers with the report and the copy (a Blob), so
// that the page stays responsive however large the document. Runs inside
// quillmendWorker (quillmend-worker.js), after the engine's own code.

"use strict";

const engineReady = createQuillmend();
// Read into the engine's memory a slice at a time: the whole document is
// never held twice.
const SLICE = 16 << 20;

// The engine's memory ends at 2 GiB, and must hold the copy too.
const LARGEST = 1 << 30;

async function repair(engine, file) {
  if (file.size > LARGEST) {
    return { tooLarge: true };
  }
  const buffer = engine._quillmend_document_buffer(file.size) >>> 0;
  if (buffer === 0) {
    return { tooLarge: true };
  }
  for (let offset = 0; offset < file.size; offset += SLICE) {
    const bytes = new Uint8Array(await file.slice(offset, offset + SLICE).arrayBuffer());
    engine.HEAPU8.set(bytes, buffer + offset);
  }
  // The repair itself, from the bytes in memory to the copy's bytes.
  const started = performance.now();
  const repaired = engine._quillmend_repair();
  const repairMilliseconds = performance.now() - started;
  if (!repaired) {
    engine._quillmend_release();
    return { tooLarge: true };
  }
  const report = JSON.parse(engine.UTF8ToString(engine._quillmend_report()));
  let copy = null;
  if (report.runs_repaired > 0) {
    const data = engine._quillmend_copy_data() >>> 0;
    const size = engine._quillmend_copy_size() >>> 0;
    copy = new Blob([engine.HEAPU8.subarray(data, data + size)],
                    { type: "application/octet-stream" });
  }
  const memoryBytes = engine.HEAPU8.buffer.byteLength;
  engine._quillmend_release();
  return { report, copy, repairMilliseconds, memoryBytes };
}

onmessage = async (event) => {
  const { id, file } = event.data;
  let answer;
  try {
    answer = await repair(await engineReady, file);
  } catch (error) {
    // The engine stops for good when memory runs out inside it.
    answer = { error: String((error && error.message) || error) };
  }
  postMessage(Object.assign({ id }, answer));
};
