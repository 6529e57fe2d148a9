// PaintBox1: the core's screen canvas shown at whole device pixels, without smoothing, and
// the mouse and touch input on it. On a high-density screen one canvas pixel takes a whole
// number of device pixels (see area_size.ts).
//
// The core's screen never shrinks with the window: a window made narrower (a split screen, a
// tablet turned) would otherwise cut off the picture and the turtle beyond its edge. The
// screen keeps the largest size the area has had, and the area scrolls over it (scrollbars,
// or two fingers on a touch screen); after each action the turtle is brought into view.

import { observeArea, placeCanvas } from "./area_size";
import type { Core, Rect } from "./core";

// The core's buttons: 0 left, 1 right, 2 middle (which the program leaves alone).
export type Release = (button: 0 | 1 | 2, x: number, y: number) => void;

// A finger held this long without moving fills instead of jumping.
const LONG_PRESS_MS = 600;
// A finger or a pen: neither has a right button, and an iPad sends no event for holding one.
const held = (e: PointerEvent) => e.pointerType === "touch" || e.pointerType === "pen";
// Movement a finger may make and still count as a tap, in CSS pixels.
const TAP_SLOP = 10;
// Pixels the screen is shown in at a time (see put).
const BAND_PIXELS = 65536;

export class DrawingArea {
  private scale = 1;
  private shown = { w: 0, h: 0 };
  private wanted = { w: 0, h: 0 };
  private largest = { w: 0, h: 0 };
  private readonly ctx: CanvasRenderingContext2D;

  // True while the canvas shows the start script's first picture.
  private early = false;

  // `shown`: the size of the first picture the start script left on the canvas, if any.
  constructor(private readonly area: HTMLElement, readonly canvas: HTMLCanvasElement,
              private readonly resized: (w: number, h: number) => void,
              shown: { w: number; h: number } | null = null) {
    if (shown && canvas.width === shown.w && canvas.height === shown.h) {
      this.shown = { ...shown };
      this.early = true;
    }
    const ctx = canvas.getContext("2d", { alpha: false });
    if (!ctx) throw new Error("no 2D canvas");
    this.ctx = ctx;
    this.ctx.imageSmoothingEnabled = false;
    this.observe();
    this.bindMouse();
    this.bindTouch();
    // The browser's own menu would cover the picture a right click or a long press fills.
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
    const panel = area.parentElement;
    const markFocus = () => panel?.classList.toggle("focused", canvas.matches(":focus-visible"));
    canvas.addEventListener("focus", markFocus);
    canvas.addEventListener("blur", markFocus);
    const pointer = area.querySelector<HTMLElement>(".fillpointer");
    if (!pointer) throw new Error("no fill pointer");
    this.pointerMark = pointer;
  }

  private readonly pointerMark: HTMLElement;
  private pointerAt: { x: number; y: number } | null = null;

  // The keyboard's fill pointer at a canvas pixel, over the canvas: the canvas keeps the
  // core's pixels only.
  showPointer(at: { x: number; y: number } | null): void {
    this.pointerAt = at;
    this.pointerMark.hidden = !at;
    if (!at) return;
    const k = this.scale / (window.devicePixelRatio || 1);
    const half = this.pointerMark.offsetWidth / 2;
    this.pointerMark.style.left = `${(at.x + 0.5) * k - half}px`;
    this.pointerMark.style.top = `${(at.y + 0.5) * k - half}px`;
  }

  // The drawing area's size in canvas pixels, once the layout has given it one.
  size(): Promise<{ w: number; h: number }> {
    if (this.wanted.w > 0 && this.wanted.h > 0) return Promise.resolve({ ...this.wanted });
    return new Promise((resolve) => { this.firstSize = resolve; });
  }
  private firstSize: ((s: { w: number; h: number }) => void) | null = null;

