// "Korvan-Tessal-Combo-Switch-Intro-2k-v1s": the introduction screen. A click on either panel
// photograph plays the introduction's sound and opens that panel's window. The picture shows
// whenever the panel lights are on; the click areas work either way.
#include "combo_switch.h"
#include "lighting.h"

using namespace combo_switch;

static BOOL32 intro_captain_click(PIXPOINT*, uint32_t) { return window_click({CAPTAIN_WINDOW}); }
static BOOL32 intro_first_officer_click(PIXPOINT*, uint32_t) { return window_click({FIRST_OFFICER_WINDOW}); }

static constexpr MOUSERECT photo_area(Box b, MOUSE_FUNCTION click) {
    return mouse_child(b.x, b.y, b.w, b.h, CURSOR_HAND, CLICK, click);
}

static MOUSERECT mouse_areas[] = {
    mouse_parent(0, 0, 0, 0),
    photo_area(CAPTAIN_PHOTO_AREA, intro_captain_click),
    photo_area(FIRST_OFFICER_PHOTO_AREA, intro_first_officer_click),
    mouse_end_parent(),
    mouse_end(),
};

// Drawing order: the black root, then the picture (its only child).
static ELEMENT_ICON intro_picture = {
    .header = element_header(ELEMENT_TYPE_ICON, INTRO_PICTURE, {0, 0},
                             IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT),
    .source_var = var(0x0a),
    .update_cb = night_face_cb,
    .reserved = {},
    .picture_count = 1};
static ELEMENT_HEADER* intro_picture_next[] = {&intro_picture.header, nullptr};

static ELEMENT_STATIC_IMAGE black = black_root(intro_picture_next);

GAUGE_MODULE("Korvan-Tessal-Combo-Switch-Intro-2k-v1s", 40, black, mouse_areas);
