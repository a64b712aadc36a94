// The page: its texts in its language, and its parts put together. What is
// chosen, dropped or opened with the page (intake.js) goes into the list
// (outcomes.js) and waits its turn in the queue (queue.js), which has the
// engine repair one document at a time; each repaired copy is offered to
// download (downloads.js). Screen readers hear each batch's outcome
// (announcer.js): batches that end while the live region is still saying
// something are heard as one. Start over clears them all, once confirmed
// where a copy or a repair would be lost.

"use strict";

(() => {
  document.documentElement.lang = Words.language;
  for (const node of document.querySelectorAll("[data-text]")) {
    const name = node.dataset.text;
    node.textContent = Words.text(name === "tagline"
      ? "This_App_fixes_the_Glyphs_file_which_saved_a_mojibake_text" : name);
  }

  const announcer = Announcer.start(document.getElementById("announce"));
  const downloads = Downloads.start(document.getElementById("download-all"), announcer.say);
  // The jobs handed whose outcome was not heard yet: heard together when
  // they are done.
  let unheard = [];
  // Whether their outcome waits its turn in the live region: it then
  // speaks for every job done by the time it is said, so that batches
  // ending together are one message, not a message each that the live
  // region says seconds after the list showed it.
  let outcomeWaits = false;
  const sayOutcome = () => {
    if (outcomeWaits) return;
    outcomeWaits = true;
    announcer.say(() => {
      outcomeWaits = false;
      const over = (job) => job.removed || Boolean(job.item.dataset.outcome);
      const done = unheard.filter(over);
      unheard = unheard.filter((job) => !over(job));
      return outcomes.spoken(done);
    });
  };
  let queue = null;
  const outcomes = Outcomes.start({
    results: document.getElementById("results"),
    summary: document.getElementById("summary"),
    announcer,
    remove: (job) => {
      queue.remove(job);
      downloads.remove(job);
    },
  });
  queue = Queue.start({
    ready: (limits) => { outcomes.limits = limits; },
    turn: outcomes.turn,
    taken: outcomes.taken,
    outcome: (job, answer) => outcomes.show(job, answer, downloads.offer),
    idle: sayOutcome,
  });

  // Whether text that may be UTF-8 read in a code page is repaired too, for
  // each document as it is chosen or dropped.
  const codePages = document.getElementById("code-pages");
  const take = (jobs) => {
    for (const job of jobs) {
      job.codePages = codePages.checked;
      outcomes.add(job);
      unheard.push(job);
    }
    queue.add(jobs);
  };
  Intake.listen({
    picker: document.getElementById("pick"),
    packagePicker: document.getElementById("pick-package"),
    drop: document.getElementById("drop"),
  }, take);
  Intake.launched(take);

  const startOver = document.getElementById("start-over");
  const confirm = document.getElementById("confirm");
  const chooser = document.getElementById("pick");
  const clearAll = () => {
    confirm.hidden = true;
    startOver.hidden = false;
    queue.clear();
    downloads.clear();
    outcomes.clear();
    unheard = [];
    announcer.drop();
    outcomeWaits = false;
    announcer.say(Words.text("cleared"));
    // Where the user starts again.
    chooser.focus();
  };
  const keep = () => {
    confirm.hidden = true;
    startOver.hidden = false;
    startOver.focus();
  };
  startOver.addEventListener("click", () => {
    // Nothing to lose: every copy downloaded, no repair waiting or under
    // way. Otherwise the user says so first.
    const pending = unheard.some((job) => !job.removed && !job.item.dataset.outcome);
    if (!pending && !downloads.undownloaded) {
      clearAll();
      return;
    }
    startOver.hidden = true;
    confirm.hidden = false;
    document.getElementById("keep-list").focus();
  });
  document.getElementById("clear-list").addEventListener("click", clearAll);
  document.getElementById("keep-list").addEventListener("click", keep);
  confirm.addEventListener("keydown", (event) => {
    if (event.key === "Escape") keep();
  });

  Offline.start();
  document.body.dataset.ready = "yes";
})();