  private observe(): void {
    observeArea(this.area, (size) => {
      this.scale = size.scale;
      // A scrollbar that comes takes room from the area, never pixels from the screen.
      const w = Math.max(size.w, this.largest.w);
      const h = Math.max(size.h, this.largest.h);
      if (w > 0 && h > 0) this.largest = { w, h };
      if (w === this.wanted.w && h === this.wanted.h) return;
      this.wanted = { w, h };
      this.placeCanvas();
      this.showPointer(this.pointerAt);
      if (this.firstSize && w > 0 && h > 0) {
        const resolve = this.firstSize;
        this.firstSize = null;
        resolve({ w, h });
      } else if (w > 0 && h > 0) {
        this.resized(w, h);
      }
    });
  }

  // Scrolls the area, when it is smaller than the screen, so that a canvas pixel (the turtle)
  // stands well inside it; an area that shows it all never moves.
  reveal(at: { x: number; y: number }): void {
    const area = this.area;
    if (area.scrollWidth <= area.clientWidth && area.scrollHeight <= area.clientHeight) return;
    const k = this.scale / (window.devicePixelRatio || 1);
    const fit = (pos: number, scroll: number, size: number): number => {
      // Two coarse lattice steps of room, or less in a very small area.
      const room = Math.min(48 * k, size / 3);
      if (pos - room >= scroll && pos + room <= scroll + size) return scroll;
      return pos - size / 2;
    };
    const left = fit(at.x * k, area.scrollLeft, area.clientWidth);
    const top = fit(at.y * k, area.scrollTop, area.clientHeight);
    if (left !== area.scrollLeft || top !== area.scrollTop) area.scrollTo({ left, top });
  }

  private placeCanvas(): void {
    placeCanvas(this.canvas, this.shown.w, this.shown.h, this.scale);
  }

  // Shows what changed on the core's screen since the last time. The start script's first
  // picture stays until the core has a screen of its own.
  paint(core: Core): void {
    const dirty = core.takeDirty();
    const screen = core.screenSize();
    if (this.early && (screen.w === 0 || screen.h === 0)) return;
    this.early = false;
    if (screen.w !== this.shown.w || screen.h !== this.shown.h) {
      // A new size clears the canvas; all of it is shown afresh.
      this.canvas.width = screen.w;
      this.canvas.height = screen.h;
      this.ctx.imageSmoothingEnabled = false;
      this.shown = { ...screen };
      this.placeCanvas();
      this.put(core, { x: 0, y: 0, w: screen.w, h: screen.h });
      return;
    }
    this.put(core, clip(dirty, screen));
  }

  private put(core: Core, r: Rect): void {
    if (r.w <= 0 || r.h <= 0) return;
    // In bands of about 64 K pixels: the core converts into one small buffer that stays in
    // the cache, where a whole screen's worth would be 4 to 8 MB of memory the page writes
    // for the first time at start and again after every growth of the screen. putImageData
    // copies each band at once, before anything can change the core's memory.
    const rows = Math.max(1, Math.floor(BAND_PIXELS / r.w));
    for (let y = r.y; y < r.y + r.h; y += rows) {
      const h = Math.min(rows, r.y + r.h - y);
      this.ctx.putImageData(new ImageData(core.rgba({ x: r.x, y, w: r.w, h }), r.w, h), r.x, y);
    }
  }

  // Canvas pixel under a point of the page.
  private at(e: PointerEvent): { x: number; y: number } {
    const box = this.canvas.getBoundingClientRect();
    const k = (window.devicePixelRatio || 1) / this.scale;
    return { x: Math.floor((e.clientX - box.left) * k), y: Math.floor((e.clientY - box.top) * k) };
  }

  onRelease: Release = () => {};

  // The mouse acts when a button is released, as the desktop's drawing area does; the
  // button pressed on the canvas keeps the pointer, so a release outside still counts.
  private bindMouse(): void {
    const down = new Set<number>();
    this.canvas.addEventListener("pointerdown", (e) => {
      if (held(e)) return;
      if (e.button > 2) return;
      // No autoscroll or paste from the middle button over the picture.
      if (e.button === 1) e.preventDefault();
      down.add(e.button);
      this.canvas.setPointerCapture(e.pointerId);
    });
    this.canvas.addEventListener("pointerup", (e) => {
      if (held(e) || !down.delete(e.button)) return;
      const p = this.at(e);
      this.onRelease(e.button === 0 ? 0 : e.button === 2 ? 1 : 2, p.x, p.y);
    });
    // Chrome reports a second button pressed during the first as a move, not a down/up.
    this.canvas.addEventListener("pointercancel", () => down.clear());
  }

