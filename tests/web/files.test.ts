// Files in the browser: what the page saves is, byte for byte, what the desktop's files/
// code writes for the same list, and a file loaded by the file input or dropped on the page
// shows what the desktop shows of it.
import { expect, test, type FileChooser, type Page } from "@playwright/test";
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import {
  axeSerious, centre, clickCanvas, desktopBytes, differenceIsCursor, exportPng, forgetKept, idle, menu, openTrelvo, press,
  ROOT, saveAs, SCRATCH, screen,
} from "./trelvo";

// Chooses a lattice through the menu, answering its question Yes.
async function lattice(page: Page, item: string): Promise<void> {
  await menu(page, "Model1", item);
  if (await page.locator("#Confirm").isVisible()) await page.keyboard.press("Enter");
  await idle(page);
}

// "Hent billede..." or "Hent optagelse..." through the file input.
async function loadByInput(page: Page, item: "Hentbillede1" | "Gem1", file: string): Promise<void> {
  const chooser = page.waitForEvent("filechooser");
  await menu(page, "Filer1", item);
  await (await chooser).setFiles(file);
}

// A file dropped on the drawing area as the file manager drops it.
async function drop(page: Page, name: string, bytes: Buffer): Promise<void> {
  await page.evaluate(({ name, data }) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], name));
    const target = document.getElementById("PaintBox1")!;
    for (const type of ["dragenter", "dragover", "drop"]) {
      target.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }
  }, { name, data: bytes.toString("base64") });
}

test("saving in the page's own box gives the desktop's bytes, on every lattice, picture and recording", async ({ page }) => {
  await openTrelvo(page);
  const c = centre(await screen(page));
  for (const [item, suffix] of [
    ["Kvadratgitter90grader1", "1"], ["Kvadratgitter45grader1", "2"], ["Isometriskgitter1", "3"],
  ] as const) {
    await lattice(page, item);
    // Fine lattice, thick red lines with turns, a jump off the dots' grid, a flight, a fill.
    await page.click("#RadioGroup3-1");
    await page.click("#RadioGroup2-1");
    await page.click("#ColorGrid1-9");
    await press(page, "ArrowUp", "ArrowRight", "ArrowUp", "ArrowUp", "ArrowLeft", "ArrowLeft", "ArrowUp");
    await clickCanvas(page, c.x - 77, c.y + 41);
    await page.click("#RadioGroup1-1");
    await press(page, "ArrowRight", "ArrowDown");
    await page.click("#RadioGroup1-0");
    await press(page, "ArrowUp", "ArrowRight", "ArrowUp");
    await clickCanvas(page, c.x + 5, c.y - 5, "right");
    // The coarse lattice again: every point is rescaled by the core.
    await page.click("#RadioGroup3-0");
    await idle(page);
    // A recording on the same lattice.
    await page.click("#SpeedButton7");
    await press(page, "ArrowUp", "ArrowRight", "ArrowUp");
    await page.click("#SpeedButton8");
    await idle(page);

    const shown = await screen(page);
    const picture = await saveAs(page, "Gembillede1", `billede${suffix}`);
    const recording = await saveAs(page, "Gemoptagelse1", `optagelse${suffix}`);
    expect(picture.endsWith(`billede${suffix}.tb${suffix}`)).toBe(true);
    expect(recording.endsWith(`optagelse${suffix}.op${suffix}`)).toBe(true);
    // The picture: the first lattice's actions, the rest ended by the model changes.
    expect(readFileSync(picture).toString("latin1").split("\r\n").length).toBeGreaterThan(100);
    expect(readFileSync(recording).toString("latin1").split("\r\n").length).toBe(2 + 3 * 10 + 1);
    for (const file of [picture, recording]) {
      expect(readFileSync(file).equals(desktopBytes(file))).toBe(true);
    }
    differenceIsCursor(shown, exportPng(picture, shown.width, shown.height));
  }
});

