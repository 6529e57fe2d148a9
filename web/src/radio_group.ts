// A radio group of the desktop: items stacked in a frame, exactly one chosen. Each item is
// its own stop for Tab and Space chooses it, because the arrow keys belong to the turtle
// and could not move between the items.

export class RadioGroup {
  readonly items: HTMLInputElement[];

  constructor(readonly element: HTMLElement, clicked: () => void) {
    this.items = [...element.querySelectorAll<HTMLInputElement>("input[type=radio]")];
    this.items.forEach((item) => item.addEventListener("change", () => {
      if (!item.checked) return;
      for (const other of this.items) if (other !== item) other.checked = false;
      clicked();
    }));
  }

  index(): number {
    return this.items.findIndex((i) => i.checked);
  }

  // The program's own choice raises no click.
  setIndex(index: number): void {
    if (index < 0 || index >= this.items.length) return;
    this.items.forEach((item, i) => { item.checked = i === index; });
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
