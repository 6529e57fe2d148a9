// The class's pictures in the page: a folder picked (here through the file input, as in a
// browser without the folder picker) or files dropped, tiles in name order drawn by the core,
// the refused file's reason, the keyboard among the tiles, opening one by the usual steps,
// printing them all, and the print for swell paper.
import { expect, test, type Page } from "@playwright/test";
import { closeSync, ftruncateSync, mkdirSync, openSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { idle, menu, openTrelvo, paper, press, printAsBrowsers, printCount, SCRATCH } from "./trelvo";

const CLASS = join(SCRATCH, "klassen");
// A class folder as it may come: a picture of thousands of steps, files larger than any list
// (sparse: they cost no disk), and a pupil's older picture in a subfolder.
const BIG = join(SCRATCH, "klassen-stor");
// A file under the limit that takes a while to read.
const SLOW = join(SCRATCH, "klassen-langsom");
// The largest file a list can come from.
const LIMIT = 736_000_026;

function sparse(path: string, size: number): void {
  const fd = openSync(path, "w");
  ftruncateSync(fd, size);
  closeSync(fd);
}

// n steps to the right from the centre on the given model, as the program saves them.
function picture(model: number, n: number): string {
  const lines = [String(model), "24"];
  for (let i = 0; i < n; i++) lines.push("1", "255", "1", "1", String(24 * i), "0", String(24 * (i + 1)), "0", "0", "0");
  return lines.join("\r\n") + "\r\n";
}

test.beforeAll(() => {
  rmSync(CLASS, { recursive: true, force: true });
  mkdirSync(CLASS, { recursive: true });
  writeFileSync(join(CLASS, "Ida.tb1"), picture(1, 2));
  writeFileSync(join(CLASS, "bo.tb2"), picture(2, 5));
  writeFileSync(join(CLASS, "Eva.tb1"), "1\r\n24\r\n1\r\n0\r\n");
  writeFileSync(join(CLASS, "noter.txt"), "not a picture");

  rmSync(BIG, { recursive: true, force: true });
  mkdirSync(join(BIG, "gammel"), { recursive: true });
  writeFileSync(join(BIG, "Ida.tb1"), picture(1, 2));
  writeFileSync(join(BIG, "gammel", "Ida.tb1"), picture(2, 7));
  writeFileSync(join(BIG, "Mads.tb1"), picture(1, 1234));
  for (const name of ["Stor 1.tb1", "Stor 2.tb2", "Stor 3.tb3"]) sparse(join(BIG, name), 1_900_000_000);
  sparse(join(BIG, "Lige over.tb1"), LIMIT + 1);

  rmSync(SLOW, { recursive: true, force: true });
  mkdirSync(SLOW, { recursive: true });
  sparse(join(SLOW, "Lang.tb1"), 500_000_000);
});

test.beforeEach(async ({ page }) => {
  await page.addInitScript(() => {
    Object.defineProperty(window, "showDirectoryPicker", { value: undefined, configurable: true });
  });
  await printAsBrowsers(page);
});

async function openGallery(page: Page): Promise<void> {
  await menu(page, "Filer1", "Klassenstegninger1");
  await expect(page.locator("#Gallery")).toBeVisible();
  await page.locator("#Gallery-input").setInputFiles(CLASS);
  await expect(page.locator("#Gallery .tile")).toHaveCount(3);
  await idle(page);
}

test("tiles in name order with the refused file's reason; the arrows and Enter open a picture", async ({ page }) => {
  await openTrelvo(page);
  const before = await page.locator("#PaintBox1-about").textContent();
  await openGallery(page);

  await expect(page.locator("#Gallery .tile .name")).toHaveText(["bo", "Eva", "Ida"]);
  await expect(page.locator("#Gallery .tile").nth(0)).toHaveAttribute("aria-label", "bo, kvadratgitter med 45 graders drej, 5 trin");
  await expect(page.locator("#Gallery .tile").nth(1)).toContainText("ikke en Trelvo-fil (linje 3)");
  await expect(page.locator("#Gallery .tile").nth(2)).toHaveAttribute("aria-label", "Ida, kvadratgitter, 2 trin");
  // The core drew each picture at tile size: Ida's red line is on her tile.
  const red = await page.locator("#Gallery .tile").nth(2).locator("canvas").evaluate((c: HTMLCanvasElement) => {
    const d = c.getContext("2d")!.getImageData(0, 0, c.width, c.height).data;
    for (let i = 0; i < d.length; i += 4) if (d[i] > 200 && d[i + 1] < 120 && d[i + 2] < 120) return true;
    return false;
  });
  expect(red).toBe(true);
  // Nothing in the window changed while the gallery was open.
  expect(await page.locator("#PaintBox1-about").textContent()).toBe(before);

  await expect(page.locator("#Gallery .tile").nth(0)).toBeFocused();
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("Enter");  // Eva's file cannot be used: nothing opens
  await expect(page.locator("#Gallery")).toBeVisible();
  await page.keyboard.press("ArrowRight");
  await expect(page.locator("#Gallery .tile").nth(2)).toBeFocused();
  await page.keyboard.press("Enter");
  await idle(page);
  await expect(page.locator("#Gallery")).toBeHidden();
  await expect(page.locator("#PaintBox1-about")).toContainText("2 handlinger");
  // Opened to be watched: the replay from its first step.
  await expect(page.locator("#Replay")).toBeVisible();
  await page.click("#Replay-close");
  await idle(page);
  await expect(page.locator("#Replay")).toBeHidden();

  // Another lattice: the usual question first.
  await openGallery(page);
  await page.locator("#Gallery .tile").nth(0).dblclick();
  await expect(page.locator("#Confirm")).toBeVisible();
  await page.locator("#Confirm-yes").click();
  await idle(page);
  await expect(page.locator("#PaintBox1-about")).toContainText("5 handlinger");
  // The Gitter menu marks the lattice now in use, the only one marked.
  await expect(page.locator("#Model1-menu [aria-checked=true]")).toHaveAttribute("id", "Kvadratgitter45grader1");
});

test("print all, files dropped on the gallery, and the name box's choice of swell paper", async ({ page }) => {
  await openTrelvo(page);
  // A picture in the window: "Udskriv alle" prints the class's pages, never this one.
  await press(page, "ArrowUp");
  await menu(page, "Filer1", "Klassenstegninger1");
  // Files dropped onto the gallery join it as a folder would.
  await page.evaluate(() => {
    const dt = new DataTransfer();
    const step = ["1", "255", "1", "1", "0", "0", "24", "0", "0", "0"];
    dt.items.add(new File([["1", "24", ...step].join("\r\n") + "\r\n"], "Åse.tb1"));
    dt.items.add(new File(["1\r\n24\r\n1\r\n"], "Bent.tb3"));
    document.getElementById("Gallery")!.dispatchEvent(new DragEvent("drop", { dataTransfer: dt, bubbles: true, cancelable: true }));
  });
  await expect(page.locator("#Gallery .tile .name")).toHaveText(["Bent", "Åse"]);
  await page.locator("#Gallery-print").click();
  await expect.poll(() => printCount(page)).toBe(1);
  let sheet = await paper(page);
  await expect(sheet.locator("#Printview svg.sheet")).toHaveCount(1);
  await expect(sheet.locator("#Printview svg.sheet")).toBeVisible();
  await expect(sheet.locator("#Printview")).toContainText("Åse");
  await expect(sheet.locator("#Printview")).toContainText("Kunne ikke bruges:");
  await page.locator("#Gallery-close").click();

  // One picture for swell paper: black only, every stroke at least 1.5 mm (1200 dots an inch).
  await press(page, "ArrowUp", "ArrowRight", "ArrowUp");
  await menu(page, "Filer1", "Udskrivbillede1");
  await expect(page.locator("#Swell")).toBeVisible();
  await page.keyboard.type("Ida");
  await page.locator("#Swell").check();
  await page.locator("#NameBox-ok").click();
  await idle(page);
  expect(await printCount(page)).toBe(2);
  sheet = await paper(page);
  const paint = await sheet.evaluate(() => [...document.querySelectorAll("#Printview svg.sheet *")].map((e) => ({
    fill: e.getAttribute("fill"), stroke: e.getAttribute("stroke"), width: Number(e.getAttribute("stroke-width") ?? "0"),
  })));
  for (const p of paint) {
    expect([null, "#000", "none"]).toContain(p.fill);
    expect([null, "#000"]).toContain(p.stroke);
    if (p.stroke) expect(p.width).toBeGreaterThanOrEqual(Math.floor((1.5 * 1200) / 25.4));
  }
  expect(paint.some((p) => p.stroke === "#000")).toBe(true);
  await expect(sheet.locator("#Printview text").filter({ hasText: "Ida" })).toHaveCount(1);
});

test("a folder read as the desktop reads it: sizes before a byte is read, no subfolders, numbers as the language writes them", async ({ page }) => {
  for (const [path, tiles] of [
    ["/", ["Ida, kvadratgitter, 2 trin", "Lige over, kan ikke bruges: for stor", "Mads, kvadratgitter, 1.234 trin",
           "Stor 1, kan ikke bruges: for stor", "Stor 2, kan ikke bruges: for stor", "Stor 3, kan ikke bruges: for stor"]],
    ["/en/", ["Ida, square lattice, 2 steps", "Lige over, cannot be used: too large", "Mads, square lattice, 1,234 steps",
              "Stor 1, cannot be used: too large", "Stor 2, cannot be used: too large", "Stor 3, cannot be used: too large"]],
  ] as const) {
    await openTrelvo(page, path);
    await menu(page, "Filer1", "Klassenstegninger1");
    await page.locator("#Gallery-input").setInputFiles(BIG);
    // Six tiles at once: nearly six gigabytes are never read.
    await expect(page.locator("#Gallery .tile")).toHaveCount(6, { timeout: 5000 });
    await idle(page);
    for (const [i, name] of tiles.entries()) await expect(page.locator("#Gallery .tile").nth(i)).toHaveAttribute("aria-label", name);
    await expect(page.locator("#Gallery .tile").nth(2).locator(".steps")).toHaveText(path === "/" ? "1.234 trin" : "1,234 steps");
  }
});

test("reading a large folder shows the busy sign, and stopping it leaves the gallery empty and the drawing as it was", async ({ page }) => {
  await openTrelvo(page);
  await press(page, "ArrowUp");
  const before = await page.locator("#PaintBox1-about").textContent();
  await menu(page, "Filer1", "Klassenstegninger1");
  await page.locator("#Gallery-input").setInputFiles(SLOW);
  await expect(page.locator("#Indlaeser")).toBeVisible({ timeout: 10_000 });
  await expect(page.locator("#Indlaeser-stop")).toBeFocused();
  await page.keyboard.press("Escape");
  await expect(page.locator("#Indlaeser")).toBeHidden();
  await expect(page.locator("#Gallery")).toBeVisible();
  await expect(page.locator("#Gallery-choose")).toBeFocused();
  await expect(page.locator("#Gallery .tile")).toHaveCount(0);
  await expect(page.locator("#Gallery-print")).toBeDisabled();
  await page.locator("#Gallery-input").setInputFiles(CLASS);
  await expect(page.locator("#Gallery .tile")).toHaveCount(3);
  await page.locator("#Gallery-close").click();
  await idle(page);
  expect(await page.locator("#PaintBox1-about").textContent()).toBe(before);
});
