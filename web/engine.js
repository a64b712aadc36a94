// The engine in a worker: the worker's whole program (the engine and
// worker.js, quillmend-worker.js) started from its own text, as a page
// opened from a folder may not start a worker from a file. A worker
// answers each message with one answer, besides its word that it is ready
// and the progress of a large copy.

"use strict";

const Engine = (() => {
  const address = URL.createObjectURL(new Blob(
    ["(" + quillmendWorker.toString() + ")();"], { type: "text/javascript" }));

  // A new worker, which compiles and warms up its engine at once.
  function start() {
    return new Worker(address);
  }

  // The answer of `worker` to `message`, whose `moved` buffers go to it
  // without a copy.
  function ask(worker, message, moved) {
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
        worker.removeEventListener("message", answered);
        worker.removeEventListener("error", failed);
      };
      worker.addEventListener("message", answered);
      worker.addEventListener("error", failed);
      worker.postMessage(message, moved || []);
    });
  }

  return { start, ask };
})();
