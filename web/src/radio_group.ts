// A radio group of the desktop: items stacked in a frame, exactly one chosen. The group is
// one stop for Tab, its chosen item; reached by Tab, the arrows move the choice and wrap
// round at either end, as on the desktop.

export class RadioGroup {
  readonly items: HTMLInputElement[];

  constructor(readonly element: HTMLElement, clicked: () => void) {
    this.items = [...element.querySelectorAll<HTMLInputElement>("input[type=radio]")];
    this.items.forEach((item) => item.addEventListener("change", () => {
      if (!item.checked) return;
      for (const other of this.items) if (other !== item) other.checked = false;
      this.rove();
      // The keyboard goes along with a choice the mouse made, once the click is over, so
      // that Tab leaves the group from its chosen item; the arrows stay the turtle's.
      if (this.items.includes(document.activeElement as HTMLInputElement)) {
        setTimeout(() => { if (item.checked && this.element.contains(document.activeElement)) item.focus(); }, 0);
      }
      clicked();
    }));
    // Only reached here when the arrows are the group's (the page's key handler lets them by).
    element.addEventListener("keydown", (e) => {
      const step = e.key === "ArrowUp" || e.key === "ArrowLeft" ? -1
        : e.key === "ArrowDown" || e.key === "ArrowRight" ? 1 : 0;
      if (step === 0 || e.altKey || e.ctrlKey || e.metaKey) return;
      e.preventDefault();
      const n = this.items.length;
      const to = this.items[((Math.max(this.index(), 0) + step) % n + n) % n];
      if (!to || to.disabled) return;
      to.focus();
      this.setIndex(this.items.indexOf(to));
      clicked();
    });
    this.rove();
  }

  // Only the chosen item is a stop for Tab, so Tab comes back to it.
  private rove(): void {
    const chosen = Math.max(this.index(), 0);
    this.items.forEach((item, i) => { item.tabIndex = i === chosen ? 0 : -1; });
  }

  index(): number {
    return this.items.findIndex((i) => i.checked);
  }

  // The program's own choice raises no click.
  setIndex(index: number): void {
    if (index < 0 || index >= this.items.length) return;
    this.items.forEach((item, i) => { item.checked = i === index; });
    this.rove();
  }

  setText(index: number, text: string): void {
    const span = this.items[index]?.parentElement?.querySelector("span");
    if (span) span.textContent = text;
  }

  setEnabled(on: boolean): void {
    if (on) this.element.removeAttribute("aria-disabled");
    else this.element.setAttribute("aria-disabled", "true");
    for (const item of this.items) item.disabled = !on;
  }
}
