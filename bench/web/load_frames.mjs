// Loading a large picture in the page, in headless chromium: how long it takes, and the
// longest stretch in which the page painted no frame (the gap between two animation frames)
// and the longest task on its thread. Then the same load cancelled by Escape once the
// loading box shows: how soon after the key the page answers, and that the picture shown
// before is still the one shown.
//
//   node bench/web/load_frames.mjs [actions ...]     after bash scripts/build-web
//   default sizes: 300000 3000000 4000000 (the largest a file may hold)
import { rmSync, statSync } from "node:fs";
import { join } from "node:path";
import { chromium, largePicture, root, serve, sizes as askedSizes } from "./large_pictures.mjs";

const sizes = askedSizes();
const picture = (actions) => largePicture(actions, "frames");

const port = 8674;
const server = await serve(join(root, "build", "web", "site"), port);
const browser = await chromium.launch({
  executablePath: process.env.TRELVO_CHROMIUM ?? "/usr/bin/chromium",
  args: process.getuid?.() === 0 ? ["--no-sandbox"] : [],
});
const rows = [];
for (const actions of sizes) {
  const file = await picture(actions);
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  await context.addInitScript(() => {
    for (const name of ["showOpenFilePicker", "showSaveFilePicker"]) {
      Object.defineProperty(window, name, { value: undefined, configurable: true });
    }
    // The page's frames, as the page itself sees them.
    window.gap = 0;
    let last = 0;
    const frame = (t) => {
      if (last) window.gap = Math.max(window.gap, t - last);
      last = t;
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    window.longest = 0;
    new PerformanceObserver((l) => {
      for (const e of l.getEntries()) window.longest = Math.max(window.longest, e.duration);
    }).observe({ type: "longtask", buffered: true });
  });
  const page = await context.newPage();
  page.on("crash", () => console.error("the page crashed"));
  page.on("console", (m) => { if (m.type() === "error") console.error(m.text()); });
  const idle = () => page.waitForFunction(() => document.getElementById("Form1").dataset.busy === "false",
                                           null, { timeout: 0, polling: 100 });
  const counted = () => page.locator("#PaintBox1-about").textContent();
  await page.goto(`http://localhost:${port}/`);
  await idle();
  // Something on the page first, to see that a cancelled load leaves it.
  for (let i = 0; i < 3; i++) await page.keyboard.press("ArrowUp");
  await page.waitForFunction(() => document.getElementById("PaintBox1-about").textContent.includes("3 handlinger"),
                             null, { timeout: 0, polling: 100 });
  await idle();

  const open = async () => {
    const chooser = page.waitForEvent("filechooser");
    await page.click("#Filer1");
    await page.click("#Hentbillede1");
    await (await chooser).setFiles(file);
  };

  // Cancelled: Escape once the loading box is open; the time until the page is idle again.
  let cancelled = null;
  if (await page.$("#Indlaeser")) {
    await open();
    // A load read within half a second shows no box: its model question comes first.
    const shown = await page.waitForSelector("#Indlaeser[open], #Confirm[open]", { timeout: 0 });
    if (await shown.getAttribute("id") === "Indlaeser") {
      const t0 = Date.now();
      await page.keyboard.press("Escape");
      await idle();
      cancelled = { after: Date.now() - t0, kept: (await counted()).includes("3 handlinger") };
    } else {
      await page.keyboard.press("Escape");
      await page.waitForSelector("#Message[open]", { timeout: 0 });
      await page.keyboard.press("Enter");
      await idle();
    }
  }

  // Loaded: from the file chosen to the picture shown; the model question answered Yes.
  await page.evaluate(() => { window.gap = 0; window.longest = 0; });
  const t0 = Date.now();
  await open();
  await page.waitForSelector("#Confirm[open]", { timeout: 0 });
  await page.keyboard.press("Enter");
  await page.waitForFunction((n) => document.getElementById("PaintBox1-about").textContent.includes(`${n} handlinger`),
                             actions, { timeout: 0, polling: 100 });
  await idle();
  const load = Date.now() - t0;
  const { gap, longest } = await page.evaluate(() => ({ gap: window.gap, longest: window.longest }));
  rows.push({ actions, mb: statSync(file).size / 1e6, load, gap, longest, cancelled });
  await context.close();
  rmSync(file);
}
await browser.close();
server.close();

const s = (ms) => `${(ms / 1000).toFixed(2)} s`;
for (const r of rows) {
  const c = r.cancelled
    ? `; cancelled by Escape: idle ${s(r.cancelled.after)} after the key, ${r.cancelled.kept ? "picture before kept" : "PICTURE BEFORE LOST"}`
    : "; no loading box to cancel";
  console.log(`${r.actions} actions (${r.mb.toFixed(0)} MB): load ${s(r.load)}, longest without a frame ` +
              `${s(r.gap)}, longest task ${s(r.longest)}${c}`);
}
