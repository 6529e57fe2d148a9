// What the browser tests share: opening the page, waiting for the core, reading the
// canvas, saving the picture list through the page, and the desktop's export of a list.
import { expect, type Page } from "@playwright/test";
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { readPng, type Picture } from "./png";

export const ROOT = resolve(__dirname, "..", "..");
const DESKTOP = process.env.TRELVO_DESKTOP ?? join(ROOT, "build", "release", "gui", "trelvo");
const RESAVE = process.env.TRELVO_RESAVE ?? join(ROOT, "build", "release", "tests", "web", "resave_drawing");
export const SCRATCH = join(ROOT, "build", "web", "test-files");

// The page has run every queued call to the core.
export async function idle(page: Page): Promise<void> {
  await expect(page.locator("#Form1")).toHaveAttribute("data-busy", "false");
}

// Chromium has the real file pickers, which a test cannot answer: by default the page is
// given the road of the browsers without them (a file input, the page's own name box).
export async function withoutPickers(page: Page): Promise<void> {
  await page.addInitScript(() => {
    for (const name of ["showOpenFilePicker", "showSaveFilePicker"]) {
      Object.defineProperty(window, name, { value: undefined, configurable: true });
    }
  });
}

// print() as Chromium runs it: beforeprint, the print dialog over the page as it then stands,
// afterprint once the dialog is done. Headless Chromium would hold a page that called the
// real print() as being printed for good, so here the dialog only keeps what would go on
// paper: the print view's content, and whether the page shows only that view in print.
export async function printAsBrowsers(page: Page): Promise<void> {
  await page.addInitScript(() => {
    const papers: { alone: boolean; view: string }[] = [];
    Object.defineProperty(window, "trelvoPapers", { value: papers });
    window.print = () => {
      window.dispatchEvent(new Event("beforeprint"));
      papers.push({
        alone: document.body.classList.contains("has-printview"),
        view: document.getElementById("Printview")?.innerHTML ?? "",
      });
      window.dispatchEvent(new Event("afterprint"));
    };
  });
}

// How many times the page has printed.
export async function printCount(page: Page): Promise<number> {
  return page.evaluate(() => (window as unknown as { trelvoPapers: unknown[] }).trelvoPapers.length);
}

// What the last print put on paper, laid out by the page's own style in a page of its own
// (shown as on paper), for a look or a PDF. The window stands beside the view, as in the page:
// only the page's print style keeps it off the paper.
export async function paper(page: Page): Promise<Page> {
  const papers = await page.evaluate(() => (window as unknown as { trelvoPapers: { alone: boolean; view: string }[] }).trelvoPapers);
  const last = papers.at(-1);
  expect(last, "nothing was printed").toBeDefined();
  const sheet = await page.context().newPage();
  const style = readFileSync(join(ROOT, "web", "style.css"), "utf8");
  await sheet.setContent(`<!doctype html><html><head><meta charset="utf-8"><style>${style}</style></head>` +
    `<body class="${last!.alone ? "has-printview" : ""}"><div id="Form1">Trelvo</div>` +
    `<div id="Printview" class="printview" aria-hidden="true">${last!.view}</div></body></html>`);
  await sheet.emulateMedia({ media: "print" });
  return sheet;
}

// TRELVO_TEST_CPU=4 runs the page as on a machine four times slower (Chromium's own
// throttling), to find a test that holds here only because this machine is quick.
async function slowDown(page: Page): Promise<void> {
  const rate = Number(process.env.TRELVO_TEST_CPU ?? 1);
  if (!(rate > 1)) return;
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
}

export async function openTrelvo(page: Page, path = "/", pickers = false): Promise<void> {
  const errors: string[] = [];
  page.on("pageerror", (e) => errors.push(e.message));
  if (!pickers) await withoutPickers(page);
  await slowDown(page);
  await page.goto(path);
  await idle(page);
  expect(errors).toEqual([]);
}

// Forgets the drawing the page keeps for its next start, so the next page opens without the
// question about it. The page goes first: an open page writes its drawing again when its
// storage is cleared under it.
export async function forgetKept(page: Page): Promise<void> {
  // A page not yet opened (about:blank) has nothing kept.
  if (!page.url().startsWith("http")) return;
  const origin = new URL(page.url()).origin;
  await page.goto("about:blank");
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Storage.clearDataForOrigin", { origin, storageTypes: "indexeddb" });
  await cdp.detach();
}

// The page is controlled by the service worker, which holds the whole build.
export async function keptOffline(page: Page): Promise<void> {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true }));
    }
  });
}

// Every drawing the tabs keep, as whole files put together from the pieces each tab's record
// names, the tab closed last first.
export interface KeptDrawing { tab: string; time: number; picture: string; recording: string }
export async function keptDrawings(page: Page): Promise<KeptDrawing[]> {
  return page.evaluate(() => new Promise<KeptDrawing[]>((resolve, reject) => {
    const r = indexedDB.open("trelvo");
    r.onerror = () => reject(r.error);
    r.onsuccess = () => {
      const db = r.result;
      if (!db.objectStoreNames.contains("kept")) { db.close(); return resolve([]); }
      const store = db.transaction("kept").objectStore("kept");
      const all = store.getAll(), keys = store.getAllKeys();
      keys.onsuccess = () => {
        const byKey = new Map(keys.result.map((k, i) => [String(k), all.result[i]]));
        db.close();
        const text = (piece: Uint8Array) => {
          let t = "";
          for (let j = 0; j < piece.length; j += 8192) t += String.fromCharCode(...piece.subarray(j, j + 8192));
          return t;
        };
        const out: KeptDrawing[] = [];
        for (const [key, record] of byKey) {
          if (!key.startsWith("m:")) continue;
          const file = (kind: string) => (record.pieces[kind] as number[]).map((v, i) => {
            const piece = byKey.get(`p:${record.tab}:${kind}:${String(i).padStart(6, "0")}:${v}`);
            if (!piece) throw new Error(`${record.tab}: piece ${kind} ${i} is missing`);
            return text(piece);
          }).join("");
          out.push({ tab: record.tab, time: record.time, picture: file("picture"), recording: file("recording") });
        }
        resolve(out);
      };
    };
  }));
}

