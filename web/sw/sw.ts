// The service worker: each build of the site kept whole in a cache of its own, so that after a
// first visit Trelvo starts and works without the network, and a school can put a new build on
// its server while pupils have Trelvo open.
//
// A new build takes over at once: new tabs and reloads start it. A tab that was started by an
// older build goes on with that build's files, from that build's cache, until it is closed; a
// page is never given a file of another build than its HTML. A build's cache goes once no tab
// of it is left.
//
// The build's files and its id are given by web/build.mjs; a new build changes the id and so
// this script, which is how the browser learns of a new build.

declare const BUILD: { version: string; files: string[] };

const worker = self as unknown as ServiceWorkerGlobalScope;
const PREFIX = "trelvo-";
const CACHE = PREFIX + BUILD.version;
const scope = new URL(worker.registration.scope);
const inScope = (path: string) => new URL(path, scope).href;
const BUILT = new Set(BUILD.files.map(inScope));
// What a school adds beside the page (its texts, its own guide) may change at any time:
// asked from the server first, kept for the times without a network.
const SCHOOL = /\/(trv_menu\.txt|trelvo\.html)$/;

const SCHOOL_FILES = ["trv_menu.txt", "en/trv_menu.txt", "trelvo.html"];

// Which build each tab was started by, kept where a later worker (and this one, started again
// after the browser stopped it) finds it: an entry per tab, whose text is the build's id.
const TABS = "trelvo.tabs";
const tabKey = (client: string) => inScope(`.tabs/${encodeURIComponent(client)}`);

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

const known = new Map<string, string>();

async function buildOf(client: string): Promise<string | null> {
  if (!client) return null;
  const build = known.get(client);
  if (build) return build;
  const kept = await (await caches.open(TABS)).match(tabKey(client));
  if (!kept) return null;
  const text = await kept.text();
  known.set(client, text);
  return text;
}

async function started(client: string, build: string): Promise<void> {
  if (!client || known.get(client) === build) return;
  known.set(client, build);
  await (await caches.open(TABS)).put(tabKey(client), new Response(build));
}

// The builds whose caches the worker holds, other than this one.
async function otherBuilds(): Promise<string[]> {
  return (await caches.keys()).filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => k.slice(PREFIX.length));
}

worker.addEventListener("install", (e) => {
  e.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(BUILD.files.map((f) => new Request(inScope(f), { cache: "reload" })));
    // The server may have moved on to yet another build while these were fetched: a build is
    // kept only whole. (The next worker then installs the newer one.)
    for (const page of ["index.html", "en/index.html"]) {
      const html = await (await cache.match(inScope(page)))?.text();
      if (!html?.includes(`<meta name="trelvo-build" content="${BUILD.version}">`)) {
        await caches.delete(CACHE);
        throw new Error(`${page} is not of build ${BUILD.version}`);
      }
    }
    // The first visit read the school's files before this worker ran: keep those there are.
    await Promise.all(SCHOOL_FILES.map(async (f) => {
      try {
        const response = await fetchWithin(inScope(f), { cache: "no-cache" });
        if (response.ok) await cache.put(inScope(f), response);
      } catch {
        // Without them Trelvo speaks Danish and shows its own guide, as the desktop does.
      }
    }));
    // No waiting for the older build's tabs to close: they keep their own files (below).
    await worker.skipWaiting();
  })());
});

worker.addEventListener("activate", (e) => {
  e.waitUntil((async () => {
    // Tabs open now that no worker of ours has told of were started by an older worker, which
    // kept one build: that build's cache. A tab that came from the network before any worker
    // ran is told of by its page (the message below).
    const older = await otherBuilds();
    const earlier = older.length === 1 ? older[0] : null;
    for (const client of await worker.clients.matchAll({ type: "window", includeUncontrolled: true })) {
      if (earlier && !(await buildOf(client.id))) await started(client.id, earlier);
    }
    await worker.clients.claim();
    await tidy();
  })());
});

worker.addEventListener("message", (e: ExtendableMessageEvent) => {
  const source = e.source as Client | null;
  const build = (e.data as { build?: unknown } | null)?.build;
  if (source && typeof build === "string" && /^[0-9a-f]{16}$/.test(build)) {
    e.waitUntil(started(source.id, build).then(tidy));
  }
});

worker.addEventListener("fetch", (e) => {
  const request = e.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  url.search = "";
  url.hash = "";
  if (request.mode === "navigate") {
    // A new tab, or a tab started again: this build.
    // A folder of the site (/, /en/) is its index.html.
    const page = BUILT.has(url.href) ? url.href
      : url.pathname.endsWith("/") && BUILT.has(new URL("index.html", url).href) ? new URL("index.html", url).href : null;
    if (!page) return;
    e.respondWith(fromCache(CACHE, page, request));
    // The guide in its frame is only words and pictures: any build's will do.
    if (request.destination === "document") e.waitUntil(started(e.resultingClientId, BUILD.version).then(tidy));
  } else if (url.href.startsWith(scope.href) && SCHOOL.test(url.pathname)) {
    e.respondWith(fromServerFirst(request));
  } else if (BUILT.has(url.href)) {
    e.respondWith(forPage(e.clientId, url.href, request));
  } else if (url.href.startsWith(scope.href) && (known.get(e.clientId) ?? BUILD.version) !== BUILD.version) {
    // A file of an older build that this one does not have.
    e.respondWith(forPage(e.clientId, url.href, request));
  }
});

// A file for a page: from the cache of the page's own build. What that build does not hold
// (or a cache gone by accident) comes from the server.
async function forPage(client: string, href: string, request: Request): Promise<Response> {
  const build = await buildOf(client);
  const cache = build && build !== BUILD.version && (await caches.has(PREFIX + build)) ? PREFIX + build : CACHE;
  if (cache === CACHE && !BUILT.has(href)) return fetchWithin(request);
  return fromCache(cache, href, request);
}

async function fromCache(name: string, href: string, request: Request): Promise<Response> {
  const cache = await caches.open(name);
  return (await cache.match(href)) ?? fetchWithin(request).catch(() => new Response("", { status: 504 }));
}

// Away with the caches of builds no open tab was started by, and with what was kept of closed
// tabs.
async function tidy(): Promise<void> {
  const open = await worker.clients.matchAll({ type: "window", includeUncontrolled: true });
  const live = new Set(open.map((c) => c.id));
  const tabs = await caches.open(TABS);
  const inUse = new Set([BUILD.version]);
  for (const request of await tabs.keys()) {
    const client = decodeURIComponent(request.url.slice(tabKey("").length));
    if (live.has(client)) {
      const build = await buildOf(client);
      if (build) inUse.add(build);
    } else {
      known.delete(client);
      await tabs.delete(request);
    }
  }
  for (const build of await otherBuilds()) {
    if (!inUse.has(build)) await caches.delete(PREFIX + build);
  }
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
