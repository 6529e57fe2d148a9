// Loading. The page only fetches the bytes of the file the pupil chose (or dropped) into
// the core's in-memory folder under the file's own name; the core then checks the name,
// reads the whole file and asks about the model, by the menu command's steps. The core is
// given the name alone, in its folder, so its messages name the file as the pupil picked it.
//
// Before a byte is read, the name and the size are looked at: a name that is no drawing
// file's is handed on empty (the core refuses it by its name), a file larger than any list
// can come from is refused at once with the core's reason, and a file the browser cannot
// read (changed on disk, gone) is refused with a message, never left waiting.
// Where the browser has real file pickers, its open picker chooses; elsewhere a file input.
// A file input opens only from a click the pupil has just made; when that moment is gone
// (the core was busy), the page's own box offers the choice to click.

import type { TrelvoModule } from "./core";
import { filterTypes, type FileChoice, type Handles, type Kind, pickersAvailable } from "./file_kinds";
import { readInto, Stopped } from "./read_file";

const FOLDER = "/hent";
// Reading a file this large is the start of a long load, with its box and its way out.
const LARGE = 8 << 20;

// The long load a large file begins (load_box.ts).
export interface LoadProgress {
  reading(fraction: number): boolean;  // false: the pupil stopped it
  end(): void;
}

// A file put where the core can read it: its folder and its name there.
export interface Staged { folder: string; name: string }

// The name as a name in one folder: a "/" (possible from a script) would make it a path.
function safeName(name: string): string {
  const plain = name.replace(/[/\0]/g, "_");
  return plain === "" || plain === "." || plain === ".." ? "_" : plain;
}

function byId<T extends HTMLElement>(id: string): T {
  return document.getElementById(id) as T;
}

// An iPad's file chooser greys out files whose extension the system does not know, so there
// the chooser shows every file and the name check speaks for the kind.
const APPLE_TOUCH = /iPad|iPhone|Macintosh/.test(navigator.userAgent) && navigator.maxTouchPoints > 1;

export class Opening {
  private readonly box = byId<HTMLDialogElement>("OpenFile");
  private readonly input = byId<HTMLInputElement>("OpenFile-input");
  private staged = 0;
  private entered: string[] = [];
  private readonly limit: number;

  // tell shows a message and waits for its OK; load shows a long load and may stop it.
  constructor(private readonly module: TrelvoModule, private readonly handles: Handles,
              private readonly tell: (text: string) => Promise<void>,
              private readonly load: LoadProgress) {
    module.FS.mkdir(FOLDER);
    this.limit = this.plain("trelvo_file_limit");
    // The pupil's own click, so the browser lets the file input open.
    byId("OpenFile-choose").addEventListener("click", () => this.input.click());
  }

  setLanguage(english: boolean): void {
    byId("OpenFile-choose").textContent = english ? "Choose a file..." : "Vælg en fil...";
    byId("OpenFile-cancel").textContent = english ? "Cancel" : "Annuller";
  }

  // A plain export called directly, not through ccall: these are asked while the core waits
  // for the open box, and a ccall then would take over the waiting call's ending.
  private plain(name: string, ...args: (number | string)[]): number {
    const M = this.module as unknown as Record<string, (...a: number[]) => number> & {
      lengthBytesUTF8(s: string): number; stringToUTF8(s: string, p: number, n: number): void;
    };
    const taken: number[] = [];
    const given = args.map((a) => {
      if (typeof a !== "string") return a;
      const n = M.lengthBytesUTF8(a) + 1;
      const p = M._malloc(n);
      M.stringToUTF8(a, p, n);
      taken.push(p);
      return p;
    });
    try {
      return Number(M[`_${name}`](...given));
    } finally {
      for (const p of taken) M._free(p);
    }
  }

  // 1 a picture's name, 2 a recording's, 0 neither, by the core's rule.
  kind(name: string): number {
    return this.plain("trelvo_file_kind", name);
  }

  private message(name: string, reason: 1 | 2): string {
    const p = this.plain("trelvo_file_message", name, reason);
    let end = p;
    const heap = this.module.HEAPU8;
    while (heap[end] !== 0) end++;
    return new TextDecoder().decode(heap.subarray(p, end));
  }

  // Puts a picked file where the core can read it, or refuses it with a message (null).
  async take(file: File): Promise<Staged | null> {
    const name = safeName(file.name);
    const folder = `${FOLDER}/${++this.staged}`;
    this.module.FS.mkdir(folder);
    const path = `${folder}/${name}`;
    // The core refuses a name that is no drawing file's before it reads the file.
    if (this.kind(name) === 0) {
      this.module.FS.writeFile(path, new Uint8Array(0));
      return { folder, name };
    }
    if (file.size > this.limit) {
      this.remove(folder);
      await this.tell(this.message(file.name, 1));
      return null;
    }
    try {
      await this.streamInto(path, file);
    } catch (e) {
      this.remove(folder);
      this.load.end();
      if (e instanceof Stopped) return null;
      console.warn("Trelvo: a file could not be read", e);
      await this.tell(this.message(file.name, 2));
      return null;
    }
    return { folder, name };
  }

