// The list of documents: each document's row, from its name on, through its
// turn ("Repairing…", a progress bar for a large one), to what became of it
// (the message, the copy to download, the runs and warnings found), and the
// live region that says each step to screen readers. Outcome messages are
// the application's own texts, as it tells a report (its limits come from
// the engine: how many runs left a message names, how many characters of a
// text are shown).

"use strict";

const Outcomes = (() => {
  // A list of runs this short is shown open.
  const OPEN_UP_TO = 12;
  // How many texts left, or warnings, a message names, as the application
  // names them (the core's kLeftRunsNamed, repair/document/outcome.h).
  const NAMED = 5;
  // What each kind of warning in the engine's report is, in the page's words.
  const WARNING_WORDS = {
    "control-character": "controlCharacter",
    "lone-surrogate": "loneSurrogate",
    "byte-order-mark": "byteOrderMark",
    "not-utf8": "notUtf8",
  };

  // Characters a reader could not see where they stand, or that change how
  // the text around them is shown (a right-to-left override turns the rest
  // of the row round): Unicode's controls, format characters, line and
  // paragraph separators and default-ignorable code points. The command
  // line's reports show the same ones, from the core's table of them
  // (repair/document/visible_text.cc), made from these same properties; the
  // page asks the browser rather than carry a second copy of the table, and
  // its test holds the two to agree.
  const INVISIBLE = /[\p{Cc}\p{Cf}\p{Zl}\p{Zp}\p{Default_Ignorable_Code_Point}]/gu;

  // `value` with each invisible character shown as its code point, <U+202E>,
  // as the command line shows it. The engine's report holds the characters
  // themselves (escaped in its JSON).
  function visible(value) {
    return value.replace(INVISIBLE, (character) =>
      "<U+" + character.codePointAt(0).toString(16).toUpperCase().padStart(4, "0") + ">");
  }

  function element(tag, className, content) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (content !== undefined) node.textContent = content;
    return node;
  }

  // The list in `results`, said as it changes in the live region `announcer`.
  function start(results, announcer) {
    const text = Words.text;
    // How many documents of each name the list holds, to tell them apart.
    const named = new Map();
    let limits = null;

    function announce(message) {
      announcer.textContent = message;
    }

    // A text cut to the characters shown, as the application shows it.
    function shortened(value) {
      const characters = Array.from(value);
      return characters.length <= limits.shown_characters ? value
        : characters.slice(0, limits.shown_characters).join("") + "…";
    }

    // Where `entry` (a run, a text left or a warning) is in the font, in
    // the application's words for it in the page's language (as the
    // command line says it in English, LocationText in
    // repair/document/document_report.cc): "glyph G, layer L, KEY of
    // ITEM", each piece where it is known; empty where none is.
    function where(entry) {
      const pieces = [];
      if (entry.glyph) pieces.push(text("Location_glyph", [entry.glyph]));
      if (entry.layer) pieces.push(text("Location_layer", [entry.layer]));
      if (entry.key) pieces.push(entry.item ? text("Location_code", [entry.key, entry.item]) : entry.key);
      return visible(pieces.join(text("Location_separator")));
    }

    // The first of `listed` (texts left, or warnings; `count` in all) as
    // the application names them in its messages (Named,
    // repair/document/outcome.cc): "line (where): text, …", with
    // "part:" before the line in a package; a misreading's text with what
    // it would become.
    function naming(listed, count) {
      const names = listed.slice(0, NAMED).map((entry) => {
        const inside = where(entry);
        return (entry.part ? entry.part + ":" : "") + entry.line +
          (inside ? " (" + inside + ")" : "") + ": " + entry.text +
          (entry.code_page ? " -> " + visible(entry.becomes) + " (" + entry.code_page + ")" : "");
      });
      if (names.length === NAMED && count > NAMED) names.push("…");
      return names.join(", ");
    }

    // The first texts left as they were.
    function whereLeft(report) {
      return naming(report.left_runs, report.runs_left);
    }

    // The text that font tools refuse, in a document that was read: the
    // application's paragraph, naming the first warnings, or null.
    function refused(report) {
      const count = report.warnings_found || 0;
      if (count === 0) return null;
      return text("Texts_that_font_tools_refuse", [naming(report.warnings || [], count)], count);
    }

    // What a repaired run becomes, as the application shows it, and how its
    // text came to be damaged: the times the writer damaged it ("layers"),
    // and the code page its UTF-8 was read in, with the times it was
    // damaged then (one layer less), or none for a text only misread.
    function becomes(run) {
      const shown = visible(shortened(run.becomes));
      if (run.misread) return text("misread", [shown, run.code_page]);
      if (run.code_page) {
        const damaged = (run.layers || 1) - 1;
        return text(damaged > 1 ? "codePageDamagedTimes" : "codePageDamaged", [shown, run.code_page], damaged);
      }
      return run.layers > 1 ? text("layers", [shown], run.layers) : shown;
    }

    // The runs and warnings that the report lists (the engine chooses how
    // many), in the document's order, and a count of the rest.
    function runTable(report) {
      const warnings = report.warnings || [];
      const table = element("table", "runs");
      const head = table.insertRow();
      // A package's runs are named by the file inside that holds them.
      const inParts = report.runs.some((run) => run.part) || warnings.some((warning) => warning.part);
      for (const name of (inParts ? ["file"] : []).concat(["line", "where", "text", "becomes"])) {
        head.appendChild(element("th", "", text(name)));
      }
      // By file, then line; on one line, runs before warnings (a stable sort).
      const place = (entry) => entry.part || "";
      const listed = report.runs.concat(warnings).sort((a, b) =>
        place(a) < place(b) ? -1 : place(a) > place(b) ? 1 : a.line - b.line);
      for (const entry of listed) {
        const row = table.insertRow();
        if (inParts) row.appendChild(element("td", "part", entry.part || ""));
        row.appendChild(element("td", "line", String(entry.line)));
        row.appendChild(element("td", "where", where(entry)));
        if (entry.kind !== undefined) {
          // A warning: its text as the core shows it (made visible again,
          // should a character come as it is), and what it is; for text
          // that may be UTF-8 read in a code page, what it would become.
          row.appendChild(element("td", "text", visible(entry.text)));
          row.appendChild(element("td", "warning", entry.kind === "misreading"
            ? text("misreading", [entry.code_page, visible(shortened(entry.becomes))])
            : entry.kind in WARNING_WORDS ? text(WARNING_WORDS[entry.kind]) : entry.kind));
        } else {
          // A run, cut at the text's own characters, then made visible, as
          // the command line does; a raw run's units include a few that are
          // drawn as nothing (U+FFA0, U+FFF0 and above).
          row.appendChild(element("td", "text", visible(shortened(entry.text))));
          row.appendChild(entry.left ? element("td", "left", text("left"))
                                     : element("td", "becomes", becomes(entry)));
        }
      }
      const unlisted = report.runs_found - report.runs.length + (report.warnings_found || 0) - warnings.length;
      if (unlisted > 0) {
        const row = table.insertRow();
        row.appendChild(element("td"));
        if (inParts) row.appendChild(element("td"));
        row.appendChild(element("td", "more", text("more", [], unlisted)));
      }
      return table;
    }

    // A message in the row, said to screen readers with the row's name;
    // for a document that was read (its `report`), then the paragraph on
    // the text that font tools refuse, which makes the message a warning.
    function say(item, kind, message, report) {
      const warnings = report ? refused(report) : null;
      item.appendChild(element("p", "message " + (warnings ? "warning" : kind), message));
      if (warnings) item.appendChild(element("p", "message warning refused", warnings));
      announce(item.querySelector(".name").textContent + ": " + message + (warnings ? " " + warnings : ""));
    }

    // What became of `job`; `offer(job, answer)` gives the link to its copy.
    function finish(job, answer, offer) {
      const item = job.item;
      if (answer.unreadable !== undefined) {
        say(item, "warning", text("unreadable", [text(answer.unreadable)]));
        item.dataset.outcome = "unreadable";
        return;
      }
      if (answer.error !== undefined || answer.tooLarge) {
        say(item, "warning", answer.tooLarge ? text(job.load ? "tooLargePackage" : "tooLarge")
                                             : text("failed", [answer.error]));
        item.dataset.outcome = "failed";
        return;
      }
      const report = answer.report;
      item.dataset.outcome = report.outcome;
      item.dataset.report = JSON.stringify(report);  // as the command line's --json gives it
      if (report.outcome === "not-a-document") {
        say(item, "information", text("This_is_not_a_Glyphs_file"));
        return;
      }
      if (report.outcome === "not-utf8") {
        const name = report.part ? job.name + "/" + report.part : job.name;
        say(item, "warning", report.encoding === "not text"
          ? text("The_document_is_not_text", [name])
          : text("The_document_is_not_UTF8_text", [name, report.encoding]));
        return;
      }
      item.dataset.repairMilliseconds = answer.repairMilliseconds.toFixed(1);
      item.dataset.memoryBytes = String(answer.memoryBytes);
      item.dataset.runsRepaired = String(report.runs_repaired);
      item.dataset.runsLeft = String(report.runs_left);
      if (report.outcome === "no-mojibake") {
        say(item, "information", text("This_file_does_not_have_the_mojibake"), report);
      } else if (report.outcome === "nothing-repaired") {
        say(item, "warning", text("The_damaged_text_could_not_be_repaired", [job.name, whereLeft(report)]),
            report);
      } else {
        const link = offer(job, answer);
        if (report.runs_left > 0) {
          say(item, "warning", text("repairedLeft", [link.download, whereLeft(report)], report.runs_left), report);
        } else {
          say(item, "information", text("repaired", [], report.runs_repaired), report);
        }
        item.appendChild(link);
        if (job.load) item.appendChild(element("p", "note", text("packageLimits")));
      }
      const found = report.runs_found + (report.warnings_found || 0);
      if (found === 0) return;
      const details = element("details");
      details.open = found <= OPEN_UP_TO;
      details.appendChild(element("summary", "", text("detailsOf", [Words.numbered(job.name, job.number)])));
      details.appendChild(runTable(report));
      item.appendChild(details);
    }

    return {
      announce,

      // The engine's limits, from its worker.
      set limits(value) {
        limits = value;
      },

      // A row for `job`, numbered apart from the documents of its name
      // already in the list.
      add(job) {
        const number = (named.get(job.name) || 0) + 1;
        named.set(job.name, number);
        job.number = number;
        job.item = element("li", "document");
        job.item.appendChild(element("h2", "name", Words.numbered(job.name, number)));
        results.appendChild(job.item);
      },

      // `job`'s turn has come: a <progress> for it, if `measured`.
      turn(job, measured) {
        const shown = Words.numbered(job.name, job.number);
        job.item.appendChild(element("p", "status", text("repairing")));
        announce(text("progress", [shown]));
        if (!measured) return null;
        const progress = element("progress");
        progress.setAttribute("aria-label", text("progress", [shown]));
        job.item.appendChild(progress);
        return progress;
      },

      // What the queue answered for `job`, in its row.
      show(job, answer, offer) {
        for (const node of job.item.querySelectorAll(".status, progress")) node.remove();
        try {
          finish(job, answer, offer);
        } catch (error) {
          // Whatever went wrong in showing it, the row says so, once.
          if (!job.item.querySelector(".message")) {
            finish(job, { error: error.message || String(error) }, offer);
          }
        }
        // From its turn to its outcome: reading, repair and the copy made.
        job.item.dataset.totalMilliseconds = (performance.now() - job.started).toFixed(1);
      },

      // Empties the list but for `kept`'s row (the job being repaired, which
      // finishes into the list), and says so.
      clear(kept) {
        for (const item of Array.from(results.children)) {
          if (!kept || item !== kept.item) item.remove();
        }
        named.clear();
        if (kept) named.set(kept.name, kept.number);
        announce(text("cleared"));
      },

      get empty() {
        return results.firstElementChild === null;
      },
    };
  }

  return { start, visible };
})();
