// The main menu: four heads, each opening its items. An open menu steers with the arrows
// itself (up and down through the items, left and right to the next head), Enter or Space
// chooses, Esc closes; closed, the arrows are the turtle's again and the focus is back
// where it was before the menu opened.

export class MenuBar {
  private readonly heads: HTMLButtonElement[];
  private openHead: HTMLButtonElement | null = null;
  private focusBefore: HTMLElement | null = null;

  constructor(readonly bar: HTMLElement, private readonly choose: (item: string) => void) {
    this.heads = [...bar.querySelectorAll<HTMLButtonElement>(":scope > .menuhead > button")];
    for (const head of this.heads) {
      head.addEventListener("click", (e) => {
        if (this.openHead === head) this.close();
        else this.open(head, e.detail === 0);
      });
      // Moving over another head while a menu is open opens that one instead.
      head.addEventListener("pointerenter", (e) => {
        if (this.openHead && this.openHead !== head && e.pointerType === "mouse") this.open(head, false);
      });
      head.addEventListener("keydown", (e) => {
        if (e.key === "ArrowDown" && !e.altKey && !this.openHead) {
          e.preventDefault();
          this.open(head, true);
        }
      });
      for (const item of this.items(head)) {
        item.addEventListener("click", () => {
          if (item.disabled) return;
          this.close();
          this.choose(item.id);
        });
        item.addEventListener("pointerenter", () => {
          if (!item.disabled) item.focus({ preventScroll: true });
        });
      }
    }
    bar.addEventListener("keydown", (e) => this.key(e));
    document.addEventListener("pointerdown", (e) => {
      if (this.openHead && !bar.contains(e.target as Node)) this.close();
    }, true);
    window.addEventListener("blur", () => this.close());
  }

  get isOpen(): boolean { return this.openHead !== null; }

  // Opened by the keyboard the first item has the focus; opened by the mouse the menu
  // itself has it, so the arrows go to the menu and not to the turtle either way.
  open(head: HTMLButtonElement, byKeyboard: boolean): void {
    if (head.disabled) return;
    if (!this.openHead) {
      const active = document.activeElement as HTMLElement | null;
      this.focusBefore = active && !this.bar.contains(active) ? active : null;
      if (active && this.bar.contains(active) && this.heads.includes(active as HTMLButtonElement)) {
        this.focusBefore = active;
      }
    }
    this.hideAll();
    this.openHead = head;
    head.setAttribute("aria-expanded", "true");
    const menu = this.menuOf(head);
    menu.hidden = false;
    const first = this.items(head).find((i) => !i.disabled);
    if (byKeyboard && first) first.focus();
    else {
      menu.tabIndex = -1;
      menu.focus({ preventScroll: true });
    }
  }

  close(): void {
    if (!this.openHead) return;
    this.hideAll();
    this.openHead = null;
    const back = this.focusBefore;
    this.focusBefore = null;
    if (back && document.contains(back)) back.focus({ preventScroll: true });
    else (document.activeElement as HTMLElement | null)?.blur();
  }

  // A disabled head cannot be opened, so nothing under it can be chosen either.
  setEnabled(id: string, on: boolean): void {
    const el = document.getElementById(id) as HTMLButtonElement | null;
    if (!el) return;
    el.disabled = !on;
    if (!on && this.openHead && (this.openHead === el || this.menuOf(this.openHead).contains(el))) {
      if (this.openHead === el) this.close();
    }
  }

  private hideAll(): void {
    for (const h of this.heads) {
      h.setAttribute("aria-expanded", "false");
      this.menuOf(h).hidden = true;
    }
  }

  private menuOf(head: HTMLButtonElement): HTMLElement {
    return document.getElementById(head.getAttribute("aria-controls") ?? "") as HTMLElement;
  }

  private items(head: HTMLButtonElement): HTMLButtonElement[] {
    return [...this.menuOf(head).querySelectorAll<HTMLButtonElement>('[role="menuitem"], [role="menuitemradio"]')];
  }

  private key(e: KeyboardEvent): void {
    if (!this.openHead) return;
    const head = this.openHead;
    const items = this.items(head).filter((i) => !i.disabled);
    const at = items.indexOf(document.activeElement as HTMLButtonElement);
    const move = (step: number) => {
      if (items.length === 0) return;
      const next = at < 0 ? (step > 0 ? 0 : items.length - 1) : (at + step + items.length) % items.length;
      items[next].focus();
    };
    const heads = this.heads.filter((h) => !h.disabled);
    const side = (step: number) => {
      const i = heads.indexOf(head);
      this.open(heads[(i + step + heads.length) % heads.length], true);
    };
    switch (e.key) {
      case "ArrowDown": move(1); break;
      case "ArrowUp": move(-1); break;
      case "Home": if (items.length) items[0].focus(); break;
      case "End": if (items.length) items[items.length - 1].focus(); break;
      case "ArrowRight": side(1); break;
      case "ArrowLeft": side(-1); break;
      case "Escape": this.close(); break;
      case "Tab": this.close(); return;
      default: return;
    }
    e.preventDefault();
    e.stopPropagation();
  }
}
