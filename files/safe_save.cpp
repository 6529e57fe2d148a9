#include "files/safe_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <streambuf>
#include <string_view>
#include <utility>
#include <vector>

#include "files/file_reason.h"

namespace trelvo::files {

namespace {

constexpr std::string_view kMidlForstavelse = ".trelvo-";
constexpr std::string_view kMidlEndelse = ".tmp";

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

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { nulstil(); }
    void nulstil(int fd = -1)
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

std::string mappe_af(const std::string& sti)
{
    const auto skraa = sti.rfind('/');
    if (skraa == std::string::npos) return ".";
    if (skraa == 0) return "/";
    return sti.substr(0, skraa);
}

std::string navn_af(const std::string& sti)
{
    const auto skraa = sti.rfind('/');
    return skraa == std::string::npos ? sti : sti.substr(skraa + 1);
}

// The name a link in the last part points to, and so on, until a name that is no link (or
// does not exist yet: a dangling link makes the file it names).
std::error_code foelg_links(std::string& sti)
{
    for (int trin = 0; trin < 40; ++trin) {
        struct stat st {};
        if (::lstat(sti.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {};
        std::vector<char> maal(PATH_MAX + 1);
        const ssize_t n = ::readlink(sti.c_str(), maal.data(), maal.size());
        if (n < 0) return fra_errno(errno);
        if (static_cast<std::size_t>(n) >= maal.size()) return fra_errno(ENAMETOOLONG);
        const std::string tekst(maal.data(), static_cast<std::size_t>(n));
        sti = tekst.starts_with('/') ? tekst : mappe_af(sti) + "/" + tekst;
    }
    return fra_errno(ELOOP);
}

std::string midl_navn(int nummer)
{
    return std::string(kMidlForstavelse) + std::to_string(::getpid()) + "-" +
           std::to_string(nummer) + std::string(kMidlEndelse);
}

// Where no nameless file can be made, a temporary name of ours is left behind by a crash.
// Ours are ".trelvo-PID-N.tmp": one whose process no longer runs and that belongs to this
// user is removed at the next save into that folder, so none can pile up.
void fjern_gamle_midlertidige(int mappe_fd)
{
    const int kopi = ::openat(mappe_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (kopi < 0) return;
    DIR* d = ::fdopendir(kopi);
    if (d == nullptr) {
        ::close(kopi);
        return;
    }
    while (const dirent* e = ::readdir(d)) {
        const std::string_view navn = e->d_name;
        if (!navn.starts_with(kMidlForstavelse) || !navn.ends_with(kMidlEndelse)) continue;
        const std::string_view midt = navn.substr(
            kMidlForstavelse.size(), navn.size() - kMidlForstavelse.size() - kMidlEndelse.size());
        const auto streg = midt.find('-');
        if (streg == std::string_view::npos || streg == 0 || streg > 9) continue;
        long pid = 0;
        for (const char c : midt.substr(0, streg)) {
            if (c < '0' || c > '9') {
                pid = 0;
                break;
            }
            pid = pid * 10 + (c - '0');
        }
        if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
        struct stat st {};
        if (::fstatat(kopi, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        (void)::unlinkat(kopi, e->d_name, 0);
    }
    ::closedir(d);
}

// A nameless file in the folder, or an exclusive named one where the file system has no
// nameless files. navn is empty for a nameless one.
int opret_midlertidig(int mappe_fd, std::string& navn)
{
    navn.clear();
    const int fd = ::openat(mappe_fd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) return -1;
    for (int forsoeg = 0; forsoeg < 100; ++forsoeg) {
        navn = midl_navn(forsoeg);
        const int nfd =
            ::openat(mappe_fd, navn.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (nfd >= 0 || errno != EEXIST) {
            if (nfd < 0) navn.clear();
            return nfd;
        }
    }
    navn.clear();
    errno = EEXIST;
    return -1;
}

// Gives a nameless file the name navn in the folder; EEXIST when the name is taken.
int giv_navn(int fd, int mappe_fd, const std::string& navn)
{
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, proc.c_str(), mappe_fd, navn.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno == EEXIST) return -1;
    // Without /proc, AT_EMPTY_PATH does it where the process may.
    return ::linkat(fd, "", mappe_fd, navn.c_str(), AT_EMPTY_PATH);
}

// Linux has both; the browser build's in-memory file system has neither, and there a file
// is never rewritten in place for want of room in its folder.
int reserver(int fd, off_t laengde)
{
#ifdef __linux__
    return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, laengde);
#else
    (void)fd;
    (void)laengde;
    errno = ENOSYS;
    return -1;
#endif
}

int fil_i_hukommelse()
{
#ifdef __linux__
    return ::memfd_create("trelvo", MFD_CLOEXEC);
#else
    errno = ENOSYS;
    return -1;
#endif
}

// The temporary file until it has its place: removed on every way out.
struct Midlertidig {
    Fd fd;
    int mappe_fd = -1;
    std::string navn;  // its name in the folder while it has one
    ~Midlertidig()
    {
        if (!navn.empty()) ::unlinkat(mappe_fd, navn.c_str(), 0);
    }
};

// Copies the ready content over the old file from its first byte, once room for it is held.
std::error_code skriv_paa_stedet(int kilde, int maal, off_t laengde)
{
    // Where the file system can hold the blocks without changing the file, a full disk is
    // found before the first old byte is overwritten.
    if (reserver(maal, laengde) != 0 && errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL)
        return fra_errno(errno);
    std::vector<char> buf(std::size_t{1} << 20);
    for (off_t pos = 0; pos < laengde;) {
        const ssize_t n = ::pread(kilde, buf.data(), buf.size(), pos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fra_errno(errno);
        if (n == 0) return fra_errno(EIO);
        for (ssize_t skrevet = 0; skrevet < n;) {
            const ssize_t w = ::pwrite(maal, buf.data() + skrevet,
                                       static_cast<std::size_t>(n - skrevet), pos + skrevet);
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return fra_errno(errno);
            skrevet += w;
        }
        pos += n;
    }
    if (::ftruncate(maal, laengde) != 0) return fra_errno(errno);
    if (::fsync(maal) != 0) return fra_errno(errno);
    return {};
}

}  // namespace

bool er_filter(const std::string& sti)
{
    return navn_af(sti).find_first_of("*?") != std::string::npos;
}

std::error_code gem_sikkert(const std::string& oenske, const std::function<bool(std::ostream&)>& skriv)
{
    if (oenske.empty() || oenske.back() == '/') return fra_errno(EISDIR);
    if (er_filter(oenske)) return FilFejlKode::navn_er_filter;
    std::string sti = oenske;
    if (const std::error_code e = foelg_links(sti)) return e;
    const std::string navn = navn_af(sti);
    if (navn.empty() || navn == "." || navn == "..") return fra_errno(EISDIR);

    // Read access lets the folder be flushed after the rename; a folder that only may be
    // passed through still takes the file.
    Fd mappe(::open(mappe_af(sti).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!mappe) mappe.nulstil(::open(mappe_af(sti).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!mappe) return fra_errno(errno);

    struct stat gammel {};
    const bool findes = ::fstatat(mappe.get(), navn.c_str(), &gammel, AT_SYMLINK_NOFOLLOW) == 0;
    if (!findes && errno != ENOENT) return fra_errno(errno);
    if (findes) {
        if (S_ISDIR(gammel.st_mode)) return fra_errno(EISDIR);
        if (!S_ISREG(gammel.st_mode)) return FilFejlKode::ikke_almindelig_fil;
        // Replacing would succeed wherever the folder is writable; the file's own
        // permission decides.
        if (::faccessat(mappe.get(), navn.c_str(), W_OK, AT_EACCESS) != 0) return fra_errno(errno);
    }

    // Even a nameless temporary needs a name for the moment of the rename.
    fjern_gamle_midlertidige(mappe.get());
    Midlertidig midl;
    midl.mappe_fd = mappe.get();
    midl.fd.nulstil(opret_midlertidig(mappe.get(), midl.navn));
    bool paa_stedet = findes && gammel.st_nlink > 1;
    if (!midl.fd) {
        const int e = errno;
        // The folder takes no new file, but the file itself may be written: the content
        // gets ready in memory instead.
        if (!findes || (e != EACCES && e != EPERM && e != EROFS)) return fra_errno(e);
        midl.fd.nulstil(fil_i_hukommelse());
        if (!midl.fd) return fra_errno(errno);
        paa_stedet = true;
    }
    if (findes && !paa_stedet) {
        // Saved by a teacher or root, a pupil's file stays the pupil's. Where the saver may
        // not give it back, the file keeps owner and group by being rewritten in place.
        struct stat ny {};
        if (::fstat(midl.fd.get(), &ny) != 0) return fra_errno(errno);
        if ((ny.st_uid != gammel.st_uid || ny.st_gid != gammel.st_gid) &&
            ::fchown(midl.fd.get(), gammel.st_uid, gammel.st_gid) != 0)
            paa_stedet = true;
        if (!paa_stedet && ::fchmod(midl.fd.get(), gammel.st_mode & 07777) != 0)
            paa_stedet = true;
    }

    FdBuf buf(midl.fd.get());
    std::ostream ud(&buf);
    const bool skrevet = skriv(ud);
    ud.flush();
    if (buf.fejl() != 0) return fra_errno(buf.fejl());
    if (!skrevet || !ud) return fra_errno(EIO);

    if (paa_stedet) {
        const off_t laengde = ::lseek(midl.fd.get(), 0, SEEK_CUR);
        if (laengde < 0) return fra_errno(errno);
        const Fd maal(::openat(mappe.get(), navn.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!maal) return fra_errno(errno);
        struct stat nu {};
        if (::fstat(maal.get(), &nu) != 0) return fra_errno(errno);
        if (nu.st_dev != gammel.st_dev || nu.st_ino != gammel.st_ino) return fra_errno(EAGAIN);
        return skriv_paa_stedet(midl.fd.get(), maal.get(), laengde);
    }

    if (::fsync(midl.fd.get()) != 0) return fra_errno(errno);
    if (midl.navn.empty()) {
        // A new file gets its name at once; an old one is replaced by a rename, which needs
        // a name of the new file's own for a moment.
        if (!findes) {
            if (giv_navn(midl.fd.get(), mappe.get(), navn) != 0) return fra_errno(errno);
        } else {
            int forsoeg = 0;
            for (; forsoeg < 100; ++forsoeg) {
                const std::string n = midl_navn(forsoeg);
                if (giv_navn(midl.fd.get(), mappe.get(), n) == 0) {
                    midl.navn = n;
                    break;
                }
                if (errno != EEXIST) return fra_errno(errno);
            }
            if (midl.navn.empty()) return fra_errno(EEXIST);
        }
    }
    if (!midl.navn.empty()) {
        if (::renameat(mappe.get(), midl.navn.c_str(), mappe.get(), navn.c_str()) != 0)
            return fra_errno(errno);
        midl.navn.clear();
    }

    // The rename lives in the folder; without this a power cut could still bring back the
    // old name. The new file is complete either way, so a failure here is no failure to save.
    (void)::fsync(mappe.get());
    return {};
}

}  // namespace trelvo::files
