// Saving without a file system of the page's own: the pupil names the file in the page's
// own box (the name the desktop proposes is filled in, and the default extension is added to
// a name typed without one, as the desktop's dialog does); the core writes the file into its
// in-memory folder, and the page hands it to the browser as a download under that name.

import type { TrelvoModule } from "./core";

const FOLDER = "/gem";

export interface FileChoice {
  titel: string;
  filter: string;
  filterIndeks: number;
  filnavn: string;
  standardEndelse: string;
}

function byId<T extends HTMLElement>(id: string): T {
  return document.getElementById(id) as T;
}

export class Saving {
  private readonly box = byId<HTMLDialogElement>("FileName");
  private readonly input = byId<HTMLInputElement>("FileName-name");

  constructor(private readonly module: TrelvoModule) {
    module.FS.mkdir(FOLDER);
  }

  setLanguage(english: boolean): void {
    byId("FileName-label").textContent = english ? "File name:" : "Filnavn:";
    byId("FileName-ok").textContent = english ? "Save" : "Gem";
    byId("FileName-cancel").textContent = english ? "Cancel" : "Annuller";
  }

  // The path the core is to write, or null when the pupil cancels.
  ask(choice: FileChoice): Promise<string | null> {
    byId("FileName-caption").textContent = choice.titel;
    this.input.value = choice.filnavn;
    return new Promise((resolve) => {
      this.box.returnValue = "";
      this.box.addEventListener("close", () => {
        const name = this.input.value.trim();
        if (this.box.returnValue !== "ok" || name === "") return resolve(null);
        const ext = choice.standardEndelse.replace(/^\./, "");
        const full = /\.[^.]*$/.test(name) || ext === "" ? name : `${name}.${ext}`;
        resolve(`${FOLDER}/${full}`);
      }, { once: true });
      this.box.showModal();
      this.input.select();
    });
  }

  // Hands every file the core wrote to the browser, and forgets it.
  deliver(): void {
    for (const name of this.module.FS.readdir(FOLDER)) {
      if (name === "." || name === "..") continue;
      const path = `${FOLDER}/${name}`;
      const bytes = this.module.FS.readFile(path);
      this.module.FS.unlink(path);
      const url = URL.createObjectURL(new Blob([bytes.slice()], { type: "text/plain" }));
      const link = document.createElement("a");
      link.href = url;
      link.download = name;
      link.hidden = true;
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60_000);
    }
  }

  get open(): boolean { return this.box.open; }
}
