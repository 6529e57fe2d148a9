/*
 * Folds a stretch of a list into one 64-bit value: the stretch length seeds it, then each action's
 * fields are mixed in turn, doubles by their exact bit patterns, so both the order of actions and
 * the order of fields change the result.
 */
#include "app/list_fingerprint.h"

#include <cstring>

namespace trelvo {

namespace {

std::uint64_t mix(std::uint64_t h, std::uint64_t v)
{
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}

std::uint64_t bits(double d)
{
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

}  // namespace

std::uint64_t list_fingerprint(const Liste& list, std::size_t from, std::size_t to)
{
    std::uint64_t h = to - from;
    for (std::size_t i = from; i < to; ++i) {
        const handling& a = list[i];
        // Packs art, farve and streg into one word, shifted by 0, 8 and 40 bits.
        h = mix(h, a.art | std::uint64_t{a.farve} << 8 | std::uint64_t{a.streg} << 40);
        h = mix(h, static_cast<std::uint32_t>(a.bredde));
        h = mix(h, bits(a.x1));
        h = mix(h, bits(a.y1));
        h = mix(h, bits(a.x2));
        h = mix(h, bits(a.y2));
        h = mix(h, bits(a.retning_foer));
        h = mix(h, bits(a.retning_efter));
    }
    return h;
}

}  // namespace trelvo