test("a name the desktop refuses is refused with its message, and nothing is saved", async ({ page }) => {
  await openTrelvo(page);
  await press(page, "ArrowUp");
  let downloads = 0;
  page.on("download", () => downloads++);
  for (const [item, name] of [
    ["Gembillede1", "hus.tb2"], ["Gembillede1", "hus.TB1"], ["Gembillede1", "hus.op1"], ["Gemoptagelse1", "hus.tb1"],
  ] as const) {
    await menu(page, "Filer1", item);
    await page.fill("#FileName-name", name);
    await page.keyboard.press("Enter");
    // The box of the previous round kept its text: wait for this round's box itself.
    await expect(page.locator("#Message")).toBeVisible();
    await expect(page.locator("#Message-text")).toHaveText("Fil type !");
    await page.keyboard.press("Enter");
    await expect(page.locator("#Message")).toBeHidden();
    await idle(page);
  }
  expect(downloads).toBe(0);
});

test("the page's own save box proposes a name with its ending beside it, and never loses a save to a blank", async ({ page }) => {
  await openTrelvo(page);
  await press(page, "ArrowUp");
  await menu(page, "Filer1", "Gembillede1");
  await expect(page.locator("#FileName-name")).toHaveValue("uden navn");
  await expect(page.locator("#FileName-ext")).toHaveText(".tb1");
  await page.fill("#FileName-name", "   ");
  await page.keyboard.press("Enter");
  await expect(page.locator("#FileName-message")).toHaveText("Skriv et navn til filen.");
  await expect(page.locator("#FileName")).toBeVisible();
  for (const [typed, file] of [["hus", "hus.tb1"], ["hus.tb1", "hus.tb1"], ["mit.hus", "mit.hus.tb1"]]) {
    if (!(await page.locator("#FileName").isVisible())) await menu(page, "Filer1", "Gembillede1");
    await page.fill("#FileName-name", typed);
    const download = page.waitForEvent("download");
    await page.keyboard.press("Enter");
    expect((await download).suggestedFilename()).toBe(file);
    await idle(page);
  }
  // The next save proposes the last name; a recording has its own, and its own ending.
  await menu(page, "Filer1", "Gembillede1");
  await expect(page.locator("#FileName-name")).toHaveValue("mit.hus");
  await expect(page.locator("#FileName-message")).toBeHidden();
  // A filter typed as a name is refused, named as the pupil typed it.
  await page.fill("#FileName-name", "*");
  await page.keyboard.press("Enter");
  await expect(page.locator("#Message-text")).toHaveText(/^Fil type !\s+\*\.tb1: et navn med \* eller \? er et filter/);
  await page.keyboard.press("Enter");
  await idle(page);
  await menu(page, "Filer1", "Gemoptagelse1");
  await expect(page.locator("#FileName-name")).toHaveValue("uden navn");
  await expect(page.locator("#FileName-ext")).toHaveText(".op1");
  await page.keyboard.press("Escape");
  await idle(page);
  // In English the proposal is English too.
  await forgetKept(page);
  await openTrelvo(page, "/en/");
  await menu(page, "Filer1", "Gembillede1");
  await expect(page.locator("#FileName-name")).toHaveValue("untitled");
  await page.fill("#FileName-name", "");
  await page.keyboard.press("Enter");
  await expect(page.locator("#FileName-message")).toHaveText("Type a name for the file.");
});

