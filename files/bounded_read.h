#pragma once
// Opening a file for reading only when reading it can end: a regular file (never a folder, a
// pipe, a device or a socket, which could block or never end) of at most a given size,
// checked on the open descriptor itself so that nothing can be swapped in between.

#include <cstdint>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <system_error>

namespace trelvo::files {

class LaestFil {
public:
    LaestFil();
    ~LaestFil();
    LaestFil(const LaestFil&) = delete;
    LaestFil& operator=(const LaestFil&) = delete;

    // Opens sti; the reason when it is not a regular file of at most graense bytes or cannot
    // be opened. The link in a name is followed, as every program follows it.
    std::error_code aabn(const std::string& sti, std::uint64_t graense);

    std::uint64_t stoerrelse() const { return stoerrelse_; }
    // The open file as a stream (binary, read in pieces); it reports a failed read as bad().
    std::istream& stroem();

private:
    class Buf;
    int fd_ = -1;
    std::uint64_t stoerrelse_ = 0;
    std::unique_ptr<Buf> buf_;
    std::unique_ptr<std::istream> stroem_;
};

}  // namespace trelvo::files
