/*
 * Collects pupils' picture files from folders or single paths and reads each one into a
 * ClassPicture. A file that cannot be used carries a refusal text instead of a picture. Folder
 * listings are sorted in a natural order: runs of digits compare as numbers, letters ignore case,
 * and æ ø å follow z. The same module supplies the gallery's texts, each tile's spoken
 * description, the drawing of a picture at the standard export size, and a box-averaged thumbnail
 * that keeps thin lines visible.
 */
#include "app/class_pictures.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/file_reasons.h"
#include "app/picture_export.h"
#include "files/bounded_read.h"
#include "files/drawing_file.h"
#include "files/file_name.h"

namespace trelvo {

namespace {

// The name is accepted only if files::navn_til_hent would fetch it as a picture.
bool is_picture_name(std::string_view name) { return files::navn_til_hent(name, files::FilArt::billede); }

// Returns the part after the last slash, or the whole path when there is no slash.
std::string_view last_part(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// One letter's place in the order: ASCII letters folded to lower case, æ ø å (either case,
// as UTF-8) just after z, every other byte as it is.
struct Letter {
    // The sort key of one letter, and how many bytes it uses: 2 for æ, ø and å, otherwise 1.
    int rank = 0;
    std::size_t length = 1;
};

Letter letter_at(std::string_view s, std::size_t i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    // For example, 'B' gets the rank of 'b', so letter case never decides the order here.
    if (c >= 'A' && c <= 'Z') return {c - 'A' + 'a', 1};
    // The two-byte UTF-8 forms of æ, ø and å, upper and lower case, are recognised by their lead
    // and second byte. Any other sequence falls through and is ranked byte by byte.
    if (c == 0xC3 && i + 1 < s.size()) {
        switch (static_cast<unsigned char>(s[i + 1])) {
        case 0x86: case 0xA6: return {'z' + 1, 2};  // Æ æ
        case 0x98: case 0xB8: return {'z' + 2, 2};  // Ø ø
        case 0x85: case 0xA5: return {'z' + 3, 2};  // Å å
        default: break;
        }
    }
    // Every other byte above z keeps its order, after å.
    return {c > 'z' ? c + 3 : c, 1};
}

bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string gallery_text(GalleryText t, bool engelsk)
{
    switch (t) {
    case GalleryText::menu_item: return engelsk ? "The class's pictures..." : "Klassens tegninger...";
    case GalleryText::title: return engelsk ? "The class's pictures" : "Klassens tegninger";
    case GalleryText::choose_folder: return engelsk ? "Choose the class's folder" : "Vælg klassens mappe";
    case GalleryText::print_all: return engelsk ? "Print all..." : "Udskriv alle...";
    case GalleryText::swell: return engelsk ? "for swell paper" : "til svulmepapir";
    case GalleryText::close: return engelsk ? "Close" : "Luk";
    case GalleryText::nothing_usable:
        return engelsk ? "None of the pictures can be used." : "Ingen af tegningerne kan bruges.";
    case GalleryText::no_pictures:
        return engelsk ? "The folder holds no pictures (.tb1, .tb2, .tb3)."
                       : "Mappen har ingen tegninger (.tb1, .tb2, .tb3).";
    case GalleryText::cannot_print: return engelsk ? "The pictures could not be printed." : "Tegningerne kunne ikke udskrives.";
    }
    // Reached only for a value outside the enumeration, which gets an empty text.
    return {};
}

std::vector<std::string> picture_files(const std::string& folder, std::error_code& fejl)
{
    std::vector<std::string> names;
    fejl.clear();
    // The closedir deleter closes the folder on every return path.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) {
        // errno still holds opendir's error at this point, since nothing has run in between.
        fejl = std::error_code(errno, std::generic_category());
        return names;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name(entry->d_name);
        // Hidden files are an editor's or a system's leftovers, never a pupil's picture.
        if (name.empty() || name.front() == '.' || !is_picture_name(name)) continue;
        names.emplace_back(name);
    }
    // name_before treats names that differ only in case as equal. The byte comparison then breaks
    // the tie, which keeps the ordering strict.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        if (name_before(a, b)) return true;
        if (name_before(b, a)) return false;
        return a < b;  // a stable answer for names that differ in letter case only
    });
    // The folder is joined to each name with exactly one slash. An empty folder leaves the bare
    // names.
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    for (std::string& n : names) n = prefix + n;
    return names;
}

