// For every pupil: a screen reader hears what each action did and where the turtle is, in the
// desktop's words; the drawing area with its fill pointer and the boxes of printing and help
// keep axe content.
import { expect, test } from "@playwright/test";
import { axeSerious, clickCanvas, centre, forgetKept, idle, menu, openTrelvo, press, screen } from "./trelvo";

test("after each action the live region says what it did, in the core's words; the drawing area tells where the turtle is", async ({ page }) => {
  await openTrelvo(page);
  const status = page.locator("#PaintBox1-status");
  const canvas = page.locator("#PaintBox1");
  await expect(status).toHaveAttribute("role", "status");
  // Orca leaves its browse mode on the drawing area, so the arrows reach the turtle.
  await expect(canvas).toHaveRole("application");
  await expect(canvas).toHaveAccessibleDescription("Skildpadden står på startpunktet, retning 0 grader (op), pennen nede, "
    + "stregfarve sort, 0 handlinger i billedet.");
  await press(page, "ArrowLeft", "ArrowUp", "ArrowUp", "ArrowDown");
  await expect(status).toHaveText("Et trin tilbage, sort streg. "
    + "Skildpadden står 1 trin til venstre fra start, retning 270 grader (mod venstre).");
  await expect(canvas).toHaveAccessibleDescription("Skildpadden står 1 trin til venstre fra start, retning 270 grader "
    + "(mod venstre), pennen nede, stregfarve sort, 4 handlinger i billedet.");
  // A button, a click on the drawing area and Ctrl+I tell it too.
  await page.click("#Button1");
  await idle(page);
  await expect(status).toHaveText("Fortrudt: det sidste trin. "
    + "Skildpadden står 2 trin til venstre fra start, retning 270 grader (mod venstre).");
  const c = centre(await screen(page));
  await clickCanvas(page, c.x + 24, c.y);
  await expect(status).toHaveText(/^Et hop til 1 trin til højre fra start\. Skildpadden står 1 trin til højre fra start/);
  await expect(canvas).toHaveAccessibleDescription(/1 trin til højre fra start.*4 handlinger i billedet\.$/);
  // The click left the arrows with the turtle.
  await expect(canvas).toBeFocused();
  await press(page, "Control+i");
  await expect(status).toHaveText("Billedet har 1 sti. Sti 1: en sort sti på 2 trin: venstre 2. "
    + "Skildpadden står 1 trin til højre fra start, retning 270 grader (mod venstre).");

  // The same sentence twice running is spoken twice: the live region's text still changes.
  await clickCanvas(page, c.x + 100, c.y + 100, "right");
  await expect(status).toHaveText(/^Fyldt med sort uden for alle figurer: udfyldningen løb ud i hele billedet\.$/);
  const said: string[] = [];
  for (let i = 0; i < 3; i++) {
    const before = await status.textContent();
    await clickCanvas(page, c.x + 100, c.y + 100, "right");
    await expect.poll(() => status.textContent()).not.toBe(before);
    said.push((await status.textContent()) ?? "");
  }
  expect(said.map((t) => t.trim())).toEqual(Array(3).fill("Intet ændret: området er allerede sort."));

  await forgetKept(page);
  await openTrelvo(page, "/en/");
  await page.click("#RadioGroup1-1");
  await page.click("#ColorGrid1-9");
  await press(page, "ArrowDown");
  await expect(status).toHaveText("A step back, pen up. The turtle is 1 step down from the start, heading 0 degrees (up).");
  await expect(canvas).toHaveAccessibleDescription("The turtle is 1 step down from the start, heading 0 degrees (up), "
    + "pen up, line colour red, 1 action in the picture.");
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
