// ColorGrid1 and ColorGrid2: 4 × 4 cells of the sixteen colours, the chosen one marked "FG"
// in a contrasting colour. Like the platform's colour grid, the control carries its own
// palette; the core maps the chosen cell to a colour itself (farvetabel), so what is drawn
// never depends on these values. The grid is one stop for Tab, its chosen cell; reached by
// Tab, the arrows walk the cells and stop at the edges, as on the desktop.

const PALETTE = [
  "#000000", "#800000", "#008000", "#808000", "#000080", "#800080", "#008080", "#808080",
  "#c0c0c0", "#ff0000", "#00ff00", "#ffff00", "#0000ff", "#ff00ff", "#00ffff", "#ffffff",
];

// Each channel 0 where the cell's is 128 or more, else 255.
function contrast(hex: string): string {
  const flip = (i: number) => (parseInt(hex.slice(i, i + 2), 16) >= 128 ? "00" : "ff");
  return `#${flip(1)}${flip(3)}${flip(5)}`;
}

export class ColourGrid {
  private readonly cells: HTMLButtonElement[] = [];
  private current: number;

  constructor(readonly element: HTMLElement, private readonly changed: () => void) {
    this.current = Number(element.dataset.chosen ?? 0);
    PALETTE.forEach((colour, i) => {
      const cell = document.createElement("button");
      cell.type = "button";
      cell.id = `${element.id}-${i}`;
      cell.setAttribute("role", "radio");
      cell.style.backgroundColor = colour;
      cell.style.color = contrast(colour);
      element.append(cell);
      this.cells.push(cell);
      // A key press on a cell reached by Tab chooses it as a click does.
      cell.addEventListener("click", (e) => {
        if (e.detail === 0) this.choose(i);
      });
    });
    this.show();
    this.bindPointer();
    this.bindKeys();
  }

  chosen(): number { return this.current; }

  // Shows a choice the program made; the program raises the change itself.
  show(index = this.current): void {
    if (index >= 0 && index < this.cells.length) this.current = index;
    this.cells.forEach((cell, i) => {
      const on = i === this.current;
      cell.textContent = on ? "FG" : "";
      cell.setAttribute("aria-checked", String(on));
      cell.tabIndex = on ? 0 : -1;
    });
  }

  // The colours' names in words, as the core names them for the interface's language.
  setNames(name: (cell: number) => string): void {
    this.cells.forEach((cell, i) => cell.setAttribute("aria-label", name(i)));
  }

  // The pupil's choice: each change raises the grid's change event.
  private choose(index: number): void {
    if (index < 0 || index >= this.cells.length || index === this.current) return;
    this.show(index);
    this.changed();
  }

  // Only reached here when the arrows are the grid's (the page's key handler lets them by);
  // the focus goes along with the choice.
  private bindKeys(): void {
    this.element.addEventListener("keydown", (e) => {
      if (e.altKey || e.ctrlKey || e.metaKey) return;
      const from = this.current;
      const to = ({ ArrowLeft: from - 1, ArrowRight: from + 1, ArrowUp: from - 4, ArrowDown: from + 4,
                    Home: 0, End: this.cells.length - 1 } as Record<string, number>)[e.key];
      if (to === undefined) return;
      e.preventDefault();
      this.choose(to);
      this.cells[this.current].focus();
    });
  }

  // Pressing the left button chooses the cell under it; moving with it held chooses each cell
  // passed. A finger does the same. The right button chooses nothing.
  private bindPointer(): void {
    const cellAt = (e: PointerEvent): number => {
      const box = this.element.getBoundingClientRect();
      const side = box.width / 4;
      const col = Math.floor((e.clientX - box.left) / side);
      const row = Math.floor((e.clientY - box.top) / side);
      return col < 0 || row < 0 || col > 3 || row > 3 ? -1 : row * 4 + col;
    };
    this.element.addEventListener("pointerdown", (e) => {
      if (e.button !== 0) return;
      this.element.setPointerCapture(e.pointerId);
      this.choose(cellAt(e));
    });
    this.element.addEventListener("pointermove", (e) => {
      if (e.buttons & 1) this.choose(cellAt(e));
    });
    this.element.addEventListener("contextmenu", (e) => e.preventDefault());
  }
}
