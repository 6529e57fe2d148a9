// Redo and the replay band in the page: the menu, the slider, the buttons and the keys drive
// the same calls of the core as the desktop's, and the canvas at any step is the desktop's
// export of the same picture's first steps.
import { expect, test, type Page } from "@playwright/test";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { readPng, type Picture } from "./png";
import {
  clickCanvas, differenceIsCursor, idle, menu, openTrelvo, press, ROOT, savePicture, screen,
} from "./trelvo";

const DESKTOP = process.env.TRELVO_DESKTOP ?? join(ROOT, "build", "release", "gui", "trelvo");
const count = (page: Page) => page.locator("#Replay-count");
const same = (a: Picture, b: Picture) => Buffer.compare(Buffer.from(a.rgba), Buffer.from(b.rgba)) === 0;

// The desktop's export of the picture's first k steps, at the size the page was activated
// with, cut to what the canvas shows now (the band takes the area's lowest rows).
function exportStep(file: string, k: number, size: { w: number; h: number }, shown: Picture): Picture {
  const out = `${file}.${k}.png`;
  execFileSync(DESKTOP, ["--export-png", out, "--size", `${size.w}x${size.h}`, "--step", String(k), file],
               { stdio: "pipe" });
  const full = readPng(readFileSync(out));
  const rgba = new Uint8Array(shown.width * shown.height * 4);
  for (let y = 0; y < shown.height; y++) {
    rgba.set(full.rgba.subarray(y * full.width * 4, (y * full.width + shown.width) * 4), y * shown.width * 4);
  }
  return { width: shown.width, height: shown.height, rgba };
}

// The mouse on the band's slider, as a pupil uses it. Where step k of the slider's range lies:
// the thumb's middle runs from half a thumb in at one end to half a thumb in at the other.
async function sliderAt(page: Page, k: number): Promise<{ x: number; y: number }> {
  const slider = page.locator("#Replay-slider");
  const box = (await slider.boundingBox())!;
  const max = Number(await slider.getAttribute("max"));
  const thumb = Math.min(16, box.width);
  return { x: box.x + thumb / 2 + ((box.width - thumb) * k) / Math.max(max, 1), y: box.y + box.height / 2 };
}

// A click on the slider at step k.
async function clickSlider(page: Page, k: number): Promise<void> {
  const at = await sliderAt(page, k);
  await page.mouse.click(at.x, at.y);
  await idle(page);
}

// Seven steps: lines, turns, a fill inside a square and a jump.
async function draw(page: Page): Promise<void> {
  await press(page, "ArrowUp", "ArrowRight", "ArrowUp", "ArrowRight", "ArrowUp", "ArrowRight", "ArrowUp");
  const s = await screen(page);
  const even = (v: number) => (Math.floor(v / 2) % 2 === 0 ? Math.floor(v / 2) : Math.floor(v / 2) + 1);
  await page.click("#ColorGrid2-9");
  await clickCanvas(page, even(s.width) + 6, even(s.height) - 6, "right");
  await clickCanvas(page, even(s.width) - 48, even(s.height) + 48);
}

test("Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z and the menu's Gentag take back and bring back", async ({ page }) => {
  await openTrelvo(page);
  await draw(page);
  const whole = await screen(page);
  await press(page, "Control+z");
  const one = await screen(page);
  await press(page, "Control+z", "Control+z", "Control+y", "Control+y");
  expect(same(await screen(page), one)).toBe(true);
  await press(page, "Control+Shift+Z");
  expect(same(await screen(page), whole)).toBe(true);
  await press(page, "Control+z");
  await menu(page, "Rediger1", "Gentag1");
  await idle(page);
  expect(same(await screen(page), whole)).toBe(true);
  // A new action forgets what could be brought back.
  await press(page, "Control+z", "ArrowDown", "Control+y");
  expect(same(await screen(page), whole)).toBe(false);
});

