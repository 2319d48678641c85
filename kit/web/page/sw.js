// Keeps the page's files for use offline. The network comes first, so that a
// new version is taken as soon as it is served; the kept copy answers when
// the network does not.
const CACHE = 'zantu';
const FILES = ['./', 'zantu.js', 'zantu.wasm', 'manifest.webmanifest', 'icon.png',
               'icon-192.png', 'icon-512.png'];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(response => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(CACHE).then(cache => cache.put(request, copy)));
    }
    return response;
  }).catch(() => caches.match(request, {ignoreSearch: true, ignoreVary: true})
                   .then(kept => kept || Response.error())));
});
