#include "files/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <streambuf>
#include <utility>

namespace trelvo::files {

namespace {

std::error_code fra_errno(int e) { return {e, std::generic_category()}; }

// Writes straight to a descriptor, remembering the first failure. The drawing-file writer
// hands over pieces of hundreds of kilobytes, so a buffer of our own would only copy them.
class FdBuf : public std::streambuf {
public:
    explicit FdBuf(int fd) : fd_(fd) {}
    int fejl() const { return fejl_; }

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        return skriv(s, n) ? n : 0;
    }
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char ch = traits_type::to_char_type(c);
        return skriv(&ch, 1) ? c : traits_type::eof();
    }

private:
    bool skriv(const char* s, std::streamsize n)
    {
        if (fejl_ != 0) return false;
        while (n > 0) {
            const ssize_t w = ::write(fd_, s, static_cast<std::size_t>(n));
            if (w < 0) {
                if (errno == EINTR) continue;
                fejl_ = errno;
                return false;
            }
            s += w;
            n -= w;
        }
        return true;
    }

    int fd_;
    int fejl_ = 0;
};

// The temporary file until it has been renamed: closed and removed on every way out.
class Midlertidig {
public:
    Midlertidig(int fd, std::string sti) : fd_(fd), sti_(std::move(sti)) {}
    Midlertidig(const Midlertidig&) = delete;
    Midlertidig& operator=(const Midlertidig&) = delete;
    ~Midlertidig()
    {
        if (fd_ >= 0) ::close(fd_);
        if (!sti_.empty()) ::unlink(sti_.c_str());
    }

    int fd() const { return fd_; }
    const std::string& sti() const { return sti_; }

    // Closing is where some file systems report a write that failed; it counts too.
    int luk()
    {
        const int r = ::close(fd_);
        fd_ = -1;
        return r == 0 ? 0 : errno;
    }
    void omdoebt() { sti_.clear(); }

private:
    int fd_;
    std::string sti_;
};

std::string mappe_af(const std::string& sti)
{
    const auto skraa = sti.rfind('/');
    if (skraa == std::string::npos) return ".";
    if (skraa == 0) return "/";
    return sti.substr(0, skraa);
}

// A name of our own beside the target: short, so that a long target name cannot push it
// past the longest name the folder takes, and exclusive, so that it never takes over a
// file of someone else's.
int opret_midlertidig(const std::string& mappe, std::string& sti)
{
    for (int forsoeg = 0; forsoeg < 100; ++forsoeg) {
        sti = mappe + "/.trelvo-" + std::to_string(::getpid()) + "-" + std::to_string(forsoeg) +
              ".tmp";
        const int fd = ::open(sti.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::error_code gem_sikkert(const std::string& sti, const std::function<bool(std::ostream&)>& skriv)
{
    if (sti.empty() || sti.back() == '/') return fra_errno(EISDIR);
    const std::string mappe = mappe_af(sti);

    std::string midl_sti;
    const int fd = opret_midlertidig(mappe, midl_sti);
    if (fd < 0) return fra_errno(errno);
    Midlertidig midl(fd, midl_sti);

    // A file saved again keeps the permissions it had (one a teacher made read-only for
    // others stays so).
    struct stat gammel {};
    if (::stat(sti.c_str(), &gammel) == 0 && S_ISREG(gammel.st_mode)) {
        (void)::fchmod(midl.fd(), gammel.st_mode & 07777);
    }

    FdBuf buf(midl.fd());
    std::ostream ud(&buf);
    const bool skrevet = skriv(ud);
    ud.flush();
    if (buf.fejl() != 0) return fra_errno(buf.fejl());
    if (!skrevet || !ud) return fra_errno(EIO);

    if (::fsync(midl.fd()) != 0) return fra_errno(errno);
    if (const int e = midl.luk(); e != 0) return fra_errno(e);
    if (::rename(midl.sti().c_str(), sti.c_str()) != 0) return fra_errno(errno);
    midl.omdoebt();

    // The rename lives in the folder; without this a power cut could still bring back the
    // old name. The new file is complete either way, so a failure here is no failure to save.
    const int mappe_fd = ::open(mappe.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (mappe_fd >= 0) {
        (void)::fsync(mappe_fd);
        ::close(mappe_fd);
    }
    return {};
}

}  // namespace trelvo::files
