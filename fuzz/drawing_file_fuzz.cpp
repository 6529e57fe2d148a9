// Feeds arbitrary bytes to the drawing-file reader. Besides the sanitizers it checks that
// reading through a stream in small pieces agrees with reading from memory, and that a file
// it accepted, once written again, reads back to the very same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "files/drawing_file.h"

namespace {

using trelvo::files::Hentet;

void fail(const char* what)
{
    std::fprintf(stderr, "drawing_file_fuzz: %s\n", what);
    std::abort();
}

bool same(const Hentet& a, const Hentet& b)
{
    if (a.ok() != b.ok()) {
        return false;
    }
    if (!a.ok()) {
        return a.fejl().linje == b.fejl().linje && a.fejl().art == b.fejl().art;
    }
    return a.fil().model == b.fil().model && a.fil().afstand == b.fil().afstand &&
           a.fil().liste == b.fil().liste;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The centre is 0 so that a point read is exactly the value in the file.
    const Hentet whole = trelvo::files::hent_liste(std::string_view(bytes), 0, 0);

    std::istringstream in(bytes);
    const Hentet streamed = trelvo::files::hent_liste(in, 0, 0, 1 + size % 13);
    if (!same(whole, streamed)) {
        fail("reading in pieces differs from reading in memory");
    }
    if (!whole.ok()) {
        return 0;
    }

    std::string again;
    trelvo::files::gem_liste(again, whole.fil().model, whole.fil().afstand, 0, 0, whole.fil().liste);
    const Hentet reread = trelvo::files::hent_liste(std::string_view(again), 0, 0);
    if (!reread.ok()) {
        fail("a file written from an accepted one is refused");
    }
    std::string third;
    trelvo::files::gem_liste(third, reread.fil().model, reread.fil().afstand, 0, 0, reread.fil().liste);
    if (third != again) {
        fail("writing what was read back changes the bytes");
    }
    return 0;
}
