/*
 * Tests the drawing file: gem_liste writes a model and a spacing (afstand), then each action as
 * four integer lines and six real lines, with coordinates relative to a centre; hent_liste reads
 * them back around whatever centre it is given, or refuses with a FilFejl naming the line and the
 * kind of fault. The tests check a worked example byte for byte, random sessions on every model,
 * extreme values, tolerated layouts, refusals, read and write failures of the stream, progress
 * pauses with cancellation, and independence from the locale. The reader and writer take strings
 * and streams, and both forms must agree.
 */
#include "files/drawing_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "files/number_text.h"

namespace trelvo::files {
namespace {

// Turn right once from heading up, then one step of 24 to the right, pen down, black, thin.
Liste worked_example(double mx, double my)
{
    Liste l;
    // Arguments of opdat, as the field checks further down line them up: kind, colour, pen, x1,
    // y1, x2, y2, heading before, heading after and width.
    opdat(l, drej, 0, true, mx, my, mx, my, -90, 0, 1);
    opdat(l, trin, 0, true, mx, my, mx + 24, my, 0, 0, 1);
    return l;
}

// The header lines are model 1 and spacing 24; each action has kind, colour, width and pen lines,
// then x1, y1, x2 and y2 relative to the centre, then the two headings. Each real takes 25 bytes:
// a blank or minus sign, 15 digits, a four-digit exponent and CR LF.
const char* const kWorkedExample =
    "1\r\n24\r\n"
    "3\r\n0\r\n1\r\n1\r\n"
    " 0.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n"
    " 0.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n"
    "-9.00000000000000E+0001\r\n 0.00000000000000E+0000\r\n"
    "1\r\n0\r\n1\r\n1\r\n"
    " 0.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n"
    " 2.40000000000000E+0001\r\n 0.00000000000000E+0000\r\n"
    " 0.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n";

std::string written(std::int32_t model, std::int32_t afstand, std::int32_t mx, std::int32_t my,
                    const Liste& l)
{
    std::string out;
    gem_liste(out, model, afstand, mx, my, l);
    return out;
}

TEST(DrawingFile, WorkedExampleByteForByteAndBackAroundAnotherCentre)
{
    const std::string bytes = written(1, 24, 517, 389, worked_example(517, 389));
    EXPECT_EQ(bytes, kWorkedExample);
    // 331 = 7 header bytes + 2 actions × (12 bytes of integer lines + 6 reals × 25 bytes).
    EXPECT_EQ(bytes.size(), 331u);

    State s;
    s.midt_x = 640;
    s.midt_y = 351;
    // The State overload takes its centre from midt_x and midt_y; with the list built around that
    // same centre, it writes the same relative bytes.
    EXPECT_EQ(gem_liste(s, worked_example(640, 351)), kWorkedExample);
    std::ostringstream streamed;
    EXPECT_TRUE(gem_liste(streamed, 1, 24, 10, 20, worked_example(10, 20)));
    EXPECT_EQ(streamed.str(), kWorkedExample);

    // Read around another centre, the relative values are added to 400 and 300, so the list comes
    // back as worked_example(400, 300).
    const Hentet h = hent_liste(bytes, 400, 300);
    ASSERT_TRUE(h.ok()) << h.fejl().beskrivelse();
    EXPECT_EQ(h.fil().model, 1);
    EXPECT_EQ(h.fil().afstand, 24);
    EXPECT_EQ(h.fil().liste, worked_example(400, 300));

    std::istringstream in(bytes);
    const Hentet from_stream = hent_liste(in, 400, 300);
    ASSERT_TRUE(from_stream.ok());
    EXPECT_EQ(from_stream.fil().liste, worked_example(400, 300));
}

TEST(DrawingFile, EmptyListIsTheHeaderAlone)
{
    const std::string bytes = written(1, 24, 300, 200, {});
    EXPECT_EQ(bytes, "1\r\n24\r\n");
    const Hentet h = hent_liste(bytes, 300, 200);
    ASSERT_TRUE(h.ok());
    EXPECT_TRUE(h.fil().liste.empty());
}

// A pupil's session on one lattice: steps, turns, jumps and fills in random order, with the
// program's own angle constant, so that most points need more than 15 digits.
Liste random_session(std::int32_t model, std::int32_t mx, std::int32_t my, std::mt19937& rng)
{
    // Turn angle by model: model 1 turns 90 degrees, model 2 turns 45, any other model turns 60.
    const double turn = model == 1 ? 90 : model == 2 ? 45 : 60;
    double x = mx, y = my, heading = -90;
    Liste l;
    for (int i = 0; i < 400; ++i) {
        // About a quarter of the actions are white; the rest take a random 24-bit colour.
        const raster::Colour colour = rng() % 4 == 0 ? 0xFFFFFF : rng() & 0xFFFFFF;
        const std::int32_t width = rng() % 2 ? 1 : 3;
        switch (rng() % 6) {
        case 0: {
            const double after = heading + (rng() % 2 ? turn : -turn);
            opdat(l, drej, colour, true, x, y, x, y, heading, after, width);
            heading = after;
            break;
        }
        case 1:
            opdat(l, fyld, colour, false, x + 5, y - 7, x + 5, y - 7, heading, heading, width);
            break;
        case 2: {
            // Each jump lands on a point of the 24 spacing, within 20 columns and 15 rows of the
            // centre.
            const double nx = mx + 24.0 * (static_cast<int>(rng() % 41) - 20);
            const double ny = my + 24.0 * (static_cast<int>(rng() % 31) - 15);
            opdat(l, hop, colour, false, x, y, nx, ny, heading, heading, width);
            x = nx;
            y = ny;
            break;
        }
        default: {
            // A step is diagonal, and 24√2 long, only on model 2 when the heading is not a
            // multiple of 90.
            const bool diagonal = std::fmod(std::fabs(heading), 90) != 0 && model == 2;
            const double len = diagonal ? 24 * std::sqrt(2.0) : 24;
            const double rad = heading / 180 * 3.1415927;
            const double nx = x + len * std::cos(rad), ny = y + len * std::sin(rad);
            opdat(l, trin, colour, rng() % 3 != 0, x, y, nx, ny, heading, heading, width);
            x = nx;
            y = ny;
            break;
        }
        }
    }
    // The session ends with a spil_start action and one of kind 200, kinds the loop above never
    // makes.
    opdat(l, spil_start, 0, false, x, y, x, y, heading, heading, 1);
    opdat(l, 200, 0, false, x, y, x, y, heading, heading, 1);
    return l;
}

// The distance from v to the next larger double.
double ulp(double v) { return std::fabs(std::nextafter(v, HUGE_VAL) - v); }

// A relative value comes back exactly when it is whole, otherwise to 15 significant digits
// (give or take the rounding of the subtraction and the addition of the centre).
void expect_kept(double original, double centre, double read)
{
    const double rel = original - centre;
    // A whole relative value has an exact 15-digit text, so it must come back exactly.
    if (rel == std::floor(rel)) {
        EXPECT_EQ(read, centre + rel);
        return;
    }
    // unit is one in the 15th significant digit of rel: for rel = 123.4 the floor of log10 is 2,
    // so unit = 1e-12 and the read value may be off by 5e-13 plus slack.
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(rel))) - 14);
    // Allows two ulps each of rel and of original for the subtraction before writing and the
    // addition of the centre after reading.
    const double slack = 2 * (ulp(rel) + ulp(original));
    EXPECT_LE(std::fabs(read - original), unit / 2 + slack) << original;
}

