// From opening the page to the lattice on the screen, in headless chromium on localhost
// with a cold cache each time, and the bytes (gzip) that first paint needed.
//   node bench/web-first-paint.mjs [runs] [--new-browser] [--cpu=4]   after bash scripts/build-web
//
// Each run opens the page in a new browser context: an empty cache, nothing compiled
// before and a renderer process of its own, in a browser that is already running, as a
// pupil's is. --new-browser starts the whole browser for each run instead; a freshly
// started chromium spends its first second on its own pages as well, on the same cores.
// Each run also opens the page a second time in the same context (a later visit: the
// browser's cache, its compiled code and the offline copy), and both visits are timed for a
// page of one paragraph by turns with it. --cpu=4 slows chromium's CPU four times
// (Emulation.setCPUThrottlingRate), as a low-end Chromebook is.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(join(root, "web", "package.json"));
const { chromium } = require("playwright-core");
const { serve } = await import(join(root, "web", "serve.mjs"));

const args = process.argv.slice(2);
const newBrowser = args.includes("--new-browser");
const runs = Number(args.find((a) => /^\d+$/.test(a)) ?? 15);
const cpu = Number(args.find((a) => a.startsWith("--cpu="))?.slice(6) ?? 1);
const port = 8671;
const server = await serve(join(root, "build", "web", "site"), port);
// The browser's own floor at the same moment: a page of one paragraph and a one-line module
// script, opened by turns with Trelvo. This machine's speed drifts from minute to minute.
const blank = mkdtempSync(join(tmpdir(), "trelvo-blank-"));
writeFileSync(join(blank, "index.html"), '<!doctype html><html lang="da"><head><meta charset="utf-8"><title>-</title>' +
  '<script type="module" src="m.js"></script></head><body><p>Trelvo</p></body></html>');
writeFileSync(join(blank, "m.js"), 'requestAnimationFrame(() => { performance.mark("trelvo-first-frame"); ' +
  'setTimeout(() => performance.mark("trelvo-first-frame-done"), 0); });');
const blankServer = await serve(blank, port + 1);
const launch = () => chromium.launch({
  executablePath: process.env.TRELVO_CHROMIUM ?? "/usr/bin/chromium",
  args: process.getuid?.() === 0 ? ["--no-sandbox"] : [],
});

// The page's own marks, in the order the start reaches them; trelvo-core-frame is the first
// frame the core drew itself, ready for the pupil's keys.
const STAGES = ["trelvo-script", "trelvo-module", "trelvo-activating", "trelvo-activated", "trelvo-core-frame"];
// The first frame with the lattice starts at trelvo-first-frame (the start script's picture,
// drawn before the core has arrived); the browser's own work for it (layout, paint, the
// canvas handed to the compositor) is done at trelvo-first-frame-done.
const done = [];
const times = [];
const floor = [];
const later = [];
const laterFloor = [];
const laterStages = Object.fromEntries(STAGES.map((s) => [s, []]));
const stages = Object.fromEntries(STAGES.map((s) => [s, []]));
let browser = newBrowser ? null : await launch();

// What the first paint needed, read in a run of its own: reading the bodies from the browser
// takes time on the same cores.
async function firstPaint(context, bodies, at = port) {
  const page = await context.newPage();
  if (cpu !== 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: cpu });
  }
  if (bodies) page.on("response", (r) => bodies.push(r.body().then((b) => [r.url(), b]).catch(() => null)));
  await page.goto(`http://localhost:${at}/`);
  // Asked only once the start is over: waiting with waitForFunction would run the harness's
  // own script in the page at every frame of the start, on the main thread it measures.
  // Trelvo is there once the core drew its own frame; the page of one paragraph at its first.
  const last = at === port ? "trelvo-core-frame-done" : "trelvo-first-frame-done";
  const painted = () => page.evaluate((name) => performance.getEntriesByName(name).length > 0, last);
  await page.waitForTimeout(1500 * cpu);
  while (!(await painted())) await page.waitForTimeout(250);
  const marks = await page.evaluate(() => Object.fromEntries(
    performance.getEntriesByType("mark").map((m) => [m.name, m.startTime])));
  // The offline copy is made after the first frame; a later visit finds it.
  await page.waitForTimeout(1000);
  await page.close();
  return marks;
}

const bodies = [];
{
  const b = newBrowser ? await launch() : browser;
  const context = await b.newContext({ viewport: { width: 1366, height: 768 } });
  await firstPaint(context, bodies);
  await context.close();
  if (newBrowser) await b.close();
}
const got = (await Promise.all(bodies)).filter(Boolean);
const bytes = got.reduce((n, [, b]) => n + gzipSync(b).length, 0);
const raw = got.reduce((n, [, b]) => n + b.length, 0);
const files = got.map(([u, b]) => `${new URL(u).pathname} ${b.length} B, ${gzipSync(b).length} B gzip`);

for (let i = 0; i < runs; i++) {
  if (newBrowser) browser = await launch();
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  const marks = await firstPaint(context, null);
  times.push(marks["trelvo-first-frame"]);
  done.push(marks["trelvo-first-frame-done"]);
  for (const k of STAGES) stages[k].push(marks[k]);
  const again = await firstPaint(context, null);
  later.push(again["trelvo-first-frame"]);
  for (const k of STAGES) laterStages[k].push(again[k]);
  await context.close();
  const other = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  floor.push((await firstPaint(other, null, port + 1))["trelvo-first-frame"]);
  laterFloor.push((await firstPaint(other, null, port + 1))["trelvo-first-frame"]);
  await other.close();
  if (newBrowser) await browser.close();
}
if (!newBrowser) await browser.close();
server.close();
blankServer.close();
rmSync(blank, { recursive: true, force: true });
times.sort((a, b) => a - b);
const middle = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const median = middle(times);
console.log(files.join("\n"));
console.log(`medians: ${STAGES.map((s) => `${s.replace("trelvo-", "")} ${middle(stages[s]).toFixed(0)} ms`).join(", ")}`);
// With the CPU slowed as on a low-end Chromebook, the first visit has a second.
console.log(`first paint, cold cache${newBrowser ? ", new browser each run" : ""}${cpu !== 1 ? `, CPU slowed ${cpu}x` : ""}: median ${median.toFixed(0)} ms of ${runs} (min ${times[0].toFixed(0)}, max ${times[times.length - 1].toFixed(0)}); goal ${cpu !== 1 ? 1000 : 500} ms`);
console.log(`that frame's own work done: median ${middle(done).toFixed(0)} ms`);
console.log(`the same for a page of one paragraph, by turns with it: median ${middle(floor).toFixed(0)} ms`);
console.log(`later visit's medians: ${STAGES.map((s) => `${s.replace("trelvo-", "")} ${middle(laterStages[s]).toFixed(0)} ms`).join(", ")}`);
console.log(`later visit${cpu !== 1 ? `, CPU slowed ${cpu}x` : ""}: median ${middle(later).toFixed(0)} ms (max ${Math.max(...later).toFixed(0)}); ` +
  `the page of one paragraph: first ${middle(floor).toFixed(0)} ms, later ${middle(laterFloor).toFixed(0)} ms; ` +
  `ratio later/paragraph ${(middle(later) / middle(laterFloor)).toFixed(2)} (goal 1.5)`);
console.log(`bytes for the first paint: ${(bytes / 1024).toFixed(1)} KB gzip (${(raw / 1024).toFixed(1)} KB as sent); goal 300 KB`);
