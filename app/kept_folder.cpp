#include "app/kept_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <ostream>
#include <utility>

#include "files/drawing_file.h"
#include "files/safe_save.h"

namespace trelvo {

namespace {

constexpr const char* kLock = ".lock";
constexpr const char* kEndings[] = {".tb1", ".tb2", ".tb3", ".op1", ".op2", ".op3"};

bool ends_with(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Makes each missing folder of the path, the last ones readable by the user alone: the
// drawings of a pupil are nobody else's business on a shared machine.
bool make_folders(const std::string& path)
{
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The lock file's descriptor, locked, when no one else holds it and the name still is that
// file (a program removing its copy may have unlinked it in between); else -1.
int lock_existing(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return -1;
    struct stat by_fd {}, by_name {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &by_fd) != 0 ||
        ::stat(path.c_str(), &by_name) != 0 || by_fd.st_ino != by_name.st_ino ||
        by_fd.st_dev != by_name.st_dev) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A new lock file that appears already locked: made under a hidden name, locked, then
// linked to its real name, so no other program can take it between its making and its
// locking. -1 when the name is taken.
int lock_new(const std::string& folder, const std::string& path)
{
    std::string hidden = folder + "/.new-XXXXXX";
    const int fd = ::mkostemp(hidden.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    const bool ok = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::link(hidden.c_str(), path.c_str()) == 0;
    ::unlink(hidden.c_str());
    if (!ok) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Past this, the bytes of further pieces are formatted afresh at each write rather than kept.
constexpr std::size_t kKeptBytes = std::size_t{128} << 20;

// The bytes files/ writes for a file of these pieces, a piece at a time, each formatted only
// when it was not in the last write.
bool write_pieces(std::ostream& out, const KeptFile& f, KeptBytes& kept)
{
    std::string bytes;
    files::gem_liste(bytes, f.model, f.afstand, f.midt_x, f.midt_y, Liste{});
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::size_t header = bytes.size();
    if (kept.model != f.model || kept.afstand != f.afstand || kept.midt_x != f.midt_x || kept.midt_y != f.midt_y)
        kept = {f.model, f.afstand, f.midt_x, f.midt_y, {}};
    kept.pieces.resize(f.pieces.size());
    std::size_t total = 0;
    for (std::size_t i = 0; i < f.pieces.size(); ++i) {
        auto& [piece, text] = kept.pieces[i];
        if (piece != f.pieces[i]) {
            bytes.clear();
            files::gem_liste(bytes, f.model, f.afstand, f.midt_x, f.midt_y, *f.pieces[i]);
            text.assign(bytes, header);
            piece = f.pieces[i];
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        total += text.size();
        if (total > kKeptBytes) {
            piece.reset();
            std::string().swap(text);
        }
    }
    return out.good();
}

std::time_t modified(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
}

}  // namespace

KeptLock& KeptLock::operator=(KeptLock&& o) noexcept
{
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(o.fd_, -1);
    }
    return *this;
}

KeptLock::~KeptLock()
{
    if (fd_ >= 0) ::close(fd_);
}

std::string kept_folder_path()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') return std::string(state) + "/trelvo";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/state/trelvo";
    return {};
}

KeptFolder::KeptFolder(std::string folder) : folder_(std::move(folder))
{
    if (folder_.empty() || !make_folders(folder_)) return;
    // The process and the second it started: a number the system gives out again only
    // after the process is gone, so a new program never takes a copy left by an old one.
    const std::string base = std::to_string(::getpid()) + "-" + std::to_string(std::time(nullptr));
    for (int n = 0; n < 100 && !lock_.held(); ++n) {
        name_ = n == 0 ? base : base + "-" + std::to_string(n);
        lock_ = KeptLock(lock_new(folder_, path(name_, kLock)));
    }
}

std::string KeptFolder::path(const std::string& name, const char* ending) const
{
    return folder_ + "/" + name + ending;
}

std::vector<LeftCopy> KeptFolder::left_behind() const
{
    std::vector<LeftCopy> out;
    if (!ok()) return out;
    // Every copy's name, whatever of it is there.
    std::map<std::string, bool> names;  // name -> has a lock file
    if (DIR* d = ::opendir(folder_.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n.empty() || n[0] == '.') continue;
            if (ends_with(n, kLock)) {
                names[n.substr(0, n.size() - 5)] = true;
                continue;
            }
            for (const char* ending : kEndings)
                if (ends_with(n, ending)) names.emplace(n.substr(0, n.size() - 4), false);
        }
        ::closedir(d);
    }
    for (const auto& [name, has_lock] : names) {
        if (name == name_) continue;
        const std::string lock_path = path(name, kLock);
        // Files without a lock file (their program was removing them when it stopped) are
        // claimed with a new one, so that two programs starting at once never both take them.
        KeptLock lock(has_lock ? lock_existing(lock_path) : lock_new(folder_, lock_path));
        if (!lock.held()) continue;
        LeftCopy c{folder_ + "/" + name, {}, {}, 0, std::move(lock)};
        // A model change writes the new names before it removes the old ones; the newest wins.
        for (const char* ending : kEndings) {
            const std::string p = path(name, ending);
            const std::time_t t = modified(p);
            if (t == 0 && ::access(p.c_str(), F_OK) != 0) continue;
            std::string& slot = ending[1] == 't' ? c.billede : c.optagelse;
            if (slot.empty() || t > modified(slot)) slot = p;
            c.kept = std::max(c.kept, t);
        }
        if (c.billede.empty() && c.optagelse.empty()) {
            remove(c);
            continue;
        }
        out.push_back(std::move(c));
    }
    std::stable_sort(out.begin(), out.end(), [](const LeftCopy& a, const LeftCopy& b) { return a.kept > b.kept; });
    return out;
}

void KeptFolder::remove(LeftCopy& copy)
{
    if (!copy.lock.held()) return;
    for (const char* ending : kEndings) ::unlink((copy.base + ending).c_str());
    // Last, and still locked: a program looking meanwhile finds either the whole copy taken or
    // nothing at all.
    ::unlink((copy.base + kLock).c_str());
    copy.billede.clear();
    copy.optagelse.clear();
    copy.kept = 0;
    copy.lock = KeptLock();
}

std::error_code KeptFolder::write(const KeptFile& billede, const KeptFile& optagelse, KeptBytes (&bytes)[2]) const
{
    if (!ok()) return std::make_error_code(std::errc::bad_file_descriptor);
    const int model = billede.model;
    const std::string digit(1, static_cast<char>('0' + model));
    const std::string tb = folder_ + "/" + name_ + ".tb" + digit;
    const std::string op = folder_ + "/" + name_ + ".op" + digit;
    if (auto e = files::gem_sikkert(op, [&](std::ostream& out) { return write_pieces(out, optagelse, bytes[1]); })) return e;
    if (auto e = files::gem_sikkert(tb, [&](std::ostream& out) { return write_pieces(out, billede, bytes[0]); })) return e;
    for (const char* ending : kEndings) {
        const std::string p = path(name_, ending);
        if (p != tb && p != op) ::unlink(p.c_str());
    }
    return {};
}

void KeptFolder::remove_drawing() const
{
    if (!ok()) return;
    for (const char* ending : kEndings) ::unlink(path(name_, ending).c_str());
}

void KeptFolder::remove_all()
{
    if (!ok()) return;
    remove_drawing();
    ::unlink(path(name_, kLock).c_str());
    lock_ = KeptLock();
}

}  // namespace trelvo
