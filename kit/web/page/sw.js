// Keeps one whole build of the page for use offline: the page, the script
// and the WebAssembly it names, and what it shows besides. A new build is
// taken only once every one of its files has arrived, the page among them;
// until then the build kept before stays in use.
const BUILD = '@BUILD@';
const CACHE = 'zantu-' + BUILD;
const FILES = ['./', 'zantu.json', `zantu-${BUILD}.js`, `zantu-${BUILD}.wasm`,
               'manifest.webmanifest', 'icon.png', 'icon-192.png', 'icon-512.png'];
// What must name this build for it to count as whole: the page and the
// pointer to the latest build.
const NAMING = ['./', 'zantu.json'];

self.addEventListener('install', event => {
  event.waitUntil((async () => {
    const responses = await Promise.all(FILES.map(async file => {
      const response = await fetch(file, {cache: 'no-cache'});
      if (!response.ok) throw new Error(`${file}: ${response.status}`);
      if (NAMING.includes(file) && !(await response.clone().text()).includes(BUILD)) {
        throw new Error(`${file} is not yet of build ${BUILD}`);
      }
      return response;
    }));
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map((file, i) => cache.put(file, responses[i])));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('zantu') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page and zantu.json come from the network while there is one, so that
// a new version shows at once; the build's own files never change, and come
// from the kept copy.
self.addEventListener('fetch', event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const kept = () => caches.open(CACHE).then(cache => request.mode === 'navigate' ?
      cache.match('./') : cache.match(request, {ignoreSearch: true, ignoreVary: true}));
  if (request.mode === 'navigate' || url.pathname.endsWith('/zantu.json')) {
    event.respondWith(fetch(request).catch(() => kept().then(response => response || Response.error())));
  } else {
    event.respondWith(kept().then(response => response || fetch(request)));
  }
});
