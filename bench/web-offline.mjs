// The offline figures: the whole site's size gzip-compressed (what a first visit with the
// service worker fetches in all), the size of the worker's cache, and the time from a warm
// offline start (the server stopped after a first visit) to the lattice on the screen, in
// headless chromium on localhost.
//   node bench/web-offline.mjs [runs]      after bash scripts/build-web
import { readdirSync, readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const site = join(root, "build", "web", "site");
const require = createRequire(join(root, "web", "package.json"));
const { chromium } = require("playwright-core");
const { serve } = await import(join(root, "web", "serve.mjs"));
const runs = Number(process.argv[2] ?? 7);

const walk = (d) => readdirSync(d, { withFileTypes: true })
  .flatMap((e) => (e.isDirectory() ? walk(join(d, e.name)) : [join(d, e.name)]));
let raw = 0, gz = 0;
for (const f of walk(site)) {
  const b = readFileSync(f);
  raw += b.length;
  gz += gzipSync(b, { level: 9 }).length;
}
console.log(`whole site: ${walk(site).length} files, ${(raw / 1024).toFixed(1)} KB, ${(gz / 1024).toFixed(1)} KB gzip`);

const port = 8672;
let server = await serve(site, port);
const browser = await chromium.launch({
  executablePath: process.env.TRELVO_CHROMIUM ?? "/usr/bin/chromium",
  args: process.getuid?.() === 0 ? ["--no-sandbox"] : [],
});
const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
const page = await context.newPage();
await page.goto(`http://localhost:${port}/`);
await page.waitForFunction(() => performance.getEntriesByName("trelvo-first-frame").length > 0);
await page.evaluate(async () => {
  await navigator.serviceWorker.ready;
  if (!navigator.serviceWorker.controller) {
    await new Promise((r) => navigator.serviceWorker.addEventListener("controllerchange", r, { once: true }));
  }
});
const cache = await page.evaluate(async () => {
  let bytes = 0, entries = 0;
  for (const key of await caches.keys()) {
    const c = await caches.open(key);
    for (const request of await c.keys()) {
      bytes += (await (await c.match(request)).arrayBuffer()).byteLength;
      entries++;
    }
  }
  return { bytes, entries };
});
console.log(`service worker's cache: ${cache.entries} entries, ${(cache.bytes / 1024).toFixed(1)} KB`);

server.closeAllConnections();
await new Promise((r) => server.close(r));
const times = [];
for (let i = 0; i < runs; i++) {
  await page.goto(`http://localhost:${port}/`);
  await page.waitForFunction(() => performance.getEntriesByName("trelvo-first-frame").length > 0);
  times.push(await page.evaluate(() => performance.getEntriesByName("trelvo-first-frame")[0].startTime));
}
await browser.close();
times.sort((a, b) => a - b);
console.log(`warm offline start to the lattice: median ${times[Math.floor(runs / 2)].toFixed(0)} ms of ${runs} (min ${times[0].toFixed(0)}, max ${times[runs - 1].toFixed(0)})`);
