#pragma once
// A 64-bit fingerprint of a stretch of a list, down to the bits of every field, so that equal
// fingerprints mean equal bytes in the file (as far as 64 bits can tell). Work counts as saved
// when its list's fingerprint is the one it had when saved or loaded; the page's kept copy
// tells its changed pieces by it.

#include <cstddef>
#include <cstdint>

#include "turtle/handling.h"

namespace trelvo {

std::uint64_t list_fingerprint(const Liste& list, std::size_t from, std::size_t to);

}  // namespace trelvo
