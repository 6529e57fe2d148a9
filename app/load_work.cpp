#include "app/load_work.h"

namespace trelvo {

namespace {

// Work between two pauses: a stretch this long still leaves the window two frames a tenth
// of a second, and the pauses themselves cost under a tenth of the load.
constexpr std::chrono::milliseconds kStretch{40};

// Of a large picture's load, reading its text takes about this share; the rebuild the rest.
constexpr double kReadingShare = 0.75;

}  // namespace

LoadWork::LoadWork(Port& port) : port_(port) {}

// The first pause of each part reaches the front end at once: it learns early that a long
// load has begun, and when the pupil can no longer stop it.
void LoadWork::reading()
{
    from_ = 0;
    to_ = kReadingShare;
    stoppable_ = true;
    last_ = {};
}

void LoadWork::rebuilding()
{
    from_ = kReadingShare;
    to_ = 1;
    stoppable_ = false;
    last_ = {};
}

bool LoadWork::go_on(std::uint64_t done, std::uint64_t total)
{
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ < kStretch) return true;
    const double part = total == 0 ? 0.0 : static_cast<double>(done) / static_cast<double>(total);
    const bool more = port_.arbejder(from_ + (to_ - from_) * (part < 1 ? part : 1.0), stoppable_);
    // The front end's own time (painting, answering) is no part of the next stretch.
    last_ = std::chrono::steady_clock::now();
    return more || !stoppable_;
}

}  // namespace trelvo
