// The page: its texts in its language, and its parts put together. What is
// chosen or dropped (intake.js) goes into the list (outcomes.js) and waits
// its turn in the queue (queue.js), which has the engine repair one
// document at a time; each repaired copy is offered to download
// (downloads.js). Start over clears them all.

"use strict";

(() => {
  document.documentElement.lang = Words.language;
  for (const node of document.querySelectorAll("[data-text]")) {
    const name = node.dataset.text;
    node.textContent = Words.text(name === "tagline"
      ? "This_App_fixes_the_Glyphs_file_which_saved_a_mojibake_text" : name);
  }

  const outcomes = Outcomes.start(document.getElementById("results"), document.getElementById("announce"));
  const downloads = Downloads.start(document.getElementById("download-all"), outcomes.announce);
  const queue = Queue.start({
    ready: (limits) => { outcomes.limits = limits; },
    turn: outcomes.turn,
    outcome: (job, answer) => outcomes.show(job, answer, downloads.offer),
  });

  const startOver = document.getElementById("start-over");
  // Whether text that may be UTF-8 read in a code page is repaired too, for
  // each document as it is chosen or dropped.
  const codePages = document.getElementById("code-pages");
  Intake.listen({
    picker: document.getElementById("pick"),
    packagePicker: document.getElementById("pick-package"),
    drop: document.getElementById("drop"),
  }, (jobs) => {
    for (const job of jobs) {
      job.codePages = codePages.checked;
      outcomes.add(job);
      startOver.hidden = false;
    }
    queue.add(jobs);
  });

  startOver.addEventListener("click", () => {
    // A document being repaired finishes into the list, which is kept;
    // everything else goes.
    const current = queue.clear();
    downloads.clear();
    outcomes.clear(current);
    startOver.hidden = outcomes.empty;
  });

  document.body.dataset.ready = "yes";
})();
