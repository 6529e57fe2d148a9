// Offline and installed: after one visit the page starts and draws with the server gone (a new
// build on the server: upgrade.test.ts). The offline test serves a copy of the site of its
// own, so it can stop that server.
import { chromium, expect, test, type Page } from "@playwright/test";
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import type { Server } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { differenceIsCursor, exportPng, forgetKept, idle, keptOffline, press, ROOT, screen } from "./trelvo";

const SITE = join(ROOT, "build", "web", "site");

test.use({ serviceWorkers: "allow" });

async function serveCopy(port: number): Promise<{ folder: string; server: Server; url: string }> {
  const folder = mkdtempSync(join(tmpdir(), "trelvo-site-"));
  cpSync(SITE, folder, { recursive: true });
  const { serve } = await import(join(ROOT, "web", "serve.mjs"));
  const server: Server = await serve(folder, port);
  return { folder, server, url: `http://localhost:${port}/` };
}

function stop(server: Server): Promise<void> {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(() => resolve()));
}

async function draws(page: Page): Promise<void> {
  const before = Buffer.from((await screen(page)).rgba);
  await press(page, "ArrowUp", "ArrowRight", "ArrowUp");
  expect(Buffer.from((await screen(page)).rgba).equals(before)).toBe(false);
}

test("with the server stopped after a first visit, a reload still starts Trelvo and it draws, in its language", async ({ page }) => {
  const { folder, server, url } = await serveCopy(8661);
  try {
    await page.goto(url);
    await idle(page);
    await keptOffline(page);
    await forgetKept(page);
    await page.goto(`${url}en/`);
    await idle(page);
    await stop(server);

    for (const [path, title, undo] of [["", "Trelvo   ver. 2.08     Hallumsen", "Ups"],
                                       ["en/", "Trelvo      ver 2.04      Hallumsen", "Undo"]]) {
      await forgetKept(page);
      await page.goto(url + path);
      await idle(page);
      await expect(page).toHaveTitle(title);
      await expect(page.locator("#Button1")).toHaveText(undo);
      await draws(page);
    }
    // The guide and its pictures come from the kept copy too.
    await page.keyboard.press("F1");
    const guide = page.frameLocator("#Guide-frame");
    await expect(guide.locator("img").first()).toBeVisible();
    expect(await guide.locator("img").evaluateAll((imgs) =>
      imgs.every((i) => (i as HTMLImageElement).naturalWidth > 0))).toBe(true);
  } finally {
    server.listening && await stop(server);
    rmSync(folder, { recursive: true, force: true });
  }
});

test("the site is installable, and a file opened with it from the file manager loads as the menu loads it", async ({ page }) => {
  // What an installed Trelvo gets from the system when a pupil opens a picture with it. The
  // browser has a launch queue of its own, which a plain assignment would not replace.
  const scratch = join(ROOT, "build", "web", "test-files");
  mkdirSync(scratch, { recursive: true });
  cpSync(join(ROOT, "help", "hus.tb2"), join(scratch, "hus.tb2"));
  await page.addInitScript((bytes: number[]) => {
    const file = new File([new Uint8Array(bytes)], "hus.tb2");
    Object.defineProperty(window, "launchQueue", {
      configurable: true,
      value: {
        setConsumer(consumer: (p: unknown) => void) {
          setTimeout(() => consumer({ files: [{ kind: "file", name: "hus.tb2", getFile: async () => file }] }), 0);
        },
      },
    });
  }, [...readFileSync(join(scratch, "hus.tb2"))]);
  await page.goto("/");
  // A picture of model 2 under model 1: the menu command's question comes first.
  await expect(page.locator("#Confirm")).toBeVisible();
  await page.click("#Confirm-yes");
  await idle(page);
  const shown = await screen(page);
  differenceIsCursor(shown, exportPng(join(scratch, "hus.tb2"), shown.width, shown.height));

  const href = await page.locator('link[rel="manifest"]').getAttribute("href");
  const manifest = await (await page.request.get(href!)).json();
  expect(manifest.display).toBe("standalone");
  const sizes = manifest.icons.map((i: { sizes: string }) => i.sizes);
  expect(sizes).toEqual(expect.arrayContaining(["192x192", "512x512"]));
  for (const icon of manifest.icons) expect((await page.request.get(icon.src)).ok()).toBe(true);
  const kinds = manifest.file_handlers.flatMap((h: { accept: Record<string, string[]> }) => Object.values(h.accept).flat());
  expect(kinds.sort()).toEqual([".op1", ".op2", ".op3", ".tb1", ".tb2", ".tb3"]);
});

// The browser offers to install only a page it finds installable; a test's own browser is a
// private window, where nothing is offered, so this one runs in a profile of its own.
test("chromium finds the page installable, with its worker and manifest", async ({ baseURL }) => {
  const profile = mkdtempSync(join(tmpdir(), "trelvo-profile-"));
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.TRELVO_CHROMIUM ?? "/usr/bin/chromium",
    args: process.getuid?.() === 0 ? ["--no-sandbox"] : [],
    serviceWorkers: "allow",
  });
  try {
    const page = await browser.newPage();
    await page.goto(baseURL!);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await browser.newCDPSession(page);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    expect(installabilityErrors).toEqual([]);
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
});
