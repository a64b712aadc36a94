// What the user gives the page, as documents to repair: files chosen with
// the documents' chooser, a package chosen with the folder chooser, and
// files and folders dropped on the page. Each document is a job: a file
// ({name, file, chosen}) or a package ({name, load}, whose files are listed
// when its turn comes); the page adds the choice it is repaired with
// (codePages).

"use strict";

const Intake = (() => {
  // What a file was when it was chosen: some browsers give what it is when
  // it is read, so a change since must be looked for (queue.js).
  function chosenStamp(file) {
    return { size: file.size, modified: file.lastModified };
  }

  function documentOf(file) {
    return { name: file.name, file, chosen: chosenStamp(file) };
  }

  // A package chosen with the folder chooser: its files come listed, each
  // with its path from the chosen folder on ("Font.glyphspackage/glyphs/A.glyph").
  function chosenFolder(files) {
    const name = files[0].webkitRelativePath.split("/")[0];
    const listed = files.map((file) => ({
      path: file.webkitRelativePath.slice(name.length + 1), file, chosen: chosenStamp(file) }));
    // The browser lists no empty folder of a chosen one: its row says so.
    return { name, chosenFolder: true, load: async () => ({ files: listed, folders: [] }) };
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

  // Each dropped item as what it is, a file or a folder, asked at once:
  // the items are gone once the drop's event is over.
  function dropped(transfer) {
    const items = Array.from(transfer.items || []).filter((item) => item.kind === "file");
    if (items.length === 0) return Array.from(transfer.files, documentOf);
    const jobs = [];
    for (const item of items) {
      const entry = item.webkitGetAsEntry ? item.webkitGetAsEntry() : null;
      if (entry && entry.isDirectory) {
        jobs.push(droppedFolder(entry, item.getAsFileSystemHandle ? item.getAsFileSystemHandle() : null));
      } else {
        const file = item.getAsFile();
        if (file) jobs.push(documentOf(file));
      }
    }
    return jobs;
  }

  // Hands `take` the jobs of each choice and drop, in the order given.
  function listen({ picker, packagePicker, drop }, take) {
    picker.addEventListener("change", () => {
      take(Array.from(picker.files, documentOf));
      picker.value = "";
    });
    packagePicker.addEventListener("change", () => {
      const files = Array.from(packagePicker.files);
      if (files.length > 0) take([chosenFolder(files)]);
      packagePicker.value = "";
    });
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
      take(dropped(event.dataTransfer));
    });
  }

  // Hands `take` the documents the system opened with the page, installed
  // as an application that opens .glyphs files (the manifest's
  // file_handlers), where the browser has a launch queue; elsewhere there
  // are none.
  function launched(take) {
    if (!("launchQueue" in window)) return;
    window.launchQueue.setConsumer(async (launch) => {
      const files = await Promise.all((launch.files || [])
        .filter((handle) => handle.kind === "file")
        .map((handle) => handle.getFile()));
      if (files.length > 0) take(files.map(documentOf));
    });
  }

  return { listen, launched };
})();
