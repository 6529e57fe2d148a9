// Offline and installed: the service worker (web/sw/sw.ts) keeps the whole site, and an
// installed Trelvo opens the pupils' files from the file manager.

// A new build found on an earlier visit waits. It takes over as Trelvo starts, before the
// pupil has drawn anything, and the page starts again on it.
//
// Only a page the worker already controls can have a build waiting; asking for the
// registration fetches nothing, so a first visit does not wait for the worker at all.
export async function waitingBuild(): Promise<ServiceWorker | null> {
  if (!("serviceWorker" in navigator) || !window.isSecureContext) return null;
  if (!navigator.serviceWorker.controller) return null;
  try {
    const registration = await navigator.serviceWorker.getRegistration(scope());
    return registration?.waiting ?? null;
  } catch {
    return null;
  }
}

// Answers true when the page is about to reload on the new build. Chromium activates the
// waiting worker only while the old one has no request of this page in flight, does not
// always look again once they end, and sometimes does not take over during a reload at all:
// the page asks when its own files have arrived and asks again each second, for at most 3 s,
// so that no start waits longer. A worker that does not take over leaves the page on the
// build it has; the new build then starts once every Trelvo tab has been closed.
export async function takeOver(waiting: ServiceWorker): Promise<boolean> {
  const sw = navigator.serviceWorker;
  const changed = new Promise<boolean>((resolve) => {
    sw.addEventListener("controllerchange", () => resolve(true), { once: true });
  });
  if (document.readyState !== "complete") {
    await new Promise((resolve) => window.addEventListener("load", resolve, { once: true }));
  }
  for (let asked = 0; asked < 3; asked++) {
    waiting.postMessage("take-over");
    const second = new Promise<boolean>((resolve) => setTimeout(() => resolve(false), 1000));
    if (await Promise.race([changed, second])) {
      location.reload();
      return true;
    }
    if (waiting.state === "redundant") break;
  }
  return false;
}

// The worker keeps the whole site for the times without a network. It is registered once the
// lattice is on the screen: on a first visit its copying of the site would otherwise compete
// with the first paint.
let kept = false;
export function keepOffline(): void {
  if (kept || !("serviceWorker" in navigator) || !window.isSecureContext) return;
  kept = true;
  navigator.serviceWorker.register(new URL("sw.js", import.meta.url), { scope: scope() })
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