TEST(DrawingFile, RandomSessionsOnEveryModelComeBack)
{
    // A fixed seed makes every run draw the same sessions.
    std::mt19937 rng(7);
    for (std::int32_t model = 1; model <= 3; ++model) {
        for (std::int32_t afstand : {12, 24}) {
            // Centres differ by model, so each model's relative values are different numbers.
            const std::int32_t mx = 400 + model, my = 300 - model;
            const Liste l = random_session(model, mx, my, rng);
            const Hentet h = hent_liste(written(model, afstand, mx, my, l), mx, my);
            ASSERT_TRUE(h.ok()) << h.fejl().beskrivelse();
            EXPECT_EQ(h.fil().model, model);
            EXPECT_EQ(h.fil().afstand, afstand);
            const Liste& back = h.fil().liste;
            ASSERT_EQ(back.size(), l.size());
            for (std::size_t i = 0; i < l.size(); ++i) {
                EXPECT_EQ(back[i].art, l[i].art);
                EXPECT_EQ(back[i].farve, l[i].farve);
                EXPECT_EQ(back[i].bredde, l[i].bredde);
                EXPECT_EQ(back[i].streg, l[i].streg);
                expect_kept(l[i].x1, mx, back[i].x1);
                expect_kept(l[i].y1, my, back[i].y1);
                expect_kept(l[i].x2, mx, back[i].x2);
                expect_kept(l[i].y2, my, back[i].y2);
                // Headings are written as they are, not relative to a centre, hence the centre 0.
                expect_kept(l[i].retning_foer, 0, back[i].retning_foer);
                expect_kept(l[i].retning_efter, 0, back[i].retning_efter);
            }
        }
    }
}

