# Wraps the engine (emscripten's output) and worker.js in one function,
# quillmendWorker, whose text the page hands to a worker: a page opened
# from a folder can start a worker from text, not from a file.
file(READ ${ENGINE} engine)
file(READ ${WORKER} worker)
file(WRITE ${OUT} "// Generated from worker.js and the WebAssembly engine: do not edit.\n"
     "function quillmendWorker() {\n${engine}\n${worker}\n}\n")
