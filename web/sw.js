// The page's service worker: every file of one build, kept in a cache named by that build's version, and served
// from there (offline too). A newer build is fetched whole into its own cache in the background; the page
// switches to it at its next start, before it loads anything of the game, so files of two builds never meet.
// The build writes VERSION and FILES (scripts/web-precache.py).
/* global self, caches */
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "binfall-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("binfall-") && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page asks a waiting build to take over (at its start, before the game loads).
self.addEventListener("message", (event) => {
  if (event.data === "binfall-activate") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const file = url.pathname.slice(scope.pathname.length) || "index.html";
  if (!FILES.includes(file)) return;  // not one of the build's files: the network as usual
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(file)).then((hit) => hit || fetch(request)));
});
