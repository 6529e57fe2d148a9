// The box that asks for the pupil's name before printing, as the desktop's input box: the
// caption from the texts, no prompt, one empty field of at most 255 characters, OK (Enter)
// and Cancel (Esc). Cancel answers null; the page is printed without a name all the same.

import { LateField } from "./late_field";

function byId<T extends HTMLElement>(id: string): T {
  return document.getElementById(id) as T;
}

export class NameBox {
  private readonly box = byId<HTMLDialogElement>("NameBox");
  private readonly field = new LateField("NameBox-name");

  setLanguage(english: boolean): void {
    byId("NameBox-ok").textContent = "OK";
    byId("NameBox-cancel").textContent = english ? "Cancel" : "Annuller";
    this.field.element.setAttribute("aria-label", english ? "Name" : "Navn");
  }

  ask(caption: string): Promise<string | null> {
    byId("NameBox-caption").textContent = caption;
    const input = this.field.shown();
    input.value = "";
    return new Promise((resolve) => {
      this.box.returnValue = "";
      this.box.addEventListener("close", () => {
        resolve(this.box.returnValue === "ok" ? input.value : null);
      }, { once: true });
      this.box.showModal();
      input.focus();
    });
  }

  // The same box for the print, with the choice of swell paper beneath the name.
  async askPaper(caption: string, swellText: string): Promise<{ name: string; swell: boolean } | null> {
    const swell = byId<HTMLInputElement>("Swell");
    const row = swell.closest("label") as HTMLElement;
    byId("Swell-label").textContent = swellText;
    swell.checked = false;
    row.hidden = false;
    try {
      const name = await this.ask(caption);
      return name === null ? null : { name, swell: swell.checked };
    } finally {
      row.hidden = true;
    }
  }

  get open(): boolean { return this.box.open; }
}
