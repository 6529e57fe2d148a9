#pragma once
// Saving never destroys and never oversteps.
//
// The new bytes are written in full to a file without a name (O_TMPFILE; else an exclusive
// temporary name) in the folder of the real target, links followed, flushed to the disk, given
// the old file's permission bits, owner and group, and only then put in place by a rename: a
// crash at any moment leaves the old file or the new one whole, and the link a pupil saved
// through stays a link.
//
// A file the user may not write is refused and stays as it was. Where the old file cannot be
// replaced without changing it in ways the user could not (its owner or group, its other hard
// links) or where the folder takes no new file, the file is rewritten in place, but only once
// the whole new content is ready and room for it is reserved on the disk.
//
// A name that is not a regular file or a new name (a folder, a device, a pipe), or whose last
// part holds "*" or "?" (a dialog's filter, never a file), is refused.

#include <functional>
#include <ostream>
#include <string>
#include <system_error>

namespace trelvo::files {

// Writes the file at sti with what skriv puts on the stream; skriv returns false when it
// could not produce everything. Empty on success, otherwise the reason (see file_reason.h).
std::error_code gem_sikkert(const std::string& sti, const std::function<bool(std::ostream&)>& skriv);

// True when the last part of the name holds "*" or "?".
bool er_filter(const std::string& sti);

}  // namespace trelvo::files