  // A tap jumps; a finger held still fills, once the time is up, and its release then does
  // nothing more, nor does the click the browser makes of it. A second finger or a slide
  // means neither.
  private bindTouch(): void {
    let finger: { id: number; x0: number; y0: number; timer: number; done: boolean } | null = null;
    const fingers = new Set<number>();
    let swallowClick = false;
    const cancel = () => {
      if (finger) { clearTimeout(finger.timer); finger.done = true; }
    };
    this.canvas.addEventListener("click", (e) => {
      if (!swallowClick) return;
      swallowClick = false;
      e.preventDefault();
      e.stopImmediatePropagation();
    }, true);
    // Two fingers move the area over a screen larger than the window; one finger is the
    // pupil's tap or long press, so the browser's own panning is off on the canvas.
    const spots = new Map<number, { x: number; y: number }>();
    const middle = () => {
      let x = 0, y = 0;
      for (const p of spots.values()) { x += p.x; y += p.y; }
      return { x: x / spots.size, y: y / spots.size };
    };
    this.canvas.addEventListener("pointermove", (e) => {
      if (!held(e) || !spots.has(e.pointerId)) return;
      const before = middle();
      spots.set(e.pointerId, { x: e.clientX, y: e.clientY });
      if (spots.size < 2) return;
      const after = middle();
      this.area.scrollBy(before.x - after.x, before.y - after.y);
    });
    const lift = (e: PointerEvent) => { spots.delete(e.pointerId); };
    this.canvas.addEventListener("pointerup", lift);
    this.canvas.addEventListener("pointercancel", lift);
    this.canvas.addEventListener("pointerdown", (e) => {
      if (!held(e)) return;
      spots.set(e.pointerId, { x: e.clientX, y: e.clientY });
      swallowClick = false;
      fingers.add(e.pointerId);
      if (fingers.size > 1) { cancel(); return; }
      const p = this.at(e);
      finger = {
        id: e.pointerId, x0: e.clientX, y0: e.clientY, done: false,
        timer: window.setTimeout(() => {
          if (!finger || finger.done) return;
          finger.done = true;
          swallowClick = true;
          this.onRelease(1, p.x, p.y);
        }, LONG_PRESS_MS),
      };
    });
    this.canvas.addEventListener("pointermove", (e) => {
      if (!finger || e.pointerId !== finger.id || finger.done) return;
      if (Math.hypot(e.clientX - finger.x0, e.clientY - finger.y0) > TAP_SLOP) cancel();
    });
    const up = (e: PointerEvent, counts: boolean) => {
      if (!held(e)) return;
      fingers.delete(e.pointerId);
      if (!finger || e.pointerId !== finger.id) return;
      clearTimeout(finger.timer);
      if (counts && !finger.done) {
        const p = this.at(e);
        this.onRelease(0, p.x, p.y);
      }
      finger = null;
      // The click that follows a long press arrives at once, or not at all.
      if (swallowClick) setTimeout(() => { swallowClick = false; }, 400);
    };
    this.canvas.addEventListener("pointerup", (e) => up(e, true));
    this.canvas.addEventListener("pointercancel", (e) => up(e, false));
  }
}

function clip(r: Rect, screen: { w: number; h: number }): Rect {
  const x = Math.max(0, r.x);
  const y = Math.max(0, r.y);
  const right = Math.min(screen.w, r.x + r.w);
  const bottom = Math.min(screen.h, r.y + r.h);
  return { x, y, w: Math.max(0, right - x), h: Math.max(0, bottom - y) };
}
