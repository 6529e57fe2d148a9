// The drawing area's size in canvas pixels, and the canvas's CSS size, shared by the page and
// its start script so that the first picture and the core's picture agree to the pixel. On a
// high-density screen one canvas pixel takes a whole number of device pixels (2 on a density
// of 2 or 2.5), as on the desktop, so the lattice keeps its size on the glass.

export interface AreaSize { w: number; h: number; scale: number }

export function measureArea(entry: ResizeObserverEntry): AreaSize {
  const dpr = window.devicePixelRatio || 1;
  const scale = Math.max(1, Math.floor(dpr));
  // The browser's count of device pixels is exact where the area starts between two of
  // them; an emulated density (as in headless tests) may leave it at CSS pixels, so it is
  // taken only when it agrees with the CSS size.
  const device = entry.devicePixelContentBoxSize?.[0];
  const cw = entry.contentRect.width * dpr;
  const ch = entry.contentRect.height * dpr;
  const exact = device && Math.abs(device.inlineSize - cw) <= 1 && Math.abs(device.blockSize - ch) <= 1;
  const dw = exact ? device.inlineSize : Math.round(cw);
  const dh = exact ? device.blockSize : Math.round(ch);
  return { w: Math.floor(dw / scale), h: Math.floor(dh / scale), scale };
}

export function observeArea(area: HTMLElement, measured: (size: AreaSize) => void): ResizeObserver {
  const ro = new ResizeObserver((entries) => entries.forEach((e) => measured(measureArea(e))));
  try {
    ro.observe(area, { box: "device-pixel-content-box" });
  } catch {
    ro.observe(area);
  }
  return ro;
}

// CSS size of the canvas so that each of its pixels covers exactly `scale` device pixels.
export function placeCanvas(canvas: HTMLCanvasElement, w: number, h: number, scale: number): void {
  const dpr = window.devicePixelRatio || 1;
  canvas.style.width = `${(w * scale) / dpr}px`;
  canvas.style.height = `${(h * scale) / dpr}px`;
}
