// The list of documents: a line of counts over them all, and each
// document's row, from its name on ("Waiting"), through its turn
// ("Repairing…", a progress bar for a large one), to what became of it (the
// message, the copy to download, the runs and warnings found, folded), with
// a button to cancel its repair or to remove it; and what screen readers
// hear of it (announcer.js). Names are shown as visibleText shows them
// (visible_text.js). Outcome messages are the application's own
// texts, as it tells a report (its limits come from the engine: how many
// runs left a message names, how many characters of a text are shown).

"use strict";

const Outcomes = (() => {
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

  function element(tag, className, content) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (content !== undefined) node.textContent = content;
    return node;
  }

  // Which group of the counts each outcome falls in; those not named are
  // "not repaired". An empty document has no mojibake, but is counted as
  // empty (groupOf).
  const GROUPS = {
    "repaired": "countRepaired",
    "nothing-repaired": "countLeft",
    "no-mojibake": "countClean",
    "not-a-document": "countNotGlyphs",
    "cancelled": "countCancelled",
  };
  const GROUP_ORDER = ["countRepaired", "countLeft", "countClean", "countEmpty", "countNotGlyphs",
                       "countFailed", "countCancelled", "countRepairing", "countWaiting"];

  // The group of the counts that a row of the list falls in.
  function groupOf(item) {
    const outcome = item.dataset.outcome;
    if (!outcome) return item.dataset.state === "repairing" ? "countRepairing" : "countWaiting";
    if (item.dataset.empty) return "countEmpty";
    return GROUPS[outcome] || "countFailed";
  }
  // Each outcome's word in its row.
  const STATES = {
    "nothing-repaired": "stateLeft",
    "no-mojibake": "stateClean",
    "not-a-document": "stateNotGlyphs",
    "not-utf8": "stateNotText",
    "failed": "stateFailed",
    "unreadable": "stateUnreadable",
    "cancelled": "stateCancelled",
  };

  // The list in `results`, its counts in `summary`; `announcer` says what
  // happens to screen readers. `remove(job)` takes a row's job out of the
  // queue and its copy off the list of copies.
  function start({ results, summary, announcer, remove }) {
    const text = Words.text;
    // How many documents of each name the list holds, to tell them apart.
    const named = new Map();
    let limits = null;

    // A text cut to the characters shown, as the application shows it:
    // never a whole long text, in the view or in an attribute.
    function shortened(value, shown = limits.shown_characters) {
      // Only the start is split into characters: a run may be millions long.
      const characters = Array.from(value.slice(0, shown * 2 + 2));
      return characters.length <= shown ? value : characters.slice(0, shown).join("") + "…";
    }

    // How many characters of a name (a glyph's, a key's) are shown: names
    // are short, but nothing stops a document from holding a long one.
    const NAME_CHARACTERS = 1000;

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
      return visibleText(shortened(pieces.join(text("Location_separator")), NAME_CHARACTERS));
    }

    // The first of `listed` (texts left, or warnings; `count` in all) as
    // the application names them in its messages (Named,
    // repair/document/outcome.cc): "line (where): text, …", with
    // "part:" before the line in a package; a misreading's text with what
    // it would become.
    function naming(listed, count) {
      const names = listed.slice(0, NAMED).map((entry) => {
        const inside = where(entry);
        return (entry.part ? visibleText(entry.part) + ":" : "") + entry.line +
          (inside ? " (" + inside + ")" : "") + ": " + visibleText(shortened(entry.text)) +
          (entry.code_page ? " -> " + visibleText(shortened(entry.becomes)) + " (" + entry.code_page + ")" : "");
      });
      if (names.length === NAMED && count > NAMED) names.push("…");
      return names.join(", ");
    }

    // The first texts left as they were.
    function whereLeft(report) {
      return naming(report.left_runs, report.runs_left);
    }

    // The texts left as they were, as words to be heard: "2 texts were
    // left as they were, on lines 12 and 40." rather than their damage.
    function leftSpoken(report) {
      const lines = report.left_runs.slice(0, NAMED).map((entry) =>
        (entry.part ? visibleText(entry.part) + " " : "") + entry.line);
      const unique = Array.from(new Set(lines));
      const more = report.runs_left > report.left_runs.slice(0, NAMED).length;
      return text(more ? "leftSpokenMore" : "leftSpoken", [Words.listed(unique)], report.runs_left);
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
      const shown = visibleText(shortened(run.becomes));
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
        if (inParts) row.appendChild(element("td", "part", visibleText(entry.part || "")));
        row.appendChild(element("td", "line", String(entry.line)));
        row.appendChild(element("td", "where", where(entry)));
        if (entry.kind !== undefined) {
          // A warning: its text as the core shows it (made visible again,
          // should a character come as it is), and what it is; for text
          // that may be UTF-8 read in a code page, what it would become.
          row.appendChild(element("td", "text", visibleText(shortened(entry.text))));
          row.appendChild(element("td", "warning", entry.kind === "misreading"
            ? text("misreading", [entry.code_page, visibleText(shortened(entry.becomes))])
            : entry.kind in WARNING_WORDS ? text(WARNING_WORDS[entry.kind]) : entry.kind));
        } else {
          // A run, cut at the text's own characters, then made visible, as
          // the command line does; a raw run's units include a few that are
          // drawn as nothing (U+FFA0, U+FFF0 and above).
          row.appendChild(element("td", "text", visibleText(shortened(entry.text))));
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

    // A button of the row, named for screen readers with the document's name.
    function rowButton(job, word, nameWord, act) {
      const button = element("button", "button secondary small " + word, text(word));
      button.type = "button";
      button.setAttribute("aria-label", text(nameWord, [job.shown]));
      button.addEventListener("click", act);
      return button;
    }

    // The row's button to cancel its repair, or to remove it.
    function setRowButton(job, word) {
      const actions = job.item.querySelector(".row-actions");
      for (const old of actions.querySelectorAll("button")) old.remove();
      actions.appendChild(word === "cancel"
        ? rowButton(job, "cancel", "cancelOf", () => remove(job))
        : rowButton(job, "remove", "removeOf", () => removeRow(job)));
    }

    function setState(job, name, count) {
      job.item.querySelector(".state").textContent = text(name, [], count);
    }

    // A message in the row; for a document that was read (its `report`),
    // then the paragraph on the text that font tools refuse, which makes the
    // message a warning. A short message that warns of nothing is the row's
    // state itself (the row stays one line shorter); a warning comes as a
    // paragraph under a word for the state. Keeps what a screen reader
    // hears of it: the message, or `spoken` in its place (words rather than
    // damaged text).
    function say(job, kind, message, report, spoken) {
      const item = job.item;
      const warnings = report ? refused(report) : null;
      let paragraph;
      if (kind === "information" && !warnings) {
        paragraph = item.querySelector(".state");
        paragraph.textContent = "";
        paragraph.className = "state message information";
      } else {
        paragraph = element("p", "message " + (warnings ? "warning" : kind));
        item.appendChild(paragraph);
      }
      paragraph.append(message);
      if (warnings) item.appendChild(element("p", "message warning refused", warnings));
      job.spoken = job.shown + ": " + (spoken || paragraph.textContent) + (warnings ? " " + warnings : "");
    }

    // What became of `job`; `offer(job, answer)` gives the link to its copy.
    function finish(job, answer, offer) {
      const item = job.item;
      if (answer.cancelled) {
        item.dataset.outcome = "cancelled";
        say(job, "information", text("cancelled"));
        // Heard at once, as the answer to the user's Cancel, rather than
        // in the batch's counts once every document after it is done.
        announcer.say(job.spoken);
        job.heard = true;
        return;
      }
      if (answer.unreadable !== undefined) {
        item.dataset.outcome = "unreadable";
        say(job, "warning", text("unreadable", [text(answer.unreadable)]));
        return;
      }
      if (answer.error !== undefined || answer.tooLarge) {
        item.dataset.outcome = "failed";
        if (answer.tooLarge) {
          item.dataset.tooLarge = "yes";
          say(job, "warning", Words.fragment(job.load ? "tooLargePackage" : "tooLarge", [visibleText(job.name)]));
        } else {
          say(job, "warning", text("failed", [answer.error]));
        }
        return;
      }
      const report = answer.report;
      item.dataset.outcome = report.outcome;
      // As the command line's --json gives it, for the page's tests; kept
      // out of the document (an attribute would hold every long text).
      item.report = report;
      if (report.outcome === "not-a-document") {
        // A package in a zip archive is no document until it is unzipped:
        // the user is told so, not that it has nothing to do with Glyphs.
        say(job, "information", text(answer.zippedPackage ? "zippedPackage" : "This_is_not_a_Glyphs_file"));
        return;
      }
      if (report.outcome === "not-utf8") {
        const name = visibleText(report.part ? job.name + "/" + report.part : job.name);
        say(job, "warning", report.encoding === "not text"
          ? Words.fragment("The_document_is_not_text", [name])
          : Words.fragment("The_document_is_not_UTF8_text", [name, report.encoding]));
        return;
      }
      item.dataset.repairMilliseconds = answer.repairMilliseconds.toFixed(1);
      item.dataset.memoryBytes = String(answer.memoryBytes);
      item.dataset.runsRepaired = String(report.runs_repaired);
      item.dataset.runsLeft = String(report.runs_left);
      if (report.outcome === "no-mojibake" && report.empty) {
        // Nothing in it to have mojibake or not: the engine says it has no byte.
        item.dataset.empty = "yes";
        say(job, "information", Words.fragment("The_document_is_empty", [visibleText(job.name)]));
      } else if (report.outcome === "no-mojibake") {
        say(job, "information", text("This_file_does_not_have_the_mojibake"), report);
      } else if (report.outcome === "nothing-repaired") {
        say(job, "warning", Words.fragment("The_damaged_text_could_not_be_repaired", [visibleText(job.name), whereLeft(report)]),
            report, text("nothingSaved") + " " + leftSpoken(report));
      } else {
        const link = offer(job, answer);
        if (report.runs_left > 0) {
          setState(job, "stateRepairedLeft", report.runs_left);
          say(job, "warning", Words.fragment("repairedLeft", [visibleText(link.download), whereLeft(report)], report.runs_left),
              report, text("repaired", [], report.runs_repaired) + " " + leftSpoken(report));
        } else {
          say(job, "information", text("repaired", [], report.runs_repaired), report);
        }
        item.querySelector(".row-actions").prepend(link);
        if (job.load && job.chosenFolder) item.appendChild(element("p", "note", text("packageLimits")));
      }
      const found = report.runs_found + (report.warnings_found || 0);
      if (found === 0) return;
      const details = element("details");
      // Short to the eye; named for the document to a screen reader.
      const title = element("summary", "", text("found"));
      title.setAttribute("aria-label", text("detailsOf", [job.shown]));
      details.appendChild(title);
      details.appendChild(runTable(report));
      item.appendChild(details);
    }

    // The counts of `jobs` by group: "6 documents: 3 repaired, 1 left as it
    // was, 2 not Glyphs documents".
    function counts(jobs) {
      const by = new Map();
      for (const job of jobs) {
        const group = groupOf(job.item);
        by.set(group, (by.get(group) || 0) + 1);
      }
      const parts = GROUP_ORDER.filter((group) => by.has(group)).map((group) => text(group, [], by.get(group)));
      return text("documents", [], jobs.length) + text("countsAfterTotal") + parts.join(text("countsSeparator"));
    }

    const jobs = [];

    function update() {
      summary.textContent = jobs.length > 0 ? counts(jobs) : "";
      summary.closest("section").hidden = jobs.length === 0;
    }

    // Takes `job`'s row off the list (its repair cancelled, if it is
    // under way), and moves the focus to the row after it, or before it,
    // or to the first chooser when the list is empty.
    function removeRow(job) {
      remove(job);
      const at = jobs.indexOf(job);
      if (at < 0) return;
      jobs.splice(at, 1);
      const neighbour = jobs[at] || jobs[at - 1];
      job.item.remove();
      job.removed = true;
      update();
      announcer.say(text("removed", [job.shown]));
      const target = neighbour ? neighbour.item.querySelector(".row-actions button")
                               : document.getElementById("pick");
      if (target) target.focus();
    }

    return {
      // The engine's limits, from its worker.
      set limits(value) {
        limits = value;
      },

      // A row for `job`, numbered apart from the documents of its name
      // already in the list: its name, its state, its button.
      add(job) {
        const number = (named.get(job.name) || 0) + 1;
        named.set(job.name, number);
        job.number = number;
        // As it is shown and heard; the name itself is the document's, and
        // its copy's name is made from it.
        job.shown = visibleText(Words.numbered(job.name, number));
        job.item = element("li", "document");
        job.item.dataset.state = "waiting";
        const head = element("div", "row");
        const name = element("h2", "name");
        name.appendChild(element("bdi", "", job.shown));
        head.appendChild(name);
        head.appendChild(element("div", "row-actions"));
        head.appendChild(element("span", "state", text("waiting")));
        job.item.appendChild(head);
        results.appendChild(job.item);
        setRowButton(job, "remove");
        jobs.push(job);
        update();
      },

      // `job`'s turn has come: a <progress> for it, if `measured`.
      turn(job, measured) {
        job.item.dataset.state = "repairing";
        setState(job, "repairing");
        setRowButton(job, "cancel");
        update();
        if (!measured) return null;
        const progress = element("progress");
        progress.setAttribute("aria-label", text("progress", [job.shown]));
        job.item.appendChild(progress);
        return progress;
      },

      // The engine took `job`, and repairs it: a job with a <progress> is
      // heard to be repaired, if it still is when its turn in the live
      // region comes. One refused at once (too large, not a document by
      // its name) never is.
      taken(job) {
        if (!job.item.querySelector("progress")) return;
        announcer.say(() => (job.item.dataset.state === "repairing" && !job.removed
          ? text("progress", [job.shown]) : null));
      },

      // What the queue answered for `job`, in its row.
      show(job, answer, offer) {
        if (job.removed) return;
        for (const node of job.item.querySelectorAll("progress")) node.remove();
        job.item.dataset.state = "done";
        try {
          finish(job, answer, offer);
        } catch (error) {
          // Whatever went wrong in showing it, the row says so, once.
          if (!job.item.querySelector(".message")) {
            finish(job, { error: error.message || String(error) }, offer);
          }
        }
        const outcome = job.item.dataset.outcome;
        if (!job.item.querySelector(".state.message") &&
            !(outcome === "repaired" && job.item.dataset.runsLeft > 0)) {
          setState(job, STATES[outcome] || "stateRepaired");
        }
        const focused = job.item.contains(document.activeElement);
        setRowButton(job, "remove");
        if (focused) job.item.querySelector(".row-actions button").focus();
        // From its turn to its outcome: reading, repair and the copy made.
        job.item.dataset.totalMilliseconds = (performance.now() - job.started).toFixed(1);
        update();
      },

      // What a screen reader hears of `done` (jobs done since it last
      // heard of any): a lone document's own outcome, else the counts of
      // them all; those taken off the list, or heard already, left out.
      spoken(done) {
        const kept = done.filter((job) => !job.removed && !job.heard);
        if (kept.length === 0) return null;
        return kept.length === 1 ? kept[0].spoken || null : counts(kept);
      },

      // Empties the list.
      clear() {
        for (const job of jobs.splice(0)) {
          job.removed = true;
          job.item.remove();
        }
        named.clear();
        update();
      },
    };
  }

  return { start };
})();
