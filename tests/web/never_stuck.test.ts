// Nothing waits for ever: a file the browser cannot read, storage that fails, a launched file
// at a start with a kept drawing, a server that takes requests and never answers. Each ends
// in a message or a start from the offline copy, and the turtle still moves.
import { expect, test, type Page } from "@playwright/test";
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, truncateSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { createServer } from "node:http";
import { join } from "node:path";
import { idle, menu, openTrelvo, press, ROOT, saveAs, SCRATCH } from "./trelvo";

// The turtle takes a step: the description of the drawing area changes.
async function stillSteps(page: Page): Promise<void> {
  // No box is left open over the page, and the page has not stopped: otherwise the arrow
  // would rightly go nowhere, and the test should say which.
  await expect(page.locator("dialog[open]")).toHaveCount(0);
  await expect(page.locator("#Startfejl")).toBeHidden();
  await idle(page);
  const before = await page.locator("#PaintBox1-about").textContent();
  await press(page, "ArrowUp");
  await expect(page.locator("#PaintBox1-about")).not.toHaveText(before ?? "");
}

test("a file the browser cannot read gives a message naming it; the page is not left busy", async ({ page }) => {
  mkdirSync(SCRATCH, { recursive: true });
  // Larger than the largest file any list can come from, and sparse: nothing is read.
  const huge = join(SCRATCH, "kæmpe.tb1");
  writeFileSync(huge, "");
  truncateSync(huge, 800_000_000);
  const cut = join(SCRATCH, "afbrudt.tb1");
  writeFileSync(cut, "1\r\n24\r\n".padEnd(200_000, " "));
  // A file changed on disk while it is read: the browser's stream fails partway.
  await page.addInitScript(() => {
    const stream = File.prototype.stream;
    File.prototype.stream = function (this: File) {
      if (!this.name.startsWith("afbrudt")) return stream.call(this);
      let sent = false;
      return new ReadableStream({
        pull: (c) => {
          if (sent) c.error(new DOMException("changed", "NotReadableError"));
          else { sent = true; c.enqueue(new Uint8Array(1000)); }
        },
      });
    };
  });
  await openTrelvo(page);
  try {
    for (const [file, text] of [
      [huge, "Fil type !\nkæmpe.tb1: for stor"],
      [cut, "Fil type !\nafbrudt.tb1: systemet svarer: browseren kunne ikke læse filen"],
    ]) {
      const chooser = page.waitForEvent("filechooser");
      await menu(page, "Filer1", "Hentbillede1");
      await (await chooser).setFiles(file);
      await expect(page.locator("#Message-text")).toHaveText(text);
      await page.keyboard.press("Enter");
      await idle(page);
      await stillSteps(page);
    }
  } finally {
    rmSync(huge, { force: true });
  }
});

test("a refused file names the file as picked; a dropped file of another kind gets a short message", async ({ page }) => {
  await openTrelvo(page);
  const chooser = page.waitForEvent("filechooser");
  await menu(page, "Filer1", "Hentbillede1");
  await (await chooser).setFiles({ name: "tom.tb1", mimeType: "application/octet-stream", buffer: Buffer.from("x") });
  await expect(page.locator("#Message-text")).toHaveText(/^Fil type !\ntom\.tb1: ikke en Trelvo-fil \(linje 1\)$/);
  await page.keyboard.press("Enter");
  await idle(page);
  for (const name of ["noter.txt", "HUS.TB1", "hus.tb4"]) {
    await page.evaluate((n) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File(["1\r\n24\r\n"], n));
      for (const type of ["dragenter", "dragover", "drop"]) {
        document.getElementById("PaintBox1")!.dispatchEvent(
          new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
      }
    }, name);
    await expect(page.locator("#Message-text")).toHaveText(`${name}: Trelvo kan kun hente billeder (.tb1, .tb2, .tb3) og optagelser (.op1, .op2, .op3).`);
    await page.keyboard.press("Enter");
    await expect(page.locator("#Message")).toBeHidden();
    await idle(page);
  }
  await stillSteps(page);
});

test("storage that refuses is told once, in the interface's language; drawing goes on", async ({ page }) => {
  await page.addInitScript(() => {
    Object.defineProperty(window, "indexedDB", {
      value: { open: () => { throw new DOMException("denied", "SecurityError"); } }, configurable: true,
    });
  });
  await page.route("**/trv_menu.txt", (route) =>
    route.fulfill({ path: join(ROOT, "lang", "en", "trv_menu.txt"), contentType: "text/plain" }));
  await openTrelvo(page);
  await expect(page.locator("#Message-text")).toHaveText(/^Your drawing is not being kept for next time \(the browser does not allow it\)\./);
  await page.keyboard.press("Enter");
  await idle(page);
  await stillSteps(page);
  await page.waitForTimeout(1500);
  await expect(page.locator("#Message")).toBeHidden();
});

