#pragma once
// Nothing lost on the desktop: while the pupil draws, the picture list and the recording are
// kept as their own files in the state folder (app/kept_folder.h), so a killed program, a
// dead battery or a session logged out loses at most about a second. The next start offers
// a copy left behind with one question.
//
// A key costs the copy nothing but a counter: the lists are compared with the copy in
// pieces of 500 actions, a few hundred at a time in the pauses the front end gives it
// (portion), and a piece that changed is copied once; the files are written from those
// pieces by a thread of their own, through the same safe save as every file of the program.
// The copy exists only while some work is in no file of the pupil's: a drawing saved (or
// loaded) and unchanged since leaves none.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "app/kept_folder.h"
#include "app/kept_restore.h"
#include "app/port.h"
#include "app/tform1.h"
#include "files/drawing_file.h"
#include "files/file_name.h"

namespace trelvo {

class KeptCopy {
public:
    // Actions a piece of the copy holds, as the page's kept drawing holds them.
    static constexpr std::size_t kPiece = 500;
    // Work of one portion, in actions compared; an action copied counts as kCopyCost of
    // them. Well under a millisecond of the window's time (bench/kept_copy_bench.cpp).
    static constexpr std::size_t kPortion = 12'000;
    static constexpr std::size_t kCopyCost = 6;

    // Takes a copy name of its own in the folder; keeps nothing until offer() has run.
    KeptCopy(TForm1& form, Port& port, std::string folder);
    // The writer finishes what it was given; the copy stays, as after any end that is not
    // clean.
    ~KeptCopy();
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;

    bool ok() const { return folder_.ok(); }
    const KeptFolder& folder() const { return folder_; }

    // At a start, once the window is up (and before a file named on the command line):
    // each copy left behind, newest first, is offered with one question until the pupil
    // takes one; Yes restores it, No removes it; one that cannot be read is removed with a
    // message. From then on the copy follows the drawing.
    void offer();

    // Something may have changed. Costs a counter.
    void changed();
    // One portion of bringing the copy up to date; true while more remains.
    bool portion();

    // After the window's end: removed when the pupil answered the exit question (afslut) or
    // when no work is at risk; otherwise written whole and left for the next start.
    void end(bool afslut);

    // Waits until the writer has written everything it was given.
    void wait_written();
    // The last write's failure, if it failed.
    std::error_code last_error();

private:
    struct Mirror {
        std::vector<std::shared_ptr<const Liste>> pieces;
        // The pieces as last saved or loaded; nothing when never.
        std::optional<std::vector<std::shared_ptr<const Liste>>> in_file;
    };
    struct Job {
        bool remove = false;
        KeptFile billede, optagelse;
    };

    const Liste& list(int kind) const;
    // Compares one piece with the list and copies it when it changed; the work it took.
    std::size_t check_piece(int kind, std::size_t piece);
    // A whole comparison at once; for moments where a pause is not needed.
    void check_all();
    bool at_risk() const;
    Job job() const;
    void hand_over(Job j);
    void run(const Job& j);
    void writer();
    void stop_writer();
    void restore(files::IndlaestFil* billede, files::IndlaestFil* optagelse);

    TForm1& form_;
    Port& port_;
    KeptFolder folder_;
    bool held_ = true;
    Mirror mirror_[2];

    std::uint64_t generation_ = 0;
    bool dirty_ = false;
    // The comparison under way: from which generation, and how far it has come.
    bool comparing_ = false;
    std::uint64_t compared_generation_ = 0;
    int kind_ = 0;
    std::size_t next_piece_ = 0;
    std::int32_t model_ = 0, afstand_ = 0, midt_x_ = 0, midt_y_ = 0;

    std::mutex m_;
    std::condition_variable cv_;
    std::optional<Job> next_;
    bool busy_ = false;
    bool stop_ = false;
    std::error_code error_;
    // Only ever used by one write at a time: the writer's, or the window's while none runs.
    KeptBytes bytes_[2];
    std::thread thread_;
};

}  // namespace trelvo
