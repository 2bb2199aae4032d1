// What the host keeps for each loaded gauge and each of its elements.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "panel.h"
#include "pictures.h"

namespace host {

// One element's drawing state after the latest update.
struct ElementState {
    ELEMENT_HEADER* element = nullptr;
    int index = 0;              // in drawing order
    ElementState* parent = nullptr;
    std::vector<std::shared_ptr<const Picture>> pictures;  // icon: picture k; moving: picture, window; sprite: texture, mask
    // The same pictures at twice their size where the module carries them (null where not), for
    // drawing the gauge larger than its own size: looked up on the renderer's first asking
    // (large_pictures_of), as most gauges are never drawn that large.
    mutable std::vector<std::shared_ptr<const Picture>> large_pictures;
    mutable bool large_pictures_looked_up = false;
    void* module = nullptr;             // the instance that carries the pictures

    double value = 0, reading = 0;      // needle and icon
    double target = 0, angle = 0;       // needle
    double wound = 0;                   // needle without a table: the unreduced reading drawn
    bool angle_set = false;             // false until the first update after install
    int32_t picture = -1;               // icon
    // Icon updates whose reading named no picture of the strip (anything but -1 and 0..count-1):
    // nothing is drawn for them, and this count lets a test tell that apart from a deliberate -1.
    uint64_t readings_off_strip = 0;
    double x_reading = 0, y_reading = 0, rot_reading = 0;
    double dx = 0, dy = 0;              // slider, moving image, sprite
    double turn = 0;                    // sprite, degrees
    std::vector<char> text;             // string buffer handed to the module
    bool failed = false;                // an active failure bound with action 3 takes it out of the drawing
    bool drawn = false;                 // drawn by the latest plot
    mutable std::shared_ptr<void> render_cache;  // the renderer's converted pictures, dropped with the state

    uint32_t kind() const { return element->element_type; }
    bool hidden() const { return (element->image_flags & IMAGE_HIDDEN) != 0; }
    bool shown() const { return !hidden() && !failed; }
};

// The element's larger pictures (see ElementState::large_pictures), looked up on the first call.
const std::vector<std::shared_ptr<const Picture>>& large_pictures_of(const ElementState& s);

// One mouse area with its box in gauge pixels.
struct MouseArea {
    int index = 0;  // in the gauge's list, 0 = the outermost parent
    MOUSERECT* rect = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    int parent = -1;  // index of the enclosing parent area in `areas`, -1 for none
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

struct Gauge {
    std::string name;
    std::filesystem::path file;
    void* library = nullptr;
    void* instance = nullptr;
    LINKAGE* linkage = nullptr;
    IMPORT_TABLE* imports = nullptr;
    GAUGEHDR* header = nullptr;

    bool installed = false;
    std::vector<std::unique_ptr<ElementState>> elements;  // drawing order
    PIXPOINT root_size{0, 0};
    // The pictures of the latest install, kept past a kill so that the next install finds them
    // decoded (load_picture shares a picture while anyone holds it); let go at unload.
    std::vector<std::shared_ptr<const Picture>> kept_pictures;

    MOUSERECT* mouse_list = nullptr;
    std::vector<MouseArea> areas;  // parents and children, in list order
    bool mouse_registered = false;

    uint64_t frames = 0;

    ELEMENT_HEADER* root() const { return header && header->elements_list ? header->elements_list[0] : nullptr; }
    ElementState* state_of(const ELEMENT_HEADER* e) const {
        for (const auto& s : elements)
            if (s->element == e) return s.get();
        return nullptr;
    }
};

}  // namespace host
