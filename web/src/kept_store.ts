// Where the kept drawings live: IndexedDB, one drawing per tab under the tab's own key, so
// that tabs never clear or overwrite one another's work. A drawing is a list of pieces (the
// picture file's and the recording file's bytes, 500 actions a piece) and a record that names
// exactly which version of each piece belongs to it. Pieces are stored under their version,
// never over a piece the record still names, and the record is replaced last, in one
// transaction: whatever moment a tab is closed or crashes, the store holds a whole drawing.
//
// Every request has a time limit: storage that throws or never answers is a failure the
// page reports, never a wait without end.

const DB = "trelvo";
const STORE = "kept";
const VERSION = 2;
// A storage call that has not answered by then has failed.
const PATIENCE_MS = 8000;

export const KINDS = ["picture", "recording"] as const;
export type KindName = (typeof KINDS)[number];

export interface Record_ {
  tab: string;
  // When the drawing last changed (when its tab was closed is told apart, in tabs.ts).
  time: number;
  actions: Record<KindName, number>;
  bytes: number;
  // Each file's bytes (not known for a drawing the first kept copy held).
  size?: Record<KindName, number>;
  // The version of each piece, in order; piece 0 is the file's two header lines.
  pieces: Record<KindName, number[]>;
}

export class StorageFailure extends Error {
  constructor(readonly reason: "none" | "refused" | "full" | "newer" | "timeout" | "other", cause?: unknown) {
    super(`kept drawings: ${reason}`, { cause });
  }
}

export function withTimeout<T>(p: Promise<T>, ms = PATIENCE_MS): Promise<T> {
  return new Promise<T>((resolve, reject) => {
    const timer = setTimeout(() => reject(new StorageFailure("timeout")), ms);
    p.then((v) => { clearTimeout(timer); resolve(v); }, (e) => { clearTimeout(timer); reject(e); });
  });
}

function failure(e: unknown): StorageFailure {
  if (e instanceof StorageFailure) return e;
  const name = e instanceof DOMException ? e.name : "";
  if (name === "QuotaExceededError") return new StorageFailure("full", e);
  if (name === "VersionError") return new StorageFailure("newer", e);
  if (name === "SecurityError" || name === "InvalidStateError" || name === "UnknownError") {
    return new StorageFailure("refused", e);
  }
  return new StorageFailure("other", e);
}

function request<T>(r: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

function done(tx: IDBTransaction): Promise<void> {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = tx.onabort = () => reject(tx.error ?? new DOMException("aborted", "AbortError"));
  });
}

const pad = (i: number) => String(i).padStart(6, "0");
export const pieceKey = (tab: string, kind: KindName, i: number, version: number) =>
  `p:${tab}:${kind}:${pad(i)}:${version}`;
const recordKey = (tab: string) => `m:${tab}`;
const tabRange = (tab: string) => IDBKeyRange.bound(`p:${tab}:`, `p:${tab}:\uffff`);

// The keys a record names.
export function keysOf(r: Record_): Set<string> {
  const keys = new Set<string>();
  for (const kind of KINDS) r.pieces[kind].forEach((v, i) => keys.add(pieceKey(r.tab, kind, i, v)));
  return keys;
}

// The first kept copy held one drawing for the whole site, under fixed keys: it becomes the
// drawing of a tab long closed.
function upgrade(db: IDBDatabase, tx: IDBTransaction, from: number): void {
  if (from < 1 || !db.objectStoreNames.contains(STORE)) {
    db.createObjectStore(STORE);
    return;
  }
  const store = tx.objectStore(STORE);
  const old = store.get("drawing");
  old.onsuccess = () => {
    const meta = old.result as (Record<KindName, number> & { time?: number }) | undefined;
    if (!meta) return;
    const tab = "earlier";
    const record: Record_ = {
      tab, time: meta.time ?? 0, actions: { picture: 0, recording: 0 }, bytes: 0,
      pieces: { picture: [], recording: [] },
    };
    let waiting = 0;
    const finish = () => { if (--waiting === 0) store.put(record, recordKey(tab)); };
    for (const kind of KINDS) {
      for (let i = 0; i < Number(meta[kind]); i++) {
        record.pieces[kind].push(0);
        waiting++;
        const get = store.get(`${kind}:${i}`);
        get.onsuccess = () => {
          const bytes = get.result as Uint8Array | undefined;
          if (bytes) {
            store.put(bytes, pieceKey(tab, kind, i, 0));
            record.bytes += bytes.length;
            record.actions[kind] += i > 0 ? Math.round(countLines(bytes) / 10) : 0;
          }
          store.delete(`${kind}:${i}`);
          finish();
        };
      }
    }
    store.delete("drawing");
  };
}

function countLines(bytes: Uint8Array): number {
  let n = 0;
  for (const b of bytes) if (b === 0x0a) n++;
  return n;
}

export class KeptStore {
  private db: Promise<IDBDatabase> | null = null;
  private connection: IDBDatabase | null = null;
  private blocked = false;
  private blockedWaiters: (() => void)[] = [];
  // The connection went (the site's storage was cleared, the database deleted, or a newer
  // build wants it): nothing that was stored can be counted on any longer, and the next call
  // opens the database again.
  onLost: () => void = () => undefined;
  // Another tab wants the database for a newer version of it (or to delete it): this tab writes
  // what it has not yet written, then lets go.
  beforeLettingGo: () => Promise<void> = () => Promise.resolve();

