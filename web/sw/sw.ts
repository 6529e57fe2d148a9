// The service worker: one build of the site, kept whole in one cache, so that after a first
// visit Trelvo starts and works without the network. A new build on the server is fetched
// in the background and waits; the page lets it take over only as Trelvo starts, never in
// the middle of a drawing (see web/src/offline.ts).
//
// The build's files are listed by web/build.mjs; a changed file changes the list's version
// and so this script, which is how the browser learns of a new build.

declare const BUILD: { version: string; files: string[] };

const worker = self as unknown as ServiceWorkerGlobalScope;
const CACHE = `trelvo-${BUILD.version}`;
const scope = new URL(worker.registration.scope);
const inScope = (path: string) => new URL(path, scope).href;
const BUILT = new Set(BUILD.files.map(inScope));
// What a school adds beside the page (its texts, its own guide) may change at any time:
// asked from the server first, kept for the times without a network.
const SCHOOL = /\/(trv_menu\.txt|trelvo\.html)$/;

const SCHOOL_FILES = ["trv_menu.txt", "en/trv_menu.txt", "trelvo.html"];

// A server that takes a request and never answers must not keep Trelvo from starting: what
// has not come by then is taken from the cache. The page itself waits a little longer.
const PATIENCE_MS = 2500;

function fetchWithin(request: Request | string, init: RequestInit = {}): Promise<Response> {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), PATIENCE_MS);
  // A navigation's own request cannot be given options: its address can.
  const target = typeof request !== "string" && request.mode === "navigate" ? request.url : request;
  // Only the answer is timed: a large file may take longer to arrive on a slow line.
  return fetch(target, { ...init, signal: abort.signal }).finally(() => clearTimeout(timer));
}

worker.addEventListener("install", (e) => {
  e.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(BUILD.files.map((f) => new Request(inScope(f), { cache: "reload" })));
    // The first visit read the school's files before this worker ran: keep those there are.
    await Promise.all(SCHOOL_FILES.map(async (f) => {
      try {
        const response = await fetchWithin(inScope(f), { cache: "no-cache" });
        if (response.ok) await cache.put(inScope(f), response);
      } catch {
        // Without them Trelvo speaks Danish and shows its own guide, as the desktop does.
      }
    }));
  })());
});

worker.addEventListener("activate", (e) => {
  e.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith("trelvo-") && key !== CACHE) await caches.delete(key);
    }
    await worker.clients.claim();
  })());
});

worker.addEventListener("message", (e: ExtendableMessageEvent) => {
  if (e.data === "take-over") void worker.skipWaiting();
});

worker.addEventListener("fetch", (e) => {
  const request = e.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  url.search = "";
  url.hash = "";
  if (BUILT.has(url.href)) {
    e.respondWith(fromBuild(url.href, request));
  } else if (request.mode === "navigate" && BUILT.has(new URL("index.html", url).href)) {
    // A folder of the site (/, /en/) is its index.html.
    e.respondWith(fromBuild(new URL("index.html", url).href, request));
  } else if (url.href.startsWith(scope.href) && SCHOOL.test(url.pathname)) {
    e.respondWith(fromServerFirst(request));
  }
});

async function fromBuild(href: string, request: Request): Promise<Response> {
  const cache = await caches.open(CACHE);
  return (await cache.match(href)) ?? fetchWithin(request).catch(() => new Response("", { status: 504 }));
}

async function fromServerFirst(request: Request): Promise<Response> {
  const cache = await caches.open(CACHE);
  const abort = new AbortController();
  // The time limit covers the body too: a server may send its headers and then stall.
  const timer = setTimeout(() => abort.abort(), PATIENCE_MS);
  try {
    const response = await fetch(request, { signal: abort.signal });
    if (response.ok) {
      const whole = new Response(await response.arrayBuffer(),
                                 { status: response.status, statusText: response.statusText, headers: response.headers });
      await cache.put(request.url, whole.clone());
      return whole;
    }
    // A file the school has taken away is forgotten here too.
    if (response.status === 404) await cache.delete(request.url);
    return response;
  } catch {
    return (await cache.match(request.url)) ?? new Response("", { status: 404 });
  } finally {
    clearTimeout(timer);
  }
}
export {};
