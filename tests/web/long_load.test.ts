// A picture of a million actions loads in stretches: between them the page paints and shows
// how far it has come, keys and clicks wait, and the pupil can stop the load by Escape or the
// box's button, which leaves the drawing as it was.
import { expect, test } from "@playwright/test";
import { createWriteStream, mkdirSync, rmSync } from "node:fs";
import { join } from "node:path";
import { idle, menu, openTrelvo, press, SCRATCH } from "./trelvo";

const ACTIONS = 1_000_000;

// Short steps around the centre, the shape of a long session on the square lattice.
async function largePicture(path: string): Promise<void> {
  const out = createWriteStream(path);
  let chunk = "1\r\n24\r\n";
  for (let i = 0; i < ACTIONS; i++) {
    const x = (i % 40) - 20;
    chunk += `1\r\n255\r\n1\r\n1\r\n${x}\r\n0\r\n${x + 1}\r\n0\r\n0\r\n0\r\n`;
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
  const status = page.locator("#PaintBox1-status");
  const box = page.locator("#Indlaeser");
  const bar = page.locator("#Indlaeser-progress");
  try {
    await openTrelvo(page);
    await press(page, "ArrowUp", "ArrowUp", "ArrowLeft");
    await expect(status).toContainText(" 3 handlinger");
    const before = await status.textContent();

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
      await expect(status).toHaveText(before ?? "");
    }

    // Loaded whole after the stops: nothing of them is left over.
    const chooser = page.waitForEvent("filechooser");
    await menu(page, "Filer1", "Hentbillede1");
    await (await chooser).setFiles(file);
    await expect(status).toContainText(` ${ACTIONS} handlinger`, { timeout: 150_000 });
    await idle(page);
    await expect(box).not.toHaveAttribute("open", "");
    await press(page, "ArrowUp");
    await expect(status).toContainText(` ${ACTIONS + 1} handlinger`);
  } finally {
    rmSync(file, { force: true });
  }
});
