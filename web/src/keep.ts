// Nothing lost: the picture list and the recording are kept in the browser's storage as the
// bytes of their own files, written by the core's files/ code, so that a closed tab, a reload
// or a crash loses at most about a second. Each tab keeps its own drawing (kept_store.ts);
// the core hands out its files in pieces (the header, then 500 actions a piece) with a
// version each, and the page stores only the pieces it has not stored yet. A step only marks
// the copy stale; the copy is brought up to date once the pupil pauses, and at the latest a
// second after the first change it does not hold, a slice at a time between the steps. The
// next start offers the kept drawings back, one question each.

import type { TrelvoModule } from "./core";
import { KINDS, KeptStore, type KindName, type Record_, StorageFailure, pieceKey } from "./kept_store";
import { THIS_TAB, claim, closedAt, forgetClosed, holdThisTab, liveTabs, markClosed } from "./tabs";

// How long a pause must last before the copy is written, and how far it may fall behind.
const PAUSE_MS = 250;
const LATEST_MS = 1000;
// Bytes read from the core and handed to storage in one go, between the pupil's steps.
const SLICE_BYTES = 4 << 20;

const CODE: Record<KindName, number> = { picture: 1, recording: 2 };

type Versions = Record<KindName, number[]>;
// Which version of each piece a list has: equal signatures, equal bytes.
type Signature = Record<KindName, string>;

export interface KeepEvents {
  // The drawing cannot be kept (told once by the page).
  unavailable(failure: StorageFailure): void;
  // The drawing is whole in storage (after a failure: it is kept again).
  kept(): void;
  // Long work: how far it has come (0 to 1), null when it is over.
  progress(fraction: number | null): void;
}

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

// After a failure to store, how long before the copy is tried again without a new change.
const RETRY_MS = 5000;

export class KeptCopy {
  private readonly store = new KeptStore();
  private pauseTimer = 0;
  private latestTimer = 0;
  private stale = false;
  // Until the pupil has answered the questions about the kept drawings, nothing is written.
  private held = true;
  private writing = false;
  private stopped = false;
  // Pieces in storage under this tab, by key, with their sizes; those the record names.
  private written = new Map<string, number>();
  private committed = new Set<string>();
  // A closed tab's drawing this tab took over: its pieces go once this tab's own are whole.
  private adopted: { tab: string; release: () => void } | null = null;
  private persistAsked = false;
  // How often the connection to storage was lost; what was written before is not counted on.
  private losses = 0;
  private sweep = false;
  private retryTimer = 0;
  // The lists as last saved to a file or loaded from one: that work is not lost.
  private saved: Signature = { picture: "", recording: "" };

  // idle: no call to the core runs or waits (the core may then be read); calls: how many
  // calls have finished, so that a change between two slices is seen.
  constructor(private readonly module: TrelvoModule, private readonly idle: () => boolean,
              private readonly calls: () => number, private readonly events: KeepEvents) {
    holdThisTab();
    this.store.onLost = () => this.lostStorage();
    this.store.beforeLettingGo = () => this.settle();
  }

  // Storage was cleared or the database closed under the page: the whole drawing is written
  // again, on a connection opened anew.
  private lostStorage(): void {
    this.losses++;
    this.written.clear();
    this.committed.clear();
    this.sweep = true;
    if (this.held || this.stopped) return;
    this.stale = true;
    this.changed();
  }

  // Writes what is not yet written, for a tab that is about to let go of the database: a
  // step the core is still taking included.
  private async settle(): Promise<void> {
    while (this.writing || (!this.idle() && !this.stopped)) await sleep(20);
    if (this.stale) await this.flush();
  }

  private num(name: string, args: number[] = []): number {
    return Number(this.module.ccall(name, "number", args.map(() => "number"), args));
  }

  private versions(): Versions {
    const out = {} as Versions;
    for (const kind of KINDS) {
      this.num("trelvo_kept_update", [CODE[kind], 0x7fffffff]);
      const n = this.num("trelvo_kept_pieces", [CODE[kind]]);
      out[kind] = Array.from({ length: n }, (_, i) => this.num("trelvo_kept_version", [CODE[kind], i]) >>> 0);
    }
    return out;
  }

