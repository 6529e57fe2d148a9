// Printing through the browser's own print: the page the core lays out (every picture pixel an
// s × s block of printer pixels, runs of equal colour as one rectangle, the name under the
// picture) becomes an SVG in a print view, so the printer and "Save as PDF" get vector
// shapes at their own resolution, never a screen bitmap.
//
// The browser does not tell the page which printer or paper will be used, so the page fixes
// them as the desktop's PDF printer has them: A4 with 10 point margins at 1200 printer pixels
// an inch. The same picture then gives the same scale, the same rectangles and the name in
// the same place as the desktop's PDF.

const SVG = "http://www.w3.org/2000/svg";
const DPI = 1200;
const PAGE_PT = { width: 595, height: 842 };  // A4 in whole points, as the desktop has it
const MARGIN_PT = 10;
const PRINTABLE_PT = { width: PAGE_PT.width - 2 * MARGIN_PT, height: PAGE_PT.height - 2 * MARGIN_PT };
// Printer pixels across the printable width, rounded as the desktop rounds its paint rectangle.
export const PRINTABLE_WIDTH = Math.round((PRINTABLE_PT.width * DPI) / 72);
// The printer's default font at 1200 printer pixels an inch.
const NAME_FONT_PT = 12;

export interface PrintPage {
  scale: number;
  rects: Int32Array;  // x, y, w, h, colour 0x00BBGGRR per rectangle
  nameX: number;
  nameY: number;
  name: string;
}

export interface PrintTarget { printableWidth: number; screenWidth: number }

function hex(colour: number): string {
  const r = colour & 0xff, g = (colour >> 8) & 0xff, b = (colour >> 16) & 0xff;
  return `#${((r << 16) | (g << 8) | b).toString(16).padStart(6, "0")}`;
}

// One path per colour: a picture of tens of thousands of runs stays a few elements, and
// the runs never overlap, so one fill per colour paints each exactly once.
export function pageSvg(page: PrintPage): SVGSVGElement {
  const fontUnits = (NAME_FONT_PT * DPI) / 72;
  let bottom = page.name !== "" ? page.nameY + 2 * fontUnits : 0;
  for (let i = 0; i + 4 < page.rects.length; i += 5) bottom = Math.max(bottom, page.rects[i + 1] + page.rects[i + 3]);
  // The view starts at the paper's corner (browsers round page margins to whole CSS pixels)
  // and the margin is part of the drawing, so the picture stands exactly 10 points in. It is
  // as high as what it shows and no higher than the printable area, so it stays one page.
  const margin = (MARGIN_PT * DPI) / 72;
  const units = {
    width: ((PAGE_PT.width - 1) * DPI) / 72,
    height: margin + Math.min(bottom, Math.floor((PRINTABLE_PT.height * DPI) / 72) - 1),
  };
  const svg = document.createElementNS(SVG, "svg");
  svg.setAttribute("viewBox", `${-margin} ${-margin} ${units.width} ${units.height}`);
  svg.setAttribute("width", `${PAGE_PT.width - 1}pt`);
  svg.setAttribute("height", `${(units.height * 72) / DPI}pt`);
  svg.setAttribute("shape-rendering", "crispEdges");
  svg.setAttribute("aria-hidden", "true");
  const paths = new Map<number, string[]>();
  const r = page.rects;
  for (let i = 0; i + 4 < r.length; i += 5) {
    const [x, y, w, h, c] = [r[i], r[i + 1], r[i + 2], r[i + 3], r[i + 4] & 0xffffff];
    if (w <= 0 || h <= 0) continue;
    let parts = paths.get(c);
    if (!parts) paths.set(c, (parts = []));
    parts.push(`M${x} ${y}h${w}v${h}h${-w}z`);
  }
  for (const [colour, parts] of paths) {
    const path = document.createElementNS(SVG, "path");
    path.setAttribute("fill", hex(colour));
    path.setAttribute("d", parts.join(""));
    svg.append(path);
  }
  // The name goes on last, on a clear background, its top left corner where the core put it.
  if (page.name !== "") {
    const text = document.createElementNS(SVG, "text");
    text.setAttribute("x", String(page.nameX));
    text.setAttribute("y", String(page.nameY));
    text.setAttribute("dominant-baseline", "text-before-edge");
    text.setAttribute("font-size", String(fontUnits));
    text.setAttribute("fill", "#000");
    text.textContent = page.name;
    svg.append(text);
  }
  return svg;
}

// The one road to paper. What a print of the program's own (the print command's page, the
// class's pictures) puts in the view stays there while the browser prints it: print() fires
// beforeprint, and only a print the browser starts itself (its menu, its own Ctrl+P) is
// given the picture as it is now.
let own: Element[] | null = null;

function view(): HTMLElement | null {
  return document.getElementById("Printview");
}

function show(content: Element[]): void {
  const v = view();
  if (!v) return;
  if (v.childElementCount !== content.length || content.some((e, i) => v.children[i] !== e)) v.replaceChildren(...content);
  document.body.classList.add("has-printview");
}

function clear(): void {
  view()?.replaceChildren();
  document.body.classList.remove("has-printview");
}

// Prints the given content through the browser's print; false where the browser cannot print.
// The view stays in the page until the browser says it has printed (a browser may lay out the
// print after print() has returned), and goes with the next print the browser starts.
export async function printOwn(content: Element[]): Promise<boolean> {
  if (typeof window.print !== "function" || !view() || content.length === 0) return false;
  show(content);
  await document.fonts?.ready;
  await new Promise((resolve) => requestAnimationFrame(resolve));
  own = content;
  try {
    window.print();
    return true;
  } catch {
    own = null;
    clear();
    return false;
  }
}

export class Printing {
  // now: the page the print command would print at this moment, without a name; null when
  // the core cannot say now (it waits for a box, or a recording runs).
  constructor(now: (target: PrintTarget) => PrintPage | null, canvas: HTMLCanvasElement) {
    // A print the browser starts from its own menu prints the picture as it is now, never
    // the window and never an earlier print with an earlier pupil's name.
    window.addEventListener("beforeprint", () => {
      if (own) {
        show(own);
        return;
      }
      const page = now(this.target());
      show([page ? pageSvg(page) : snapshot(canvas)]);
    });
    // Once printed the view goes, so nothing later can print it again. Some browsers print
    // after print() has returned: the command's own print lasts until the browser says it is
    // done, or until the pupil acts again.
    window.addEventListener("afterprint", () => {
      own = null;
      clear();
    });
    const done = () => { own = null; };
    window.addEventListener("pointerdown", done, true);
    window.addEventListener("keydown", done, true);
  }

  // The browser's print dialog comes with the printing itself; what the core needs now is
  // the printable width and the screen's width in picture pixels.
  // One picture pixel takes a whole number of device pixels, as the drawing area shows it.
  target(): PrintTarget {
    const dpr = window.devicePixelRatio || 1;
    const perPicturePixel = Math.max(1, Math.floor(dpr));
    return {
      printableWidth: PRINTABLE_WIDTH,
      screenWidth: Math.round((window.screen.width * dpr) / perPicturePixel),
    };
  }

  print(page: PrintPage): Promise<boolean> {
    return printOwn([pageSvg(page)]);
  }
}

// Where the core cannot lay the page out now, the drawing area's pixels as they stand.
function snapshot(canvas: HTMLCanvasElement): HTMLImageElement {
  const img = document.createElement("img");
  img.alt = "";
  img.src = canvas.toDataURL("image/png");
  img.style.imageRendering = "pixelated";
  img.style.width = "100%";
  return img;
}
