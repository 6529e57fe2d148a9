// The WebAssembly core and the one road into it. The C++ port may stop in the middle of a
// handler to ask a question (Asyncify); while it waits, no other handler may enter, so every
// call waits for the one before it to finish.

export interface TrelvoModule {
  ccall(name: string, ret: "number" | null, argTypes: string[], args: (number | string)[],
        opts?: { async?: boolean }): unknown;
  HEAPU8: Uint8Array;
  HEAP32: Int32Array;
  FS: {
    readFile(path: string): Uint8Array;
    unlink(path: string): void;
    mkdir(path: string): void;
    readdir(path: string): string[];
    writeFile(path: string, data: Uint8Array | string): void;
    open(path: string, flags: string): { fd: number };
    close(stream: { fd: number }): void;
    write(stream: { fd: number }, data: Uint8Array, offset: number, length: number, position?: number): number;
    ftruncate(fd: number, length: number): void;
    rmdir(path: string): void;
    chdir(path: string): void;
  };
  onAbort?: (what: unknown) => void;
}

export type CreateTrelvo = (options: Record<string, unknown>) => Promise<TrelvoModule>;

export interface Rect { x: number; y: number; w: number; h: number }

export interface PrintLayout {
  scale: number;
  rects: Int32Array;
  nameX: number;
  nameY: number;
  name: string;
}

export class Core {
  private tail: Promise<unknown> = Promise.resolve();
  private pending = 0;
  // How many calls have finished: a reader between two calls sees whether anything changed.
  finished = 0;

  // afterCall runs after every call, before the next one starts: the one moment the page
  // may read the core's pixels and files. It is told the call's name.
  constructor(readonly module: TrelvoModule,
              private readonly hooks: { afterCall(name: string): void; busy(on: boolean): void }) {}

  // Queues one exported call; the promise gives its result once it and all before it ran.
  // The arguments may be given late, read when the call's turn comes (a resize keeps only
  // the newest size). A background call (one that never waits for a box, so it runs whole
  // within one task) does not make the core busy: nothing the pupil does waits for it.
  call(name: string, given: (number | string)[] | (() => (number | string)[]) = [],
       options: { background?: boolean } = {}): Promise<number> {
    if (this.stopped) return Promise.resolve(0);
    const counted = !options.background;
    if (counted) {
      this.pending++;
      this.hooks.busy(true);
    }
    const run = async (): Promise<number> => {
      try {
        const args = typeof given === "function" ? given() : given;
        const types = args.map((a) => (typeof a === "string" ? "string" : "number"));
        return Number(await this.module.ccall(name, "number", types, args, { async: true }));
      } finally {
        this.finished++;
        if (counted) this.pending--;
        this.hooks.afterCall(name);
        if (counted) this.hooks.busy(this.pending > 0);
      }
    };
    const result = this.tail.then(run, run);
    this.tail = result.catch(() => undefined);
    return result;
  }

  get busy(): boolean { return this.pending > 0; }

  // After an abort the module's state is not to be trusted: nothing more goes in.
  private stopped = false;
  stop(): void { this.stopped = true; }

  // The drawing area in words, as the desktop gives it to a screen reader.
  description(): string {
    return this.text(Number(this.module.ccall("trelvo_description", "number", [], [])));
  }

  // A colour grid cell's colour in words, as the desktop names it.
  colourName(cell: number): string {
    return this.text(Number(this.module.ccall("trelvo_colour_name", "number", ["number"], [cell])));
  }

  private text(p: number): string {
    let end = p;
    const heap = this.module.HEAPU8;
    while (heap[end] !== 0) end++;
    return new TextDecoder().decode(heap.subarray(p, end));
  }

  // Where the keyboard's fill pointer is, in canvas pixels; null while it is not shown.
  fillPointer(): { x: number; y: number } | null {
    const p = Number(this.module.ccall("trelvo_fill_pointer", "number", [], [])) >> 2;
    const h = this.module.HEAP32;
    return h[p] < 0 ? null : { x: h[p], y: h[p + 1] };
  }

  // A control's hint (its tooltip) or the name a screen reader reads for it, in the
  // interface's language, as the desktop gives them; "" where it has none.
  controlText(control: string, what: "hint" | "name"): string {
    return this.text(Number(this.module.ccall("trelvo_control_text", "number", ["string", "number"],
                                              [control, what === "hint" ? 0 : 1])));
  }

  // Where the turtle stands, in canvas pixels.
  turtle(): { x: number; y: number } {
    const p = Number(this.module.ccall("trelvo_turtle", "number", [], [])) >> 2;
    const h = this.module.HEAP32;
    return { x: h[p], y: h[p + 1] };
  }

  // The page the print command would print now, without a name; null while recording.
  // Only between calls: it rebuilds the core's bitmap.
  printView(printableWidth: number, screenWidth: number): PrintLayout | null {
    const at = Number(this.module.ccall("trelvo_print_view", "number", ["number", "number"],
                                        [printableWidth, screenWidth]));
    if (at === 0) return null;
    const p = at >> 2;
    const h = this.module.HEAP32;
    const count = h[p + 3];
    return { scale: h[p], nameX: h[p + 1], nameY: h[p + 2], name: "",
             rects: h.slice(p + 4, p + 4 + count * 5) };
  }

  // 1 square (90 degrees), 2 square (45 degrees), 3 isometric.
  model(): number {
    return Number(this.module.ccall("trelvo_model", "number", [], []));
  }

  recording(): boolean {
    return Number(this.module.ccall("trelvo_recording", "number", [], [])) !== 0;
  }

  // Pixels are read with plain synchronous calls: they never reach the port's questions.
  screenSize(): { w: number; h: number } {
    return {
      w: Number(this.module.ccall("trelvo_screen_width", "number", [], [])),
      h: Number(this.module.ccall("trelvo_screen_height", "number", [], [])),
    };
  }

  takeDirty(): Rect {
    const p = Number(this.module.ccall("trelvo_take_dirty", "number", [], [])) >> 2;
    const h = this.module.HEAP32;
    return { x: h[p], y: h[p + 1], w: h[p + 2], h: h[p + 3] };
  }

  // The RGBA bytes of one rectangle of the screen canvas, seen in the core's own memory and
  // valid only until the next call into it. Not copied: a whole 1920 × 1080 screen is 8 MB,
  // and a fresh copy of it cost an undo more than a frame.
  rgba(r: Rect): Uint8ClampedArray<ArrayBuffer> {
    const p = Number(this.module.ccall("trelvo_rgba", "number",
                                       ["number", "number", "number", "number"],
                                       [r.x, r.y, r.w, r.h]));
    return new Uint8ClampedArray(this.module.HEAPU8.buffer as ArrayBuffer, p, r.w * r.h * 4);
  }
}
