#pragma once
// Reading the values of a drawing file one at a time, from bytes in memory or from a stream
// read in chunks. The file commands read the two header lines with these as well.
//
// A value is the run of bytes up to the next byte of code 1 to 32; bytes of code 1 to 32
// before it (spaces, tabs, blank lines) are passed over. A NUL byte is no blank: no text file
// holds one, so it makes a value malformed at once instead of a zero-filled file being read
// to its end. A Ctrl-Z byte (0x1A) ends the file where it stands. A line ends with CR LF,
// with LF alone or with CR alone.
//
// A value that the end of the file (or a Ctrl-Z) follows directly, without its line end, may
// have been cut: "9" may be what is left of "90". Only a real in the full form the program
// writes (" 9.00000000000000E+0001") is whole there; any other such value is cut_off.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

namespace trelvo::files {

enum class ReadStatus {
    ok,
    end_of_file,   // no value before the end of the file; value is 0
    malformed,     // not a number of the expected form
    out_of_range,  // an integer outside 32 bits, or a real too large for a double
    read_failed,   // the stream reported an error
    cut_off,       // the file ends inside the value
};

template <class T>
struct Read {
    ReadStatus status = ReadStatus::ok;
    T value{};
    int line = 0;  // 1-based line on which the value stands (or the end was met)

    bool ok() const { return status == ReadStatus::ok; }
};

class ValueReader {
public:
    // Longest value text taken; anything longer is malformed.
    static constexpr std::size_t kMaxIntegerText = 32;
    static constexpr std::size_t kMaxRealText = 64;

    explicit ValueReader(std::string_view bytes);
    explicit ValueReader(std::istream& in, std::size_t chunk = std::size_t{1} << 16);

    ValueReader(const ValueReader&) = delete;
    ValueReader& operator=(const ValueReader&) = delete;

    // True when no byte is left or the next byte is Ctrl-Z.
    bool at_end();

    // Passes over every byte of code 32 or less other than Ctrl-Z.
    void skip_blanks();

    // An optional sign and decimal digits in the signed 32-bit range, or up to 8 hexadecimal
    // digits after "$", "x", "X", "0x" or "0X" with no sign (taken as the 32-bit pattern).
    Read<std::int32_t> read_integer();

    // An optional sign, digits with an optional decimal point, an optional exponent;
    // the nearest double. Never a NaN or an infinity.
    Read<double> read_real();

    // Passes the rest of the line and its line end; nothing at the end of the file.
    void skip_line();

    // A value and then the rest of its line: whatever follows the value is ignored.
    Read<std::int32_t> read_integer_line();
    Read<double> read_real_line();

    // The 1-based line of the next unread byte.
    int line() const { return line_; }

    // The stream reported an error; the reader has stopped as if at the end.
    bool failed() const { return failed_; }

    // Bytes passed so far, read or skipped: how far through the file the reader is.
    std::uint64_t consumed() const { return gone_ + static_cast<std::uint64_t>(p_ - start_); }

private:
    bool ensure(std::size_t n);
    void refill();
    std::string_view take(std::size_t limit, bool& too_long, bool& unterminated);

    const char* p_ = nullptr;
    const char* end_ = nullptr;
    const char* start_ = nullptr;  // where the bytes in hand begin
    std::uint64_t gone_ = 0;       // bytes passed before them
    std::istream* in_ = nullptr;
    std::string buffer_;
    std::size_t chunk_ = 0;
    bool drained_ = true;
    bool failed_ = false;
    int line_ = 1;
};

}  // namespace trelvo::files