// Natural order. "bild2" comes before "bild10", because the digit run "2" is shorter than "10".
bool name_before(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            // Leading zeros aside, a longer run of digits is the larger number.
            std::size_t ie = i, je = j;
            while (ie < a.size() && digit(a[ie])) ++ie;
            while (je < b.size() && digit(b[je])) ++je;
            // The leading zeros are skipped, but the last digit of a run is always kept. So "007"
            // and "7" compare as equal numbers, and the rest of the name decides.
            std::size_t is = i, js = j;
            while (is + 1 < ie && a[is] == '0') ++is;
            while (js + 1 < je && b[js] == '0') ++js;
            if (ie - is != je - js) return ie - is < je - js;
            const int c = a.substr(is, ie - is).compare(b.substr(js, je - js));
            if (c != 0) return c < 0;
            i = ie, j = je;
            continue;
        }
        const Letter x = letter_at(a, i), y = letter_at(b, j);
        if (x.rank != y.rank) return x.rank < y.rank;
        i += x.length, j += y.length;
    }
    // One name is used up. A name that is a prefix of the other sorts first, and names that match
    // all the way compare as not-before.
    return a.size() - i < b.size() - j;
}

std::string pupil_name(std::string_view path)
{
    std::string_view name = last_part(path);
    // Drops the four-byte extension, such as .tb1, before vist_navn makes the name for display.
    if (is_picture_name(name)) name.remove_suffix(4);
    return vist_navn(std::string(name));
}

// A played block counts as one action, however long. For example, trin, spil_start, trin, trin,
// spil_slut, fyld gives 3.
std::size_t count_steps(const Liste& liste)
{
    std::size_t n = 0;
    bool in_block = false;
    for (const handling& h : liste) {
        if (h.art == spil_start) {
            ++n;
            in_block = true;
        } else if (h.art == spil_slut) {
            // A spil_slut with no start before it only clears the flag.
            in_block = false;
        } else if (!in_block) {
            ++n;
        }
    }
    return n;
}

namespace {

ClassPicture refused(ClassPicture p, files::FilGrund grund, int linje, const std::string& system_ord, bool engelsk)
{
    // The reason, the line and the system's wording are turned into the refusal text, in the
    // chosen language.
    p.refusal = grund_tekst(grund, linje, system_ord, engelsk);
    return p;
}

ClassPicture not_a_picture(ClassPicture p, bool engelsk)
{
    p.refusal = engelsk ? "not a picture file (.tb1, .tb2 or .tb3)" : "ikke en billedfil (.tb1, .tb2 eller .tb3)";
    return p;
}

ClassPicture taken(ClassPicture p, files::Hentet hentet, bool engelsk)
{
    // A failed read keeps the name and path, so the tile can still say whose picture failed and
    // why.
    if (!hentet.ok()) {
        const files::FilFejl f = hentet.fejl();
        return refused(std::move(p), grund_af(f), f.linje, f.beskrivelse(), engelsk);
    }
    files::IndlaestFil fil = std::move(hentet).fil();
    p.model = fil.model;
    p.afstand = fil.afstand;
    p.liste = std::move(fil.liste);
    // steps is counted once here and is later read by tile_description.
    p.steps = count_steps(p.liste);
    return p;
}

}  // namespace

