// The port: what the core asks of the window. The C++ side calls these by the desktop's
// component names. Questions and messages answer later, through a promise; everything else
// answers at once.

import type { ColourGrid } from "./colour_grid";
import type { Dialogs } from "./dialogs";
import type { MenuBar } from "./menu";
import type { RadioGroup } from "./radio_group";

export interface Window {
  form: HTMLElement;
  groups: Map<string, RadioGroup>;
  grids: Map<string, ColourGrid>;
  menu: MenuBar;
  dialogs: Dialogs;
  paint(): void;
}

const MENUS = new Set(["Filer1", "Rediger1", "Model1", "Hjlp1"]);

export function makePort(w: Window) {
  const el = (name: string) => document.getElementById(name);

  return {
    valgt(control: string): number {
      const group = w.groups.get(control);
      if (group) return group.index();
      const grid = w.grids.get(control);
      return grid ? grid.chosen() : -1;
    },

    vaelg(control: string, index: number): void {
      w.groups.get(control)?.setIndex(index);
      w.grids.get(control)?.show(index);
    },

    saetTekst(control: string, text: string): void {
      if (control === "Form1") {
        document.title = text;
        return;
      }
      const target = el(control);
      if (target) target.textContent = text;
    },

    saetPunkt(group: string, item: number, text: string): void {
      w.groups.get(group)?.setText(item, text);
    },

    aktiver(control: string, on: boolean): void {
      const group = w.groups.get(control);
      if (group) { group.setEnabled(on); return; }
      const grid = w.grids.get(control);
      if (grid) {
        grid.element.querySelectorAll("button").forEach((b) => { b.disabled = !on; });
        return;
      }
      if (MENUS.has(control) || el(control)?.getAttribute("role") === "menuitem") {
        w.menu.setEnabled(control, on);
        return;
      }
      const target = el(control);
      if (target instanceof HTMLButtonElement) target.disabled = !on;
    },

    // The page shows the changed pixels once the running call has finished, or just before
    // a question; while a question waits the core may not be entered, not even to read pixels.
    visSkaerm(): void {},

    luk(): void {
      w.form.hidden = true;
      window.close();
      // A tab the pupil opened cannot be closed by the page; it says that Trelvo has ended.
      const box = el("Startfejl");
      if (box) {
        box.setAttribute("role", "status");
        box.classList.add("ended");
        box.textContent = document.documentElement.lang === "en"
          ? "Trelvo has ended. Reload the page to start again."
          : "Trelvo er afsluttet. Genindlæs siden for at starte igen.";
        box.hidden = false;
      }
    },

    // A question is asked before the core waits: at that moment it may still be read, so
    // the box opens over the picture as it stands (the cursor already erased), as on the
    // desktop, not over the picture from before the handler began.
    sporg(text: string): Promise<boolean> {
      w.paint();
      return w.dialogs.ask(text);
    },

    meddel(text: string): Promise<void> {
      w.paint();
      return w.dialogs.tell(text);
    },
  };
}
