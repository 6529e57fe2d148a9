/*
 * Supplies the category for the program's own file reasons and folds any error_code into a
 * FilGrund. grund_af checks the category first, because our codes 1, 2 and 3 could also be system
 * error numbers. Every other category is read by its value as an errno number.
 */
#include "files/file_reason.h"

#include <cerrno>

namespace trelvo::files {

namespace {

class Kategori : public std::error_category {
public:
    const char* name() const noexcept override { return "trelvo-file"; }
    std::string message(int k) const override
    {
        switch (static_cast<FilFejlKode>(k)) {
        case FilFejlKode::ikke_almindelig_fil: return "not a regular file";
        case FilFejlKode::navn_er_filter: return "a name with * or ? is a filter";
        case FilFejlKode::for_stor: return "too large";
        }
        // A value outside the enum, such as a code built by hand from an int, gets this text.
        return "unknown";
    }
};

}  // namespace

const std::error_category& fil_kategori()
{
    // There is one object for the program's life, because categories compare by address and
    // make_error_code and grund_af must see the same one.
    static const Kategori k;
    return k;
}

std::error_code make_error_code(FilFejlKode k) { return {static_cast<int>(k), fil_kategori()}; }

FilGrund grund_af(std::error_code e, bool hentning)
{
    if (e.category() == fil_kategori()) {
        switch (static_cast<FilFejlKode>(e.value())) {
        case FilFejlKode::ikke_almindelig_fil: return FilGrund::ikke_almindelig_fil;
        case FilFejlKode::navn_er_filter: return FilGrund::navn_er_filter;
        case FilFejlKode::for_stor: return FilGrund::for_stor;
        }
        return FilGrund::andet;
    }
    switch (e.value()) {
    // While loading, a missing name is a missing file. While saving, the file is about to be made,
    // so what is missing is the folder.
    case ENOENT: return hentning ? FilGrund::findes_ikke : FilGrund::ingen_mappe;
    case ENOTDIR: return FilGrund::ingen_mappe;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return FilGrund::ikke_tilladt;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FilGrund::disken_fuld;
    case EISDIR: return FilGrund::en_mappe;
    case ENOMEM:
    case EOVERFLOW: return FilGrund::for_stor;
    case ENXIO:
    case ENODEV: return FilGrund::ikke_almindelig_fil;
    default: return FilGrund::andet;
    }
}

}  // namespace trelvo::files