std::string replace_all(std::string s, const std::string& from, const std::string& to)
{
    // Searching resumes after the inserted text, so a replacement that contains from is not
    // replaced again.
    for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) {
        s.replace(p, from.size(), to);
    }
    return s;
}

TEST(DrawingFile, ToleratedLayoutsReadAsTheWrittenFile)
{
    const std::string file = kWorkedExample;
    // The offset of the second action's integer lines, where a blank line is inserted below.
    const std::size_t second = file.find("1\r\n0\r\n1\r\n1\r\n", 30);
    ASSERT_NE(second, std::string::npos);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"LF alone", replace_all(file, "\r\n", "\n")},
        {"CR alone", replace_all(file, "\r\n", "\r")},
        {"last line without its end", file.substr(0, file.size() - 2)},
        {"blank line between actions", file.substr(0, second) + "\r\n" + file.substr(second)},
        {"blank lines and spaces at the end", file + "\r\n  \r\n\t\n"},
        {"spaces before values", replace_all(file, "\r\n1\r\n", "\r\n \t1\r\n")},
        {"a second value on a line", replace_all(file, "\r\n24\r\n", "\r\n24 12 junk\r\n")},
        {"Ctrl-Z after the last action", file + "\x1A" "garbage\r\n"},
        {"hexadecimal and signed forms", replace_all(replace_all(file, "\r\n3\r\n", "\r\n$3\r\n"),
                                                     "\r\n0\r\n1\r\n1\r\n", "\r\n-0\r\n+1\r\n0x1\r\n")},
    };
    for (const auto& c : cases) {
        const Hentet h = hent_liste(c.bytes, 400, 300);
        ASSERT_TRUE(h.ok()) << c.what << ": " << h.fejl().beskrivelse();
        EXPECT_EQ(h.fil().liste, worked_example(400, 300)) << c.what;
    }
}

TEST(DrawingFile, RawFieldValuesAreKeptAsTheFormSays)
{
    // Kind 259 keeps its low 8 bits; a pen flag of 2 is not set; -1 is the colour 0xFFFFFFFF.
    const std::string bytes = "3\r\n12\r\n259\r\n-1\r\n3\r\n2\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n"
                              "200\r\n$FFFFFF\r\n1\r\n1\r\n-1e9\r\n1e9\r\n0.5\r\n-0.5\r\n1e-400\r\n7\r\n";
    const Hentet h = hent_liste(bytes, 10, 20);
    ASSERT_TRUE(h.ok()) << h.fejl().beskrivelse();
    Liste expected;
    opdat(expected, 3, 0xFFFFFFFF, false, 11, 22, 13, 24, 5, 6, 3);
    // Relative -1e9 and 1e9 become 10 - 1e9 and 20 + 1e9; 0.5 and -0.5 become 10.5 and 19.5; the
    // heading 1e-400 lies below every double and comes back as 0.
    opdat(expected, 200, 0xFFFFFF, true, 10 - 1e9, 20 + 1e9, 10.5, 19.5, 0, 7, 1);
    EXPECT_EQ(h.fil().model, 3);
    EXPECT_EQ(h.fil().afstand, 12);
    EXPECT_EQ(h.fil().liste, expected);
}

