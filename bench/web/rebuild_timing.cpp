// The same plain rebuild timed in both builds, native and WebAssembly, so that
// bench/web-rebuild.sh can set one against the other: a pupil's list of `steps` actions with
// `fills` fills, made through the window's own handlers, rebuilt in full onto an area of the
// given size. Prints the median of the repetitions in milliseconds.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "app/quiet_port.h"
#include "app/tform1.h"
#include "render/redraw.h"
#include "turtle/keys.h"

int main(int argc, char** argv)
{
    const int steps = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int fills = argc > 2 ? std::atoi(argv[2]) : 100;
    const int width = argc > 3 ? std::atoi(argv[3]) : 1811;
    const int height = argc > 4 ? std::atoi(argv[4]) : 960;
    const int repetitions = argc > 5 ? std::atoi(argv[5]) : 7;

    trelvo::QuietPort port;
    trelvo::TForm1 form(port);
    form.FormCreate();
    form.FormActivate(width, height);
    form.PaintBox1Paint();
    std::mt19937 rng(42);
    const int fill_every = fills > 0 ? std::max(1, steps / fills) : steps + 1;
    for (int i = 1; i <= steps; ++i) {
        if (i % fill_every == 0) {
            // A right click somewhere on the area: a fill of whatever region is there.
            form.PaintBox1MouseUp(trelvo::MouseButton::Right, static_cast<int>(rng() % static_cast<unsigned>(width)),
                                  static_cast<int>(rng() % static_cast<unsigned>(height)));
            continue;
        }
        // Mostly forward, now and then a turn; back towards the middle when far out.
        const unsigned r = rng() % 8;
        const unsigned key = r == 0 ? 37u : r == 1 ? 39u : 38u;
        form.AppMessage(trelvo::WM_KEYDOWN, key);
        const auto& s = form.state();
        if (s.pos_x < 48 || s.pos_y < 48 || s.pos_x > width - 48 || s.pos_y > height - 48) {
            form.PaintBox1MouseUp(trelvo::MouseButton::Left, width / 2, height / 2);
        }
    }

    std::vector<double> ms;
    for (int k = 0; k < repetitions; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        trelvo::opfrisk(form.state(), form.state().billede, form.bitmap(), form.skaerm());
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("actions %zu, area %dx%d, median rebuild %.2f ms\n", form.state().billede.size(), width, height,
                ms[ms.size() / 2]);
}
