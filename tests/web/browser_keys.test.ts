// The browser's own keys do Trelvo's thing: Ctrl+P prints the picture as it is now (after
// more drawing, never the page printed before, never the window), Ctrl+S and Ctrl+O reach the
// file commands, and Ctrl+C copies the picture unless text is selected.
import { expect, test, type Page } from "@playwright/test";
import { join } from "node:path";
import { idle, menu, openTrelvo, paper, press, printAsBrowsers, printCount, ROOT } from "./trelvo";

test.beforeEach(async ({ page }) => printAsBrowsers(page));

const printed = printCount;

// The print view's colours (the fills of its paths) and its name, if any.
async function printView(page: Page): Promise<{ colours: string[]; name: string | null; shown: boolean }> {
  return page.evaluate(() => {
    const view = document.getElementById("Printview")!;
    return {
      colours: [...view.querySelectorAll("path")].map((p) => p.getAttribute("fill")!).sort(),
      name: view.querySelector("text")?.textContent ?? null,
      shown: document.body.classList.contains("has-printview"),
    };
  });
}

test("Ctrl+P prints the picture as it is now, under the name just typed", async ({ page }) => {
  await openTrelvo(page);
  await page.click("#ColorGrid1-9");
  await press(page, "ArrowUp", "ArrowRight", "ArrowUp");
  await page.keyboard.press("Control+p");
  await expect(page.locator("#NameBox")).toBeVisible();
  await page.keyboard.type("Asta");
  await page.keyboard.press("Enter");
  await idle(page);
  expect(await printed(page)).toBe(1);
  const first = await printView(await paper(page));
  expect(first.name).toBe("Asta");
  expect(first.colours).toContain("#ff0000");
  expect(first.colours).not.toContain("#0000ff");

  // The next pupil draws on in blue; Ctrl+P asks again and prints the new picture.
  await page.click("#ColorGrid1-12");
  await press(page, "ArrowUp", "ArrowUp");
  await page.keyboard.press("Control+p");
  await expect(page.locator("#NameBox")).toBeVisible();
  await expect(page.locator("#NameBox-name")).toHaveValue("");
  await page.keyboard.type("Bo");
  await page.keyboard.press("Enter");
  await idle(page);
  expect(await printed(page)).toBe(2);
  const second = await printView(await paper(page));
  expect(second.name).toBe("Bo");
  expect(second.colours).toEqual(expect.arrayContaining(["#ff0000", "#0000ff"]));

  // A held key asks once.
  await page.keyboard.down("Control");
  await page.keyboard.down("p");
  await page.keyboard.down("p");
  await page.keyboard.up("p");
  await page.keyboard.up("Control");
  await expect(page.locator("#NameBox")).toBeVisible();
  await page.keyboard.press("Escape");
  await idle(page);
  expect(await printed(page)).toBe(3);
  await expect(page.locator("#NameBox")).toBeHidden();
});

test("a print the browser starts itself shows the current picture without a name, never the window", async ({ page }) => {
  await openTrelvo(page);
  const startBrowserPrint = () => page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
  const endBrowserPrint = () => page.evaluate(() => window.dispatchEvent(new Event("afterprint")));

  // Before any print of the menu's: the picture, with no name, and nothing of the window.
  await press(page, "ArrowUp");
  await startBrowserPrint();
  let view = await printView(page);
  expect(view.shown).toBe(true);
  expect(view.name).toBeNull();
  expect(view.colours.length).toBeGreaterThan(0);
  await page.emulateMedia({ media: "print" });
  await expect(page.locator("#Form1")).toBeHidden();
  await expect(page.locator("#Printview svg")).toBeVisible();
  await page.emulateMedia({ media: "screen" });
  await endBrowserPrint();
  expect((await printView(page)).shown).toBe(false);

  // After a print from the menu under one pupil's name, more drawing: the browser's own
  // print gives the new picture, and nobody's name.
  await menu(page, "Filer1", "Udskrivbillede1");
  await page.keyboard.type("Asta");
  await page.keyboard.press("Enter");
  await idle(page);
  await endBrowserPrint();
  await page.click("#ColorGrid1-12");
  await press(page, "ArrowUp");
  await startBrowserPrint();
  view = await printView(page);
  expect(view.name).toBeNull();
  expect(view.colours).toContain("#0000ff");
});

test("Ctrl+S saves the picture and Ctrl+O loads one, through the file commands", async ({ page }) => {
  // A listener turns on Playwright's catching of file choosers, but without waiting for it:
  // set up only just before Ctrl+O, which goes straight to the page, a slow page's chooser
  // could come before it and be missed.
  page.on("filechooser", () => undefined);
  await openTrelvo(page);
  await press(page, "ArrowUp");
  await page.keyboard.press("Control+s");
  await expect(page.locator("#FileName")).toBeVisible();
  await expect(page.locator("#FileName-caption")).toHaveText("Gem billede");
  const download = page.waitForEvent("download");
  await page.keyboard.press("Enter");
  expect((await download).suggestedFilename()).toBe("uden navn.tb1");
  // The save is over once the browser has the whole file.
  expect(await (await download).path()).toBeTruthy();
  await idle(page);

  const chooser = page.waitForEvent("filechooser");
  await page.keyboard.press("Control+o");
  await (await chooser).setFiles(join(ROOT, "help", "hus.tb2"));
  // The house is drawn on another lattice: the load has reached the core's question.
  await expect(page.locator("#Confirm")).toBeVisible();
  await page.keyboard.press("Enter");
  await idle(page);
  // Saving next proposes the name of the picture loaded, on its lattice.
  await page.keyboard.press("Control+s");
  await expect(page.locator("#FileName-name")).toHaveValue("hus");
  await expect(page.locator("#FileName-ext")).toHaveText(".tb2");
  await page.keyboard.press("Escape");
  await idle(page);
});

test("Ctrl+C copies the picture, but leaves selected text to the browser", async ({ page, context }) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await openTrelvo(page);
  // The picture reaches the clipboard a moment after the key: the PNG is made and written
  // asynchronously, and until then the clipboard still holds what was there before.
  const clipboardTypes = () => page.evaluate(async () => {
    const items = await navigator.clipboard.read().catch(() => []);
    return items.flatMap((i) => [...i.types]);
  });
  await page.evaluate(() => navigator.clipboard.writeText("før"));
  await page.keyboard.press("Control+c");
  await idle(page);
  await expect.poll(clipboardTypes, { timeout: 10_000 }).toContain("image/png");

  // Text selected in the page (a message the page shows) is the browser's to copy.
  await page.evaluate(() => navigator.clipboard.writeText("før"));
  await page.evaluate(() => {
    const text = document.getElementById("Startfejl")!;
    text.hidden = false;
    text.textContent = "markeret tekst";
    text.style.userSelect = "text";
    getSelection()!.selectAllChildren(text);
  });
  await page.keyboard.press("Control+c");
  await idle(page);
  await expect.poll(() => page.evaluate(() => navigator.clipboard.readText()), { timeout: 10_000 })
    .toBe("markeret tekst");
  expect(await clipboardTypes()).not.toContain("image/png");
});
