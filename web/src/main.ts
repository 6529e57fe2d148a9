// The page: builds nothing the HTML does not already hold, binds each control to its
// handler in the core by the desktop's event table, implements the port and shows the
// core's pixels. The core is the program; the page only shows it and passes the pupil's
// actions on.

import createTrelvo from "./trelvo.js";
import { Core, type TrelvoModule } from "./core";
import { ColourGrid } from "./colour_grid";
import { DANISH, Dialogs, ENGLISH } from "./dialogs";
import { DrawingArea } from "./drawing_area";
import { noFocusByPointer } from "./focus";
import { Handles } from "./file_kinds";
import { FillMode } from "./fill_mode";
import { KeptCopy } from "./keep";
import type { Record_ } from "./kept_store";
import { StorageFailure } from "./kept_store";
import { Working } from "./working";
import { LoadBox } from "./load_box";
import { ArrowOwner } from "./arrow_keys";
import { bindKeys } from "./keys";
import { bindTouchHints } from "./hints";
import { MenuBar } from "./menu";
import { bindDrop, Opening, type Staged } from "./open";
import { makePort, type Window } from "./port";
import { RadioGroup } from "./radio_group";
import { Saving } from "./save";
import { fetchTexts } from "./texts";
import { Clipboard } from "./clipboard";
import { Help } from "./help";
import { NameBox } from "./name_box";
import { keepOffline, openLaunchedFiles, reloadIfOtherBuild } from "./offline";
import { Printing, type PrintPage } from "./print";
import { Gallery } from "./gallery";
import { withoutFolder } from "./file_sentences";
import { printSheets } from "./sheet_print";
import { ReplayBand, type ReplayView } from "./replay";
import { compileCore } from "./compile_core";
import { earlyStart, type KeptInput } from "./early_start";

// The core's code is compiled while the page sets itself up: the start script began it as
// soon as the HTML was there, from the download the page's head began.
const early = earlyStart();
const compiledCore = early?.compiled ?? compileCore(new URL("trelvo.wasm", import.meta.url));

function byId<T extends HTMLElement = HTMLElement>(id: string): T {
  const el = document.getElementById(id);
  if (!el) throw new Error(`#${id} missing`);
  return el as T;
}

// The commands after which the list that changed came from a file.
const LOADS = new Set(["Hentbillede1Click", "Gem1Click"]);

const BUTTONS = ["SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                 "SpeedButton7", "SpeedButton8", "SpeedButton5", "SpeedButton6",
                 "Button1", "Button2"];

const LATTICE_ITEMS = ["Kvadratgitter90grader1", "Kvadratgitter45grader1", "Isometriskgitter1"];