TEST(DrawingFile, UnusableFilesAreRefusedNamingTheLine)
{
    const std::string head = "1\r\n24\r\n";
    const std::string ints = "1\r\n0\r\n1\r\n1\r\n";
    const std::string reals = "0\r\n0\r\n24\r\n0\r\n0\r\n0\r\n";
    const std::string record = ints + reals;
    using A = FilFejlArt;
    const struct {
        const char* what;
        std::string bytes;
        int line;
        A art;
    } cases[] = {
        {"empty file", "", 1, A::missing_header},
        {"no spacing", "1\r\n", 2, A::missing_header},
        {"model 4", "4\r\n24\r\n", 1, A::bad_model},
        {"model 0", "0\r\n24\r\n" + record, 1, A::bad_model},
        {"spacing 13", "2\r\n13\r\n" + record, 2, A::bad_afstand},
        {"spacing not a number", "2\r\nfine\r\n", 2, A::malformed},
        {"model out of range", "99999999999\r\n24\r\n", 1, A::out_of_range},
        {"width out of range", head + "1\r\n0\r\n4294967297\r\n1\r\n" + reals, 5, A::out_of_range},
        {"colour with a decimal comma", head + record + "1\r\n0,5\r\n1\r\n1\r\n" + reals, 14, A::malformed},
        {"real with a decimal comma", head + ints + "0\r\n0\r\n24,5\r\n0\r\n0\r\n0\r\n", 9, A::malformed},
        {"infinity", head + ints + "0\r\ninf\r\n0\r\n0\r\n0\r\n0\r\n", 8, A::malformed},
        {"overflowing real", head + ints + "0\r\n0\r\n0\r\n1e999\r\n0\r\n0\r\n", 10, A::not_finite},
        {"beyond every double", head + ints + "0\r\n0\r\n0\r\n0\r\n0\r\n-1.8E+0308\r\n", 12, A::not_finite},
        {"a NUL where a value begins", head + ints + std::string("0\r\n\0\0\0\r\n", 8), 8, A::malformed},
        {"over-long value", head + std::string(40, '1') + "\r\n", 3, A::malformed},
        {"cut off in the middle", head + record + ints + "0\r\n0\r\n", 13, A::cut_off},
        {"cut off by Ctrl-Z", head + ints + "0\r\n\x1A" "0\r\n24\r\n0\r\n0\r\n0\r\n", 3, A::cut_off},
        {"one value after the last action", head + record + "5\r\n", 13, A::cut_off},
        {"garbage after the last action", head + record + "\r\n\r\nthe end\r\n", 15, A::malformed},
        {"a byte above ASCII", head + "1\xA0\r\n", 3, A::malformed},
    };
    for (const auto& c : cases) {
        const Hentet h = hent_liste(c.bytes, 400, 300);
        ASSERT_FALSE(h.ok()) << c.what;
        EXPECT_EQ(h.fejl().linje, c.line) << c.what << ": " << h.fejl().beskrivelse();
        EXPECT_EQ(h.fejl().art, c.art) << c.what << ": " << h.fejl().beskrivelse();

        // The stream reader must refuse the same files and name the same line.
        std::istringstream in(c.bytes);
        const Hentet streamed = hent_liste(in, 400, 300);
        ASSERT_FALSE(streamed.ok()) << c.what;
        EXPECT_EQ(streamed.fejl().linje, c.line) << c.what;
    }
}

TEST(DrawingFile, ExtremeListsSaveIntoFilesThatLoadBackToTheSameList)
{
    // Whatever finite value a list holds comes back: the largest doubles (whose 15-digit
    // text lies just beyond them), the smallest, far beyond any drawing area, and headings
    // turned a million times over. Each centre is one a drawing area can have.
    constexpr double kMax = std::numeric_limits<double>::max();
    // The smallest positive double, a subnormal.
    constexpr double kMin = std::numeric_limits<double>::denorm_min();
    const struct {
        const char* what;
        double x, y, heading;
        std::int32_t mx, my;
    } cases[] = {
        {"the largest doubles", kMax, -kMax, kMax, 906, 480},
        {"the smallest", kMin, -kMin, -kMin, 0, 0},
        {"far out", 1e300, -4.5e15, -1.23456789012345e200, 906, 480},
        {"beyond the old limit of 10^9", 1e9 + 906.5, -2e9, 90e6 * 45, 906, 480},
        {"a heading turned a million times", 906, 480, 45e6 + 90, 906, 480},
    };
    for (const auto& c : cases) {
        Liste l;
        // Extreme integer fields as well: kind 255, all colour bits set, and the smallest and
        // largest int32 widths.
        opdat(l, 255, 0xFFFFFFFFu, true, c.x, c.y, -c.x, -c.y, c.heading, -c.heading,
              std::numeric_limits<std::int32_t>::min());
        opdat(l, trin, 0, false, c.x, c.y, c.x + 24, c.y, c.heading, c.heading,
              std::numeric_limits<std::int32_t>::max());
        const std::string bytes = written(2, 12, c.mx, c.my, l);
        const Hentet h = hent_liste(bytes, c.mx, c.my);
        ASSERT_TRUE(h.ok()) << c.what << ": " << h.fejl().beskrivelse();
        EXPECT_EQ(h.fil().liste, l) << c.what;
        // And the list loaded saves into the same bytes again.
        EXPECT_EQ(written(2, 12, c.mx, c.my, h.fil().liste), bytes) << c.what;
    }
}

