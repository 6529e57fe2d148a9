#pragma once
// The underlined letters of a menu: with Alt and that letter the pupil opens a menu head or
// chooses an item. The texts file may mark them itself with '&', as captions always could;
// every caption it leaves without one gets a letter here, so that no two in one menu clash.

#include <string>
#include <vector>

namespace trelvo {

// The captions of one menu level (the heads of the menu bar, or the items of one menu), in
// UTF-8, each returned with an '&' before its letter. A caption that has a mark keeps it and
// its letter; the others take the first letter not yet taken, the first letter of a word
// before any other; a caption with no free letter stays without one. "&&" is a plain '&'.
std::vector<std::string> med_genvejstaster(const std::vector<std::string>& tekster);

}  // namespace trelvo
