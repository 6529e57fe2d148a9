// What the benchmarks of the largest pictures share: the page's folder, its server and
// chromium, the sizes asked for on the command line, and the picture files themselves.
import { createWriteStream, mkdirSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

export const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const require = createRequire(join(root, "web", "package.json"));
export const { chromium } = require("playwright-core");
export const { serve } = await import(join(root, "web", "serve.mjs"));

// The numbers of actions given after the script's name; by default up to the largest a
// file may hold.
export function sizes() {
  const given = process.argv.slice(2).map(Number);
  return given.length > 0 ? given : [300_000, 3_000_000, 4_000_000];
}

export const scratch = join(root, "build", "web", "bench");
mkdirSync(scratch, { recursive: true });

// A picture of the given number of steps on the 45-degree lattice, zigzagging across the
// area, with the long numbers a diagonal step writes: the size a pupil's file has.
export async function largePicture(actions, name) {
  const path = join(scratch, `${name}-${actions}.tb2`);
  const out = createWriteStream(path);
  const d = 16.970562748477143;
  let chunk = "2\r\n24\r\n";
  for (let i = 0; i < actions; i++) {
    const k = i % 20, up = Math.floor(i / 20) % 2 === 0;
    const x1 = (k - 10) * d, x2 = (k - 9) * d;
    const y1 = up ? k * -d : (k - 20) * d, y2 = up ? (k + 1) * -d : (k - 19) * d;
    chunk += `1\r\n255\r\n1\r\n1\r\n${x1}\r\n${y1}\r\n${x2}\r\n${y2}\r\n-45.000000000000001\r\n-45.000000000000001\r\n`;
    if (chunk.length > 1 << 20) {
      if (!out.write(chunk)) await new Promise((r) => out.once("drain", r));
      chunk = "";
    }
  }
  out.end(chunk);
  await new Promise((r) => out.once("finish", r));
  return path;
}
