// Printing: the page the browser prints ("Save as PDF", here Playwright's PDF of the print
// view) is the page the desktop lays out for the same picture: every picture pixel an exact
// s x s block of printer pixels at the desktop's scale, vector shapes only, the pupil's name
// 50 printer pixels under a picture as high as the drawing area.
import { expect, test } from "@playwright/test";
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { readPng } from "./png";
import {
  clickCanvas, centre, exportPng, idle, menu, openTrelvo, paper, press, printAsBrowsers, printCount, ROOT, savePicture, screen,
} from "./trelvo";

const SCRATCH = join(ROOT, "build", "web", "test-files");
// The desktop's PDF printer: A4, 10 point margins, 1200 printer pixels an inch.
const DPI = 1200;
const MARGIN_PT = 10;
const PRINTABLE_WIDTH = Math.round(((595 - 2 * MARGIN_PT) * DPI) / 72);

// The desktop's scale: the ratio less a half, rounded with halves to even, at least 1.
function printScale(printable: number, screenWidth: number): number {
  const v = printable / screenWidth - 0.5;
  const f = Math.floor(v);
  const rounded = v - f === 0.5 ? (f % 2 === 0 ? f : f + 1) : Math.round(v);
  return Math.max(rounded, 1);
}

test.beforeEach(async ({ page }) => printAsBrowsers(page));

test("the printed page has the desktop's layout: whole-number blocks, vector shapes, the name in its place", async ({ page }) => {
  await openTrelvo(page);
  const start = await screen(page);
  const c = centre(start);
  await page.click("#ColorGrid1-9");
  await page.click("#ColorGrid2-12");
  await press(page, "ArrowUp", "ArrowRight", "ArrowUp", "ArrowRight", "ArrowUp");
  await clickCanvas(page, c.x + 10, c.y - 10, "right");
  const shown = await screen(page);
  const list = await savePicture(page, "udskrift");
  const picture = exportPng(list, shown.width, shown.height);

  await menu(page, "Filer1", "Udskrivbillede1");
  await expect(page.locator("#NameBox")).toBeVisible();
  await expect(page.locator("#NameBox-caption")).toHaveText("Skriv dit navn");
  await expect(page.locator("#NameBox-name")).toBeFocused();
  await expect(page.locator("#NameBox-name")).toHaveValue("");
  // The arrows belong to the name field while the box is open, not to the turtle.
  await page.keyboard.type("Åse Ørum");
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.press("Enter");
  await idle(page);
  await expect(page.locator("#NameBox")).toBeHidden();
  expect(await printCount(page)).toBe(1);
  expect(Buffer.from((await screen(page)).rgba).equals(Buffer.from(shown.rgba))).toBe(true);

  mkdirSync(SCRATCH, { recursive: true });
  const pdf = join(SCRATCH, "udskrift.pdf");
  await (await paper(page)).pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });

  expect(execFileSync("pdfinfo", [pdf]).toString()).toMatch(/Pages:\s+1\n/);
  expect(execFileSync("pdfinfo", [pdf]).toString()).toMatch(/Page size:\s+59[45](\.\d+)? x 84[12](\.\d+)? pts \(A4\)/);
  // No bitmap anywhere: the picture is shapes, sharp at any printer's resolution.
  expect(execFileSync("pdfimages", ["-list", pdf]).toString().trim().split("\n").length).toBe(2);

  const screenWidth = await page.evaluate(() => window.screen.width * window.devicePixelRatio);
  const s = printScale(PRINTABLE_WIDTH, screenWidth);
  expect(s).toBeGreaterThanOrEqual(2);
  // Rendered so that one printer pixel block is exactly two raster pixels; each block is
  // read at its middle.
  const k = 2;
  const dpi = (k * DPI) / s;
  const out = join(SCRATCH, "udskrift");
  execFileSync("pdftoppm", ["-r", String(dpi), "-aa", "no", "-aaVector", "no", "-png", "-singlefile", pdf, out]);
  const raster = readPng(readFileSync(`${out}.png`));
  const origin = (MARGIN_PT * dpi) / 72;
  const at = (x: number, y: number) => {
    const i = (Math.floor(origin + k * y + k / 2) * raster.width + Math.floor(origin + k * x + k / 2)) * 4;
    return [raster.rgba[i], raster.rgba[i + 1], raster.rgba[i + 2]];
  };
  const wrong: string[] = [];
  for (let y = 0; y < picture.height && wrong.length < 5; y++) {
    for (let x = 0; x < picture.width && wrong.length < 5; x++) {
      const i = (y * picture.width + x) * 4;
      const want = [picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]];
      const got = at(x, y);
      if (got.some((v, j) => v !== want[j])) wrong.push(`(${x},${y}) printed ${got} drawn ${want}`);
    }
  }
  expect(wrong).toEqual([]);
  // Beyond the picture's last column and row the paper stays white.
  expect(at(picture.width, 5)).toEqual([255, 255, 255]);
  expect(at(5, picture.height)).toEqual([255, 255, 255]);

  // The name: its top 50 printer pixels under a picture as high as the drawing area, 50 in.
  const words = execFileSync("pdftotext", ["-bbox", pdf, "-"]).toString();
  const box = /<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>Åse<\/word>/.exec(words);
  expect(box, words).not.toBeNull();
  const pt = (printerPixels: number) => (printerPixels * 72) / DPI;
  const nameTop = MARGIN_PT + pt(s * shown.height + 50);
  expect(Number(box![1])).toBeCloseTo(MARGIN_PT + pt(50), 0);
  expect(Number(box![2])).toBeGreaterThanOrEqual(nameTop - 0.5);
  expect(Number(box![2])).toBeLessThan(nameTop + 12);
  expect(words).toContain(">Ørum</word>");
});

test("a cancelled name box prints the page without a name", async ({ page }) => {
  await openTrelvo(page);
  await menu(page, "Filer1", "Udskrivbillede1");
  await expect(page.locator("#NameBox")).toBeVisible();
  await page.keyboard.press("Escape");
  await idle(page);
  const sheet = await paper(page);
  await expect(sheet.locator("#Printview svg")).toHaveCount(1);
  await expect(sheet.locator("#Printview text")).toHaveCount(0);
  expect(await sheet.locator("#Printview path").count()).toBeGreaterThan(1);
  // On paper only the view, never the window; on the screen the window, and once printed
  // the view is gone.
  await expect(sheet.locator("#Printview svg")).toBeVisible();
  await expect(sheet.locator("#Form1")).toBeHidden();
  await expect(page.locator("#Form1")).toBeVisible();
  await expect(page.locator("#Printview svg")).toHaveCount(0);
});
