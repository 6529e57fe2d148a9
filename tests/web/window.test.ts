// The window's controls: their names, the texts, the focus rules and touch.
import { expect, test } from "@playwright/test";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { axeSerious, centre, clickCanvas, idle, openTrelvo, pixel, press, ROOT, screen } from "./trelvo";

const CONTROLS = [
  "SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5", "SpeedButton6",
  "SpeedButton7", "SpeedButton8", "Button1", "Button2",
  "RadioGroup1-0", "RadioGroup1-1", "RadioGroup2-0", "RadioGroup2-1", "RadioGroup3-0", "RadioGroup3-1",
  "ColorGrid1-0", "ColorGrid1-15", "ColorGrid2-0", "ColorGrid2-15",
  "Filer1", "Rediger1", "Model1", "Hjlp1",
];
const ITEMS = [
  "Gem1", "Gemoptagelse1", "Hentbillede1", "Gembillede1", "Udskrivbillede1", "Afslut1",
  "Kopierbilledetilklippebord1", "Kvadratgitter90grader1", "Kvadratgitter45grader1",
  "Isometriskgitter1", "Vejledning1",
];

test("every control carries its component name and an accessible name", async ({ page }) => {
  await openTrelvo(page);
  for (const id of CONTROLS) await expect(page.locator(`#${id}`)).toHaveAccessibleName(/\S/);
  for (const id of ITEMS) await expect(page.locator(`#${id}`)).toHaveCount(1);
  for (const id of ["RadioGroup1", "RadioGroup2", "RadioGroup3", "Panel1", "Panel2", "Panel3", "Panel4",
                    "Label1", "Label2", "Label3", "MainMenu1"]) {
    await expect(page.locator(`#${id}`)).toHaveCount(1);
  }
  await expect(page.locator("#ColorGrid1 [role=radio]")).toHaveCount(16);
  await expect(page.locator("canvas#PaintBox1")).toHaveCount(1);
  // The activation chooses cell 0 of the line colours although the layout shows cell 7.
  await expect(page.locator("#ColorGrid1-0")).toHaveAttribute("aria-checked", "true");
  await expect(page.locator("#ColorGrid1-0")).toHaveText("FG");
});

test("the English page takes its texts from the file beside it, and its boxes answer Yes or No", async ({ page }) => {
  await openTrelvo(page, "/en/");
  await expect(page).toHaveTitle("Trelvo      ver 2.04      Hallumsen");
  await expect(page.locator("#Filer1")).toHaveText("File");
  await expect(page.locator("#Button1")).toHaveText("Undo");
  // The Help menu is no text of the file; it follows the interface's language all the same.
  await expect(page.locator("#Hjlp1")).toHaveText("Help");
  await expect(page.locator("#Vejledning1")).toHaveText("Guide");
  await page.click("#Button2");
  await expect(page.locator("#Confirm-text")).toHaveText("Do you want to delete the picture?");
  await expect(page.locator("#Confirm-yes")).toHaveText("Yes");
  await expect(page.locator("#Confirm-no")).toHaveText("No");
  await page.keyboard.press("n");
  await expect(page.locator("#Confirm")).toBeHidden();
});

