// "Tap fills": a finger has no right button, and an iPad gives no event for a long press.
// With the toggle pressed, a tap or a left click fills instead of jumping, so a pupil with
// only a finger (or one mouse button) can fill without holding still.

export class FillMode {
  constructor(readonly button: HTMLButtonElement) {
    button.addEventListener("click", () => {
      button.setAttribute("aria-pressed", String(!this.on));
    });
  }

  get on(): boolean { return this.button.getAttribute("aria-pressed") === "true"; }

  setLanguage(english: boolean): void {
    this.button.textContent = english ? "Tap fills" : "Tryk fylder";
  }

  // The drawing area's button for a left click or a tap.
  primary(): 0 | 1 { return this.on ? 1 : 0; }
}
