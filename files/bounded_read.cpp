#include "files/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "files/file_reason.h"

namespace trelvo::files {

class LaestFil::Buf : public std::streambuf {
public:
    explicit Buf(int fd) : fd_(fd), lager_(std::size_t{1} << 16) {}

protected:
    int_type underflow() override
    {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        for (;;) {
            const ssize_t n = ::read(fd_, lager_.data(), lager_.size());
            if (n < 0 && errno == EINTR) continue;
            // A failed read must not look like the end of the file: the caller would take a
            // cut picture for a whole one. Throwing is how a streambuf sets badbit.
            if (n < 0) throw std::system_error(errno, std::generic_category());
            if (n == 0) return traits_type::eof();
            setg(lager_.data(), lager_.data(), lager_.data() + n);
            return traits_type::to_int_type(*gptr());
        }
    }

private:
    int fd_;
    std::vector<char> lager_;
};

LaestFil::LaestFil() = default;

LaestFil::~LaestFil()
{
    stroem_.reset();
    buf_.reset();
    if (fd_ >= 0) ::close(fd_);
}

std::error_code LaestFil::aabn(const std::string& sti, std::uint64_t graense)
{
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer for ever.
    const int fd = ::open(sti.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {errno, std::generic_category()};
    struct stat st {};
    std::error_code fejl;
    if (::fstat(fd, &st) != 0) {
        fejl = {errno, std::generic_category()};
    } else if (S_ISDIR(st.st_mode)) {
        fejl = {EISDIR, std::generic_category()};
    } else if (!S_ISREG(st.st_mode)) {
        fejl = FilFejlKode::ikke_almindelig_fil;
    } else if (static_cast<std::uint64_t>(st.st_size) > graense) {
        fejl = FilFejlKode::for_stor;
    } else if (::fcntl(fd, F_SETFL, 0) != 0) {
        fejl = {errno, std::generic_category()};
    }
    if (fejl) {
        ::close(fd);
        return fejl;
    }
    fd_ = fd;
    stoerrelse_ = static_cast<std::uint64_t>(st.st_size);
    buf_ = std::make_unique<Buf>(fd_);
    stroem_ = std::make_unique<std::istream>(buf_.get());
    return {};
}

std::istream& LaestFil::stroem() { return *stroem_; }

}  // namespace trelvo::files
