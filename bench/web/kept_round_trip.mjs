// The largest pictures in the page: loading one from a file, keeping it (the copy in
// IndexedDB), and restoring it at the next start, in headless chromium. For each size: the
// time of each, the longest stretch the page's thread was blocked (long tasks), and the
// peak memory of the browser's processes (resident, sampled every 200 ms).
//
//   node bench/web/kept_round_trip.mjs [actions ...]     after bash scripts/build-web
//   default sizes: 300000 3000000 4000000 (the largest a file may hold); takes minutes.
import { readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { join } from "node:path";
import { chromium, largePicture, root, serve, sizes as askedSizes } from "./large_pictures.mjs";

const sizes = askedSizes();
const picture = (actions) => largePicture(actions, "stor");

// Resident memory of the browser and all its processes (this script's descendants), in MB,
// read from /proc: spawning ps here would hold up the script's own event loop.
function resident(pid) {
  const pids = [pid];
  for (let i = 0; i < pids.length; i++) {
    try {
      for (const task of readdirSync(`/proc/${pids[i]}/task`)) {
        pids.push(...readFileSync(`/proc/${pids[i]}/task/${task}/children`, "utf8").split(" ").filter(Boolean).map(Number));
      }
    } catch { /* gone */ }
  }
  let kb = 0;
  for (const p of pids.slice(1)) {
    try {
      kb += Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${p}/status`, "utf8"))?.[1] ?? 0);
    } catch { /* gone */ }
  }
  return kb / 1024;
}

const port = 8673;
const server = await serve(join(root, "build", "web", "site"), port);
const rows = [];
for (const actions of sizes) {
  const file = await picture(actions);
  const browser = await chromium.launch({
    executablePath: process.env.TRELVO_CHROMIUM ?? "/usr/bin/chromium",
    args: process.getuid?.() === 0 ? ["--no-sandbox"] : [],
  });
  let peak = 0;
  const sampler = setInterval(() => { peak = Math.max(peak, resident(process.pid)); }, 200);
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  await context.addInitScript(() => {
    for (const name of ["showOpenFilePicker", "showSaveFilePicker"]) {
      Object.defineProperty(window, name, { value: undefined, configurable: true });
    }
    window.longest = 0;
    new PerformanceObserver((l) => {
      for (const e of l.getEntries()) window.longest = Math.max(window.longest, e.duration);
    }).observe({ type: "longtask", buffered: true });
  });
  const page = await context.newPage();
  page.on("dialog", (d) => void d.accept());
  page.on("crash", () => console.error("the page crashed"));
  page.on("console", (m) => { if (m.type() === "error" || m.type() === "warning") console.error(m.text()); });
  const stage = (what) => console.error(`${actions}: ${what} (${peak.toFixed(0)} MB)`);
  const idle = () => page.waitForFunction(() => document.getElementById("Form1").dataset.busy === "false",
                                           null, { timeout: 0, polling: 100 });
  // The copy is whole once a tab's record names a picture of that many actions.
  const records = () => page.evaluate(() => new Promise((resolve) => {
    const r = indexedDB.open("trelvo");
    r.onsuccess = () => {
      const g = r.result.transaction("kept").objectStore("kept").getAll(IDBKeyRange.bound("m:", "m:\uffff"));
      g.onsuccess = () => { r.result.close(); resolve(g.result.map((m) => m.actions.picture)); };
      g.onerror = () => resolve([]);
    };
    r.onerror = () => resolve([]);
  }));
  const stored = async (n) => {
    while (!(await records()).includes(n)) await new Promise((r) => setTimeout(r, 250));
  };
  await page.goto(`http://localhost:${port}/`);
  await idle();

  // Load: from the file chosen to the picture shown; the model question answered Yes.
  await page.evaluate(() => { window.longest = 0; });
  const chooser = page.waitForEvent("filechooser");
  await page.click("#Filer1");
  await page.click("#Hentbillede1");
  let t0 = Date.now();
  await (await chooser).setFiles(file);
  stage("chosen");
  await page.waitForSelector("#Confirm[open]", { timeout: 0 });
  await page.keyboard.press("Enter");
  await page.waitForFunction((n) => document.getElementById("PaintBox1-about").textContent.includes(`${n} handlinger`),
                             actions, { timeout: 0, polling: 100 });
  await idle();
  const load = Date.now() - t0;
  stage("loaded");
  const loadBlock = await page.evaluate(() => window.longest);

  // Keep: until the copy is whole in storage.
  await page.evaluate(() => { window.longest = 0; });
  t0 = Date.now();
  await stored(actions);
  const keep = Date.now() - t0;
  stage("kept");
  const keepBlock = await page.evaluate(() => window.longest);

  // Restore: the next start's question answered Yes, until the picture is back.
  await page.reload();
  await page.waitForSelector("#Confirm[open]", { timeout: 0 });
  await page.evaluate(() => { window.longest = 0; });
  t0 = Date.now();
  await page.keyboard.press("Enter");
  // Back once the drawing area's words count the actions again.
  await page.waitForFunction((n) => document.getElementById("PaintBox1-about").textContent.includes(`${n} handlinger`),
                             actions, { timeout: 0, polling: 100 });
  await idle();
  const restore = Date.now() - t0;
  stage("restored");
  const restoreBlock = await page.evaluate(() => window.longest);
  const shown = await page.locator("#PaintBox1-about").textContent();
  clearInterval(sampler);
  await browser.close();
  rows.push({ actions, mb: statSync(file).size / 1e6, load, loadBlock, keep, keepBlock,
              restore, restoreBlock, peak, ok: shown.includes(`${actions} handlinger`) });
  rmSync(file);
}
server.close();

const s = (ms) => `${(ms / 1000).toFixed(1)} s`;
for (const r of rows) {
  console.log(`${r.actions} actions (${r.mb.toFixed(0)} MB): load ${s(r.load)} (longest block ${s(r.loadBlock)}), ` +
              `keep ${s(r.keep)} (longest block ${s(r.keepBlock)}), restore ${s(r.restore)} ` +
              `(longest block ${s(r.restoreBlock)}), peak memory ${r.peak.toFixed(0)} MB` +
              (r.ok ? "" : "  [restored picture not as loaded]"));
}
