// What the screen reader hears after a file is saved or loaded: the file by the name the
// pupil gave or picked, never the page's own folders in the core's file system.
import { expect, test } from "@playwright/test";
import { idle, menu, openTrelvo, press, saveAs } from "./trelvo";

for (const [path, saved, loaded] of [
  ["/", /^Gemt tegningen som min tegning\.tb1\.$/, /^Hentet tegningen min tegning\.tb1, 2 handlinger\. Skildpadden /],
  ["/en/", /^Saved the picture as min tegning\.tb1\.$/, /^Loaded the picture min tegning\.tb1, 2 actions\. The turtle /],
] as const) {
  test(`saving and loading name the file as the pupil knows it, and no folder (${path})`, async ({ page }) => {
    await openTrelvo(page, path);
    await press(page, "ArrowUp", "ArrowUp");
    const file = await saveAs(page, "Gembillede1", "min tegning");
    await expect(page.locator("#PaintBox1-status")).toHaveText(saved);
    // Loaded over the drawing just saved, so nothing unsaved is at stake.
    const chooser = page.waitForEvent("filechooser");
    await menu(page, "Filer1", "Hentbillede1");
    await (await chooser).setFiles(file);
    await idle(page);
    await expect(page.locator("#PaintBox1-status")).toHaveText(loaded);
  });
}
