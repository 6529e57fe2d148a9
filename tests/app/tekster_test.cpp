/*
 * Tests the loader of the menu texts: hent_text reads up to forty lines of a file into the State's
 * table of kAntalTekster entries, decides from the bytes it read whether they are UTF-8 or
 * Windows-1252, and sends captions to the controls through a port. tekst and som_utf8 turn
 * entries, or text joined from them, into UTF-8 for the port. OptagendePort records every port
 * call as a Kald, so each test can check which captions were set, in what order, and that nothing
 * else was asked. The TeksterFil fixture gives each test a fresh temporary folder for the file it
 * writes, and most tests run a table of cases in a loop under SCOPED_TRACE.
 */
#include "app/tekster.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/quiet_port.h"

namespace trelvo {
namespace {

namespace fs = std::filesystem;

// Every call the port sees, in order; the loader must only ever set captions.
struct Kald {
    // Tekst marks a saet_tekst call, Punkt a saet_punkt call, and Andet any other call the port
    // saw, with the method name or message kept in tekst.
    enum class Art { Tekst, Punkt, Andet } art;
    Control c;
    // Is -1 for every call that names no item, so two Tekst calls compare equal on control and
    // text alone.
    int punkt;
    std::string tekst;
    // The defaulted comparison covers all four fields, which lets EXPECT_EQ compare whole vectors
    // of calls.
    bool operator==(const Kald&) const = default;
};

// Lets gtest print a Kald readably in failure messages instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const Kald& k)
{
    return os << "{art " << static_cast<int>(k.art) << ", control " << static_cast<int>(k.c)
              << ", punkt " << k.punkt << ", \"" << k.tekst << "\"}";
}

// Builds an expected call exactly as saet_tekst records it, with punkt -1, so it compares equal to
// a recorded one.
Kald tekst_kald(Control c, std::string t) { return {Kald::Art::Tekst, c, -1, std::move(t)}; }
Kald punkt_kald(Control c, int p, std::string t) { return {Kald::Art::Punkt, c, p, std::move(t)}; }

// Every override that is not a caption records itself as Andet, so a test can find any stray call
// by its art.
class OptagendePort : public QuietPort {
public:
    std::vector<Kald> kald;

    // Answers no to every question, after recording the question text.
    bool sporg(const std::string& t) override { andet(t); return false; }
    void meddel(const std::string& t) override { andet(t); }
    // Reports -1 for every control, so the loader sees no item selected.
    int valgt(Control) const override { return -1; }
    void vaelg(Control c, int) override { andet("vaelg", c); }
    void saet_tekst(Control c, const std::string& t) override { kald.push_back(tekst_kald(c, t)); }
    void saet_punkt(Control c, int p, const std::string& t) override
    {
        kald.push_back(punkt_kald(c, p, t));
    }
    void aktiver(Control c, bool) override { andet("aktiver", c); }
    void vis_skaerm() override { andet("vis_skaerm"); }
    void luk() override { andet("luk"); }

    // The caption the window got last, or nothing when it was never set.
    std::optional<std::string> titel() const
    {
        // Scans all calls and keeps the last matching one, so a later window caption replaces an
        // earlier one.
        std::optional<std::string> t;
        for (const Kald& k : kald) {
            // The art check is needed because andet records calls that name no control under
            // Control::Form1, and those would otherwise be taken for the title.
            if (k.art == Kald::Art::Tekst && k.c == Control::Form1) t = k.tekst;
        }
        return t;
    }

private:
    // Control::Form1 is only a default for calls that name no control, such as meddel, vis_skaerm
    // and luk.
    void andet(std::string t, Control c = Control::Form1)
    {
        kald.push_back({Kald::Art::Andet, c, -1, std::move(t)});
    }
};

// "L7" and the like. (Built by appending: g++ 12 warns falsely on literal + temporary.)
std::string nummer(const char* forstavelse, int i)
{
    std::string s = forstavelse;
    s += std::to_string(i);
    return s;
}

// The window caption the loader must set when the file asks for English; it is compared exactly,
// its runs of blanks included.
constexpr const char* kEngelskTitel = "Trelvo      ver 2.04      Hallumsen";

class TeksterFil : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing XXXXXX in place, so the string's own buffer is passed; on
        // failure it returns nullptr and the ASSERT stops the test before mappe is used.
        std::string skabelon = (fs::temp_directory_path() / "trelvo_tekster_XXXXXX").string();
        ASSERT_NE(mkdtemp(skabelon.data()), nullptr);
        mappe = skabelon;
    }
    // Removes the folder and everything the test made in it, pipes and symlinks included.
    void TearDown() override { fs::remove_all(mappe); }