ClassPicture read_class_picture(const std::string& path, bool engelsk)
{
    ClassPicture p;
    p.path = path;
    p.name = pupil_name(path);
    // A wrong file name is refused before any attempt to open the file.
    if (!is_picture_name(last_part(path))) return not_a_picture(std::move(p), engelsk);
    files::LaestFil in;
    if (const std::error_code e = in.aabn(path, files::stoerste_fil()))
        return refused(std::move(p), files::grund_af(e, true), 0, e.message(), engelsk);
    return taken(std::move(p), files::hent_liste(in.stroem(), 0, 0), engelsk);
}

ClassPicture read_class_picture(const std::string& file_name, std::string_view bytes, bool engelsk)
{
    ClassPicture p;
    p.path = file_name;
    p.name = pupil_name(file_name);
    if (!is_picture_name(last_part(file_name))) return not_a_picture(std::move(p), engelsk);
    // Bytes held in memory get the same size limit as a file on disk.
    if (bytes.size() > files::stoerste_fil()) return refused(std::move(p), files::FilGrund::for_stor, 0, {}, engelsk);
    return taken(std::move(p), files::hent_liste(bytes, 0, 0), engelsk);
}

// Each source is a folder, which is expanded to its picture files, or a single file. Sources that
// cannot be stat'ed or listed become one refused entry each, so none is silently dropped.
std::vector<ClassPicture> read_class_pictures(const std::vector<std::string>& sources, bool engelsk)
{
    std::vector<ClassPicture> pictures;
    for (const std::string& source : sources) {
        struct stat st {};
        if (::stat(source.c_str(), &st) != 0) {
            // A mistyped folder is missing, not "no picture file".
            const std::error_code fejl(errno, std::generic_category());
            ClassPicture p;
            p.path = source;
            p.name = vist_navn(source);
            pictures.push_back(refused(std::move(p), files::grund_af(fejl, true), 0, fejl.message(), engelsk));
        } else if (S_ISDIR(st.st_mode)) {
            std::error_code fejl;
            const std::vector<std::string> names = picture_files(source, fejl);
            // The listing has failed, so names is empty and only this refused entry is added.
            if (fejl) {
                ClassPicture p;
                p.path = source;
                p.name = vist_navn(source);
                pictures.push_back(refused(std::move(p), files::grund_af(fejl, true), 0, fejl.message(), engelsk));
            }
            for (const std::string& n : names) pictures.push_back(read_class_picture(n, engelsk));
        } else {
            pictures.push_back(read_class_picture(source, engelsk));
        }
    }
    return pictures;
}

// Names the class from the first source only: the source itself if it is a folder, otherwise the
// folder holding the file.
std::string class_folder_name(const std::vector<std::string>& sources)
{
    if (sources.empty()) return {};
    std::string folder = sources.front();
    struct stat st {};
    const bool is_folder = ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (!is_folder) {
        const auto slash = folder.find_last_of('/');
        // For a file with no slash the folder is ".". For "/x" the slash is at index 0, and the
        // max with 1 keeps "/".
        folder = slash == std::string::npos ? std::string(".") : folder.substr(0, std::max<std::size_t>(slash, 1));
    }
    // "." and ".." say nothing on paper; the folder's real name does.
    if (folder == "." || folder == ".." || folder.ends_with("/.") || folder.ends_with("/..")) {
        // If realpath fails, the dotted form is kept as it is.
        char* real = ::realpath(folder.c_str(), nullptr);
        if (real) {
            folder = real;
            std::free(real);
        }
    }
    // The last part of "/" is empty, so the root is named by itself.
    return vist_navn(std::string(last_part(folder).empty() ? folder : last_part(folder)));
}

std::string steps_text(std::size_t steps, bool engelsk)
{
    if (engelsk) return std::to_string(steps) + (steps == 1 ? " step" : " steps");
    return std::to_string(steps) + " trin";
}