TEST(DrawingFile, AFileCutAtAnyByteOfItsLastNumberIsRefused)
{
    // The last heading 90 must not come back as 9: every cut inside the last line, its line
    // end included, is refused, except the one that leaves the whole written value.
    Liste l = worked_example(400, 300);
    l.back().retning_efter = 90;
    const std::string whole = written(1, 24, 400, 300, l);
    ASSERT_TRUE(whole.ends_with(" 9.00000000000000E+0001\r\n"));
    // The last line is 25 bytes: the blank, 9, the point, 14 zeros, E+0001 and CR LF.
    const std::size_t line_start = whole.size() - 25;
    for (std::size_t cut = line_start; cut < whole.size(); ++cut) {
        const Hentet h = hent_liste(std::string_view(whole).substr(0, cut), 400, 300);
        // Cutting at size - 2 or size - 1 removes only CR LF or only its LF, and the number is
        // still whole.
        if (cut >= whole.size() - 2) {
            // Only the line end is missing: the value is whole.
            ASSERT_TRUE(h.ok()) << "cut at " << cut;
            EXPECT_EQ(h.fil().liste, l);
            continue;
        }
        ASSERT_FALSE(h.ok()) << "cut at " << cut;
        EXPECT_EQ(h.fejl().art, FilFejlArt::cut_off) << "cut at " << cut;
    }
}

TEST(DrawingFile, NonFiniteValueIsNeverWrittenAsANumber)
{
    Liste l = worked_example(0, 0);
    l[1].x2 = std::nan("");
    const Hentet h = hent_liste(written(1, 24, 0, 0, l), 0, 0);
    ASSERT_FALSE(h.ok());
    EXPECT_EQ(h.fejl().linje, 19);
}

