// The page's service worker, so that the page opens, installed or not,
// without a network. On its install it fetches every file of the page (its
// list is the page's own, written in by the build) into a cache named for
// this version, and takes over at once; on its activation the caches of
// other versions go. Then every GET of its own origin that a page it
// controls makes goes to the network first: an answer that is ok is kept
// in the cache (whatever file it is) and given; without a network, the kept
// answer for that address (whatever its query) is given, or a network
// error if none was kept. Other requests (another origin, another method)
// are left to the browser; the page makes none (its policy allows no
// connection).

"use strict";

const CACHE = "quillmend-@PROJECT_VERSION@";
const FILES = [@PAGE_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  // The files of an earlier version go.
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  // Requests of its own origin alone, which are the page's own files.
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const kept = response.clone();
      event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, kept)));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});
