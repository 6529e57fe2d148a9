// A touch screen has no hover, so the hints the mouse shows as tooltips come under a finger
// held on the button: the hint shows above it while the finger stays, and lifting the finger
// then presses nothing, so a pupil can find out what a button does without doing it.

const HOLD_MS = 500;
const SLOP = 10;

export function bindTouchHints(controls: HTMLElement[]): void {
  const bubble = document.createElement("div");
  bubble.className = "hint";
  bubble.setAttribute("aria-hidden", "true");
  bubble.hidden = true;
  document.body.append(bubble);

  let held: { el: HTMLElement; id: number; x: number; y: number; timer: number } | null = null;
  let swallow: HTMLElement | null = null;
  const hide = () => {
    if (held) clearTimeout(held.timer);
    held = null;
    bubble.hidden = true;
  };
  const show = (el: HTMLElement) => {
    bubble.textContent = el.title;
    bubble.hidden = false;
    const r = el.getBoundingClientRect();
    const b = bubble.getBoundingClientRect();
    const left = Math.min(Math.max(4, r.left + r.width / 2 - b.width / 2), window.innerWidth - b.width - 4);
    // Above the finger where there is room, else below the button.
    const top = r.top - b.height - 8 >= 0 ? r.top - b.height - 8 : r.bottom + 8;
    bubble.style.left = `${left}px`;
    bubble.style.top = `${top}px`;
    swallow = el;
  };

  for (const el of controls) {
    el.addEventListener("pointerdown", (e) => {
      if (e.pointerType === "mouse" || !el.title) return;
      hide();
      swallow = null;
      held = { el, id: e.pointerId, x: e.clientX, y: e.clientY,
               timer: window.setTimeout(() => { if (held?.el === el) show(el); }, HOLD_MS) };
    });
    el.addEventListener("pointermove", (e) => {
      if (held && held.id === e.pointerId && Math.hypot(e.clientX - held.x, e.clientY - held.y) > SLOP) hide();
    });
    el.addEventListener("pointerup", () => hide());
    el.addEventListener("pointercancel", () => { hide(); swallow = null; });
    // The press that showed the hint does not also step or record.
    el.addEventListener("click", (e) => {
      if (swallow !== el) return;
      swallow = null;
      e.preventDefault();
      e.stopImmediatePropagation();
    }, true);
    el.addEventListener("contextmenu", (e) => { if (held || swallow === el) e.preventDefault(); });
  }
}
