// Sounds of the sound test gauge: tiny wave files, each with the chunk layout one test needs.
#include <cmath>
#include <cstring>

#include "artset.h"
#include "sound/tests/soundtest_sounds.h"

namespace {

using Bytes = std::vector<uint8_t>;

// p must not point into b, as the insertion may move b's storage. A count of 0 adds nothing, which
// is how an empty chunk body passes through.
void put(Bytes& b, const void* p, size_t n) {
    auto c = static_cast<const uint8_t*>(p);
    b.insert(b.end(), c, c + n);
}
// The bytes go out in the host's own order, which is the order RIFF wants on a little-endian
// machine.
void put32(Bytes& b, uint32_t v) { put(b, &v, 4); }
void put16(Bytes& b, uint16_t v) { put(b, &v, 2); }

// A chunk with its pad byte when the body is odd.
Bytes chunk(const char* id, const Bytes& body, uint32_t claimed_size) {
    // The size field takes claimed_size unchecked against the body, and the pad byte is not
    // counted: a 3 byte body claims 3 but occupies 12 bytes with its header.
    Bytes b;
    put(b, id, 4);
    put32(b, claimed_size);
    put(b, body.data(), body.size());
    if (body.size() % 2) b.push_back(0);
    return b;
}
Bytes chunk(const char* id, const Bytes& body) { return chunk(id, body, uint32_t(body.size())); }

Bytes format(uint16_t channels, uint32_t rate, uint16_t bits, size_t length) {
    Bytes f;
    uint16_t align = uint16_t(channels * bits / 8);
    put16(f, 1);  // PCM
    put16(f, channels);
    put32(f, rate);
    put32(f, rate * align);
    put16(f, align);
    put16(f, bits);
    put16(f, 0);  // extra bytes of an 18-byte format
    // The fields above come to 18 bytes, and the resize cuts them to the length asked for. 16
    // drops the extra count, 14 also the bits per sample, and 13 splits the alignment field in
    // half.
    f.resize(length);
    return f;
}

// A negative riff_length means the true size, which counts "WAVE" and the chunks but not the 8
// bytes before them.
Bytes riff(const std::vector<Bytes>& chunks, int64_t riff_length = -1) {
    Bytes body;
    put(body, "WAVE", 4);
    for (const Bytes& c : chunks) put(body, c.data(), c.size());
    Bytes file;
    put(file, "RIFF", 4);
    put32(file, riff_length >= 0 ? uint32_t(riff_length) : uint32_t(body.size()));
    put(file, body.data(), body.size());
    return file;
}

// A decaying tone, so that every frame differs from its neighbours.
double tone(int i, double hz, int rate) { return std::sin(2 * M_PI * hz * i / rate) * std::exp(-i / 200.0); }

Bytes samples16(int frames, double hz) {
    Bytes b;
    for (int i = 0; i < frames; ++i) put16(b, uint16_t(int16_t(std::lround(12000 * tone(i, hz, 22050)))));
    return b;
}
// Samples are unsigned around 128. The second channel is inverted and weaker (50 against 90), so
// the two can be told apart.
Bytes samples8(int frames, int channels, double hz) {
    Bytes b;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) b.push_back(uint8_t(128 + std::lround((c ? -50 : 90) * tone(i, hz, 22050))));
    return b;
}

void make(art::Output& out) {
    using namespace soundtest;
    // 400 matches the frame count given to samples16 for the same file.
    Bytes fact;
    put32(fact, 400);
    // Kept by hand: the 4 is the little-endian length of "tick" and must change with the text.
    Bytes list = {'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M', 4, 0, 0, 0, 't', 'i', 'c', 'k'};
    out.wave(CLICK, riff({chunk("fmt ", format(1, 22050, 16, 16)), chunk("fact", fact),
                          chunk("data", samples16(400, 700))}));
    out.wave(TICK, riff({chunk("fmt ", format(2, 22050, 8, 18)), chunk("data", samples8(300, 2, 1500)),
                         chunk("LIST", list)}));
    out.wave(SHORT_FORMAT, riff({chunk("fmt ", format(1, 11025, 8, 14)), chunk("data", samples8(200, 1, 500))}));
    out.wave(CUT_FORMAT, riff({chunk("fmt ", format(1, 11025, 8, 13)), chunk("data", samples8(200, 1, 500))}));
    out.wave(DATA_FIRST, riff({chunk("data", samples16(250, 900)), chunk("fmt ", format(1, 22050, 16, 16))}));
    // Built first because its size sets the false RIFF length: 4 for "WAVE" plus 24 for this chunk
    // gives 28, which leaves the data chunk outside.
    Bytes early_format = chunk("fmt ", format(1, 22050, 16, 16));
    out.wave(RIFF_ENDS_EARLY, riff({early_format, chunk("data", samples16(100, 900))}, 4 + int64_t(early_format.size())));
    {
        // Both the 3 byte junk and the 101 byte data get a pad byte. The trailing bytes are added
        // after riff, so its length leaves them out.
        Bytes odd = riff({chunk("fmt ", format(1, 11025, 8, 16)), chunk("junk", Bytes{1, 2, 3}),
                          chunk("data", samples8(101, 1, 300))});
        put(odd, "\x01\x02\x03", 3);  // trailing bytes that are no chunk
        out.wave(ODD_CHUNKS, odd);
    }
    {
        // The data body is 200 bytes, so cutting 50 leaves 75 whole frames of the 100 announced.
        Bytes cut = riff({chunk("fmt ", format(1, 22050, 16, 16)), chunk("data", samples16(100, 900))});
        out.wave(TRUNCATED, Bytes(cut.begin(), cut.end() - 50));  // RIFF and data lengths now lie
    }
    out.wave(EMPTY_DATA, riff({chunk("fmt ", format(1, 22050, 16, 16)), chunk("data", Bytes{})}));

    // The surface has to outlive the bitmap call, so only the drawing context is released before
    // it.
    cairo_surface_t* face = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 20);
    cairo_t* cr = cairo_create(face);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_paint(cr);
    cairo_destroy(cr);
    out.bitmap(FACE, face);
    cairo_surface_destroy(face);
}

art::RegisterSet registered("soundtest", make);

}  // namespace
