/*
 * Reads one value at a time from the bytes between p_ and end_: for memory input these are the
 * whole text, and for a stream, refill slides the unread rest to the front of buffer_ and reads a
 * chunk behind it. ensure calls refill until n bytes are in hand or the stream is drained.
 * read_integer and read_real pass over blanks, cut a run of non-blank bytes with take, and judge
 * it in this order: stream failure, too long, cut off by the file's end, then parse. skip_blanks
 * and skip_line count lines as they pass line ends.
 */
#include "files/value_reader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

#include "files/real_from_chars.h"

namespace trelvo::files {

namespace {

constexpr char kCtrlZ = 0x1A;

// Codes 1 to 32 are blanks and so is Ctrl-Z (26); NUL is not, so it stays inside a value and makes
// it malformed.
bool is_blank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= 32; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// t is never empty here: take runs only after at_end found a byte that is neither blank nor
// Ctrl-Z, so t[0] may be read.
ReadStatus parse_integer(std::string_view t, std::int32_t& out)
{
    std::size_t prefix = 0;
    if (t[0] == '$' || t[0] == 'x' || t[0] == 'X') {
        prefix = 1;
    } else if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        prefix = 2;
    }
    if (prefix > 0) {
        const std::string_view hex = t.substr(prefix);
        if (hex.empty()) {
            return ReadStatus::malformed;
        }
        std::uint64_t v = 0;
        // "$FFFFFFFF" gives v = 4294967295, which the cast below stores as -1.
        const auto r = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
        // An unsigned from_chars takes no sign, so "0x-1" stops at once and is malformed; digits
        // that overflow 64 bits are reported as out_of_range instead.
        if (r.ptr != hex.data() + hex.size()) {
            return r.ec == std::errc::result_out_of_range ? ReadStatus::out_of_range
                                                          : ReadStatus::malformed;
        }
        if (r.ec != std::errc{} || v > 0xFFFF'FFFFu) {
            return ReadStatus::out_of_range;
        }
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        return ReadStatus::ok;
    }

    bool negative = false;
    if (t[0] == '+' || t[0] == '-') {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t.empty() || !std::all_of(t.begin(), t.end(), is_digit)) {
        return ReadStatus::malformed;
    }
    std::uint64_t v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The bound differs by sign: "-2147483648" gives 2147483648, which equals the limit and is
    // accepted, while "2147483648" is out_of_range.
    const std::uint64_t limit = negative ? 0x8000'0000u : 0x7FFF'FFFFu;
    if (r.ec != std::errc{} || v > limit) {
        return ReadStatus::out_of_range;
    }
    // The negation is done in 64 bits so that 2147483648 becomes INT32_MIN without overflowing.
    out = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(v))
                   : static_cast<std::int32_t>(v);
    return ReadStatus::ok;
}

// Checks the form ourselves: from_chars would also take "inf", "nan" and hexadecimal floats.
bool real_syntax(std::string_view t, bool& negative_exponent)
{
    // Accepts "5.", ".5" and "-5e3", but rejects ".", "e5" and "5e"; only digits, not "inf" or
    // "nan", can pass here.
    std::size_t i = 0;
    const std::size_t n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < n && is_digit(t[i])) {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && is_digit(t[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    negative_exponent = false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) {
            negative_exponent = t[i] == '-';
            ++i;
        }
        const std::size_t start = i;
        while (i < n && is_digit(t[i])) {
            ++i;
        }
        if (i == start) {
            return false;
        }
    }
    return i == n;
}

ReadStatus parse_real(std::string_view t, double& out)
{
    bool negative_exponent = false;
    if (!real_syntax(t, negative_exponent)) {
        return ReadStatus::malformed;
    }
    // The sign is noted before the '+' is stripped, because real_from_chars refuses a leading '+'.
    const bool negative = t[0] == '-';
    if (t[0] == '+') {
        t.remove_prefix(1);
    }
    double v = 0;
    const auto r = real_from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // The text is at most 64 bytes, so only a large exponent gets here: below every
        // double the nearest one is zero; above them there is no nearest one.
        if (!negative_exponent) {
            return ReadStatus::out_of_range;
        }
        // "1e-400" becomes 0.0 and "-1e-400" becomes -0.0, while "1e400" was already refused
        // above.
        v = negative ? -0.0 : 0.0;
    } else if (r.ec != std::errc{} || r.ptr != t.data() + t.size()) {
        return ReadStatus::malformed;
    }
    out = v;
    return ReadStatus::ok;
}