  private piece(kind: KindName, i: number): Uint8Array {
    const p = this.num("trelvo_kept_piece", [CODE[kind], i]);
    const n = this.num("trelvo_kept_piece_size", [CODE[kind], i]);
    return this.module.HEAPU8.slice(p, p + n);
  }

  private actions(): Record<KindName, number> {
    return { picture: this.num("trelvo_kept_actions", [1]), recording: this.num("trelvo_kept_actions", [2]) };
  }

  // The lists as they stand, by their bytes' fingerprints (not the pieces' versions, which a
  // step taken back after the copy was written leaves new).
  signature(): Signature {
    const v = this.versions();
    const sig = {} as Signature;
    // One piece is the header alone: a list without actions.
    for (const kind of KINDS) {
      const half = (h: number) => (this.num("trelvo_kept_fingerprint", [CODE[kind], h]) >>> 0).toString(16);
      sig[kind] = v[kind].length > 1 ? `${half(1)}:${half(0)}` : "";
    }
    return sig;
  }

  // After every call to the core: the copy may be stale. Costs a step nothing more.
  changed(): void {
    if (this.held || this.stopped) return;
    this.stale = true;
    clearTimeout(this.pauseTimer);
    this.pauseTimer = window.setTimeout(() => void this.flush(), PAUSE_MS);
    if (!this.latestTimer) this.latestTimer = window.setTimeout(() => void this.flush(), LATEST_MS);
  }

  // The core can no longer be read (it stopped): what is kept stays as it was.
  stop(): void {
    this.stopped = true;
    clearTimeout(this.pauseTimer);
    clearTimeout(this.latestTimer);
  }

  // Writes the copy when it is stale, a slice at a time, letting the pupil's steps in between.
  async flush(): Promise<void> {
    clearTimeout(this.pauseTimer);
    clearTimeout(this.latestTimer);
    this.pauseTimer = this.latestTimer = 0;
    if (!this.stale || this.held || this.writing || this.stopped) return;
    if (!this.idle()) {
      this.latestTimer = window.setTimeout(() => void this.flush(), 50);
      return;
    }
    this.stale = false;
    this.writing = true;
    clearTimeout(this.retryTimer);
    const begun = performance.now();
    let failed = false;
    try {
      await this.write();
      // What the copy costs is measured from outside (bench/web-kept-copy.mjs).
      performance.measure("trelvo-kept-store", { start: begun, end: performance.now() });
    } catch (e) {
      // The drawing works on; the next change tries again, from what the store holds, and so
      // does a moment without one: storage that was full may have room again.
      failed = true;
      this.written = new Map([...this.written].filter(([k]) => this.committed.has(k)));
      this.events.unavailable(e instanceof StorageFailure ? e : new StorageFailure("other", e));
    } finally {
      this.writing = false;
      this.events.progress(null);
    }
    if (failed) {
      this.retryTimer = window.setTimeout(() => {
        this.stale = true;
        void this.flush();
      }, RETRY_MS);
      return;
    }
    // Changes made while the copy was being stored.
    if (this.stale) this.changed();
  }

