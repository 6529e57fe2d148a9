// The replay band in the page on a busy picture: 100,000 actions, 1,000 of them fills that
// each recolour the whole background around a walk of steps, on 1811 x 960. Timed as the
// page runs them: the core's call through ccall with {async: true}, then the changed
// rectangle pulled out of the module as the page does before putImageData (node has no
// canvas, so the browser's own drawing of the pixels is not in it), by the clock and by this
// process's processor time, which a neighbour's load on a shared machine does not inflate
// (it does count the engine's own helper threads). The slider at random
// steps, jumps from the last step to step 0 and back, and the play at 16 steps a second,
// tick after tick. The page's aim is two frames (33 ms) for a slider move, and one frame
// for a tick so the play drops none.
//
//   node --no-experimental-fetch bench/web/replay_slider.mjs [actions fills runs [dir]]
// dir holds trelvo.js and trelvo.wasm (default build/wasm/web, as bash scripts/build-wasm makes them).
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadTrelvo, quietPort } from './load_trelvo.mjs';

const root = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const [actions = 100000, fills = 1000, runs = 101] = process.argv.slice(2, 5).map(Number);
const dir = path.resolve(process.argv[5] ?? path.join(root, 'build', 'wasm', 'web'));
const width = 1811, height = 960;

// The picture as a drawing file on the square lattice: steps and turns wandering in a box
// around the centre in colours that change every 37 actions, every (actions / fills)th action
// a fill at the top left corner, outside the box, in colours that take turns so each one
// changes the whole background. Coordinates are from the centre, as files keep them.
function pictureFile() {
  const colours = [0x0000ff, 0x00c000, 0xff0000, 0x00ffff, 0xff00ff, 0x808080];
  const centre = [Math.floor(width / 4) * 2, Math.floor(height / 4) * 2];
  const fillEvery = Math.max(1, Math.floor(actions / Math.max(1, fills)));
  const lines = ['1', '24'];
  const action = (art, colour, widthPx, x1, y1, x2, y2, before, after) =>
    lines.push(String(art), String(colour | 0), String(widthPx), '1', String(x1), String(y1), String(x2), String(y2),
               String(before), String(after));
  let r = 2024;
  const next = () => { r = (Math.imul(r, 1664525) + 1013904223) >>> 0; return r >>> 8; };
  let x = 0, y = 0, heading = -90, filled = 0;
  for (let i = 0; i < actions; i++) {
    if (i % fillEvery === fillEvery - 1) {
      action(3, colours[filled++ % 6], 1, 7 - centre[0], 5 - centre[1], x, y, heading, heading);
      continue;
    }
    const colour = colours[Math.floor(i / 37) % 6];
    const w = Math.floor(i / 53) % 2 ? 3 : 1;
    if (next() % 4 === 0) {
      const turned = heading + (next() % 2 ? 90 : -90);
      action(2, colour, w, x, y, x, y, heading, turned);
      heading = turned;
      continue;
    }
    let dx = Math.round(Math.cos((heading * Math.PI) / 180) * 24), dy = Math.round(Math.sin((heading * Math.PI) / 180) * 24);
    if (Math.abs(x + dx) > 500 || Math.abs(y + dy) > 280) { dx = -dx; dy = -dy; }
    action(1, colour, w, x, y, x + dx, y + dy, heading, heading);
    x += dx;
    y += dy;
  }
  return lines.join('\r\n') + '\r\n';
}

// The page's pull after a call: the changed rectangle and a view of its RGBA bytes.
function puller(M) {
  return () => {
    const p = M._trelvo_take_dirty() >> 2;
    const [x, y, w, h] = M.HEAP32.subarray(p, p + 4);
    // In bands of 64 K pixels, as the page shows them (web/src/drawing_area.ts).
    const rows = Math.max(1, Math.floor(65536 / w));
    let pixels = 0;
    for (let top = y; w > 0 && top < y + h; top += rows) {
      const band = Math.min(rows, y + h - top);
      const at = M._trelvo_rgba(x, top, w, band);
      pixels += new Uint8ClampedArray(M.HEAPU8.buffer, at, w * band * 4).length / 4;
    }
    return pixels;
  };
}

