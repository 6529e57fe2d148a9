// Controls take the keyboard focus by Tab, never by a click or a tap, so that a pupil who
// clicks a button still steers the turtle with the arrows and Space does not press the
// button again. The drawing area is the exception: a click there gives it the focus, since
// a screen reader passes the arrows on to the page only from a control that asks for them.

export function noFocusByPointer(root: HTMLElement): void {
  let pointer = false;
  let pressed: Element | null = null;
  root.addEventListener("pointerdown", (e) => {
    pointer = true;
    pressed = e.target instanceof Element ? e.target : null;
  }, true);
  const release = () => setTimeout(() => { pointer = false; }, 0);
  window.addEventListener("pointerup", release, true);
  window.addEventListener("pointercancel", release, true);
  // Buttons and inputs would take the focus on the press itself.
  root.addEventListener("mousedown", (e) => {
    if ((e.target as HTMLElement).closest("button, input, label")) e.preventDefault();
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
