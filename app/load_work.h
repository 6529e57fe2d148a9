#pragma once
// The pauses of one load of a large file: reading its list, then rebuilding the picture from
// it. The front end hears of them as one fraction of the whole load, and no more often than
// every few hundredths of a second, so that the pauses cost the load next to nothing.

#include <chrono>
#include <cstdint>

#include "app/port.h"
#include "turtle/long_work.h"

namespace trelvo {

class LoadWork final : public LongWork {
public:
    explicit LoadWork(Port& port);

    // The reading of the list: the first part of the load; the user may stop it.
    void reading();
    // The rebuild from the new list: the rest; it cannot be stopped.
    void rebuilding();

    bool go_on(std::uint64_t done, std::uint64_t total) override;

private:
    Port& port_;
    double from_ = 0, to_ = 1;
    bool stoppable_ = true;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace trelvo
