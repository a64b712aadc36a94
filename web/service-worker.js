// The page's service worker: keeps the page's own files, so that the page
// opens, installed or not, without a network. It asks for nothing but
// those files: on its install, and as the page asks for them (the newest
// is kept whenever the network answers, the kept one is given when it does
// not). Its list is the page's own, written in by the build.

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
  // Only the page's own files: anything else is none of its business.
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const kept = response.clone();
      event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, kept)));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});
