// The page draws exactly what the desktop draws: a picture made with keys, buttons and
// clicks in the browser, saved through the page, is exported by the desktop program at the
// same size, and the two agree pixel for pixel, apart from the turtle's cursor.
import { expect, test } from "@playwright/test";
import {
  centre, clickCanvas, differenceIsCursor, exportPng, idle, menu, openTrelvo, pixel, press,
  savePicture, screen,
} from "./trelvo";

test("keys, buttons and clicks draw what the desktop exports of the same list", async ({ page }) => {
  await openTrelvo(page);
  const start = await screen(page);
  const c = centre(start);
  const startCursor = differenceIsCursor(start, exportPng(await savePicture(page, "tom"), start.width, start.height));

  // Red lines, blue fill; a square of two steps a side up and to the right of the centre,
  // partly by keys and partly by the move buttons.
  await page.click("#ColorGrid1-9");
  await page.click("#ColorGrid2-12");
  await press(page, "ArrowUp", "ArrowUp", "ArrowRight");
  await page.click("#SpeedButton1");
  await page.click("#SpeedButton1");
  await page.click("#SpeedButton4");
  await idle(page);
  // The clicks took no focus: the arrows still steer the turtle.
  expect(await page.evaluate(() => document.activeElement === document.body)).toBe(true);
  await press(page, "ArrowUp", "ArrowUp", "ArrowRight", "ArrowUp", "ArrowUp", "ArrowRight");
  await clickCanvas(page, c.x + 30, c.y - 20, "right");
  // A thick green line somewhere else, reached by a jump and a flight.
  await page.click("#RadioGroup2-1");
  await page.click("#ColorGrid1-2");
  await clickCanvas(page, c.x - 100, c.y + 75);
  await page.click("#RadioGroup1-1");
  await press(page, "ArrowDown");
  await page.click("#RadioGroup1-0");
  await press(page, "ArrowLeft", "ArrowUp", "ArrowRight");

  const shown = await screen(page);
  expect(pixel(shown, c.x + 30, c.y - 20)).toEqual([0, 0, 255]);
  expect(pixel(shown, c.x, c.y - 30)).toEqual([255, 0, 0]);
  const list = await savePicture(page, "tegning");
  const cursor = differenceIsCursor(shown, exportPng(list, shown.width, shown.height));
  // Heading up again, the cursor has the very shape it had at the start.
  expect(cursor).toEqual(startCursor);
  // At a pause the core rebuilds the picture through its cache: exactly what was drawn.
  await page.waitForTimeout(1500);
  await idle(page);
  expect(Buffer.from((await screen(page)).rgba).equals(Buffer.from(shown.rgba))).toBe(true);
});

test("undo takes back a step, a fill and a jump, by the button and by Ctrl+Z", async ({ page }) => {
  await openTrelvo(page);
  const c = centre(await screen(page));
  for (const [action, undo] of [
    [() => press(page, "ArrowUp"), () => page.click("#Button1")],
    [() => clickCanvas(page, c.x + 50, c.y + 50, "right"), () => press(page, "Control+z")],
    [() => clickCanvas(page, c.x - 70, c.y - 70), () => press(page, "Control+z")],
  ] as const) {
    const before = await screen(page);
    await action();
    expect(Buffer.compare(Buffer.from((await screen(page)).rgba), Buffer.from(before.rgba))).not.toBe(0);
    await undo();
    await idle(page);
    expect(Buffer.from((await screen(page)).rgba).equals(Buffer.from(before.rgba))).toBe(true);
  }
});