test("on the English page no control's name, hint or question is Danish", async ({ page }) => {
  await openTrelvo(page, "/en/");
  const danish = /[æøå]|\b(frem|bak|drej|optagelse|fortryd|slet|vælg|farve|gitter|streg|tegneflade|tegnefladen|kravl|flyv|filer|rediger|vejledning|gem|hent|luk|annuller|indhold|navn|filnavn|spor|fyld|tryk|ja|nej|uden)\b/i;
  // Every name, hint and caption in the page, the boxes not yet opened included.
  const words = () => page.evaluate(() => {
    const found: string[] = [];
    const look = (root: ParentNode) => {
      for (const el of root.querySelectorAll<HTMLElement>("*")) {
        for (const a of ["title", "aria-label", "alt", "placeholder"]) {
          const v = el.getAttribute(a);
          if (v) found.push(`${el.id || el.tagName} ${a}: ${v}`);
        }
        if (el.matches("button, label, a, [role=menuitem], .label, .caption, .ending")) {
          found.push(`${el.id || el.tagName}: ${el.textContent?.trim()}`);
        }
        if (el instanceof HTMLTemplateElement) look(el.content);
      }
    };
    look(document);
    return found;
  });
  expect((await words()).filter((w) => danish.test(w.slice(w.indexOf(":") + 1)))).toEqual([]);
  for (const id of ["SpeedButton1", "SpeedButton3", "SpeedButton7", "SpeedButton5"]) {
    await expect(page.locator(`#${id}`)).toHaveAccessibleName(/^[a-z ]+$/);
  }
  await expect(page.locator("#SpeedButton1")).toHaveAttribute("title", "forward");
  await expect(page.locator("#Button2")).toHaveAttribute("title", "delete the whole drawing");
  await expect(page.locator("#RadioGroup1")).toHaveAccessibleName("crawl or fly");

  // The question before a picture of another lattice is loaded is no text of the file.
  const chooser = page.waitForEvent("filechooser");
  await page.click("#Filer1");
  await page.click("#Hentbillede1");
  await (await chooser).setFiles(join(ROOT, "help", "hus.tb2"));
  await expect(page.locator("#Confirm-text")).toHaveText("Do you want to change the lattice? (any recording will be deleted)");
  await page.keyboard.press("n");
  await expect(page.locator("#Message-text")).toHaveText(/^This file was made for the .* and cannot be used with the /);
  await page.keyboard.press("Enter");
  await idle(page);
  expect((await words()).filter((w) => danish.test(w.slice(w.indexOf(":") + 1)))).toEqual([]);
});

test("a click leaves the arrows with the turtle, and so does a focus the program gave", async ({ page }) => {
  await openTrelvo(page);
  const image = async () => Buffer.from((await screen(page)).rgba);
  // A click on a choice changes it but takes no focus.
  await page.click("#RadioGroup3-1");
  await idle(page);
  await expect(page.locator("#RadioGroup3-1")).toBeChecked();
  await expect(page.locator("#RadioGroup3-0")).not.toBeChecked();
  expect(await page.evaluate(() => document.activeElement === document.body)).toBe(true);

  // Only Tab hands the arrows to a choice (the keyboard tests); focused otherwise,
  // its item stays and the arrows steer the turtle.
  await page.locator("#RadioGroup2-0").focus();
  const before = await image();
  await press(page, "ArrowDown");
  await expect(page.locator("#RadioGroup2-0")).toBeChecked();
  expect((await image()).equals(before)).toBe(false);

  // A menu opened by the keyboard steers with the arrows; Esc gives them back.
  await page.locator("#Model1").focus();
  await page.keyboard.press("Enter");
  await expect(page.locator("#Kvadratgitter90grader1")).toBeFocused();
  const underMenu = await image();
  await page.keyboard.press("ArrowDown");
  await expect(page.locator("#Kvadratgitter45grader1")).toBeFocused();
  await page.keyboard.press("Escape");
  await expect(page.locator("#Model1-menu")).toBeHidden();
  await idle(page);
  expect((await image()).equals(underMenu)).toBe(true);
});

test.describe("on a touch screen", () => {
  test.use({ hasTouch: true });

  test("a tap jumps and a long press fills", async ({ page }) => {
    await openTrelvo(page);
    await page.click("#ColorGrid2-10");
    await idle(page);
    const start = await screen(page);
    const c = centre(start);
    const box = (await page.locator("#PaintBox1").boundingBox())!;
    await page.touchscreen.tap(box.x + c.x + 60, box.y + c.y + 60);
    await idle(page);
    expect(Buffer.from((await screen(page)).rgba).equals(Buffer.from(start.rgba))).toBe(false);

    const cdp = await page.context().newCDPSession(page);
    const at = { x: box.x + c.x - 37, y: box.y + c.y - 37 };
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at] });
    // The fill comes while the finger is still down; lifting it then does nothing more.
    await expect.poll(async () => {
      await idle(page);
      return pixel(await screen(page), c.x - 37, c.y - 37);
    }, { timeout: 10_000 }).toEqual([0, 255, 0]);
    const filled = await screen(page);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await idle(page);
    expect(Buffer.from((await screen(page)).rgba).equals(Buffer.from(filled.rgba))).toBe(true);
  });
});

