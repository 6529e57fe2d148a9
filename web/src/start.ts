// The start script: small, written into the page (web/build.mjs) and run as soon as the
// window's HTML is read. It shows the window's first picture on the drawing area in the first
// frame, and only then starts compiling the core's code and loads the page's script, whose
// start would otherwise hold back that frame.
// Keys and presses of the controls that come before the page is ready are kept and handed to
// it, never lost; the page does them once the core has started.

import { observeArea } from "./area_size";
import { compileCore } from "./compile_core";
import type { EarlyStart, KeptInput } from "./early_start";
import { noFocusByPointer } from "./focus";
import { showFirstPicture, type FirstPicture } from "./first_picture";
import { heldUntilReady } from "./keys";

declare const FIRST_PICTURE: FirstPicture;

// This script stands in the page itself, which may sit in a folder of the site (/en/): the
// files it fetches are the ones the page's head preloads, found where the head names them.
const preloaded = (name: string) =>
  new URL(document.querySelector<HTMLLinkElement>(`link[rel$="preload"][href$="${name}"]`)?.href ?? name, document.baseURI);

const kept: KeptInput[] = [];
let holding = true;
const keyDown = (e: KeyboardEvent) => {
  if (!holding || !heldUntilReady(e)) return;
  e.preventDefault();
  e.stopImmediatePropagation();
  kept.push({
    target: e.target instanceof Element ? e.target : null,
    key: { key: e.key, code: e.code, ctrlKey: e.ctrlKey, shiftKey: e.shiftKey, altKey: e.altKey,
           metaKey: e.metaKey, repeat: e.repeat },
  });
};
const click = (e: MouseEvent) => {
  const control = e.target instanceof Element ? e.target.closest("#Form1 button, #Form1 input") : null;
  if (!holding || !control) return;
  // A radio button keeps its old choice until the page makes the click.
  e.preventDefault();
  e.stopImmediatePropagation();
  kept.push({ target: control, key: null });
};
window.addEventListener("keydown", keyDown, true);
window.addEventListener("click", click, true);
// A press of a control leaves the arrows with the turtle from the start, as in the ready page.
const form = document.getElementById("Form1");
if (form) noFocusByPointer(form);

// Started once the first picture is drawn: on a later visit the browser hands over the code
// it compiled before, and taking it in holds the main thread for a while.
const compile = () => {
  if (early.compiled) return;
  early.compiled = compileCore(preloaded("trelvo.wasm"));
  // Nothing waits for it here: the page takes it over, and says so if it fails.
  early.compiled.catch(() => undefined);
};

let loaded = false;
const loadPage = () => {
  if (loaded) return;
  loaded = true;
  compile();
  const script = document.createElement("script");
  script.type = "module";
  script.src = preloaded("trelvo-page.js").href;
  document.head.append(script);
};

const early: EarlyStart = {
  compiled: null,
  picture: null,
  release() {
    holding = false;
    window.removeEventListener("keydown", keyDown, true);
    window.removeEventListener("click", click, true);
    return kept.splice(0);
  },
};
(window as unknown as { trelvoStart?: EarlyStart }).trelvoStart = early;

const canvas = document.getElementById("PaintBox1") as HTMLCanvasElement | null;
const area = document.getElementById("PaintBox1-area");
if (canvas && area) {
  // The measure comes after the layout and before the frame is painted: the frame shows it.
  const observer = observeArea(area, (size) => {
    observer.disconnect();
    if (showFirstPicture(canvas, size, FIRST_PICTURE)) {
      early.picture = { w: size.w, h: size.h };
      // How soon a pupil sees the lattice is measured from outside (bench/web-first-paint.mjs):
      // this frame shows it, and its own work is done by the next task.
      performance.mark("trelvo-first-frame");
      setTimeout(() => performance.mark("trelvo-first-frame-done"), 0);
    }
    compile();
    // After this frame's own work.
    setTimeout(loadPage, 0);
  });
}
// A page opened behind another tab lays out nothing until it is shown; the core starts anyway.
setTimeout(loadPage, document.visibilityState === "hidden" ? 0 : 1000);
