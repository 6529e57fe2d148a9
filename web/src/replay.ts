// Redo and the replay band in the page: the band only shows what the core says and passes
// the pupil's presses and keys on; the play timer asks the core for each next step.

export interface ReplayView {
  open: boolean;
  position: number;
  steps: number;
  playing: boolean;
  speed: number;
  count: string;
  play: string;
  interval: number;
}

export interface ReplayCalls {
  handler(name: string): Promise<unknown>;  // a handler of the core by its name
  call(name: string, args: number[]): void;
  blocked(): boolean;               // a box or a menu is open
}

const BAND_KEYS: Record<string, number> = { Home: 36, End: 35, " ": 32, Escape: 27 };

const WORDS = {
  da: {
    band: "Se tegningen blive til", slider: "trin", back: "et trin tilbage", forward: "et trin frem",
    speed: "hastighed", go: "Fortsæt herfra", close: "Luk", count: "tæller", gentag: "Gentag",
    speedName: (n: number) => `${n} trin i sekundet`,
  },
  en: {
    band: "Watch it being drawn", slider: "step", back: "step back", forward: "step forward",
    speed: "speed", go: "Continue from here", close: "Close", count: "counter", gentag: "Redo",
    speedName: (n: number) => `${n} ${n === 1 ? "step" : "steps"} a second`,
  },
};

const SPEEDS = [1, 2, 4, 8, 16];

function byId<T extends HTMLElement = HTMLElement>(id: string): T {
  const el = document.getElementById(id);
  if (!el) throw new Error(`#${id} missing`);
  return el as T;
}

export class ReplayBand {
  private readonly band = byId("Replay");
  private readonly slider = byId<HTMLInputElement>("Replay-slider");
  private readonly playButton = byId<HTMLButtonElement>("Replay-play");
  private readonly speed = byId<HTMLSelectElement>("Replay-speed");
  private readonly count = byId("Replay-count");
  private timer = 0;
  private ticking = false;
  private view: ReplayView | null = null;

  constructor(private readonly calls: ReplayCalls) {
    byId("Replay-back").addEventListener("click", () => void calls.handler("Replay_back"));
    byId("Replay-forward").addEventListener("click", () => void calls.handler("Replay_forward"));
    this.playButton.addEventListener("click", () => void calls.handler("Replay_play"));
    byId("Replay-continue").addEventListener("click", () => void calls.handler("Replay_continue"));
    byId("Replay-close").addEventListener("click", () => void calls.handler("Replay_close"));
    this.slider.addEventListener("input", () => calls.call("trelvo_replay_slider", [Number(this.slider.value)]));
    this.speed.addEventListener("change", () => calls.call("trelvo_replay_speed", [Number(this.speed.value)]));
    // The band's own keys while it is open, wherever the focus is; the arrows reach the core
    // as the turtle's keys, which step the band while it is open.
    window.addEventListener("keydown", (e) => {
      if (!this.view?.open || e.defaultPrevented || this.calls.blocked()) return;
      if (e.altKey || e.ctrlKey || e.metaKey || e.shiftKey) return;
      const vk = BAND_KEYS[e.key];
      if (vk === undefined) return;
      // The speed list keeps its own keys, as it keeps the arrows once reached by Tab.
      if (vk !== 27 && e.target === this.speed) return;
      e.preventDefault();
      e.stopPropagation();
      calls.call("trelvo_replay_key", [vk]);
    }, true);
  }

  get open(): boolean { return this.view?.open ?? false; }

  show(v: ReplayView): void {
    const opening = v.open && !this.view?.open;
    const closing = !v.open && !!this.view?.open;
    this.view = v;
    this.band.hidden = !v.open;
    this.band.parentElement?.classList.toggle("replaying", v.open);
    this.slider.max = String(v.steps);
    this.slider.value = String(v.position);
    this.slider.setAttribute("aria-valuetext", v.count);
    this.playButton.textContent = v.play;
    this.speed.value = String(v.speed);
    this.count.textContent = v.count;
    this.setTimer(v.playing ? v.interval : 0);
    // The keyboard goes to the band as it opens, and back to the drawing area as it closes.
    if (opening) this.playButton.focus();
    if (closing && this.band.contains(document.activeElement)) byId("PaintBox1").focus();
  }

  private setTimer(interval: number): void {
    window.clearInterval(this.timer);
    this.timer = 0;
    if (interval <= 0) return;
    this.timer = window.setInterval(() => {
      // A step still on its way is not asked for twice: a slow machine plays slower, never
      // in a heap.
      if (this.ticking) return;
      this.ticking = true;
      void this.calls.handler("Replay_tick").finally(() => { this.ticking = false; });
    }, interval);
  }

  setLanguage(english: boolean): void {
    const w = english ? WORDS.en : WORDS.da;
    this.band.setAttribute("aria-label", w.band);
    this.slider.setAttribute("aria-label", w.slider);
    for (const [id, name] of [["Replay-back", w.back], ["Replay-forward", w.forward]]) {
      byId(id).setAttribute("aria-label", name);
      byId(id).title = name;
    }
    this.speed.setAttribute("aria-label", w.speed);
    this.speed.title = w.speed;
    SPEEDS.forEach((n, i) => { this.speed.options[i].textContent = w.speedName(n); });
    byId("Replay-continue").textContent = w.go;
    byId("Replay-close").textContent = w.close;
    this.count.setAttribute("aria-label", w.count);
    byId("Gentag1").textContent = w.gentag;
    byId("Seetegningenblivetil1").textContent = w.band;
    if (!this.view) {
      this.playButton.textContent = english ? "Play" : "Afspil";
      this.count.textContent = english ? "step 0 of 0" : "trin 0 af 0";
    }
  }
}
