// The page installed, and working offline: where it is served (http or
// https; never from a file), its manifest (manifest.webmanifest) names the
// page as an application, with its icons and the documents it opens, and
// its service worker (service-worker.js) keeps the page's own files for
// when there is no network.

"use strict";

const Offline = (() => {
  function start() {
    // From a file, a browser may fetch neither: it would only complain.
    if (!/^https?:$/.test(location.protocol)) return;
    const manifest = document.createElement("link");
    manifest.rel = "manifest";
    manifest.href = "manifest.webmanifest";
    document.head.appendChild(manifest);
    if (!("serviceWorker" in navigator)) return;
    // Whatever stops it (a private window, a browser's settings), the page
    // works as before, only not offline.
    navigator.serviceWorker.register("service-worker.js").catch(() => {});
  }

  return { start };
})();
