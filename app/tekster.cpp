#include "app/tekster.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "files/bounded_read.h"

namespace trelvo {

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kFilSlut = '\x1A';  // Ctrl-Z: old DOS editors end their files with it

constexpr std::string_view kErstatning = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kEngelskTitel = "Trelvo      ver 2.04      Hallumsen";

// Length of the UTF-8 sequence that starts s[i], or 0 when it is not a well-formed one
// (overlong forms, surrogates and code points past U+10FFFF all count as malformed, so
// whatever we hand on is something the toolkit will take without a fuss).
std::size_t utf8_laengde(std::string_view s, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return 1;

    std::size_t n = 0;
    unsigned char min1 = 0x80, max1 = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        if (b0 == 0xE0) min1 = 0xA0;
        if (b0 == 0xED) max1 = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        if (b0 == 0xF0) min1 = 0x90;
        if (b0 == 0xF4) max1 = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < min1 || byte(i + 1) > max1) return 0;
    for (std::size_t k = 2; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    return n;
}

bool er_utf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8_laengde(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Keeps every well-formed sequence and puts U+FFFD for each byte that is not part of one.
std::string udbedret_utf8(std::string_view s)
{
    std::string ud;
    ud.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8_laengde(s, i);
        if (n == 0) {
            ud += kErstatning;
            ++i;
        } else {
            ud.append(s.substr(i, n));
            i += n;
        }
    }
    return ud;
}

// Windows-1252's bytes 0x80 to 0x9F as code points; 0 for the five it leaves undefined.
// From 0xA0 on the code page is Latin-1, so a byte is its own code point. Our own table
// rather than iconv: the C library's conversion brings every code page it knows, which made
// up a third of the page's WebAssembly module, and a system may lack the module for it.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void tilfoej_utf8(std::string& ud, char32_t c)
{
    if (c < 0x80) {
        ud += static_cast<char>(c);
    } else if (c < 0x800) {
        ud += static_cast<char>(0xC0 | (c >> 6));
        ud += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        ud += static_cast<char>(0xE0 | (c >> 12));
        ud += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        ud += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A teacher's file with one of the five undefined bytes must still show every other letter,
// so each of them becomes U+FFFD.
std::string fra_windows1252(std::string_view s)
{
    std::string ud;
    ud.reserve(s.size() * 2);
    for (const char tegn : s) {
        const auto b = static_cast<unsigned char>(tegn);
        const char32_t c = b >= 0x80 && b < 0xA0 ? kWindows1252[b - 0x80] : b;
        if (c == 0) {
            ud += kErstatning;
        } else {
            tilfoej_utf8(ud, c);
        }
    }
    return ud;
}

// Forty lines of a few dozen characters: a file of more than this is no file of texts, and a
// pipe or a device by the name would block the start or never end.
constexpr std::uint64_t kStoersteTekstfil = std::uint64_t{1} << 20;

// Reads only as far as the table can use: through the 40th line end or a Ctrl-Z.
// False when the file is not a regular file of a sensible size, or a read fails.
bool laes_fil(const std::string& sti, std::string& indhold)
{
    files::LaestFil fil;
    if (fil.aabn(sti, kStoersteTekstfil)) return false;
    std::istream& ind = fil.stroem();

    indhold.clear();
    int linjer = 0;
    char buf[4096];
    for (;;) {
        ind.read(buf, sizeof buf);
        const auto n = static_cast<std::size_t>(ind.gcount());
        for (std::size_t i = 0; i < n; ++i) {
            if (buf[i] == kFilSlut) {
                indhold.append(buf, i);
                return true;
            }
            if (buf[i] == kCR && ++linjer == kAntalTekster) {
                indhold.append(buf, i + 1);
                return true;
            }
        }
        indhold.append(buf, n);
        if (n < sizeof buf) return !ind.bad();
    }
}

}  // namespace

void standard_text(State& s)
{
    s.tekster[8] = "Kvadratgitter(90)";
    s.tekster[9] = "Kvadratgitter(45)";
    s.tekster[10] = "Isometrisk gitter";
    s.tekster[24] = "\xD8nsker du at skifte gitter? (eventuel billede og optagelse vil blive slettet)";
    s.tekster[25] = "\xD8nsker du at slette billedet?";
    s.tekster[26] = "\xD8nsker du at afslutte programmet Trelvo?";
    s.tekster[27] = "Hent optagelse";
    s.tekster[28] = "Gem optagelse";
    s.tekster[29] = "Hent billede";
    s.tekster[30] = "Gem billede";
    s.tekster[31] = "dansk";
    s.tekster[32] = "Kan ikke opdatere billedet";
    s.tekster[33] = "B\xE5ndoptagelsen kan ikke afspilles i den \xF8nskede retning";
    s.tekster[34] = "Skriv dit navn";
    s.tekster[35] = "Fil type !";
    s.tekster[36] = "Billedet er lavet i";
    s.tekster[37] = "og kan ikke benyttes i";
    s.tekster_utf8 = false;
}

void laes_tekster(State& s, std::string_view fil)
{
    // What follows a Ctrl-Z is not text.
    if (const auto slut = fil.find(kFilSlut); slut != std::string_view::npos) {
        fil = fil.substr(0, slut);
    }

    std::size_t pos = 0;
    for (auto& tekst : s.tekster) {
        if (pos >= fil.size()) {
            tekst.clear();
            continue;
        }
        const std::size_t cr = fil.find(kCR, pos);
        const std::size_t linje_slut = cr == std::string_view::npos ? fil.size() : cr;
        tekst.assign(fil.substr(pos, linje_slut - pos));
        pos = linje_slut;
        if (pos < fil.size()) ++pos;
        // Only an LF right after the CR belongs to the line end; elsewhere it is text.
        if (pos < fil.size() && fil[pos] == kLF) ++pos;
    }

    // Lines past the 40th are never read, so they have no say in how the texts are shown.
    s.tekster_utf8 = er_utf8(fil.substr(0, pos));
}

bool hent_text(State& s, Port& port, const std::string& sti)
{
    std::string indhold;
    if (!laes_fil(sti, indhold)) {
        standard_text(s);
        return false;
    }
    laes_tekster(s, indhold);
    opbyg_text(s, port);
    return true;
}

void opbyg_text(const State& s, Port& port)
{
    port.saet_tekst(Control::Rediger1, tekst(s, 39));
    port.saet_tekst(Control::Kopierbilledetilklippebord1, tekst(s, 38));

    if (s.tekster[31] == "engelsk") {
        port.saet_tekst(Control::Form1, std::string(kEngelskTitel));
    }

    static constexpr Control kMenupunkter[] = {
        Control::Filer1,          Control::Gem1,         Control::Gemoptagelse1,
        Control::Hentbillede1,    Control::Gembillede1,  Control::Udskrivbillede1,
        Control::Afslut1,         Control::Model1,       Control::Kvadratgitter90grader1,
        Control::Kvadratgitter45grader1, Control::Isometriskgitter1,
    };
    int i = 0;
    for (const Control c : kMenupunkter) {
        port.saet_tekst(c, tekst(s, i++));
    }

    port.saet_punkt(Control::RadioGroup3, 0, tekst(s, 12));
    port.saet_punkt(Control::RadioGroup3, 1, tekst(s, 13));
    port.saet_punkt(Control::RadioGroup2, 0, tekst(s, 14));
    port.saet_punkt(Control::RadioGroup2, 1, tekst(s, 15));
    port.saet_tekst(Control::Label1, tekst(s, 16));
    port.saet_tekst(Control::Label2, tekst(s, 17));
    port.saet_punkt(Control::RadioGroup1, 0, tekst(s, 18));
    port.saet_punkt(Control::RadioGroup1, 1, tekst(s, 19));
    port.saet_tekst(Control::Label3, tekst(s, 20));
    port.saet_tekst(Control::SpeedButton6, tekst(s, 21));
    port.saet_tekst(Control::Button1, tekst(s, 22));
    port.saet_tekst(Control::Button2, tekst(s, 23));
}

std::string tekst(const State& s, int index)
{
    assert(index >= 0 && index < kAntalTekster);
    if (index < 0 || index >= kAntalTekster) return {};
    return som_utf8(s, s.tekster[static_cast<std::size_t>(index)]);
}

std::string som_gyldig_utf8(std::string_view bytes)
{
    return er_utf8(bytes) ? std::string(bytes) : udbedret_utf8(bytes);
}

std::string som_utf8(const State& s, const std::string& bytes)
{
    if (s.tekster_utf8) {
        // The table is valid UTF-8, but a caller may have joined in bytes of its own.
        return er_utf8(bytes) ? bytes : udbedret_utf8(bytes);
    }
    return fra_windows1252(bytes);
}

}  // namespace trelvo