  private async write(): Promise<void> {
    let seen = -1;
    let versions: Versions = { picture: [], recording: [] };
    let actions: Record<KindName, number> = { picture: 0, recording: 0 };
    let needed: [KindName, number, number][] = [];
    let total = 0;
    let losses = this.losses;
    const begun = performance.now();
    for (;;) {
      while (!this.idle()) await sleep(50);
      if (this.stopped) return;
      // Storage lost meanwhile: every piece is needed again.
      if (losses !== this.losses) {
        losses = this.losses;
        seen = -1;
      }
      if (seen !== this.calls()) {
        seen = this.calls();
        actions = this.actions();
        if (actions.picture + actions.recording === 0) return this.forgetOwn();
        versions = this.versions();
        needed = [];
        for (const kind of KINDS) {
          versions[kind].forEach((v, i) => {
            if (!this.written.has(pieceKey(THIS_TAB, kind, i, v))) needed.push([kind, i, v]);
          });
        }
        total = Math.max(total, needed.length);
      }
      if (needed.length === 0) {
        await this.commit(versions, actions);
        // Whole as the lists stood at `seen`; once more if they changed or storage was lost
        // meanwhile.
        if (losses !== this.losses) continue;
        this.events.kept();
        if (seen === this.calls()) return;
        continue;
      }
      // One slice, read while the lists are as the versions say.
      const slice: [string, Uint8Array][] = [];
      let bytes = 0;
      const sliced = performance.now();
      while (needed.length > 0 && bytes < SLICE_BYTES) {
        const [kind, i, v] = needed.shift()!;
        const b = this.piece(kind, i);
        slice.push([pieceKey(THIS_TAB, kind, i, v), b]);
        bytes += b.length;
      }
      performance.measure("trelvo-kept-slice", { start: sliced, end: performance.now() });
      await this.store.putPieces(slice);
      for (const [key, b] of slice) this.written.set(key, b.length);
      if (performance.now() - begun > 500) this.events.progress(1 - needed.length / Math.max(total, 1));
    }
  }

  private async commit(versions: Versions, actions: Record<KindName, number>): Promise<void> {
    const keys = new Set<string>();
    let bytes = 0;
    const size = { picture: 0, recording: 0 } as Record<KindName, number>;
    for (const kind of KINDS) {
      versions[kind].forEach((v, i) => {
        const key = pieceKey(THIS_TAB, kind, i, v);
        keys.add(key);
        size[kind] += this.written.get(key) ?? 0;
      });
      bytes += size[kind];
    }
    const record: Record_ = {
      tab: THIS_TAB, time: Date.now(), actions, bytes, size, pieces: versions,
    };
    const stale = [...this.written.keys()].filter((k) => !keys.has(k));
    const sweep = this.sweep;
    await this.store.commit(record, stale, this.adopted?.tab ?? null, sweep);
    if (sweep) this.sweep = false;
    this.written = new Map([...this.written].filter(([k]) => keys.has(k)));
    this.committed = keys;
    this.letGoOfAdopted();
    this.askToPersist();
  }

  // A tab whose drawing is empty keeps nothing, and never touches another tab's drawing.
  private async forgetOwn(): Promise<void> {
    if (this.committed.size > 0 || this.written.size > 0 || this.adopted) {
      await this.store.remove(THIS_TAB);
      if (this.adopted) await this.store.remove(this.adopted.tab);
    }
    this.written.clear();
    this.committed.clear();
    this.letGoOfAdopted();
  }

  private letGoOfAdopted(): void {
    if (!this.adopted) return;
    forgetClosed(this.adopted.tab);
    this.adopted.release();
    this.adopted = null;
  }

  // Once the pupil has drawn, the browser is asked not to clear the storage when it runs short.
  private askToPersist(): void {
    if (this.persistAsked) return;
    this.persistAsked = true;
    void navigator.storage?.persist?.().catch(() => false);
  }

  // The drawings other tabs kept and left: the tab closed last first, then newest first.
  // While storage waits for an older Trelvo's tab to let go of it, nothing is offered this
  // time: what it holds is offered at a later start, never over what the pupil draws meanwhile.
  async left(): Promise<Record_[]> {
    const [records, live] = await Promise.all([
      Promise.race([this.store.records(), this.store.whenBlocked().then(() => [] as Record_[])]),
      liveTabs()]);
    const order = (r: Record_) => closedAt(r.tab) || r.time;
    return records
      .filter((r) => r.tab !== THIS_TAB && (!live.has(r.tab) || closedAt(r.tab) > 0) &&
                     r.actions.picture + r.actions.recording > 0)
      .sort((a, b) => order(b) - order(a));
  }

  // Pieces left by tabs closed before their first record: taken away, once no tab owns them.
  async tidy(): Promise<void> {
    const live = await liveTabs();
    for (const tab of await this.store.orphans()) {
      if (tab !== THIS_TAB && !live.has(tab)) await this.store.remove(tab);
    }
  }

  // Claims a drawing for the question about it; null when another tab is asking about it.
  claim(record: Record_): Promise<(() => void) | null> {
    return claim(record.tab, closedAt(record.tab) > 0);
  }

