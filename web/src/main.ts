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
import { ArrowOwner } from "./arrow_keys";
import { bindKeys } from "./keys";
import { MenuBar } from "./menu";
import { bindDrop, Opening } from "./open";
import { makePort, type Window } from "./port";
import { RadioGroup } from "./radio_group";
import { Saving } from "./save";
import { fetchTexts, isEnglish } from "./texts";
import { Clipboard } from "./clipboard";
import { Help } from "./help";
import { NameBox } from "./name_box";
import { keepOffline, openLaunchedFiles, takeOver, waitingBuild } from "./offline";
import { Printing, type PrintPage } from "./print";

// The core's code is compiled while the page sets itself up, from the download the page's
// head began.
const compiledCore = compileCore(new URL("trelvo.wasm", import.meta.url));

async function compileCore(url: URL): Promise<WebAssembly.Module> {
  try {
    return await WebAssembly.compileStreaming(fetch(url));
  } catch {
    // A server that does not call the file application/wasm: compiled from its bytes.
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url.pathname}: ${response.status}`);
    return WebAssembly.compile(await response.arrayBuffer());
  }
}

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

async function start(): Promise<void> {
  const form = byId("Form1");
  const texts = fetchTexts();
  const ownGuide = Help.fetchOwnGuide();
  const nextBuild = waitingBuild();
  noFocusByPointer(form);

  let core: Core | null = null;
  let activated = false;
  // data-busy: calls still queued for the core (the tests wait for it); aria-busy only
  // until the program has started.
  const busy = (on: boolean) => {
    form.dataset.busy = String(on || !activated);
    if (activated) form.setAttribute("aria-busy", "false");
  };
  // Until the first activation there is no centre to draw from: a press is ignored, never
  // kept for later.
  const handler = (name: string): Promise<unknown> => {
    if (!activated || !core) return Promise.resolve();
    if (LOADS.has(name)) return loadBy("trelvo_handler", () => [name]);
    return core.call("trelvo_handler", [name]).catch(fail);
  };
  // A load through the core; what it changed is then held by a file.
  const loadBy = (name: string, args: () => (number | string)[]): Promise<unknown> => {
    if (!core) return Promise.resolve();
    let before: ReturnType<KeptCopy["signature"]> | null = null;
    return core.call(name, () => {
      before = kept ? kept.signature() : null;
      return args();
    }).then(() => { if (before && kept) kept.loaded(before); }).catch(fail);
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
    }).catch(fail);
  });
  const fillMode = new FillMode(byId<HTMLButtonElement>("Fyldtilstand"));
  area.onRelease = (button, x, y) => {
    const b = button === 0 ? fillMode.primary() : button;
    if (activated && core) void core.call("trelvo_mouse_up", [b, x, y]).catch(fail);
  };

  const groups = new Map<string, RadioGroup>();
  for (const id of ["RadioGroup1", "RadioGroup2", "RadioGroup3"]) {
    groups.set(id, new RadioGroup(byId(id), () => handler(`${id}Click`)));
  }
  const grids = new Map<string, ColourGrid>();
  for (const id of ["ColorGrid1", "ColorGrid2"]) {
    grids.set(id, new ColourGrid(byId(id), () => handler(`${id}Change`)));
  }
  const dialogs = new Dialogs();
  const clipboard = new Clipboard((text) => dialogs.tell(text));
  // Safari writes to the clipboard only from inside the click: the clipboard is asked before
  // the menu passes the click on to the core.
  byId("Kopierbilledetilklippebord1").addEventListener("click", () => clipboard.begin());
  const menu = new MenuBar(byId("MainMenu1"), (item) => {
    const done = handler(`${item}Click`);
    if (item === "Kopierbilledetilklippebord1") void done.then(() => clipboard.settle());
  });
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
      if (core) void core.call("trelvo_catch_up", [], { background: true }).catch(fail);
    }), 300);
  };
  const window_: Window = { groups, grids, menu, dialogs, paint, form };
  let saving: Saving | null = null;
  let opening: Opening | null = null;
  let kept: KeptCopy | null = null;
  let ended = false;
  const handles = new Handles();
  const base = makePort(window_);
  const nameBox = new NameBox();
  const printing = new Printing();
  const help = new Help();
  const port = {
    ...base,
    gemSom: (choice: Parameters<Saving["ask"]>[0]) =>
      saving ? saving.ask(choice) : Promise.resolve(null),
    aabn: (choice: Parameters<Opening["ask"]>[0]) =>
      opening ? opening.ask(choice) : Promise.resolve(null),
    luk: () => {
      ended = true;
      base.luk();
    },
    spoergNavn: (caption: string) => nameBox.ask(caption),
    udskriftsdialog: () => Promise.resolve(printing.target()),
    udskrivSide: (page: PrintPage) => printing.print(page),
    tilKlippebord: (rgba: Uint8Array, width: number, height: number) => clipboard.deliver(rgba, width, height),
    visVejledning: (ownFile: string, english: boolean) => help.show(ownFile, english),
  };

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
      nameBox.open || help.open,
    owned: (target) => arrowOwner.owns(target),
    area: (target) => arrowOwner.area(target),
    arrow: (vk) => { if (core) void core.call("trelvo_key", [vk]).catch(fail); },
    areaArrow: (vk) => { if (core) void core.call("trelvo_area_key", [vk]).catch(fail); },
    areaEnter: () => void handler("PaintBox1Enter"),
    areaEscape: () => void handler("PaintBox1Escape"),
    press: (id) => {
      const el = document.getElementById(id) as HTMLButtonElement | null;
      if (el && !el.disabled) el.click();
    },
    menuBar: () => menu.open(byId<HTMLButtonElement>("Filer1"), true),
  });

  performance.mark("trelvo-script");
  const compiled = await compiledCore;
  const module: TrelvoModule = await createTrelvo({
    trelvoPort: port,
    instantiateWasm(imports: WebAssembly.Imports, receive: (i: WebAssembly.Instance) => void) {
      void WebAssembly.instantiate(compiled, imports).then(receive, fail);
      return {};
    },
  });
  performance.mark("trelvo-module");
  const keptCopy = new KeptCopy(module, () => !!core && !core.busy);
  // A file saved holds the lists as they stand when the core wrote it.
  const savedNow = (name: string) => {
    const now = keptCopy.signature();
    return () => keptCopy.savedAs(name, now);
  };
  saving = new Saving(module, handles, savedNow, (text) => void dialogs.tell(text));
  opening = new Opening(module, handles);
  const status = byId("PaintBox1-status");
  let named = false;
  core = new Core(module, {
    afterCall: (name) => {
      try {
        if (name !== "trelvo_catch_up") catchUpLater();
        paint();
        saving?.deliver();
        opening?.forget();
        kept?.changed();
        if (core) showRecorder(core.recording());
        // The colours' names come from the core, in the language the texts chose, once it
        // has read them; between calls, never while a call waits for a box.
        if (activated && !named && core) {
          named = true;
          for (const g of grids.values()) g.setNames((cell) => core?.colourName(cell) ?? "");
        }
        const at = activated && core ? core.fillPointer() : null;
        pointerShown = at !== null;
        area.showPointer(at);
        // Where the turtle is after each action, in the desktop's words, for a screen reader;
        // and while the fill pointer is shown, where it is.
        const words = core?.description() ?? "";
        if (words !== "" && words !== status.textContent) status.textContent = words;
      } catch (e) {
        fail(e);
      }
    },
    busy,
  });
  await core.call("trelvo_create");
  performance.mark("trelvo-created");

  // The texts and the drawing area's size are both needed before the activation.
  const [bytes, size, guide] = await Promise.all([texts, area.size(), ownGuide]);
  performance.mark("trelvo-texts");
  const english = isEnglish(bytes);
  if (bytes) module.FS.writeFile("trv_menu.txt", bytes);
  // The core finds a teacher's guide in its start folder, as the desktop does.
  if (guide) module.FS.writeFile("trelvo.html", guide);
  document.documentElement.lang = english ? "en" : "da";
  dialogs.setWords(english ? ENGLISH : DANISH);
  // The Help menu is not among the 40 texts; the desktop names it in the interface's language too.
  byId("Hjlp1").textContent = english ? "Help" : "Hjælp";
  byId("Vejledning1").textContent = english ? "Guide" : "Vejledning";
  saving.setLanguage(english);
  opening.setLanguage(english);
  fillMode.setLanguage(english);
  nameBox.setLanguage(english);
  clipboard.setLanguage(english);
  // A new build takes over here, before anything is drawn and once the page's own files
  // have arrived, and the page starts again on it.
  const next = await nextBuild;
  if (next && await takeOver(next)) return;
  byId("PaintBox1").setAttribute("aria-label", english ? "drawing area" : "tegnefladen");

  activated = true;
  newest = size;
  performance.mark("trelvo-activating");
  await core.call("trelvo_activate", () => [newest.w, newest.h]);
  performance.mark("trelvo-activated");
  // The area may have changed size while the core started.
  const now = await area.size();
  if (now.w !== newest.w || now.h !== newest.h) {
    newest = now;
    await core.call("trelvo_resize", () => [newest.w, newest.h]);
  }
  busy(core.busy);
  // Files opened with the installed Trelvo from the file manager.
  module.FS.mkdir("/aabnet");
  openLaunchedFiles(async (name, fileBytes) => {
    if (!core) return;
    const path = `/aabnet/${name.replace(/[\\/]/g, "_")}`;
    module.FS.writeFile(path, fileBytes);
    await core.call("trelvo_load_file", [path]).catch(fail);
  });
  // How soon a pupil sees the lattice is measured from outside (bench/web-first-paint.mjs).
  requestAnimationFrame(() => {
    performance.mark("trelvo-first-frame");
    // The frame's own work (layout, paint, handing the canvas to the compositor) follows
    // this callback in the same task; the next task sees it done.
    setTimeout(() => {
      performance.mark("trelvo-first-frame-done");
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
        nameBox.open || help.open || form.hidden) return false;
    const kind = Number(module.ccall("trelvo_file_kind", "number", ["string"], [name]));
    const command = kind === 1 ? "Hentbillede1" : kind === 2 ? "Gem1" : "";
    const item = command ? document.getElementById(command) as HTMLButtonElement | null : null;
    return !!item && !item.disabled;
  };
  bindDrop(document.body, (file) => {
    void file.arrayBuffer().then((bytes) =>
      loadBy("trelvo_load_file", () => [opening!.put(file.name, new Uint8Array(bytes))]));
  }, (name) => dropAllowed(name));
  await offerKept(core, keptCopy, dialogs, english);
  kept = keptCopy;
  watchUnsaved(keptCopy, () => ended);
}

// The next start after a closed tab, a reload or a crash offers the drawing back with one
// question; no discards it.
async function offerKept(core: Core, kept: KeptCopy, dialogs: Dialogs, english: boolean): Promise<void> {
  const last = await kept.last();
  if (!last) return kept.release(false);
  const back = await dialogs.ask(english ? "Do you want the drawing from last time back?"
                                         : "Vil du have tegningen fra sidste gang tilbage?");
  if (!back) return kept.release(true);
  const [picture, recording] = kept.files(last);
  const ok = await core.call("trelvo_restore", [picture, recording]).catch(() => 0);
  if (!ok) {
    await dialogs.tell(english ? "The drawing from last time could not be used."
                               : "Tegningen fra sidste gang kunne ikke bruges.");
  }
  return kept.release(!ok);
}

// The copy is written when the page is hidden, and the browser asks before a tab with work
// that no file holds is closed (as far as browsers let a page ask).
function watchUnsaved(kept: KeptCopy, ended: () => boolean): void {
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") void kept.flush();
  });
  window.addEventListener("pagehide", () => void kept.flush());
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

function fail(error: unknown): void {
  console.error(error);
  const box = document.getElementById("Startfejl");
  if (!box) return;
  const english = document.documentElement.lang === "en";
  box.textContent = english
    ? "Trelvo stopped because of an error. Reload the page to start again."
    : "Trelvo stoppede på grund af en fejl. Genindlæs siden for at starte igen.";
  box.hidden = false;
}

// The script is loaded async, so that the core's code starts compiling while the browser
// still lays out the page; the page itself is set up once the whole HTML is there.
if (document.readyState === "loading") {
  document.addEventListener("DOMContentLoaded", () => void start().catch(fail), { once: true });
} else {
  start().catch(fail);
}
