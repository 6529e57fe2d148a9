// Live drawing and rebuilding must agree pixel for pixel: a fill replayed from the list
// depends on every pixel around it, so any difference would grow with each later fill.
// And the rebuild cache must never be told apart from the plain rebuild: after every step
// of a session, a rebuild through it equals a plain one in every pixel and in the turtle.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "files/drawing_file.h"
#include "raster/canvas.h"
#include "render/clicks.h"
#include "render/rebuild_cache.h"
#include "render/gitter.h"
#include "render/redraw.h"
#include "render/spil.h"
#include "turtle/moves.h"
#include "turtle/state.h"
#include "turtle/undo.h"

namespace trelvo {
namespace {

enum class Op {
    Frem, Bak, Hdrej, Vdrej, Hop, Fyld, Ups, Kravl, Farve, Fyldfarve, Bredde, Finhed, Optag, Stop, Spil, Slet,
    Model, Rens, Gem, Hent, Stoerre, Gentag,
};

struct Handling {
    Op op;
    int x = 0, y = 0;  // the click, or the choice for the pickers
};

constexpr raster::Colour kFarver[] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x808080, 0x00FFFF};

struct Session {
    int model, afstand, stregbredde, bredde, hoejde;
    std::vector<Handling> handlinger;
};

// Small canvases, so a small step and a small memory limit give the cache many
// checkpoints to take, use and drop.
constexpr std::size_t kCacheBytes = 5 * 200 * 160 * sizeof(raster::Colour);
constexpr std::uint64_t kCacheStep = 48;
// Room for only a few packed checkpoints: the cache gives one up for nearly every one it
// takes, from this list and the others, and must still rebuild exactly.
constexpr std::size_t kTightCacheBytes = 3 * 1024;

struct Vindue {
    State s;
    raster::Canvas bitmap;
    raster::Canvas skaerm;
    RebuildCache cache{kCacheBytes, kCacheStep};
    std::string gemt;  // a picture file saved earlier in the session

    void opfrisk(const Liste& liste) { cache.opfrisk(s, liste, bitmap, skaerm); }

    explicit Vindue(const Session& se)
    {
        aktiver(s, bitmap, se.bredde, se.hoejde);
        s.model = se.model;
        s.afstand = se.afstand;
        s.stregbredde = se.stregbredde;
        skaerm = raster::Canvas(se.bredde, se.hoejde);
        opfrisk(aktiv_liste(s));  // the first paint
    }

