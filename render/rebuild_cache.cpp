#include "render/rebuild_cache.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "render/gitter.h"
#include "render/redraw.h"
#include "turtle/moves.h"

namespace trelvo {

namespace {

// Lists of one program never need more: the picture, the recording, and one more for a
// rebuild onto another canvas (the loader's screen, a print frame).
constexpr std::size_t kMaxTracks = 3;
// Actions replayed between two reports of a long replay.
constexpr std::size_t kPerReport = 4096;

// std::bit_cast is not in every C++ library this program is built with.
std::uint64_t bits(double v)
{
    static_assert(sizeof(double) == sizeof(std::uint64_t));
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Every field, doubles by their bits, so that -0.0 and 0.0 or two NaNs count as different
// when they are; each word is mixed in by a rotate and an odd multiply, and the final
// avalanche spreads any changed bit over the whole print.
std::uint64_t fingerprint(const handling& h)
{
    const std::uint64_t words[] = {
        std::uint64_t{h.art} | std::uint64_t{h.streg} << 8 | std::uint64_t{static_cast<std::uint32_t>(h.bredde)} << 16,
        h.farve,
        bits(h.x1),
        bits(h.y1),
        bits(h.x2),
        bits(h.y2),
        bits(h.retning_foer),
        bits(h.retning_efter),
    };
    std::uint64_t acc = 0x27D4EB2F165667C5ull;
    for (const std::uint64_t w : words) acc = std::rotl(acc ^ w, 29) * 0x9E3779B97F4A7C15ull;
    acc ^= acc >> 33;
    acc *= 0xFF51AFD7ED558CCDull;
    acc ^= acc >> 33;
    acc *= 0xC4CEB9FE1A85EC53ull;
    acc ^= acc >> 33;
    return acc;
}

std::size_t common_prefix(const std::vector<std::uint64_t>& seen, const Liste& liste)
{
    const std::size_t n = std::min(seen.size(), liste.size());
    std::size_t i = 0;
    while (i < n && seen[i] == fingerprint(liste[i])) ++i;
    return i;
}

// Work of replaying one action, in about pixels written: a step the pixels of its line
// (clipped lines cost at most about a canvas's width and height), a fill three times what it
// coloured, since it also reads the rows above and below every run it writes.
std::uint64_t action_cost(const handling& h, std::size_t filled, const raster::Canvas& canvas)
{
    switch (h.art) {
    case trin: {
        if (!h.streg) return 4;
        const std::int64_t dx = std::int64_t{raster::nearest(h.x2)} - raster::nearest(h.x1);
        const std::int64_t dy = std::int64_t{raster::nearest(h.y2)} - raster::nearest(h.y1);
        const std::int64_t span = std::min<std::int64_t>(std::abs(dx) + std::abs(dy),
                                                         std::int64_t{canvas.width()} + canvas.height());
        const std::int64_t pen = std::clamp(h.bredde, 1, raster::kMaxPenWidth);
        return 16 + static_cast<std::uint64_t>(span * pen);
    }
    case fyld: return 64 + 3 * std::uint64_t{filled};
    default: return 1;
    }
}

std::uint64_t area(const raster::Canvas& c)
{
    return static_cast<std::uint64_t>(c.width()) * static_cast<std::uint64_t>(c.height());
}

// While recording, a rebuild leaves the turtle at the end of the recording (gentegn sets
// it after every action; only the last setting shows).
void follow_turtle(State& s, const Liste& liste)
{
    if (!s.optager || liste.empty()) return;
    const handling& h = liste.back();
    s.pos_x = h.x2;
    s.pos_y = h.y2;
    s.retning = h.retning_efter;
}

}  // namespace

void rebuild_plain(State& s, const Liste& liste, raster::Canvas& canvas, int frame_width,
                   int frame_height, bool cursor)
{
    blank(canvas, frame_width, frame_height);
    gentegn(s, liste, canvas);
    if (cursor) tegn_markoer(s, canvas);
}

void RebuildCache::rebuild(State& s, const Liste& liste, raster::Canvas& canvas, int frame_width,
                           int frame_height, bool cursor, std::size_t laengde, LongWork* arbejde)
{
    const std::size_t n = std::min(laengde, liste.size());
    // A frame smaller than the canvas leaves pixels outside it as they were, and a fill over
    // black can run out into them: the result then depends on the canvas's past, which no
    // checkpoint stands for.
    if (frame_width < canvas.width() || frame_height < canvas.height()) {
        result_ = {};
        if (n == liste.size()) {
            rebuild_plain(s, liste, canvas, frame_width, frame_height, cursor);
        } else {
            const Liste del(liste.begin(), liste.begin() + static_cast<std::ptrdiff_t>(n));
            rebuild_plain(s, del, canvas, frame_width, frame_height, cursor);
        }
        return;
    }

    const Key key{s.model,      s.afstand,    s.midt_x,          s.midt_y,
                  s.tegne_bredde, s.tegne_hoejde, canvas.width(), canvas.height(),
                  frame_width,  frame_height, canvas.pen.mode};
    Track& t = track_for(&liste, key);
    const std::size_t total = liste.size();
    const std::size_t common = common_prefix(t.seen, liste);
    // The list as seen before, or the start of it (an undo); else changed or grown.
    const bool unchanged = common == total;

    if (n == total) {
        follow_turtle(s, liste);
    } else if (s.optager && n > 0) {
        const handling& h = liste[n - 1];
        s.pos_x = h.x2;
        s.pos_y = h.y2;
        s.retning = h.retning_efter;
    }
    if (unchanged && result_still_there(t, s, canvas, n, cursor)) return;

    if (!unchanged) {
        // Checkpoints past the first changed action show a picture the list no longer makes.
        while (!t.points.empty() && t.points.back().length > common) drop(t, t.points.size() - 1);
        t.seen.resize(common);
        // Growing the prints one action at a time would now and then move all of them within
        // one frame; room for twice the list makes that as rare as the list doubling.
        if (t.seen.capacity() < total) t.seen.reserve(2 * total);
        for (std::size_t i = common; i < total; ++i) {
            // A loaded picture of millions of actions takes a good part of a second here alone.
            if (arbejde && i != common && (i - common) % kPerReport == 0) (void)arbejde->go_on(0, 1);
            t.seen.push_back(fingerprint(liste[i]));
        }
    }

    // The last checkpoint at or before the length asked for.
    const auto after = std::upper_bound(t.points.begin(), t.points.end(), n,
                                        [](std::size_t len, const Checkpoint& cp) { return len < cp.length; });
    const Checkpoint* before = after != t.points.begin() ? &*std::prev(after) : nullptr;
    const std::uint64_t blank_cost = area(canvas) / 4;
    std::size_t from = 0;
    std::uint64_t cost = 0;
    std::uint64_t since = 0;
    if (can_go_on(t, canvas, n, common, before)) {
        // The canvas holds an earlier picture of this list, and no checkpoint lies between
        // it and the one asked for: drawing on from it touches only the pixels the actions
        // between touch, so the screen and the page copy only those. The cursor, drawn by
        // inverting, goes away when drawn again.
        const Result& r = result_;
        if (r.cursor) {
            State da;
            da.pos_x = r.pos_x;
            da.pos_y = r.pos_y;
            da.retning = r.retning;
            da.markoer_stoerrelse = r.markoer_stoerrelse;
            da.optager = r.optager;
            tegn_markoer(da, canvas);
        }
        r.under_cursor.put(canvas);
        from = r.length;
        cost = r.cost;
        since = cost - (before ? before->cost : blank_cost);
    } else if (before) {
        // The key holds the canvas's size, so the packed pixels always fit.
        before->pixels.unpack(canvas);
        before->tools.put(canvas);
        from = before->length;
        cost = before->cost;
    } else {
        blank(canvas, frame_width, frame_height);
        gitter(s, canvas);
        cost = blank_cost;
    }

    const std::uint64_t step = step_for(canvas);
    for (std::size_t i = from; i < n; ++i) {
        // A half-replayed canvas is worth nothing, so the answer does not stop the replay.
        if (arbejde && i != from && (i - from) % kPerReport == 0) (void)arbejde->go_on(i - from, n - from);
        const handling& h = liste[i];
        const std::size_t filled = tegn_handling(h, canvas);
        canvas.pen.width = s.stregbredde;
        const std::uint64_t c = action_cost(h, filled, canvas);
        cost += c;
        since += c;
        if (since < step) continue;
        take_checkpoint(t, i + 1, cost, canvas);
        since = 0;
    }
    canvas.pen.width = s.stregbredde;
    const Tools under_cursor = Tools::of(canvas);
    if (cursor) tegn_markoer(s, canvas);

    remember_result(t, s, canvas, n, cost, cursor, under_cursor);
}

void RebuildCache::opfrisk(State& s, const Liste& liste, raster::Canvas& bitmap, raster::Canvas& skaerm,
                           std::size_t laengde, LongWork* arbejde)
{
    opfrisk_bitmap(s, liste, bitmap, laengde, arbejde);
    // A screen untouched since it was given this very bitmap shows it but for what the bitmap
    // has had drawn since, which alone is copied: the page then sends only that to the
    // browser. Nothing else takes the bitmap's changes.
    const raster::Rect changed = bitmap.take_changed();
    const bool same = shown_.screen == &skaerm && shown_.bitmap == &bitmap && shown_.screen_stamp == skaerm.stamp();
    if (same && shown_.bitmap_stamp == bitmap.stamp()) return;
    const raster::Rect r = same ? changed : raster::Rect{0, 0, skaerm.width(), skaerm.height()};
    skaerm.copy_from(bitmap, r.x, r.y, r.width, r.height, r.x, r.y);
    shown_ = {&skaerm, &bitmap, skaerm.stamp(), bitmap.stamp()};
}

void RebuildCache::opfrisk_bitmap(State& s, const Liste& liste, raster::Canvas& bitmap, std::size_t laengde,
                                  LongWork* arbejde)
{
    rebuild(s, liste, bitmap, bitmap.width(), bitmap.height(), true, laengde, arbejde);
}

// Packing a checkpoint reads the whole canvas and unpacking writes it; replaying half a
// canvas of work between checkpoints costs about as much, so neither the rebuild that
// takes them nor the one that starts from one pays much more than the other.
std::uint64_t RebuildCache::step_for(const raster::Canvas& canvas) const
{
    return step_ != 0 ? step_ : std::max<std::uint64_t>(4096, area(canvas) / 2);
}

std::size_t RebuildCache::checkpoint_count() const
{
    std::size_t n = 0;
    for (const Track& t : tracks_) n += t.points.size();
    return n;
}

std::size_t RebuildCache::checkpoint_bytes() const { return bytes_; }

void RebuildCache::clear()
{
    tracks_.clear();
    bytes_ = 0;
    result_ = {};
    shown_ = {};
}

RebuildCache::Track& RebuildCache::track_for(const Liste* list, const Key& key)
{
    ++clock_;
    for (Track& t : tracks_)
        if (t.list == list && t.key == key) {
            t.last_use = clock_;
            return t;
        }
    // Tracks of other keys are kept, not dropped: going back to coarse after fine, or
    // stopping a recording, finds its checkpoints still good (the list check says so).
    Track* slot = nullptr;
    if (tracks_.size() < kMaxTracks) {
        slot = &tracks_.emplace_back();
    } else {
        slot = &*std::min_element(tracks_.begin(), tracks_.end(),
                                  [](const Track& a, const Track& b) { return a.last_use < b.last_use; });
        while (!slot->points.empty()) drop(*slot, slot->points.size() - 1);
        *slot = Track{};
    }
    slot->id = next_id_++;
    slot->list = list;
    slot->key = key;
    slot->last_use = clock_;
    return *slot;
}

void RebuildCache::take_checkpoint(Track& t, std::size_t length, std::uint64_t cost,
                                   const raster::Canvas& canvas)
{
    // Kept in order of length: checkpoints past the end of the list (for redo) may lie after it.
    const auto at = std::upper_bound(t.points.begin(), t.points.end(), length,
                                     [](std::size_t len, const Checkpoint& p) { return len < p.length; });
    if (at != t.points.begin() && std::prev(at)->length == length) return;
    Checkpoint cp{length, cost, raster::PackedPixels(canvas), Tools::of(canvas)};
    bytes_ += cp.pixels.bytes();
    t.points.insert(at, std::move(cp));
    keep_within_limit(t);
}

void RebuildCache::drop(Track& t, std::size_t k)
{
    bytes_ -= t.points[k].pixels.bytes();
    t.points.erase(t.points.begin() + static_cast<std::ptrdiff_t>(k));
}

// Over the memory limit, the least recently used other lists give up their checkpoints
// first. Then this list gives up the one whose neighbours lie closest together in work, so
// that the checkpoints stay evenly spread over the whole list and the longest replay grows
// as little as it can; the newest goes last, since the next undo or paint lands by it.
void RebuildCache::keep_within_limit(Track& t)
{
    while (bytes_ > byte_limit_) {
        Track* victim = nullptr;
        for (Track& o : tracks_)
            if (&o != &t && !o.points.empty() && (!victim || o.last_use < victim->last_use)) victim = &o;
        if (victim) {
            drop(*victim, 0);
            continue;
        }
        if (t.points.empty()) break;
        std::size_t best = 0;
        std::uint64_t best_gap = ~std::uint64_t{0};
        for (std::size_t k = 0; k + 1 < t.points.size(); ++k) {
            const std::uint64_t before = k > 0 ? t.points[k - 1].cost : 0;
            const std::uint64_t gap = t.points[k + 1].cost - before;
            if (gap < best_gap) {
                best_gap = gap;
                best = k;
            }
        }
        drop(t, best);
    }
}

bool RebuildCache::result_still_there(const Track& t, const State& s, const raster::Canvas& canvas,
                                      std::size_t length, bool cursor) const
{
    const Result& r = result_;
    if (r.canvas != &canvas || r.track != t.id || r.length != length || r.cursor != cursor) return false;
    if (cursor) {
        // Everything the cursor is drawn from.
        if (bits(r.pos_x) != bits(s.pos_x) || bits(r.pos_y) != bits(s.pos_y) || bits(r.retning) != bits(s.retning) ||
            r.markoer_stoerrelse != s.markoer_stoerrelse || r.stregfarve != s.stregfarve ||
            r.optager != s.optager)
            return false;
    }
    if (r.stregbredde != s.stregbredde) return false;
    const Tools& o = r.tools;
    if (o.pen.colour != canvas.pen.colour || o.pen.width != canvas.pen.width || o.pen.mode != canvas.pen.mode ||
        o.brush.colour != canvas.brush.colour || o.brush.style != canvas.brush.style ||
        o.cur_x != canvas.current_x() || o.cur_y != canvas.current_y())
        return false;
    // Someone may have drawn on the canvas since; its stamp tells.
    return r.stamp == canvas.stamp();
}

bool RebuildCache::can_go_on(const Track& t, const raster::Canvas& canvas, std::size_t length,
                             std::size_t common, const Checkpoint* before) const
{
    const Result& r = result_;
    // Its actions still the list's first ones, nothing drawn on it since, and no checkpoint
    // nearer to what is asked for.
    return r.canvas == &canvas && r.track == t.id && r.stamp == canvas.stamp() && r.length <= length &&
           r.length <= common && (before == nullptr || before->length <= r.length);
}

void RebuildCache::remember_result(const Track& t, const State& s, const raster::Canvas& canvas,
                                   std::size_t length, std::uint64_t cost, bool cursor, const Tools& under_cursor)
{
    Result& r = result_;
    r.canvas = &canvas;
    r.track = t.id;
    r.length = length;
    r.cost = cost;
    r.cursor = cursor;
    r.pos_x = s.pos_x;
    r.pos_y = s.pos_y;
    r.retning = s.retning;
    r.markoer_stoerrelse = s.markoer_stoerrelse;
    r.stregbredde = s.stregbredde;
    r.stregfarve = s.stregfarve;
    r.optager = s.optager;
    r.under_cursor = under_cursor;
    r.tools = Tools::of(canvas);
    r.stamp = canvas.stamp();
}

}  // namespace trelvo
