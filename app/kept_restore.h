#pragma once
// A kept drawing comes back by one rule on the desktop and in the page: each file read whole
// first (nothing half loaded), then both put in place at once.

#include <optional>
#include <string>

#include "app/port.h"
#include "app/tform1.h"
#include "files/drawing_file.h"
#include "turtle/long_work.h"

namespace trelvo {

// A kept file read whole, or the reason it cannot be used, in the interface's language.
// arbejde, when given, hears how far the reading has come and may stop it (the reason is
// then empty).
std::optional<files::IndlaestFil> read_kept(const std::string& path, const State& s, std::string& reason,
                                            LongWork* arbejde = nullptr);

// Puts back a kept drawing already read (either may be missing): the model taken without its
// question (the pupil has said yes to having it back), the picture and the recording as the
// files held them.
// arbejde, when given, hears how far the rebuild has come.
void restore_kept(TForm1& form, Port& port, files::IndlaestFil* billede, files::IndlaestFil* optagelse,
                  LongWork* arbejde = nullptr);

}  // namespace trelvo
