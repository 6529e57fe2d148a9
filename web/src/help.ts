// "Vejledning" and F1: the guide, Danish or English, in a box of the page over the window,
// with the pictures our own code drew at build time. A teacher's trelvo.html beside the page
// takes its place, as the desktop takes one from its start folder. The guide also opens in
// a tab of its own from the box.

import { fetchSchoolFile } from "./texts";

function byId<T extends HTMLElement>(id: string): T {
  return document.getElementById(id) as T;
}

// The built-in guide lies in the site's top folder, beside the page's script, for the Danish
// and the English page alike.
function guideUrl(english: boolean): URL {
  return new URL(english ? "help/en/index.html" : "help/da/index.html", import.meta.url);
}

export class Help {
  private readonly box = byId<HTMLDialogElement>("Guide");
  // Made at the first opening: a frame costs the start of the page tens of milliseconds.
  private frame: HTMLIFrameElement | null = null;
  private readonly own = byId<HTMLAnchorElement>("Guide-tab");
  private home = "";

  constructor() {
    byId("Guide-home").addEventListener("click", () => this.load(this.home));
    byId("Guide-close").addEventListener("click", () => this.box.close());
  }

  // The teacher's guide is looked for once, at the start: the core decides by the file in
  // its start folder whether it exists.
  static fetchOwnGuide(): Promise<Uint8Array | null> {
    return fetchSchoolFile("trelvo.html", (r) => (r.headers.get("Content-Type") ?? "").includes("html"));
  }

  // The box's own words follow the interface's language before it is first opened.
  setLanguage(english: boolean): void {
    byId("Guide-caption").textContent = english ? "Trelvo - Guide" : "Trelvo - Vejledning";
    byId("Guide-home").textContent = english ? "Contents" : "Indhold";
    byId("Guide-close").textContent = english ? "Close" : "Luk";
    this.own.textContent = english ? "Open in a tab of its own" : "Åbn i en fane for sig";
    this.own.href = new URL(english ? "help/en/index.html" : "help/da/index.html", import.meta.url).href;
  }

  show(ownFile: string, english: boolean): void {
    const title = english ? "Trelvo - Guide" : "Trelvo - Vejledning";
    byId("Guide-caption").textContent = title;
    if (!this.frame) {
      this.frame = document.createElement("iframe");
      this.frame.id = "Guide-frame";
      // Escape closes the box wherever the focus is, in the guide's own page too, whose keys
      // never reach the box around it.
      this.frame.addEventListener("load", () => {
        try {
          this.frame?.contentWindow?.addEventListener("keydown", (e) => {
            if (e.key !== "Escape") return;
            e.preventDefault();
            this.box.close();
          });
        } catch {
          // A guide from elsewhere keeps its keys to itself.
        }
      });
      this.box.append(this.frame);
    }
    this.frame.title = title;
    byId("Guide-home").textContent = english ? "Contents" : "Indhold";
    byId("Guide-close").textContent = english ? "Close" : "Luk";
    this.own.textContent = english ? "Open in a tab of its own" : "Åbn i en fane for sig";
    const teachers = ownFile !== "";
    this.home = teachers ? new URL("trelvo.html", document.baseURI).href : guideUrl(english).href;
    this.own.href = this.home;
    // A teacher's page runs with no rights of the page's: no scripts, and an origin of its
    // own, so it cannot reach the pupils' kept drawings. Opened in a tab of its own it would
    // have them all, so that way is not offered for it. Our own guide has no scripts either.
    this.frame.sandbox.value = teachers ? "allow-popups" : "allow-same-origin allow-popups allow-popups-to-escape-sandbox";
    this.own.hidden = teachers;
    // Each opening starts afresh at the contents.
    this.load(this.home);
    if (!this.box.open) this.box.showModal();
    byId("Guide-close").focus();
  }

  private load(url: string): void {
    if (!this.frame) return;
    this.frame.src = "about:blank";
    this.frame.src = url;
  }

  get open(): boolean { return this.box.open; }
}
