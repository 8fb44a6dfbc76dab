// Keeps the page's files for play without a network. build_site.py fills in
// the version (a hash of the page) and the files; a new version's worker
// takes over at once and drops the cache of the one before, so the next
// visit after an update replaces every cached file. Every other file's name
// carries a hash of its bytes, so it is the same file for as long as it is
// cached: the page itself is asked of the network first, and the rest of the
// cache first. The worker sets no timer: it runs only when the page loads.
'use strict';

const VERSION = 'unversioned';
const FILES = [];
const CACHE = 'munvelak-' + VERSION;

// The page's address, the one file whose name does not change with its bytes.
const PAGE = './';

// A file as the server has it. The page is asked of the server whatever
// the browser's HTTP cache holds (which costs no bytes where the cached one
// is still the server's): a host may let that cache keep it for an hour,
// and the page of the release before would then be stored with this
// release's files. Any other file is the same under its name wherever it
// comes from, and the page has just loaded it into that cache.
async function fetchAnew(name) {
  const response = await fetch(new Request(name, { cache: name === PAGE ? 'no-cache' : 'default' }));
  if (!response.ok || response.redirected) {
    throw new Error(`${name}: ${response.redirected ? 'redirected' : 'status ' + response.status}`);
  }
  return response;
}

// All the files or none: a failed fetch fails the install, and the worker
// of the version before stays.
async function install() {
  const responses = await Promise.all(FILES.map(fetchAnew));
  const cache = await caches.open(CACHE);
  await Promise.all(FILES.map((name, index) => cache.put(name, responses[index])));
  await self.skipWaiting();
}

self.addEventListener('install', (event) => {
  event.waitUntil(install());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('munvelak-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page under any of its addresses (./, ./index.html, with a query).
    // Asked of the server each time (answered "not modified" while it is
    // the same), whatever the host lets the browser keep it for, so that an
    // update shows at the next visit.
    event.respondWith(fetch(request, { cache: 'no-cache' }).catch(() => caches.open(CACHE)
      .then((cache) => cache.match(PAGE))
      .then((page) => page ?? Response.error())));
    return;
  }
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request))
    .then((cached) => cached ?? fetch(request)));
});
