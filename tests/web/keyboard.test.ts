// The keyboard as on the desktop: a colour grid and a radio group are one stop for Tab each;
// reached by Tab, the arrows move their choice; after a click the arrows are the turtle's;
// F10 and Alt give them to the menu bar; the drawing area reached by Tab gives the right click
// to the keyboard.
import { expect, test, type Locator, type Page } from "@playwright/test";
import { readPng } from "./png";
import {
  centre, clickCanvas, differenceIsCursor, exportPng, forgetKept, idle, openTrelvo, pixel, press, savePicture, screen,
} from "./trelvo";

const focused = (page: Page) => page.evaluate(() => document.activeElement?.id ?? "");
// What the last action did, spoken; and where the turtle is, read with the drawing area.
const status = (page: Page) => page.locator("#PaintBox1-status");
const drawing = (page: Page) => page.locator("#PaintBox1");
const START = "Skildpadden står på startpunktet, retning 0 grader (op), pennen nede, "
  + "stregfarve sort, 0 handlinger i billedet.";

type Rgb = [number, number, number];

// Contrast of two colours by their relative luminance, as the accessibility guidelines count it.
function contrast(a: Rgb, b: Rgb): number {
  const lum = (c: Rgb) => c.reduce((sum, v, i) => {
    const s = v / 255;
    return sum + [0.2126, 0.7152, 0.0722][i] * (s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4);
  }, 0);
  const [hi, lo] = [lum(a), lum(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

// What the screen shows round an element, up to MARGIN pixels out on every side (density 1)
// and within the window: the colour at a point given from the element's top left corner, or
// null beyond the window's edge; and a row of the element's own pixels as bytes.
const MARGIN = 8;
interface Shot { (x: number, y: number): Rgb | null; row(y: number, width: number): Uint8Array }
async function shot(page: Page, element: Locator): Promise<Shot> {
  const box = (await element.boundingBox())!;
  const view = page.viewportSize()!;
  const [bx, by] = [Math.round(box.x), Math.round(box.y)];
  const [x0, y0] = [Math.max(0, bx - MARGIN), Math.max(0, by - MARGIN)];
  const x1 = Math.min(view.width, bx + Math.round(box.width) + MARGIN);
  const y1 = Math.min(view.height, by + Math.round(box.height) + MARGIN);
  const p = readPng(await page.screenshot({ clip: { x: x0, y: y0, width: x1 - x0, height: y1 - y0 } }));
  const at = (x: number, y: number): Rgb | null => {
    const [px, py] = [bx + x - x0, by + y - y0];
    if (px < 0 || py < 0 || px >= p.width || py >= p.height) return null;
    const i = (py * p.width + px) * 4;
    return [p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]];
  };
  const start = (y: number) => ((by + y - y0) * p.width + bx - x0) * 4;
  return Object.assign(at, { row: (y: number, width: number) => p.rgba.subarray(start(y), start(y) + width * 4) });
}

// The focus mark round an element, from a shot without the focus and one with it, along a
// line out from the middle of each side: nothing inside the element changes; on each side the
// mark, from the element's edge out, is at least 2 pixels wide and lies in bands of one
// colour. A band at least 2 pixels wide stands out 3:1 against each of the element's two
// outermost pixels (a frame and the colour within it, where the element has a frame), and one
// against the colour just beyond the mark (where the window does not end first). Gives each
// side's mark, the colours from the inside out, a pixel each.
async function focusMark(element: Locator, before: Shot, after: Shot): Promise<string[][]> {
  const box = (await element.boundingBox())!;
  const [w, h] = [Math.round(box.width), Math.round(box.height)];
  const key = (c: Rgb | null) => (c ? c.join(",") : "none");
  const changed: number[] = [];
  for (let y = 0; y < h; y++) if (Buffer.compare(after.row(y, w), before.row(y, w)) !== 0) changed.push(y);
  expect(changed, "rows changed inside").toEqual([]);
  // Points at distance d out from the edge (0: the element's own outermost pixel), each side.
  const sides: ((d: number) => [number, number])[] = [
    (d) => [w >> 1, -d], (d) => [w - 1 + d, h >> 1], (d) => [w >> 1, h - 1 + d], (d) => [-d, h >> 1],
  ];
  return sides.map((at) => {
    const [was, is] = [(d: number) => before(...at(d)), (d: number) => after(...at(d))];
    let end = 0;
    for (let d = 1; d < MARGIN && is(d); d++) if (key(is(d)) !== key(was(d))) end = d;
    const mark: Rgb[] = [];
    for (let d = 1; d <= end; d++) mark.push(is(d)!);
    const bands: { colour: Rgb; width: number }[] = [];
    for (const c of mark) {
      if (bands.length && key(bands[bands.length - 1].colour) === key(c)) bands[bands.length - 1].width++;
      else bands.push({ colour: c, width: 1 });
    }
    const stands = (against: Rgb) => bands.some((b) => b.width >= 2 && contrast(b.colour, against) >= 3);
    const beyond = is(end + 1);
    const said = `mark ${mark.map(key).join(" ")}`;
    expect(mark.length, said).toBeGreaterThanOrEqual(2);
    for (const inside of [is(0)!, is(-1)!]) expect(stands(inside), `${said} against ${key(inside)} inside`).toBe(true);
    if (beyond) expect(stands(beyond), `${said} against ${key(beyond)} beyond`).toBe(true);
    return mark.map(key);
  });
}

test("Tab reaches every control once, in reading order, and comes back to the chosen item", async ({ page }) => {
  await openTrelvo(page);
  const order: string[] = [];
  for (let i = 0; i < 22; i++) {
    await page.keyboard.press("Tab");
    order.push(await focused(page));
  }
  expect(order.slice(0, 21)).toEqual([
    "Filer1", "Rediger1", "Model1", "Hjlp1",
    "RadioGroup3-0", "RadioGroup2-0", "ColorGrid1-0", "ColorGrid2-0", "Fyldtilstand",
    "SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "RadioGroup1-0",
    "SpeedButton7", "SpeedButton8", "SpeedButton5", "SpeedButton6", "Button1", "Button2",
    "PaintBox1",
  ]);
  // After the drawing area the focus leaves the window's controls.
  expect(order[21]).not.toMatch(/^(ColorGrid|RadioGroup|SpeedButton|Button|PaintBox)/);

  // Choices made with the mouse move the stops along with them.
  await page.click("#RadioGroup2-1");
  await page.click("#ColorGrid1-9");
  await idle(page);
  await page.locator("#RadioGroup3-0").focus();
  await page.keyboard.press("Tab");
  expect(await focused(page)).toBe("RadioGroup2-1");
  await page.keyboard.press("Tab");
  expect(await focused(page)).toBe("ColorGrid1-9");
  await page.keyboard.press("Shift+Tab");
  expect(await focused(page)).toBe("RadioGroup2-1");
});

test("arrows after Tab into a grid change its colour, which the next step and fill take", async ({ page }) => {
  await openTrelvo(page);
  const c = centre(await screen(page));
  await page.locator("#RadioGroup2-0").focus();
  await page.keyboard.press("Tab");
  const grid = (n: number, cell: number) => page.locator(`#ColorGrid${n}-${cell}`);
  // Walks the 4 x 4 cells and stops at the edges, the focus along with the choice.
  for (const [key, cell] of [
    ["ArrowLeft", 0], ["ArrowUp", 0], ["ArrowDown", 4], ["ArrowDown", 8], ["ArrowRight", 9],
    ["ArrowUp", 5], ["ArrowLeft", 4], ["ArrowLeft", 3], ["End", 15], ["ArrowRight", 15],
    ["ArrowDown", 15], ["Home", 0], ["ArrowDown", 4], ["ArrowDown", 8], ["ArrowRight", 9],
  ] as const) {
    await press(page, key);
    await expect(grid(1, cell), `${key} to cell ${cell}`).toHaveAttribute("aria-checked", "true");
    await expect(grid(1, cell)).toBeFocused();
  }
  // The focused cell's mark, round a dark cell and a light one, in a corner and inside the
  // grid: the chosen cell keeps its own colour and the picture its pixels.
  const picture = await screen(page);
  for (const [key, cell, colour] of [["Home", 0, "0,0,0"], ["End", 15, "255,255,255"], ["ArrowUp", 11, "255,255,0"],
                                     ["ArrowLeft", 10, "0,255,0"], ["ArrowLeft", 9, "255,0,0"]] as const) {
    await press(page, key);
    await expect(grid(1, cell)).toBeFocused();
    await page.keyboard.press("Tab");
    await expect(grid(2, 0)).toBeFocused();
    const before = await shot(page, grid(1, cell));
    await page.keyboard.press("Shift+Tab");
    await expect(grid(1, cell)).toBeFocused();
    // The same ring on every side, not cut off by the grid's edge.
    const marks = await focusMark(grid(1, cell), before, await shot(page, grid(1, cell)));
    for (const m of marks) expect(m, `cell ${cell}`).toEqual(marks[0]);
    expect(before(1, 1)!.join(","), `cell ${cell}`).toBe(colour);
  }
  expect((await screen(page)).rgba).toEqual(picture.rgba);
  // The grid keeps its name; the chosen cell is named by its colour, in the core's words.
  await expect(page.locator("#ColorGrid1")).toHaveAccessibleName("Spor");
  await expect(grid(1, 9)).toHaveAccessibleName("rød");
  await expect(page.locator("#ColorGrid1 [aria-checked=true]")).toHaveCount(1);
  await expect(drawing(page)).toHaveAccessibleDescription(/^Skildpadden står på startpunktet, retning 0 grader \(op\).*stregfarve rød, 0 handlinger/);

  await page.keyboard.press("Tab");
  await press(page, "ArrowDown", "ArrowDown", "ArrowDown");
  await expect(grid(2, 12)).toHaveAttribute("aria-checked", "true");
  await expect(grid(2, 12)).toHaveAccessibleName("blå");

  // A click gives the arrows back to the turtle, which now draws in red; the fill is blue.
  await page.click("#Label1");
  await press(page, "ArrowUp", "ArrowUp");
  await clickCanvas(page, c.x + 50, c.y + 50, "right");
  const shown = await screen(page);
  expect(pixel(shown, c.x, c.y - 30)).toEqual([255, 0, 0]);
  expect(pixel(shown, c.x + 50, c.y + 50)).toEqual([0, 0, 255]);
  await expect(grid(1, 9)).toHaveAttribute("aria-checked", "true");
  await expect(grid(2, 12)).toHaveAttribute("aria-checked", "true");

  await openTrelvo(page, "/en/");
  await expect(page.locator("#ColorGrid1-9")).toHaveAccessibleName("red");
});

test("arrows after Tab into a radio group move its choice round; after a click they steer the turtle", async ({ page }) => {
  await openTrelvo(page);
  await page.locator("#RadioGroup3-0").focus();
  await page.keyboard.press("Tab");
  for (const [key, item] of [["ArrowDown", 1], ["ArrowDown", 0], ["ArrowUp", 1], ["ArrowRight", 0], ["ArrowLeft", 1]] as const) {
    await press(page, key);
    await expect(page.locator(`#RadioGroup2-${item}`), `${key} to item ${item}`).toBeChecked();
    await expect(page.locator(`#RadioGroup2-${item}`)).toBeFocused();
  }
  await expect(drawing(page)).toHaveAccessibleDescription(START);
  // The thick line is in force: the next step draws it.
  await page.click("#Label2");
  const c = centre(await screen(page));
  await press(page, "ArrowUp");
  const thick = await screen(page);
  expect([pixel(thick, c.x - 1, c.y - 12), pixel(thick, c.x + 1, c.y - 12)]).toContainEqual([0, 0, 0]);

  for (const tabbedFirst of [false, true]) {
    await forgetKept(page);
    await openTrelvo(page);
    if (tabbedFirst) {
      await page.locator("#SpeedButton4").focus();
      await page.keyboard.press("Tab");
      expect(await focused(page)).toBe("RadioGroup1-0");
    }
    await page.click("#RadioGroup1-1");
    await idle(page);
    // The focus went along with the choice, so Tab leaves the group.
    if (tabbedFirst) await expect(page.locator("#RadioGroup1-1")).toBeFocused();
    await press(page, "ArrowUp");
    await expect(status(page)).toHaveText("Et trin frem, pennen oppe. Skildpadden står 1 trin op fra start, retning 0 grader (op).");
    await expect(drawing(page)).toHaveAccessibleDescription(/^Skildpadden står 1 trin op fra start, retning 0 grader \(op\), pennen oppe/);
    await expect(page.locator("#RadioGroup1-1")).toBeChecked();
    if (tabbedFirst) {
      await page.keyboard.press("Tab");
      expect(await focused(page)).toBe("SpeedButton7");
    }
  }
});

test("F10 and Alt open the menu bar, which then walks its menus with the arrows", async ({ page }) => {
  for (const opener of ["F10", "Alt"]) {
    await forgetKept(page);
    await openTrelvo(page);
    await page.keyboard.press(opener);
    await expect(page.locator("#Filer1-menu"), opener).toBeVisible();
    await expect(page.locator("#Gem1")).toBeFocused();
    await page.keyboard.press("ArrowDown");
    await expect(page.locator("#Gemoptagelse1")).toBeFocused();
    await page.keyboard.press("ArrowRight");
    await expect(page.locator("#Rediger1-menu")).toBeVisible();
    await expect(page.locator("#Filer1-menu")).toBeHidden();
    await page.keyboard.press("ArrowLeft");
    await expect(page.locator("#Filer1-menu")).toBeVisible();
    await page.keyboard.press("Escape");
    await expect(page.locator("#Filer1-menu")).toBeHidden();
    await idle(page);
    await expect(drawing(page)).toHaveAccessibleDescription(START);
    // Closed again, the arrows are the turtle's.
    await press(page, "ArrowRight");
    await expect(status(page)).toHaveText(/^En drejning til højre på 90 grader\. .*retning 90 grader/);
  }
  // An Alt that went with another key is a chord, not the menu key.
  await page.keyboard.down("Alt");
  await page.keyboard.press("z");
  await page.keyboard.up("Alt");
  await expect(page.locator("#Filer1-menu")).toBeHidden();
});

test("on the drawing area reached by Tab, Enter, the arrows and Enter fill a cell as the desktop does", async ({ page }) => {
  await openTrelvo(page);
  const canvas = page.locator("#PaintBox1");
  const mark = page.locator("#PaintBox1-pointer");
  const before = await screen(page);
  const c = centre(before);
  await page.click("#ColorGrid2-9");
  await page.locator("#Button2").focus();
  const panel = page.locator("#PaintBox1-area");
  const unfocused = await shot(page, panel);
  await page.keyboard.press("Tab");
  await expect(canvas).toBeFocused();
  // The focus shows on the panel's edge round the picture, never on its pixels, on the screen
  // as in the canvas.
  await expect(page.locator("#Panel2")).toHaveClass(/\bfocused\b/);
  await focusMark(panel, unfocused, await shot(page, panel));
  expect((await screen(page)).rgba).toEqual(before.rgba);

  // Without the pointer the arrows steer the turtle: a square up and to the right.
  await press(page, "ArrowUp", "ArrowRight", "ArrowUp", "ArrowRight", "ArrowUp", "ArrowRight", "ArrowUp");
  await expect(status(page)).toHaveText("Et trin frem, sort streg. Skildpadden står på startpunktet, retning 270 grader (mod venstre).");
  await expect(drawing(page)).toHaveAccessibleDescription(/^Skildpadden står på startpunktet, retning 270 grader.*, 7 handlinger i billedet\.$/);
  const square = await screen(page);
  await press(page, "Enter");
  await expect(status(page)).toHaveText("Fyldmarkør på startpunktet; Enter fylder med rød.");
  await expect(drawing(page)).toHaveAccessibleDescription(/ Fyldmarkøren står på startpunktet; Enter fylder med rød, Escape afslutter\.$/);
  await press(page, "ArrowUp", "ArrowRight");
  await expect(status(page)).toHaveText(/^Fyldmarkør 0,5 trin til højre og 0,5 trin op fra start; Enter fylder med rød\.$/);
  await expect(drawing(page)).toHaveAccessibleDescription(/^Skildpadden står på startpunktet, retning 270 grader.* Fyldmarkøren står /);
  // The pointer lies over the canvas, half a step up and right of the turtle, never in it.
  expect((await screen(page)).rgba).toEqual(square.rgba);
  await expect(mark).toBeVisible();
  const area = (await canvas.boundingBox())!;
  const ring = (await mark.boundingBox())!;
  expect([ring.x + ring.width / 2 - area.x, ring.y + ring.height / 2 - area.y]).toEqual([c.x + 12.5, c.y - 11.5]);

  await press(page, "Enter");
  const filled = await screen(page);
  expect(pixel(filled, c.x + 12, c.y - 12)).toEqual([255, 0, 0]);
  expect(pixel(filled, c.x - 12, c.y - 12)).toEqual([255, 255, 255]);
  await expect(status(page)).toHaveText("Fyldt med rød inden i et kvadrat med sider på 1 trin.");
  await expect(drawing(page)).toHaveAccessibleDescription(/8 handlinger i billedet\. Fyldmarkøren står /);
  differenceIsCursor(filled, exportPng(await savePicture(page, "fyldt-med-tasterne"), filled.width, filled.height));
  // The menu's click took the pointer away; Tab brings the keyboard back to the area.
  await expect(mark).toBeHidden();

  await page.locator("#Button2").focus();
  await page.keyboard.press("Tab");
  await press(page, "Enter", "ArrowDown");
  await expect(drawing(page)).toHaveAccessibleDescription(/Fyldmarkøren står /);
  await press(page, "Escape");
  await expect(mark).toBeHidden();
  await expect(status(page)).toHaveText("Fyldmarkøren er væk; pilene flytter skildpadden.");
  await expect(drawing(page)).toHaveAccessibleDescription(/i billedet\.$/);
  await press(page, "ArrowUp");
  await expect(status(page)).toHaveText(/^Et trin frem, sort streg\. Skildpadden står 1 trin til venstre fra start, retning 270 grader/);

  // A click elsewhere takes the pointer away and gives the arrows back to the turtle, also
  // where the focus stays on the area.
  await press(page, "Enter");
  await expect(mark).toBeVisible();
  await page.click("#SpeedButton4");
  await idle(page);
  await expect(mark).toBeHidden();
  await press(page, "ArrowUp", "Enter");
  await expect(drawing(page)).toHaveAccessibleDescription(/^Skildpadden står 1 trin til venstre og 1 trin op fra start, retning 0 grader \(op\).*i billedet\.$/);
  await expect(mark).toBeHidden();
  await page.keyboard.press("Shift+Tab");
  await expect(page.locator("#Panel2")).not.toHaveClass(/\bfocused\b/);
});
