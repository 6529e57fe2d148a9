// The class's pictures read without a window: the order of the pupils' names, the reasons a
// file is refused (those of loading), the steps counted as undo counts them, and the picture
// drawn on a canvas of its own.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "app/class_pictures.h"
#include "files/drawing_file.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

TEST(ClassPictures, NamesInTheOrderOfAClassList)
{
    const std::vector<std::string> want{"Anna", "anne", "Bo 2", "bo 10", "Ida", "Zoe", "Ærø", "Øvig", "Åse"};
    std::vector<std::string> names{"Åse", "Øvig", "bo 10", "Zoe", "Ærø", "anne", "Ida", "Bo 2", "Anna"};
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return name_before(a, b); });
    EXPECT_EQ(names, want);
    EXPECT_FALSE(name_before("Ida", "ida"));
    EXPECT_FALSE(name_before("ida", "Ida"));
    EXPECT_TRUE(name_before("elev 007", "elev 10"));
}

TEST(ClassPictures, ARefusedFileGivesLoadingsReasonAndTheRestAreRead)
{
    TempFolder f;
    std::string good;
    Liste l;
    opdat(l, trin, 0, true, 0, 0, 24, 0, 0, 0, 1);
    opdat(l, spil_start, 0, true, 24, 0, 24, 0, 0, 0, 1);
    opdat(l, trin, 0, true, 24, 0, 48, 0, 0, 0, 1);
    opdat(l, drej, 0, true, 48, 0, 48, 0, 0, 90, 1);
    opdat(l, spil_slut, 0, true, 48, 0, 48, 0, 90, 90, 1);
    opdat(l, fyld, 0xFF, true, 5, 5, 5, 5, 0, 0, 1);
    files::gem_liste(good, 2, 12, 0, 0, l);
    std::ofstream(f / "god.tb2", std::ios::binary) << good;
    std::ofstream(f / "kort.tb1", std::ios::binary) << "1\r\n24\r\n1\r\n0\r\n";
    std::filesystem::create_directory(f / "mappe.tb1");
    ASSERT_EQ(::mkfifo((f / "roer.tb3").c_str(), 0600), 0);
    { std::ofstream(f / "stor.tb1", std::ios::binary) << "1\r\n24\r\n"; }
    ASSERT_EQ(::truncate((f / "stor.tb1").c_str(), std::int64_t{1} << 36), 0);
    std::ofstream(f / "noter.txt") << "not a picture";

    std::error_code e;
    std::vector<std::string> listed;
    for (const std::string& p : picture_files(f.path().string(), e)) listed.push_back(pupil_name(p));
    EXPECT_FALSE(e);
    EXPECT_EQ(listed, (std::vector<std::string>{"god", "kort", "mappe", "roer", "stor"}));

    const struct {
        std::string name;
        std::string refusal;  // empty: usable
    } cases[] = {
        {"god.tb2", ""},
        {"kort.tb1", "not a Trelvo file (line 3)"},
        {"mappe.tb1", "a folder"},
        {"roer.tb3", "not a regular file"},
        {"stor.tb1", "too large"},
        {"mangler.tb1", "no such file"},
        {"noter.txt", "not a picture file (.tb1, .tb2 or .tb3)"},
    };
    for (const auto& c : cases) {
        const ClassPicture p = read_class_picture(f / c.name, true);
        EXPECT_EQ(p.refusal, c.refusal) << c.name;
        EXPECT_TRUE(p.usable() || p.liste.empty()) << c.name;
    }

    // Read as a pupil undoes it: the played-back block is one step.
    const ClassPicture p = read_class_picture(f / "god.tb2", false);
    EXPECT_EQ(p.model, 2);
    EXPECT_EQ(p.afstand, 12);
    EXPECT_EQ(p.steps, 3u);
    EXPECT_EQ(tile_description(p, true), "god, square lattice with 45 degree turns, 3 steps");
    EXPECT_EQ(tile_description(p, false), "god, kvadratgitter med 45 graders drej, 3 trin");
    // The page's files come as bytes and are judged alike.
    EXPECT_EQ(read_class_picture("kort.tb1", std::string_view("1\r\n24\r\n1\r\n0\r\n"), true).refusal,
              "not a Trelvo file (line 3)");
    EXPECT_EQ(read_class_picture("god.tb2", good, true).liste, p.liste);
}

TEST(ClassPictures, APictureIsDrawnOnItsOwnCanvasAndTheTileKeepsThinLines)
{
    // One line far to the right of the centre: the canvas is as small as the line and its
    // margin, the line's pixels are where the area's centre puts them.
    Liste l;
    opdat(l, trin, 0x0000FF, true, 480, 0, 600, 0, 0, 0, 1);
    const PictureArea a = picture_area(l, 24, 1813, 993);
    EXPECT_LT(a.width, 800);
    const raster::Canvas c = draw_picture(1, 24, l, a);
    EXPECT_EQ(c.get_pixel(a.midt_x + 500, a.midt_y), 0x0000FFu);
    EXPECT_EQ(c.get_pixel(a.midt_x + 24, a.midt_y + 24), raster::kBlack);  // a lattice dot
    EXPECT_EQ(c.get_pixel(a.midt_x + 12, a.midt_y + 12), raster::kWhite);

    // A stray point a million pixels out cannot make the canvas huge: the window's view.
    opdat(l, trin, 0, true, 0, 0, 1e6, 0, 0, 0, 1);
    const PictureArea far = picture_area(l, 24, 1813, 993);
    EXPECT_EQ(far.width, 1813);
    EXPECT_EQ(far.midt_x % 2, 0);

    // A one-pixel line across a wide canvas stays clearly visible at tile size.
    raster::Canvas wide(1600, 900);
    for (int x = 0; x < 1600; ++x) wide.set_pixel(x, 450, raster::kBlack);
    const std::vector<raster::Colour> tile = shrink_to_tile(wide, 200, 140);
    int darkest = 255;
    for (int y = 0; y < 140; ++y) darkest = std::min<int>(darkest, static_cast<int>(tile[static_cast<std::size_t>(y) * 200 + 100] & 0xFF));
    EXPECT_LT(darkest, 140);
}

}  // namespace
}  // namespace trelvo
