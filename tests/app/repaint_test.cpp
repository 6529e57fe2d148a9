// A paint request with nothing changed only shows what is there; any change since, on the
// list, the turtle or the screen itself, still gets the full picture back.

#include <gtest/gtest.h>

#include "app/tform1.h"
#include "render/rebuild_cache.h"
#include "tests/support/scripted_window.h"

namespace trelvo {
namespace {

TEST(Repaint, NothingChangedTouchesNoPixelAnyChangeRebuilds)
{
    ScriptedWindow w;
    w.start();
    w.form.SpeedButton1Click();
    w.form.SpeedButton4Click();
    w.form.SpeedButton1Click();
    w.form.PaintBox1MouseUp(MouseButton::Right, 30, 30);
    w.form.PaintBox1Paint();

    const std::uint64_t skaerm_foer = w.form.skaerm().stamp();
    const std::uint64_t bitmap_foer = w.form.bitmap().stamp();
    w.form.PaintBox1Paint();
    EXPECT_EQ(w.form.skaerm().stamp(), skaerm_foer) << "the screen was drawn again";
    EXPECT_EQ(w.form.bitmap().stamp(), bitmap_foer) << "the bitmap was rebuilt";

    // Each of these must still bring the whole picture back at the next paint.
    struct Change {
        const char* what;
        void (*make)(ScriptedWindow&);
    };
    const Change changes[] = {
        {"a pixel of the screen", [](ScriptedWindow& v) { v.form.skaerm().set_pixel(5, 5, 0x00FF00); }},
        {"a pixel of the bitmap", [](ScriptedWindow& v) { v.form.bitmap().set_pixel(6, 6, 0x00FF00); }},
        {"a step drawn live", [](ScriptedWindow& v) { v.form.SpeedButton1Click(); }},
        {"the turtle moved in the state", [](ScriptedWindow& v) { v.state().pos_x += 24; }},
        {"the lattice model in the state", [](ScriptedWindow& v) { v.state().model = 3; }},
        {"an action of the list altered", [](ScriptedWindow& v) { v.state().billede.front().x2 += 24; }},
    };
    for (const Change& c : changes) {
        c.make(w);
        w.form.PaintBox1Paint();
        EXPECT_EQ(w.form.skaerm().pixels(), plain_screen(w.form).pixels()) << c.what;
    }
}

// An action altered behind a checkpoint (a large fill after it is dear enough to get one):
// whatever field changed, the next paint must not start from that checkpoint.
TEST(Repaint, AnyFieldOfAnEarlierActionAlteredRebuildsFromBeforeIt)
{
    struct Alteration {
        const char* field;
        void (*alter)(handling&);
    };
    const Alteration alterations[] = {
        {"art", [](handling& h) { h.art = drej; }},
        {"farve", [](handling& h) { h.farve = 0x0000FF; }},
        {"bredde", [](handling& h) { h.bredde = 3; }},
        {"streg", [](handling& h) { h.streg = false; }},
        {"x1", [](handling& h) { h.x1 -= 24; }},
        {"y1", [](handling& h) { h.y1 += 24; }},
        {"x2", [](handling& h) { h.x2 += 24; }},
        {"y2", [](handling& h) { h.y2 -= 24; }},
    };
    for (const Alteration& a : alterations) {
        ScriptedWindow w;
        w.start();
        w.form.SpeedButton1Click();
        w.form.SpeedButton4Click();
        w.form.SpeedButton1Click();
        w.port.vaelg(Control::ColorGrid2, 10);
        w.form.PaintBox1MouseUp(MouseButton::Right, 30, 30);  // the whole background
        w.form.SpeedButton1Click();
        w.form.PaintBox1Paint();
        ASSERT_GT(w.form.genopbygning().checkpoint_count(), 0u);

        a.alter(w.state().billede.front());
        w.form.PaintBox1Paint();
        EXPECT_EQ(w.form.skaerm().pixels(), plain_screen(w.form).pixels()) << a.field;
    }
}

}  // namespace
}  // namespace trelvo