    std::string skriv(const std::string& indhold)
    {
        // Every call writes the same name, and trunc empties the file first, so a loop over cases
        // reuses one file with only the latest content.
        const fs::path sti = mappe / "trv_menu.txt";
        // Binary mode keeps each CR and LF exactly as given, so line ends reach the loader
        // unchanged.
        std::ofstream(sti, std::ios::binary | std::ios::trunc) << indhold;
        return sti.string();
    }

    // Lines "L0", "L1", ... with the given line end, some replaced.
    static std::string linjer(int antal, const std::string& slut,
                              const std::map<int, std::string>& andre = {})
    {
        std::string s;
        for (int i = 0; i < antal; ++i) {
            const auto it = andre.find(i);
            // For example linjer(3, "\r\n", {{1, "x"}}) gives "L0\r\nx\r\nL2\r\n".
            s += (it != andre.end() ? it->second : nummer("L", i)) + slut;
        }
        return s;
    }

    fs::path mappe;
};

TEST_F(TeksterFil, FileIsSplitIntoTheFortyEntries)
{
    struct Tilfaelde {
        const char* navn;
        std::string fil;
        std::map<int, std::string> forventet;  // every other entry must be empty
        bool engelsk;
    };
    // fra_linjer(0, 3) maps 0, 1 and 2 to "L0", "L1" and "L2", the entries that linjer's untouched
    // lines should become.
    const auto fra_linjer = [](int fra, int til) {
        std::map<int, std::string> m;
        for (int i = fra; i < til; ++i) m[i] = nummer("L", i);
        return m;
    };
    // Takes the map by value and returns the changed copy, so calls can nest to replace two
    // entries.
    const auto med = [](std::map<int, std::string> m, int i, std::string t) {
        m[i] = std::move(t);
        return m;
    };

    // Only the first forty lines count; CR LF or a lone CR ends a line, while an LF not right
    // after a CR is text; Ctrl-Z ends the file; blanks are kept; and only the exact text "engelsk"
    // at index 31 gives the English title. Traced: "a\r\r\nb\n\rc\r\n\nd\r" splits into "a", "",
    // "b\n", "c" and "\nd".
    const std::vector<Tilfaelde> tilfaelde = {
        {"ten lines", linjer(10, "\r\n"), fra_linjer(0, 10), false},
        {"forty-five lines", linjer(45, "\r\n", {{31, "engelsk"}}),
         med(fra_linjer(0, 40), 31, "engelsk"), true},
        {"CR alone ends a line as CR LF does", linjer(40, "\r", {{31, "engelsk"}}),
         med(fra_linjer(0, 40), 31, "engelsk"), true},
        {"LF only: one line holding all", "a\nb\nc\n", {{0, "a\nb\nc\n"}}, false},
        {"LF not right after the CR is text", "a\r\r\nb\n\rc\r\n\nd\r", 
         {{0, "a"}, {1, ""}, {2, "b\n"}, {3, "c"}, {4, "\nd"}}, false},
        {"Ctrl-Z after line 20 ends the file", linjer(20, "\r\n") + "\x1A" + linjer(20, "\r\n", {{11, "engelsk"}}),
         fra_linjer(0, 20), false},
        {"Ctrl-Z inside a line", "ab\x1A" "cd\r\nef\r\n", {{0, "ab"}}, false},
        {"blanks at both ends kept", linjer(20, "\r\n", {{18, " kravl"}, {19, "  flyv  "}}),
         med(med(fra_linjer(0, 20), 18, " kravl"), 19, "  flyv  "), false},
        {"last line without a line end", "a\r\nb", {{0, "a"}, {1, "b"}}, false},
        {"empty file", "", {}, false},
        {"Engelsk", linjer(40, "\r\n", {{31, "Engelsk"}}), med(fra_linjer(0, 40), 31, "Engelsk"),
         false},
        {"engelsk with a trailing blank", linjer(40, "\r\n", {{31, "engelsk "}}),
         med(fra_linjer(0, 40), 31, "engelsk "), false},
        {"engelsk on line 33 instead", linjer(40, "\r\n", {{32, "engelsk"}}),
         med(fra_linjer(0, 40), 32, "engelsk"), false},
    };

    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        State s;
        // Filling every entry with "old" shows that entries the file does not reach are cleared to
        // empty rather than kept.
        s.tekster.fill("old");
        OptagendePort port;
        ASSERT_TRUE(hent_text(s, port, skriv(t.fil)));
        for (int i = 0; i < kAntalTekster; ++i) {
            const auto it = t.forventet.find(i);
            EXPECT_EQ(s.tekster[static_cast<std::size_t>(i)], it != t.forventet.end() ? it->second : "")
                << "entry " << i;
        }
        if (t.engelsk) {
            EXPECT_EQ(port.titel(), kEngelskTitel);
        } else {
            EXPECT_EQ(port.titel(), std::nullopt);
        }
        // Whatever the file, every caption is set (empty ones included) and nothing else.
        EXPECT_EQ(port.kald.size(), t.engelsk ? 26u : 25u);
        for (const Kald& k : port.kald) EXPECT_NE(k.art, Kald::Art::Andet) << k;
    }
}