  open(): Promise<IDBDatabase> {
    this.db ??= new Promise<IDBDatabase>((resolve, reject) => {
      if (typeof indexedDB === "undefined") {
        reject(new StorageFailure("none"));
        return;
      }
      let r: IDBOpenDBRequest;
      try {
        r = indexedDB.open(DB, VERSION);
      } catch (e) {
        reject(e);
        return;
      }
      const timer = setTimeout(() => reject(new StorageFailure("timeout")), PATIENCE_MS);
      r.onupgradeneeded = (e) => upgrade(r.result, r.transaction!, e.oldVersion);
      r.onsuccess = () => {
        clearTimeout(timer);
        this.blocked = false;
        const db = r.result;
        this.connection = db;
        // Cleared under the page (the browser's "clear site data"): the browser closes it.
        db.onclose = () => this.lost(db);
        db.onversionchange = () => {
          const letGo = () => {
            db.close();
            this.lost(db);
          };
          // The other tab waits for this one (its request is blocked) for as long as this
          // takes, and at most a few seconds.
          void Promise.race([this.beforeLettingGo().catch(() => undefined),
                             new Promise((wait) => setTimeout(wait, 3000))]).then(letGo);
        };
        resolve(db);
      };
      r.onerror = () => {
        clearTimeout(timer);
        reject(r.error);
      };
      // An older Trelvo's tab still has the database open under its version: the upgrade waits
      // until that tab lets go (or is closed), however long that is. Nothing has failed: the
      // drawing is written as soon as the database is ours.
      r.onblocked = () => {
        clearTimeout(timer);
        this.blocked = true;
        for (const tell of this.blockedWaiters.splice(0)) tell();
      };
    }).catch((e) => {
      this.db = null;
      throw failure(e);
    });
    return this.db;
  }

  // Resolves once opening the database waits for an older Trelvo's tab to let go of it.
  whenBlocked(): Promise<void> {
    if (this.blocked) return Promise.resolve();
    return new Promise((resolve) => this.blockedWaiters.push(resolve));
  }

  private lost(db: IDBDatabase): void {
    if (this.connection !== db) return;
    this.connection = null;
    this.db = null;
    this.onLost();
  }

  private async run<T>(mode: IDBTransactionMode, work: (store: IDBObjectStore) => Promise<T> | T): Promise<T> {
    try {
      let db = await this.open();
      let tx: IDBTransaction;
      try {
        tx = db.transaction(STORE, mode);
      } catch (e) {
        // A connection closed under the page without a word: once more on a new one.
        if (!(e instanceof DOMException && e.name === "InvalidStateError")) throw e;
        this.lost(db);
        db = await this.open();
        tx = db.transaction(STORE, mode);
      }
      const finished = done(tx);
      finished.catch(() => undefined);
      return await withTimeout((async () => {
        const value = await work(tx.objectStore(STORE));
        await finished;
        return value;
      })());
    } catch (e) {
      throw failure(e);
    }
  }

  // Every tab's drawing record.
  records(): Promise<Record_[]> {
    return this.run("readonly", (store) =>
      request(store.getAll(IDBKeyRange.bound("m:", "m:\uffff"))) as Promise<Record_[]>);
  }

  // Pieces, written before the record that names them.
  putPieces(pieces: [string, Uint8Array][]): Promise<void> {
    return this.run("readwrite", (store) => {
      for (const [key, bytes] of pieces) store.put(bytes, key);
    });
  }

  // The switch to a new whole drawing: the record, and away with the pieces no record names
  // any longer (this tab's old ones, and those of a drawing this tab took over).
  // sweep: which pieces this tab left is not known (its connection was lost): every piece of
  // it the record does not name goes.
  commit(record: Record_, stale: string[], adopted: string | null, sweep = false): Promise<void> {
    return this.run("readwrite", (store) => {
      store.put(record, recordKey(record.tab));
      for (const key of stale) store.delete(key);
      if (sweep) {
        const named = keysOf(record);
        const all = store.getAllKeys(tabRange(record.tab));
        all.onsuccess = () => {
          for (const key of all.result) if (!named.has(String(key))) store.delete(key);
        };
      }
      if (adopted) {
        store.delete(recordKey(adopted));
        store.delete(tabRange(adopted));
      }
    });
  }

  // Tabs that have pieces stored but no record: a tab closed in the middle of its first
  // write. Their pieces make no whole drawing and are never offered.
  async orphans(): Promise<string[]> {
    const [keys, records] = await Promise.all([
      this.run("readonly", (store) => request(store.getAllKeys(IDBKeyRange.bound("p:", "p:\uffff")))),
      this.records(),
    ]);
    const named = new Set(records.map((r) => r.tab));
    const tabs = new Set(keys.map((k) => String(k).split(":")[1]));
    return [...tabs].filter((t) => !named.has(t));
  }

  remove(tab: string): Promise<void> {
    return this.run("readwrite", (store) => {
      store.delete(recordKey(tab));
      store.delete(tabRange(tab));
    });
  }

  // The pieces a record names, in order, a few at a time (the largest drawing is hundreds of
  // megabytes): each portion is handed on before the next is read.
  async read(record: Record_, portion: (kind: KindName, bytes: Uint8Array) => void,
             progress: (done: number) => void): Promise<void> {
    const PER_READ = 200;
    let count = 0;
    for (const kind of KINDS) {
      const versions = record.pieces[kind];
      for (let from = 0; from < versions.length; from += PER_READ) {
        const keys = versions.slice(from, from + PER_READ).map((v, j) => pieceKey(record.tab, kind, from + j, v));
        const parts = await this.run("readonly", (store) =>
          Promise.all(keys.map((k) => request(store.get(k)))));
        for (const part of parts) {
          if (!(part instanceof Uint8Array)) throw new StorageFailure("other", new Error("a piece is missing"));
          portion(kind, part);
          progress(count += part.length);
        }
      }
    }
  }
}
