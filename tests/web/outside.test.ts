// The picture out of the program and help into it: the clipboard gets the picture as a PNG,
// or the pupil is told why not; the guide opens from the menu and with F1 with the pictures
// our own code drew, and a teacher's trelvo.html beside the page takes its place.
import { expect, test } from "@playwright/test";
import { idle, menu, openTrelvo, press, screen } from "./trelvo";

test("the clipboard gets exactly the picture on the screen, cursor included, as a PNG", async ({ page, context }) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await openTrelvo(page);
  await page.click("#ColorGrid1-9");
  await press(page, "ArrowUp", "ArrowRight", "ArrowUp");
  const shown = await screen(page);
  await menu(page, "Rediger1", "Kopierbilledetilklippebord1");
  await idle(page);
  const copied = await page.evaluate(async () => {
    for (let tries = 0; tries < 50; tries++) {
      const items = await navigator.clipboard.read();
      const item = items.find((i) => i.types.includes("image/png"));
      if (item) {
        const bitmap = await createImageBitmap(await item.getType("image/png"));
        const c = new OffscreenCanvas(bitmap.width, bitmap.height);
        const ctx = c.getContext("2d")!;
        ctx.drawImage(bitmap, 0, 0);
        const d = ctx.getImageData(0, 0, c.width, c.height).data;
        let s = "";
        for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode(...d.subarray(i, i + 0x8000));
        return { width: c.width, height: c.height, data: btoa(s) };
      }
      await new Promise((r) => setTimeout(r, 100));
    }
    return null;
  });
  expect(copied).not.toBeNull();
  expect([copied!.width, copied!.height]).toEqual([shown.width, shown.height]);
  expect(Buffer.from(copied!.data, "base64").equals(Buffer.from(shown.rgba))).toBe(true);
  await expect(page.locator("#Message")).toBeHidden();
});

test("a browser that refuses the clipboard gets the pupil a message in the interface's language", async ({ page }) => {
  await page.addInitScript(() => {
    navigator.clipboard.write = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
  });
  for (const [path, text] of [["/", /Billedet kunne ikke lægges på klippebordet/],
                              ["/en/", /The picture could not be put on the clipboard/]] as const) {
    await openTrelvo(page, path);
    const before = Buffer.from((await screen(page)).rgba);
    await menu(page, "Rediger1", "Kopierbilledetilklippebord1");
    await expect(page.locator("#Message")).toBeVisible();
    await expect(page.locator("#Message-text")).toHaveText(text);
    await page.keyboard.press("Enter");
    await expect(page.locator("#Message")).toBeHidden();
    await idle(page);
    expect(Buffer.from((await screen(page)).rgba).equals(before)).toBe(true);
  }
});

test("the guide opens from the menu and with F1, in the interface's language, with our own pictures", async ({ page }) => {
  for (const [path, title, heading] of [["/", "Trelvo - Vejledning", "da"], ["/en/", "Trelvo - Guide", "en"]] as const) {
    await openTrelvo(page, path);
    await page.keyboard.press("F1");
    await expect(page.locator("#Guide")).toBeVisible();
    await expect(page.locator("#Guide-caption")).toHaveText(title);
    const guide = page.frameLocator("#Guide-frame");
    await expect(guide.locator("html")).toHaveAttribute("lang", heading);
    const pictures = guide.locator("img");
    expect(await pictures.count()).toBeGreaterThan(3);
    await expect.poll(() => pictures.evaluateAll((imgs) =>
      imgs.every((i) => (i as HTMLImageElement).complete && (i as HTMLImageElement).naturalWidth > 0))).toBe(true);
    // While the guide is open the arrows are not the turtle's; Esc gives them back.
    const under = Buffer.from((await screen(page)).rgba);
    await page.keyboard.press("ArrowUp");
    await page.keyboard.press("Escape");
    await expect(page.locator("#Guide")).toBeHidden();
    await idle(page);
    expect(Buffer.from((await screen(page)).rgba).equals(under)).toBe(true);

    await menu(page, "Hjlp1", "Vejledning1");
    await expect(page.locator("#Guide")).toBeVisible();
    await page.click("#Guide-close");
    await expect(page.locator("#Guide")).toBeHidden();

    // Escape closes the box with the focus deep in the guide's own page, too.
    await page.keyboard.press("F1");
    const link = guide.locator("a[href='#browser']");
    await link.focus();
    await page.keyboard.press("Tab");
    await page.keyboard.press("Escape");
    await expect(page.locator("#Guide")).toBeHidden();
    await idle(page);
  }
});

test("the page's guide tells of the page and promises no key the browser keeps", async ({ request }) => {
  for (const [language, heading] of [["da", "Trelvo i browseren"], ["en", "Trelvo in the browser"]]) {
    const guide = await (await request.get(`/help/${language}/index.html`)).text();
    expect(guide).toContain(heading);
    expect(guide).toContain("trv_menu.txt");
    expect(guide).not.toMatch(/\(Ctrl\+[QW]\)/);
    for (const key of ["Ctrl+P", "Ctrl+S", "Ctrl+O", "Ctrl+C"]) expect(guide).toContain(key);
  }
  const english = await (await request.get("/help/en/index.html")).text();
  // The menus by the names the English page shows.
  for (const name of ["Hjælp", "Vejledning", "Filer", "Rediger"]) expect(english).not.toContain(name);
});

test.describe("with a teacher's own guide beside the page", () => {
  test("trelvo.html takes the place of the built-in guide, without the page's rights", async ({ page }) => {
    // A script of the teacher's page would reach the pupils' kept drawings through the page's
    // origin: it does not run.
    await page.route("**/trelvo.html", (route) => route.fulfill({
      contentType: "text/html; charset=utf-8",
      body: '<!doctype html><html lang="da"><title>Vores vejledning</title><h1 id="own">Klassens egen vejledning</h1>' +
            '<script>document.getElementById("own").textContent = String(window.indexedDB)</script></html>',
    }));
    await openTrelvo(page);
    await page.keyboard.press("F1");
    await expect(page.frameLocator("#Guide-frame").locator("#own")).toHaveText("Klassens egen vejledning");
    // In a tab of its own it would have them all: that way is not offered for it.
    await expect(page.locator("#Guide-tab")).toBeHidden();
  });
});
