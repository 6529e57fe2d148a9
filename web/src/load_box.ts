// A long load (a large file read into the core, its list taken in, the picture rebuilt) goes
// in stretches, and between them the page paints and answers. Once a load has taken half a
// second it shows this box with how far it has come; the pupil stops it with the box's button
// or Escape while the file is still being read, and the drawing stays as it was. The rebuild
// at the end cannot stop halfway: the button is then greyed. While a load runs the rest of
// the page takes no keys or clicks, so nothing waits behind it to surprise the pupil.

const SHOW_AFTER_MS = 500;
// The page's own reading of the file, as a share of the whole bar; the core's work the rest.
const READING_SHARE = 0.2;
// A stretch ends with a plain yield, which lets the browser paint when a frame is due; this
// long without a frame and the pause waits for one.
const FRAME_DUE_MS = 80;

function byId<T extends HTMLElement>(id: string): T {
  const el = document.getElementById(id);
  if (!el) throw new Error(`#${id} missing`);
  return el as T;
}

export class LoadBox {
  private readonly box = byId<HTMLDialogElement>("Indlaeser");
  private readonly bar = byId<HTMLProgressElement>("Indlaeser-progress");
  private readonly stop = byId<HTMLButtonElement>("Indlaeser-stop");
  private began = 0;
  private stopped = false;
  private share = 0;
  private lastFrame = 0;
  private hidden = false;

  constructor() {
    this.stop.addEventListener("click", () => this.ask());
    // Escape stops the load; the box itself goes only when the load is over.
    this.box.addEventListener("cancel", (e) => {
      e.preventDefault();
      this.ask();
    });
  }

  setLanguage(english: boolean): void {
    byId("Indlaeser-caption").textContent = english ? "Loading..." : "Henter...";
    this.bar.setAttribute("aria-label", english ? "how far the loading has come" : "hvor langt hentningen er nået");
    this.stop.textContent = english ? "Cancel" : "Annuller";
  }

  // A load is under way: the page's keys and clicks wait until it is over.
  get running(): boolean { return this.began !== 0; }

  // The page has read this much of the file; false once the pupil has stopped the load.
  reading(fraction: number): boolean {
    this.begin();
    this.share = READING_SHARE;
    this.show(fraction * READING_SHARE, true);
    return !this.stopped;
  }

  // The core pauses between two stretches of its work: shows how far it has come, lets the
  // page paint and answer, and says whether to go on.
  async pause(fraction: number, stoppable: boolean): Promise<boolean> {
    this.begin();
    this.show(this.share + fraction * (1 - this.share), stoppable);
    if (performance.now() - this.lastFrame > FRAME_DUE_MS) {
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    } else {
      await new Promise((resolve) => setTimeout(resolve, 0));
    }
    return !this.stopped;
  }

  // A question or a message of the load's own comes in between; the box comes back at the
  // next pause.
  hide(): void {
    if (this.box.open) this.box.close();
    this.hidden = true;
  }

  end(): void {
    this.began = 0;
    this.stopped = false;
    this.share = 0;
    this.hidden = false;
    if (this.box.open) this.box.close();
  }

  private begin(): void {
    if (this.began !== 0) return;
    this.began = performance.now();
    this.lastFrame = this.began;
    const frame = (t: number) => {
      if (this.began === 0) return;
      this.lastFrame = t;
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  }

  private show(fraction: number, stoppable: boolean): void {
    this.bar.value = Math.min(Math.max(fraction, 0), 1);
    this.stop.disabled = !stoppable || this.stopped;
    if (this.box.open || performance.now() - this.began < SHOW_AFTER_MS) return;
    if (this.hidden && document.querySelector("dialog[open]")) return;
    this.hidden = false;
    try {
      this.box.showModal();
      this.stop.focus();
    } catch (e) {
      console.error(e);
    }
  }

  private ask(): void {
    if (this.stop.disabled) return;
    this.stopped = true;
    this.stop.disabled = true;
  }
}
