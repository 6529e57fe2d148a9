#pragma once
// Work that may take seconds (reading a picture of millions of actions, rebuilding it) stops
// at a pause point now and then, so that a front end can show how far it has come, let its
// window paint and answer, and take the user's wish to stop.

#include <cstdint>

namespace trelvo {

class LongWork {
public:
    // done of total units of this stretch of work; false when the work is to be given up.
    // Work that cannot stop halfway asks all the same and goes on.
    virtual bool go_on(std::uint64_t done, std::uint64_t total) = 0;

protected:
    ~LongWork() = default;
};

}  // namespace trelvo
