// The busy sign: long work (keeping a large drawing, fetching a kept one back) shows
// that Trelvo is working and how far it has come. Several kinds of work may overlap; the sign
// goes when the last is over. Screen readers hear it as a status, not as an alarm.

type Work = "keep" | "restore";

export class Working {
  private readonly bar: HTMLProgressElement;
  private readonly label: HTMLElement;
  private readonly running = new Map<Work, number>();

  constructor(private readonly sign: HTMLElement) {
    this.bar = sign.querySelector("progress")!;
    this.label = sign.querySelector(".label")!;
  }

  setLanguage(english: boolean): void {
    this.label.textContent = english ? "Working..." : "Arbejder...";
  }

  // fraction: how far the work has come, 0 to 1 (NaN: not known); null: it is over.
  show(fraction: number | null, work: Work | "all"): void {
    if (work === "all") this.running.clear();
    else if (fraction === null) this.running.delete(work);
    else this.running.set(work, fraction);
    if (this.running.size === 0) {
      this.sign.hidden = true;
      return;
    }
    const shown = Math.min(...this.running.values());
    if (Number.isFinite(shown)) this.bar.value = shown;
    else this.bar.removeAttribute("value");
    this.sign.hidden = false;
  }
}
