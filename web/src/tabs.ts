// Which tabs are open. Each tab holds a lock named after it for as long as it lives, so a
// drawing whose tab still holds its lock is that tab's work in progress, never a drawing to
// offer back. Taking a closed tab's lock claims its drawing: two tabs started together never
// both offer (and both take over) the same one. Where the browser has no Web Locks, tabs
// answer a roll call on a BroadcastChannel instead.

const LOCK = "trelvo-tab:";
const CHANNEL = "trelvo-tabs";
const ROLL_CALL_MS = 150;

function newId(): string {
  if (typeof crypto !== "undefined" && "randomUUID" in crypto) return crypto.randomUUID();
  return `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
}

export const THIS_TAB = newId();

const locks = (): LockManager | null =>
  typeof navigator !== "undefined" && "locks" in navigator ? navigator.locks : null;

let channel: BroadcastChannel | null = null;

// Held until the tab goes; the browser lets go of it then, even after a crash.
export function holdThisTab(): void {
  void locks()?.request(LOCK + THIS_TAB, () => new Promise<void>(() => undefined)).catch(() => undefined);
  if (typeof BroadcastChannel === "undefined") return;
  channel = new BroadcastChannel(CHANNEL);
  channel.onmessage = (e) => {
    if (e.data === "who") channel?.postMessage({ here: THIS_TAB });
  };
}

export async function liveTabs(): Promise<Set<string>> {
  const manager = locks();
  if (manager) {
    try {
      const state = await Promise.race([manager.query(),
        new Promise<never>((_, reject) => setTimeout(() => reject(new Error("no answer")), 2000))]);
      return new Set((state.held ?? []).map((l) => l.name ?? "").filter((n) => n.startsWith(LOCK))
        .map((n) => n.slice(LOCK.length)));
    } catch {
      // Falls through to the roll call.
    }
  }
  const live = new Set<string>();
  if (typeof BroadcastChannel === "undefined") return live;
  const call = new BroadcastChannel(CHANNEL);
  call.onmessage = (e) => { if (e.data?.here) live.add(String(e.data.here)); };
  call.postMessage("who");
  await new Promise((resolve) => setTimeout(resolve, ROLL_CALL_MS));
  call.close();
  return live;
}

// Claims a closed tab's drawing; answers how to let it go again, or null when another tab
// holds it. A tab that said it was closing (a reload) may hold its lock a moment longer
// than its page lives: that lock is waited for, briefly.
export async function claim(tab: string, closing: boolean): Promise<(() => void) | null> {
  const manager = locks();
  if (!manager) return () => undefined;
  return new Promise((resolve) => {
    const options: LockOptions = closing ? { signal: AbortSignal.timeout(1500) } : { ifAvailable: true };
    manager.request(LOCK + tab, options, (lock) => {
      if (!lock) {
        resolve(null);
        return undefined;
      }
      return new Promise<void>((release) => resolve(() => release()));
    }).catch(() => resolve(null));
  });
}

// When each tab was closed, told synchronously as it goes (storage that waits would not be
// written in time).
const CLOSED = "trelvo-closed:";

export function markClosed(): void {
  addEventListener("pageshow", () => forgetClosed(THIS_TAB), { once: true });
  try {
    localStorage.setItem(CLOSED + THIS_TAB, String(Date.now()));
  } catch {
    // Without it the drawings are ordered by their last change.
  }
}

export function closedAt(tab: string): number {
  try {
    return Number(localStorage.getItem(CLOSED + tab) ?? 0);
  } catch {
    return 0;
  }
}

export function forgetClosed(tab: string): void {
  try {
    localStorage.removeItem(CLOSED + tab);
  } catch {
    // Nothing to forget.
  }
}