test("the lattice changes only on Yes, and both answers are given with the keyboard", async ({ page }) => {
  await openTrelvo(page);
  await press(page, "ArrowUp", "ArrowRight", "ArrowUp");
  const drawn = await screen(page);

  await menu(page, "Model1", "Isometriskgitter1");
  const box = page.locator("#Confirm");
  await expect(box).toBeVisible();
  await expect(page.locator("#Confirm-text")).toHaveText(
    "Ønsker du at skifte gitter? (eventuel billede og optagelse vil blive slettet)");
  await expect(page.locator("#Confirm-yes")).toHaveText("Ja");
  await expect(page.locator("#Confirm-no")).toHaveText("Nej");
  // Arrow keys in the box move between its buttons, never the turtle.
  await page.keyboard.press("ArrowUp");
  await page.keyboard.press("Escape");
  await expect(box).toBeHidden();
  await idle(page);
  expect(Buffer.from((await screen(page)).rgba).equals(Buffer.from(drawn.rgba))).toBe(true);

  await menu(page, "Model1", "Isometriskgitter1");
  await expect(box).toBeVisible();
  // The box itself has the focus, so that a screen reader reads its question; Enter is Yes,
  // which shows the focus.
  await expect(box).toBeFocused();
  expect(await page.locator("#Confirm-yes").evaluate((b) => getComputedStyle(b).outlineStyle)).toBe("solid");
  expect(await page.locator("#Confirm-no").evaluate((b) => getComputedStyle(b).outlineStyle)).toBe("none");
  await page.keyboard.press("Enter");
  await expect(box).toBeHidden();
  await idle(page);
  const shown = await screen(page);
  const list = await savePicture(page, "isometrisk");
  expect(list.endsWith(".tb3")).toBe(true);
  differenceIsCursor(shown, exportPng(list, shown.width, shown.height));
});

test("a recording plays back turned to the turtle's heading, and one undo removes it", async ({ page }) => {
  await openTrelvo(page);
  await expect(page.locator("#SpeedButton8")).toHaveAttribute("aria-pressed", "true");
  await page.click("#SpeedButton7");
  await idle(page);
  await expect(page.locator("#SpeedButton7")).toHaveAttribute("aria-pressed", "true");
  await expect(page.locator("#SpeedButton5")).toBeDisabled();
  await expect(page.locator("#Model1")).toBeDisabled();
  await press(page, "ArrowUp", "ArrowUp", "ArrowRight", "ArrowUp");
  await page.click("#SpeedButton8");
  await idle(page);
  await expect(page.locator("#SpeedButton8")).toHaveAttribute("aria-pressed", "true");
  await expect(page.locator("#SpeedButton5")).toBeEnabled();

  await press(page, "ArrowRight");
  const before = await screen(page);
  await page.click("#SpeedButton5");
  await idle(page);
  const played = await screen(page);
  expect(Buffer.from(played.rgba).equals(Buffer.from(before.rgba))).toBe(false);
  const list = await savePicture(page, "afspillet");
  differenceIsCursor(played, exportPng(list, played.width, played.height));

  await page.click("#Button1");
  await idle(page);
  expect(Buffer.from((await screen(page)).rgba).equals(Buffer.from(before.rgba))).toBe(true);
});

test("a recording that cannot be played at 45 degrees is refused in a box closed with the keyboard", async ({ page }) => {
  await openTrelvo(page);
  await menu(page, "Model1", "Kvadratgitter45grader1");
  await page.keyboard.press("Enter");
  await idle(page);
  await page.click("#SpeedButton7");
  await press(page, "ArrowUp");
  await page.click("#SpeedButton8");
  await press(page, "ArrowRight");
  const before = await screen(page);

  await page.click("#SpeedButton5");
  const box = page.locator("#Message");
  await expect(box).toBeVisible();
  await expect(page.locator("#Message-text")).toHaveText("Båndoptagelsen kan ikke afspilles i den ønskede retning");
  await expect(box).toBeFocused();
  // The box stands over the picture as the handler left it before asking: cursor erased.
  expect(Buffer.from((await screen(page)).rgba).equals(Buffer.from(before.rgba))).toBe(false);
  await page.keyboard.press("ArrowUp");
  await page.keyboard.press("Enter");
  await expect(box).toBeHidden();
  await idle(page);
  expect(Buffer.from((await screen(page)).rgba).equals(Buffer.from(before.rgba))).toBe(true);
  // The arrows are the turtle's again.
  await press(page, "ArrowLeft");
  expect(Buffer.from((await screen(page)).rgba).equals(Buffer.from(before.rgba))).toBe(false);
});
