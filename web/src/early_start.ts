// What the start script (start.ts) hands to the page: the core's code being compiled, the
// size of the first picture it showed, and the input it kept until the page is ready.

export interface KeptInput {
  target: Element | null;
  // A key pressed; null for a click on the control.
  key: KeyboardEventInit | null;
}

export interface EarlyStart {
  // Null until the start script begins it.
  compiled: Promise<WebAssembly.Module> | null;
  picture: { w: number; h: number } | null;
  // Stops keeping input and gives what was kept, in the order it came.
  release(): KeptInput[];
}

export function earlyStart(): EarlyStart | null {
  return (window as unknown as { trelvoStart?: EarlyStart }).trelvoStart ?? null;
}
