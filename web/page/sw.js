// The offline copy of the game: every file of this version in a cache of its own, served from it
// first; a new version installs beside the old one and takes over at once, dropping the old cache.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'islandbingo-' + VERSION;
const FILES = ['./', @FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('islandbingo-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(event.request, { ignoreSearch: true }).then((hit) =>
    hit || fetch(event.request).then((response) => {
      if (response.ok && new URL(event.request.url).origin === location.origin) cache.put(event.request, response.clone());
      return response;
    }))));
});
