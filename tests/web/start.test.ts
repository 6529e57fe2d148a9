// The start: the first picture the start script shows before the core has arrived is the
// core's own to the pixel, and what a pupil presses meanwhile is done once the core is ready.
import { expect, test, type Browser, type Page } from "@playwright/test";
import { idle, withoutPickers } from "./trelvo";

// Holds the page's script (and with it the core) back until the returned function is called.
async function holdPage(page: Page): Promise<() => void> {
  let go: () => void = () => undefined;
  const gate = new Promise<void>((resolve) => { go = resolve; });
  await page.route("**/trelvo-page.js", async (route) => {
    await gate;
    await route.continue();
  });
  return go;
}

async function firstPictureShown(page: Page): Promise<void> {
  await expect.poll(() => page.evaluate(() => performance.getEntriesByName("trelvo-first-frame").length)).toBe(1);
  // Nothing of the core has run yet.
  expect(await page.evaluate(() => performance.getEntriesByName("trelvo-script").length)).toBe(0);
}

function canvasBytes(page: Page): Promise<{ w: number; h: number; css: string; pixels: string }> {
  return page.evaluate(async () => {
    const c = document.getElementById("PaintBox1") as HTMLCanvasElement;
    const d = c.getContext("2d")!.getImageData(0, 0, c.width, c.height).data;
    const sum = new Uint8Array(await crypto.subtle.digest("SHA-256", d));
    return { w: c.width, h: c.height, css: `${c.style.width} ${c.style.height}`,
             pixels: Array.from(sum, (b) => b.toString(16).padStart(2, "0")).join("") };
  });
}

test.describe("the first picture", () => {
  // A Chromebook, the same at 200 % zoom, an odd window, a phone both ways and an iPad.
  const sizes: [number, number, number, boolean][] = [
    [1366, 768, 1, false], [683, 384, 2, false], [1023, 701, 1, false], [390, 844, 3, true], [844, 390, 3, true],
    [820, 1180, 2, true],
  ];
  for (const [width, height, scale, touch] of sizes) {
    test(`at ${width} x ${height}, density ${scale}${touch ? ", touch" : ""}, is the core's own`, async ({ browser }) => {
      const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale,
                                                 hasTouch: touch, isMobile: touch, serviceWorkers: "block" });
      const page = await context.newPage();
      const release = await holdPage(page);
      // The page's load waits for the script held back.
      await page.goto("/", { waitUntil: "commit" });
      await firstPictureShown(page);
      const early = await canvasBytes(page);
      expect(early.w).toBeGreaterThan(0);
      release();
      await idle(page);
      expect(await canvasBytes(page)).toEqual(early);
      await context.close();
    });
  }
});

// Two steps, a turn, a thick line chosen with the mouse and a step more.
async function pressSome(page: Page): Promise<void> {
  await page.keyboard.press("ArrowUp");
  await page.keyboard.press("ArrowUp");
  await page.keyboard.press("ArrowRight");
  await page.locator("#RadioGroup2-1").click();
  await page.keyboard.press("ArrowUp");
}

async function drawnBy(browser: Browser, early: boolean): Promise<string> {
  const context = await browser.newContext({ viewport: { width: 1024, height: 700 }, serviceWorkers: "block" });
  const page = await context.newPage();
  await withoutPickers(page);
  if (early) {
    const release = await holdPage(page);
    await page.goto("/", { waitUntil: "commit" });
    await firstPictureShown(page);
    await pressSome(page);
    release();
  } else {
    await page.goto("/");
    await idle(page);
    await pressSome(page);
  }
  await idle(page);
  await expect(page.locator("#RadioGroup2-1")).toBeChecked();
  const { pixels } = await canvasBytes(page);
  await context.close();
  return pixels;
}

test("keys and presses made while the page starts are done once it is ready", async ({ browser }) => {
  expect(await drawnBy(browser, true)).toBe(await drawnBy(browser, false));
});
