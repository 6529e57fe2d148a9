// The window's first picture: the empty lattice with the turtle at the centre, exactly as the
// core draws it at its first activation (framed paper, dots, turtle), for the start script to show before the core's code
// has arrived. The spacing, the colours and the turtle's pixels are the core's own, drawn at
// build time (web/first_picture); the dots are laid out here as the core lays them out: the
// centre at half the area, made even, and as many whole spacings on each side as half the
// count of spacings across the area.

export interface FirstPicture {
  least: number;       // smaller areas are left to the core
  spacing: number;
  paper: string;
  edge: string;        // the paper's outermost pixels
  dot: string;
  turtle: [number, number, string][];  // pixels from the centre
}

import { type AreaSize, placeCanvas } from "./area_size";

// False where the area is too small for it; the canvas is then left as it is.
export function showFirstPicture(canvas: HTMLCanvasElement, size: AreaSize, p: FirstPicture): boolean {
  const { w, h } = size;
  if (w < p.least || h < p.least) return false;
  const ctx = canvas.getContext("2d", { alpha: false });
  if (!ctx) return false;
  canvas.width = w;
  canvas.height = h;
  placeCanvas(canvas, w, h, size.scale);
  let cx = Math.floor(w / 2);
  let cy = Math.floor(h / 2);
  cx += cx % 2;
  cy += cy % 2;
  const hw = Math.floor(Math.floor(w / p.spacing) / 2);
  const hh = Math.floor(Math.floor(h / p.spacing) / 2);
  ctx.fillStyle = p.edge;
  ctx.fillRect(0, 0, w, h);
  ctx.fillStyle = p.paper;
  ctx.fillRect(1, 1, w - 2, h - 2);
  ctx.fillStyle = p.dot;
  for (let j = -hh; j <= hh; j++) {
    for (let i = -hw; i <= hw; i++) ctx.fillRect(cx + i * p.spacing, cy + j * p.spacing, 1, 1);
  }
  for (const [dx, dy, colour] of p.turtle) {
    ctx.fillStyle = colour;
    ctx.fillRect(cx + dx, cy + dy, 1, 1);
  }
  return true;
}
