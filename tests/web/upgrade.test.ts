// A school replaces its copy of Trelvo while pupils have it open: the previous release and this
// one are served in turn at one address, with tabs open on both. No drawing is lost, no tab
// stops, a tab opened during the switch starts, a new tab starts the new build at once and
// beside old ones says nothing about its drawing not being kept, and an old tab goes on with
// its own build's files until it is closed.
import { expect, test, type BrowserContext, type Page } from "@playwright/test";
import { execFileSync } from "node:child_process";
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import type { Server } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { idle, keptDrawings, keptOffline, press, ROOT, saveAs, withoutPickers } from "./trelvo";

const SITE = join(ROOT, "build", "web", "site");
// The release before this one: the page as main held it, built from its own sources around
// the same core.
const PREVIOUS = "cd1b2615df2532228138a5013721c8efd8608e90";

test.use({ serviceWorkers: "allow" });
test.setTimeout(180_000);

function previousRelease(): string {
  const top = mkdtempSync(join(tmpdir(), "trelvo-previous-"));
  const tar = join(top, "sources.tar");
  execFileSync("git", ["-C", ROOT, "archive", "--format=tar", "-o", tar, PREVIOUS,
    "web", "lang/en/trv_menu.txt", "help", "desktop/trelvo.svg"]);
  execFileSync("tar", ["-xf", tar, "-C", top]);
  symlinkSync(join(ROOT, "web", "node_modules"), join(top, "web", "node_modules"));
  mkdirSync(join(top, "build", "web", "site"), { recursive: true });
  symlinkSync(join(ROOT, "build", "wasm"), join(top, "build", "wasm"));
  cpSync(join(ROOT, "build", "wasm", "web", "trelvo.wasm"), join(top, "build", "web", "site", "trelvo.wasm"));
  execFileSync("node", [join(top, "web", "build.mjs"), join(ROOT, "build", "release")], { stdio: "pipe" });
  return join(top, "build", "web", "site");
}

const idOf = (site: string) => /<meta name="trelvo-build" content="([0-9a-f]{16})">/.exec(readFileSync(join(site, "index.html"), "utf8"))?.[1];

// This release once more under another id: what the next build on the server looks like.
function rebuilt(site: string, id: string): string {
  const out = mkdtempSync(join(tmpdir(), "trelvo-next-"));
  cpSync(site, out, { recursive: true });
  const was = idOf(site)!;
  for (const f of ["index.html", "en/index.html", "trelvo-page.js", "sw.js"]) {
    const text = readFileSync(join(out, f), "utf8");
    expect(text).toContain(was);
    writeFileSync(join(out, f), text.replaceAll(was, id));
  }
  return out;
}

// The school's server now serves this folder's files.
function put(served: string, site: string): void {
  for (const entry of readdirSync(served)) rmSync(join(served, entry), { recursive: true, force: true });
  cpSync(site, served, { recursive: true });
}

const stopped: string[] = [];
async function open(context: BrowserContext, url: string): Promise<Page> {
  const page = await context.newPage();
  page.on("pageerror", (e) => stopped.push(`${page.url()}: ${e.message}`));
  await withoutPickers(page);
  await page.goto(url);
  await idle(page);
  return page;
}

// Watches for the worker of the next build on the server; the answer waits until it has
// taken the page over (asking for it as a page that starts does).
async function takeOverOf(page: Page): Promise<() => Promise<void>> {
  await page.evaluate(() => {
    const w = window as unknown as { takenOver: boolean };
    w.takenOver = false;
    navigator.serviceWorker.addEventListener("controllerchange", () => { w.takenOver = true; });
  });
  return () => expect.poll(() => page.evaluate(async () => {
    await (await navigator.serviceWorker.getRegistration())?.update().catch(() => undefined);
    return (window as unknown as { takenOver: boolean }).takenOver;
  }), { timeout: 30_000 }).toBe(true);
}

async function closeTab(page: Page): Promise<void> {
  page.on("dialog", (d) => void d.accept());
  await page.close({ runBeforeUnload: true });
}

const scriptOf = (page: Page) => page.evaluate(async () => (await fetch("trelvo-page.js")).text());
const cachesOf = (page: Page) => page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith("trelvo-")).sort());
const pictures = async (page: Page) => (await keptDrawings(page)).map((d) => d.picture).sort();

