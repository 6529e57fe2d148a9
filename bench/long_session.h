#pragma once
// A pupil's very long session on the 45° lattice, for the benchmarks of files and loading:
// steps (diagonal ones need all 15 digits in a file), turns, jumps back near the centre and
// fills, each kind as often as the benchmark asks, in chances out of 4096. And writing it to
// a file from a child process, so the list that writes it never counts towards the peak
// memory of the process that reads it.

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "files/drawing_file.h"
#include "turtle/handling.h"

namespace trelvo::bench {

// The drawing area of a maximised window on a 1920 x 1080 screen, and its centre where the
// activation puts it (both coordinates even).
inline constexpr int kAreaWidth = 1811;
inline constexpr int kAreaHeight = 960;
inline constexpr std::int32_t kCentreX = kAreaWidth / 2 / 2 * 2, kCentreY = kAreaHeight / 2 / 2 * 2;

struct Mix {
    unsigned turns, jumps, fills;  // out of 4096; the rest are steps
};

inline Liste long_session(std::size_t antal, int midt_x, int midt_y, Mix mix, unsigned seed)
{
    std::mt19937 rng(seed);
    Liste l;
    l.reserve(antal);
    double x = midt_x, y = midt_y, heading = -90;
    while (l.size() < antal) {
        const unsigned r = rng() % 4096;
        if (r < mix.turns) {
            const double after = heading + (r % 2 == 0 ? -45 : 45);
            opdat(l, drej, 0, true, x, y, x, y, heading, after, 1);
            heading = after;
        } else if (r < mix.turns + mix.jumps) {
            const double nx = midt_x + 24.0 * static_cast<int>(rng() % 61 - 30);
            const double ny = midt_y + 24.0 * static_cast<int>(rng() % 31 - 15);
            opdat(l, hop, 0, false, x, y, nx, ny, heading, heading, 1);
            x = nx;
            y = ny;
        } else if (r < mix.turns + mix.jumps + mix.fills) {
            opdat(l, fyld, 0x00FF8000, false, x, y, x, y, heading, heading, 1);
        } else {
            const bool diagonal = std::fmod(std::fabs(heading), 90) != 0;
            const double len = diagonal ? 24 * std::sqrt(2.0) : 24;
            const double rad = heading / 180 * 3.1415927;
            const double nx = x + len * std::cos(rad), ny = y + len * std::sin(rad);
            opdat(l, trin, 0x000000FF, true, x, y, nx, ny, heading, heading, 3);
            x = nx;
            y = ny;
        }
    }
    return l;
}

template <class MakeList>
void write_in_child(const std::string& sti, int midt_x, int midt_y, MakeList make)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::ofstream ud(sti, std::ios::binary | std::ios::trunc);
        const bool ok = files::gem_liste(ud, 2, 24, midt_x, midt_y, make());
        ud.close();
        _exit(ok && ud ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "could not write %s\n", sti.c_str());
        std::abort();
    }
}

}  // namespace trelvo::bench
