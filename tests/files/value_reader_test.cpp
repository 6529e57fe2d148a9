#include "files/value_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace trelvo::files {
namespace {

using S = ReadStatus;

TEST(ValueReader, IntegerForms)
{
    const struct {
        const char* text;
        S status;
        std::int32_t value;
    } cases[] = {
        {"0", S::ok, 0},
        {"+17", S::ok, 17},
        {"-0", S::ok, 0},
        {"007", S::ok, 7},
        {"2147483647", S::ok, 2147483647},
        {"-2147483648", S::ok, -2147483647 - 1},
        {"$FF", S::ok, 255},
        {"x1a", S::ok, 26},
        {"X10", S::ok, 16},
        {"0x00FFFFFF", S::ok, 16777215},
        {"0XFFFFFFFF", S::ok, -1},
        {"2147483648", S::out_of_range, 0},
        {"-2147483649", S::out_of_range, 0},
        {"99999999999999999999999", S::out_of_range, 0},
        {"$100000000", S::out_of_range, 0},
        {"-$5", S::malformed, 0},
        {"$", S::malformed, 0},
        {"0x", S::malformed, 0},
        {"$G", S::malformed, 0},
        {"12a", S::malformed, 0},
        {"+", S::malformed, 0},
        {"1.0", S::malformed, 0},
        {"000000000000000000000000000000001", S::malformed, 0},  // longer than 32 bytes
        {"", S::end_of_file, 0},
        {"  \r\n\t ", S::end_of_file, 0},
    };
    for (const auto& c : cases) {
        const std::string line = std::string(c.text) + "\r\n";
        ValueReader r{std::string_view(line)};
        const Read<std::int32_t> v = r.read_integer();
        EXPECT_EQ(v.status, c.status) << '"' << c.text << '"';
        EXPECT_EQ(v.value, c.value) << '"' << c.text << '"';
    }
}

TEST(ValueReader, RealForms)
{
    const struct {
        const char* text;
        S status;
        double value;
    } cases[] = {
        {"1.5", S::ok, 1.5},
        {"-90", S::ok, -90},
        {"+2.5E-2", S::ok, 0.025},
        {"1.", S::ok, 1},
        {".5", S::ok, 0.5},
        {"-9.00000000000000E+0001", S::ok, -90},
        {"1e-400", S::ok, 0},
        {"1e400", S::out_of_range, 0},
        {"1,5", S::malformed, 0},  // a decimal comma is never a number here
        {"inf", S::malformed, 0},
        {"nan", S::malformed, 0},
        {"0x1p3", S::malformed, 0},
        {"1e", S::malformed, 0},
        {"1e+", S::malformed, 0},
        {".", S::malformed, 0},
        {"--1", S::malformed, 0},
        {"1.5\xE9", S::malformed, 0},
        // The largest double written to 15 digits lies just beyond it and reads as it.
        {"1.79769313486232E+0308", S::ok, 1.7976931348623157e308},
        {"-1.79769313486232E+0308", S::ok, -1.7976931348623157e308},
        {"1.79769313486233E+0308", S::out_of_range, 0},
    };
    for (const auto& c : cases) {
        const std::string line = std::string(c.text) + "\r\n";
        ValueReader r{std::string_view(line)};
        const Read<double> v = r.read_real();
        EXPECT_EQ(v.status, c.status) << '"' << c.text << '"';
        EXPECT_EQ(v.value, c.value) << '"' << c.text << '"';
    }
}

TEST(ValueReader, AValueTheFileEndsInIsCutUnlessItIsAWholeWrittenReal)
{
    // Only the writer's full real form shows that nothing of the value is missing; "9" may
    // be what is left of "90", and so may any shorter real.
    const struct {
        const char* text;
        bool real;
        S status;
    } cases[] = {
        {"9", false, S::cut_off},
        {"24", false, S::cut_off},
        {"9\x1A", false, S::cut_off},
        {"9\r", false, S::ok},
        {"9 ", false, S::ok},
        {" 9.00000000000000E+0001", true, S::ok},
        {"-9.00000000000000E+0001", true, S::ok},
        {"-9.00000000000000E+0001\x1A", true, S::ok},
        {" 9.00000000000000E+000", true, S::cut_off},
        {" 9.0000000000000E+0001", true, S::cut_off},
        {" 9.00000000000000E+", true, S::cut_off},
        {"90", true, S::cut_off},
        {"90\n", true, S::ok},
    };
    for (const auto& c : cases) {
        ValueReader r{std::string_view(c.text)};
        const S status = c.real ? r.read_real().status : r.read_integer().status;
        EXPECT_EQ(status, c.status) << '"' << c.text << '"';
    }
}

TEST(ValueReader, ANulByteIsNoBlankAndNoPartOfANumber)
{
    // A zero-filled file is refused at its first byte instead of being passed over to its end.
    for (const std::string& text : {std::string(100000, '\0'), std::string("\0" "7\r\n", 4),
                                   std::string("7\0\r\n", 4), std::string("\r\n\0\r\n", 5)}) {
        ValueReader r{std::string_view(text)};
        EXPECT_EQ(r.read_integer().status, S::malformed);
    }
    // Nor is a NUL after a value passed over with the rest of its line.
    const std::string text("7 \0\0\r\n8\r\n", 9);
    ValueReader r{std::string_view(text)};
    EXPECT_TRUE(r.read_integer_line().ok());
    EXPECT_EQ(r.read_integer_line().status, S::malformed);
}

TEST(ValueReader, LinesEndsAndCtrlZ)
{
    // CR LF, LF alone and CR alone each end one line; a blank line before a value is
    // passed over; the rest of a line after its value is ignored; Ctrl-Z ends the file.
    ValueReader r{std::string_view("1\r\n2\n3\r4 ignored 9\r\n\r\n\n  5\r\n6\r\n\x1A" "7\r\n")};
    const std::pair<std::int32_t, int> expected[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 7}, {6, 8}};
    for (const auto& [value, line] : expected) {
        const Read<std::int32_t> v = r.read_integer_line();
        ASSERT_TRUE(v.ok());
        EXPECT_EQ(v.value, value);
        EXPECT_EQ(v.line, line);
    }
    EXPECT_TRUE(r.at_end());
    EXPECT_EQ(r.read_integer_line().status, S::end_of_file);
    EXPECT_TRUE(r.at_end());
}