test("the previous release, this one and the next in turn at one address, with tabs open on each", async ({ context }) => {
  const previous = previousRelease();
  const thisId = idOf(SITE)!;
  const nextId = thisId.split("").reverse().join("");
  const next = rebuilt(SITE, nextId);
  const served = mkdtempSync(join(tmpdir(), "trelvo-served-"));
  const { serve } = await import(join(ROOT, "web", "serve.mjs"));
  const server: Server = await serve(served, 8664);
  const url = "http://localhost:8664/";
  // Each tab's drawing as its own save writes it.
  const drawn = new Map<Page, string>();
  const draw = async (page: Page, name: string, ...keys: string[]) => {
    await press(page, ...keys);
    drawn.set(page, readFileSync(await saveAs(page, "Gembillede1", name)).toString("latin1"));
  };
  try {
    put(served, previous);
    const old1 = await open(context, url);
    await keptOffline(old1);
    await draw(old1, "gammel", "ArrowUp", "ArrowRight");

    // The school puts this release on the server. A tab opened now is started by the old
    // worker, which the new one takes over in the middle of its start: it starts all the same.
    const thisRelease = await takeOverOf(old1);
    put(served, SITE);
    const old2 = await open(context, url);
    await thisRelease();
    await draw(old2, "midt", "ArrowLeft", "ArrowUp");
    await draw(old1, "gammel2", "ArrowDown");

    // A new tab is this release at once, beside the old ones; its drawing is kept and it
    // says nothing else.
    const new1 = await open(context, url);
    await expect(new1.locator('meta[name="trelvo-build"]')).toHaveAttribute("content", thisId);
    await draw(new1, "ny", "ArrowRight", "ArrowRight", "ArrowUp");
    await new1.waitForTimeout(1500);
    await expect(new1.locator("#Message")).toBeHidden();

    // The old tabs go on with their own build's files, not the server's.
    const oldScript = readFileSync(join(previous, "trelvo-page.js"), "utf8");
    expect(await scriptOf(old1)).toBe(oldScript);
    expect(await scriptOf(new1)).toContain(thisId);
    await old1.keyboard.press("F1");
    const guide = old1.frameLocator("#Guide-frame");
    await expect(guide.locator("img").first()).toBeVisible();
    await old1.keyboard.press("Escape");
    await idle(old1);
    await draw(old1, "gammel3", "ArrowUp");

    // The next build after this one: the tab of this one keeps its files too, and the old
    // build's cache stays for as long as its tabs are open.
    const nextRelease = await takeOverOf(new1);
    put(served, next);
    await nextRelease();
    const next1 = await open(context, url);
    await expect(next1.locator('meta[name="trelvo-build"]')).toHaveAttribute("content", nextId);
    expect(await scriptOf(new1)).toContain(thisId);
    expect(await scriptOf(next1)).toContain(nextId);
    expect(await scriptOf(old1)).toBe(oldScript);
    expect((await cachesOf(next1)).length).toBe(3);
    await draw(new1, "ny2", "ArrowLeft");
    await draw(next1, "naeste", "ArrowDown", "ArrowDown");

    // Every tab's drawing is kept, each as its own save wrote it.
    const all = [...drawn.values()].sort();
    expect(all.length).toBe(4);
    await expect.poll(() => pictures(next1)).toEqual(all);

    // The old tabs close: their build's cache goes, the others stay while their tabs are open.
    // The next start offers both old tabs' drawings, one after the other; Esc keeps each.
    await closeTab(old1);
    await closeTab(old2);
    const last = await context.newPage();
    await withoutPickers(last);
    await last.goto(url);
    await expect(last.locator("#Confirm-text")).toHaveText(/^Vil du have tegningen fra sidste gang tilbage\?\n/);
    await last.keyboard.press("Escape");
    await expect(last.locator("#Confirm-text")).toHaveText(/^Vil du have en tidligere tegning tilbage\?\n/);
    await last.keyboard.press("Escape");
    await expect(last.locator("#Confirm")).toBeHidden();
    await idle(last);
    expect(await pictures(last)).toEqual(all);
    await expect.poll(() => cachesOf(last)).toEqual([`trelvo-${nextId}`, `trelvo-${thisId}`].sort());
    expect(stopped).toEqual([]);
    for (const page of [new1, next1, last]) await expect(page.locator("#Form1")).not.toHaveAttribute("data-stopped", "true");
  } finally {
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    for (const folder of [served, next, join(previous, "..", "..", "..")]) {
      if (existsSync(folder)) rmSync(folder, { recursive: true, force: true });
    }
  }
});

