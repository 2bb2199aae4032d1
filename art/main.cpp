// gaugeart SET DIR: draws the pictures and sounds of one module into DIR, every picture at its
// own size and at twice it (the larger copies named NAME@2x.bmp).
// gaugeart --sheet SET OUT.png: a contact sheet of one set's pictures.
// gaugeart --sheets DIR: one contact sheet per set, DIR/<set>.png.
// gaugeart --sounds DIR: every module's sounds, DIR/<gauge>/wave_<number>.wav, for listening to.
// gaugeart --list: names the sets.
#include <fontconfig/fontconfig.h>

#include <iostream>
#include <string>

#include "artset.h"
#include "sheet.h"
#include "toolkit/picture.h"
#include "sound/sounds.h"

namespace {

const art::ArtSet* find_set(const std::string& name) {
    for (const auto& s : art::all_sets())
        if (s.name == name) return &s;
    std::cerr << "gaugeart: unknown set '" << name << "' (gaugeart --list names them)\n";
    return nullptr;
}

int run(int argc, char** argv) {
    std::string first = argc > 1 ? argv[1] : "";
    if (argc == 2 && first == "--list") {
        for (const auto& s : art::all_sets()) std::cout << s.name << "\n";
        return 0;
    }
    if (argc == 3 && first == "--sheets") {
        for (const auto& s : art::all_sets())
            art::write_contact_sheet(s, std::filesystem::path(argv[2]) / (std::string(s.name) + ".png"));
        return 0;
    }
    if (argc == 3 && first == "--sounds") {
        for (const auto& row : art::sound::module_sounds()) {
            art::Output out(std::filesystem::path(argv[2]) / row.gauge);
            out.wave(row.number, row.make());
        }
        return 0;
    }
    if (argc == 4 && first == "--sheet") {
        const art::ArtSet* set = find_set(argv[2]);
        if (!set) return 2;
        art::write_contact_sheet(*set, argv[3]);
        return 0;
    }
    if (argc == 3 && first.rfind("--", 0) != 0) {
        const art::ArtSet* set = find_set(first);
        if (!set) return 2;
        art::Output out(argv[2]);
        for (int scale : {1, 2}) {
            art::set_picture_scale(scale);
            set->make(out);
        }
        art::set_picture_scale(1);
        return 0;
    }
    std::cerr << "usage: gaugeart SET DIR | gaugeart --sheet SET OUT.png | gaugeart --sheets DIR | gaugeart --sounds DIR"
                 " | gaugeart --list\n";
    return 2;
}

// Hands back the font caches that Cairo and fontconfig keep for the process, so that a leak
// checker (the sanitizer builds run this program while building) sees a clean exit.
void release_font_caches() {
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace

int main(int argc, char** argv) {
    int status;
    try {
        status = run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "gaugeart " << (argc > 1 ? argv[1] : "") << (argc > 2 ? std::string(" ") + argv[2] : "") << ": "
                  << e.what() << "\n";
        status = 1;
    }
    release_font_caches();
    return status;
}
