// The class's pictures in the page: a folder (where the browser can pick one) or several
// files, picked or dropped, shown as tiles the core drew, each with the pupil's name and the
// number of steps, or the reason the file cannot be used. A tile opens its picture in the
// window by the usual steps; the gallery prints them all through the browser's print.
// Nothing in the window changes until a picture is opened.

import type { Core, TrelvoModule } from "./core";
import type { LoadProgress } from "./open";
import { readInto, Stopped } from "./read_file";
import { printSheets } from "./sheet_print";

const FOLDER = "/klassen";
const OPENED = "/galleri";
const TILE = { w: 200, h: 140 };
const PICTURE = /\.tb[123]$/;

// The core's words (GalleryText in app/class_pictures.h).
const enum Word { MenuItem = 0, Title, ChooseFolder, PrintAll, Swell, Close, NothingUsable, NoPictures, CannotPrint }

function byId<T extends HTMLElement>(id: string): T {
  return document.getElementById(id) as T;
}

type DirectoryPicker = () => Promise<{ name: string; values(): AsyncIterable<{ kind: string; name: string; getFile(): Promise<File> }> }>;

export class Gallery {
  private readonly box = byId<HTMLDialogElement>("Gallery");
  private readonly tiles = byId<HTMLElement>("Gallery-tiles");
  private readonly input = byId<HTMLInputElement>("Gallery-input");
  private readonly swell = byId<HTMLInputElement>("Gallery-swell");
  private folderName = "";
  // The largest file a list can come from: a larger one is refused before a byte is read.
  private readonly limit: number;
  private reading = false;

  constructor(private readonly module: TrelvoModule, private readonly core: () => Core | null,
              private readonly openPicture: (path: string) => Promise<unknown>,
              private readonly load: LoadProgress) {
    this.limit = Number(module.ccall("trelvo_file_limit", "number", [], []));
    module.FS.mkdir(FOLDER);
    module.FS.mkdir(OPENED);
    // A folder where the browser picks one through its file input; elsewhere several files.
    if ("webkitdirectory" in this.input) this.input.webkitdirectory = true;
    byId("Gallery-choose").addEventListener("click", () => void this.choose());
    this.input.addEventListener("change", () => {
      const picked = [...(this.input.files ?? [])];
      const folder = picked[0]?.webkitRelativePath?.split("/")[0] ?? "";
      // A folder's own files, as the desktop reads it: a picked folder brings its subfolders'
      // files too, and a pupil's older picture in one would stand for the pupil.
      const files = picked.filter((f) => (f.webkitRelativePath ?? "").split("/").length <= 2);
      this.input.value = "";
      if (files.length) void this.show(files, folder);
    });
    byId("Gallery-print").addEventListener("click", () => void this.printAll());
    byId("Gallery-close").addEventListener("click", () => this.box.close());
    // Closed while the core runs (a picture opened from the gallery asks its question), the
    // core must not be entered: that opening has already let the pictures go.
    this.box.addEventListener("close", () => { if (!this.core()?.busy) this.forget(); });
    this.tiles.addEventListener("keydown", (e) => this.key(e));
    this.tiles.addEventListener("dblclick", (e) => {
      const tile = (e.target as HTMLElement).closest<HTMLElement>(".tile");
      if (tile) void this.openTile(tile);
    });
    // Files dropped on the gallery join it as a folder would.
    this.box.addEventListener("dragover", (e) => {
      if (!e.dataTransfer?.types.includes("Files")) return;
      e.preventDefault();
      e.stopPropagation();
      e.dataTransfer.dropEffect = "copy";
    });
    this.box.addEventListener("drop", (e) => {
      if (!e.dataTransfer?.types.includes("Files")) return;
      e.preventDefault();
      e.stopPropagation();
      void this.show([...e.dataTransfer.files], "");
    });
  }

  private word(w: Word): string {
    return this.text(Number(this.module.ccall("trelvo_gallery_word", "number", ["number"], [w])));
  }

  private text(p: number): string {
    const heap = this.module.HEAPU8;
    let end = p;
    while (heap[end] !== 0) end++;
    return new TextDecoder().decode(heap.subarray(p, end));
  }

  // The core's words, in the language it read from the texts.
  setLanguage(): void {
    byId("Klassenstegninger1").textContent = this.word(Word.MenuItem);
    byId("Gallery-caption").textContent = this.word(Word.Title);
    byId("Gallery-choose").textContent = this.word(Word.ChooseFolder) + "...";
    byId("Gallery-print").textContent = this.word(Word.PrintAll);
    byId("Gallery-swell-label").textContent = this.word(Word.Swell);
    byId("Gallery-close").textContent = this.word(Word.Close);
  }

  get open(): boolean { return this.box.open; }

  // The gallery opens empty, with the choice of folder first, so the picker opens from the
  // teacher's own click.
  start(): void {
    this.tiles.replaceChildren();
    byId<HTMLButtonElement>("Gallery-print").disabled = true;
    this.box.showModal();
    byId("Gallery-choose").focus();
  }

  private async choose(): Promise<void> {
    const picker = (window as unknown as { showDirectoryPicker?: DirectoryPicker }).showDirectoryPicker;
    if (picker) {
      try {
        const dir = await picker();
        const files: File[] = [];
        for await (const entry of dir.values()) if (entry.kind === "file" && PICTURE.test(entry.name)) files.push(await entry.getFile());
        await this.show(files, dir.name);
        return;
      } catch (e) {
        if (e instanceof DOMException && e.name === "AbortError") return;
        // No picker after all: the file input.
      }
    }
    this.input.click();
  }

