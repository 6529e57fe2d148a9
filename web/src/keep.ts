// Nothing lost: the picture list and the recording are kept in the browser's storage
// (IndexedDB) as the bytes of their own files, written by the core's files/ code, so that a
// closed tab, a reload or a crash loses at most about a second. The core keeps each file in
// pieces (its header, then 500 actions a piece) and writes a piece again only when it
// changed; the page stores only the pieces whose version changed. A step only marks the copy
// stale; the copy is brought up to date once the pupil pauses, and at the latest a second
// after the first change it does not hold, in small portions between the steps. The next
// start offers the drawing back with one question.

import type { TrelvoModule } from "./core";

const DB = "trelvo";
const STORE = "kept";
const META = "drawing";
// How long a pause must last before the copy is written, and how far it may fall behind.
const PAUSE_MS = 250;
const LATEST_MS = 1000;
// Pieces the core writes anew in one portion, before a waiting step may run.
const PORTION = 1;

const KINDS = [["picture", 1], ["recording", 2]] as const;
type KindName = (typeof KINDS)[number][0];

export type Kept = Record<KindName, Uint8Array>;
// Which version of each piece a list has: equal signatures, equal bytes.
type Signature = Record<KindName, string>;

function request<T>(r: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

function done(tx: IDBTransaction): Promise<void> {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = tx.onabort = () => reject(tx.error);
  });
}

function joined(parts: Uint8Array[]): Uint8Array {
  const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) { out.set(p, at); at += p.length; }
  return out;
}

class Store {
  private db: Promise<IDBDatabase> | null = null;