// The first kept copy, as it was written (web/src/keep.ts before tabs kept drawings of their
// own): database "trelvo" version 1, one drawing for the whole site under "drawing", each
// file in pieces (its two header lines, then 500 actions) under "picture:i" and
// "recording:i". Its tabs never let go of the database while they were open.
async function keepAsFirstRelease(page: Page, picture: string): Promise<void> {
  await page.evaluate(async (picture) => {
    const w = window as unknown as { firstDb?: IDBDatabase };
    w.firstDb ??= await new Promise<IDBDatabase>((resolve, reject) => {
      const r = indexedDB.open("trelvo", 1);
      r.onupgradeneeded = () => r.result.createObjectStore("kept");
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
    const bytes = (text: string) => Uint8Array.from(text, (c) => c.charCodeAt(0));
    const at = picture.indexOf("\r\n", picture.indexOf("\r\n") + 2) + 2;
    const tx = w.firstDb.transaction("kept", "readwrite");
    const store = tx.objectStore("kept");
    store.put(bytes(picture.slice(0, at)), "picture:0");
    store.put(bytes(picture.slice(at)), "picture:1");
    store.put(bytes("1\r\n24\r\n"), "recording:0");
    store.put({ picture: 2, recording: 1, time: Date.now() }, "drawing");
    await new Promise((resolve, reject) => { tx.oncomplete = resolve; tx.onerror = reject; });
  }, picture);
}

test("a drawing the first release keeps in its one slot, its tab open and still writing: kept, offered, and the new tab says nothing meanwhile", async ({ browser, context }) => {
  // Two drawings as the page saves them, made in a browser window of their own.
  const makers = await browser.newContext();
  const maker = await open(makers, "/");
  await press(maker, "ArrowUp", "ArrowRight", "ArrowUp");
  const earlier = readFileSync(await saveAs(maker, "Gembillede1", "foerste")).toString("latin1");
  await press(maker, "ArrowLeft");
  const later = readFileSync(await saveAs(maker, "Gembillede1", "foerste2")).toString("latin1");
  await makers.close();

  // A tab of the first release is open and has kept its drawing.
  const first = await context.newPage();
  await first.goto("/nothing-here");
  const cleaner = await context.newPage();
  await cleaner.goto("/nothing-here");
  await keepAsFirstRelease(first, earlier);

  // This release starts beside it and works; it waits for the database without a word.
  const now = await open(context, "/");
  await press(now, "ArrowDown", "ArrowDown");
  const mine = readFileSync(await saveAs(now, "Gembillede1", "nu")).toString("latin1");
  await now.waitForTimeout(2000);
  await expect(now.locator("#Message")).toBeHidden();
  await expect(now.locator("#Confirm")).toBeHidden();

  // The old tab keeps writing, then is closed: its last drawing is kept, and so is the new tab's.
  await keepAsFirstRelease(first, later);
  await first.close();
  await expect.poll(async () => (await keptDrawings(cleaner)).map((d) => d.picture).sort()).toEqual([later, mine].sort());
  await expect(now.locator("#Message")).toBeHidden();

  // Both are offered at the next start; the first release's comes back whole.
  await closeTab(now);
  const next = await open(context, "/");
  await expect(next.locator("#Confirm-text")).toHaveText(/^Vil du have tegningen fra sidste gang tilbage\?\n\(.*: 2 handlinger\)$/);
  await next.keyboard.press("Escape");
  await expect(next.locator("#Confirm-text")).toHaveText(/^Vil du have en tidligere tegning tilbage\?\n\(.*: 4 handlinger\)$/);
  await next.keyboard.press("Enter");
  await idle(next);
  expect(readFileSync(await saveAs(next, "Gembillede1", "foerste-igen")).toString("latin1")).toBe(later);
  expect(stopped).toEqual([]);
});

test("a page given another build's HTML than its script starts again once, on one build, and draws", async ({ browser }) => {
  // Caches that disagree across the switch: the first answer for the page is another
  // build's HTML, the script this build's. No worker here: the mix comes from elsewhere.
  const context = await browser.newContext({ serviceWorkers: "block" });
  try {
    const page = await context.newPage();
    const thisId = idOf(SITE)!;
    let served = 0;
    await page.route((url) => url.pathname === "/", async (route) => {
      served++;
      if (served > 1) return route.continue();
      const html = readFileSync(join(SITE, "index.html"), "utf8").replace(thisId, "0123456789abcdef");
      await route.fulfill({ status: 200, contentType: "text/html; charset=utf-8", body: html });
    });
    const errors: string[] = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await withoutPickers(page);
    await page.goto("/");
    await expect(page.locator('meta[name="trelvo-build"]')).toHaveAttribute("content", thisId);
    await idle(page);
    expect(served).toBe(2);
    await press(page, "ArrowUp");
    await expect(page.locator("#PaintBox1-status")).toHaveText(/^Et trin frem/);
    expect(errors).toEqual([]);
  } finally {
    await context.close();
  }
});

test("a newer build's upgrade of the database waits for an open tab, which writes its last step first", async ({ context }) => {
  const tab = await open(context, "/");
  await press(tab, "ArrowUp", "ArrowRight");
  await expect.poll(async () => (await keptDrawings(tab)).map((d) => d.picture.split("\r\n").length)).toEqual([2 + 2 * 10 + 1]);
  // One step more, and at once a newer build asks for the database.
  const newer = await context.newPage();
  await newer.goto("/nothing-here");
  const [, actions] = await Promise.all([tab.keyboard.press("ArrowUp"), newer.evaluate(() => new Promise<number[]>((resolve, reject) => {
    const r = indexedDB.open("trelvo", 3);
    r.onupgradeneeded = () => {
      const all = r.transaction!.objectStore("kept").getAll(IDBKeyRange.bound("m:", "m:\uffff"));
      all.onsuccess = () => resolve(all.result.map((m: { actions: { picture: number } }) => m.actions.picture));
    };
    r.onerror = () => reject(r.error);
  }))]);
  expect(actions).toEqual([3]);
  // The older tab can keep nothing now, and says why.
  await expect(tab.locator("#Message-text")).toHaveText(/^Din tegning bliver ikke gemt til næste gang \(en nyere Trelvo bruger lageret\)/);
  expect(stopped).toEqual([]);
});