async function start(): Promise<void> {
  // This script and the HTML around it must be of one build (a tab opened while the school's
  // copy was being replaced may have been given one of each).
  if (reloadIfOtherBuild()) return;
  const form = byId("Form1");
  const texts = fetchTexts();
  const ownGuide = Help.fetchOwnGuide();
  // The start script has already made presses leave the focus where it is.
  if (!early) noFocusByPointer(form);

  let core: Core | null = null;
  let activated = false;
  // After an abort in the core nothing more goes in: its state can no longer be trusted.
  let stopped = false;
  const working = new Working(byId("Arbejder"));
  const loadBox = new LoadBox();
  const halt = (error: unknown) => {
    stopped = true;
    core?.stop();
    kept?.stop();
    working.show(null, "all");
    // A load's box would hold the focus away from the offer to reload.
    loadBox.end();
    fail(error);
  };
  // data-busy: calls still queued for the core (the tests wait for it); aria-busy only
  // until the program has started.
  const busy = (on: boolean) => {
    form.dataset.busy = String(on || !activated);
    if (activated) form.setAttribute("aria-busy", "false");
  };
  // Until the first activation there is no centre to draw from: the start script keeps the
  // pupil's presses until then and hands them over after it (replayKept).
  const handler = (name: string): Promise<unknown> => {
    if (!activated || !core || stopped || loadBox.running) return Promise.resolve();
    if (LOADS.has(name)) return loadBy("trelvo_handler", () => [name]);
    return core.call("trelvo_handler", [name]).catch(halt);
  };
  // A load through the core; what it changed is then held by a file.
  const loadBy = (name: string, args: () => (number | string)[]): Promise<unknown> => {
    if (!core || stopped) return Promise.resolve();
    let before: ReturnType<KeptCopy["signature"]> | null = null;
    return core.call(name, () => {
      before = kept ? kept.signature() : null;
      return args();
    }).then(() => { if (before && kept) kept.loaded(before); }).catch(halt);
  };

  let newest = { w: 0, h: 0 };
  let resizeQueued = false;
  const area = new DrawingArea(byId("PaintBox1-area"), byId<HTMLCanvasElement>("PaintBox1"), (w, h) => {
    newest = { w, h };
    if (!activated || !core || resizeQueued) return;
    resizeQueued = true;
    void core.call("trelvo_resize", () => {
      resizeQueued = false;
      return [newest.w, newest.h];
    }).catch(halt);
  }, early?.picture ?? null);
  const fillMode = new FillMode(byId<HTMLButtonElement>("Fyldtilstand"));
  area.onRelease = (button, x, y) => {
    const b = button === 0 ? fillMode.primary() : button;
    if (activated && core && !loadBox.running) void core.call("trelvo_mouse_up", [b, x, y]).catch(halt);
  };

  const groups = new Map<string, RadioGroup>();
  for (const id of ["RadioGroup1", "RadioGroup2", "RadioGroup3"]) {
    groups.set(id, new RadioGroup(byId(id), () => handler(`${id}Click`)));
  }
  const grids = new Map<string, ColourGrid>();
  for (const id of ["ColorGrid1", "ColorGrid2"]) {
    grids.set(id, new ColourGrid(byId(id), () => handler(`${id}Change`)));
  }
  const dialogs = new Dialogs(byId("PaintBox1"));
  const clipboard = new Clipboard((text) => dialogs.tell(text));
  // Safari writes to the clipboard only from inside the click: the clipboard is asked before
  // the menu passes the click on to the core.
  byId("Kopierbilledetilklippebord1").addEventListener("click", () => clipboard.begin());
  const menu = new MenuBar(byId("MainMenu1"), (item) => {
    // The class's pictures are the page's own box; the core only reads and draws them.
    if (item === "Klassenstegninger1") {
      if (activated && gallery) gallery.start();
      return;
    }
    const done = handler(`${item}Click`);
    if (item === "Kopierbilledetilklippebord1") void done.then(() => clipboard.settle());
  });
  // A finger held on a button shows its hint (before the press's own click is bound).
  bindTouchHints(["SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton7",
                  "SpeedButton8", "SpeedButton5", "Button1", "Button2"].map((id) => byId(id)));
  for (const id of BUTTONS) byId(id).addEventListener("click", () => void handler(`${id}Click`));
  // Start and stop show whether the recorder runs, whatever a press did or did not change.
  const showRecorder = (on: boolean) => {
    byId("SpeedButton7").setAttribute("aria-pressed", String(on));
    byId("SpeedButton8").setAttribute("aria-pressed", String(!on));
  };

  const paint = () => { if (core) area.paint(core); };
  // A pause after drawing: the core repaints through its rebuild cache, which takes its
  // checkpoints then, so that an undo after a long session drawn live replays only what was
  // drawn since the last pause.
  let catchUp = 0;
  const catchUpLater = () => {
    if (!activated) return;
    clearTimeout(catchUp);
    catchUp = window.setTimeout(() => whenIdle(() => {
      if (core) void core.call("trelvo_catch_up", [], { background: true }).catch(halt);
    }), 300);
  };
  const window_: Window = { groups, grids, menu, dialogs, paint, form };
  let saving: Saving | null = null;
  let opening: Opening | null = null;
  let kept: KeptCopy | null = null;
  let gallery: Gallery | null = null;
  let ended = false;
  const handles = new Handles();
  const base = makePort(window_);
  const nameBox = new NameBox();
  // The page the print command would print now, for a print the browser starts itself; the
  // core is asked only between calls, when nothing waits for a box.
  const printing = new Printing((target) => (activated && core && !core.busy
    ? core.printView(target.printableWidth, target.screenWidth) : null), area.canvas);
  const help = new Help();
  const port = {
    ...base,
    gemSom: (choice: Parameters<Saving["ask"]>[0]) =>
      saving ? saving.ask(choice) : Promise.resolve(null),
    aabn: (choice: Parameters<Opening["ask"]>[0]) =>
      opening ? opening.ask(choice).then((path) => { saving?.loaded(path); return path; }) : Promise.resolve(null),
    // A refusal names the file as the pupil typed it, not by the page's folder for it.
    meddel: (text: string) => {
      loadBox.hide();
      return base.meddel(saving ? saving.shown(text) : text);
    },
    sporg: (text: string) => {
      loadBox.hide();
      return base.sporg(text);
    },
    arbejder: (fraction: number, stoppable: boolean) => loadBox.pause(fraction, stoppable),
    luk: () => {
      ended = true;
      base.luk();
    },
    spoergNavn: (caption: string) => nameBox.ask(caption),
    spoergNavnPapir: (caption: string, swellText: string) => nameBox.askPaper(caption, swellText),
    udskrivArk: (pages: string) => printSheets(pages),
    udskriftsdialog: () => Promise.resolve(printing.target()),
    udskrivSide: (page: PrintPage) => printing.print(page),
    tilKlippebord: (rgba: Uint8Array, width: number, height: number) => clipboard.deliver(rgba, width, height),
    visVejledning: (ownFile: string, english: boolean) => help.show(ownFile, english),
    visReplay: (v: ReplayView) => replay.show(v),
    // What an action did, said once the call is over (see afterCall); a file by its name alone.
    sig: (text: string) => { said = withoutFolder(text); },
  };

  let said: string | null = null;
  const replay = new ReplayBand({
    handler,
    call: (name, args) => { if (activated && core) void core.call(name, args).catch(fail); },
    blocked: () => dialogs.open || menu.isOpen || (saving?.open ?? false) || (opening?.open ?? false) ||
      nameBox.open || help.open || loadBox.running,
  });
  const arrowOwner = new ArrowOwner(form);
  // The fill pointer goes when the drawing area loses the focus and at any press of the mouse
  // or a finger, as on the desktop; the press's own release then acts as usual.
  let pointerShown = false;
  const leavePointer = () => {
    if (pointerShown || document.activeElement === area.canvas) void handler("PaintBox1Escape");
  };
  form.addEventListener("pointerdown", leavePointer, true);
  area.canvas.addEventListener("blur", leavePointer);
  bindKeys({
    // After "Afslut" the program has ended and the window is gone.
    ready: () => activated && !form.hidden,
    blocked: () => dialogs.open || menu.isOpen || (saving?.open ?? false) || (opening?.open ?? false) ||
      nameBox.open || help.open || (gallery?.open ?? false) || loadBox.running,
    owned: (target) => arrowOwner.owns(target),
    area: (target) => arrowOwner.area(target),
    arrow: (vk) => { if (core) void core.call("trelvo_key", [vk]).catch(halt); },
    areaArrow: (vk) => { if (core) void core.call("trelvo_area_key", [vk]).catch(halt); },
    areaEnter: () => void handler("PaintBox1Enter"),
    areaEscape: () => void handler("PaintBox1Escape"),
    press: (id) => {
      const el = document.getElementById(id) as HTMLButtonElement | null;
      if (el && !el.disabled) el.click();
    },
    menuBar: () => menu.open(byId<HTMLButtonElement>("Filer1"), true),
    textSelected: (target) => {
      if (target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement) return true;
      const selection = window.getSelection();
      return !!selection && !selection.isCollapsed && selection.toString() !== "";
    },
  });

  performance.mark("trelvo-script");
  const compiled = await compiledCore;
  const module: TrelvoModule = await createTrelvo({
    trelvoPort: port,
    onAbort: halt,
    instantiateWasm(imports: WebAssembly.Imports, receive: (i: WebAssembly.Instance) => void) {
      void WebAssembly.instantiate(compiled, imports).then(receive, halt);
      return {};
    },
  });
  performance.mark("trelvo-module");
  // The drawing cannot be kept: the pupil is told once, in the interface's language.
  let toldUnkept = false;
  const tellUnkept = (failure: StorageFailure): Promise<void> => {
    console.warn("Trelvo: the drawing is not kept", failure);
    if (toldUnkept) return Promise.resolve();
    toldUnkept = true;
    return dialogs.tell(unkeptText(failure, document.documentElement.lang === "en"));
  };
  // Kept again after the pupil was told it is not: said once, and a later failure is told anew.
  const keptAgain = () => {
    if (!toldUnkept) return;
    toldUnkept = false;
    const words = document.documentElement.lang === "en"
      ? "Your drawing is kept for next time again."
      : "Din tegning gemmes igen til næste gang.";
    byId("PaintBox1-status").textContent = words;
    void dialogs.tell(words);
  };
  const keptCopy = new KeptCopy(module, () => !!core && !core.busy && !stopped, () => core?.finished ?? 0, {
    unavailable: (failure) => void tellUnkept(failure),
    kept: keptAgain,
    progress: (fraction) => working.show(fraction, "keep"),
  });
  // A file saved holds the lists as they stand when the core wrote it.
  const savedNow = (name: string) => {
    const now = keptCopy.signature();
    return () => keptCopy.savedAs(name, now);
  };
  saving = new Saving(module, handles, savedNow, (text) => void dialogs.tell(text));
  opening = new Opening(module, handles, (text) => dialogs.tell(text), loadBox);
  gallery = new Gallery(module, () => core, (path) => loadBy("trelvo_load_to_watch", () => [path]), loadBox);
  const status = byId("PaintBox1-status");
  const aboutArea = byId("PaintBox1-about");
  let lastSaid = "";
  let named = false;
  core = new Core(module, {
    afterCall: (name) => {
      try {
        if (name !== "trelvo_catch_up") catchUpLater();
        paint();
        saving?.deliver();
        opening?.forget();
        loadBox.end();
        kept?.changed();
        if (core) showRecorder(core.recording());
        // The lattice in use is the checked item of the Gitter menu, for the eye and the ear.
        if (activated && core) {
          const model = core.model();
          LATTICE_ITEMS.forEach((id, i) => byId(id).setAttribute("aria-checked", String(model === i + 1)));
        }
        // The colours' names come from the core, in the language the texts chose, once it
        // has read them; between calls, never while a call waits for a box.
        if (activated && !named && core) {
          named = true;
          for (const g of grids.values()) g.setNames((cell) => core?.colourName(cell) ?? "");
          nameControls(core);
        }
        // The turtle stays in sight in a drawing area larger than the window, but the pupil's
        // own scrolling is left alone at a pause.
        if (activated && core && name !== "trelvo_catch_up") area.reveal(core.turtle());
        const at = activated && core ? core.fillPointer() : null;
        pointerShown = at !== null;
        area.showPointer(at);
        // Where the turtle is, read with the drawing area when it gets the focus or is asked
        // about; not spoken on its own, as the sentence below is.
        const about = activated && core ? core.description() : "";
        if (about !== aboutArea.textContent) aboutArea.textContent = about;
        // What the action did, in the desktop's words, for a screen reader. The same sentence
        // twice running (two fills that change nothing) must be spoken twice: a live region
        // only speaks a change, so every other one carries a space no one hears.
        if (said !== null) {
          const words = said === lastSaid ? `${said}\u00a0` : said;
          said = null;
          lastSaid = words;
          status.textContent = words;
        }
      } catch (e) {
        halt(e);
      }
    },
    busy,
  });
  await core.call("trelvo_create");
  performance.mark("trelvo-created");

  // The texts and the drawing area's size are both needed before the activation.
  const [bytes, size, guide] = await Promise.all([texts, area.size(), ownGuide]);
  performance.mark("trelvo-texts");
  if (bytes) module.FS.writeFile("trv_menu.txt", bytes);
  // The page's own words follow the core's reading of the texts (its size limit, its lines).
  const english = !!bytes && Number(module.ccall("trelvo_texts_english", "number", [], [])) === 1;
  working.setLanguage(english);
  // The core finds a teacher's guide in its start folder, as the desktop does.
  if (guide) module.FS.writeFile("trelvo.html", guide);
  document.documentElement.lang = english ? "en" : "da";
  dialogs.setWords(english ? ENGLISH : DANISH);
  // The Help menu is not among the 40 texts; the desktop names it in the interface's language too.
  byId("Hjlp1").textContent = english ? "Help" : "Hjælp";
  byId("Vejledning1").textContent = english ? "Guide" : "Vejledning";
  byId("Beskrivbilledet1").textContent = english ? "Describe the picture" : "Beskriv billedet";
  saving.setLanguage(english);
  opening.setLanguage(english);
  loadBox.setLanguage(english);
  fillMode.setLanguage(english);
  nameBox.setLanguage(english);
  clipboard.setLanguage(english);
  help.setLanguage(english);
  replay.setLanguage(english);
  byId("PaintBox1").setAttribute("aria-label", english ? "drawing area" : "tegnefladen");

  activated = true;
  newest = size;
  performance.mark("trelvo-activating");
  await core.call("trelvo_activate", () => [newest.w, newest.h]);
  performance.mark("trelvo-activated");
  // The gallery's words come from the core, which knows the language once activated.
  gallery.setLanguage();
  // The area may have changed size while the core started.
  const now = await area.size();
  if (now.w !== newest.w || now.h !== newest.h) {
    newest = now;
    await core.call("trelvo_resize", () => [newest.w, newest.h]);
  }
  busy(core.busy);
  // Files opened with the installed Trelvo from the file manager, once the kept drawings
  // have been offered: one question at a time, the kept drawing's first.
  let offered: () => void = () => undefined;
  const keptOffered = new Promise<void>((resolve) => { offered = resolve; });
  const loadStaged = (staged: Staged) => loadBy("trelvo_load_file", () => [opening!.enter(staged)]);
  openLaunchedFiles(async (file) => {
    await keptOffered;
    const staged = await opening!.take(file);
    if (staged) await loadStaged(staged);
  }, (name) => void dialogs.tell(unreadableText(name)));
  // What the pupil pressed while the page was starting is done now, in its order.
  if (early) replayKept(early.release());
  // How soon a pupil sees the lattice is measured from outside (bench/web-first-paint.mjs);
  // the start script's first picture, when it showed one, was the first frame with it.
  const firstFrame = !early?.picture;
  requestAnimationFrame(() => {
    performance.mark("trelvo-core-frame");
    if (firstFrame) performance.mark("trelvo-first-frame");
    // The frame's own work (layout, paint, handing the canvas to the compositor) follows
    // this callback in the same task; the next task sees it done.
    setTimeout(() => {
      performance.mark("trelvo-core-frame-done");
      if (firstFrame) performance.mark("trelvo-first-frame-done");
      keepOffline();
    }, 0);
  });
  // A page opened behind another tab paints no frame until it is shown.
  setTimeout(keepOffline, 2000);
  // Bound before the question about the last drawing, so a file dropped meanwhile is never
  // opened by the browser in place of the page. A drop loads only what its menu command
  // could load now, and never into a waiting core.
  const dropAllowed = (name: string): boolean => {
    if (!core || core.busy || dialogs.open || menu.isOpen || saving?.open || opening?.open ||
        nameBox.open || help.open || gallery?.open || form.hidden) return false;
    const kind = Number(module.ccall("trelvo_file_kind", "number", ["string"], [name]));
    const command = kind === 1 ? "Hentbillede1" : kind === 2 ? "Gem1" : "";
    const item = command ? document.getElementById(command) as HTMLButtonElement | null : null;
    return !!item && !item.disabled;
  };
  bindDrop(document.body, (file) => {
    saving?.loaded(file.name);
    void opening!.take(file).then((staged) => staged && loadStaged(staged));
  }, (name) => dropAllowed(name), (name) => opening!.kind(name) === 0 && !core?.busy && !dialogs.open,
  (name) => void dialogs.tell(notADrawingText(name, english)));
  kept = keptCopy;
  try {
    await offerKept(core, keptCopy, dialogs, working, english, tellUnkept);
  } finally {
    offered();
  }
  watchUnsaved(keptCopy, () => ended);
}

