// The keyboard. The four arrow keys steer the turtle wherever the focus is in the page,
// before any control sees them, except in an open box or menu, which keep their own keys,
// and with Alt or Meta held, which belong to the browser and the system, and in a control the
// pupil reached by Tab. On the drawing area reached by Tab, Enter, Escape and the arrows work
// the fill pointer (the arrows steer the turtle while it is not shown). Ctrl+Z presses "Ups",
// Ctrl+Y and Ctrl+Shift+Z "Gentag",
// F1 opens the guide, and F10 or Alt pressed and released alone open the menu bar, as on the
// desktop. The browser's own keys for printing, saving, opening and copying do Trelvo's
// thing: Ctrl+P prints the picture as it is now (never the page around it), Ctrl+S saves the
// picture, Ctrl+O loads one, and Ctrl+C copies the picture unless the pupil has text selected.

const VIRTUAL_KEYS: Record<string, number> = {
  ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40,
};

export interface KeyTargets {
  ready(): boolean;
  blocked(): boolean;          // a box or a menu is open
  owned(target: EventTarget | null): boolean;  // a control reached by Tab takes the arrows
  area(target: EventTarget | null): boolean;   // the drawing area reached by Tab
  arrow(vk: number): void;
  areaArrow(vk: number): void; // the fill pointer's while it is shown, else the turtle's
  areaEnter(): void;           // shows the fill pointer, or fills under it
  areaEscape(): void;          // the fill pointer goes
  press(id: string): void;     // clicks a control if it is enabled
  menuBar(): void;             // F10 or Alt: the menu bar opens its first menu
  textSelected(target: EventTarget | null): boolean;  // Ctrl+C is the text's
}

// Ctrl (Cmd on a Mac) with a letter the browser would otherwise take for the page itself.
const COMMANDS: Record<string, string> = {
  p: "Udskrivbillede1", s: "Gembillede1", o: "Hentbillede1", c: "Kopierbilledetilklippebord1",
};

// True when the key was one of them and has been dealt with. The browser's own print of
// the page, "save page as" and "open file" are never what a pupil means here, so they are
// kept from the browser even while a box is open; the command itself then waits.
function browserCommand(e: KeyboardEvent, t: KeyTargets): boolean {
  const mac = /Mac|iPhone|iPad/.test(navigator.platform);
  const held = mac ? e.metaKey && !e.ctrlKey : e.ctrlKey && !e.metaKey;
  if (!held || e.altKey || e.shiftKey) return false;
  const item = COMMANDS[e.key.toLowerCase()];
  if (!item) return false;
  if (item === "Kopierbilledetilklippebord1" && (t.blocked() || t.textSelected(e.target))) return false;
  e.preventDefault();
  e.stopPropagation();
  // A held key repeats: one print or one save box for one press.
  if (!e.repeat && !t.blocked() && t.ready()) t.press(item);
  return true;
}

// Keys the page will want once it is ready, kept by the start script until then: the arrows
// (outside a text field), the drawing area's Enter and Escape, and the commands above. Tab
// and the browser's other keys go on working meanwhile.
export function heldUntilReady(e: KeyboardEvent): boolean {
  const target = e.target instanceof Element ? e.target : null;
  if (VIRTUAL_KEYS[e.key] !== undefined) {
    return !e.altKey && !e.metaKey && !target?.matches("input:not([type=radio]), select, textarea");
  }
  if (e.key === "Enter" || e.key === "Escape") return target?.id === "PaintBox1";
  if (e.key === "F1" || e.key === "F10") return !e.ctrlKey && !e.altKey && !e.metaKey;
  const held = e.ctrlKey || e.metaKey;
  return held && !e.altKey && (e.key.toLowerCase() in COMMANDS || /^[zy]$/i.test(e.key));
}

export function bindKeys(t: KeyTargets): void {
  // Alt counts as alone until another key or a press of a button comes while it is held.
  let altAlone = false;
  window.addEventListener("pointerdown", () => { altAlone = false; }, true);
  window.addEventListener("keyup", (e) => {
    const alone = altAlone && e.key === "Alt";
    if (e.key === "Alt") altAlone = false;
    if (!alone || t.blocked() || !t.ready()) return;
    e.preventDefault();
    t.menuBar();
  }, true);
  window.addEventListener("keydown", (e) => {
    if (!e.repeat) altAlone = e.key === "Alt";
    if (e.defaultPrevented) return;
    if (browserCommand(e, t)) return;
    if (t.blocked()) return;
    const vk = VIRTUAL_KEYS[e.key];
    if (vk !== undefined) {
      // As on the desktop only Alt (and here Meta, the system's own key) keeps an arrow
      // from the turtle; Shift and Ctrl step as the bare key does.
      if (e.altKey || e.metaKey) return;
      const area = t.area(e.target);
      if (!area && t.owned(e.target)) return;
      e.preventDefault();
      e.stopPropagation();
      // Before the first activation there is no centre to step from: the key is swallowed.
      if (!t.ready()) return;
      if (area) t.areaArrow(vk);
      else t.arrow(vk);
      return;
    }
    const plain = !e.altKey && !e.metaKey && !e.shiftKey;
    // Enter bare, as the desktop takes it; Escape with whatever is held.
    const enter = e.key === "Enter" && plain && !e.ctrlKey;
    if ((enter || e.key === "Escape") && t.area(e.target)) {
      e.preventDefault();
      if (!t.ready()) return;
      if (enter) t.areaEnter();
      else t.areaEscape();
      return;
    }
    const redo = e.ctrlKey && !e.altKey && !e.metaKey &&
      (e.shiftKey ? e.key === "z" || e.key === "Z" : e.key === "y" || e.key === "Y");
    if (plain && e.ctrlKey && (e.key === "z" || e.key === "Z")) {
      e.preventDefault();
      if (t.ready()) t.press("Button1");
    } else if (redo) {
      e.preventDefault();
      if (t.ready()) t.press("Gentag1");
    } else if (plain && e.ctrlKey && (e.key === "i" || e.key === "I")) {
      e.preventDefault();
      if (t.ready()) t.press("Beskrivbilledet1");
    } else if (plain && !e.ctrlKey && e.key === "F1") {
      e.preventDefault();
      if (t.ready()) t.press("Vejledning1");
    } else if (plain && !e.ctrlKey && e.key === "F10") {
      e.preventDefault();
      if (t.ready()) t.menuBar();
    }
  }, true);
}