const views = [];
const port = { ...quietPort(), visReplay: (v) => views.push(v) };
const M = await loadTrelvo(dir, port);
const pull = puller(M);
// Each timed call adds its processor time to cpu[label]; answers its wall time.
const cpu = {};
const timed = async (name, args, label) => {
  const c0 = process.cpuUsage();
  const t0 = performance.now();
  await M.call(name, args);
  pull();
  const wall = performance.now() - t0;
  const c = process.cpuUsage(c0);
  if (label) (cpu[label] ??= []).push((c.user + c.system) / 1000);
  return wall;
};
const view = () => views[views.length - 1];

await M.call('trelvo_create');
await M.call('trelvo_activate', [width, height]);
pull();
M.FS.writeFile('/replay-bench.tb1', pictureFile());
const load0 = performance.now();
await M.call('trelvo_load_file', ['/replay-bench.tb1']);
pull();
const loadMs = performance.now() - load0;
// The first paint after loading replays the whole picture and takes the checkpoints.
const firstPaint = await timed('trelvo_catch_up', []);
const open = await timed('trelvo_replay_open', [0]);
const steps = view()?.steps ?? 0;
if (steps !== actions) throw new Error(`the replay has ${steps} steps, not ${actions}`);

let seed = 7;
const rand = (n) => { seed = (Math.imul(seed, 1103515245) + 12345) >>> 0; return (seed >>> 8) % n; };

// Warm-up until the engine has optimised the code.
const warm0 = performance.now();
while (performance.now() - warm0 < 2000) await timed('trelvo_replay_slider', [rand(steps + 1)]);

const slider = [];
for (let k = 0; k < runs; k++) slider.push(await timed('trelvo_replay_slider', [rand(steps + 1)], 'slider'));
const jumps = [];
for (let k = 0; k < runs; k++) jumps.push(await timed('trelvo_replay_slider', [k % 2 ? steps : 0], 'jumps'));

// The play at 16 steps a second: ticks from random steps, as the page's timer calls them.
await M.call('trelvo_replay_speed', [4]);
const ticks = [];
const perPlay = Math.ceil(runs / 10);
for (let k = 0; k < 10; k++) {
  await M.call('trelvo_replay_slider', [rand(steps - perPlay)]);
  await M.call('trelvo_handler', ['Replay_play']);
  for (let i = 0; i < perPlay; i++) ticks.push(await timed('trelvo_handler', ['Replay_tick'], 'ticks'));
  if (!view().playing) throw new Error('the play stopped');
}

const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  const n = s.length;
  return n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
};
const pct = (v, q) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(q * v.length))];
const show = (label, v, c) =>
  console.log(`${label}: median ${median(v).toFixed(2)} ms, 90th ${pct(v, 0.9).toFixed(2)} ms, ` +
              `max ${Math.max(...v).toFixed(2)} ms; processor time median ${median(c).toFixed(2)} ms, ` +
              `max ${Math.max(...c).toFixed(2)} ms (${v.length} runs)`);

const load = os.loadavg().map((l) => l.toFixed(2)).join(' ');
console.log(`${actions} actions with ${fills} fills on ${width}x${height}; load average ${load} on ` +
            `${os.cpus().length} processors`);
console.log(`loading ${loadMs.toFixed(0)} ms, first paint ${firstPaint.toFixed(0)} ms, opening the replay ` +
            `${open.toFixed(2)} ms; module memory ${(M.HEAPU8.length / 1048576).toFixed(0)} MB`);
show('slider at a random step + pull', slider, cpu.slider);
show('jump last step <-> step 0 + pull', jumps, cpu.jumps);
show(`play tick every ${view().interval} ms + pull`, ticks, cpu.ticks);
const over = cpu.ticks.filter((t) => t > 1000 / 60).length;
console.log(`ticks over one frame (16.7 ms) of processor time: ${over} of ${ticks.length}; slowest slider ` +
            `move against two frames (33 ms): ${Math.max(...cpu.slider, ...cpu.jumps).toFixed(2)} ms of processor time, ` +
            `${Math.max(...slider, ...jumps).toFixed(2)} ms by the clock`);
