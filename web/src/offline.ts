// Offline and installed: the service worker (web/sw/sw.ts) keeps the whole site, and an
// installed Trelvo opens the pupils' files from the file manager.

// Every build has an id (web/build.mjs), in its HTML, in this script and in the name of the
// worker's cache of it. The worker answers each page from the cache of the build that served
// its HTML, so a page and its files are of one build while a new build takes over new tabs.
declare const TRELVO_BUILD: string;
export const BUILD = TRELVO_BUILD;

const RELOADED = "trelvo-reloaded-for-build";

// A page whose HTML is of another build than this script (fetched across the switch to a new
// build, from caches that disagree) starts again, once, before anything is drawn: the new
// start gets both from one build. Should the server still disagree, the page goes on as it is.
export function reloadIfOtherBuild(): boolean {
  const html = document.querySelector<HTMLMetaElement>('meta[name="trelvo-build"]')?.content ?? "";
  let tried: string | null = null;
  try {
    tried = sessionStorage.getItem(RELOADED);
    if (html === BUILD) {
      if (tried) sessionStorage.removeItem(RELOADED);
      return false;
    }
    if (tried === BUILD) return false;
    sessionStorage.setItem(RELOADED, BUILD);
  } catch {
    // Without session storage a reload could not know it was the second: none.
    return false;
  }
  console.warn(`Trelvo: the page is of build ${html || "(none)"}, its script of ${BUILD}: starting again`);
  location.reload();
  return true;
}

// The worker keeps the whole site for the times without a network. It is registered once the
// lattice is on the screen: on a first visit its copying of the site would otherwise compete
// with the first paint.
let kept = false;
export function keepOffline(): void {
  if (kept || !("serviceWorker" in navigator) || !window.isSecureContext) return;
  kept = true;
  const sw = navigator.serviceWorker;
  // The worker learns which build this page is: a page that came from the network (a first
  // visit) is taken over by a worker that never served it.
  const tell = () => sw.controller?.postMessage({ build: BUILD });
  sw.addEventListener("controllerchange", tell);
  tell();
  sw.register(new URL("sw.js", import.meta.url), { scope: scope() })
    // A page served without a worker still works while it has the network.
    .catch((e) => console.warn("Trelvo: no offline copy", e));
}

// The worker sits in the site's top folder, beside the page's script, for both languages.
function scope(): string {
  return new URL("./", import.meta.url).pathname;
}

interface LaunchParams { files: FileSystemFileHandle[] }
interface LaunchQueue { setConsumer(consumer: (params: LaunchParams) => void): void }

// Files opened with the installed Trelvo from the file manager, loaded one after the other
// by the menu command's steps. A file the browser cannot hand over is told, not waited for.
export function openLaunchedFiles(load: (file: File) => Promise<void>, unreadable: (name: string) => void): void {
  const queue = (window as unknown as { launchQueue?: LaunchQueue }).launchQueue;
  if (!queue) return;
  queue.setConsumer(async (params) => {
    for (const handle of params.files ?? []) {
      let file: File;
      try {
        file = await handle.getFile();
      } catch {
        unreadable(handle.name);
        continue;
      }
      await load(file);
    }
  });
}
