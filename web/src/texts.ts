// The interface texts come from ./trv_menu.txt beside the page, read once at the start,
// as the desktop reads the file in its start folder. The core reads and applies them; the
// page only hands it the bytes.

export async function fetchTexts(): Promise<Uint8Array | null> {
  try {
    const response = await fetch(new URL("trv_menu.txt", document.baseURI), { cache: "no-cache" });
    if (!response.ok) return null;
    return new Uint8Array(await response.arrayBuffer());
  } catch {
    // Without a network the page speaks Danish, as the desktop does without the file.
    return null;
  }
}

// Line 32 of the file names the language; only "engelsk" makes the window English, and the
// boxes' standard buttons follow. A line ends at CR, and Ctrl-Z ends the file, as the core
// reads it; line 32 itself is plain ASCII in every file that can say "engelsk".
export function isEnglish(bytes: Uint8Array | null): boolean {
  if (!bytes) return false;
  let line = 0;
  let start = 0;
  for (let i = 0; i <= bytes.length; i++) {
    const end = i === bytes.length || bytes[i] === 13 || bytes[i] === 26;
    if (!end) continue;
    if (line === 31) {
      return new TextDecoder("latin1").decode(bytes.subarray(start, i)) === "engelsk";
    }
    if (i === bytes.length || bytes[i] === 26) return false;
    line++;
    start = i + 1 < bytes.length && bytes[i + 1] === 10 ? i + 2 : i + 1;
    if (start > i + 1) i++;
  }
  return false;
}
