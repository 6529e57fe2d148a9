// What the file pickers share: the desktop's filters as the browser's picker types, which
// kind a name belongs to, and the real files the pupil last loaded or saved of each kind.

export interface FileChoice {
  titel: string;
  filter: string;
  filterIndeks: number;
  filnavn: string;
  standardEndelse: string;
}

export type Kind = "picture" | "recording";

// The File System Access API's pickers, where the browser has them (not in every DOM library).
declare global {
  interface FilePickerType { description?: string; accept: Record<string, string[]> }
  interface OpenFilePickerOptions {
    id?: string; types?: FilePickerType[]; excludeAcceptAllOption?: boolean; multiple?: boolean;
    startIn?: FileSystemHandle;
  }
  interface SaveFilePickerOptions {
    id?: string; types?: FilePickerType[]; excludeAcceptAllOption?: boolean;
    suggestedName?: string; startIn?: FileSystemHandle;
  }
  interface Window {
    showOpenFilePicker?(options?: OpenFilePickerOptions): Promise<FileSystemFileHandle[]>;
    showSaveFilePicker?(options?: SaveFilePickerOptions): Promise<FileSystemFileHandle>;
  }
  interface FileSystemFileHandle {
    createWritable(): Promise<{ write(data: BlobPart): Promise<void>; close(): Promise<void> }>;
  }
}

export function pickersAvailable(): boolean {
  return typeof window.showSaveFilePicker === "function" && typeof window.showOpenFilePicker === "function";
}

// "tb1" or ".op2" and the like: the kind of file that extension belongs to.
export function kindOfExtension(ext: string): Kind | null {
  const e = ext.replace(/^\./, "");
  if (/^tb/.test(e)) return "picture";
  if (/^op/.test(e)) return "recording";
  return null;
}

// Each "*.tb*" of the desktop's filters becomes the three extensions it can match, because a
// picker's type takes whole extensions only.
function extensions(pattern: string): string[] {
  return pattern.split(";").flatMap((p) => {
    const ext = p.trim().replace(/^\*/, "");
    return ext.endsWith("*") ? ["1", "2", "3"].map((d) => ext.slice(0, -1) + d) : [ext];
  }).filter((e) => /^\.[A-Za-z0-9]+$/.test(e));
}

// "Name|*.ext|Name|*.ext" as picker types, the chosen entry (counted from 1) first, since a
// picker opens with its first type chosen.
export function filterTypes(filter: string, index: number): FilePickerType[] {
  const parts = filter.split("|");
  const types: FilePickerType[] = [];
  for (let i = 0; i + 1 < parts.length; i += 2) {
    const accept = extensions(parts[i + 1]);
    if (accept.length > 0) {
      types.push({ description: parts[i].trim() || accept.join(", "),
                   accept: { "application/octet-stream": accept } });
    }
  }
  const chosen = index - 1;
  if (chosen > 0 && chosen < types.length) types.unshift(...types.splice(chosen, 1));
  return types;
}

export class Handles {
  private readonly last = new Map<Kind, FileSystemFileHandle>();
  get(kind: Kind): FileSystemFileHandle | undefined { return this.last.get(kind); }
  set(kind: Kind, handle: FileSystemFileHandle): void { this.last.set(kind, handle); }
}
