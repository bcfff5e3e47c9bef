// Keeps one build of the game for offline starts. The build writes this file's first lines: the
// build's version (a hash over every file's hash) and each file with the SHA-256 of its
// contents. A new build is a new cache; it is filled from the server, every file checked
// against its hash, and taken into use only when complete. Pages keep the cache they started
// with: a worker takes over only once no page of the build before it is open, so a page never
// runs files of two builds.
const CACHE = `rockface-${VERSION}`;

function fileUrl(name) {
  return new URL(name, self.registration.scope).href;
}

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function fetchChecked(name, hash) {
  const response = await fetch(fileUrl(name), { cache: 'no-store' });
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const body = await response.arrayBuffer();
  const digest = hex(await crypto.subtle.digest('SHA-256', body));
  if (digest !== hash) throw new Error(`${name} on the server is not the one of build ${VERSION}`);
  // The length goes with the body, so the page's loading bar knows the size offline too.
  return new Response(body, {
    headers: {
      'Content-Type': response.headers.get('Content-Type') ?? 'application/octet-stream',
      'Content-Length': String(body.byteLength),
    },
  });
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      try {
        await Promise.all(
          Object.entries(FILES).map(async ([name, hash]) =>
            cache.put(fileUrl(name), await fetchChecked(name, hash))));
      } catch (error) {
        // A half-filled cache is never used: the worker before this one stays.
        await caches.delete(CACHE);
        throw error;
      }
    })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys())
        if (name.startsWith('rockface-') && name !== CACHE) await caches.delete(name);
    })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  // The scope's own address is the page; its query string is the game's command line.
  const path = url.pathname.slice(scope.pathname.length);
  const name = path === '' && request.mode === 'navigate' ? 'index.html' : path;
  if (!(name in FILES)) return;
  event.respondWith(
    (async () => (await caches.match(fileUrl(name), { cacheName: CACHE })) ?? fetch(request))());
});
