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
// The newest checkpoints of a list are where the next undos land; thinning spares them.
constexpr std::size_t kKeptNewest = 2;
// Checkpoints kept among those at about the same distance from the end of the list.
constexpr int kPerDistance = 2;
constexpr std::size_t kMaxSpare = 2;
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

// Work of replaying one action, in about pixels touched: a fill costs what it coloured, a
// step the pixels of its line (clipped lines cost at most about a canvas's width and height).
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
    case fyld: return 64 + filled;
    default: return 1;
    }
}

std::uint64_t area(const raster::Canvas& c)
{
    return static_cast<std::uint64_t>(c.width()) * static_cast<std::uint64_t>(c.height());
}

std::size_t canvas_bytes(const raster::Canvas& c) { return c.pixels().capacity() * sizeof(raster::Colour); }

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
        while (!t.points.empty() && t.points.back().length > common) {
            if (spare_.size() < kMaxSpare) spare_.push_back(std::move(t.points.back().canvas));
            t.points.pop_back();
        }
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
    std::size_t from = 0;
    std::uint64_t cost = 0;
    if (after != t.points.begin()) {
        const Checkpoint& cp = *std::prev(after);
        canvas = cp.canvas;
        from = cp.length;
        cost = cp.cost;
    } else {
        blank(canvas, frame_width, frame_height);
        gitter(s, canvas);
        cost = area(canvas) / 4;
    }

    const std::uint64_t step = step_for(canvas);
    std::uint64_t since = 0;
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
        // Far from the end, checkpoints are only worth their copy when the work since the
        // last one is as much as what is left, so a long replay keeps one per halving and
        // a loaded picture of a million actions no more than a dozen; near the end (where
        // undo goes) every dear stretch gets one.
        const std::uint64_t done = i + 1;
        const std::uint64_t left = (n - done) * (cost / done);
        if (since >= left) {
            take_checkpoint(t, done, cost, canvas);
            since = 0;
        }
    }
    canvas.pen.width = s.stregbredde;
    if (cursor) tegn_markoer(s, canvas);

    thin(t, n, cost, step);
    remember_result(t, s, canvas, n, cursor);
}

void RebuildCache::opfrisk(State& s, const Liste& liste, raster::Canvas& bitmap, raster::Canvas& skaerm,
                           std::size_t laengde, LongWork* arbejde)
{
    opfrisk_bitmap(s, liste, bitmap, laengde, arbejde);
    // A screen untouched since it was given this very bitmap already shows it.
    if (shown_.screen == &skaerm && shown_.screen_stamp == skaerm.stamp() && shown_.bitmap_stamp == bitmap.stamp())
        return;
    skaerm.copy_from(bitmap, 0, 0, skaerm.width(), skaerm.height(), 0, 0);
    shown_ = {&skaerm, skaerm.stamp(), bitmap.stamp()};
}

void RebuildCache::opfrisk_bitmap(State& s, const Liste& liste, raster::Canvas& bitmap, std::size_t laengde,
                                  LongWork* arbejde)
{
    rebuild(s, liste, bitmap, bitmap.width(), bitmap.height(), true, laengde, arbejde);
}

// Replaying this much work between checkpoints is cheap next to copying one in.
std::uint64_t RebuildCache::step_for(const raster::Canvas& canvas) const
{
    return step_ != 0 ? step_ : std::max<std::uint64_t>(4096, area(canvas) / 8);
}

std::size_t RebuildCache::checkpoint_count() const
{
    std::size_t n = 0;
    for (const Track& t : tracks_) n += t.points.size();
    return n;
}

std::size_t RebuildCache::checkpoint_bytes() const
{
    std::size_t bytes = 0;
    for (const Track& t : tracks_)
        for (const Checkpoint& cp : t.points) bytes += canvas_bytes(cp.canvas);
    for (const raster::Canvas& c : spare_) bytes += canvas_bytes(c);
    return bytes;
}

