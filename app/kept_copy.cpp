#include "app/kept_copy.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "app/egne_tekster.h"
#include "app/file_reasons.h"
#include "app/kept_copy_texts.h"
#include "files/bounded_read.h"
#include "files/drawing_file.h"
#include "render/gitter.h"

namespace trelvo {

namespace {

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Equal down to the bits, so that a piece counts as unchanged only where its file's bytes
// would be the same.
bool same(const handling& a, const handling& b)
{
    return a.art == b.art && a.farve == b.farve && a.bredde == b.bredde && a.streg == b.streg &&
           same_bits(a.x1, b.x1) && same_bits(a.y1, b.y1) && same_bits(a.x2, b.x2) &&
           same_bits(a.y2, b.y2) && same_bits(a.retning_foer, b.retning_foer) &&
           same_bits(a.retning_efter, b.retning_efter);
}

bool same(const Liste& piece, const Liste& list, std::size_t from, std::size_t to)
{
    if (piece.size() != to - from) return false;
    for (std::size_t i = from; i < to; ++i)
        if (!same(piece[i - from], list[i])) return false;
    return true;
}

}  // namespace

KeptCopy::KeptCopy(TForm1& form, Port& port, std::string folder)
    : form_(form), port_(port), folder_(std::move(folder))
{
    // Saving or loading takes a list out of danger; the copy follows at the next portion.
    form_.ved_fil([this](files::FilArt art) {
        check_all();
        Mirror& m = mirror_[art == files::FilArt::billede ? 0 : 1];
        m.in_file = m.pieces;
        changed();
    });
}

KeptCopy::~KeptCopy()
{
    form_.ved_fil(nullptr);
    stop_writer();
}

const Liste& KeptCopy::list(int kind) const
{
    return kind == 0 ? form_.state().billede : form_.state().optagelse;
}

void KeptCopy::changed()
{
    ++generation_;
    dirty_ = true;
}

std::size_t KeptCopy::check_piece(int kind, std::size_t piece)
{
    const Liste& l = list(kind);
    const std::size_t from = piece * kPiece, to = std::min(l.size(), from + kPiece);
    Mirror& m = mirror_[kind];
    auto& slot = m.pieces[piece];
    if (slot && same(*slot, l, from, to)) return to - from;
    // Undone and done again, a piece is the one the file holds: the work is as safe as it was.
    if (m.in_file && piece < m.in_file->size() && same(*(*m.in_file)[piece], l, from, to)) {
        slot = (*m.in_file)[piece];
        return 2 * (to - from);
    }
    slot = std::make_shared<const Liste>(l.begin() + static_cast<std::ptrdiff_t>(from),
                                         l.begin() + static_cast<std::ptrdiff_t>(to));
    return (2 + kCopyCost) * (to - from);
}

void KeptCopy::check_all()
{
    comparing_ = false;
    const State& s = form_.state();
    model_ = s.model;
    afstand_ = s.afstand;
    midt_x_ = s.midt_x;
    midt_y_ = s.midt_y;
    for (int kind = 0; kind < 2; ++kind) {
        const std::size_t count = (list(kind).size() + kPiece - 1) / kPiece;
        mirror_[kind].pieces.resize(count);
        for (std::size_t p = 0; p < count; ++p) check_piece(kind, p);
    }
}

bool KeptCopy::portion()
{
    if (held_ || !ok() || (!dirty_ && !comparing_)) return false;
    const State& s = form_.state();
    if (!comparing_) {
        comparing_ = true;
        compared_generation_ = generation_;
        dirty_ = false;
        kind_ = 0;
        next_piece_ = 0;
        model_ = s.model;
        afstand_ = s.afstand;
        midt_x_ = s.midt_x;
        midt_y_ = s.midt_y;
    }
    std::size_t budget = kPortion;
    while (kind_ < 2) {
        const std::size_t count = (list(kind_).size() + kPiece - 1) / kPiece;
        if (mirror_[kind_].pieces.size() != count) mirror_[kind_].pieces.resize(count);
        if (next_piece_ >= count) {
            ++kind_;
            next_piece_ = 0;
            continue;
        }
        if (budget == 0) return true;
        budget -= std::min(budget, check_piece(kind_, next_piece_++));
    }
    comparing_ = false;
    // A change while the comparison was under way may have touched pieces it had passed:
    // the copy must be one state of the drawing, so it starts again.
    if (generation_ != compared_generation_ || model_ != s.model || afstand_ != s.afstand ||
        midt_x_ != s.midt_x || midt_y_ != s.midt_y)
        return true;
    hand_over(job());
    return false;
}

bool KeptCopy::at_risk() const
{
    for (const Mirror& m : mirror_)
        if (!m.pieces.empty() && !(m.in_file && *m.in_file == m.pieces)) return true;
    return false;
}

KeptCopy::Job KeptCopy::job() const
{
    Job j;
    j.remove = !at_risk();
    if (j.remove) return j;
    j.billede = {model_, afstand_, midt_x_, midt_y_, mirror_[0].pieces};
    j.optagelse = {model_, afstand_, midt_x_, midt_y_, mirror_[1].pieces};
    return j;
}

void KeptCopy::run(const Job& j)
{
    std::error_code e;
    if (j.remove) folder_.remove_drawing();
    else e = folder_.write(j.billede, j.optagelse, bytes_);
    std::lock_guard lock(m_);
    error_ = e;
}

void KeptCopy::hand_over(Job j)
{
    std::lock_guard lock(m_);
    if (stop_) return;
    if (!thread_.joinable()) thread_ = std::thread([this] { writer(); });
    // Only the newest state matters; one not yet begun is replaced.
    next_ = std::move(j);
    cv_.notify_all();
}

void KeptCopy::writer()
{
    std::unique_lock lock(m_);
    for (;;) {
        cv_.wait(lock, [this] { return next_.has_value() || stop_; });
        if (!next_) return;
        const Job j = std::move(*next_);
        next_.reset();
        busy_ = true;
        lock.unlock();
        run(j);
        lock.lock();
        busy_ = false;
        cv_.notify_all();
    }
}

void KeptCopy::wait_written()
{
    std::unique_lock lock(m_);
    cv_.wait(lock, [this] { return !next_ && !busy_; });
}

std::error_code KeptCopy::last_error()
{
    std::lock_guard lock(m_);
    return error_;
}

void KeptCopy::stop_writer()
{
    {
        std::lock_guard lock(m_);
        stop_ = true;
        cv_.notify_all();
    }
    // The writer finishes the job it was given before it stops.
    if (thread_.joinable()) thread_.join();
}

void KeptCopy::end(bool afslut)
{
    stop_writer();
    if (!ok()) return;
    if (afslut) {
        folder_.remove_all();
        return;
    }
    check_all();
    if (!at_risk()) {
        folder_.remove_all();
        return;
    }
    // Closed without the question: the work since the last pause is kept too, and offered at
    // the next start.
    run(job());
}

void KeptCopy::offer()
{
    held_ = true;
    const State& s = form_.state();
    const bool en = engelsk(s);
    for (LeftCopy& c : folder_.left_behind()) {
        std::string reason;
        std::optional<files::IndlaestFil> billede, optagelse;
        if (!c.billede.empty()) billede = read_kept(c.billede, s, reason);
        if (reason.empty() && !c.optagelse.empty()) optagelse = read_kept(c.optagelse, s, reason);
        // Never half loaded: a copy is taken whole or not at all.
        if (!reason.empty()) {
            const std::string message = kept_unreadable(c.kept, reason, en);
            KeptFolder::remove(c);
            port_.meddel(message);
            continue;
        }
        const bool anything = (billede && !billede->liste.empty()) || (optagelse && !optagelse->liste.empty());
        if (!anything || !port_.sporg(kept_question(c.kept, en))) {
            KeptFolder::remove(c);
            continue;
        }
        restore(billede ? &*billede : nullptr, optagelse ? &*optagelse : nullptr);
        // The drawing is this program's to keep now; the old copy goes only once the new one
        // is written, so no moment holds neither.
        check_all();
        run(job());
        if (!last_error()) KeptFolder::remove(c);
        // Older copies wait for another start: taking one would replace this drawing.
        break;
    }
    held_ = false;
    changed();
}

void KeptCopy::restore(files::IndlaestFil* billede, files::IndlaestFil* optagelse)
{
    restore_kept(form_, port_, billede, optagelse);
}

}  // namespace trelvo