// Keys go to where they were pressed (or to the page, where that control is gone), through the
// page's own key handling; a press of a control is that control's click.
function replayKept(input: KeptInput[]): void {
  for (const { target, key } of input) {
    const at = target?.isConnected ? target : document.body;
    if (key) at.dispatchEvent(new KeyboardEvent("keydown", { ...key, bubbles: true, cancelable: true }));
    else if (at instanceof HTMLElement && at !== document.body) at.click();
  }
}

// The hints and the names a screen reader reads for the controls without a caption, in the
// interface's language, the desktop's words.
function nameControls(core: Core): void {
  for (const id of ["SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton7",
                    "SpeedButton8", "SpeedButton5", "Button1", "Button2", "ColorGrid1", "ColorGrid2",
                    "RadioGroup1", "RadioGroup2", "RadioGroup3"]) {
    const el = document.getElementById(id);
    if (!el) continue;
    const hint = core.controlText(id, "hint");
    const name = core.controlText(id, "name");
    if (hint) {
      el.title = hint;
      el.dataset.hint = hint;
    }
    // A grid keeps its caption on the screen as its name.
    if (name && !el.hasAttribute("aria-labelledby")) el.setAttribute("aria-label", name);
  }
}

// The next start after a closed tab, a reload or a crash offers back what other tabs kept and
// left, one question each: the tab closed last first, then the others newest first, each
// named by its time and size. Yes puts it back and ends the questions: the pupil has a drawing
// to go on with, and the others stay kept for the next start. Only No removes one; Esc or
// closing the box keeps it for next time and goes on to the next, so every kept drawing can
// be reached without giving up another. A drawing that cannot be put back is never removed:
// the pupil may take it home as files.
async function offerKept(core: Core, kept: KeptCopy, dialogs: Dialogs, working: Working, english: boolean,
                         unkept: (failure: StorageFailure) => Promise<void>): Promise<void> {
  let left: Record_[] = [];
  try {
    left = await kept.left();
  } catch (e) {
    await unkept(e instanceof StorageFailure ? e : new StorageFailure("other", e));
    return kept.release();
  }
  let first = true;
  for (const record of left) {
    const release = await kept.claim(record);
    if (!release) continue;
    const question = first
      ? (english ? "Do you want the drawing from last time back?" : "Vil du have tegningen fra sidste gang tilbage?")
      : (english ? "Do you want an earlier drawing back?" : "Vil du have en tidligere tegning tilbage?");
    first = false;
    const back = await dialogs.answer(`${question}\n${describe(record, english)}`);
    if (back !== "yes") {
      release();
      if (back === "no") await kept.discard(record).catch(() => undefined);
      continue;
    }
    let ok = 0;
    try {
      working.show(0, "restore");
      const [picture, recording] = await kept.files(record);
      // From here the core's own pauses show how far it has come.
      working.show(null, "restore");
      ok = await core.call("trelvo_restore", [picture, recording]);
    } catch (e) {
      console.warn("Trelvo: the kept drawing could not be read", e);
    } finally {
      kept.dropFiles();
      working.show(null, "restore");
    }
    if (ok === 1) {
      kept.adopt(record, release);
      break;
    }
    // Stopped by the pupil: still kept, offered again at the next start.
    if (ok === 2) {
      release();
      break;
    }
    release();
    const take = await dialogs.ask(english
      ? "The drawing from last time could not be used. It is still kept. Do you want to save it as files?"
      : "Tegningen fra sidste gang kunne ikke bruges. Den er stadig gemt. Vil du hente den som filer?");
    if (take) await downloadKept(kept, record);
  }
  await kept.release();
}

