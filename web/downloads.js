// The copies on offer: each repaired document's copy to download alone (a
// package's as a zip archive of its folder, zip.js), and "Download all",
// every copy in one archive. Each copy holds its bytes until the user
// starts over.

"use strict";

const Downloads = (() => {
  // The checksums that an archive needs and a document's copy lacks, taken
  // by an engine of their own, a copy at a time.
  async function checksums(entries) {
    const missing = entries.filter((entry) => !entry.folder && entry.checksum === undefined);
    if (missing.length === 0) return;
    const helper = Engine.start();
    try {
      for (const entry of missing) {
        const bytes = await new Blob(entry.data).arrayBuffer();
        const answer = await Engine.ask(helper, { checksum: [bytes] }, [bytes]);
        if (answer.checksum === undefined) throw new Error("no checksum");
        entry.checksum = answer.checksum;
      }
    } finally {
      helper.terminate();
    }
  }

  // A package's file, from its own archive; anything else as it is.
  function bytesOf(entry) {
    return entry.folder || Array.isArray(entry.data) ? entry.data
      : [entry.data.archive.slice(entry.data.start, entry.data.start + entry.size)];
  }

  // The copies offered, with `downloadAll` their button, each step said
  // with `announce`.
  function start(downloadAll, announce) {
    const copies = [];
    // The archive of every copy: its address lives until the next one is
    // made or the user starts over.
    let allAddress = null;
    // What went wrong with the last Download all, beside its button.
    let note = null;

    function tell(message) {
      note = document.createElement("p");
      note.className = "message warning";
      note.textContent = message;
      downloadAll.insertAdjacentElement("afterend", note);
      announce(message);
    }

    // Every copy in one zip archive, each under its name as offered
    // ("Fixed - Font (2).glyphs" for the second "Font.glyphs"), and never
    // two under one name.
    async function downloadEvery() {
      await checksums(copies.flatMap((copy) => copy.entries));
      const used = new Set();
      const entries = copies.flatMap((copy) => {
        const top = copy.entries[0].name.split("/")[0];
        let number = copy.number;
        while (used.has(Words.numbered(top, number))) ++number;
        const name = Words.numbered(top, number);
        used.add(name);
        return copy.entries.map((entry) =>
          Object.assign({}, entry, { name: name + entry.name.slice(top.length), data: bytesOf(entry) }));
      });
      if (!zipHolds(entries)) {
        tell(Words.text("tooManyForOne"));
        return;
      }
      if (allAddress) URL.revokeObjectURL(allAddress);
      allAddress = URL.createObjectURL(zipArchive(entries, new Date()));
      for (const copy of copies) copy.downloaded = true;
      const link = document.createElement("a");
      link.href = allAddress;
      link.download = Words.text("allName");
      link.click();
    }

    downloadAll.addEventListener("click", async () => {
      if (note) note.remove();
      note = null;
      try {
        await downloadEvery();
      } catch (error) {
        // A copy that cannot be read again, an archive too large for the
        // browser's memory, an address refused: the copies are still
        // offered one by one.
        tell(Words.text("allFailed"));
      }
    });

    return {
      // The copy of a repaired document or package (the worker's `answer`),
      // offered to download: a document as itself, a package as a zip
      // archive of its folder. Its link, named as the copy is offered.
      offer(job, answer) {
        const name = Words.numbered(answer.report.target, job.number) + (job.load ? ".zip" : "");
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
        const copy = { address: URL.createObjectURL(blob), entries: answer.entries, number: job.number,
                       job, downloaded: false };
        copies.push(copy);
        // Short to the eye, in a row of its own; the document's name for a
        // screen reader, among the copies of a batch. The copy keeps its
        // real name; only what is shown of it is made visible.
        const link = document.createElement("a");
        link.className = "download button secondary small";
        link.textContent = Words.text("downloadOne");
        link.setAttribute("aria-label", Words.text("downloadOf", [visibleText(name)]));
        link.href = copy.address;
        link.download = name;
        link.addEventListener("click", () => { copy.downloaded = true; });
        downloadAll.hidden = copies.length < 2;
        return link;
      },

      // Frees the copy of `job`, if it has one.
      remove(job) {
        const at = copies.findIndex((copy) => copy.job === job);
        if (at < 0) return;
        URL.revokeObjectURL(copies[at].address);
        copies.splice(at, 1);
        downloadAll.hidden = copies.length < 2;
      },

      // Whether a copy is on offer that was never downloaded.
      get undownloaded() {
        return copies.some((copy) => !copy.downloaded);
      },

      // Frees every copy and the archive of them all.
      clear() {
        for (const copy of copies.splice(0)) URL.revokeObjectURL(copy.address);
        if (allAddress) URL.revokeObjectURL(allAddress);
        allAddress = null;
        downloadAll.hidden = true;
        if (note) note.remove();
        note = null;
      },
    };
  }

  return { start };
})();