// Everything the reader reports, value by value, until the end.
std::vector<std::string> trace(ValueReader& r)
{
    std::vector<std::string> out;
    for (int i = 0; !r.at_end() && i < 1000; ++i) {
        const Read<double> v = r.read_real_line();
        out.push_back(std::to_string(static_cast<int>(v.status)) + " " + std::to_string(v.value) +
                      " @" + std::to_string(v.line));
    }
    out.push_back("end @" + std::to_string(r.line()));
    return out;
}

TEST(ValueReader, ChunkedStreamReadsLikeMemory)
{
    // Values, line ends and over-long texts placed so that every chunk size splits some
    // CR from its LF and some value across a refill.
    std::string text = "1\r\n-2.5e1\r\n\r\n   3.25 x\r\n4\n\r5\r";
    text += std::string(70, '7') + "\r\n";
    text += "6." + std::string(61, '1') + "\r\n";
    text += "\t8\r\n -1.25000000000000E+0001 9\r\n";
    text += " 9.00000000000000E+0001\x1A" "10\r\n";
    ValueReader whole{std::string_view(text)};
    const std::vector<std::string> expected = trace(whole);
    ASSERT_GT(expected.size(), 8u);
    for (std::size_t chunk = 1; chunk <= 80; ++chunk) {
        std::istringstream in(text);
        ValueReader r(in, chunk);
        EXPECT_EQ(trace(r), expected) << "chunk " << chunk;
    }
}

}  // namespace
}  // namespace trelvo::files
