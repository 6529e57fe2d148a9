// The keyboard. The four arrow keys steer the turtle wherever the focus is in the page,
// before any control sees them, except in an open box or menu, which keep their own keys,
// and with Alt or Meta held, which belong to the browser and the system. Ctrl+Z presses "Ups" and
// F1 opens the guide, as on the desktop.

const VIRTUAL_KEYS: Record<string, number> = {
  ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40,
};

export interface KeyTargets {
  ready(): boolean;
  blocked(): boolean;          // a box or a menu is open
  arrow(vk: number): void;
  press(id: string): void;     // clicks a control if it is enabled
  menuBar(): void;             // F10: to the menu bar
}

export function bindKeys(t: KeyTargets): void {
  window.addEventListener("keydown", (e) => {
    if (e.defaultPrevented || t.blocked()) return;
    const vk = VIRTUAL_KEYS[e.key];
    if (vk !== undefined) {
      // As on the desktop only Alt (and here Meta, the system's own key) keeps an arrow
      // from the turtle; Shift and Ctrl step as the bare key does.
      if (e.altKey || e.metaKey) return;
      e.preventDefault();
      e.stopPropagation();
      // Before the first activation there is no centre to step from: the key is swallowed.
      if (t.ready()) t.arrow(vk);
      return;
    }
    const plain = !e.altKey && !e.metaKey && !e.shiftKey;
    if (plain && e.ctrlKey && (e.key === "z" || e.key === "Z")) {
      e.preventDefault();
      if (t.ready()) t.press("Button1");
    } else if (plain && !e.ctrlKey && e.key === "F1") {
      e.preventDefault();
      if (t.ready()) t.press("Vejledning1");
    } else if (plain && !e.ctrlKey && e.key === "F10") {
      e.preventDefault();
      t.menuBar();
    }
  }, true);
}
