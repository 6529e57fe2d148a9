// The core aborts as it does when the browser refuses it more memory (a picture too large
// for the tab): the page takes no more input, says so aloud, and offers a reload by the
// keyboard, which offers the drawing from before the fault back whole.
import { expect, test } from "@playwright/test";
import { createWriteStream, mkdirSync, rmSync } from "node:fs";
import { join } from "node:path";
import { keptDrawings, menu, openTrelvo, press, SCRATCH } from "./trelvo";

// A picture whose list needs far more memory than the core holds at the start.
async function largePicture(path: string, actions: number): Promise<void> {
  const out = createWriteStream(path);
  let chunk = "1\r\n24\r\n";
  for (let i = 0; i < actions; i++) {
    chunk += `1\r\n255\r\n1\r\n1\r\n${i % 40}\r\n0\r\n${(i % 40) + 1}\r\n0\r\n0\r\n0\r\n`;
    if (chunk.length > 1 << 20) {
      if (!out.write(chunk)) await new Promise((r) => out.once("drain", r));
      chunk = "";
    }
  }
  out.end(chunk);
  await new Promise((r) => out.once("finish", r));
}

test("after an abort in the core the page is inert, says so, and a reload by keyboard gives the drawing back", async ({ page }) => {
  test.setTimeout(120_000);
  mkdirSync(SCRATCH, { recursive: true });
  const file = join(SCRATCH, "for-stor.tb1");
  await largePicture(file, 1_000_000);
  // The browser's answer when a tab may have no more memory.
  await page.addInitScript(() => {
    const grow = WebAssembly.Memory.prototype.grow;
    WebAssembly.Memory.prototype.grow = function (this: WebAssembly.Memory, pages: number) {
      if ((window as unknown as { memoryRefused?: boolean }).memoryRefused) {
        throw new RangeError("WebAssembly.Memory.grow(): Maximum memory size exceeded");
      }
      return grow.call(this, pages);
    };
  });
  const about = page.locator("#PaintBox1-about");
  const failure = page.locator("#Startfejl");
  try {
    await openTrelvo(page);
    await press(page, "ArrowUp", "ArrowRight", "ArrowUp");
    await expect(about).toContainText(" 3 handlinger");
    const before = await about.textContent();
    // The three steps are kept: the header's two lines and ten lines for each.
    const keptLines = async () => (await keptDrawings(page)).map((d) => d.picture.split("\r\n").length - 1);
    await expect.poll(keptLines).toEqual([32]);

    await page.evaluate(() => { (window as unknown as { memoryRefused: boolean }).memoryRefused = true; });
    const chooser = page.waitForEvent("filechooser");
    await menu(page, "Filer1", "Hentbillede1");
    await (await chooser).setFiles(file);

    // Told at once, as an alert a screen reader speaks, with the way out in reach of the keys.
    await expect(failure).toBeVisible();
    await expect(failure).toHaveAttribute("role", "alert");
    await expect(failure).toContainText("Trelvo stoppede på grund af en fejl. Din tegning indtil for et øjeblik siden er gemt.");
    const reload = page.locator("#Startfejl-genindlaes");
    await expect(reload).toBeFocused();
    await expect(reload).toHaveText("Genindlæs");
    await expect(page.locator("#Form1")).toHaveJSProperty("inert", true);
    await expect(page.locator("#Indlaeser")).not.toHaveAttribute("open", "");
    // Nothing more goes into the broken core, and nothing of it into the kept copy.
    await page.keyboard.press("ArrowLeft");
    await page.locator("#SpeedButton1").dispatchEvent("click");
    await expect(about).toHaveText(before ?? "");
    await expect.poll(keptLines).toEqual([32]);

    await page.keyboard.press("Enter");
    await expect(page.locator("#Confirm-text")).toHaveText(/^Vil du have tegningen fra sidste gang tilbage\?\n/);
    await expect(failure).toBeHidden();
    await page.keyboard.press("Enter");
    await expect(about).toHaveText(before ?? "");
  } finally {
    rmSync(file, { force: true });
  }
});
