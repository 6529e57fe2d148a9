// What the page may do in each state, by the core's one table: a picture of the class's
// opened over unsaved work is only watched and asks before it replaces the drawing, closing
// the replay brings the drawing back, a recording refuses the gallery and every load (and says
// so), and keys pressed in the gallery never drive the replay band behind it.
import { expect, test, type Page } from "@playwright/test";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { idle, menu, openTrelvo, press, SCRATCH } from "./trelvo";

const CLASS = join(SCRATCH, "klassen-kommandoer");
const about = (page: Page) => page.locator("#PaintBox1-about");
const said = (page: Page) => page.locator("#PaintBox1-status");

test.beforeAll(() => {
  rmSync(CLASS, { recursive: true, force: true });
  mkdirSync(CLASS, { recursive: true });
  const lines = ["2", "24"];
  for (let i = 0; i < 5; i++) lines.push("1", "255", "1", "1", String(24 * i), "0", String(24 * (i + 1)), "0", "0", "0");
  writeFileSync(join(CLASS, "Bo.tb2"), lines.join("\r\n") + "\r\n");
});

test.beforeEach(async ({ page }) => {
  await page.addInitScript(() => {
    Object.defineProperty(window, "showDirectoryPicker", { value: undefined, configurable: true });
  });
});

async function openBo(page: Page): Promise<void> {
  await menu(page, "Filer1", "Klassenstegninger1");
  await expect(page.locator("#Gallery")).toBeVisible();
  await page.locator("#Gallery-input").setInputFiles(CLASS);
  await expect(page.locator("#Gallery .tile")).toHaveCount(1);
  await idle(page);
  await page.locator("#Gallery .tile").first().dblclick();
  await idle(page);
  await expect(page.locator("#Gallery")).toBeHidden();
}

test("a tile over unsaved work is watched; the drawing comes back; continuing asks first", async ({ page }) => {
  await openTrelvo(page);
  await page.locator("#PaintBox1").focus();
  await press(page, "ArrowUp", "ArrowRight", "ArrowUp", "ArrowUp");
  await expect(about(page)).toContainText("4 handlinger");

  await openBo(page);
  // Watched: no question, the band shows Bo's five steps over the pupil's drawing.
  await expect(page.locator("#Confirm")).toBeHidden();
  await expect(page.locator("#Replay")).toBeVisible();
  await expect(about(page)).toContainText("5 handlinger");
  await page.click("#Replay-close");
  await idle(page);
  await expect(page.locator("#Replay")).toBeHidden();
  await expect(about(page)).toContainText("4 handlinger");
  // The lattice is still the pupil's, and the arrows reach the turtle again.
  await expect(page.locator("#Kvadratgitter90grader1")).toHaveAttribute("aria-checked", "true");
  await expect(page.locator("#PaintBox1")).toBeFocused();
  await press(page, "ArrowUp");
  await expect(about(page)).toContainText("5 handlinger");
  await page.keyboard.press("Control+z");
  await idle(page);

  // Continuing from Bo's picture replaces the drawing: asked first; No leaves both.
  await openBo(page);
  await page.click("#Replay-continue");
  await expect(page.locator("#Confirm")).toBeVisible();
  await expect(page.locator("#Confirm-text")).toHaveText("Tegningen er ikke gemt. Ønsker du at slette den og hente en anden?");
  await page.click("#Confirm-no");
  await idle(page);
  await expect(page.locator("#Replay")).toBeVisible();
  await page.click("#Replay-close");
  await idle(page);
  await expect(about(page)).toContainText("4 handlinger");

  // Yes, then the lattice: nothing else would go with it (no recording), so no second question.
  await openBo(page);
  await page.keyboard.press("End");
  await page.click("#Replay-continue");
  await page.click("#Confirm-yes");
  await idle(page);
  await expect(page.locator("#Confirm")).toBeHidden();
  await expect(page.locator("#Replay")).toBeHidden();
  await expect(about(page)).toContainText("5 handlinger");
  await expect(page.locator("#Kvadratgitter45grader1")).toHaveAttribute("aria-checked", "true");
});

test("while recording the gallery and every load are refused, and said", async ({ page }) => {
  await openTrelvo(page);
  await page.click("#SpeedButton7");
  await idle(page);
  await page.click("#Filer1");
  for (const id of ["Klassenstegninger1", "Hentbillede1", "Gem1"]) await expect(page.locator(`#${id}`)).toBeDisabled();
  await page.keyboard.press("Escape");
  // Ctrl+O reaches the core, which refuses it in words rather than in silence.
  await page.locator("#PaintBox1").focus();
  await page.keyboard.press("Control+o");
  await idle(page);
  await expect(said(page)).toHaveText("Ikke mens der optages.");
  await expect(page.locator("#OpenFile")).toBeHidden();
  await page.click("#SpeedButton8");
  await idle(page);
  await page.click("#Filer1");
  await expect(page.locator("#Klassenstegninger1")).toBeEnabled();
});

test("keys pressed in the gallery never drive the replay band behind it", async ({ page }) => {
  await openTrelvo(page);
  await page.locator("#PaintBox1").focus();
  await press(page, "ArrowUp", "ArrowUp", "ArrowUp");
  await menu(page, "Rediger1", "Seetegningenblivetil1");
  await idle(page);
  await page.click("#Replay-play");  // paused at a step
  await idle(page);
  const before = await page.locator("#Replay-count").textContent();
  await menu(page, "Filer1", "Klassenstegninger1");
  await expect(page.locator("#Gallery")).toBeVisible();
  for (const key of ["Home", "End", "Space"]) await page.keyboard.press(key);
  await page.keyboard.press("Escape");
  await idle(page);
  await expect(page.locator("#Gallery")).toBeHidden();
  await expect(page.locator("#Replay")).toBeVisible();
  await expect(page.locator("#Replay-count")).toHaveText(before ?? "");
});
