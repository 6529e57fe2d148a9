// The page's kept copy of the drawing, in pieces: the file's two header lines, then the bytes
// of 500 actions at a time, all written by files/ as a saved file holds them. Concatenated,
// the pieces are exactly the file's bytes. A piece gets a new version only when an action in
// it changed, so a step makes only the last piece new, and the page stores only the pieces
// whose version it has not stored yet.
//
// Only a fingerprint of each piece is held here, never its bytes or a copy of its actions:
// the largest list (4,000,000 actions) would otherwise be held three times over, and the
// module's memory would not hold it. A piece's bytes are written when the page asks for them.

#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/tform1.h"
#include "files/drawing_file.h"

namespace trelvo::web {
TForm1& the_form();
}

namespace {

using trelvo::handling;
using trelvo::Liste;

constexpr std::size_t kPiece = 500;

struct Piece {
    std::uint64_t fingerprint = 0;
    std::size_t count = 0;
    std::uint32_t version = 0;
};

struct Kept {
    std::int32_t model = -1, afstand = -1, midt_x = 0, midt_y = 0;
    std::vector<Piece> pieces;  // [0] the header
};

Kept kept[2];
std::uint32_t versions = 0;
// The bytes of the piece asked for last.
std::string scratch;

Kept& of(int kind) { return kept[kind == 1 ? 0 : 1]; }
const Liste& list_of(int kind)
{
    const trelvo::State& s = trelvo::web::the_form().state();
    return kind == 1 ? s.billede : s.optagelse;
}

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

// Down to the bits of every field, so that equal fingerprints mean equal bytes in the file
// (as far as a 64-bit fingerprint can tell).
std::uint64_t fingerprint(const Liste& list, std::size_t from, std::size_t to)
{
    std::uint64_t h = to - from;
    for (std::size_t i = from; i < to; ++i) {
        const handling& a = list[i];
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

}  // namespace

extern "C" {

// Brings the versions of the picture's (kind 1) or the recording's (kind 2) pieces up to date.
// Answers 0: the pieces are whole at once (the page may still write them in portions). The
// budget is kept for the page's sake; fingerprints cost little enough to take all at once.
EMSCRIPTEN_KEEPALIVE int trelvo_kept_update(int kind, int /*budget*/)
{
    const trelvo::State& s = trelvo::web::the_form().state();
    const Liste& list = list_of(kind);
    Kept& k = of(kind);
    const bool header_changed = k.model != s.model || k.afstand != s.afstand || k.midt_x != s.midt_x ||
                                k.midt_y != s.midt_y || k.pieces.empty();
    if (header_changed) {
        k.model = s.model;
        k.afstand = s.afstand;
        k.midt_x = s.midt_x;
        k.midt_y = s.midt_y;
        // Every action's bytes are relative to the centre: all pieces are new.
        k.pieces.assign(1, Piece{});
        k.pieces[0].version = ++versions;
        k.pieces[0].fingerprint = mix(mix(mix(mix(0, static_cast<std::uint32_t>(s.model)),
                                              static_cast<std::uint32_t>(s.afstand)),
                                          static_cast<std::uint32_t>(s.midt_x)),
                                      static_cast<std::uint32_t>(s.midt_y));
    }
    const std::size_t count = 1 + (list.size() + kPiece - 1) / kPiece;
    k.pieces.resize(count);
    for (std::size_t p = 1; p < count; ++p) {
        const std::size_t from = (p - 1) * kPiece, to = std::min(list.size(), from + kPiece);
        const std::uint64_t f = fingerprint(list, from, to);
        Piece& piece = k.pieces[p];
        // Undone and done again, a piece keeps its version: the page need not store it anew.
        if (piece.version != 0 && piece.fingerprint == f && piece.count == to - from) continue;
        piece.fingerprint = f;
        piece.count = to - from;
        piece.version = ++versions;
    }
    return 0;
}

// How many pieces the kind has (the header included), after an update.
EMSCRIPTEN_KEEPALIVE int trelvo_kept_pieces(int kind) { return static_cast<int>(of(kind).pieces.size()); }

// A number that changes whenever the piece's bytes change.
EMSCRIPTEN_KEEPALIVE std::uint32_t trelvo_kept_version(int kind, int piece)
{
    return of(kind).pieces[static_cast<std::size_t>(piece)].version;
}

// Half (0 the low, 1 the high) of a fingerprint of the whole list's bytes, after an update.
// Unlike the versions, which only promise to change with the bytes, equal lists give equal
// fingerprints: a step taken back is the file saved before it again, however often the page
// looked in between.
EMSCRIPTEN_KEEPALIVE std::uint32_t trelvo_kept_fingerprint(int kind, int half)
{
    std::uint64_t h = 0;
    for (const Piece& piece : of(kind).pieces) h = mix(h, piece.fingerprint);
    return static_cast<std::uint32_t>(half == 0 ? h : h >> 32);
}

// How many actions the list holds (the page tells the pupil the size of a kept drawing).
EMSCRIPTEN_KEEPALIVE int trelvo_kept_actions(int kind) { return static_cast<int>(list_of(kind).size()); }

// The piece's bytes as files/ writes them, valid until the next call; the list must be as it
// was at the last update.
EMSCRIPTEN_KEEPALIVE const char* trelvo_kept_piece(int kind, int piece)
{
    const Kept& k = of(kind);
    const Liste& list = list_of(kind);
    scratch.clear();
    if (piece == 0) {
        trelvo::files::gem_liste(scratch, k.model, k.afstand, k.midt_x, k.midt_y, Liste{});
        return scratch.data();
    }
    const std::size_t from = static_cast<std::size_t>(piece - 1) * kPiece;
    const std::size_t to = std::min(list.size(), from + kPiece);
    if (from >= to) return scratch.data();
    const Liste part(list.begin() + static_cast<std::ptrdiff_t>(from), list.begin() + static_cast<std::ptrdiff_t>(to));
    trelvo::files::gem_liste(scratch, k.model, k.afstand, k.midt_x, k.midt_y, part);
    // Without the two header lines the writer puts first.
    std::size_t header = 0;
    for (int line = 0; line < 2; ++line) header = scratch.find('\n', header) + 1;
    scratch.erase(0, header);
    return scratch.data();
}

// The size of the piece asked for last.
EMSCRIPTEN_KEEPALIVE int trelvo_kept_piece_size(int, int) { return static_cast<int>(scratch.size()); }

}  // extern "C"
