#pragma once
// The folder where the desktop keeps its copies of the drawing: $XDG_STATE_HOME/trelvo, else
// ~/.local/state/trelvo. Each running program has a copy of its own there, named by its
// process and start, made of a lock file it holds for as long as it runs and the two drawing
// files (<name>.tb<model>, <name>.op<model>). A lock file nobody holds belongs to a program
// that ended without removing its copy: that copy is offered back at the next start. A live
// program's copy is never read or removed by another.

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "turtle/handling.h"

namespace trelvo {

// $XDG_STATE_HOME/trelvo (an absolute one only), else $HOME/.local/state/trelvo; empty when
// neither is known.
std::string kept_folder_path();

// One file's content in pieces that never change once made, so that a writer on another
// thread can hold them while the program goes on changing its lists.
struct KeptFile {
    std::int32_t model = 1, afstand = 24, midt_x = 0, midt_y = 0;
    std::vector<std::shared_ptr<const Liste>> pieces;
};

// The bytes of the pieces last written, by piece, so that the next write formats only the
// pieces that are new. Holding the pieces keeps their identity from being reused.
struct KeptBytes {
    std::int32_t model = 0, afstand = 0, midt_x = 0, midt_y = 0;
    std::vector<std::pair<std::shared_ptr<const Liste>, std::string>> pieces;
};

// A lock on one copy's name; released when destroyed. The name itself stays.
class KeptLock {
public:
    KeptLock() = default;
    explicit KeptLock(int fd) : fd_(fd) {}
    KeptLock(KeptLock&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    KeptLock& operator=(KeptLock&& o) noexcept;
    KeptLock(const KeptLock&) = delete;
    KeptLock& operator=(const KeptLock&) = delete;
    ~KeptLock();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// A copy left behind by a program that ended without removing it, locked by this program
// while it is offered.
struct LeftCopy {
    std::string base;       // the folder and the copy's name, without an ending
    std::string billede;    // the picture file's full path; empty when there is none
    std::string optagelse;  // the recording file's
    std::time_t kept = 0;   // when it was last written
    KeptLock lock;
};

class KeptFolder {
public:
    // Makes the folder (readable by the user alone) and a copy name of this program's own,
    // locked. ok() is false when either cannot be made; nothing is kept then.
    explicit KeptFolder(std::string folder);
    bool ok() const { return lock_.held(); }
    const std::string& folder() const { return folder_; }
    const std::string& name() const { return name_; }

    // The copies of programs that are no longer running, newest first, each now locked by
    // this program. A stray lock file with no drawing beside it is removed on the way.
    std::vector<LeftCopy> left_behind() const;
    // Removes a left copy's files, its lock file last, and releases it.
    static void remove(LeftCopy& copy);

    // Writes this program's copy: both files by the safe save, then the names of other
    // models removed. Safe to call from another thread than the one that made the folder.
    std::error_code write(const KeptFile& billede, const KeptFile& optagelse, KeptBytes (&bytes)[2]) const;
    // Removes this program's drawing files; the lock stays.
    void remove_drawing() const;
    // Removes everything of this program's copy, the lock file included: a clean end.
    void remove_all();

private:
    std::string path(const std::string& name, const char* ending) const;

    std::string folder_;
    std::string name_;
    KeptLock lock_;
};

}  // namespace trelvo
