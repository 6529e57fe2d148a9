#pragma once
// Why a file could not be saved or loaded, in the few kinds a teacher can act on. The system's
// own error numbers come in as std::error_code of the generic category; the reasons that are
// ours alone (a name that is a filter, a device where a file should be) have a category of
// their own, so one error_code carries either.

#include <string>
#include <system_error>

namespace trelvo::files {

enum class FilGrund {
    ingen_mappe,          // the folder of the name does not exist
    findes_ikke,          // no file of that name
    ikke_tilladt,         // permissions, a read-only disk
    disken_fuld,          // no space left, a quota, a size limit
    ikke_trelvo_fil,      // the content is no drawing file (the caller knows the line)
    for_stor,             // larger than any list the program holds
    en_mappe,             // a folder by the name
    ikke_almindelig_fil,  // a device, a pipe, a socket
    navn_er_filter,       // "*" or "?" in the name
    andet,                // anything else the system reports
};

// Our own reasons as error codes.
enum class FilFejlKode {
    ikke_almindelig_fil = 1,
    navn_er_filter,
    for_stor,
};
const std::error_category& fil_kategori();
std::error_code make_error_code(FilFejlKode k);

// Loading says "no such file" where saving says "no such folder".
FilGrund grund_af(std::error_code e, bool hentning = false);

}  // namespace trelvo::files

template <>
struct std::is_error_code_enum<trelvo::files::FilFejlKode> : std::true_type {};