  private open(): Promise<IDBDatabase> {
    this.db ??= new Promise((resolve, reject) => {
      const r = indexedDB.open(DB, 1);
      r.onupgradeneeded = () => r.result.createObjectStore(STORE);
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
    return this.db;
  }

  // The two files put together from their pieces; null when nothing is kept.
  async read(): Promise<Kept | null> {
    const store = (await this.open()).transaction(STORE).objectStore(STORE);
    const meta = await request(store.get(META));
    if (!meta) return null;
    const kept = {} as Kept;
    for (const [name] of KINDS) {
      const parts: Uint8Array[] = [];
      for (let i = 0; i < Number(meta[name]); i++) {
        const part = await request(store.get(`${name}:${i}`));
        if (!(part instanceof Uint8Array)) return null;
        parts.push(part);
      }
      kept[name] = joined(parts);
    }
    return kept;
  }

  // Changed pieces and the count of each kind's pieces, in one transaction, so the copy is
  // always one whole state of the drawing.
  async write(changed: Map<string, Uint8Array>, counts: Record<KindName, number>, was: Record<KindName, number>) {
    const tx = (await this.open()).transaction(STORE, "readwrite");
    const store = tx.objectStore(STORE);
    for (const [key, bytes] of changed) store.put(bytes, key);
    for (const [name] of KINDS) {
      for (let i = counts[name]; i < was[name]; i++) store.delete(`${name}:${i}`);
    }
    store.put({ ...counts, time: Date.now() }, META);
    await done(tx);
  }

  async clear(): Promise<void> {
    const tx = (await this.open()).transaction(STORE, "readwrite");
    tx.objectStore(STORE).clear();
    await done(tx);
  }
}

export class KeptCopy {
  private readonly store = new Store();
  private pauseTimer = 0;
  private latestTimer = 0;
  private stale = false;
  // Until the pupil has answered the question about the last drawing, it is not overwritten.
  private held = true;
  private busyWriting = false;
  // Versions of the pieces in storage, by key ("picture:3"), and each kind's count there.
  private stored = new Map<string, number>();
  private storedCounts: Record<KindName, number> = { picture: 0, recording: 0 };
  // The lists as last saved to a file or loaded from one: that work is not lost.
  private saved: Signature = { picture: "", recording: "" };

  // idle: no call to the core runs or waits (the core may then be read).
  constructor(private readonly module: TrelvoModule, private readonly idle: () => boolean) {}

  private num(name: string, types: string[] = [], args: number[] = []): number {
    return Number(this.module.ccall(name, "number", types, args));
  }

  // Brings the core's pieces up to date, at most `budget` new pieces per kind; true when whole.
  private update(budget: number): boolean {
    let stale = 0;
    for (const [, kind] of KINDS) stale += this.num("trelvo_kept_update", ["number", "number"], [kind, budget]);
    return stale === 0;
  }

  private pieces(kind: number): number[] {
    const n = this.num("trelvo_kept_pieces", ["number"], [kind]);
    return Array.from({ length: n }, (_, i) => this.num("trelvo_kept_version", ["number", "number"], [kind, i]));
  }

  private piece(kind: number, i: number): Uint8Array {
    const p = this.num("trelvo_kept_piece", ["number", "number"], [kind, i]);
    const n = this.num("trelvo_kept_piece_size", ["number", "number"], [kind, i]);
    return this.module.HEAPU8.slice(p, p + n);
  }

  // The lists as they stand (all pieces written), by their pieces' versions.
  signature(): Signature {
    // The count goes to the core as a 32-bit int.
    this.update(0x7fffffff);
    const sig = {} as Signature;
    // One piece is the header alone: a list without actions.
    for (const [name, kind] of KINDS) {
      const v = this.pieces(kind);
      sig[name] = v.length > 1 ? v.join(",") : "";
    }
    return sig;
  }

  // After every call to the core: the copy may be stale. Costs a step nothing more.
  changed(): void {
    if (this.held) return;
    this.stale = true;
    clearTimeout(this.pauseTimer);
    this.pauseTimer = window.setTimeout(() => void this.flush(), PAUSE_MS);
    if (!this.latestTimer) this.latestTimer = window.setTimeout(() => void this.flush(), LATEST_MS);
  }

  // Writes the copy when it is stale and the core may be read, a portion at a time, letting
  // the pupil's steps in between.
  async flush(): Promise<void> {
    clearTimeout(this.pauseTimer);
    clearTimeout(this.latestTimer);
    this.pauseTimer = this.latestTimer = 0;
    if (!this.stale || this.held || this.busyWriting) return;
    if (!this.idle() || !this.portion()) {
      this.latestTimer = window.setTimeout(() => void this.flush(), this.idle() ? 0 : 50);
      return;
    }
    this.stale = false;
    const changed = new Map<string, Uint8Array>();
    const versions = new Map<string, number>();
    const counts = {} as Record<KindName, number>;
    for (const [name, kind] of KINDS) {
      const v = this.pieces(kind);
      counts[name] = v.length;
      v.forEach((version, i) => {
        const key = `${name}:${i}`;
        versions.set(key, version);
        if (this.stored.get(key) !== version) changed.set(key, this.piece(kind, i));
      });
    }
    const empty = counts.picture <= 1 && counts.recording <= 1;
    this.busyWriting = true;
    const begun = performance.now();
    try {
      if (empty) {
        await this.store.clear();
        this.stored.clear();
        this.storedCounts = { picture: 0, recording: 0 };
      } else {
        await this.store.write(changed, counts, this.storedCounts);
        this.stored = versions;
        this.storedCounts = counts;
      }
      // What the copy costs is measured from outside (bench/web-kept-copy.mjs).
      performance.measure("trelvo-kept-store", { start: begun, end: performance.now() });
    } catch (e) {
      // Storage refused (private mode, a full disk): the drawing works on; the next write
      // stores every piece again.
      this.stored.clear();
      console.warn("Trelvo: the kept copy could not be written", e);
    } finally {
      this.busyWriting = false;
    }
    // Changes made while the copy was being stored.
    if (this.stale) this.changed();
  }

  // One portion of the core's writing; true when the pieces are all up to date.
  private portion(): boolean {
    const start = performance.now();
    const whole = this.update(PORTION);
    performance.measure("trelvo-kept-portion", { start, end: performance.now() });
    return whole;
  }

  // The drawing kept by the last visit, if it holds any action.
  async last(): Promise<Kept | null> {
    try {
      const kept = await this.store.read();
      return kept && (hasActions(kept.picture) || hasActions(kept.recording)) ? kept : null;
    } catch {
      return null;
    }
  }

  // Writes a kept drawing where the core can load it; the two paths for trelvo_restore.
  files(kept: Kept): [string, string] {
    const folder = "/gendan";
    if (!this.module.FS.readdir("/").includes("gendan")) this.module.FS.mkdir(folder);
    // The digit only has to be a model's; the model itself is read from the file.
    const paths: [string, string] = [`${folder}/tegning.tb1`, `${folder}/optagelse.op1`];
    this.module.FS.writeFile(paths[0], kept.picture);
    this.module.FS.writeFile(paths[1], kept.recording);
    return paths;
  }

  // The question is answered: from now on the copy follows the drawing. A no discards the
  // last drawing at once.
  async release(discard: boolean): Promise<void> {
    this.held = false;
    if (discard) await this.store.clear().catch(() => undefined);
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
    for (const [name] of KINDS) if (before[name] !== after[name]) this.saved[name] = after[name];
  }

  // Work that no file holds: a list with actions that differs from what was last saved or loaded.
  unsaved(): boolean {
    if (!this.idle()) return true;
    const now = this.signature();
    return KINDS.some(([name]) => now[name] !== "" && now[name] !== this.saved[name]);
  }
}

// Whether a drawing file holds anything after its two header lines.
function hasActions(file: Uint8Array): boolean {
  let lines = 0;
  for (let i = 0; i < file.length; i++) {
    if (file[i] === 0x0a && ++lines === 2) return i + 1 < file.length;
  }
  return false;
}