std::string tile_description(const ClassPicture& picture, bool engelsk)
{
    if (!picture.usable())
        return picture.name + (engelsk ? ", cannot be used: " : ", kan ikke bruges: ") + picture.refusal;
    const char* lattice = "";
    // Model 1 is the square lattice and model 2 adds 45 degree turns. Every other value is
    // described as isometric.
    switch (picture.model) {
    case 1: lattice = engelsk ? "square lattice" : "kvadratgitter"; break;
    case 2: lattice = engelsk ? "square lattice with 45 degree turns" : "kvadratgitter med 45 graders drej"; break;
    default: lattice = engelsk ? "isometric lattice" : "isometrisk gitter"; break;
    }
    return picture.name + ", " + lattice + ", " + steps_text(picture.steps, engelsk);
}

PictureArea class_picture_area(const ClassPicture& picture)
{
    // Every class picture is framed at the standard export size, so all tiles share one scale
    // rule.
    return picture_area(picture.liste, picture.afstand, kStandardExportSize.width, kStandardExportSize.height);
}

raster::Canvas draw_class_picture(const ClassPicture& picture)
{
    return draw_picture(picture.model, picture.afstand, picture.liste, class_picture_area(picture));
}

// Shrinks a canvas into a white w by h tile by averaging blocks of pixels. A tile size of zero or
// less is raised to 1.
std::vector<raster::Colour> shrink_to_tile(const raster::Canvas& canvas, int w, int h)
{
    w = std::max(w, 1), h = std::max(h, 1);
    std::vector<raster::Colour> tile(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), raster::kWhite);
    const int cw = canvas.width(), ch = canvas.height();
    if (cw <= 0 || ch <= 0) return tile;
    // Whole canvas pixels per tile pixel, never below one: a small picture is shown at its
    // own size, not blown up.
    const double f = std::max({1.0, static_cast<double>(cw) / w, static_cast<double>(ch) / h});
    const int tw = std::min(w, static_cast<int>(std::ceil(cw / f)));
    const int th = std::min(h, static_cast<int>(std::ceil(ch / f)));
    const int ox = (w - tw) / 2, oy = (h - th) / 2;
    for (int ty = 0; ty < th; ++ty) {
        // Each tile pixel covers at least one canvas row, and the block stops at the canvas's
        // bottom edge.
        const int y0 = static_cast<int>(ty * f), y1 = std::min(ch, std::max(y0 + 1, static_cast<int>((ty + 1) * f)));
        for (int tx = 0; tx < tw; ++tx) {
            const int x0 = static_cast<int>(tx * f), x1 = std::min(cw, std::max(x0 + 1, static_cast<int>((tx + 1) * f)));
            std::uint64_t r = 0, g = 0, b = 0, marked = 0, all = 0;
            for (int y = y0; y < y1; ++y) {
                const raster::Colour* row = canvas.row(y);
                for (int x = x0; x < x1; ++x, ++all) {
                    const raster::Colour c = row[x] & raster::kColourMask;
                    // Only non-white pixels are averaged, so the background does not dilute a
                    // line's colour.
                    if (c == raster::kWhite) continue;
                    r += c & 0xFF, g += (c >> 8) & 0xFF, b += (c >> 16) & 0xFF;
                    ++marked;
                }
            }
            if (marked == 0 || all == 0) continue;
            // What is drawn is mixed with white by the cube root of its share, so a line one
            // pixel wide in a block of eight still shows half its colour.
            const double k = std::cbrt(static_cast<double>(marked) / static_cast<double>(all));
            const auto mix = [&](std::uint64_t sum) {
                const double v = static_cast<double>(sum) / static_cast<double>(marked);
                return static_cast<raster::Colour>(std::lround(255.0 + (v - 255.0) * k));
            };
            // Colours are packed with red in the low byte, matching the order in which they were
            // unpacked above.
            tile[static_cast<std::size_t>(oy + ty) * static_cast<std::size_t>(w) + static_cast<std::size_t>(ox + tx)] =
                mix(r) | (mix(g) << 8) | (mix(b) << 16);
        }
    }
    return tile;
}

}  // namespace trelvo
