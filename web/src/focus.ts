// Controls take the keyboard focus by Tab, never by a click or a tap, so that a pupil who
// clicks a button still steers the turtle with the arrows and Space does not press the
// button again. The drawing area is the exception: a click there gives it the focus, since
// a screen reader passes the arrows on to the page only from a control that asks for them.

export function noFocusByPointer(root: HTMLElement): void {
  let pointer = false;
  let pressed: Element | null = null;
  let before: Element | null = null;
  root.addEventListener("pointerdown", (e) => {
    pointer = true;
    pressed = e.target instanceof Element ? e.target : null;
    before = document.activeElement;
  }, true);
  const release = () => setTimeout(() => {
    pointer = false;
    // The slider keeps the focus while it is dragged; once let go, it goes back.
    const slider = pressed instanceof HTMLInputElement && pressed.type === "range" ? pressed : null;
    if (slider && document.activeElement === slider && before !== slider) {
      if (before instanceof HTMLElement && before !== document.body && root.contains(before)) before.focus({ preventScroll: true });
      else slider.blur();
    }
  }, 0);
  window.addEventListener("pointerup", release, true);
  window.addEventListener("pointercancel", release, true);
  // Buttons and inputs would take the focus on the press itself. A slider's press is its
  // whole use (the thumb jumps there and follows the drag), so it goes on, and the focus it
  // takes is handed back below.
  root.addEventListener("mousedown", (e) => {
    const target = e.target as HTMLElement;
    if (target instanceof HTMLInputElement && target.type === "range") return;
    if (target.closest("button, input, label")) e.preventDefault();
  }, true);
  // A label's click focuses its input; give the focus back to where it was. Only the focus
  // the press itself gave: what a pressed command then focuses (the replay band's first
  // button, say) keeps it.
  root.addEventListener("focusin", (e) => {
    if (!pointer || !pressed) return;
    const target = e.target as HTMLElement;
    if (!target.contains(pressed) && pressed.closest("label")?.control !== target) return;
    if (target.closest('[role="menu"], [role="menubar"], [role="application"]')) return;
    const before = e.relatedTarget as HTMLElement | null;
    if (before && root.contains(before)) before.focus({ preventScroll: true });
    else target.blur();
  }, true);
}