// " 9.00000000000000E+0001" as the writer makes it, less the leading space that the
// reader passed over as a blank.
bool full_real_form(std::string_view t)
{
    if (!t.empty() && t[0] == '-') {
        t.remove_prefix(1);
    }
    // 22 bytes: one digit, '.', 14 digits, 'E', a sign and 4 exponent digits.
    if (t.size() != 22 || t[1] != '.' || t[16] != 'E' || (t[17] != '+' && t[17] != '-')) {
        return false;
    }
    for (const std::size_t i : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21}) {
        if (!is_digit(t[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

// drained_ starts true and in_ is null, so ensure never calls refill on memory input.
ValueReader::ValueReader(std::string_view bytes)
    : p_(bytes.data()), end_(bytes.data() + bytes.size()), start_(bytes.data())
{
}

// A chunk of 0 would make refill read nothing and set drained_ straight away, so at least 1 is
// used.
ValueReader::ValueReader(std::istream& in, std::size_t chunk)
    : in_(&in), chunk_(std::max<std::size_t>(chunk, 1)), drained_(false)
{
    // Room for a chunk behind the unread rest, which is never longer than a value.
    buffer_.resize(chunk_ + 2 * kMaxRealText);
    // Nothing is in hand yet; the first ensure fills the buffer.
    p_ = end_ = start_ = buffer_.data();
}

void ValueReader::refill()
{
    const std::size_t kept = static_cast<std::size_t>(end_ - p_);
    // gone_ takes in the passed bytes before they are dropped, so consumed() keeps counting across
    // refills.
    gone_ += static_cast<std::uint64_t>(p_ - start_);
    // The kept rest and the buffer's front can overlap, so memmove is needed.
    std::memmove(buffer_.data(), p_, kept);
    const std::size_t room = std::min(chunk_, buffer_.size() - kept);
    in_->read(buffer_.data() + kept, static_cast<std::streamsize>(room));
    const auto got = static_cast<std::size_t>(in_->gcount());
    if (in_->bad()) {
        failed_ = true;
    }
    // After a short read, the next ensure that lacks bytes returns false instead of reading again.
    if (got < room) {
        drained_ = true;
    }
    p_ = buffer_.data();
    end_ = p_ + kept + got;
}

bool ValueReader::ensure(std::size_t n)
{
    // When this returns false, whatever bytes are still in hand stay unread.
    while (static_cast<std::size_t>(end_ - p_) < n) {
        if (drained_) {
            return false;
        }
        refill();
    }
    return true;
}

bool ValueReader::at_end()
{
    return !ensure(1) || *p_ == kCtrlZ;
}

void ValueReader::skip_blanks()
{
    for (;;) {
        // The buffer is refilled only once every byte in hand has been passed.
        if (p_ == end_ && !ensure(1)) {
            return;
        }
        const char c = *p_;
        if (c == kCtrlZ || !is_blank(c)) {
            return;
        }
        ++p_;
        // CR LF counts as one line end, just like CR alone or LF alone.
        if (c == '\r') {
            ++line_;
            if (ensure(1) && *p_ == '\n') {
                ++p_;
            }
        } else if (c == '\n') {
            ++line_;
        }
    }
}

void ValueReader::skip_line()
{
    for (;;) {
        if (at_end()) {
            return;
        }
        // A NUL stays for the next value to meet, so that it is refused there.
        if (*p_ == '\0') {
            return;
        }
        const char c = *p_++;
        if (c == '\r') {
            ++line_;
            if (ensure(1) && *p_ == '\n') {
                ++p_;
            }
            return;
        }
        if (c == '\n') {
            ++line_;
            return;
        }
    }
}

std::string_view ValueReader::take(std::size_t limit, bool& too_long, bool& unterminated)
{
    // Asking for limit + 1 bytes shows whether a value of exactly limit bytes is followed by a
    // blank; the scan stops there, so with limit 32 a run of 33 or more bytes is too_long after
    // only 33 are looked at.
    ensure(limit + 1);
    const char* q = p_;
    const char* stop = std::min(end_, p_ + limit + 1);
    while (q != stop && !is_blank(*q)) {
        ++q;
    }
    const std::string_view t(p_, static_cast<std::size_t>(q - p_));
    too_long = t.size() > limit;
    // Fewer than limit + 1 bytes were there to be had only when the file ends within them.
    unterminated = !too_long && (q == end_ || *q == kCtrlZ);
    p_ = q;
    return t;
}

Read<std::int32_t> ValueReader::read_integer()
{
    skip_blanks();
    Read<std::int32_t> r;
    r.line = line_;
    if (at_end()) {
        // With no value left, a stream error is reported first, ahead of a plain end.
        r.status = failed_ ? ReadStatus::read_failed : ReadStatus::end_of_file;
        return r;
    }
    bool too_long = false;
    bool unterminated = false;
    const std::string_view t = take(kMaxIntegerText, too_long, unterminated);
    // A failure while taking the text may have cut it short; its value means nothing.
    r.status = failed_ ? ReadStatus::read_failed
               : too_long ? ReadStatus::malformed
               : unterminated ? ReadStatus::cut_off
                          : parse_integer(t, r.value);
    if (!r.ok()) {
        // A value that failed is never left half set for the caller.
        r.value = 0;
    }
    return r;
}

Read<double> ValueReader::read_real()
{
    skip_blanks();
    Read<double> r;
    r.line = line_;
    if (at_end()) {
        r.status = failed_ ? ReadStatus::read_failed : ReadStatus::end_of_file;
        return r;
    }
    bool too_long = false;
    bool unterminated = false;
    const std::string_view t = take(kMaxRealText, too_long, unterminated);
    // A failure while taking the text may have cut it short; its value means nothing.
    r.status = failed_ ? ReadStatus::read_failed
               : too_long ? ReadStatus::malformed
               : unterminated && !full_real_form(t) ? ReadStatus::cut_off
                          : parse_real(t, r.value);
    // The largest double written to 15 digits lies just beyond it; it is that double.
    if (r.status == ReadStatus::out_of_range &&
        (t == "1.79769313486232E+0308" || t == "-1.79769313486232E+0308")) {
        // "1.79769313486232E+0308" rounds above the largest double, so it is out_of_range until it
        // is mapped back here.
        r.status = ReadStatus::ok;
        r.value = t[0] == '-' ? -std::numeric_limits<double>::max()
                              : std::numeric_limits<double>::max();
    }
    if (!r.ok()) {
        r.value = 0;
    }
    return r;
}

Read<std::int32_t> ValueReader::read_integer_line()
{
    const Read<std::int32_t> r = read_integer();
    // The rest of the line is passed even when the value failed, so the next read starts on the
    // following line.
    skip_line();
    return r;
}

Read<double> ValueReader::read_real_line()
{
    const Read<double> r = read_real();
    skip_line();
    return r;
}

}  // namespace trelvo::files