    void udfoer(const Handling& h)
    {
        switch (h.op) {
        case Op::Frem: frem(s, skaerm); break;
        case Op::Bak: bak(s, skaerm); break;
        case Op::Hdrej: hdrej(s, skaerm); break;
        case Op::Vdrej: vdrej(s, skaerm); break;
        case Op::Hop: PaintBox1MouseUp(s, skaerm, MouseButton::Left, h.x, h.y); break;
        case Op::Fyld: PaintBox1MouseUp(s, skaerm, MouseButton::Right, h.x, h.y); break;
        case Op::Ups:
            fortryd(s);
            opfrisk(aktiv_liste(s));
            break;
        case Op::Gentag:
            if (gentag(s)) opfrisk(aktiv_liste(s));
            break;
        case Op::Kravl: vaelg_kravl(s, h.x); break;
        case Op::Farve: s.stregfarve = kFarver[h.x]; break;
        case Op::Fyldfarve: s.fyldfarve = kFarver[h.x]; break;
        case Op::Bredde: s.stregbredde = s.stregbredde == 1 ? 3 : 1; break;
        case Op::Finhed:
            if (s.optager) break;  // the choice is disabled while recording
            vaelg_finhed(s, h.x);
            glem_gentag(s);
            opfrisk(s.billede);
            break;
        case Op::Optag:
            // What the recorder's start does to the drawing: the turtle saved, the
            // recording drawn from the centre heading up.
            if (s.optager) break;
            s.gemt_x = s.pos_x;
            s.gemt_y = s.pos_y;
            s.gemt_retning = s.retning;
            s.optager = true;
            nulstil(s);
            opfrisk(s.optagelse);
            break;
        case Op::Stop:
            if (!s.optager) break;
            s.optager = false;
            s.pos_x = s.gemt_x;
            s.pos_y = s.gemt_y;
            s.retning = s.gemt_retning;
            opfrisk(s.billede);
            break;
        // The menu commands below are disabled while recording.
        case Op::Model:
            if (s.optager) break;
            s.model = h.x;
            nulstil(s);
            ryd_skaerm(s, skaerm);
            slet_liste(s.billede);
            slet_liste(s.optagelse);
            glem_gentag(s);
            break;
        case Op::Rens:
            if (s.optager) break;
            nulstil(s);
            ryd_skaerm(s, skaerm);
            slet_liste(s.billede);
            glem(s.gentag_billede);
            break;
        case Op::Gem: gemt = files::gem_liste(s, s.billede); break;
        case Op::Hent: {
            if (s.optager || gemt.empty()) break;
            auto hentet = files::hent_liste(gemt, s.midt_x, s.midt_y);
            if (!hentet.ok()) break;
            files::IndlaestFil fil = std::move(hentet).fil();
            s.model = fil.model;
            s.afstand = fil.afstand;
            s.billede = std::move(fil.liste);
            glem_gentag(s);
            nulstil(s);
            // The loader draws straight on the screen, framed at the screen's size.
            cache.rebuild(s, s.billede, skaerm, skaerm.width(), skaerm.height(), true);
            break;
        }
        case Op::Spil:
            // The play button: disabled while recording, refused at a diagonal heading on
            // the 45° lattice.
            if (s.optager) break;
            tegn_markoer(s, skaerm);
            if (kan_afspilles(s) && !s.optagelse.empty()) spil(s, skaerm);
            tegn_markoer(s, skaerm);
            break;
        case Op::Slet:
            slet_liste(s.optagelse);
            glem(s.gentag_optagelse);
            if (!s.optager) break;
            nulstil(s);
            ryd_skaerm(s, skaerm);
            break;
        case Op::Stoerre:
            // The drawing area grows; the bitmap grows with it and the area is painted.
            skaerm.resize(skaerm.width() + h.x, skaerm.height() + h.y);
            bitmap.resize(std::max(bitmap.width(), skaerm.width()), std::max(bitmap.height(), skaerm.height()));
            opfrisk(aktiv_liste(s));
            break;
        }
    }
};

// A second cache rebuilding after every step, as a paint after every action would, onto a
// canvas that someone else draws on now and then; each result against the plain rebuild.
struct Proeve {
    RebuildCache cache;
    State s;  // the same object each step, so the cache sees one list change as it goes
    raster::Canvas canvas;
    raster::Canvas skaerm;
    int trin = 0;

    explicit Proeve(std::size_t bytes) : cache(bytes, kCacheStep) {}

