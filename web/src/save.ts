// Saving. The core checks the name and writes the file into its in-memory folder through
// files/; the page only chooses the name and hands the core's bytes on, unchanged.
// Where the browser has real file pickers (the File System Access API: Chrome, Edge,
// ChromeOS) the pupil saves a real file, and saving again proposes that same file in its
// folder. Elsewhere the pupil names the file in the page's own box, and the browser
// downloads the file under that name. The box proposes the name last saved or loaded of the
// kind ("uden navn" before that), shows the ending the file will get beside the field and
// adds it; the desktop's proposal "*.tb1" is a filter for its own dialog, never a name.

import type { TrelvoModule } from "./core";
import { LateField } from "./late_field";
import { filterTypes, type FileChoice, type Handles, kindOfExtension, pickersAvailable } from "./file_kinds";

const FOLDER = "/gem";

function byId<T extends HTMLElement>(id: string): T {
  return document.getElementById(id) as T;
}

export class Saving {
  private readonly box = byId<HTMLDialogElement>("FileName");
  private readonly field = new LateField("FileName-name");
  // The real file the pupil chose for the name the core is writing now.
  private pending: { name: string; handle: FileSystemFileHandle } | null = null;
  private english = false;
  // The last name saved or loaded of each kind, without its ending.
  private readonly lastName = new Map<string, string>();

  // saved: called when the core has written a file, it answers what to do once the file is
  // really kept (the page then knows that work is in a file).
  // failed: a file the browser would not write (a message in the interface language).
  constructor(private readonly module: TrelvoModule, private readonly handles: Handles,
              private readonly saved: (name: string) => () => void,
              private readonly failed: (text: string) => void) {
    module.FS.mkdir(FOLDER);
  }

  setLanguage(english: boolean): void {
    this.english = english;
    byId("FileName-label").textContent = english ? "File name:" : "Filnavn:";
    byId("FileName-ok").textContent = english ? "Save" : "Gem";
    byId("FileName-cancel").textContent = english ? "Cancel" : "Annuller";
  }

  // A file the pupil loaded: its name is proposed when that kind is saved next.
  loaded(path: string | null): void {
    if (path) this.remember(path.slice(path.lastIndexOf("/") + 1));
  }

  private remember(name: string): void {
    const m = /^(.*)\.(tb|op)[0-9]$/i.exec(name);
    if (m && m[1] !== "") this.lastName.set(m[2].toLowerCase(), m[1]);
  }

  // A message of the core's about a file being saved names it as the pupil knows it, never
  // by the page's own folder for it.
  shown(text: string): string {
    return text.split(`${FOLDER}/`).join("");
  }

  // The path the core is to write, or null when the pupil cancels.
  async ask(choice: FileChoice): Promise<string | null> {
    if (pickersAvailable()) {
      const picked = await this.pick(choice);
      if (picked !== undefined) return picked;
    }
    return this.askName(choice);
  }

  // The browser's own save picker; undefined when it may not open now (no recent click),
  // so the page's own box asks instead.
  private async pick(choice: FileChoice): Promise<string | null | undefined> {
    const kind = kindOfExtension(choice.standardEndelse);
    const last = kind ? this.handles.get(kind) : undefined;
    const ext = choice.standardEndelse.replace(/^\./, "");
    const options: SaveFilePickerOptions = {
      id: "trelvo",
      types: filterTypes(choice.filter, choice.filterIndeks),
      excludeAcceptAllOption: false,
    };
    // The file last loaded or saved of this kind, when it fits the model in force.
    if (last && last.name.endsWith(`.${ext}`)) {
      options.suggestedName = last.name;
      options.startIn = last;
    } else {
      options.suggestedName = `${this.lastName.get(ext.slice(0, 2)) ?? (this.english ? "untitled" : "uden navn")}.${ext}`;
    }
    try {
      const handle = await window.showSaveFilePicker!(options);
      this.pending = { name: handle.name, handle };
      return `${FOLDER}/${handle.name}`;
    } catch (e) {
      if (e instanceof DOMException && e.name === "AbortError") return null;
      return undefined;
    }
  }

