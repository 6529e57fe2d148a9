// Loading. The page only fetches the bytes of the file the pupil chose (or dropped) into
// the core's in-memory folder under the file's own name; the core then checks the name,
// reads the whole file and asks about the model, by the menu command's steps.
// Where the browser has real file pickers, its open picker chooses; elsewhere a file input.
// A file input opens only from a click the pupil has just made; when that moment is gone
// (the core was busy), the page's own box offers the choice to click.

import type { TrelvoModule } from "./core";
import { filterTypes, type FileChoice, type Handles, type Kind, pickersAvailable } from "./file_kinds";

const FOLDER = "/hent";

function byId<T extends HTMLElement>(id: string): T {
  return document.getElementById(id) as T;
}

// An iPad's file chooser greys out files whose extension the system does not know, so there
// the chooser shows every file and the name check speaks for the kind.
const APPLE_TOUCH = /iPad|iPhone|Macintosh/.test(navigator.userAgent) && navigator.maxTouchPoints > 1;

export class Opening {
  private readonly box = byId<HTMLDialogElement>("OpenFile");
  private readonly input = byId<HTMLInputElement>("OpenFile-input");

  constructor(private readonly module: TrelvoModule, private readonly handles: Handles) {
    module.FS.mkdir(FOLDER);
    // The pupil's own click, so the browser lets the file input open.
    byId("OpenFile-choose").addEventListener("click", () => this.input.click());
  }

  setLanguage(english: boolean): void {
    byId("OpenFile-choose").textContent = english ? "Choose a file..." : "Vælg en fil...";
    byId("OpenFile-cancel").textContent = english ? "Cancel" : "Annuller";
  }

  // Puts a file's bytes where the core can read them; the path to give it.
  put(name: string, bytes: Uint8Array): string {
    this.forget();
    const path = `${FOLDER}/${name}`;
    this.module.FS.writeFile(path, bytes);
    return path;
  }

  // The core has read what it was given; nothing stays behind.
  forget(): void {
    for (const name of this.module.FS.readdir(FOLDER)) {
      if (name !== "." && name !== "..") this.module.FS.unlink(`${FOLDER}/${name}`);
    }
  }

  // The path of the chosen file in the core's folder, or null when the pupil cancels.
  async ask(choice: FileChoice): Promise<string | null> {
    const kind: Kind = choice.filterIndeks === 2 ? "recording" : "picture";
    const types = filterTypes(choice.filter, choice.filterIndeks);
    if (pickersAvailable()) {
      try {
        const [handle] = await window.showOpenFilePicker!({ id: "trelvo", types, excludeAcceptAllOption: false });
        const file = await handle.getFile();
        this.handles.set(kind, handle);
        return this.put(file.name, new Uint8Array(await file.arrayBuffer()));
      } catch (e) {
        if (e instanceof DOMException && e.name === "AbortError") return null;
        // No click of the pupil's to open the picker from: the file input below.
      }
    }
    this.input.accept = APPLE_TOUCH ? "" : types.flatMap((t) => Object.values(t.accept).flat()).join(",");
    const file = await this.choose(choice.titel);
    return file ? this.put(file.name, new Uint8Array(await file.arrayBuffer())) : null;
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
// anything else (several files, another kind of file, a command not to be chosen now) is
// refused, as the desktop's window refuses it.
export function bindDrop(target: HTMLElement, load: (file: File) => void, usable: (name: string) => boolean): void {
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
    if (files.length !== 1 || !usable(files[0].name)) return;
    load(files[0]);
  });
}
