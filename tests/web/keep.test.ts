// Nothing lost: after a reload in the middle of a drawing, the next start offers it back with
// one question; yes gives back the same lists, no discards them for good. Closing a tab with
// work that no file holds asks first.
import { expect, test, type Page } from "@playwright/test";
import { readFileSync } from "node:fs";
import {
  centre, clickCanvas, differenceIsCursor, exportPng, idle, keptDrawings, menu, openTrelvo, press, saveAs, screen,
} from "./trelvo";

// The one drawing kept (by whichever tab), or null; more than one is a fault here.
async function keptCopy(page: Page): Promise<{ picture: string; recording: string } | null> {
  const all = await keptDrawings(page);
  expect(all.length).toBeLessThan(2);
  return all[0] ? { picture: all[0].picture, recording: all[0].recording } : null;
}

// Reloads, accepting the browser's question about leaving; tells whether it was asked.
async function reload(page: Page): Promise<boolean> {
  let asked = false;
  const answer = (d: import("@playwright/test").Dialog) => {
    if (d.type() === "beforeunload") asked = true;
    void d.accept();
  };
  page.on("dialog", answer);
  await page.reload();
  page.off("dialog", answer);
  return asked;
}

test("a reload mid-drawing offers the same lists back; no discards them", async ({ page }) => {
  await openTrelvo(page);
  const c = centre(await screen(page));
  // A 45-degree picture on the fine lattice with a fill, and a recording.
  await menu(page, "Model1", "Kvadratgitter45grader1");
  await page.keyboard.press("Enter");
  await page.click("#RadioGroup3-1");
  await page.click("#ColorGrid2-12");
  await press(page, "ArrowUp", "ArrowRight", "ArrowUp", "ArrowRight", "ArrowUp");
  await clickCanvas(page, c.x + 3, c.y - 8, "right");
  await page.click("#SpeedButton7");
  await press(page, "ArrowUp", "ArrowLeft", "ArrowUp");
  await page.click("#SpeedButton8");
  await press(page, "ArrowDown");
  await idle(page);
  const picture = readFileSync(await saveAs(page, "Gembillede1", "foer")).toString("latin1");
  const recording = readFileSync(await saveAs(page, "Gemoptagelse1", "foer")).toString("latin1");
  // One more step after saving: the work is no longer all in a file.
  await press(page, "ArrowUp");
  const drawn = await screen(page);
  const nowFile = await saveAs(page, "Gembillede1", "nu");
  const pictureNow = readFileSync(nowFile);
  await press(page, "ArrowUp");
  // The copy has taken the step before it is undone: undone, the picture is the saved file again.
  await expect.poll(async () => (await keptCopy(page))?.picture.length ?? 0).toBeGreaterThan(pictureNow.length);
  await page.click("#Button1");
  await idle(page);

  // The copy follows the drawing by itself, the last step included.
  await expect.poll(() => keptCopy(page)).toEqual({ picture: pictureNow.toString("latin1"), recording });
  expect(pictureNow.toString("latin1")).not.toBe(picture);

  // Saved as it stands now: the browser has no reason to ask before leaving.
  expect(await reload(page)).toBe(false);
  await expect(page.locator("#Confirm")).toBeVisible();
  await expect(page.locator("#Confirm-text")).toHaveText(/^Vil du have tegningen fra sidste gang tilbage\?\n\(.*: 8 handlinger, en optagelse på 3\)$/);
  await page.keyboard.press("Enter");
  await idle(page);
  // Asked before anything had the focus, the box leaves it with the drawing area, where a
  // screen reader lets the arrows through to the turtle.
  await expect(page.locator("#PaintBox1")).toBeFocused();
  // The same lists, the same picture, the fineness shown, the recording there to play.
  expect(readFileSync(await saveAs(page, "Gembillede1", "efter")).equals(pictureNow)).toBe(true);
  expect(readFileSync(await saveAs(page, "Gemoptagelse1", "efter")).toString("latin1")).toBe(recording);
  await expect(page.locator("#RadioGroup3-1")).toBeChecked();
  const restored = await screen(page);
  differenceIsCursor(restored, exportPng(nowFile, restored.width, restored.height));
  expect(Buffer.from(restored.rgba).equals(Buffer.from(drawn.rgba))).toBe(true);

  // A step more is work that no file holds: leaving asks first. Only No throws it away.
  await press(page, "ArrowUp");
  expect(await reload(page)).toBe(true);
  await expect(page.locator("#Confirm")).toBeVisible();
  await page.click("#Confirm-no");
  await idle(page);
  await expect(page.locator("#PaintBox1")).toBeFocused();
  const empty = await screen(page);
  await expect.poll(() => keptCopy(page)).toBeNull();
  differenceIsCursor(empty, exportPng(await saveAs(page, "Gembillede1", "tom"), empty.width, empty.height));
  expect(readFileSync(await saveAs(page, "Gemoptagelse1", "tom")).toString("latin1")).toBe("1\r\n24\r\n");

  // Gone for good: the next start asks nothing.
  expect(await reload(page)).toBe(false);
  await idle(page);
  await expect(page.locator("#Confirm")).toBeHidden();
  expect(Buffer.from((await screen(page)).rgba).equals(Buffer.from(empty.rgba))).toBe(true);
});

