// "Kopier billede til klippebord": the picture as a PNG on the clipboard. Safari lets a page
// write to the clipboard only from inside the pupil's click, while the picture comes from the
// core a moment later; so the click itself hands the clipboard a ClipboardItem holding a
// promise of the image, and the core's picture fulfils it. Where the browser refuses, the
// pupil is told so in the interface's language.

type Tell = (text: string) => Promise<void>;

class NothingToCopy extends Error {}

export class Clipboard {
  private pending: { resolve(b: Blob): void; reject(e: unknown): void } | null = null;
  private english = false;

  constructor(private readonly tell: Tell) {}

  setLanguage(english: boolean): void { this.english = english; }

  // In the click: the clipboard is asked now, with the image still to come.
  begin(): void {
    this.settle();
    const item = globalThis.ClipboardItem;
    if (!navigator.clipboard?.write || !item) return;
    const image = new Promise<Blob>((resolve, reject) => { this.pending = { resolve, reject }; });
    image.catch(() => undefined);
    try {
      navigator.clipboard.write([new item({ "image/png": image })]).catch((e) => {
        if (!(e instanceof NothingToCopy)) void this.refused();
      });
    } catch {
      // A browser whose ClipboardItem takes no promise: the picture goes when it comes.
      this.pending = null;
    }
  }

  // The core's picture: RGBA bytes, opaque.
  deliver(rgba: Uint8Array, width: number, height: number): void {
    if (!this.pending) this.begin();
    const pending = this.pending;
    this.pending = null;
    if (!pending) {
      void this.refused();
      return;
    }
    png(rgba, width, height).then(pending.resolve, pending.reject);
  }

  // After the command: a click that brought no picture leaves the clipboard as it was.
  settle(): void {
    this.pending?.reject(new NothingToCopy());
    this.pending = null;
  }

  private refused(): Promise<void> {
    return this.tell(this.english
      ? "The picture could not be put on the clipboard. The browser does not allow it here."
      : "Billedet kunne ikke lægges på klippebordet. Browseren tillader det ikke her.");
  }
}

function png(rgba: Uint8Array, width: number, height: number): Promise<Blob> {
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const ctx = canvas.getContext("2d");
  if (!ctx || width <= 0 || height <= 0) return Promise.reject(new Error("no picture"));
  ctx.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
  return new Promise((resolve, reject) => {
    canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error("no PNG"))), "image/png");
  });
}
