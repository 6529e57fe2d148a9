#include "app/genvejstaster.h"

#include <cstddef>
#include <set>

namespace trelvo {

namespace {

struct Tegn {
    char32_t kode;
    std::size_t start;  // byte offset in the caption
};

// Code points of valid UTF-8; any other byte stands for itself, so nothing is lost.
std::vector<Tegn> tegn(const std::string& t)
{
    std::vector<Tegn> ud;
    for (std::size_t i = 0; i < t.size();) {
        const auto b = static_cast<unsigned char>(t[i]);
        std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t k = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        bool gyldig = n != 0 && i + n <= t.size();
        for (std::size_t j = 1; gyldig && j < n; ++j) {
            const auto f = static_cast<unsigned char>(t[i + j]);
            if ((f & 0xC0) != 0x80) gyldig = false;
            k = (k << 6) | (f & 0x3F);
        }
        if (!gyldig) {
            n = 1;
            k = b;
        }
        ud.push_back({k, i});
        i += n;
    }
    return ud;
}

bool bogstav(char32_t k)
{
    if ((k >= 'a' && k <= 'z') || (k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9')) return true;
    // Latin-1 letters (æ, ø, å and their kin), not the multiplication and division signs.
    return k >= 0xC0 && k <= 0x24F && k != 0xD7 && k != 0xF7;
}

char32_t lille(char32_t k)
{
    if (k >= 'A' && k <= 'Z') return k + 32;
    if (k >= 0xC0 && k <= 0xDE && k != 0xD7) return k + 32;
    return k;
}

// The letter after a single '&', or 0 when the caption has no mark.
char32_t markeret(const std::vector<Tegn>& t)
{
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].kode != '&') continue;
        if (t[i + 1].kode == '&') {
            ++i;
            continue;
        }
        return lille(t[i + 1].kode);
    }
    return 0;
}

}  // namespace

std::vector<std::string> med_genvejstaster(const std::vector<std::string>& tekster)
{
    std::vector<std::string> ud = tekster;
    std::set<char32_t> taget;
    std::vector<bool> har(tekster.size(), false);
    for (std::size_t i = 0; i < tekster.size(); ++i) {
        if (const char32_t k = markeret(tegn(tekster[i]))) {
            taget.insert(k);
            har[i] = true;
        }
    }
    for (std::size_t i = 0; i < tekster.size(); ++i) {
        if (har[i]) continue;
        const std::vector<Tegn> t = tegn(tekster[i]);
        // A "&&" in the caption is one plain '&' and takes no letter.
        auto fri = [&](std::size_t j) {
            return bogstav(t[j].kode) && !taget.count(lille(t[j].kode));
        };
        std::size_t valgt = t.size();
        for (std::size_t j = 0; j < t.size() && valgt == t.size(); ++j) {
            const bool ordstart = j == 0 || !bogstav(t[j - 1].kode);
            if (ordstart && fri(j)) valgt = j;
        }
        for (std::size_t j = 0; j < t.size() && valgt == t.size(); ++j)
            if (fri(j)) valgt = j;
        if (valgt == t.size()) continue;
        taget.insert(lille(t[valgt].kode));
        ud[i].insert(t[valgt].start, 1, '&');
    }
    return ud;
}

}  // namespace trelvo
