// Bundles the page into build/web/site/ beside the core (trelvo.js, trelvo.wasm) and makes
// build/web/site/en/: the same page with the English texts beside it.

import { build } from "esbuild";
import { copyFile, mkdir, readFile, writeFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, "..");
const site = join(root, "build", "web", "site");

await mkdir(join(site, "en"), { recursive: true });
await build({
  entryPoints: [join(here, "src", "main.ts")],
  outfile: join(site, "trelvo-page.js"),
  bundle: true,
  format: "esm",
  // Chromebooks, iPads from iPadOS 15 and current Windows browsers.
  target: ["es2022", "chrome100", "safari15.4", "firefox102", "edge100"],
  // The core stays a file of its own, loaded beside the bundle.
  external: ["./trelvo.js"],
  minify: true,
  legalComments: "none",
  logLevel: "warning",
});
await copyFile(join(here, "style.css"), join(site, "style.css"));

const page = await readFile(join(here, "index.html"), "utf8");
await writeFile(join(site, "index.html"), page);
// The English page shares the scripts and the style with the Danish one; only its texts
// file, read from the page's own folder, differs.
const shared = ["style.css", "trelvo-page.js", "trelvo.js", "trelvo.wasm"];
let english = page.replace('<html lang="da">', '<html lang="en">');
for (const file of shared) {
  const named = new RegExp(`(href|src)="${file.replace(".", "\\.")}"`, "g");
  if (!named.test(english)) throw new Error(`index.html no longer names ${file}`);
  english = english.replace(named, `$1="../${file}"`);
}
await writeFile(join(site, "en", "index.html"), english);
await copyFile(join(root, "lang", "en", "trv_menu.txt"), join(site, "en", "trv_menu.txt"));
