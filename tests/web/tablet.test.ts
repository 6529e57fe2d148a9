// A tablet: a long press fills (and the click after it does nothing), a slide or a second
// finger cancels it, the "tap fills" toggle makes a tap fill, and every control is at least
// 24 by 24 CSS pixels under a finger.
import { expect, test, type Page } from "@playwright/test";
import { readFileSync } from "node:fs";
import { axeSerious, centre, idle, openTrelvo, saveAs, screen } from "./trelvo";

test.use({ hasTouch: true });

type Point = { x: number; y: number };

// The actions of the picture list, by their kind (first of their ten lines).
async function actionKinds(page: Page): Promise<string[]> {
  const lines = readFileSync(await saveAs(page, "Gembillede1", "tablet")).toString("latin1").split("\r\n");
  const kinds: string[] = [];
  for (let i = 2; i + 10 <= lines.length; i += 10) kinds.push(lines[i]);
  return kinds;
}

test("a long press fills; a slide, a second finger or a short tap does not", async ({ page }) => {
  await openTrelvo(page);
  const c = centre(await screen(page));
  const box = (await page.locator("#PaintBox1").boundingBox())!;
  const at = (dx: number, dy: number): Point => ({ x: box.x + c.x + dx, y: box.y + c.y + dy });
  const cdp = await page.context().newCDPSession(page);
  const touch = (type: string, touchPoints: Point[]) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
  // Held well past the long press before lifting; no time is measured.
  const hold = () => page.waitForTimeout(1000);

  for (const { gesture, kinds } of [
    { gesture: async () => { await touch("touchStart", [at(-37, -37)]); await hold(); await touch("touchEnd", []); },
      kinds: ["2"] },
    { gesture: async () => {
        await touch("touchStart", [at(-37, -37)]);
        await touch("touchMove", [at(-7, -37)]);
        await hold();
        await touch("touchEnd", []);
      }, kinds: [] },
    { gesture: async () => {
        await touch("touchStart", [at(-37, -37)]);
        await touch("touchStart", [at(-37, -37), at(40, 40)]);
        await hold();
        await touch("touchEnd", []);
      }, kinds: [] },
    { gesture: () => page.touchscreen.tap(at(50, 50).x, at(50, 50).y), kinds: ["4"] },
  ]) {
    await page.evaluate(() => document.getElementById("Button2")!.click());
    if (await page.locator("#Confirm").isVisible()) await page.keyboard.press("Enter");
    await idle(page);
    await gesture();
    await idle(page);
    expect(await actionKinds(page)).toEqual(kinds);
  }
});

test("with the fill toggle pressed a tap fills, and the toggle is reached by Tab", async ({ page }) => {
  await openTrelvo(page);
  const c = centre(await screen(page));
  const box = (await page.locator("#PaintBox1").boundingBox())!;
  const toggle = page.locator("#Fyldtilstand");
  await expect(toggle).toHaveAccessibleName("Tryk fylder");
  await expect(toggle).toHaveAttribute("aria-pressed", "false");
  await toggle.tap();
  await expect(toggle).toHaveAttribute("aria-pressed", "true");
  // A tap takes no focus: the arrows are still the turtle's.
  expect(await page.evaluate(() => document.activeElement === document.body)).toBe(true);
  await page.click("#ColorGrid2-10");
  await page.touchscreen.tap(box.x + c.x + 40, box.y + c.y + 40);
  await idle(page);
  expect(await actionKinds(page)).toEqual(["2"]);

  await toggle.focus();
  await page.keyboard.press("Space");
  await expect(toggle).toHaveAttribute("aria-pressed", "false");
  await page.touchscreen.tap(box.x + c.x + 40, box.y + c.y + 40);
  await idle(page);
  expect(await actionKinds(page)).toEqual(["2", "4"]);
});

test("every control a finger can reach is at least 24 by 24 CSS pixels", async ({ page }) => {
  await openTrelvo(page);
  expect(await page.evaluate(() => matchMedia("(pointer: coarse)").matches)).toBe(true);
  const small = async () => page.evaluate(() => {
    const found: string[] = [];
    for (const el of document.querySelectorAll<HTMLElement>("button, input, label, [role=menuitem]")) {
      // A radio input is reached through its label, which is the target.
      const target = el instanceof HTMLInputElement && el.type === "radio" ? el.closest("label")! : el;
      const r = target.getBoundingClientRect();
      if (r.width === 0 && r.height === 0) continue;
      if (r.width < 24 || r.height < 24) found.push(`${el.id || el.textContent}: ${r.width}x${r.height}`);
    }
    return found;
  });
  expect(await small()).toEqual([]);
  // The open menus and the boxes too.
  await page.click("#Filer1");
  expect(await small()).toEqual([]);
  await page.click("#Gembillede1");
  await expect(page.locator("#FileName")).toBeVisible();
  expect(await small()).toEqual([]);
  await page.keyboard.press("Escape");
  await idle(page);
  // The fill toggle among the colours is a named control like the rest.
  expect(await axeSerious(page)).toEqual([]);
});
