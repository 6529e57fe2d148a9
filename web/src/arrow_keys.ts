// Who gets the arrow keys, as on the desktop: the turtle, except in a colour grid or a radio
// group that the pupil reached with Tab (or Shift+Tab), and on the drawing area reached so,
// where Enter, the arrows and Escape work the fill pointer. Any other way the focus comes there
// (a click, a tap, the program) leaves the arrows to the turtle; a press of the mouse or a
// finger anywhere in the window gives them back to it.

const AREA = "#PaintBox1";
const CONTROLS = `.colorgrid, .radiogroup, #Replay-speed, ${AREA}`;

export class ArrowOwner {
  private owner: HTMLElement | null = null;
  private tabbing = false;

  constructor(root: HTMLElement) {
    window.addEventListener("keydown", (e) => { this.tabbing = e.key === "Tab"; }, true);
    root.addEventListener("pointerdown", () => {
      this.tabbing = false;
      this.owner = null;
    }, true);
    root.addEventListener("focusin", (e) => {
      const control = (e.target as HTMLElement).closest<HTMLElement>(CONTROLS);
      // A control moving its own focus along with its choice keeps the arrows.
      if (this.tabbing) this.owner = control;
      else if (!control || control !== this.owner) this.owner = null;
      this.tabbing = false;
    }, true);
  }

  // A control that takes the arrows now, if the focus is still in it.
  owns(target: EventTarget | null): boolean {
    if (!this.holds(target) || this.owner?.matches(AREA)) return false;
    return this.owner?.getAttribute("aria-disabled") !== "true";
  }

  // The drawing area has the keyboard: the fill pointer's keys go to it, the arrows to the
  // pointer while it is shown and to the turtle otherwise.
  area(target: EventTarget | null): boolean {
    return this.holds(target) && (this.owner?.matches(AREA) ?? false);
  }

  private holds(target: EventTarget | null): boolean {
    return !!this.owner && target instanceof Node && this.owner.contains(target);
  }
}
