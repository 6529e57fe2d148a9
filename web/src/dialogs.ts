// The desktop's message boxes as modal <dialog>s: the Yes/No question ("Confirm", Yes the
// default and taken by Enter, No taken by Esc) and the plain message with OK. While one is
// open the rest of the page is inert, so neither a click nor an arrow key reaches the turtle.
// Boxes wait their turn: a second question never shares the first one's box, and each answer
// goes to the question the pupil saw.

export interface Words { yes: string; no: string; ok: string }

export const DANISH: Words = { yes: "Ja", no: "Nej", ok: "OK" };
export const ENGLISH: Words = { yes: "Yes", no: "No", ok: "OK" };

function byId<T extends HTMLElement>(id: string): T {
  const el = document.getElementById(id);
  if (!el) throw new Error(`#${id} missing`);
  return el as T;
}

// Lets the buttons of a box be chosen by their first letter and moved between with the
// arrows, as in the desktop's boxes.
function buttonKeys(dialog: HTMLDialogElement): void {
  dialog.addEventListener("keydown", (e) => {
    const buttons = [...dialog.querySelectorAll<HTMLButtonElement>(".buttons button")];
    const i = buttons.indexOf(document.activeElement as HTMLButtonElement);
    if (e.key === "ArrowLeft" || e.key === "ArrowRight" || e.key === "ArrowUp" || e.key === "ArrowDown") {
      e.preventDefault();
      const step = e.key === "ArrowLeft" || e.key === "ArrowUp" ? -1 : 1;
      buttons[(Math.max(i, 0) + step + buttons.length) % buttons.length].focus();
      return;
    }
    // The box itself has the focus as it opens (see show): Enter and Space there are the
    // default button's, and an arrow moves on from it.
    if (e.target === dialog && (e.key === "Enter" || e.key === " ")) {
      e.preventDefault();
      dialog.querySelector<HTMLButtonElement>("button[autofocus]")?.click();
      return;
    }
    if (e.altKey || e.ctrlKey || e.metaKey || e.key.length !== 1) return;
    const hit = buttons.find((b) => b.textContent?.trim().toLowerCase().startsWith(e.key.toLowerCase()));
    if (hit) {
      e.preventDefault();
      hit.click();
    }
  });
}

export class Dialogs {
  private readonly confirmBox = byId<HTMLDialogElement>("Confirm");
  private readonly messageBox = byId<HTMLDialogElement>("Message");
  private words: Words = DANISH;
  private turn: Promise<unknown> = Promise.resolve();
  private waiting = 0;

  // home: where the focus goes after a box that was opened with the focus on nothing.
  constructor(private readonly home?: HTMLElement) {
    buttonKeys(this.confirmBox);
    buttonKeys(this.messageBox);
  }

  setWords(words: Words): void {
    this.words = words;
    byId("Confirm-yes").textContent = words.yes;
    byId("Confirm-no").textContent = words.no;
    byId("Message-ok").textContent = words.ok;
  }

  // True only for Yes; No, Esc and closing the box all answer false.
  ask(text: string): Promise<boolean> {
    return this.answer(text).then((value) => value === "yes");
  }

  // Yes, No, or null where the box was closed without either (Esc): "not now".
  answer(text: string): Promise<"yes" | "no" | null> {
    return this.inTurn(() => {
      byId("Confirm-text").textContent = text;
      return this.show(this.confirmBox);
    }).then((value) => (value === "yes" || value === "no" ? value : null));
  }

  tell(text: string): Promise<void> {
    return this.inTurn(() => {
      byId("Message-text").textContent = text;
      return this.show(this.messageBox);
    }).then(() => undefined);
  }

  // A box that cannot be shown answers as closed, so the one after it still gets its turn.
  private inTurn(box: () => Promise<string>): Promise<string> {
    this.waiting++;
    const shown = this.turn.then(box).catch((e) => {
      console.error(e);
      return "";
    }).finally(() => this.waiting--);
    this.turn = shown;
    return shown;
  }

  // A box is open or waiting for its turn.
  get open(): boolean {
    return this.confirmBox.open || this.messageBox.open || this.waiting > 0;
  }

  private show(dialog: HTMLDialogElement): Promise<string> {
    return new Promise((resolve) => {
      dialog.returnValue = "";
      dialog.addEventListener("close", () => {
        // The browser has given the focus back where it was before; at the start that is
        // nothing, and the closed box keeps it until the browser drops it. Orca then reads the
        // page in its reading mode and keeps the arrows from the turtle.
        const back = document.activeElement;
        if (this.home && (!back || back === document.body || dialog.contains(back))) {
          this.home.focus({ preventScroll: true });
        }
        resolve(dialog.returnValue);
      }, { once: true });
      // A box the browser will not show answers as closed, rather than leaving its caller
      // (perhaps the core) waiting for ever.
      try {
        dialog.showModal();
      } catch (e) {
        console.error(e);
        resolve("");
        return;
      }
      // The box itself takes the focus, not its default button. Orca follows the focus from
      // where it last was, and that is gone: the box makes the rest of the page inert, and a
      // menu item that opened it vanished with its menu. Orca drops a focus that comes from a
      // vanished place to a button (it says nothing), but takes one to a box as it is and
      // reads the box's whole text (so the box has no description: that would be the question
      // twice). A second move on to the button would be dropped in turn whenever Orca is
      // behind: it skips a focus when a newer one is waiting. Enter on the box is the default
      // button's, and the box shows that button as focused (style.css).
      dialog.focus();
    });
  }

  get language(): Words { return this.words; }
}