void RebuildCache::clear()
{
    tracks_.clear();
    spare_.clear();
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
        for (Checkpoint& cp : slot->points)
            if (spare_.size() < kMaxSpare) spare_.push_back(std::move(cp.canvas));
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
    Checkpoint cp{length, cost, {}};
    // A canvas of a dropped checkpoint already has its pages; copying into it is a plain
    // memory copy instead of an allocation that faults in every page.
    if (!spare_.empty()) {
        cp.canvas = std::move(spare_.back());
        spare_.pop_back();
    }
    cp.canvas = canvas;
    // Kept in order of length: checkpoints past the end of the list (for redo) may lie after it.
    const auto at = std::upper_bound(t.points.begin(), t.points.end(), length,
                                     [](std::size_t len, const Checkpoint& p) { return len < p.length; });
    if (at != t.points.begin() && std::prev(at)->length == length) return;
    t.points.insert(at, std::move(cp));
    // Thinned as they come, so one long replay never holds more than its share.
    if (checkpoint_bytes() > byte_limit_) thin(t, length, cost, step_for(canvas));
}

void RebuildCache::thin(Track& t, std::size_t end, std::uint64_t end_cost, std::uint64_t step)
{
    auto drop = [this](std::vector<Checkpoint>& points, std::size_t k) {
        if (spare_.size() < kMaxSpare) spare_.push_back(std::move(points[k].canvas));
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(k));
    };

    // Dense near the end, sparser further back: at most kPerDistance checkpoints between
    // each doubling of the work that lies between them and the end.
    // Those past the end are the redo's, and left to the memory limit.
    const std::size_t upto = static_cast<std::size_t>(
        std::upper_bound(t.points.begin(), t.points.end(), end,
                         [](std::size_t len, const Checkpoint& p) { return len < p.length; }) -
        t.points.begin());
    if (upto > kKeptNewest) {
        int in_bucket[65] = {};
        for (std::size_t k = upto - kKeptNewest; k-- > 0;) {
            const std::uint64_t far = (end_cost - std::min(end_cost, t.points[k].cost)) / step;
            const int bucket = std::bit_width(far);
            if (++in_bucket[bucket] > kPerDistance) drop(t.points, k);
        }
    }

    // Over the memory limit: the least recently used other lists give up theirs first,
    // then this list its oldest ones; the newest one goes last.
    while (checkpoint_bytes() > byte_limit_) {
        if (!spare_.empty()) {
            spare_.pop_back();
            continue;
        }
        Track* victim = nullptr;
        for (Track& o : tracks_)
            if (&o != &t && !o.points.empty() && (!victim || o.last_use < victim->last_use)) victim = &o;
        if (victim) {
            drop(victim->points, 0);
        } else if (!t.points.empty()) {
            drop(t.points, 0);
        } else {
            break;
        }
    }
}

bool RebuildCache::result_still_there(const Track& t, const State& s, const raster::Canvas& canvas,
                                      std::size_t length, bool cursor) const
{
    const Result& r = result_;
    if (r.canvas != &canvas || r.track != t.id || r.length != length || r.cursor != cursor) return false;
    if (cursor) {
        // Everything the cursor is drawn from.
        if (r.turtle[0] != bits(s.pos_x) ||
            r.turtle[1] != bits(s.pos_y) ||
            r.turtle[2] != bits(s.retning) ||
            r.markoer_stoerrelse != s.markoer_stoerrelse || r.stregfarve != s.stregfarve ||
            r.optager != s.optager)
            return false;
    }
    if (r.stregbredde != s.stregbredde) return false;
    if (r.pen.colour != canvas.pen.colour || r.pen.width != canvas.pen.width || r.pen.mode != canvas.pen.mode ||
        r.brush.colour != canvas.brush.colour || r.brush.style != canvas.brush.style ||
        r.cur_x != canvas.current_x() || r.cur_y != canvas.current_y())
        return false;
    // Someone may have drawn on the canvas since; its stamp tells.
    return r.stamp == canvas.stamp();
}

void RebuildCache::remember_result(const Track& t, const State& s, const raster::Canvas& canvas,
                                   std::size_t length, bool cursor)
{
    Result& r = result_;
    r.canvas = &canvas;
    r.track = t.id;
    r.length = length;
    r.cursor = cursor;
    r.turtle[0] = bits(s.pos_x);
    r.turtle[1] = bits(s.pos_y);
    r.turtle[2] = bits(s.retning);
    r.markoer_stoerrelse = s.markoer_stoerrelse;
    r.stregbredde = s.stregbredde;
    r.stregfarve = s.stregfarve;
    r.optager = s.optager;
    r.pen = canvas.pen;
    r.brush = canvas.brush;
    r.cur_x = canvas.current_x();
    r.cur_y = canvas.current_y();
    r.stamp = canvas.stamp();
}

}  // namespace trelvo