  private askName(choice: FileChoice): Promise<string | null> {
    byId("FileName-caption").textContent = choice.titel;
    const input = this.field.shown();
    const ext = choice.standardEndelse.replace(/^\./, "");
    input.value = this.lastName.get(ext.slice(0, 2)) ?? (this.english ? "untitled" : "uden navn");
    byId("FileName-ext").textContent = ext ? `.${ext}` : "";
    const message = byId("FileName-message");
    message.hidden = true;
    const form = this.box.querySelector("form")!;
    // A box left open with a short word, never closed on a name that cannot be saved.
    const check = (e: SubmitEvent) => {
      if ((e.submitter as HTMLButtonElement | null)?.value === "cancel") return;
      const problem = nameProblem(input.value.trim(), this.english);
      if (!problem) return;
      e.preventDefault();
      message.textContent = problem;
      message.hidden = false;
      input.focus();
    };
    form.addEventListener("submit", check);
    return new Promise((resolve) => {
      this.box.returnValue = "";
      this.box.addEventListener("close", () => {
        form.removeEventListener("submit", check);
        const name = input.value.trim();
        if (this.box.returnValue !== "ok" || nameProblem(name, this.english)) return resolve(null);
        resolve(`${FOLDER}/${withEnding(name, ext)}`);
      }, { once: true });
      this.box.showModal();
      input.select();
    });
  }

  // Hands every file the core wrote on, to the real file chosen or as a download, and
  // forgets it. Runs after each call to the core, when its files are complete.
  deliver(): void {
    const pending = this.pending;
    this.pending = null;
    let wrote = false;
    for (const name of this.module.FS.readdir(FOLDER)) {
      if (name === "." || name === "..") continue;
      const path = `${FOLDER}/${name}`;
      const bytes = this.module.FS.readFile(path).slice();
      this.module.FS.unlink(path);
      const kept = this.saved(name);
      this.remember(name);
      if (pending && pending.name === name) {
        wrote = true;
        void this.write(pending.handle, bytes, kept);
      } else {
        download(name, bytes);
        kept();
      }
    }
    // The core refused the name: the browser's picker may already have made the file, empty.
    if (pending && !wrote) void removeIfEmpty(pending.handle);
  }

  private async write(handle: FileSystemFileHandle, bytes: Uint8Array, kept: () => void): Promise<void> {
    try {
      const out = await handle.createWritable();
      await out.write(bytes as BlobPart);
      await out.close();
      const kind = kindOfExtension(handle.name.slice(-3));
      if (kind) this.handles.set(kind, handle);
      kept();
    } catch {
      this.failed(this.english ? `The file ${handle.name} could not be saved.`
                               : `Filen ${handle.name} kunne ikke gemmes.`);
    }
  }

  get open(): boolean { return this.box.open; }
}

// The ending the file gets, added unless the pupil typed it; a name ending as another kind
// or lattice's file is left as typed, so the core refuses it as the desktop does.
export function withEnding(name: string, ext: string): string {
  if (ext === "" || name.toLowerCase().endsWith(`.${ext.toLowerCase()}`)) return name;
  if (/\.(tb|op)[0-9]$/i.test(name)) return name;
  return `${name}.${ext}`;
}

function nameProblem(name: string, english: boolean): string | null {
  if (name === "") return english ? "Type a name for the file." : "Skriv et navn til filen.";
  if (/[\/\\]/.test(name)) {
    return english ? "A file name cannot hold / or \\." : "Et filnavn kan ikke indeholde / eller \\.";
  }
  return null;
}

function download(name: string, bytes: Uint8Array): void {
  const url = URL.createObjectURL(new Blob([bytes as BlobPart], { type: "application/octet-stream" }));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

async function removeIfEmpty(handle: FileSystemFileHandle): Promise<void> {
  try {
    const file = await handle.getFile();
    const removable = handle as FileSystemFileHandle & { remove?: () => Promise<void> };
    if (file.size === 0 && removable.remove) await removable.remove();
  } catch {
    // Nothing was written; what the picker left is the browser's.
  }
}
