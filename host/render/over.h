// Premultiplied pixels blended over others along a row, as Pixman's OVER blends them.
#pragma once

#include <cstdint>

namespace host::render {

// `source` OVER `target` along `count` premultiplied ARGB pixels: each channel becomes
// s + d * (255 - source alpha) / 255, the product rounded to the nearest and the sum held at
// 255, the very pixels Pixman's OVER gives. Clear source pixels leave the target untouched.
void over_row(uint32_t* target, const uint32_t* source, int count);

}  // namespace host::render