    std::string efter(const Vindue& v)
    {
        ++trin;
        const int b = v.bitmap.width();
        const int h = v.bitmap.height();
        if (canvas.width() != b || canvas.height() != h) {
            canvas = raster::Canvas(b, h, 0x0F0F0F);
            skaerm = raster::Canvas(b, h, 0x0F0F0F);
        }
        if (trin % 7 == 0) canvas.set_pixel(trin % b, trin % h, 0x00ABCD);
        if (trin % 5 == 0) skaerm.set_pixel(trin % b, trin % h, 0x00DCBA);

        s = v.s;
        cache.opfrisk(s, aktiv_liste(s), canvas, skaerm);
        // Asked again with nothing changed, it must still answer the same.
        if (trin % 3 == 0) cache.opfrisk(s, aktiv_liste(s), canvas, skaerm);

        State ps = v.s;
        raster::Canvas plain(b, h, 0x123456);
        rebuild_plain(ps, aktiv_liste(ps), plain, b, h, true);

        std::ostringstream ud;
        if (skaerm.pixels() != plain.pixels()) ud << "the screen does not show the bitmap ";
        for (int y = 0; y < h && ud.tellp() == 0 && canvas.pixels() != plain.pixels(); ++y)
            for (int x = 0; x < b; ++x)
                if (canvas.get_pixel(x, y) != plain.get_pixel(x, y)) {
                    ud << "cached pixel " << x << "," << y << " " << std::hex << canvas.get_pixel(x, y)
                       << " plain " << plain.get_pixel(x, y) << std::dec;
                    break;
                }
        if (s.pos_x != ps.pos_x || s.pos_y != ps.pos_y || s.retning != ps.retning)
            ud << " cached turtle differs";

        // Now and then a part of the list from its start, as the replay asks for it, through
        // the same cache and canvas as the whole list.
        const Liste& l = aktiv_liste(v.s);
        if (trin % 2 == 0 && ud.tellp() == 0) {
            const std::size_t laengde = static_cast<std::size_t>(trin * 7919) % (l.size() + 1);
            State del = v.s;
            cache.opfrisk(del, l, canvas, skaerm, laengde);
            State pd = v.s;
            const Liste forrest(l.begin(), l.begin() + static_cast<std::ptrdiff_t>(laengde));
            rebuild_plain(pd, forrest, plain, b, h, true);
            if (canvas.pixels() != plain.pixels() || skaerm.pixels() != plain.pixels())
                ud << "the first " << laengde << " of " << l.size() << " actions differ";
        }
        if (ud.tellp() != 0) ud << " after step " << trin;
        return ud.str();
    }
};

Session generer(unsigned seed)
{
    std::mt19937 rng(seed);
    auto tal = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    Session se{tal(1, 3), tal(0, 1) ? 24 : 12, tal(0, 1) ? 3 : 1, tal(120, 200), tal(100, 160), {}};
    const int antal = tal(20, 150);
    for (int k = 0; k < antal; ++k) {
        const int v = tal(0, 126);
        Handling h{Op::Frem};
        if (v < 30) h.op = Op::Frem;
        else if (v < 38) h.op = Op::Bak;
        else if (v < 50) h.op = Op::Hdrej;
        else if (v < 60) h.op = Op::Vdrej;
        else if (v < 66) h = {Op::Hop, tal(-20, se.bredde + 20), tal(-20, se.hoejde + 20)};
        else if (v < 78) h = {Op::Fyld, tal(-2, se.bredde + 1), tal(-2, se.hoejde + 1)};
        else if (v < 85) h.op = Op::Ups;
        else if (v < 88) h = {Op::Kravl, tal(0, 1)};
        else if (v < 91) h = {Op::Farve, tal(0, 6)};
        else if (v < 94) h = {Op::Fyldfarve, tal(0, 6)};
        else if (v < 96) h.op = Op::Bredde;
        else if (v < 97) h = {Op::Finhed, tal(0, 1)};
        else if (v < 101) h.op = Op::Optag;
        else if (v < 104) h.op = Op::Stop;
        else if (v < 109) h.op = Op::Spil;
        else if (v < 110) h.op = Op::Slet;
        else if (v < 111) h = {Op::Model, tal(1, 3)};
        else if (v < 112) h.op = Op::Rens;
        else if (v < 114) h.op = Op::Gem;
        else if (v < 116) h.op = Op::Hent;
        else if (v < 120) h = {Op::Stoerre, tal(0, 40), tal(0, 40)};
        else h.op = Op::Gentag;
        se.handlinger.push_back(h);
    }
    return se;
}

// Runs the session live, then rebuilds its active list into a fresh bitmap and screen.
// Returns an empty string when the two screens and turtles agree.
std::string afvigelse(const Session& se)
{
    Vindue v(se);
    Proeve p(kCacheBytes);
    Proeve trang(kTightCacheBytes);
    for (const Handling& h : se.handlinger) {
        v.udfoer(h);
        if (std::string a = p.efter(v); !a.empty()) return a;
        if (std::string a = trang.efter(v); !a.empty()) return "with little memory: " + a;
    }

    State s2 = v.s;
    raster::Canvas bitmap2(v.bitmap.width(), v.bitmap.height(), 0x123456);
    raster::Canvas skaerm2(v.skaerm.width(), v.skaerm.height(), 0x654321);
    opfrisk(s2, aktiv_liste(s2), bitmap2, skaerm2);

    std::ostringstream ud;
    for (int y = 0; y < skaerm2.height() && ud.tellp() == 0; ++y)
        for (int x = 0; x < skaerm2.width(); ++x)
            if (v.skaerm.get_pixel(x, y) != skaerm2.get_pixel(x, y)) {
                ud << "pixel " << x << "," << y << " live " << std::hex << v.skaerm.get_pixel(x, y)
                   << " rebuilt " << skaerm2.get_pixel(x, y) << std::dec;
                break;
            }
    if (s2.pos_x != v.s.pos_x || s2.pos_y != v.s.pos_y || s2.retning != v.s.retning)
        ud << " turtle moved by the rebuild";
    if (ud.tellp() != 0)
        ud << " (model " << se.model << ", afstand " << v.s.afstand << ", " << se.handlinger.size()
           << " actions, recording " << v.s.optager << ")";
    return ud.str();
}

TEST(Genopbygning, GenereredeSessionerGiverSammePixels)
{
    int fejl = 0;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        const std::string a = afvigelse(generer(seed));
        if (!a.empty()) {
            ADD_FAILURE() << "seed " << seed << ": " << a;
            if (++fejl == 5) break;
        }
    }
}

