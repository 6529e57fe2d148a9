// Offline and installed: the service worker (web/sw/sw.ts) keeps the whole site, and an
// installed Trelvo opens the pupils' files from the file manager.

// A new build found on an earlier visit waits; it takes over now, as Trelvo starts and before
// the pupil has drawn anything, and the page starts again on it. Answers true when the page
// is about to reload.
export async function startOffline(): Promise<boolean> {
  if (!("serviceWorker" in navigator) || !window.isSecureContext) return false;
  const sw = navigator.serviceWorker;
  try {
    // The worker sits in the site's top folder, beside the page's script, for both languages.
    const registration = await sw.register(new URL("sw.js", import.meta.url), {
      scope: new URL("./", import.meta.url).pathname,
    });
    const waiting = registration.waiting;
    if (waiting && sw.controller) {
      const changed = new Promise<void>((resolve) => {
        sw.addEventListener("controllerchange", () => resolve(), { once: true });
      });
      waiting.postMessage("take-over");
      // A worker that cannot take over leaves the page on the build it has.
      const tookOver = await Promise.race([changed.then(() => true),
        new Promise<boolean>((resolve) => setTimeout(() => resolve(false), 5000))]);
      if (tookOver) {
        location.reload();
        return true;
      }
    }
  } catch (e) {
    // A page served without a worker still works while it has the network.
    console.warn("Trelvo: no offline copy", e);
  }
  return false;
}

interface LaunchParams { files: FileSystemFileHandle[] }
interface LaunchQueue { setConsumer(consumer: (params: LaunchParams) => void): void }

// Files opened with the installed Trelvo from the file manager, loaded one after the other
// by the menu command's steps.
export function openLaunchedFiles(load: (name: string, bytes: Uint8Array) => Promise<void>): void {
  const queue = (window as unknown as { launchQueue?: LaunchQueue }).launchQueue;
  if (!queue) return;
  queue.setConsumer(async (params) => {
    for (const handle of params.files ?? []) {
      const file = await handle.getFile();
      await load(file.name, new Uint8Array(await file.arrayBuffer()));
    }
  });
}
