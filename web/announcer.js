// What screen readers hear: the page's live region, said one message at a
// time. A message written over the one before it in the same moment is
// never read out (a screen reader reads the region as it finds it), so
// each stays in the region a while before the next takes its place. A
// message may be a function, asked for its words only when its turn comes:
// so a message waiting its turn says how things are then, not how they
// were when it was queued, or nothing (null) if it has nothing left to say.

"use strict";

const Announcer = (() => {
  // How long a message stays before the next one replaces it.
  const DWELL_MILLISECONDS = 1000;

  // Says messages in `region` (role="status"), in the order given.
  function start(region) {
    const queued = [];
    let timer = null;

    function showNext() {
      timer = null;
      while (queued.length > 0) {
        const next = queued.shift();
        const message = typeof next === "function" ? next() : next;
        if (message) {
          region.textContent = message;
          timer = setTimeout(showNext, DWELL_MILLISECONDS);
          return;
        }
      }
    }

    return {
      say(message) {
        queued.push(message);
        if (timer === null) showNext();
      },
      // Forgets what is still to be said (the list it was about is gone).
      drop() {
        queued.length = 0;
      },
    };
  }

  return { start };
})();