test("a picture loaded by the file input or dropped on the page shows what the desktop shows", async ({ page }) => {
  await openTrelvo(page);
  const c = centre(await screen(page));
  mkdirSync(SCRATCH, { recursive: true });
  const examples = [
    { file: join(ROOT, "help", "hus.tb2"), how: "input" },
    { file: join(ROOT, "fuzz", "corpus", "worked_example.tb1"), how: "drop" },
    { file: join(ROOT, "help", "hus.tb2"), how: "drop" },
  ] as const;
  for (const { file: fixture, how } of examples) {
    // A copy in the scratch folder: the export writes its PNG beside the file.
    const file = join(SCRATCH, fixture.split("/").pop()!);
    copyFileSync(fixture, file);
    if (how === "input") await loadByInput(page, "Hentbillede1", file);
    else await drop(page, file.split("/").pop()!, readFileSync(file));
    // Another lattice's picture: the model question, answered Yes.
    await expect(page.locator("#Confirm")).toBeVisible();
    await page.keyboard.press("Enter");
    await idle(page);
    const shown = await screen(page);
    differenceIsCursor(shown, exportPng(file, shown.width, shown.height));
    // The list loaded is the file's: saved again, the same bytes as the desktop's.
    const again = await saveAs(page, "Gembillede1", "igen");
    expect(readFileSync(again).equals(desktopBytes(file, c))).toBe(true);
  }
});

test("a drop the desktop would refuse changes nothing; a broken file gets the message", async ({ page }) => {
  await openTrelvo(page);
  await press(page, "ArrowUp", "ArrowRight", "ArrowUp");
  const before = Buffer.from((await screen(page)).rgba);
  const unchanged = async () => {
    await idle(page);
    expect(Buffer.from((await screen(page)).rgba).equals(before)).toBe(true);
  };
  // Not a drawing file by its name: a short word on what Trelvo opens, nothing else.
  await drop(page, "noter.txt", Buffer.from("1\r\n24\r\n"));
  await expect(page.locator("#Message-text")).toContainText("noter.txt: Trelvo kan kun hente billeder");
  await page.keyboard.press("Enter");
  await unchanged();
  // A drawing file's name on bytes that are no drawing: the desktop's message, nothing changed.
  await drop(page, "cut_off.tb1", readFileSync(join(ROOT, "fuzz", "corpus", "cut_off.tb1")));
  await expect(page.locator("#Message-text")).toContainText("Fil type !\ncut_off.tb1: ");
  await page.keyboard.press("Enter");
  await unchanged();
  // While recording, the load commands cannot be chosen, and a drop cannot load either.
  await page.click("#SpeedButton7");
  await idle(page);
  const recordingShown = Buffer.from((await screen(page)).rgba);
  await drop(page, "hus.tb2", readFileSync(join(ROOT, "help", "hus.tb2")));
  await idle(page);
  await expect(page.locator("#Confirm")).toBeHidden();
  expect(Buffer.from((await screen(page)).rgba).equals(recordingShown)).toBe(true);
});

test("where the browser has file pickers, the real file gets the core's bytes and is proposed again", async ({ page }) => {
  // The pickers of a browser that has them, answered by the test: the file the pupil
  // "chooses" keeps what the page writes into it.
  await page.addInitScript(() => {
    const w = window as unknown as Record<string, unknown>;
    const asked: unknown[] = [];
    const written: Record<string, string> = {};
    w.trelvoPickers = { asked, written };
    const handle = (name: string) => ({
      kind: "file", name,
      getFile: async () => new File([written[name] ?? ""], name),
      createWritable: async () => {
        let text = "";
        return {
          write: async (data: Uint8Array) => { text += String.fromCharCode(...data); },
          close: async () => { written[name] = text; },
        };
      },
    });
    w.showSaveFilePicker = async (options: { suggestedName?: string }) => {
      asked.push(options);
      // The pupil names the file "hus" in the browser's picker.
      return handle("hus.tb1");
    };
    w.showOpenFilePicker = async () => [handle("hus.tb1")];
  });
  await openTrelvo(page, "/", true);
  await press(page, "ArrowUp", "ArrowRight", "ArrowUp");
  for (let i = 0; i < 2; i++) {
    await menu(page, "Filer1", "Gembillede1");
    await idle(page);
    if (i === 0) await press(page, "ArrowUp");
  }
  const { asked, written } = await page.evaluate(() =>
    (window as unknown as { trelvoPickers: { asked: { suggestedName?: string; types: { accept: Record<string, string[]> }[] }[]; written: Record<string, string> } }).trelvoPickers);
  // The first save proposes an untitled file of the desktop's type; the second the file just saved.
  expect(asked[0].suggestedName).toBe("uden navn.tb1");
  expect(Object.values(asked[0].types[0].accept)[0]).toEqual([".tb1"]);
  expect(asked[1].suggestedName).toBe("hus.tb1");
  const file = join(SCRATCH, "valgt.tb1");
  writeFileSync(file, Buffer.from(written["hus.tb1"], "latin1"));
  expect(readFileSync(file).equals(desktopBytes(file))).toBe(true);
  // Four steps and a turn: the second save wrote the list as it was then.
  expect(readFileSync(file).toString("latin1").split("\r\n").length).toBe(2 + 4 * 10 + 1);
});

