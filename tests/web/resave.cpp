// The browser tests' witness for the desktop's bytes: loads a drawing file around a centre
// (the page's) as the desktop loads it, and writes that list again with the desktop's own
// files/ code, natively compiled, to standard output. A page that saves the same list must
// give exactly these bytes.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "files/drawing_file.h"

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: resave_drawing FILE [CENTRE_X CENTRE_Y]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Around centre 0 every value comes back exactly as read.
    const int midt_x = argc == 4 ? std::atoi(argv[2]) : 0;
    const int midt_y = argc == 4 ? std::atoi(argv[3]) : 0;
    const trelvo::files::Hentet hentet = trelvo::files::hent_liste(bytes.str(), midt_x, midt_y);
    if (!in || !hentet.ok()) {
        std::fprintf(stderr, "%s: not a drawing file\n", argv[1]);
        return 1;
    }
    const trelvo::files::IndlaestFil& fil = hentet.fil();
    std::string out;
    trelvo::files::gem_liste(out, fil.model, fil.afstand, midt_x, midt_y, fil.liste);
    std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
    return std::cout ? 0 : 1;
}