function describe(record: Record_, english: boolean): string {
  const when = new Date(record.time).toLocaleString(english ? "en-GB" : "da-DK",
    { dateStyle: "medium", timeStyle: "short" });
  const n = (v: number) => v.toLocaleString(english ? "en-GB" : "da-DK");
  const { picture, recording } = record.actions;
  const what = english ? `${n(picture)} ${picture === 1 ? "action" : "actions"}`
                       : `${n(picture)} ${picture === 1 ? "handling" : "handlinger"}`;
  const tape = recording === 0 ? "" : english ? `, a recording of ${n(recording)}` : `, en optagelse på ${n(recording)}`;
  return english ? `(${when}: ${what}${tape})` : `(${when}: ${what}${tape})`;
}

// The kept files as downloads, named by their model.
async function downloadKept(kept: KeptCopy, record: Record_): Promise<void> {
  try {
    const files = await kept.bytes(record);
    for (const [name, bytes] of files) {
      const url = URL.createObjectURL(new Blob([bytes as Uint8Array<ArrayBuffer>], { type: "application/octet-stream" }));
      const a = document.createElement("a");
      a.href = url;
      a.download = name;
      a.click();
      setTimeout(() => URL.revokeObjectURL(url), 60_000);
    }
  } catch (e) {
    console.warn("Trelvo: the kept drawing could not be read", e);
  }
}