test("without a click to open it from, the page's own box offers the file input", async ({ page }) => {
  // The pupil's click is no longer fresh when the command reaches the page (the core was
  // busy): the browser would not open the file chooser, so the page asks for a click in its
  // own box.
  await page.addInitScript(() => {
    Object.defineProperty(navigator, "userActivation", { get: () => ({ isActive: false, hasBeenActive: true }) });
  });
  // Listened for from the start: the browser intercepts choosers only once a listener exists.
  const choosers: FileChooser[] = [];
  page.on("filechooser", (c) => choosers.push(c));
  await openTrelvo(page);
  await menu(page, "Filer1", "Hentbillede1");
  const box = page.locator("#OpenFile");
  await expect(box).toBeVisible();
  await expect(page.locator("#OpenFile-caption")).toHaveText("Hent billede");
  await expect(page.locator("#OpenFile-choose")).toBeFocused();
  expect(await axeSerious(page)).toEqual([]);
  // Esc cancels; nothing changes and the arrows are the turtle's again.
  const before = Buffer.from((await screen(page)).rgba);
  await page.keyboard.press("Escape");
  await expect(box).toBeHidden();
  await idle(page);
  expect(Buffer.from((await screen(page)).rgba).equals(before)).toBe(true);

  await menu(page, "Filer1", "Hentbillede1");
  await expect(box).toBeVisible();
  expect(choosers).toHaveLength(0);
  await page.keyboard.press("Enter");
  const file = join(SCRATCH, "hus.tb2");
  mkdirSync(SCRATCH, { recursive: true });
  copyFileSync(join(ROOT, "help", "hus.tb2"), file);
  await expect.poll(() => choosers.length).toBe(1);
  await choosers[0].setFiles(file);
  await expect(box).toBeHidden();
  await expect(page.locator("#Confirm")).toBeVisible();
  await page.keyboard.press("Enter");
  await idle(page);
  const shown = await screen(page);
  differenceIsCursor(shown, exportPng(file, shown.width, shown.height));
});

test("a recording dropped on the page becomes the recording, as \"Hent optagelse...\" loads it", async ({ page }) => {
  await openTrelvo(page);
  await page.click("#SpeedButton7");
  await press(page, "ArrowUp", "ArrowRight", "ArrowUp");
  await page.click("#SpeedButton8");
  await idle(page);
  const recording = await saveAs(page, "Gemoptagelse1", "figur");
  const bytes = readFileSync(recording);
  await page.click("#SpeedButton6");
  if (await page.locator("#Confirm").isVisible()) await page.keyboard.press("Enter");
  await idle(page);
  expect(readFileSync(await saveAs(page, "Gemoptagelse1", "slettet")).toString("latin1")).toBe("1\r\n24\r\n");

  const before = Buffer.from((await screen(page)).rgba);
  await drop(page, "figur.op1", bytes);
  await idle(page);
  // Nothing is drawn by loading a recording; it is there to play.
  expect(Buffer.from((await screen(page)).rgba).equals(before)).toBe(true);
  expect(readFileSync(await saveAs(page, "Gemoptagelse1", "igen")).equals(bytes)).toBe(true);
  await expect(page.locator("#SpeedButton5")).toBeEnabled();
});
