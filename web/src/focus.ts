// Controls take the keyboard focus by Tab, never by a click or a tap, so that a pupil who
// clicks a button still steers the turtle with the arrows and Space does not press the
// button again. The drawing area is the exception: a click there gives it the focus, since
// a screen reader passes the arrows on to the page only from a control that asks for them.

export function noFocusByPointer(root: HTMLElement): void {
  let pointer = false;
  root.addEventListener("pointerdown", () => { pointer = true; }, true);
  const release = () => setTimeout(() => { pointer = false; }, 0);
  window.addEventListener("pointerup", release, true);
  window.addEventListener("pointercancel", release, true);
  // Buttons and inputs would take the focus on the press itself.
  root.addEventListener("mousedown", (e) => {
    if ((e.target as HTMLElement).closest("button, input, label")) e.preventDefault();
  }, true);
  // A label's click focuses its input; give the focus back to where it was.
  root.addEventListener("focusin", (e) => {
    if (!pointer) return;
    const target = e.target as HTMLElement;
    if (target.closest('[role="menu"], [role="menubar"], [role="application"]')) return;
    const before = e.relatedTarget as HTMLElement | null;
    if (before && root.contains(before)) before.focus({ preventScroll: true });
    else target.blur();
  }, true);
}