test("axe finds no serious fault, with a box open and without", async ({ page }) => {
  await openTrelvo(page);
  const audit = async () => expect(await axeSerious(page)).toEqual([]);
  await audit();
  await page.click("#Button2");
  await expect(page.locator("#Confirm")).toBeVisible();
  await audit();
  await page.keyboard.press("Escape");
});

test("the drawing area grows with the window, and a smaller window scrolls over it to the turtle", async ({ page }) => {
  await page.setViewportSize({ width: 700, height: 500 });
  await openTrelvo(page);
  const c = centre(await screen(page));
  await press(page, "ArrowUp", "ArrowRight", "ArrowUp");
  const drawn = await screen(page);
  const area = () => page.evaluate(() => {
    const a = document.getElementById("PaintBox1-area")!;
    const canvas = document.getElementById("PaintBox1") as HTMLCanvasElement;
    return { w: a.clientWidth, h: a.clientHeight, left: a.scrollLeft, top: a.scrollTop,
             canvas: [canvas.width, canvas.height], page: [scrollX, scrollY] };
  });
  // Larger: the screen follows the area, and the picture stays at the same pixels, as the
  // desktop window's does when it grows at its right and bottom edges.
  await page.setViewportSize({ width: 1000, height: 700 });
  await expect.poll(async () => { await idle(page); const a = await area(); return [a.canvas[0] - a.w, a.canvas[1] - a.h]; }).toEqual([0, 0]);
  const large = await area();
  let now = await screen(page);
  for (let y = c.y - 24; y <= c.y; y++) expect(pixel(now, c.x, y)).toEqual(pixel(drawn, c.x, y));
  expect(pixel(now, c.x, c.y - 12)).toEqual([0, 0, 0]);

  // Smaller: the screen keeps its size and pixels; the area scrolls over it instead.
  await page.setViewportSize({ width: 500, height: 380 });
  await expect.poll(async () => (await area()).w).toBeLessThan(large.w);
  await idle(page);
  const small = await area();
  expect(small.canvas).toEqual(large.canvas);
  expect(Buffer.from((await screen(page)).rgba).equals(Buffer.from(now.rgba))).toBe(true);
  // The turtle walks out to the right, beyond the window's edge: the area follows it.
  const steps = Math.ceil((small.w - c.x + 60) / 24);
  await press(page, ...Array(steps).fill("ArrowUp"));
  const after = await area();
  const x = c.x + 24 + 24 * steps;
  expect(x).toBeGreaterThan(small.w);
  expect(after.left).toBeGreaterThan(0);
  expect(x).toBeGreaterThan(after.left + 24);
  expect(x).toBeLessThan(after.left + after.w - 24);
  // The page itself never scrolls: the menu bar stays.
  expect(after.page).toEqual([0, 0]);
  now = await screen(page);
  expect(pixel(now, x - 12, c.y - 24)).toEqual([0, 0, 0]);
});

test("the texts file beside the page reaches the core byte for byte", async ({ page }) => {
  const english = readFileSync(`${__dirname}/../../lang/en/trv_menu.txt`, "latin1").split("\r\n");
  const file = (first: string, language: string, encoding: BufferEncoding) => {
    const lines = [...english.slice(0, 40)];
    lines[0] = first;
    lines[31] = language;
    return Buffer.from(lines.join("\r\n") + "\r\n", encoding);
  };
  for (const { body, caption, yes } of [
    { body: file("Filær", "engelsk", "latin1"), caption: "Filær", yes: "Yes" },
    { body: file("Filær", "engelsk", "utf8"), caption: "Filær", yes: "Yes" },
    // Only "engelsk" exactly makes the boxes English, as it makes the window's title English.
    { body: file("Filer", "Engelsk", "utf8"), caption: "Filer", yes: "Ja" },
  ]) {
    await page.route("**/trv_menu.txt", (route) => route.fulfill({ body, contentType: "text/plain" }));
    await openTrelvo(page);
    await expect(page.locator("#Filer1")).toHaveText(caption);
    await expect(page.locator("#Button2")).toHaveText("Clear");
    await page.click("#Button2");
    await expect(page.locator("#Confirm-yes")).toHaveText(yes);
    await page.keyboard.press("Escape");
    await page.unroute("**/trv_menu.txt");
  }
});