test("the kept copy stays the saved file's bytes as the picture grows past a piece and shrinks back", async ({ page }) => {
  await openTrelvo(page);
  // A recording of 50 actions; each playback adds 52 (with its two markers).
  await page.click("#SpeedButton7");
  for (let i = 0; i < 25; i++) await press(page, "ArrowUp", "ArrowRight");
  await page.click("#SpeedButton8");
  await idle(page);
  const recording = readFileSync(await saveAs(page, "Gemoptagelse1", "figur")).toString("latin1");
  const play = async (times: number) => {
    for (let i = 0; i < times; i++) await page.click("#SpeedButton5");
    await idle(page);
  };
  const undo = async () => { await page.click("#Button1"); await idle(page); };
  // 468, 520 (a second piece), 468 (back to one), 520 and one step more.
  for (const [change, actions] of [
    [() => play(9), 468], [() => play(1), 520], [undo, 468], [() => play(1), 520],
    [() => press(page, "ArrowUp"), 521],
  ] as const) {
    await change();
    const picture = readFileSync(await saveAs(page, "Gembillede1", `stykker${actions}`)).toString("latin1");
    expect(picture.split("\r\n").length).toBe(2 + actions * 10 + 1);
    await expect.poll(() => keptCopy(page)).toEqual({ picture, recording });
  }
});

test("storage cleared in the middle of a drawing, or full for a while: the whole drawing is kept again, and the pupil hears so", async ({ page }) => {
  // A disk that fills up and gets room again: while it is full the browser refuses every
  // write as it does then (Chromium's quota override does not reach a test's storage).
  await page.addInitScript(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (this: IDBObjectStore, ...args: Parameters<typeof put>) {
      if ((window as unknown as { diskFull?: boolean }).diskFull) throw new DOMException("The disk is full", "QuotaExceededError");
      return put.apply(this, args);
    };
  });
  const diskFull = (full: boolean) => page.evaluate((full) => { (window as unknown as { diskFull?: boolean }).diskFull = full; }, full);
  await openTrelvo(page);
  const origin = new URL(page.url()).origin;
  const cdp = await page.context().newCDPSession(page);
  await press(page, "ArrowUp", "ArrowRight", "ArrowUp");
  await expect.poll(async () => (await keptCopy(page))?.picture.split("\r\n").length).toBe(2 + 3 * 10 + 1);

  // The browser's "clear site data": the page's connection is closed under it. The next
  // steps are kept whole, the ones before them included, without a word to the pupil.
  await cdp.send("Storage.clearDataForOrigin", { origin, storageTypes: "all" });
  await press(page, "ArrowRight", "ArrowUp");
  const five = readFileSync(await saveAs(page, "Gembillede1", "fem")).toString("latin1");
  await expect.poll(async () => (await keptCopy(page))?.picture).toBe(five);
  await expect(page.locator("#Message")).toBeHidden();

  // Storage full: told once why; with room again, told once that it is kept again, by the
  // live region and a message, and the drawing is whole in storage without another step.
  await diskFull(true);
  await press(page, "ArrowLeft", "ArrowUp");
  await expect(page.locator("#Message-text")).toHaveText(/^Din tegning bliver ikke gemt til næste gang \(browserens lager er fuldt\)/);
  await page.keyboard.press("Enter");
  await press(page, "ArrowUp");
  const eight = readFileSync(await saveAs(page, "Gembillede1", "otte")).toString("latin1");
  await expect(page.locator("#Message")).toBeHidden();
  await diskFull(false);
  await expect(page.locator("#Message-text")).toHaveText("Din tegning gemmes igen til næste gang.", { timeout: 15_000 });
  await expect(page.locator("#PaintBox1-status")).toHaveText("Din tegning gemmes igen til næste gang.");
  await page.keyboard.press("Enter");
  await expect.poll(async () => (await keptCopy(page))?.picture).toBe(eight);

  // And the next start offers it.
  await reload(page);
  await expect(page.locator("#Confirm-text")).toHaveText(/^Vil du have tegningen fra sidste gang tilbage\?\n\(.*: 8 handlinger\)$/);
  await page.keyboard.press("Enter");
  await idle(page);
  expect(readFileSync(await saveAs(page, "Gembillede1", "otte-igen")).toString("latin1")).toBe(eight);
});
