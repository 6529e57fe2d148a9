// What the kept copy (the drawing kept in IndexedDB) costs a pupil's steps at 100,000
// actions, in headless chromium: the time a step takes with the copy following the drawing,
// the longest slice of the core's writing of the file bytes (on the page's thread, between
// steps: the longest a step can wait for it), and the time IndexedDB takes to store the
// changed pieces (off the steps' way).
//   node bench/web-kept-copy.mjs [actions]      after bash scripts/build-web
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(join(root, "web", "package.json"));
const { chromium } = require("playwright-core");
const { serve } = await import(join(root, "web", "serve.mjs"));

const wanted = Number(process.argv[2] ?? 100_000);
const port = 8672;
const server = await serve(join(root, "build", "web", "site"), port);
const browser = await chromium.launch({
  executablePath: process.env.TRELVO_CHROMIUM ?? "/usr/bin/chromium",
  args: process.getuid?.() === 0 ? ["--no-sandbox"] : [],
});
const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
await page.addInitScript(() => { window.showOpenFilePicker = window.showSaveFilePicker = undefined; });
await page.goto(`http://localhost:${port}/`);
const idle = () => page.waitForFunction(() => document.getElementById("Form1").dataset.busy === "false",
                                         null, { timeout: 0 });
await idle();

// A recording of 100 actions, played back until the picture holds the actions wanted.
await page.click("#SpeedButton7");
for (let i = 0; i < 50; i++) { await page.keyboard.press("ArrowUp"); await page.keyboard.press("ArrowRight"); }
await page.click("#SpeedButton8");
await idle();
const plays = Math.ceil(wanted / 102);
for (let done = 0; done < plays; done += 100) {
  await page.evaluate((n) => { for (let i = 0; i < n; i++) document.getElementById("SpeedButton5").click(); },
                      Math.min(100, plays - done));
  await idle();
}
const actions = plays * 102;

// Steps as a held arrow key sends them, the copy following; then a pause for the last write.
await page.evaluate(() => performance.clearMeasures());
const stepTimes = [];
for (let i = 0; i < 300; i++) {
  const t = await page.evaluate((i) => new Promise((resolve) => {
    const form = document.getElementById("Form1");
    const start = performance.now();
    window.dispatchEvent(new KeyboardEvent("keydown", { key: i % 2 ? "ArrowUp" : "ArrowDown" }));
    const check = () => (form.dataset.busy === "false" ? resolve(performance.now() - start) : setTimeout(check, 0));
    check();
  }), i);
  stepTimes.push(t);
  if (i % 30 === 29) await page.waitForTimeout(300);
}
await page.waitForTimeout(1500);
const measures = await page.evaluate(() => Object.fromEntries(["trelvo-kept-slice", "trelvo-kept-store"].map(
  (n) => [n, performance.getEntriesByName(n).map((e) => e.duration)])));
const bytes = await page.evaluate(() => new Promise((resolve) => {
  const r = indexedDB.open("trelvo");
  r.onsuccess = () => {
    const g = r.result.transaction("kept").objectStore("kept").getAll();
    g.onsuccess = () => resolve(g.result.reduce((n, v) => n + (v instanceof Uint8Array ? v.length : 0), 0));
  };
}));
await browser.close();
server.close();

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const max = (xs) => Math.max(...xs);
console.log(`picture: ${actions} actions, kept copy ${(bytes / 1e6).toFixed(1)} MB`);
console.log(`step (key to idle, ${stepTimes.length} steps): median ${median(stepTimes).toFixed(2)} ms, max ${max(stepTimes).toFixed(2)} ms`);
for (const [name, ds] of Object.entries(measures)) {
  if (ds.length) console.log(`${name} (${ds.length} times): median ${median(ds).toFixed(1)} ms, max ${max(ds).toFixed(1)} ms`);
}