export async function press(page: Page, ...keys: string[]): Promise<void> {
  for (const k of keys) await page.keyboard.press(k);
  await idle(page);
}

export async function screen(page: Page): Promise<Picture> {
  const { width, height, data } = await page.evaluate(() => {
    const c = document.getElementById("PaintBox1") as HTMLCanvasElement;
    const d = c.getContext("2d")!.getImageData(0, 0, c.width, c.height).data;
    let s = "";
    for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode(...d.subarray(i, i + 0x8000));
    return { width: c.width, height: c.height, data: btoa(s) };
  });
  return { width, height, rgba: new Uint8Array(Buffer.from(data, "base64")) };
}

export function pixel(p: Picture, x: number, y: number): [number, number, number] {
  const i = (y * p.width + x) * 4;
  return [p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]];
}

// Where the activation puts the turtle: the middle of the area, on even pixels.
export function centre(p: Picture): { x: number; y: number } {
  const even = (v: number) => (Math.floor(v / 2) % 2 === 0 ? Math.floor(v / 2) : Math.floor(v / 2) + 1);
  return { x: even(p.width), y: even(p.height) };
}

// A click of a mouse button on a canvas pixel (the tests run at a density of 1).
export async function clickCanvas(page: Page, x: number, y: number, button: "left" | "right" = "left") {
  const box = (await page.locator("#PaintBox1").boundingBox())!;
  await page.mouse.click(box.x + x + 0.5, box.y + y + 0.5, { button });
  await idle(page);
}

export async function menu(page: Page, head: string, item: string): Promise<void> {
  await page.click(`#${head}`);
  await page.click(`#${item}`);
}

// "Gem billede..." through the page's own name box; the download is the file the core wrote.
export async function savePicture(page: Page, name: string): Promise<string> {
  return saveAs(page, "Gembillede1", name);
}

// "Gem billede..." or "Gem optagelse..." through the page's own name box.
export async function saveAs(page: Page, item: "Gembillede1" | "Gemoptagelse1", name: string): Promise<string> {
  mkdirSync(SCRATCH, { recursive: true });
  await menu(page, "Filer1", item);
  await expect(page.locator("#FileName")).toBeVisible();
  await page.fill("#FileName-name", name);
  const download = page.waitForEvent("download");
  await page.keyboard.press("Enter");
  const file = await download;
  const path = join(SCRATCH, file.suggestedFilename());
  await file.saveAs(path);
  await idle(page);
  return path;
}

// The bytes the desktop's own files/ code writes for the list a file holds, loaded around
// the given centre (the page's, for a list the page loaded).
export function desktopBytes(list: string, centre = { x: 0, y: 0 }): Buffer {
  return execFileSync(RESAVE, [list, String(centre.x), String(centre.y)]);
}

export function exportPng(list: string, width: number, height: number): Picture {
  const out = `${list}.png`;
  execFileSync(DESKTOP, ["--export-png", out, "--size", `${width}x${height}`, list], { stdio: "pipe" });
  return readPng(readFileSync(out));
}

// Compares the canvas with the export of the same list: every pixel equal, except those of
// the turtle's cursor, which is drawn inverted. Returns the cursor's pixels relative to the
// top left corner of their box, so two cursors can be compared wherever they stand.
export function differenceIsCursor(shown: Picture, exported: Picture): string[] {
  expect([shown.width, shown.height]).toEqual([exported.width, exported.height]);
  const cursor: [number, number][] = [];
  const wrong: string[] = [];
  for (let y = 0; y < shown.height; y++) {
    for (let x = 0; x < shown.width; x++) {
      const a = pixel(shown, x, y), b = pixel(exported, x, y);
      if (a[0] === b[0] && a[1] === b[1] && a[2] === b[2]) continue;
      if (a.every((v, i) => v === 255 - b[i])) cursor.push([x, y]);
      else if (wrong.length < 5) wrong.push(`(${x},${y}) shown ${a} exported ${b}`);
    }
  }
  expect(wrong).toEqual([]);
  expect(cursor.length).toBeGreaterThan(10);
  const left = Math.min(...cursor.map(([x]) => x)), top = Math.min(...cursor.map(([, y]) => y));
  const right = Math.max(...cursor.map(([x]) => x)), bottom = Math.max(...cursor.map(([, y]) => y));
  // The cursor is a small triangle, never a stray line across the picture.
  expect(right - left).toBeLessThan(20);
  expect(bottom - top).toBeLessThan(20);
  return cursor.map(([x, y]) => `${x - left},${y - top}`).sort();
}

// axe-core's serious and critical findings on the page as it stands.
export async function axeSerious(page: Page): Promise<string[]> {
  // Evaluated, not added as a script: the page's own policy forbids inline scripts.
  await page.evaluate(readFileSync(require.resolve("axe-core/axe.min.js"), "utf8"));
  return page.evaluate(async () => {
    const axe = (window as unknown as { axe: { run(): Promise<{ violations: { id: string; impact: string; nodes: { target: string[] }[] }[] }> } }).axe;
    const r = await axe.run();
    return r.violations.filter((v) => v.impact === "serious" || v.impact === "critical")
      .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  });
}
