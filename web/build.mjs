// Bundles the page into build/web/site/ beside the core (trelvo.js, trelvo.wasm) and makes
// build/web/site/en/: the same page with the English texts beside it; then the guide with
// its pictures, the web app manifest and the service worker that keeps this build offline.
//   node build.mjs [NATIVE_BUILD]   the native build holding the guide's pictures and the
//                                   icons (default build/release)

import { build } from "esbuild";
import { createHash } from "node:crypto";
import { copyFile, mkdir, readdir, readFile, rm, writeFile } from "node:fs/promises";
import { dirname, join, relative, sep } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, "..");
const site = join(root, "build", "web", "site");
const native = process.argv[2] ?? join(root, "build", "release");
// Every build has an id: in its HTML, in the page's script and in the name of the offline
// copy's cache (web/sw/sw.ts), so that a page never runs a script of another build. It is
// the hash of the build's files, written into them last; TRELVO_BUILD_ID gives one instead.
const PLACEHOLDER = "@@trelvo-build@@";
const chosenId = process.env.TRELVO_BUILD_ID;
if (chosenId !== undefined && !/^[0-9a-f]{16}$/.test(chosenId)) throw new Error("TRELVO_BUILD_ID: 16 hexadecimal digits");

await mkdir(join(site, "en"), { recursive: true });
// The core's JavaScript half, as emscripten made it (bash scripts/build-wasm).
const core = join(root, "build", "wasm", "web", "trelvo.js");
await build({
  entryPoints: [join(here, "src", "main.ts")],
  outfile: join(site, "trelvo-page.js"),
  bundle: true,
  format: "esm",
  // Chromebooks, iPads from iPadOS 15 and current Windows browsers.
  target: ["es2022", "chrome100", "safari15.4", "firefox102", "edge100"],
  // The core's module goes into the page's one script: a second file cost every start a
  // request and a script of its own, on the main thread that the start waits for.
  plugins: [{
    name: "core",
    setup(b) {
      b.onResolve({ filter: /^\.\/trelvo\.js$/ }, () => ({ path: core }));
    },
  }],
  // The module also runs under node (tests, benchmarks); only its node branch names these.
  external: ["fs", "path", "crypto", "url", "module", "worker_threads", "ws"],
  define: { TRELVO_BUILD: JSON.stringify(PLACEHOLDER) },
  minify: true,
  legalComments: "none",
  logLevel: "warning",
});
// The start script: the first picture as the core draws it (web/first_picture, in the native
// build), shown before the page's script and the core have arrived. Small, not a module, and
// written into the page itself: a file of its own is found and fetched only as the parser
// reaches it, and on a slow machine that round trip is most of what the first picture waits for.
const firstPicture = JSON.parse(await readFile(join(native, "web-first-picture", "first-picture.json"), "utf8"));
const started = await build({
  entryPoints: [join(here, "src", "start.ts")],
  write: false,
  bundle: true,
  format: "iife",
  target: ["es2022", "chrome100", "safari15.4", "firefox102", "edge100"],
  define: { FIRST_PICTURE: JSON.stringify(firstPicture) },
  minify: true,
  legalComments: "none",
  logLevel: "warning",
});
const startScript = started.outputFiles[0].text.trim();
if (/<\/script|<!--/i.test(startScript)) throw new Error("the start script cannot stand inside the page");
// The style, too, stands in the page: fetched beside it, it arrived on a slow machine long
// after the page had been read, and the first frame waited for it.
const style = (await readFile(join(here, "style.css"), "utf8")).trim();
if (/<\/style/i.test(style)) throw new Error("style.css cannot stand inside the page");
// The page's policy allows no script or style of the page's own text but these.
const sha256 = (text) => `'sha256-${createHash("sha256").update(text).digest("base64")}'`;
function inlined(html) {
  const parts = [
    ['<script src="trelvo-start.js"></script>', `<script>${startScript}</script>`, "script-src 'self'", sha256(startScript)],
    ['<link rel="stylesheet" href="style.css">', `<style>${style}</style>`, "style-src 'self'", sha256(style)],
  ];
  for (const [tag, inline, policy, hash] of parts) {
    if (!html.includes(tag)) throw new Error(`index.html no longer has ${tag}`);
    if (!html.includes(policy)) throw new Error(`index.html's policy no longer names ${policy}`);
    html = html.replace(policy, `${policy} ${hash}`).replace(tag, () => inline);
  }
  return html;
}
// An earlier build shipped the module as a file of its own; the offline copy must not keep it.
await rm(join(site, "trelvo.js"), { force: true });
for (const gone of ["trelvo-start.js", "style.css"]) await rm(join(site, gone), { force: true });

