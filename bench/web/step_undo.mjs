// A step and an undo on a big picture, timed as the page runs them: the exported handler
// through ccall with {async: true} (as the page's queue calls it), then the changed rectangle
// pulled out of the module as the page does before putImageData. The browser's own drawing
// of the pixels is not in it; node has no canvas.
//
//   node --no-experimental-fetch bench/web/step_undo.mjs [actions fills width height runs [dir]]
// dir holds trelvo.js and trelvo.wasm (default build/wasm/web, as bash scripts/build-wasm makes them).
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadTrelvo, quietPort } from './load_trelvo.mjs';

const root = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const [actions = 100000, fills = 1000, width = 1811, height = 960, runs = 101] =
  process.argv.slice(2, 7).map(Number);
const dir = path.resolve(process.argv[7] ?? path.join(root, 'build', 'wasm', 'web'));

// A pupil's long session: mostly forward with turns, a jump now and then so the turtle stays
// on the area, and fills spread over it. A fixed generator, so every run draws the same.
// Every pauseEvery actions (never, for 0) the pupil pauses and the page catches up, as it
// does at a pause: a repaint through the rebuild cache, which takes its checkpoints then;
// and once more before the undo. Answers the module, the first undo after the session and
// the longest catch-up (a key pressed during one waits for it).
async function session(pauseEvery) {
  const M = await loadTrelvo(dir, quietPort());
  const pull = puller(M);
  const timed = async (name, args) => {
    const t0 = performance.now();
    await M.call(name, args);
    pull();
    return performance.now() - t0;
  };
  await M.call('trelvo_create');
  await M.call('trelvo_activate', [width, height]);
  pull();
  let seed = 12345;
  const rand = (n) => {
    seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
    return (seed >>> 8) % n;
  };
  let catchUp = 0;
  const pause = async () => { catchUp = Math.max(catchUp, await timed('trelvo_catch_up', [])); };
  const fillEvery = Math.max(1, Math.floor(actions / Math.max(1, fills)));
  const made0 = performance.now();
  for (let i = 1; i <= actions; i++) {
    if (pauseEvery > 0 && i % pauseEvery === 0) await pause();
    if (i % fillEvery === 0) await M.call('trelvo_mouse_up', [1, rand(width), rand(height)]);
    else if (i % 40 === 0) await M.call('trelvo_mouse_up', [0, rand(width), rand(height)]);
    else {
      const r = rand(8);
      await M.call('trelvo_key', [r === 0 ? 37 : r === 1 ? 39 : 38]);
    }
    if (i % 1000 === 0) pull();
  }
  pull();
  const madeMs = performance.now() - made0;
  if (pauseEvery > 0) await pause();
  const firstUndo = await timed('trelvo_handler', ['Button1Click']);
  return { M, pull, timed, madeMs, firstUndo, firstUndoPixels: pulledPixels, catchUp };
}

// The page's pull after a call: the changed rectangle and a view of its RGBA bytes.
let pulledPixels = 0;
function puller(M) {
  return () => {
    const p = M._trelvo_take_dirty() >> 2;
    const [x, y, w, h] = M.HEAP32.subarray(p, p + 4);
    // In bands of 64 K pixels, as the page shows them (web/src/drawing_area.ts).
    const rows = Math.max(1, Math.floor(65536 / w));
    pulledPixels = 0;
    for (let top = y; w > 0 && top < y + h; top += rows) {
      const band = Math.min(rows, y + h - top);
      const at = M._trelvo_rgba(x, top, w, band);
      pulledPixels += new Uint8ClampedArray(M.HEAPU8.buffer, at, w * band * 4).length / 4;
    }
  };
}

const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  const n = s.length;
  return n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
};
const pct = (v, q) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(q * v.length))];
const show = (label, v) =>
  console.log(`${label}: median ${median(v).toFixed(2)} ms, 90th ${pct(v, 0.9).toFixed(2)} ms, ` +
              `max ${Math.max(...v).toFixed(2)} ms, first ${v[0].toFixed(2)} ms (${v.length} runs)`);

// The first undo is the one a pupil meets first; timed on its own, without a pause in the
// whole session and with one every 500 actions. The rest runs on the second session.
const unbroken = await session(0);
const { M, pull, timed, madeMs, firstUndo, firstUndoPixels, catchUp } = await session(500);
await timed('trelvo_key', [38]);

// Warm-up until the engine has optimised the code, then the timed pairs: a step forward
// and its undo, as a pupil tries a step and takes it back.
const warm0 = performance.now();
while (performance.now() - warm0 < 2000) {
  await timed('trelvo_key', [38]);
  await timed('trelvo_handler', ['Button1Click']);
}
const step = [], undo = [];
let undoPixels = 0;
for (let k = 0; k < runs; k++) {
  step.push(await timed('trelvo_key', [38]));
  undo.push(await timed('trelvo_handler', ['Button1Click']));
  undoPixels = pulledPixels;
}
// The same pairs called plainly, without ccall's {async: true}: what the Asyncify wrapper
// adds to a call that does not wait (the page needs it only for calls that may ask).
const plain = (name, args) => {
  const t0 = performance.now();
  M.ccall(name, 'number', args.map((a) => (typeof a === 'string' ? 'string' : 'number')), args);
  pull();
  return performance.now() - t0;
};
const stepPlain = [], undoPlain = [];
for (let k = 0; k < runs; k++) {
  stepPlain.push(plain('trelvo_key', [38]));
  undoPlain.push(plain('trelvo_handler', ['Button1Click']));
}
// Undos one after another, each going a step further back.
const back = [];
for (let k = 0; k < 30; k++) back.push(await timed('trelvo_handler', ['Button1Click']));

const load = os.loadavg().map((l) => l.toFixed(2)).join(' ');
console.log(`${actions} actions with ${fills} fills on ${width}x${height}, made in ${(madeMs / 1000).toFixed(1)} s; ` +
            `load average ${load} on ${os.cpus().length} processors`);
console.log(`first undo after the session, without a pause in it: ${unbroken.firstUndo.toFixed(2)} ms`);
console.log(`first undo after the session, with a pause every 500 actions: ${firstUndo.toFixed(2)} ms ` +
            `(${firstUndoPixels} pixels pulled); longest catch-up at a pause ${catchUp.toFixed(2)} ms`);
show('step + pull', step);
show(`undo + pull (${undoPixels} pixels pulled)`, undo);
show('undo after undo', back);
show('step + pull, plain call', stepPlain);
show('undo + pull, plain call', undoPlain);
const worst = Math.max(median(step), median(undo), median(back));
console.log(`slowest median against one frame of 16 ms: ${worst.toFixed(2)} ms`);
