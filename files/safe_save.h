#pragma once
// Saving never destroys: the new bytes go to a temporary file in the same folder, which is
// flushed to the disk and only then renamed over the old name. A failure at any point leaves
// the old file as it was and no temporary file behind.

#include <functional>
#include <ostream>
#include <string>
#include <system_error>

namespace trelvo::files {

// Writes the file at sti with what skriv puts on the stream; skriv returns false when it
// could not produce everything. Empty on success, otherwise the reason.
std::error_code gem_sikkert(const std::string& sti, const std::function<bool(std::ostream&)>& skriv);

}  // namespace trelvo::files