test("the band's slider, buttons and keys walk the steps, each the desktop's export of them", async ({ page }) => {
  // Each position is compared pixel for pixel with a run of the desktop program.
  test.setTimeout(180_000);
  await openTrelvo(page);
  await draw(page);
  const file = await savePicture(page, "replay.tb1");
  const size = { w: (await screen(page)).width, h: (await screen(page)).height };
  const whole = await screen(page);

  await menu(page, "Rediger1", "Seetegningenblivetil1");
  await idle(page);
  await expect(page.locator("#Replay")).toBeVisible();
  await expect(page.locator("#Replay-play")).toBeFocused();
  await expect(page.locator("#SpeedButton1")).toBeDisabled();
  await expect(page.locator("#Replay-slider")).toHaveAttribute("max", "9");
  for (const id of ["Replay-slider", "Replay-back", "Replay-forward", "Replay-play", "Replay-speed",
                    "Replay-continue", "Replay-close"]) {
    await expect(page.locator(`#${id}`)).toHaveAccessibleName(/\S/);
  }
  // It plays by itself from step 0; moving the slider pauses it.
  await expect(count(page)).toHaveText(/^trin [1-9] af 9$/, { timeout: 5000 });
  for (const k of [0, 6, 9, 2]) {
    await clickSlider(page, k);
    await expect(count(page)).toHaveText(`trin ${k} af 9`);
    await expect(page.locator("#Replay-play")).toHaveText("Afspil");
    const shown = await screen(page);
    differenceIsCursor(shown, exportStep(file, k, size, shown));
  }

  // The thumb follows the mouse while it is dragged, and stays where it is let go; the press
  // leaves the keys where they were, so the arrows still step the band.
  const from = await sliderAt(page, 2), to = await sliderAt(page, 7);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move((from.x + to.x) / 2, from.y, { steps: 5 });
  await expect(count(page)).toHaveText(/^trin [3-6] af 9$/);
  await page.mouse.move(to.x, to.y, { steps: 5 });
  await expect(count(page)).toHaveText("trin 7 af 9");
  await page.mouse.up();
  await idle(page);
  await expect(page.locator("#Replay-slider")).toHaveValue("7");
  await expect(page.locator("#Replay-slider")).not.toBeFocused();
  await press(page, "ArrowLeft");
  await expect(count(page)).toHaveText("trin 6 af 9");
  await clickSlider(page, 2);

  await page.click("#Replay-back");
  await idle(page);
  await expect(count(page)).toHaveText("trin 1 af 9");
  await page.click("#Replay-forward");
  await page.click("#Replay-forward");
  await idle(page);
  await expect(count(page)).toHaveText("trin 3 af 9");
  await expect(page.locator("#Replay-slider")).toHaveValue("3");
  for (const [key, text] of [["Home", "trin 0 af 9"], ["ArrowRight", "trin 1 af 9"], ["End", "trin 9 af 9"],
                             ["ArrowLeft", "trin 8 af 9"]] as const) {
    await press(page, key);
    await expect(count(page), key).toHaveText(text);
  }
  // Each position is spoken: the step shown and where the turtle stood then.
  await expect(page.locator("#PaintBox1-status")).toHaveText(/^trin 8 af 9: .+\. Skildpadden står /);
  await press(page, " ");
  await expect(page.locator("#Replay-play")).toHaveText("Pause");
  await expect(count(page)).toHaveText("trin 9 af 9", { timeout: 5000 });
  await expect(page.locator("#PaintBox1-status")).toHaveText(/^trin 9 af 9: .+\. Skildpadden står /);
  await expect(page.locator("#Replay-play")).toHaveText("Afspil");

  // Continue from step 4: the rest comes back with Gentag, one step at a time.
  await clickSlider(page, 4);
  await page.click("#Replay-continue");
  await idle(page);
  await expect(page.locator("#Replay")).toBeHidden();
  await expect(page.locator("#SpeedButton1")).toBeEnabled();
  for (let i = 0; i < 5; i++) await press(page, "Control+y");
  expect(same(await screen(page), whole)).toBe(true);

  // Escape puts everything back as it was.
  await menu(page, "Rediger1", "Seetegningenblivetil1");
  await idle(page);
  await clickSlider(page, 3);
  await expect(count(page)).toHaveText("trin 3 af 9");
  await press(page, "Escape");
  await expect(page.locator("#Replay")).toBeHidden();
  expect(same(await screen(page), whole)).toBe(true);
});

test("the English page names redo and the band in English", async ({ page }) => {
  await openTrelvo(page, "/en/");
  await press(page, "ArrowUp");
  await expect(page.locator("#Gentag1")).toHaveText("Redo");
  await expect(page.locator("#Seetegningenblivetil1")).toHaveText("Watch it being drawn");
  await menu(page, "Rediger1", "Seetegningenblivetil1");
  await idle(page);
  await expect(page.locator("#Replay-close")).toHaveText("Close");
  await expect(page.locator("#Replay-continue")).toHaveText("Continue from here");
  await expect(page.locator("#Replay-back")).toHaveAccessibleName("step back");
  await clickSlider(page, 1);
  await expect(count(page)).toHaveText("step 1 of 1");
  await page.click("#Replay-close");
  await expect(page.locator("#Replay")).toBeHidden();
});
