// The interface texts come from ./trv_menu.txt beside the page, read once at the start,
// as the desktop reads the file in its start folder. The core reads and applies them, and
// decides the language; the page only hands it the bytes.

// A school's file that does not come within this time is taken from the page's offline copy:
// a server that takes the request and never answers must not keep Trelvo from starting.
const PATIENCE_MS = 3000;

// The file's bytes beside the page, from the server or else from the offline copy; null when
// neither has it.
export async function fetchSchoolFile(name: string, accept: (r: Response) => boolean = () => true): Promise<Uint8Array | null> {
  const url = new URL(name, document.baseURI);
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), PATIENCE_MS);
  try {
    const response = await fetch(url, { cache: "no-cache", signal: abort.signal });
    if (!response.ok) return null;
    if (!accept(response)) return null;
    return new Uint8Array(await response.arrayBuffer());
  } catch {
    return fromOfflineCopy(url, accept);
  } finally {
    clearTimeout(timer);
  }
}

async function fromOfflineCopy(url: URL, accept: (r: Response) => boolean): Promise<Uint8Array | null> {
  try {
    if (typeof caches === "undefined") return null;
    const response = await caches.match(url.href);
    if (!response || !response.ok || !accept(response)) return null;
    return new Uint8Array(await response.arrayBuffer());
  } catch {
    return null;
  }
}

export function fetchTexts(): Promise<Uint8Array | null> {
  // Without the file the page speaks Danish, as the desktop does.
  return fetchSchoolFile("trv_menu.txt");
}
