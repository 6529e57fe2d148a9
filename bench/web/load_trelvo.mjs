// Loads the page's module under node: emscripten's ES module output reaches for the
// CommonJS names node gives only to scripts, and fetches its wasm by URL.
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import path from 'node:path';

export async function loadTrelvo(dir, port) {
  globalThis.require ??= createRequire(import.meta.url);
  globalThis.__dirname ??= dir;
  const { default: createTrelvo } = await import(path.join(dir, 'trelvo.js'));
  const M = await createTrelvo({ trelvoPort: port, wasmBinary: readFileSync(path.join(dir, 'trelvo.wasm')) });
  // One call at a time, as the page runs them.
  M.call = (name, args = []) =>
    M.ccall(name, 'number', args.map((a) => (typeof a === 'string' ? 'string' : 'number')), args, { async: true });
  return M;
}

// A port that answers every question Yes and remembers the choices, as a page would.
export function quietPort() {
  const chosen = {};
  return {
    valgt: (c) => chosen[c] ?? -1,
    vaelg: (c, i) => { chosen[c] = i; },
    saetTekst() {},
    saetPunkt() {},
    aktiver() {},
    visSkaerm() {},
    luk() {},
    sporg: async () => true,
    meddel: async () => {},
  };
}
