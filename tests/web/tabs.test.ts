// Several tabs at once: each keeps its own drawing, whole, and never clears or mixes another
// tab's. The next start offers what the closed tabs left, the tab closed last first, and only
// the pupil's No removes one: Esc keeps it for next time and goes on to the next.
import { expect, test, type Page } from "@playwright/test";
import { readFileSync } from "node:fs";
import { idle, keptDrawings, openTrelvo, press, saveAs, withoutPickers } from "./trelvo";

// Closes a tab as the pupil does, its page told that it goes.
async function closeTab(page: Page): Promise<void> {
  page.on("dialog", (d) => void d.accept());
  await page.close({ runBeforeUnload: true });
  await page.waitForEvent("close").catch(() => undefined);
}

// A picture of 1 + 12 × 52 actions: a recording of 50 played twelve times, past a piece.
async function drawMany(page: Page): Promise<void> {
  await page.click("#SpeedButton7");
  for (let i = 0; i < 25; i++) await press(page, "ArrowUp", "ArrowRight");
  await page.click("#SpeedButton8");
  await press(page, "ArrowDown");
  for (let i = 0; i < 12; i++) await page.click("#SpeedButton5");
  await idle(page);
}

test("two tabs keep two whole drawings; a tab that only picks a colour or is asked nothing clears none", async ({ context }) => {
  const a = await context.newPage();
  await openTrelvo(a);
  await drawMany(a);
  const aPicture = readFileSync(await saveAs(a, "Gembillede1", "a")).toString("latin1");
  const aRecording = readFileSync(await saveAs(a, "Gemoptagelse1", "a")).toString("latin1");
  expect(aPicture.split("\r\n").length).toBe(2 + 625 * 10 + 1);

  // A second tab while the first is open: the first one's drawing is its work in progress,
  // not a drawing to offer. Picking a colour leaves every kept drawing as it was.
  const b = await context.newPage();
  await openTrelvo(b);
  await expect(b.locator("#Confirm")).toBeHidden();
  await b.click("#ColorGrid1-4");
  await idle(b);
  await expect.poll(() => keptDrawings(b)).toEqual([
    expect.objectContaining({ picture: aPicture, recording: aRecording })]);

  // Both draw: each tab's copy is its own drawing, whole, as its own save writes it.
  await press(b, "ArrowUp", "ArrowRight", "ArrowUp");
  const bPicture = readFileSync(await saveAs(b, "Gembillede1", "b")).toString("latin1");
  await press(a, "ArrowLeft", "ArrowUp");
  const aNow = readFileSync(await saveAs(a, "Gembillede1", "a2")).toString("latin1");
  const sorted = (d: { picture: string }[]) => d.map((x) => x.picture).sort();
  await expect.poll(async () => sorted(await keptDrawings(a))).toEqual([aNow, bPicture].sort());

  // B goes first, then A: the next tab asks about A's drawing first, then B's, each by its
  // size. Esc keeps A's and asks about B's; Yes puts B's back, and B's copy becomes the new
  // tab's. A's is still kept.
  await closeTab(b);
  await closeTab(a);
  const c = await context.newPage();
  await withoutPickers(c);
  await c.goto("/");
  await expect(c.locator("#Confirm-text")).toHaveText(
    /^Vil du have tegningen fra sidste gang tilbage\?\n\(.*: 627 handlinger, en optagelse på 50\)$/);
  await c.keyboard.press("Escape");
  await expect(c.locator("#Confirm-text")).toHaveText(
    /^Vil du have en tidligere tegning tilbage\?\n\(.*: 3 handlinger\)$/);
  await c.keyboard.press("Enter");
  await idle(c);
  expect(readFileSync(await saveAs(c, "Gembillede1", "c")).toString("latin1")).toBe(bPicture);
  await expect.poll(async () => sorted(await keptDrawings(c))).toEqual([aNow, bPicture].sort());

  // B's drawing is C's now, offered first; A's after it. Esc on C's, No on A's: A's is gone
  // for good, C's is still kept, and the next start asks about it alone.
  await closeTab(c);
  const d = await context.newPage();
  await d.goto("/");
  await expect(d.locator("#Confirm-text")).toHaveText(/^Vil du have tegningen fra sidste gang tilbage\?\n\(.*: 3 handlinger\)$/);
  await d.keyboard.press("Escape");
  await expect(d.locator("#Confirm-text")).toHaveText(/^Vil du have en tidligere tegning tilbage\?\n\(.*: 627 handlinger, en optagelse på 50\)$/);
  await d.click("#Confirm-no");
  await idle(d);
  await expect(d.locator("#Confirm")).toBeHidden();
  await expect.poll(async () => (await keptDrawings(d)).map((x) => x.picture)).toEqual([bPicture]);
  await closeTab(d);
  const e = await context.newPage();
  await e.goto("/");
  await expect(e.locator("#Confirm-text")).toHaveText(/^Vil du have tegningen fra sidste gang tilbage\?\n\(.*: 3 handlinger\)$/);
  await e.click("#Confirm-no");
  await idle(e);
  await expect(e.locator("#Confirm")).toBeHidden();
  await expect.poll(() => keptDrawings(e)).toEqual([]);
});
