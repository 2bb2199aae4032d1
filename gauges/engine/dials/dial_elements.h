// Builders for the engine dials' elements, so that a module's element table names each dial's
// face, night face and pointers and lists only what differs between them.
#pragma once

#include <array>
#include <cstddef>

#include "engine_dials_art.h"
#include "gauge.h"
#include "lighting.h"

namespace engine_dials {

constexpr uint32_t FACE_FLAGS = IMAGE_USE_TRANSPARENCY;
constexpr uint32_t DAY_FLAGS = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;
constexpr uint32_t NIGHT_FLAGS = DAY_FLAGS | IMAGE_USE_BRIGHT;

// One pointer as both its day and its night picture draw it.
struct Pointer {
    uint32_t token;
    MODULE_VAR_CB callback;
    PIXPOINT position;  // the pivot on the gauge
    PIXPOINT offset;    // the pivot in the picture
    PIXPOINT reference;
    NONLINEARITY* table;
    uint32_t table_size;
    int32_t max_degrees_per_tick;
};

// A pointer of the dial drawn at `dial`, turning about `pivot` on its face.
template <std::size_t N>
constexpr Pointer pointer(uint32_t token, MODULE_VAR_CB callback, PIXPOINT dial, PIXPOINT pivot,
                          const PointerPicture& picture, std::array<NONLINEARITY, N>& table,
                          int32_t max_degrees_per_tick, PIXPOINT reference = {0, 0}) {
    return {token, callback, {dial.x + pivot.x, dial.y + pivot.y}, picture.pivot, reference, table.data(),
            uint32_t(N), max_degrees_per_tick};
}

constexpr ELEMENT_NEEDLE needle(const Pointer& p, unsigned picture, uint32_t flags, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_NEEDLE, picture, p.position, flags, next, nullptr, p.offset),
            .source_var = var(p.token),
            .update_cb = p.callback,
            .reference = p.reference,
            .nonlinearity = p.table,
            .nonlinearity_table_size = p.table_size,
            .max_degrees_per_tick = p.max_degrees_per_tick};
}

constexpr ELEMENT_STATIC_IMAGE face(unsigned picture, PIXPOINT dial, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_STATIC_IMAGE, picture, dial, FACE_FLAGS, next)};
}

// The night overlay: the whole face lit, drawn while the panel lights are not 0.
constexpr ELEMENT_ICON night_face(unsigned picture, PIXPOINT dial, ELEMENT_HEADER** next) {
    return {.header = element_header(ELEMENT_TYPE_ICON, picture, dial, NIGHT_FLAGS, next),
            .source_var = var(0x0a),
            .update_cb = night_face_cb,
            .reserved = {},
            .picture_count = 1};
}

// An element's list of children: the one element drawn after it.
template <auto& NEXT>
inline ELEMENT_HEADER* followed_by[] = {&NEXT.header, nullptr};

}  // namespace engine_dials
