// Pictures on the wire: a rectangle of a window's canvas, compressed for a page to draw.
//
// Three ways were measured on the cruise frame (bench/web_load prints them): lossless WebP
// (libwebp), PNG (through Cairo, which writes it with libpng) and the raw pixels through zlib's
// deflate at its fastest level, which a page inflates itself (DecompressionStream). The server
// sends deflate: a quarter more bytes than WebP on the cruise frame, in a half to a fourteenth of
// the time, which is what lets one network thread keep sixteen clients at the gauges' rate (README).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace cockpit::web {

enum class Codec : uint8_t { webp = 1, png = 2, deflate = 3 };
std::string_view codec_name(Codec codec);

// Appends the `width` x `height` pixels at `pixels` (premultiplied ARGB32 in native order, rows
// `stride` bytes apart) as one opaque picture; what is not opaque shows as drawn over black.
// deflate writes raw deflate of the pixels as R, G, B, A bytes, row after row.
void encode_tile(Codec codec, const uint8_t* pixels, int stride, int width, int height, std::vector<uint8_t>& out);

}  // namespace cockpit::web