  // Writes a kept drawing where the core can load it, piece by piece; the two paths for
  // trelvo_restore.
  async files(record: Record_): Promise<[string, string]> {
    const FS = this.module.FS;
    const folder = "/gendan";
    if (!FS.readdir("/").includes("gendan")) FS.mkdir(folder);
    // The digit only has to be a model's; the model itself is read from the file.
    const paths: Record<KindName, string> = { picture: `${folder}/tegning.tb1`, recording: `${folder}/optagelse.op1` };
    const streams = {} as Record<KindName, ReturnType<typeof FS.open>>;
    const size = record.size;
    for (const kind of KINDS) {
      streams[kind] = FS.open(paths[kind], "w");
      // The whole file's room at once: growing it piece by piece would copy it many times.
      if (size) FS.ftruncate(streams[kind].fd, size[kind]);
    }
    let at = { picture: 0, recording: 0 } as Record<KindName, number>;
    try {
      await this.store.read(record, (kind, bytes) => {
        FS.write(streams[kind], bytes, 0, bytes.length, at[kind]);
        at[kind] += bytes.length;
      }, (done) => { if (record.bytes > 8 << 20) this.events.progress(done / Math.max(record.bytes, 1)); });
    } finally {
      for (const kind of KINDS) FS.close(streams[kind]);
      at = { picture: 0, recording: 0 };
    }
    return [paths.picture, paths.recording];
  }

  // A kept drawing's files as they would be saved, named by their model, for the pupil to
  // take home; an empty recording is left out.
  async bytes(record: Record_): Promise<[string, Uint8Array][]> {
    const parts: Record<KindName, Uint8Array[]> = { picture: [], recording: [] };
    await this.store.read(record, (kind, bytes) => parts[kind].push(bytes), () => undefined);
    const out: [string, Uint8Array][] = [];
    for (const kind of KINDS) {
      const file = new Uint8Array(parts[kind].reduce((n, p) => n + p.length, 0));
      let at = 0;
      for (const p of parts[kind]) { file.set(p, at); at += p.length; }
      if (kind === "recording" && record.actions.recording === 0) continue;
      const model = /^[123]/.test(String.fromCharCode(file[0] ?? 0)) ? String.fromCharCode(file[0]) : "1";
      out.push([kind === "picture" ? `tegning.tb${model}` : `optagelse.op${model}`, file]);
    }
    return out;
  }

  // The restored files are in the core's lists now, or were refused: their bytes go.
  dropFiles(): void {
    for (const path of ["/gendan/tegning.tb1", "/gendan/optagelse.op1"]) {
      try { this.module.FS.unlink(path); } catch { /* not there */ }
    }
  }

  // The pupil said no: that drawing is gone for good.
  async discard(record: Record_): Promise<void> {
    await this.store.remove(record.tab);
    forgetClosed(record.tab);
  }

  // The drawing was put back: this tab's copy takes its place once whole.
  adopt(record: Record_, release: () => void): void {
    this.adopted = { tab: record.tab, release };
  }

  // The questions are answered: from now on the copy follows the drawing.
  async release(): Promise<void> {
    this.held = false;
    void this.tidy().catch(() => undefined);
    addEventListener("pagehide", () => markClosed());
    this.stale = true;
    await this.flush();
  }

  // A file of this name was saved from the lists as they stand.
  savedAs(name: string, sig: Signature): void {
    if (/\.tb.$/.test(name)) this.saved.picture = sig.picture;
    else if (/\.op.$/.test(name)) this.saved.recording = sig.recording;
  }

  // After a load, the list that changed is the file's: kept in a file, so not at risk.
  loaded(before: Signature): void {
    const after = this.signature();
    for (const kind of KINDS) if (before[kind] !== after[kind]) this.saved[kind] = after[kind];
  }

  // Work that no file holds: a list with actions that differs from what was last saved or loaded.
  unsaved(): boolean {
    if (!this.idle()) return true;
    const now = this.signature();
    return KINDS.some((kind) => now[kind] !== "" && now[kind] !== this.saved[kind]);
  }
}