function unkeptText(failure: StorageFailure, english: boolean): string {
  const why = {
    none: english ? "this browser has no storage for it" : "browseren har ikke plads til den",
    refused: english ? "the browser does not allow it" : "browseren tillader det ikke",
    full: english ? "the browser's storage is full" : "browserens lager er fuldt",
    newer: english ? "a newer Trelvo uses the storage" : "en nyere Trelvo bruger lageret",
    timeout: english ? "the browser's storage does not answer" : "browserens lager svarer ikke",
    other: english ? "the browser's storage failed" : "browserens lager fejlede",
  }[failure.reason];
  return english
    ? `Your drawing is not being kept for next time (${why}). Save it with File, Save picture. The guide says what to do.`
    : `Din tegning bliver ikke gemt til næste gang (${why}). Gem den med Filer, Gem billede. Vejledningen siger, hvad du kan gøre.`;
}

function notADrawingText(name: string, english: boolean): string {
  return english
    ? `${name}: Trelvo can only open pictures (.tb1, .tb2, .tb3) and recordings (.op1, .op2, .op3).`
    : `${name}: Trelvo kan kun hente billeder (.tb1, .tb2, .tb3) og optagelser (.op1, .op2, .op3).`;
}

function unreadableText(name: string): string {
  return document.documentElement.lang === "en"
    ? `${name}: the browser could not read the file.`
    : `${name}: browseren kunne ikke læse filen.`;
}