TEST(Genopbygning, UdvalgteSessionerGiverSammePixels)
{
    using enum Op;
    const std::vector<Session> sessioner = {
        // A fill made before the line that now crosses its region is replayed first.
        {1, 24, 1, 161, 121, {{Fyld, 90, 50}, {Frem}, {Frem}, {Hdrej}, {Frem}, {Fyld, 100, 40}}},
        // Thick lines in a closed square, filled, then partly undone.
        {1, 12, 3, 161, 121, {{Frem}, {Hdrej}, {Frem}, {Hdrej}, {Frem}, {Hdrej}, {Frem}, {Fyldfarve, 2},
                              {Fyld, 85, 55}, {Ups}, {Ups}, {Fyld, 85, 55}}},
        // Fills on the frame and a dot, a jump with the pen down, the isometric lattice.
        {3, 24, 1, 161, 121, {{Fyldfarve, 3}, {Fyld, 0, 0}, {Fyld, 80, 60}, {Hop, 130, 20}, {Frem}, {Hdrej},
                              {Bak}, {Fyldfarve, 4}, {Fyld, 125, 15}}},
        // A recording with a fill and an undo, then back to the picture.
        {2, 24, 3, 161, 121, {{Frem}, {Optag}, {Hdrej}, {Frem}, {Fyld, 70, 40}, {Frem}, {Ups}, {Stop}, {Bak}}},
        // A recorded closed square with a fill inside, played twice on the isometric lattice,
        // the second block undone.
        {3, 12, 1, 161, 121, {{Optag}, {Frem}, {Hdrej}, {Hdrej}, {Frem}, {Hdrej}, {Hdrej}, {Frem}, {Fyldfarve, 2},
                              {Fyld, 77, 56}, {Stop}, {Hdrej}, {Spil}, {Vdrej}, {Spil}, {Ups}, {Frem}, {Spil}}},
    };
    for (std::size_t k = 0; k < sessioner.size(); ++k) EXPECT_EQ(afvigelse(sessioner[k]), "") << "session " << k;
}

}  // namespace
}  // namespace trelvo
