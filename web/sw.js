// sw.js: keeps the page's files for visits without a network, under the build's
// version. The build writes the version and the list of files in. The page itself is
// asked of the network first, so that a new build shows at the next visit with a
// network; the files of a build never change under its version, so they come from the
// cache first. A new version's files are fetched whole before they replace the old.
// The page kept is the one fetched with its build's files, never a page seen since: a
// newer page names a newer build's files, which this worker does not have.
"use strict";

const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = `corvane-${VERSION}`;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(["./", ...FILES])).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("corvane-") && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

async function pageFirstFromNetwork(request) {
  try {
    return await fetch(request);
  } catch (error) {
    const kept = await caches.match("./", { cacheName: CACHE });
    if (kept) return kept;
    throw error;
  }
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(pageFirstFromNetwork(request));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: CACHE }).then((kept) => kept || fetch(request)));
});