  private async streamInto(path: string, file: File): Promise<void> {
    const large = file.size > LARGE;
    let at = 0;
    await readInto(this.module.FS, path, file, (n) => {
      at += n;
      return !large || this.load.reading(at / file.size);
    });
  }

  // The core reads the staged file by its name in its folder; the path to give it.
  enter(staged: Staged): string {
    this.module.FS.chdir(staged.folder);
    this.entered.push(staged.folder);
    return staged.name;
  }

  // The core has read what it was given; nothing stays behind.
  forget(): void {
    if (this.entered.length === 0) return;
    this.module.FS.chdir("/");
    for (const folder of this.entered) this.remove(folder);
    this.entered = [];
  }

  private remove(folder: string): void {
    const FS = this.module.FS;
    try {
      for (const name of FS.readdir(folder)) if (name !== "." && name !== "..") FS.unlink(`${folder}/${name}`);
      FS.rmdir(folder);
    } catch {
      // Already gone.
    }
  }

  // The path of the chosen file in the core's folder, or null when the pupil cancels.
  async ask(choice: FileChoice): Promise<string | null> {
    const kind: Kind = choice.filterIndeks === 2 ? "recording" : "picture";
    const types = filterTypes(choice.filter, choice.filterIndeks);
    if (pickersAvailable()) {
      try {
        const [handle] = await window.showOpenFilePicker!({ id: "trelvo", types, excludeAcceptAllOption: false });
        let file: File;
        try {
          file = await handle.getFile();
        } catch (e) {
          console.warn("Trelvo: a file could not be read", e);
          await this.tell(this.message(handle.name, 2));
          return null;
        }
        this.handles.set(kind, handle);
        const staged = await this.take(file);
        return staged ? this.enter(staged) : null;
      } catch (e) {
        if (e instanceof DOMException && e.name === "AbortError") return null;
        // No click of the pupil's to open the picker from: the file input below.
      }
    }
    this.input.accept = APPLE_TOUCH ? "" : types.flatMap((t) => Object.values(t.accept).flat()).join(",");
    const file = await this.choose(choice.titel);
    const staged = file ? await this.take(file) : null;
    return staged ? this.enter(staged) : null;
  }

  private choose(caption: string): Promise<File | null> {
    return new Promise((resolve) => {
      let settled = false;
      const done = (file: File | null) => {
        if (settled) return;
        settled = true;
        this.input.removeEventListener("change", changed);
        this.input.removeEventListener("cancel", cancelled);
        this.box.removeEventListener("close", closed);
        if (this.box.open) this.box.close("done");
        this.input.value = "";
        resolve(file);
      };
      const changed = () => done(this.input.files?.[0] ?? null);
      const cancelled = () => { if (!this.box.open) done(null); };
      const closed = () => done(null);
      this.input.addEventListener("change", changed);
      this.input.addEventListener("cancel", cancelled);
      this.box.addEventListener("close", closed);
      const activation = (navigator as Navigator & { userActivation?: { isActive: boolean } }).userActivation;
      if (activation?.isActive) {
        this.input.click();
      } else {
        byId("OpenFile-caption").textContent = caption;
        this.box.returnValue = "";
        this.box.showModal();
        byId("OpenFile-choose").focus();
      }
    });
  }

  get open(): boolean { return this.box.open; }
}

// A picture or recording file dropped anywhere on the page loads as its menu command would;
// several files or a command not to be chosen now are refused, as the desktop's window
// refuses them; a file of another kind is told so in a short message.
export function bindDrop(target: HTMLElement, load: (file: File) => void, usable: (name: string) => boolean,
                         wrongKind: (name: string) => boolean, refuse: (name: string) => void): void {
  const oneFile = (e: DragEvent) => {
    const items = e.dataTransfer?.items;
    return !!items && items.length === 1 && items[0].kind === "file";
  };
  const over = (e: DragEvent) => {
    if (!e.dataTransfer?.types.includes("Files")) return;
    // The browser would otherwise open the file in place of the page.
    e.preventDefault();
    e.dataTransfer.dropEffect = oneFile(e) ? "copy" : "none";
  };
  target.addEventListener("dragenter", over);
  target.addEventListener("dragover", over);
  target.addEventListener("drop", (e) => {
    if (!e.dataTransfer?.types.includes("Files")) return;
    e.preventDefault();
    const files = e.dataTransfer.files;
    if (files.length !== 1) return;
    if (wrongKind(files[0].name)) {
      refuse(files[0].name);
      return;
    }
    if (!usable(files[0].name)) return;
    load(files[0]);
  });
}
