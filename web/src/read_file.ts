// A picked file's bytes go straight into the core's file system, a chunk at a time: the
// largest picture is hundreds of megabytes, which must not be held twice.

import type { TrelvoModule } from "./core";

// The pupil stopped the reading.
export class Stopped extends Error {}

// read is told each chunk's length as it arrives and answers false to stop. A file that
// changes on disk while it is read is not the file the pupil picked: an error.
export async function readInto(FS: TrelvoModule["FS"], path: string, file: File,
                               read: (bytes: number) => boolean): Promise<void> {
  const stream = FS.open(path, "w");
  let reader: ReadableStreamDefaultReader<Uint8Array> | null = null;
  let at = 0;
  let whole = false;
  try {
    FS.ftruncate(stream.fd, file.size);
    reader = file.stream().getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (at + value.length > file.size) throw new Error("the file grew while it was read");
      FS.write(stream, value, 0, value.length, at);
      at += value.length;
      if (!read(value.length)) throw new Stopped();
    }
    if (at !== file.size) throw new Error("the file shrank while it was read");
    whole = true;
  } finally {
    FS.close(stream);
    if (!whole) void reader?.cancel().catch(() => undefined);
  }
}
