#pragma once
// Rebuilding the picture without replaying the whole list each time.
//
// A rebuild replays every action, flood fills included, so on a busy picture it costs
// far more than one frame. The cache keeps checkpoints: the rebuilt canvas after chosen
// prefixes of a list, packed as runs of one colour (a drawing is mostly large areas of
// one colour, so a checkpoint of a full-HD area is some tens of kilobytes, not 7 MB).
// They are cheap enough to take one after every stretch of work worth a few
// milliseconds along the whole list, so any prefix (undo, redo, any step of the replay)
// is at most one such stretch from a checkpoint. A rebuild starts from the last
// checkpoint whose prefix is still the start of the list and replays only the rest.
//
// The cache trusts no caller to tell it what changed. Each rebuild compares the list,
// action by action, with a 64-bit fingerprint of each action it last saw (a full copy
// would cost a loaded picture of a million actions another 64 MB), and the drawing state
// and canvas with what the checkpoints were taken under; anything that differs makes the
// checkpoints after it unusable. A changed action passes for the old one only if its
// fingerprint happens to be the same, about one chance in 2^64. So a new call site needs nothing but to call rebuild or opfrisk.
// The result is always the same, pixel for pixel and turtle for turtle, as the plain
// rebuild (rebuild_plain, opfrisk of render/redraw.h), which stays as the reference.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/canvas.h"
#include "raster/packed_pixels.h"
#include "turtle/long_work.h"
#include "turtle/state.h"

namespace trelvo {

// The plain rebuild onto any canvas: white with a one-pixel black frame of frame_width
// by frame_height, gentegn of the list, and the cursor when asked. Pixels outside the
// frame keep what the canvas held.
void rebuild_plain(State& s, const Liste& liste, raster::Canvas& canvas, int frame_width,
                   int frame_height, bool cursor);

class RebuildCache {
public:
    // Room for thousands of packed checkpoints of a maximised full-HD drawing area (and
    // for 27 unpackable ones, the worst a canvas can pack to).
    static constexpr std::size_t kDefaultByteLimit = std::size_t{192} << 20;

    // step: the work (in about pixels touched) between two checkpoints, which is the most
    // a rebuild replays while the memory limit is not reached; 0 takes half the canvas's
    // area, at least 4096. Tests pass a small one to have many checkpoints on small
    // canvases.
    explicit RebuildCache(std::size_t byte_limit = kDefaultByteLimit, std::uint64_t step = 0)
        : byte_limit_(byte_limit), step_(step) {}

    // The same as rebuild_plain, usually from a checkpoint. Every rebuild of the program
    // goes through here: paint, undo, fineness, the recorder, loading, print, copy.
    // laengde: only the list's first that many actions (the whole list when it is longer);
    // the rest still counts as the list, so the replay of a picture and redo after undo
    // find the checkpoints taken further on. arbejde, when given, is told how far the
    // replay has come now and then; a replay is never left half done.
    void rebuild(State& s, const Liste& liste, raster::Canvas& canvas, int frame_width,
                 int frame_height, bool cursor, std::size_t laengde = static_cast<std::size_t>(-1),
                 LongWork* arbejde = nullptr);

    // The same as opfrisk: the list rebuilt into bitmap with the cursor and copied to the
    // screen canvas at its current size.
    void opfrisk(State& s, const Liste& liste, raster::Canvas& bitmap, raster::Canvas& skaerm,
                 std::size_t laengde = static_cast<std::size_t>(-1), LongWork* arbejde = nullptr);

    // Steps 1 to 3 of opfrisk: bitmap rebuilt with the cursor, the screen untouched (the
    // copy to the clipboard).
    void opfrisk_bitmap(State& s, const Liste& liste, raster::Canvas& bitmap,
                        std::size_t laengde = static_cast<std::size_t>(-1), LongWork* arbejde = nullptr);

    std::size_t checkpoint_count() const;
    std::size_t checkpoint_bytes() const;
    void clear();

private:
    // Everything besides the list that decides the rebuilt pixels.
    struct Key {
        std::int32_t model, afstand, midt_x, midt_y, tegne_bredde, tegne_hoejde;
        int width, height, frame_width, frame_height;
        raster::PenMode pen_mode;
        friend bool operator==(const Key&, const Key&) = default;
    };

    // What the actions leave on a canvas besides its pixels, which a rebuild that starts
    // part way hands back with them.
    struct Tools {
        raster::Pen pen;
        raster::Brush brush;
        int cur_x = 0, cur_y = 0;
        static Tools of(const raster::Canvas& c) { return {c.pen, c.brush, c.current_x(), c.current_y()}; }
        void put(raster::Canvas& c) const
        {
            c.pen = pen;
            c.brush = brush;
            c.move_to(cur_x, cur_y);
        }
    };

    // The canvas after a prefix.
    struct Checkpoint {
        std::size_t length;   // actions replayed into it
        std::uint64_t cost;   // work of replaying them from the blank lattice
        raster::PackedPixels pixels;
        Tools tools;
    };

    // The checkpoints of one list under one key, and the list as last seen. After an undo
    // the list is shorter than what was seen: the prints and checkpoints past its end are
    // kept, for redo, until the list grows by something else.
    struct Track {
        std::uint64_t id = 0;
        const Liste* list = nullptr;
        Key key{};
        std::vector<std::uint64_t> seen;  // a fingerprint of each action
        std::vector<Checkpoint> points;  // by length, ascending
        std::uint64_t last_use = 0;
    };

    // What the canvas last handed out holds, so that asking again for the same picture
    // costs a comparison instead of a replay, and asking for a later one of the same list
    // (the next step of the replay, redo) only draws what lies between.
    struct Result {
        const raster::Canvas* canvas = nullptr;
        std::uint64_t track = 0;
        std::size_t length = 0;
        std::uint64_t cost = 0;  // of the actions drawn, as a checkpoint counts it
        bool cursor = false;
        double pos_x = 0, pos_y = 0, retning = 0;
        std::int32_t markoer_stoerrelse = 0, stregbredde = 0;
        raster::Colour stregfarve = 0;
        bool optager = false;
        Tools under_cursor;  // before the cursor was drawn
        Tools tools;         // as handed out
        std::uint64_t stamp = 0;
    };

    // The screen last given a bitmap, and the stamps of both just after.
    struct Shown {
        const raster::Canvas* screen = nullptr;
        const raster::Canvas* bitmap = nullptr;
        std::uint64_t screen_stamp = 0, bitmap_stamp = 0;
    };

    Track& track_for(const Liste* list, const Key& key);
    void take_checkpoint(Track& t, std::size_t length, std::uint64_t cost, const raster::Canvas& canvas);
    void drop(Track& t, std::size_t k);
    void keep_within_limit(Track& t);
    bool result_still_there(const Track& t, const State& s, const raster::Canvas& canvas,
                            std::size_t length, bool cursor) const;
    bool can_go_on(const Track& t, const raster::Canvas& canvas, std::size_t length, std::size_t common,
                   const Checkpoint* before) const;
    void remember_result(const Track& t, const State& s, const raster::Canvas& canvas, std::size_t length,
                         std::uint64_t cost, bool cursor, const Tools& under_cursor);

    std::uint64_t step_for(const raster::Canvas& canvas) const;

    std::size_t byte_limit_;
    std::uint64_t step_;
    std::vector<Track> tracks_;
    std::size_t bytes_ = 0;  // of every track's checkpoints
    std::uint64_t clock_ = 0;
    std::uint64_t next_id_ = 1;
    Result result_;
    Shown shown_;
};

}  // namespace trelvo