test("a texts file over the core's limit is ignored by the page's own words too", async ({ page }) => {
  const lines = Array.from({ length: 40 }, (_, i) => (i === 31 ? "engelsk" : `tekst ${i}`));
  const body = Buffer.concat([Buffer.from(lines.join("\r\n") + "\r\n", "latin1"), Buffer.alloc(2 << 20, 0x20)]);
  await page.route("**/trv_menu.txt", (route) => route.fulfill({ body, contentType: "text/plain" }));
  await openTrelvo(page);
  await expect(page.locator("html")).toHaveAttribute("lang", "da");
  await expect(page.locator("#Confirm-yes")).toHaveText("Ja");
});

test("a file launched at a start with a kept drawing: two boxes, the kept drawing's first", async ({ page }) => {
  await openTrelvo(page);
  await press(page, "ArrowUp", "ArrowRight", "ArrowUp");
  // The copy is written a moment after the last step.
  await page.waitForTimeout(1500);
  const house = readFileSync(join(ROOT, "help", "hus.tb2")).toString("base64");
  await page.addInitScript((data) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const handle = { name: "hus.tb2", getFile: async () => new File([bytes], "hus.tb2") };
    Object.defineProperty(window, "launchQueue", {
      value: { setConsumer: (f: (p: { files: unknown[] }) => void) => setTimeout(() => f({ files: [handle] }), 0) },
    });
  }, house);
  page.on("dialog", (d) => void d.accept());
  await page.reload();
  await expect(page.locator("#Confirm-text")).toHaveText(/^Vil du have tegningen fra sidste gang tilbage\?\n/);
  await page.keyboard.press("Enter");
  // The launched file's own question, in a box of its own once the first is answered.
  await expect(page.locator("#Confirm-text")).toHaveText(/^Ønsker du at skifte {2}model/);
  await page.keyboard.press("Enter");
  await idle(page);
  await expect(page.locator("#Confirm")).toBeHidden();
  // The launched picture, on its own lattice.
  expect(readFileSync(await saveAs(page, "Gembillede1", "lanceret")).toString("latin1").slice(0, 3)).toBe("2\r\n");
});

test("a server that takes requests and never answers: the page starts from its offline copy", async ({ browser }) => {
  test.setTimeout(90_000);
  const folder = mkdtempSync(join(tmpdir(), "trelvo-site-"));
  cpSync(join(ROOT, "build", "web", "site"), folder, { recursive: true });
  const { serve } = await import(join(ROOT, "web", "serve.mjs"));
  const server = await serve(folder, 0);
  const port = server.address().port;
  const context = await browser.newContext({ serviceWorkers: "allow" });
  const page = await context.newPage();
  const hanging = createServer(() => undefined);
  try {
    const url = `http://localhost:${port}/`;
    await page.goto(url);
    await idle(page);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((r) => navigator.serviceWorker.addEventListener("controllerchange", r, { once: true }));
      }
    });
    server.closeAllConnections();
    await new Promise((r) => server.close(r));
    await new Promise<void>((r) => hanging.listen(port, "localhost", () => r()));
    const begun = Date.now();
    await page.goto(url, { waitUntil: "commit" });
    await expect(page.locator("#Form1")).toHaveAttribute("data-busy", "false", { timeout: 15_000 });
    expect(Date.now() - begun).toBeLessThan(10_000);
    await stillSteps(page);
  } finally {
    hanging.closeAllConnections();
    hanging.close();
    if (server.listening) server.close();
    await context.close();
    rmSync(folder, { recursive: true, force: true });
  }
});

test("a kept drawing that cannot be put back is never thrown away; the pupil can take it as files", async ({ page }) => {
  await openTrelvo(page);
  await press(page, "ArrowUp", "ArrowRight", "ArrowUp");
  await page.waitForTimeout(1500);
  // The kept picture's actions spoilt, as a disk error might leave them.
  await page.evaluate(() => new Promise<void>((resolve) => {
    const r = indexedDB.open("trelvo");
    r.onsuccess = () => {
      const store = r.result.transaction("kept", "readwrite").objectStore("kept");
      const keys = store.getAllKeys(IDBKeyRange.bound("p:", "p:\uffff"));
      keys.onsuccess = () => {
        const piece = keys.result.map(String).find((k) => /:picture:000001:/.test(k))!;
        store.put(new TextEncoder().encode("1\r\nx\r\n"), piece);
        store.transaction.oncomplete = () => { r.result.close(); resolve(); };
      };
    };
  }));
  page.on("dialog", (d) => void d.accept());
  for (let start = 0; start < 2; start++) {
    await page.reload();
    await expect(page.locator("#Confirm-text")).toHaveText(/^Vil du have tegningen fra sidste gang tilbage\?\n/);
    await page.keyboard.press("Enter");
    await expect(page.locator("#Confirm-text")).toHaveText(/^Tegningen fra sidste gang kunne ikke bruges\. Den er stadig gemt\./);
    const download = page.waitForEvent("download");
    await page.keyboard.press("Enter");
    expect((await download).suggestedFilename()).toBe("tegning.tb1");
    await idle(page);
    await stillSteps(page);
    // The step taken back leaves this tab nothing to keep: the spoilt drawing is still the
    // one offered next time.
    await page.click("#Button1");
    await idle(page);
    await page.waitForTimeout(500);
  }
});
