// The class's pictures in the page: 30 picture files of 2,000 steps with 20 fills each, handed
// to the gallery's file input, until every tile is drawn and shown; then the memory the page
// holds with the gallery open (the core's memory and the script's heap).
//   node bench/web-gallery.mjs [runs]      after bash scripts/build-web
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(join(root, "web", "package.json"));
const { chromium } = require("playwright-core");
const { serve } = await import(join(root, "web", "serve.mjs"));

const runs = Number(process.argv[2] ?? 5);
const port = 8681;
const PUPILS = 30, STEPS = 2000, FILLS = 20;
// The grids' colours but white, as the program stores them (0x00BBGGRR).
const COLOURS = [0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
                 0xc0c0c0, 0x0000ff, 0x00ff00, 0x00ffff, 0xff0000, 0xff00ff, 0xffff00];

// One pupil's picture: a walk on the square lattice, turning now and then, back to the start
// when far out, a fill every hundred actions.
function picture(seed) {
  let r = seed;
  const next = () => (r = (Math.imul(r, 1664525) + 1013904223) >>> 0) >>> 8;
  const lines = ["1", "24"];
  let x = 0, y = 0, dx = 24, dy = 0, colour = 0;
  const action = (art, c, x1, y1, x2, y2) => lines.push(String(art), String(c), "1", "1", String(x1), String(y1), String(x2), String(y2), "0", "0");
  for (let i = 0; i < STEPS; i++) {
    if (i % (STEPS / FILLS) === STEPS / FILLS - 1) {
      action(2, COLOURS[next() % COLOURS.length], (next() % 200) - 100 + 5, (next() % 200) - 100 + 7, 0, 0);
      continue;
    }
    if (i % 37 === 0) colour = COLOURS[next() % COLOURS.length];
    if (next() % 3 === 0) [dx, dy] = next() % 2 ? [-dy, dx] : [dy, -dx];
    if (Math.abs(x + dx) > 300 || Math.abs(y + dy) > 200) { x = 0; y = 0; }
    action(1, colour, x, y, x + dx, y + dy);
    x += dx; y += dy;
  }
  return lines.join("\r\n") + "\r\n";
}

const folder = mkdtempSync(join(tmpdir(), "trelvo-klassen-"));
const klasse = join(folder, "klassen");
mkdirSync(klasse);
for (let i = 0; i < PUPILS; i++) writeFileSync(join(klasse, `elev ${i + 1}.tb1`), picture(1000 + i));

const server = await serve(join(root, "build", "web", "site"), port);
const browser = await chromium.launch({
  executablePath: process.env.TRELVO_CHROMIUM ?? "/usr/bin/chromium",
  args: process.getuid?.() === 0 ? ["--no-sandbox"] : [],
});
// The resident memory of this browser's page processes (the renderers): the page, its
// script and the core's WebAssembly memory together.
async function rendererRss(browser) {
  const cdp = await browser.newBrowserCDPSession();
  const { processInfo } = await cdp.send("SystemInfo.getProcessInfo");
  let kb = 0;
  for (const p of processInfo.filter((p) => p.type === "renderer")) {
    const status = readFileSync(`/proc/${p.id}/status`, "utf8");
    kb += Number(/VmRSS:\s+(\d+)/.exec(status)?.[1] ?? 0);
  }
  return kb / 1024;
}
const times = [];
let memory = null;
let before = 0;
for (let i = 0; i < runs; i++) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  const page = await context.newPage();
  await page.addInitScript(() => Object.defineProperty(window, "showDirectoryPicker", { value: undefined, configurable: true }));
  await page.goto(`http://localhost:${port}/`);
  await page.waitForSelector('#Form1[data-busy="false"]');
  await page.click("#Filer1");
  await page.click("#Klassenstegninger1");
  await page.waitForSelector("#Gallery[open]");
  if (i === runs - 1) before = await rendererRss(browser);
  // The files go into the input before the clock starts; the gallery's work begins with
  // the change the input then reports.
  const handle = await page.$("#Gallery-input");
  await page.evaluate(() => {
    const input = document.getElementById("Gallery-input");
    input.addEventListener("change", () => { window.galleryStart = performance.now(); }, { capture: true, once: true });
    new MutationObserver((_, o) => {
      if (document.querySelectorAll("#Gallery .tile").length === 30) {
        requestAnimationFrame(() => setTimeout(() => { window.galleryShown = performance.now(); }, 0));
        o.disconnect();
      }
    }).observe(document.getElementById("Gallery-tiles"), { childList: true });
  });
  await handle.setInputFiles(klasse);
  await page.waitForFunction(() => window.galleryShown !== undefined, null, { timeout: 60000 });
  times.push(await page.evaluate(() => window.galleryShown - window.galleryStart));
  if (i === runs - 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send("Performance.enable");
    const { metrics } = await cdp.send("Performance.getMetrics");
    const heap = metrics.find((m) => m.name === "JSHeapUsedSize").value;
    memory = { heapMB: heap / 1e6, rendererMB: await rendererRss(browser) };
  }
  await context.close();
}
await browser.close();
server.close();
rmSync(folder, { recursive: true, force: true });
times.sort((a, b) => a - b);
console.log(`gallery of ${PUPILS} pictures (${STEPS} steps, ${FILLS} fills): median ${times[Math.floor(times.length / 2)].toFixed(0)} ms, ` +
            `best ${times[0].toFixed(0)} ms, worst ${times[times.length - 1].toFixed(0)} ms over ${runs} runs`);
console.log(`with the gallery open: script heap ${memory.heapMB.toFixed(1)} MB, page processes ${memory.rendererMB.toFixed(0)} MB resident ` +
            `(${before.toFixed(0)} MB with the gallery still empty)`);