// Hands out the first `limit` bytes of a text, then fails like a disk that stops answering.
class FailingSource : public std::streambuf {
public:
    FailingSource(std::string text, std::size_t limit) : text_(std::move(text)), limit_(limit) {}

protected:
    // Refills the get area 3 bytes at a time, so a read needs many refills and the throw can come
    // at any point of a line.
    int_type underflow() override
    {
        if (pos_ >= limit_) {
            // An istream catches an exception thrown by its buffer during input and sets badbit,
            // so the reader sees a failed stream rather than an end of file.
            throw std::runtime_error("read error");
        }
        const std::size_t n = std::min<std::size_t>(3, limit_ - pos_);
        setg(text_.data() + pos_, text_.data() + pos_, text_.data() + pos_ + n);
        pos_ += n;
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string text_;
    std::size_t limit_;
    std::size_t pos_ = 0;
};

// Takes `limit` bytes, then refuses every further one.
class FullDisk : public std::streambuf {
public:
    explicit FullDisk(std::size_t limit) : limit_(limit) {}

protected:
    // With no put area set, the ostream calls overflow for every byte; returning eof makes the
    // stream set badbit.
    int_type overflow(int_type c) override
    {
        if (written_ >= limit_) {
            return traits_type::eof();
        }
        ++written_;
        return traits_type::not_eof(c);
    }

private:
    std::size_t limit_;
    std::size_t written_ = 0;
};

TEST(DrawingFile, StreamFailuresAreReportedNeverTakenForAShortFile)
{
    const std::string bytes = kWorkedExample;
    // Failures after 0, 7, 14 and so on bytes, each short of the 331 bytes of the example, must
    // all read as read_failed and never as cut_off.
    for (std::size_t limit = 0; limit < bytes.size(); limit += 7) {
        FailingSource source(bytes, limit);
        std::istream in(&source);
        const Hentet h = hent_liste(in, 400, 300, 5);
        ASSERT_FALSE(h.ok()) << "after " << limit << " bytes";
        EXPECT_EQ(h.fejl().art, FilFejlArt::read_failed) << "after " << limit << " bytes";
    }

    // Each limit is below the 331 bytes needed, the last by a single byte.
    for (std::size_t limit : {0, 5, 330}) {
        FullDisk disk(limit);
        std::ostream out(&disk);
        EXPECT_FALSE(gem_liste(out, 1, 24, 0, 0, worked_example(0, 0))) << limit;
    }
    // Exactly 331 bytes of room is enough.
    FullDisk roomy(331);
    std::ostream out(&roomy);
    EXPECT_TRUE(gem_liste(out, 1, 24, 0, 0, worked_example(0, 0)));
}

// Says how far the reading has come at every pause, and stops it at the pause numbered stop.
struct Pauses final : LongWork {
    int stop = -1;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> seen;
    bool go_on(std::uint64_t done, std::uint64_t total) override
    {
        seen.emplace_back(done, total);
        // Returns false only at the pause whose index equals stop, so the default of -1 never
        // stops the reading.
        return static_cast<int>(seen.size()) - 1 != stop;
    }
};

TEST(DrawingFile, ALongReadingPausesAsItGoesAndStopsWhereTold)
{
    Liste l;
    for (int i = 0; i < 10'000; ++i) opdat(l, trin, 0x0000FF, i % 2 == 0, i, 2 * i, i + 1.5, 2 * i - 0.25, -45, -45, 1);
    const std::string bytes = written(2, 24, 400, 300, l);

    std::istringstream whole(bytes);
    Pauses going;
    const Hentet back = hent_liste(whole, 400, 300, going, bytes.size());
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.fil().liste, hent_liste(bytes, 400, 300).fil().liste);
    // Every 4096 actions, each further through the file than the one before, with the size
    // passed on for the fraction.
    ASSERT_EQ(going.seen.size(), 2u);
    EXPECT_LT(going.seen[0].first, going.seen[1].first);
    EXPECT_LT(going.seen[1].first, bytes.size());
    EXPECT_EQ(going.seen[1].second, bytes.size());
    // The bytes of exactly 8192 actions after the header lie behind the second pause.
    EXPECT_EQ(going.seen[1].first, written(2, 24, 400, 300, Liste(l.begin(), l.begin() + 8192)).size());

    std::istringstream cut(bytes);
    Pauses stopping;
    stopping.stop = 1;
    const Hentet stopped = hent_liste(cut, 400, 300, stopping, bytes.size());
    ASSERT_FALSE(stopped.ok());
    EXPECT_EQ(stopped.fejl().art, FilFejlArt::cancelled);
    EXPECT_EQ(stopped.fejl().linje, 3 + 8192 * 10);
}

TEST(DrawingFile, SameBytesUnderADanishLocale)
{
    Liste l = worked_example(400, 300);
    // A half on x2 and a heading of -45.25 need a decimal separator, which a Danish locale would
    // write as a comma.
    opdat(l, trin, 0xFFFFFF, true, 400, 300, 400.5, 283.029437251523, -45, -45.25, 3);
    const std::string in_c = written(2, 12, 400, 300, l);
    const Hentet back_c = hent_liste(in_c, 400, 300);
    ASSERT_TRUE(back_c.ok());

    ASSERT_NE(std::setlocale(LC_ALL, "da_DK.UTF-8"), nullptr)
        << "the locale da_DK.UTF-8 is missing; scripts/setup generates it";
    try {
        std::locale::global(std::locale("da_DK.UTF-8"));
    } catch (const std::runtime_error&) {
        std::setlocale(LC_ALL, "C");
        FAIL() << "the C++ locale da_DK.UTF-8 is missing; scripts/setup generates it";
    }
    const std::string in_da = written(2, 12, 400, 300, l);
    // The file written under the C locale is read again while the Danish locale is active.
    const Hentet back_da = hent_liste(in_c, 400, 300);
    // Both locales are restored before the expectations, so later tests run under the C locale
    // whatever the results here.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");

    EXPECT_EQ(in_da, in_c);
    // The point separator must be written even under the Danish locale.
    EXPECT_NE(in_da.find(" 5.00000000000000E-0001\r\n"), std::string::npos);
    ASSERT_TRUE(back_da.ok());
    EXPECT_EQ(back_da.fil().liste, back_c.fil().liste);
    EXPECT_EQ(back_da.fil().liste[2].x2, 400.5);
}

}  // namespace
}  // namespace trelvo::files
