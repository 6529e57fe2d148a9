// For every pupil: a screen reader hears where the turtle is after each action, in the
// desktop's words; the drawing area with its fill pointer and the boxes of printing and help
// keep axe content.
import { expect, test } from "@playwright/test";
import { axeSerious, clickCanvas, centre, forgetKept, idle, menu, openTrelvo, press, screen } from "./trelvo";

test("after each action the live region tells where the turtle is, in the interface's language", async ({ page }) => {
  await openTrelvo(page);
  const status = page.locator("#PaintBox1-status");
  await expect(status).toHaveAttribute("role", "status");
  await expect(status).toHaveText("Skildpadden står på startpunktet, retning 0 grader (op), pennen nede, "
    + "stregfarve sort, 0 handlinger i billedet.");
  await press(page, "ArrowLeft", "ArrowUp", "ArrowUp", "ArrowDown");
  await expect(status).toHaveText("Skildpadden står 1 trin til venstre fra start, retning 270 grader (mod venstre), "
    + "pennen nede, stregfarve sort, 4 handlinger i billedet.");
  // A button and a click on the drawing area tell it too.
  await page.click("#Button1");
  await idle(page);
  await expect(status).toHaveText(/2 trin til venstre fra start.*3 handlinger i billedet\.$/);
  const c = centre(await screen(page));
  await clickCanvas(page, c.x + 24, c.y);
  await expect(status).toHaveText(/1 trin til højre fra start.*4 handlinger i billedet\.$/);

  await forgetKept(page);
  await openTrelvo(page, "/en/");
  await page.click("#RadioGroup1-1");
  await page.click("#ColorGrid1-9");
  await press(page, "ArrowDown");
  await expect(status).toHaveText("The turtle is 1 step down from the start, heading 0 degrees (up), pen up, "
    + "line colour red, 1 action in the picture.");
});

test("axe finds no serious fault with the fill pointer shown, the name box or the guide open", async ({ page }) => {
  await openTrelvo(page);
  const audit = async () => expect(await axeSerious(page)).toEqual([]);
  // The drawing area as a Tab stop, with the fill pointer over it.
  await page.locator("#Button2").focus();
  await page.keyboard.press("Tab");
  await press(page, "Enter");
  await expect(page.locator("#PaintBox1-pointer")).toBeVisible();
  await expect(page.locator("#PaintBox1")).toHaveAccessibleName("tegnefladen");
  await audit();
  await menu(page, "Filer1", "Udskrivbillede1");
  await expect(page.locator("#NameBox")).toBeVisible();
  await expect(page.locator("#NameBox-name")).toHaveAccessibleName(/\S/);
  await audit();
  await page.keyboard.press("Escape");
  await idle(page);
  await page.keyboard.press("F1");
  await expect(page.locator("#Guide")).toBeVisible();
  await audit();
  await page.keyboard.press("Escape");
});
