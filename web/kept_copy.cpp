// The page's kept copy of the drawing, in pieces: the file's two header lines, then the bytes
// of 500 actions at a time, all written by files/ as a saved file holds them. Concatenated,
// the pieces are exactly the file's bytes. A piece is written again only when an action in it
// changed, so a step makes only the last piece new, and the page stores only the pieces whose
// version changed. The work goes in small portions, so a step never waits long for it.

#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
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
    Liste actions;  // as last written
    std::string bytes;
    std::uint32_t version = 0;
};

struct Kept {
    std::int32_t model = -1, afstand = -1, midt_x = 0, midt_y = 0;
    std::vector<Piece> pieces;  // [0] the header
};

Kept kept[2];
std::uint32_t versions = 0;

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Equal down to the bits, so that a piece is reused only where its bytes would be the same.
bool same(const handling& a, const handling& b)
{
    return a.art == b.art && a.farve == b.farve && a.bredde == b.bredde && a.streg == b.streg &&
           same_bits(a.x1, b.x1) && same_bits(a.y1, b.y1) && same_bits(a.x2, b.x2) &&
           same_bits(a.y2, b.y2) && same_bits(a.retning_foer, b.retning_foer) &&
           same_bits(a.retning_efter, b.retning_efter);
}

bool same(const Liste& kept_actions, const Liste& list, std::size_t from, std::size_t to)
{
    if (kept_actions.size() != to - from) return false;
    for (std::size_t i = from; i < to; ++i) {
        if (!same(kept_actions[i - from], list[i])) return false;
    }
    return true;
}

// The bytes files/ writes for these actions, without the header lines it writes first.
std::string action_bytes(const Kept& k, const Liste& part)
{
    std::string out;
    trelvo::files::gem_liste(out, k.model, k.afstand, k.midt_x, k.midt_y, part);
    std::size_t header = 0;
    for (int line = 0; line < 2; ++line) header = out.find('\n', header) + 1;
    return out.substr(header);
}

}  // namespace

extern "C" {

// Brings the pieces of the picture (kind 1) or the recording (kind 2) up to date, writing at
// most `budget` pieces anew; answers how many are still out of date (0: the copy is whole).
EMSCRIPTEN_KEEPALIVE int trelvo_kept_update(int kind, int budget)
{
    const trelvo::State& s = trelvo::web::the_form().state();
    const Liste& list = kind == 1 ? s.billede : s.optagelse;
    Kept& k = kept[kind == 1 ? 0 : 1];
    if (k.model != s.model || k.afstand != s.afstand || k.midt_x != s.midt_x || k.midt_y != s.midt_y ||
        k.pieces.empty()) {
        k.model = s.model;
        k.afstand = s.afstand;
        k.midt_x = s.midt_x;
        k.midt_y = s.midt_y;
        k.pieces.assign(1, Piece{});
        trelvo::files::gem_liste(k.pieces[0].bytes, k.model, k.afstand, k.midt_x, k.midt_y, Liste{});
        k.pieces[0].version = ++versions;
    }
    const std::size_t count = 1 + (list.size() + kPiece - 1) / kPiece;
    if (k.pieces.size() > count) k.pieces.resize(count);
    int stale = 0;
    for (std::size_t p = 1; p < count; ++p) {
        const std::size_t from = (p - 1) * kPiece, to = std::min(list.size(), from + kPiece);
        if (p < k.pieces.size() && same(k.pieces[p].actions, list, from, to)) continue;
        if (budget <= 0) {
            ++stale;
            continue;
        }
        --budget;
        if (p >= k.pieces.size()) k.pieces.resize(p + 1);
        Piece& piece = k.pieces[p];
        piece.actions.assign(list.begin() + static_cast<std::ptrdiff_t>(from),
                             list.begin() + static_cast<std::ptrdiff_t>(to));
        std::string bytes = action_bytes(k, piece.actions);
        // Undone and done again, a piece keeps its version: the page need not store it anew,
        // and the work is as saved as it was.
        if (bytes != piece.bytes || piece.version == 0) {
            piece.bytes = std::move(bytes);
            piece.version = ++versions;
        }
    }
    // Pieces not yet written stay out of the count until they are.
    return stale;
}

// How many pieces the kind has (the header included), after an update that answered 0.
EMSCRIPTEN_KEEPALIVE int trelvo_kept_pieces(int kind) { return static_cast<int>(kept[kind == 1 ? 0 : 1].pieces.size()); }

// A number that changes whenever the piece's bytes change.
EMSCRIPTEN_KEEPALIVE std::uint32_t trelvo_kept_version(int kind, int piece)
{
    return kept[kind == 1 ? 0 : 1].pieces[static_cast<std::size_t>(piece)].version;
}

EMSCRIPTEN_KEEPALIVE const char* trelvo_kept_piece(int kind, int piece)
{
    return kept[kind == 1 ? 0 : 1].pieces[static_cast<std::size_t>(piece)].bytes.data();
}

EMSCRIPTEN_KEEPALIVE int trelvo_kept_piece_size(int kind, int piece)
{
    return static_cast<int>(kept[kind == 1 ? 0 : 1].pieces[static_cast<std::size_t>(piece)].bytes.size());
}

}  // extern "C"
