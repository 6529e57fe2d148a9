// The class's pictures for the page: the files it put in the core's folder read as the
// desktop's gallery reads them, tiles drawn by the core, and the printed pages laid out here
// for the page's print view. Plain synchronous calls: nothing here waits for a dialog.

#include <emscripten.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "app/class_pictures.h"
#include "app/egne_tekster.h"
#include "app/file_reasons.h"
#include "app/tform1.h"
#include "web/sheet_json.h"

namespace trelvo::web {
TForm1& the_form();
}  // namespace trelvo::web

namespace {

std::vector<trelvo::ClassPicture> pictures;
std::string answer;
std::vector<std::uint8_t> tile;

bool english() { return trelvo::engelsk(trelvo::web::the_form().state()); }

// A number as the interface writes it, thousands apart: "1.234" in Danish, "1,234" in English.
std::string grouped(const std::string& digits, bool english)
{
    std::string out;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0) out += english ? ',' : '.';
        out += digits[k];
    }
    return out;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The numbers a reason holds (the line a file went wrong on), written so; a number joined to
// a word or another number (a file's ending, a decimal) is not one to group.
std::string with_grouped_numbers(const std::string& text, bool english)
{
    std::string out;
    for (std::size_t k = 0; k < text.size();) {
        if (!is_digit(text[k])) {
            out += text[k++];
            continue;
        }
        std::size_t end = k;
        while (end < text.size() && is_digit(text[end])) ++end;
        const bool joined = (k > 0 && (std::isalpha(static_cast<unsigned char>(text[k - 1])) || text[k - 1] == '.' ||
                                       text[k - 1] == ',')) ||
                            (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])));
        const std::string digits = text.substr(k, end - k);
        out += joined ? digits : grouped(digits, english);
        k = end;
    }
    return out;
}

// "1.234 trin": the core's words for the steps with the number grouped.
std::string steps_shown(std::size_t steps, bool english)
{
    const std::string plain = trelvo::steps_text(steps, english);
    const std::string number = std::to_string(steps);
    return grouped(number, english) + plain.substr(number.size());
}

const trelvo::ClassPicture* at(int i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= pictures.size()) return nullptr;
    return &pictures[static_cast<std::size_t>(i)];
}

}  // namespace

extern "C" {

// Reads every picture file of the folder, in the gallery's order; the count. too_large and
// unreadable name the files, "/" between them, that the page left unread for their size or
// could not read: each is a tile that says so, as the desktop refuses such a file before
// reading it.
EMSCRIPTEN_KEEPALIVE int trelvo_gallery_read(const char* folder, const char* too_large, const char* unreadable)
{
    const bool en = english();
    pictures = trelvo::read_class_pictures({folder}, en);
    const auto refuse = [&](const std::string& names, const std::string& reason) {
        for (std::size_t from = 0; from < names.size();) {
            const std::size_t to = std::min(names.find('/', from), names.size());
            trelvo::ClassPicture p;
            p.path = std::string(folder) + "/" + names.substr(from, to - from);
            p.name = trelvo::pupil_name(p.path);
            p.refusal = reason;
            pictures.push_back(std::move(p));
            from = to + 1;
        }
    };
    refuse(too_large, trelvo::grund_tekst(trelvo::files::FilGrund::for_stor, 0, {}, en));
    refuse(unreadable, trelvo::grund_tekst(trelvo::files::FilGrund::andet, 0,
                                           en ? "the browser could not read the file" : "browseren kunne ikke l\xC3\xA6se filen", en));
    for (trelvo::ClassPicture& p : pictures) p.refusal = with_grouped_numbers(p.refusal, en);
    const auto file_name = [](const std::string& path) { return path.substr(path.find_last_of('/') + 1); };
    std::stable_sort(pictures.begin(), pictures.end(), [&](const auto& a, const auto& b) {
        return trelvo::name_before(file_name(a.path), file_name(b.path));
    });
    return static_cast<int>(pictures.size());
}

// One text of picture i, UTF-8, valid until the next call: 0 the pupil's name, 1 the tile's
// accessible name, 2 the steps or the reason it cannot be used, 3 its path in the core's folder.
EMSCRIPTEN_KEEPALIVE const char* trelvo_gallery_text(int i, int what)
{
    const trelvo::ClassPicture* p = at(i);
    answer.clear();
    if (p) {
        switch (what) {
        case 0: answer = p->name; break;
        case 1:
            answer = trelvo::tile_description(*p, english());
            // The description ends in the steps: the same words, the number grouped.
            if (p->usable()) {
                const std::size_t plain = trelvo::steps_text(p->steps, english()).size();
                answer = answer.substr(0, answer.size() - plain) + steps_shown(p->steps, english());
            }
            break;
        case 2: answer = p->usable() ? steps_shown(p->steps, english()) : p->refusal; break;
        case 3: answer = p->path; break;
        default: break;
        }
    }
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int trelvo_gallery_usable(int i)
{
    const trelvo::ClassPicture* p = at(i);
    return p && p->usable() ? 1 : 0;
}

// The picture at tile size as RGBA, w * h * 4 bytes, valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* trelvo_gallery_tile(int i, int w, int h)
{
    const trelvo::ClassPicture* p = at(i);
    tile.assign(static_cast<std::size_t>(std::max(w, 1)) * static_cast<std::size_t>(std::max(h, 1)) * 4, 255);
    if (!p || !p->usable()) return tile.data();
    const std::vector<raster::Colour> pixels = trelvo::shrink_to_tile(trelvo::draw_class_picture(*p), w, h);
    for (std::size_t k = 0; k < pixels.size(); ++k) {
        const std::uint32_t word = pixels[k] | 0xFF000000u;
        std::memcpy(tile.data() + k * 4, &word, 4);
    }
    return tile.data();
}

// Every page of the pictures read last, as JSON (web/sheet_json.h); "[]" when none can be used.
EMSCRIPTEN_KEEPALIVE const char* trelvo_gallery_sheets(int per_page, int swell, const char* folder_name, const char* date)
{
    trelvo::SheetOptions o;
    o.per_page = trelvo::valid_per_page(per_page) ? per_page : 6;
    o.swell = swell != 0;
    o.engelsk = english();
    o.folder_name = folder_name;
    o.date = date;
    answer = trelvo::web::sheets_json(pictures, o);
    return answer.c_str();
}

// The gallery's own words in the interface's language (app/class_pictures.h, GalleryText).
EMSCRIPTEN_KEEPALIVE const char* trelvo_gallery_word(int which)
{
    const bool known = which >= 0 && which <= static_cast<int>(trelvo::GalleryText::cannot_print);
    answer = known ? trelvo::gallery_text(static_cast<trelvo::GalleryText>(which), english()) : std::string{};
    return answer.c_str();
}

// The pictures are let go when the gallery closes.
EMSCRIPTEN_KEEPALIVE void trelvo_gallery_forget() { std::vector<trelvo::ClassPicture>().swap(pictures); }

}  // extern "C"