const BUILD_META = '<meta name="trelvo-build" content="">';
const template = await readFile(join(here, "index.html"), "utf8");
if (!template.includes(BUILD_META)) throw new Error(`index.html no longer has ${BUILD_META}`);
const page = template.replace(BUILD_META, BUILD_META.replace('""', `"${PLACEHOLDER}"`));
await writeFile(join(site, "index.html"), inlined(page));
// The English page shares the scripts and the style with the Danish one; only its texts
// file, read from the page's own folder, differs.
const shared = ["trelvo-page.js", "trelvo.wasm", "manifest.webmanifest", "icons/trelvo.svg"];
let english = page.replace('<html lang="da">', '<html lang="en">');
for (const file of shared) {
  const named = new RegExp(`(href|src)="${file.replace(".", "\\.")}"`, "g");
  if (!named.test(english)) throw new Error(`index.html no longer names ${file}`);
  english = english.replace(named, `$1="../${file}"`);
}
await writeFile(join(site, "en", "index.html"), inlined(english));
await copyFile(join(root, "lang", "en", "trv_menu.txt"), join(site, "en", "trv_menu.txt"));

// The guide as the desktop has it, with the pictures the native build drew with our own code.
await rm(join(site, "help"), { recursive: true, force: true });
for (const language of ["da", "en"]) {
  await mkdir(join(site, "help", language), { recursive: true });
  // What only the desktop has (its Ctrl+Q; the browser keeps that key for itself) is marked
  // in the guide and left out of the page's copy.
  const guide = await readFile(join(root, "help", language, "index.html"), "utf8");
  const forPage = guide.replace(/<!--desktop-->[\s\S]*?<!--\/desktop-->/g, "");
  if (/\(Ctrl\+Q\)/.test(forPage)) throw new Error(`help/${language}/index.html promises Ctrl+Q outside a desktop mark`);
  await writeFile(join(site, "help", language, "index.html"), forPage);
}
const pictures = join(native, "help", "pictures");
await mkdir(join(site, "help", "pictures"), { recursive: true });
for (const picture of (await readdir(pictures)).filter((f) => f.endsWith(".png"))) {
  await copyFile(join(pictures, picture), join(site, "help", "pictures", picture));
}

// Installable: the manifest, the icon in the sizes a browser asks for, and the pupils' six
// file kinds, which an installed Trelvo opens from the file manager.
await mkdir(join(site, "icons"), { recursive: true });
await copyFile(join(root, "desktop", "trelvo.svg"), join(site, "icons", "trelvo.svg"));
for (const size of [192, 512]) {
  await copyFile(join(native, "web-icons", `trelvo-${size}.png`), join(site, "icons", `trelvo-${size}.png`));
}
const manifest = {
  name: "Trelvo",
  short_name: "Trelvo",
  description: "Tegn med skildpadden på et prikgitter",
  lang: "da",
  start_url: "./",
  scope: "./",
  display: "standalone",
  background_color: "#f0f0f0",
  theme_color: "#f0f0f0",
  icons: [
    { src: "icons/trelvo-192.png", sizes: "192x192", type: "image/png" },
    { src: "icons/trelvo-512.png", sizes: "512x512", type: "image/png" },
    { src: "icons/trelvo.svg", sizes: "any", type: "image/svg+xml" },
  ],
  file_handlers: [
    { action: "./", accept: { "application/x-trelvo-picture": [".tb1", ".tb2", ".tb3"] } },
    { action: "./", accept: { "application/x-trelvo-recording": [".op1", ".op2", ".op3"] } },
  ],
  launch_handler: { client_mode: "focus-existing" },
};
await writeFile(join(site, "manifest.webmanifest"), JSON.stringify(manifest, null, 2) + "\n");

// The service worker keeps exactly this build: every file of the site except the worker
// itself and what a school puts beside the page; its version is the build's id.
async function files(folder) {
  const out = [];
  for (const entry of await readdir(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) out.push(...await files(path));
    else out.push(path);
  }
  return out;
}
const school = new Set(["trv_menu.txt", "trelvo.html"]);
const built = (await files(site))
  .map((f) => relative(site, f).split(sep).join("/"))
  .filter((f) => f !== "sw.js" && !school.has(f.split("/").pop()))
  .sort();
const hash = createHash("sha256");
for (const f of built) {
  hash.update(f);
  hash.update(await readFile(join(site, f)));
}
const id = chosenId ?? hash.digest("hex").slice(0, 16);
for (const f of ["index.html", "en/index.html", "trelvo-page.js"]) {
  const text = await readFile(join(site, f), "utf8");
  if (!text.includes(PLACEHOLDER)) throw new Error(`${f} does not carry the build's id`);
  await writeFile(join(site, f), text.replaceAll(PLACEHOLDER, id));
}
await build({
  entryPoints: [join(here, "sw", "sw.ts")],
  outfile: join(site, "sw.js"),
  bundle: true,
  format: "iife",
  target: ["es2022", "chrome100", "safari15.4", "firefox102", "edge100"],
  define: { BUILD: JSON.stringify({ version: id, files: ["./", "en/", ...built] }) },
  minify: true,
  legalComments: "none",
  logLevel: "warning",
});
