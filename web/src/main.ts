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
import { ArrowOwner } from "./arrow_keys";
import { bindKeys } from "./keys";
import { MenuBar } from "./menu";
import { makePort, type Window } from "./port";
import { RadioGroup } from "./radio_group";
import { Saving } from "./save";
import { fetchTexts, isEnglish } from "./texts";
import { Clipboard } from "./clipboard";
import { Help } from "./help";
import { NameBox } from "./name_box";
import { openLaunchedFiles, startOffline } from "./offline";
import { Printing, type PrintPage } from "./print";

function byId<T extends HTMLElement = HTMLElement>(id: string): T {
  const el = document.getElementById(id);
  if (!el) throw new Error(`#${id} missing`);
  return el as T;
}

const BUTTONS = ["SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                 "SpeedButton7", "SpeedButton8", "SpeedButton5", "SpeedButton6",
                 "Button1", "Button2"];

async function start(): Promise<void> {
  const form = byId("Form1");
  const texts = fetchTexts();
  const ownGuide = Help.fetchOwnGuide();
  const offline = startOffline();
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
    return core.call("trelvo_handler", [name]).catch(fail);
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
  area.onRelease = (button, x, y) => {
    if (activated && core) void core.call("trelvo_mouse_up", [button, x, y]).catch(fail);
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
  const window_: Window = { groups, grids, menu, dialogs, paint, form };
  let saving: Saving | null = null;
  const nameBox = new NameBox();
  const printing = new Printing();
  const help = new Help();
  const port = {
    ...makePort(window_),
    gemSom: (choice: Parameters<Saving["ask"]>[0]) =>
      saving ? saving.ask(choice) : Promise.resolve(null),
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
    owned: (target) => arrowOwner.owns(target),
    area: (target) => arrowOwner.area(target),
    blocked: () => dialogs.open || menu.isOpen || (saving?.open ?? false) || nameBox.open || help.open,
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
  const module: TrelvoModule = await createTrelvo({ trelvoPort: port });
  performance.mark("trelvo-module");
  saving = new Saving(module);
  const status = byId("PaintBox1-status");
  let named = false;
  core = new Core(module, {
    afterCall: () => {
      try {
        paint();
        saving?.deliver();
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

  // The texts and the drawing area's size are both needed before the activation.
  const [bytes, size, guide] = await Promise.all([texts, area.size(), ownGuide]);
  const english = isEnglish(bytes);
  if (bytes) module.FS.writeFile("trv_menu.txt", bytes);
  // The core finds a teacher's guide in its start folder, as the desktop does.
  if (guide) module.FS.writeFile("trelvo.html", guide);
  document.documentElement.lang = english ? "en" : "da";
  dialogs.setWords(english ? ENGLISH : DANISH);
  saving.setLanguage(english);
  nameBox.setLanguage(english);
  clipboard.setLanguage(english);
  // A new build takes over here, before anything is drawn, and the page starts again on it.
  if (await offline) return;
  byId("PaintBox1").setAttribute("aria-label", english ? "drawing area" : "tegnefladen");

  activated = true;
  newest = size;
  await core.call("trelvo_activate", () => [newest.w, newest.h]);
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
  requestAnimationFrame(() => performance.mark("trelvo-first-frame"));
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

start().catch(fail);
