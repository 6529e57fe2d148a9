// The keyboard's fill pointer on the drawing area. The turtle stands on a lattice point,
// most often on a line, where a fill would only recolour the line; half a lattice step
// away lies the inside of a cell.

#include <algorithm>

#include "app/tform1.h"
#include "render/clicks.h"
#include "turtle/keys.h"

namespace trelvo {

namespace {

Punkt inden_for(Punkt p, const raster::Canvas& c)
{
    return {std::clamp(p.x, 0, std::max(c.width() - 1, 0)), std::clamp(p.y, 0, std::max(c.height() - 1, 0))};
}

}  // namespace

void TForm1::PaintBox1Enter()
{
    if (!aktiveret_ || replay_.open) return;
    if (!fyldmarkoer_) {
        fyldmarkoer_ = inden_for({raster::nearest(s_.pos_x), raster::nearest(s_.pos_y)}, skaerm_);
        port_.vis_skaerm();
        sig_fyldmarkoer();
        return;
    }
    // The pointer stays, so the pupil can go on to the next cell.
    PaintBox1MouseUp(MouseButton::Right, fyldmarkoer_->x, fyldmarkoer_->y);
}

bool TForm1::PaintBox1Pil(unsigned key)
{
    if (!fyldmarkoer_) return false;
    const int halv = std::max(s_.afstand / 2, 1);
    Punkt p = *fyldmarkoer_;
    switch (key) {
    case VK_LEFT: p.x -= halv; break;
    case VK_RIGHT: p.x += halv; break;
    case VK_UP: p.y -= halv; break;
    case VK_DOWN: p.y += halv; break;
    default: return false;
    }
    fyldmarkoer_ = inden_for(p, skaerm_);
    port_.vis_skaerm();
    sig_fyldmarkoer();
    return true;
}

void TForm1::PaintBox1Escape()
{
    if (!fyldmarkoer_) return;
    fyldmarkoer_.reset();
    port_.vis_skaerm();
    sig_fyldmarkoer();
}

void TForm1::sig_fyldmarkoer()
{
    sig(efter_fyldmarkoer(s_, fyldmarkoer_ ? std::optional(std::pair(fyldmarkoer_->x, fyldmarkoer_->y)) : std::nullopt));
}

}  // namespace trelvo
