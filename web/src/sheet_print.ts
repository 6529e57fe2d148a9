// The class's pictures on paper through the browser's print: the pages the core lays out
// (web/sheet_json.h) become one SVG each in the print view, vector shapes and text only, at
// the desktop's PDF measures (A4, 10 point margins, 1200 printer pixels an inch).

import { printOwn } from "./print";

const SVG = "http://www.w3.org/2000/svg";
const DPI = 1200;
const PAGE_PT = { width: 595, height: 842 };
const MARGIN_PT = 10;

export interface SheetPage {
  rects: number[];  // x, y, w, h, colour 0x00BBGGRR
  fills: { region: number[]; solid: number; lines: number[]; dots: number[] }[];
  lines: number[];  // x1, y1, x2, y2, width
  dots: number[];   // x, y, diameter
  texts: { x: number; y: number; w: number; h: number; size: number; align: string; bold: number; text: string }[];
}

function hex(colour: number): string {
  const r = colour & 0xff, g = (colour >> 8) & 0xff, b = (colour >> 16) & 0xff;
  return `#${((r << 16) | (g << 8) | b).toString(16).padStart(6, "0")}`;
}

function rectPath(r: number[], keep: (colour: number) => boolean = () => true): string {
  const parts: string[] = [];
  for (let i = 0; i + 4 < r.length; i += 5) {
    if (r[i + 2] > 0 && r[i + 3] > 0 && keep(r[i + 4])) parts.push(`M${r[i]} ${r[i + 1]}h${r[i + 2]}v${r[i + 3]}h${-r[i + 2]}z`);
  }
  return parts.join("");
}

function strokes(l: number[]): Map<number, string> {
  // One path per width: a page's lines stay a few elements.
  const byWidth = new Map<number, string>();
  for (let i = 0; i + 4 < l.length; i += 5) byWidth.set(l[i + 4], (byWidth.get(l[i + 4]) ?? "") + `M${l[i]} ${l[i + 1]}L${l[i + 2]} ${l[i + 3]}`);
  return byWidth;
}

function discs(d: number[]): string {
  const parts: string[] = [];
  for (let i = 0; i + 2 < d.length; i += 3) {
    const r = d[i + 2] / 2;
    parts.push(`M${d[i] - r} ${d[i + 1]}a${r} ${r} 0 1 0 ${2 * r} 0a${r} ${r} 0 1 0 ${-2 * r} 0z`);
  }
  return parts.join("");
}

function el(name: string, attrs: Record<string, string>): SVGElement {
  const e = document.createElementNS(SVG, name);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
  return e;
}

let clipCount = 0;

export function sheetSvg(page: SheetPage): SVGSVGElement {
  const margin = (MARGIN_PT * DPI) / 72;
  const svg = el("svg", {
    viewBox: `${-margin} ${-margin} ${((PAGE_PT.width - 1) * DPI) / 72} ${((PAGE_PT.height - 2) * DPI) / 72}`,
    width: `${PAGE_PT.width - 1}pt`,
    height: `${PAGE_PT.height - 2}pt`,
    "aria-hidden": "true",
  }) as SVGSVGElement;
  svg.classList.add("sheet");
  // One sheet a page; set through the style object, which a strict policy allows.
  svg.style.breakAfter = "page";

  const byColour = new Map<number, number[]>();
  for (let i = 0; i + 4 < page.rects.length; i += 5) {
    const c = page.rects[i + 4] & 0xffffff;
    if (!byColour.has(c)) byColour.set(c, []);
    byColour.get(c)!.push(...page.rects.slice(i, i + 5));
  }
  for (const [colour, rects] of byColour) svg.append(el("path", { fill: hex(colour), d: rectPath(rects), "shape-rendering": "crispEdges" }));

  const defs = el("defs", {});
  svg.append(defs);
  for (const f of page.fills) {
    const region = rectPath(f.region);
    if (f.solid) {
      svg.append(el("path", { fill: "#000", d: region, "shape-rendering": "crispEdges" }));
      continue;
    }
    const id = `sheet-clip-${++clipCount}`;
    const clip = el("clipPath", { id });
    clip.append(el("path", { d: region }));
    defs.append(clip);
    const g = el("g", { "clip-path": `url(#${id})` });
    for (const [width, d] of strokes(f.lines)) g.append(el("path", { d, stroke: "#000", "stroke-width": String(width), "stroke-linecap": "square", fill: "none" }));
    if (f.dots.length) g.append(el("path", { d: discs(f.dots), fill: "#000" }));
    svg.append(g);
  }
  for (const [width, d] of strokes(page.lines)) {
    svg.append(el("path", { d, stroke: "#000", "stroke-width": String(width), "stroke-linecap": "round", "stroke-linejoin": "round", fill: "none" }));
  }
  if (page.dots.length) svg.append(el("path", { d: discs(page.dots), fill: "#000" }));
  for (const t of page.texts) {
    const x = t.align === "middle" ? t.x + t.w / 2 : t.align === "end" ? t.x + t.w : t.x;
    const text = el("text", {
      x: String(x), y: String(t.y), "font-size": String(t.size), "text-anchor": t.align,
      "dominant-baseline": "text-before-edge", fill: "#000", "font-weight": t.bold ? "bold" : "normal",
      "font-family": "sans-serif",
    });
    text.textContent = t.text;
    svg.append(text);
  }
  return svg;
}

// The pages on the print road every print takes; false where the browser cannot print.
export function printSheets(json: string): Promise<boolean> {
  const pages = JSON.parse(json) as SheetPage[];
  return printOwn(pages.map(sheetSvg));
}
