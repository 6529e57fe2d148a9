// From opening the page to the lattice on the screen, in headless chromium on localhost
// with a cold cache each time, and the bytes (gzip) that first paint needed.
//   node bench/web-first-paint.mjs [runs]      after bash scripts/build-web
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(join(root, "web", "package.json"));
const { chromium } = require("playwright-core");
const { serve } = await import(join(root, "web", "serve.mjs"));

const runs = Number(process.argv[2] ?? 7);
const port = 8671;
const server = await serve(join(root, "build", "web", "site"), port);
const times = [];
const stages = { "trelvo-script": [], "trelvo-module": [] };
let bytes = 0, raw = 0, files = [];
for (let i = 0; i < runs; i++) {
  // A new browser each time: nothing cached, nothing compiled before.
  const browser = await chromium.launch({
    executablePath: process.env.TRELVO_CHROMIUM ?? "/usr/bin/chromium",
    args: process.getuid?.() === 0 ? ["--no-sandbox"] : [],
  });
  const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
  const bodies = [];
  page.on("response", (r) => bodies.push(r.body().then((b) => [r.url(), b]).catch(() => null)));
  await page.goto(`http://localhost:${port}/`);
  await page.waitForFunction(() => performance.getEntriesByName("trelvo-first-frame").length > 0);
  const marks = await page.evaluate(() => Object.fromEntries(
    performance.getEntriesByType("mark").map((m) => [m.name, m.startTime])));
  times.push(marks["trelvo-first-frame"]);
  for (const k of Object.keys(stages)) stages[k].push(marks[k]);
  const got = (await Promise.all(bodies)).filter(Boolean);
  bytes = got.reduce((n, [, b]) => n + gzipSync(b).length, 0);
  raw = got.reduce((n, [, b]) => n + b.length, 0);
  files = got.map(([u, b]) => `${new URL(u).pathname} ${b.length} B, ${gzipSync(b).length} B gzip`);
  await browser.close();
}
server.close();
times.sort((a, b) => a - b);
const middle = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const median = middle(times);
console.log(files.join("\n"));
console.log(`page script running at ${middle(stages["trelvo-script"]).toFixed(0)} ms, core instantiated at ${middle(stages["trelvo-module"]).toFixed(0)} ms (medians)`);
console.log(`first paint, cold cache: median ${median.toFixed(0)} ms of ${runs} (min ${times[0].toFixed(0)}, max ${times[times.length - 1].toFixed(0)}); goal 500 ms`);
console.log(`bytes for the first paint: ${(bytes / 1024).toFixed(1)} KB gzip (${(raw / 1024).toFixed(1)} KB as sent); goal 300 KB`);