TEST_F(TeksterFil, WithoutAReadableFileTheBuiltInTextsAndNoCaptions)
{
    // A pipe would block the start for good, /dev/zero would eat memory until the program is
    // killed, and a sparse file of 10 GB is no file of texts: each is refused unread.
    fs::create_directory(mappe / "a folder");
    // A named pipe: opening it for reading would wait until some writer appears.
    ASSERT_EQ(::mkfifo((mappe / "a pipe").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", mappe / "zeros");
    std::ofstream(mappe / "huge.txt") << "L0\r\n";
    // Extends the file to 10 GiB (10 << 30 bytes) without writing data, so it costs no disk space
    // but is far too large.
    ASSERT_EQ(::truncate((mappe / "huge.txt").c_str(), off_t{10} << 30), 0);
    for (const fs::path& sti : {mappe / "missing.txt", mappe / "a folder", mappe / "a pipe",
                                mappe / "zeros", mappe / "huge.txt"}) {
        SCOPED_TRACE(sti.string());
        State s;
        // Marking each entry "x0" to "x39" and setting tekster_utf8 lets the checks below tell
        // entries restored to built-in texts from entries left alone.
        for (int i = 0; i < kAntalTekster; ++i) s.tekster[static_cast<std::size_t>(i)] = nummer("x", i);
        s.tekster_utf8 = true;
        OptagendePort port;

        EXPECT_FALSE(hent_text(s, port, sti.string()));
        // A failed load sets no caption at all.
        EXPECT_TRUE(port.kald.empty());

        // The model names used in the model message are short; the menu keeps its own captions.
        EXPECT_EQ(s.tekster[8], "Kvadratgitter(90)");
        EXPECT_EQ(s.tekster[9], "Kvadratgitter(45)");
        EXPECT_EQ(s.tekster[10], "Isometrisk gitter");
        EXPECT_EQ(s.tekster[31], "dansk");
        EXPECT_EQ(s.tekster[35], "Fil type !");
        EXPECT_EQ(tekst(s, 24), "Ønsker du at skifte gitter? (eventuel billede og optagelse vil blive slettet)");
        EXPECT_EQ(tekst(s, 33), "Båndoptagelsen kan ikke afspilles i den ønskede retning");
        for (int i = 0; i < kAntalTekster; ++i) {
            // Only entries 8 to 10 and 24 to 37 get built-in texts; every other entry must keep
            // its "x" value.
            const bool indbygget = (i >= 8 && i <= 10) || (i >= 24 && i <= 37);
            if (indbygget) {
                EXPECT_FALSE(s.tekster[static_cast<std::size_t>(i)].empty()) << "entry " << i;
            } else {
                EXPECT_EQ(s.tekster[static_cast<std::size_t>(i)], nummer("x", i)) << "entry " << i;
            }
        }
    }
}

TEST_F(TeksterFil, CaptionsGoToTheirControlsInOrder)
{
    State s;
    OptagendePort port;
    ASSERT_TRUE(hent_text(s, port, skriv(linjer(40, "\r\n", {{31, "engelsk"}}))));

    using C = Control;
    // Entries 39 and 38 go out first, then the title, then entries 0 to 23 in order; entry 11
    // reaches no control, and each radio group gets two items through saet_punkt with index 0 and
    // 1.
    const std::vector<Kald> forventet = {
        tekst_kald(C::Rediger1, "L39"),
        tekst_kald(C::Kopierbilledetilklippebord1, "L38"),
        tekst_kald(C::Form1, kEngelskTitel),
        tekst_kald(C::Filer1, "L0"),
        tekst_kald(C::Gem1, "L1"),
        tekst_kald(C::Gemoptagelse1, "L2"),
        tekst_kald(C::Hentbillede1, "L3"),
        tekst_kald(C::Gembillede1, "L4"),
        tekst_kald(C::Udskrivbillede1, "L5"),
        tekst_kald(C::Afslut1, "L6"),
        tekst_kald(C::Model1, "L7"),
        tekst_kald(C::Kvadratgitter90grader1, "L8"),
        tekst_kald(C::Kvadratgitter45grader1, "L9"),
        tekst_kald(C::Isometriskgitter1, "L10"),
        punkt_kald(C::RadioGroup3, 0, "L12"),
        punkt_kald(C::RadioGroup3, 1, "L13"),
        punkt_kald(C::RadioGroup2, 0, "L14"),
        punkt_kald(C::RadioGroup2, 1, "L15"),
        tekst_kald(C::Label1, "L16"),
        tekst_kald(C::Label2, "L17"),
        punkt_kald(C::RadioGroup1, 0, "L18"),
        punkt_kald(C::RadioGroup1, 1, "L19"),
        tekst_kald(C::Label3, "L20"),
        tekst_kald(C::SpeedButton6, "L21"),
        tekst_kald(C::Button1, "L22"),
        tekst_kald(C::Button2, "L23"),
    };
    EXPECT_EQ(port.kald, forventet);
}

TEST_F(TeksterFil, WindowsTextReachesThePortAsUtf8)
{
    // æ ø å Ø, the euro sign and Ÿ (the last two differ from Latin-1), then the five bytes
    // Windows-1252 leaves undefined between letters that must survive them.
    const std::string linje0 = "\xE6 \xF8 \xE5 \xD8 \x80 \x9F";
    const std::string linje1 = "a\x81" "b\x8D" "c\x8F" "d\x90" "e\x9D" "f";
    State s;
    OptagendePort port;
    ASSERT_TRUE(hent_text(s, port, skriv(linje0 + "\r\n" + linje1 + "\r\n")));

    // A single byte that is not valid UTF-8 makes the loader take the whole file as Windows-1252.
    EXPECT_FALSE(s.tekster_utf8);
    EXPECT_EQ(s.tekster[0], linje0);  // the table keeps the bytes as read
    EXPECT_EQ(tekst(s, 0), "æ ø å Ø € Ÿ");
    // Each of the five undefined bytes becomes one U+FFFD, and the letters between them are kept.
    EXPECT_EQ(tekst(s, 1), "a\uFFFDb\uFFFDc\uFFFDd\uFFFDe\uFFFDf");
    ASSERT_FALSE(port.kald.empty());
    // Index 2 because the two captions for entries 39 and 38 are sent first, and no title is sent
    // for this file.
    EXPECT_EQ(port.kald[2], tekst_kald(Control::Filer1, "æ ø å Ø € Ÿ"));
    EXPECT_EQ(port.kald[3], tekst_kald(Control::Gem1, "a\uFFFDb\uFFFDc\uFFFDd\uFFFDe\uFFFDf"));

    // Texts the program joins from entries convert the same way.
    EXPECT_EQ(som_utf8(s, s.tekster[0] + " og " + s.tekster[0]), "æ ø å Ø € Ÿ og æ ø å Ø € Ÿ");
    EXPECT_EQ(som_utf8(s, ""), "");
}

// Every byte converts as the C library's own Windows-1252 conversion has it, with U+FFFD
// where that refuses one.
TEST(WindowsTekst, EveryByteAsTheCLibraryConvertsIt)
{
    // iconv_open returns (iconv_t)-1 when the system lacks this conversion; the test is then
    // skipped rather than failed.
    const iconv_t cd = iconv_open("UTF-8", "WINDOWS-1252");
    if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no Windows-1252 conversion here";
    State s;
    s.tekster_utf8 = false;
    int refused = 0;
    for (int b = 1; b < 256; ++b) {
        char ind_buf[1] = {static_cast<char>(b)};
        char ud_buf[8] = {};
        char* ind = ind_buf;
        char* ud = ud_buf;
        std::size_t ind_rest = 1;
        std::size_t ud_rest = sizeof ud_buf;
        // Calling iconv with null buffers resets the conversion state, so nothing from one byte
        // carries over to the next.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const bool ok = iconv(cd, &ind, &ind_rest, &ud, &ud_rest) != static_cast<std::size_t>(-1);
        refused += ok ? 0 : 1;
        // After the call ud points just past the written output, so ud_buf up to ud is the UTF-8
        // form of byte b.
        const std::string expected = ok ? std::string(ud_buf, ud) : std::string("\uFFFD");
        EXPECT_EQ(som_utf8(s, std::string(1, static_cast<char>(b))), expected) << "byte " << b;
    }
    iconv_close(cd);
    // Exactly five bytes are refused, the same count as the undefined bytes the previous test
    // uses.
    EXPECT_EQ(refused, 5);
}

TEST_F(TeksterFil, TheWholeFileDecidesBetweenUtf8AndWindowsText)
{
    struct Tilfaelde {
        const char* navn;
        std::string fil;
        bool utf8;
        std::string entry0;  // as the port gets it
    };
    const std::string aa8 = "B\xC3\xA5ndoptager";  // "Båndoptager" in UTF-8
    // Once a file is taken as Windows text, every byte converts on its own, valid UTF-8 sequences
    // included: the two bytes of å in "Båndoptager" then show as two characters, as the expected
    // entry0 strings show.
    const std::vector<Tilfaelde> tilfaelde = {
        {"UTF-8 stays UTF-8", aa8 + "\r\n\xC3\x98nsker\r\n", true, "Båndoptager"},
        {"four-byte sequence", "\xF0\x9F\x90\xA2\r\n", true, "\U0001F422"},
        {"plain ASCII", "File\r\n", true, "File"},
        {"one Windows byte on a later line turns the whole file", aa8 + "\r\n\xD8nsker\r\n", false,
         "B\xC3\x83\xC2\xA5ndoptager"},
        {"overlong form is not UTF-8", "\xC0\xAF\r\n", false, "\xC3\x80\xC2\xAF"},
        {"surrogate is not UTF-8", "\xED\xA0\x80\r\n", false, "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"cut-off sequence at the end", "ab\xC3", false, "ab\xC3\x83"},
        {"bytes past line 40 have no say", linjer(40, "\r\n", {{0, aa8}}) + "\xD8\r\n", true,
         "Båndoptager"},
        {"bytes past Ctrl-Z have no say", aa8 + "\r\n\x1A\xD8", true, "Båndoptager"},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        State s;
        OptagendePort port;
        ASSERT_TRUE(hent_text(s, port, skriv(t.fil)));
        EXPECT_EQ(s.tekster_utf8, t.utf8);
        EXPECT_EQ(tekst(s, 0), t.entry0);
        ASSERT_GE(port.kald.size(), 3u);
        EXPECT_EQ(port.kald[2], tekst_kald(Control::Filer1, t.entry0));

        // The loader reads no further than it needs; given every byte, the table decides alike.
        State hel;
        // laes_tekster decides from the whole text it is given; the flag must match what hent_text
        // decided from the part it read.
        laes_tekster(hel, t.fil);
        EXPECT_EQ(hel.tekster_utf8, t.utf8);
    }

    // Whatever a caller joins to UTF-8 texts, the port only ever gets valid UTF-8.
    State s;
    s.tekster_utf8 = true;
    // A valid two-byte sequence is kept, while a lone high byte and a lead byte with nothing after
    // it each become U+FFFD.
    EXPECT_EQ(som_utf8(s, "\xC3\xA5 \xE5 \xC3"), "å \uFFFD \uFFFD");
}

TEST(TeksterEngelsk, TheShippedEnglishFileLoads)
{
    // TRELVO_SOURCE_DIR must be defined by the build as the source tree, where the English texts
    // live.
    const fs::path sti = fs::path(TRELVO_SOURCE_DIR) / "lang" / "en" / "trv_menu.txt";
    std::ifstream ind(sti, std::ios::binary);
    ASSERT_TRUE(ind) << sti;
    // The file is read raw, in binary mode, so its line ends can be checked byte by byte.
    const std::string raa((std::istreambuf_iterator<char>(ind)), std::istreambuf_iterator<char>());

    // Exactly forty lines, each ended by CR LF and by nothing else.
    std::size_t crlf = 0;
    for (std::size_t i = 0; i < raa.size(); ++i) {
        if (raa[i] == '\r') {
            // Every CR must be followed by LF, and below every LF must follow a CR, so counting
            // CRs counts CR LF pairs.
            ASSERT_TRUE(i + 1 < raa.size() && raa[i + 1] == '\n') << "lone CR at " << i;
            ++crlf;
        } else if (raa[i] == '\n') {
            ASSERT_TRUE(i > 0 && raa[i - 1] == '\r') << "lone LF at " << i;
        }
    }
    // Forty pairs, with the text ending in CR LF, mean exactly forty lines and nothing after the
    // last.
    EXPECT_EQ(crlf, 40u);
    EXPECT_TRUE(raa.ends_with("\r\n"));

    State s;
    OptagendePort port;
    ASSERT_TRUE(hent_text(s, port, sti.string()));
    EXPECT_EQ(port.titel(), kEngelskTitel);
    EXPECT_EQ(s.tekster[31], "engelsk");
    for (int i = 0; i < kAntalTekster; ++i) {
        const std::string& t = s.tekster[static_cast<std::size_t>(i)];
        EXPECT_FALSE(t.empty()) << "entry " << i;
        // No entry may hold an LF or a Ctrl-Z, which would show that the file was split
        // differently.
        EXPECT_EQ(t.find_first_of("\n\x1A"), std::string::npos) << "entry " << i;
    }
    // Menu items that open a dialog say so, as the Danish ones do.
    for (int i : {1, 2, 3, 4, 5}) EXPECT_TRUE(s.tekster[static_cast<std::size_t>(i)].ends_with("...")) << i;
    // Radio items keep the blank that sets them off from their buttons.
    for (int i : {12, 13, 14, 15, 18, 19}) EXPECT_EQ(s.tekster[static_cast<std::size_t>(i)][0], ' ') << i;
    // The model message joins its pieces with single blanks.
    for (int i : {8, 9, 10, 36, 37}) {
        const std::string& t = s.tekster[static_cast<std::size_t>(i)];
        EXPECT_TRUE(t.front() != ' ' && t.back() != ' ') << i;
    }
}

}  // namespace
}  // namespace trelvo