// The copy is written when the page is hidden, and the browser asks before a tab with work
// that no file holds is closed (as far as browsers let a page ask).
function watchUnsaved(kept: KeptCopy, ended: () => boolean): void {
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") void kept.flush();
  });
  window.addEventListener("pagehide", () => void kept.flush());
  // Asked for once the pupil has drawn; also where the browser cannot ask.
  window.addEventListener("beforeunload", (e) => {
    void kept.flush();
    if (ended() || !kept.unsaved()) return;
    e.preventDefault();
    e.returnValue = "";
  });
}

function whenIdle(f: () => void): void {
  if ("requestIdleCallback" in window) requestIdleCallback(f, { timeout: 1000 });
  else setTimeout(f, 0);
}

// An error or an abort in the core: the page takes no more input (the core's state can no
// longer be trusted, and a step would go on from it), says so, and offers a reload, which
// offers the kept drawing back.
function fail(error: unknown): void {
  console.error(error);
  const box = document.getElementById("Startfejl");
  if (!box) return;
  const form = document.getElementById("Form1");
  if (form) {
    form.inert = true;
    form.dataset.busy = "false";
    form.dataset.stopped = "true";
  }
  const english = document.documentElement.lang === "en";
  box.textContent = english
    ? "Trelvo stopped because of an error. Your drawing up to a moment ago is kept. "
    : "Trelvo stoppede på grund af en fejl. Din tegning indtil for et øjeblik siden er gemt. ";
  const again = document.createElement("button");
  again.type = "button";
  again.id = "Startfejl-genindlaes";
  again.textContent = english ? "Reload" : "Genindlæs";
  again.addEventListener("click", () => location.reload());
  box.append(again);
  box.hidden = false;
  again.focus();
}

// The script is loaded async, so that the core's code starts compiling while the browser
// still lays out the page; the page itself is set up once the whole HTML is there.
if (document.readyState === "loading") {
  document.addEventListener("DOMContentLoaded", () => void start().catch(fail), { once: true });
} else {
  start().catch(fail);
}