  private forget(): void {
    for (const name of this.module.FS.readdir(FOLDER)) if (name !== "." && name !== "..") this.module.FS.unlink(`${FOLDER}/${name}`);
    this.module.ccall("trelvo_gallery_forget", null, [], []);
    this.tiles.replaceChildren();
  }

  // The files into the core's folder, read there as the desktop reads a folder. A file larger
  // than any list is left unread, as the desktop leaves it; the rest are read with the busy
  // sign, which the teacher may stop.
  async show(files: File[], folder: string): Promise<void> {
    const core = this.core();
    if (!core || this.reading) return;
    this.forget();
    this.folderName = folder;
    const tooLarge: string[] = [], unreadable: string[] = [];
    const toRead: [string, File][] = [];
    for (const f of files) {
      // Only a file's own name: a folder's path in it would name no file in ours.
      const name = f.name.replace(/[\\/]/g, "_");
      if (!PICTURE.test(name)) continue;
      if (f.size > this.limit) tooLarge.push(name);
      else toRead.push([name, f]);
    }
    const total = toRead.reduce((sum, [, f]) => sum + f.size, 0);
    let done = 0;
    this.reading = true;
    try {
      for (const [name, f] of toRead) {
        const path = `${FOLDER}/${name}`;
        try {
          await readInto(this.module.FS, path, f, (n) => {
            done += n;
            return this.load.reading(total > 0 ? done / total : 1);
          });
        } catch (e) {
          if (e instanceof Stopped) throw e;
          // Gone or changed on disk since it was picked: its tile says so.
          console.warn("Trelvo: a file could not be read", e);
          try {
            this.module.FS.unlink(path);
          } catch {
            // Never made.
          }
          unreadable.push(name);
        }
      }
    } catch {
      // Stopped: no pictures, and the choice of a folder again.
      this.forget();
      this.load.end();
      byId("Gallery-choose").focus();
      return;
    } finally {
      this.reading = false;
    }
    const count = await core.call("trelvo_gallery_read", [FOLDER, tooLarge.join("/"), unreadable.join("/")]);
    const made: HTMLElement[] = [];
    for (let i = 0; i < count; i++) made.push(this.tile(i));
    if (count === 0) {
      const none = document.createElement("p");
      none.textContent = this.word(Word.NoPictures);
      made.push(none);
    }
    this.tiles.replaceChildren(...made);
    const usable = made.some((t) => t.dataset.usable === "true");
    byId<HTMLButtonElement>("Gallery-print").disabled = !usable;
    made[0]?.focus();
  }

  private tile(i: number): HTMLElement {
    const say = (what: number) => this.text(Number(this.module.ccall("trelvo_gallery_text", "number", ["number", "number"], [i, what])));
    const usable = Number(this.module.ccall("trelvo_gallery_usable", "number", ["number"], [i])) !== 0;
    const tile = document.createElement("button");
    tile.type = "button";
    tile.className = "tile";
    tile.dataset.usable = String(usable);
    tile.dataset.path = say(3);
    tile.setAttribute("aria-label", say(1));
    if (usable) {
      const canvas = document.createElement("canvas");
      canvas.width = TILE.w;
      canvas.height = TILE.h;
      canvas.setAttribute("aria-hidden", "true");
      const p = Number(this.module.ccall("trelvo_gallery_tile", "number", ["number", "number", "number"], [i, TILE.w, TILE.h]));
      const rgba = new Uint8ClampedArray(this.module.HEAPU8.buffer, p, TILE.w * TILE.h * 4).slice();
      canvas.getContext("2d")?.putImageData(new ImageData(rgba, TILE.w, TILE.h), 0, 0);
      tile.append(canvas);
    }
    const name = document.createElement("span");
    name.className = "name";
    name.textContent = say(0);
    const below = document.createElement("span");
    below.className = usable ? "steps" : "reason";
    below.textContent = say(2);
    tile.append(name, below);
    return tile;
  }

  private key(e: KeyboardEvent): void {
    const tile = (e.target as HTMLElement).closest<HTMLElement>(".tile");
    if (!tile) return;
    const all = [...this.tiles.querySelectorAll<HTMLElement>(".tile")];
    const i = all.indexOf(tile);
    if (e.key === "Enter") {
      e.preventDefault();
      void this.openTile(tile);
      return;
    }
    // As many to a row as the dialog shows: the tiles of the first row share its top.
    const columns = Math.max(1, all.filter((t) => t.offsetTop === all[0].offsetTop).length);
    const step = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -columns, ArrowDown: columns }[e.key];
    if (step === undefined) return;
    e.preventDefault();
    all[i + step]?.focus();
  }

  private async openTile(tile: HTMLElement): Promise<void> {
    // A refused file opens nothing; its tile already says why.
    if (tile.dataset.usable !== "true") return;
    const from = tile.dataset.path ?? "";
    // Out of the gallery's folder, which closing empties, into the window's own.
    const bytes = this.module.FS.readFile(from);
    this.forget();
    this.box.close();
    const path = `${OPENED}/${from.split("/").pop()}`;
    this.module.FS.writeFile(path, bytes);
    try {
      await this.openPicture(path);
    } finally {
      this.module.FS.unlink(path);
    }
  }

  private async printAll(): Promise<void> {
    const date = new Date();
    const iso = `${date.getFullYear()}-${String(date.getMonth() + 1).padStart(2, "0")}-${String(date.getDate()).padStart(2, "0")}`;
    const p = Number(this.module.ccall("trelvo_gallery_sheets", "number", ["number", "number", "string", "string"],
                                       [6, this.swell.checked ? 1 : 0, this.folderName, iso]));
    if (!(await printSheets(this.text(p)))) {
      byId("Gallery-status").textContent = this.word(Word.CannotPrint);
    }
  }
}
