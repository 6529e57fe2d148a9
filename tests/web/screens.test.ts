// Every screen a classroom has: a Chromebook at 200 % and 400 % zoom, the 320-pixel reflow,
// an iPad and a phone in both orientations. Every control can be reached and pressed (it is
// visible, scrolled into view within its band, and receives the press), the page itself never
// scrolls away from the menu bar, and under a finger every target is at least 24 pixels.
import { expect, test, type Browser, type Page } from "@playwright/test";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { idle, openTrelvo, ROOT } from "./trelvo";

const SIZES = [
  { name: "chromebook-200", width: 683, height: 384, scale: 2, touch: false },
  { name: "chromebook-400", width: 342, height: 192, scale: 4, touch: false },
  { name: "reflow-320", width: 320, height: 256, scale: 1, touch: false },
  { name: "ipad-portrait", width: 810, height: 1080, scale: 2, touch: true },
  { name: "ipad-landscape", width: 1080, height: 810, scale: 2, touch: true },
  { name: "phone-portrait", width: 390, height: 844, scale: 3, touch: true },
  { name: "phone-landscape", width: 844, height: 390, scale: 3, touch: true },
];

const CONTROLS = [
  "#Filer1", "#Rediger1", "#Model1", "#Hjlp1",
  "label:has(#RadioGroup3-0)", "label:has(#RadioGroup3-1)", "label:has(#RadioGroup2-0)", "label:has(#RadioGroup2-1)",
  ...Array.from({ length: 16 }, (_, i) => `#ColorGrid1-${i}`),
  ...Array.from({ length: 16 }, (_, i) => `#ColorGrid2-${i}`),
  "#Fyldtilstand",
  "#SpeedButton1", "#SpeedButton2", "#SpeedButton3", "#SpeedButton4",
  "label:has(#RadioGroup1-0)", "label:has(#RadioGroup1-1)",
  "#SpeedButton7", "#SpeedButton8", "#SpeedButton5", "#SpeedButton6", "#Button1", "#Button2",
  "#PaintBox1",
];

async function open(browser: Browser, size: (typeof SIZES)[number]): Promise<Page> {
  const context = await browser.newContext({
    viewport: { width: size.width, height: size.height },
    deviceScaleFactor: size.scale,
    hasTouch: size.touch,
    isMobile: size.touch,
    serviceWorkers: "block",
  });
  const page = await context.newPage();
  await openTrelvo(page);
  return page;
}

// Where the page stands: its own scrolling, and the menu bar's place.
const pageAt = (page: Page) => page.evaluate(() => {
  const bar = document.getElementById("MainMenu1")!.getBoundingClientRect();
  return { scroll: [scrollX, scrollY, document.body.scrollTop, document.body.scrollLeft], bar: [bar.top, bar.height > 0] };
});

for (const size of SIZES) {
  test(`every control is reached and pressed at ${size.name} (${size.width} × ${size.height})`, async ({ browser }) => {
    const page = await open(browser, size);
    mkdirSync(join(ROOT, "build", "web", "screens"), { recursive: true });
    await page.screenshot({ path: join(ROOT, "build", "web", "screens", `${size.name}.png`) });
    const small: string[] = [];
    for (const selector of CONTROLS) {
      const control = page.locator(selector);
      // Playwright's own checks: visible, enabled, stable, scrolled into view, and the
      // element itself would get the press, not something covering it.
      if (size.touch) await control.tap({ trial: true, timeout: 5000 });
      else await control.click({ trial: true, timeout: 5000 });
      expect(await pageAt(page), selector).toEqual({ scroll: [0, 0, 0, 0], bar: [0, true] });
      if (size.touch) {
        const box = (await control.boundingBox())!;
        if (selector !== "#PaintBox1" && (box.width < 24 || box.height < 24)) {
          small.push(`${selector}: ${box.width} × ${box.height}`);
        }
      }
    }
    expect(small).toEqual([]);

    // The menus open inside the window, and their items can be pressed too.
    for (const [head, items] of [["#Filer1", ["#Gem1", "#Afslut1"]], ["#Hjlp1", ["#Vejledning1"]]] as const) {
      await page.locator(head).click();
      for (const item of items) await page.locator(item).click({ trial: true, timeout: 5000 });
      await page.keyboard.press("Escape");
    }
    // A press really goes through: Rens asks its question, as anywhere.
    await page.locator("#Button2").click();
    await expect(page.locator("#Confirm")).toBeVisible();
    await expect(page.locator("#Confirm-no")).toBeInViewport();
    await page.keyboard.press("Escape");
    await idle(page);
    await page.context().close();
  });
}

test("a finger held on a move or recorder button shows its hint and presses nothing", async ({ browser }) => {
  const page = await open(browser, SIZES[5]);
  const cdp = await page.context().newCDPSession(page);
  const before = await page.locator("#PaintBox1-about").textContent();
  for (const [id, hint] of [["SpeedButton1", "frem"], ["SpeedButton7", "start optagelse"]]) {
    const box = (await page.locator(`#${id}`).boundingBox())!;
    const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
    await expect(page.locator(".hint")).toBeVisible();
    await expect(page.locator(".hint")).toHaveText(hint);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await expect(page.locator(".hint")).toBeHidden();
    await idle(page);
  }
  // Neither a step nor a recording came of it; a short tap still steps.
  await expect(page.locator("#SpeedButton7")).toHaveAttribute("aria-pressed", "false");
  expect(await page.locator("#PaintBox1-about").textContent()).toBe(before);
  await page.locator("#SpeedButton1").tap();
  await idle(page);
  expect(await page.locator("#PaintBox1-about").textContent()).not.toBe(before);
  await page.context().close();
});
