// A picture of a million actions loads in stretches: between them the page paints and shows
// how far it has come, keys and clicks wait, and the pupil can stop the load by Escape or the
// box's button, which leaves the drawing as it was.
import { expect, test } from "@playwright/test";
import { createWriteStream, mkdirSync, rmSync } from "node:fs";
import { join } from "node:path";
import { idle, menu, openTrelvo, press, SCRATCH } from "./trelvo";

const ACTIONS = 600_000;

// Diagonal steps with the long numbers they are written with, zigzagging around the centre:
// the size of a long session's file on the 45-degree lattice.
async function largePicture(path: string): Promise<void> {
  const out = createWriteStream(path);
  const d = 16.970562748477143;
  let chunk = "2\r\n24\r\n";
  for (let i = 0; i < ACTIONS; i++) {
    const k = i % 20, up = Math.floor(i / 20) % 2 === 0;
    const y1 = up ? k * -d : (k - 20) * d, y2 = up ? (k + 1) * -d : (k - 19) * d;
    chunk += `1\r\n255\r\n1\r\n1\r\n${(k - 10) * d}\r\n${y1}\r\n${(k - 9) * d}\r\n${y2}\r\n-45\r\n-45\r\n`;
    if (chunk.length > 1 << 20) {
      if (!out.write(chunk)) await new Promise((r) => out.once("drain", r));
      chunk = "";
    }
  }
  out.end(chunk);
  await new Promise((r) => out.once("finish", r));
}

test("a large load shows how far it has come, takes no keys meanwhile, and stops by Escape or Cancel", async ({ page }) => {
  test.setTimeout(180_000);
  mkdirSync(SCRATCH, { recursive: true });
  const file = join(SCRATCH, "lang.tb1");
  await largePicture(file);
  const about = page.locator("#PaintBox1-about");
  const box = page.locator("#Indlaeser");
  const bar = page.locator("#Indlaeser-progress");
  try {
    await openTrelvo(page);
    await menu(page, "Model1", "Kvadratgitter45grader1");
    await expect(page.locator("#Confirm")).toHaveAttribute("open", "");
    await page.keyboard.press("Enter");
    await idle(page);
    await press(page, "ArrowUp", "ArrowUp", "ArrowLeft");
    await expect(about).toContainText(" 3 handlinger");
    const before = await about.textContent();

    // A slow school computer, so that the load lasts long enough to be stopped.
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 6 });
    for (const stop of ["Escape", "Cancel"]) {
      const chooser = page.waitForEvent("filechooser");
      await menu(page, "Filer1", "Hentbillede1");
      await (await chooser).setFiles(file);
      await expect(box).toHaveAttribute("open", "");
      // The page paints between the stretches: the bar moves on while the core works.
      const first = Number(await bar.getAttribute("value"));
      await expect.poll(async () => Number(await bar.getAttribute("value"))).toBeGreaterThan(first);
      await expect(page.locator("#Indlaeser-stop")).toBeFocused();
      // A key meanwhile is not kept for later.
      await page.keyboard.press("ArrowUp");
      if (stop === "Escape") await page.keyboard.press("Escape");
      else await page.keyboard.press("Enter");
      await idle(page);
      await expect(box).not.toHaveAttribute("open", "");
      await expect(about).toHaveText(before ?? "");
    }

    // Loaded whole after the stops: nothing of them is left over.
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    const chooser = page.waitForEvent("filechooser");
    await menu(page, "Filer1", "Hentbillede1");
    await (await chooser).setFiles(file);
    await expect(about).toContainText(` ${ACTIONS} handlinger`, { timeout: 150_000 });
    await idle(page);
    await expect(box).not.toHaveAttribute("open", "");
    await press(page, "ArrowUp");
    await expect(about).toContainText(` ${ACTIONS + 1} handlinger`);
  } finally {
    rmSync(file, { force: true });
  }
});
