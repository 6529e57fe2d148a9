// Feeds arbitrary bytes to the interface-text reader as the contents of trv_menu.txt.
// Besides the sanitizers it checks that the table always holds its forty entries with no CR
// inside one, that every text reaches the toolkit as valid UTF-8 (whatever the bytes were),
// and that reading the file from disk gives the same table as reading it from memory.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/quiet_port.h"
#include "app/tekster.h"

namespace {

using trelvo::Control;

void fail(const char* what)
{
    std::fprintf(stderr, "tekster_fuzz: %s\n", what);
    std::abort();
}

// Well-formed UTF-8 only: no overlong forms, no surrogates, nothing past U+10FFFF.
bool valid_utf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
        const unsigned char c = b(i);
        std::size_t n = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) n = 1;
        else if (c == 0xE0) n = 2, lo = 0xA0;
        else if (c == 0xED) n = 2, hi = 0x9F;
        else if (c >= 0xE1 && c <= 0xEF) n = 2;
        else if (c == 0xF0) n = 3, lo = 0x90;
        else if (c == 0xF4) n = 3, hi = 0x8F;
        else if (c >= 0xF1 && c <= 0xF3) n = 3;
        else return false;
        if (i + n >= s.size()) return false;
        if (b(i + 1) < lo || b(i + 1) > hi) return false;
        for (std::size_t k = 2; k <= n; ++k) {
            if ((b(i + k) & 0xC0) != 0x80) return false;
        }
        i += n + 1;
    }
    return true;
}

// Takes every caption the texts put into the window and checks it on the way.
class CheckingPort : public trelvo::QuietPort {
public:
    bool sporg(const std::string& t) override { check(t); return false; }
    void meddel(const std::string& t) override { check(t); }
    void saet_tekst(Control, const std::string& t) override { check(t); }
    void saet_punkt(Control, int, const std::string& t) override { check(t); }

private:
    static void check(const std::string& t)
    {
        if (!valid_utf8(t)) fail("a caption is not valid UTF-8");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    trelvo::State s;
    trelvo::laes_tekster(s, bytes);
    for (int i = 0; i < trelvo::kAntalTekster; ++i) {
        if (s.tekster[static_cast<std::size_t>(i)].find('\r') != std::string::npos)
            fail("an entry holds a CR");
        if (!valid_utf8(trelvo::tekst(s, i))) fail("an entry is not valid UTF-8 for the toolkit");
    }

    // The same bytes as a file on disk: the reader stops at the 40th line end or a Ctrl-Z, and
    // must not lose or add anything the table uses. Reading it puts every caption into the
    // port, which checks each one.
    static const std::string path = "/tmp/trelvo_tekster_fuzz_" + std::to_string(getpid()) + ".txt";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        std::fclose(f);
        if (written) {
            trelvo::State from_file;
            CheckingPort file_port;
            if (!trelvo::hent_text(from_file, file_port, path)) fail("a written file was not read");
            if (from_file.tekster != s.tekster || from_file.tekster_utf8 != s.tekster_utf8)
                fail("reading the file differs from reading the bytes");
        }
    }
    return 0;
}
