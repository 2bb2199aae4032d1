// libFuzzer target for the web server's reader of client messages: the first four bytes give the
// window's size, the rest is the message. Whatever it reads must lie where the reader promises.
#include <cstdlib>
#include <memory>
#include <string_view>

#include "fuzz_input.h"
#include "cockpit/web/client_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    int width = in.take<uint16_t>() % 4097, height = in.take<uint16_t>() % 4097;
    size_t skip = size < 4 ? size : 4;
    // A copy of exactly the message's size, so that any read past it is caught.
    size_t n = size - skip;
    std::unique_ptr<char[]> text(new char[n ? n : 1]);
    std::copy(data + skip, data + size, text.get());
    auto m = cockpit::web::read_client_message(std::string_view(text.get(), n), width, height);
    if (!m) return 0;
    using cockpit::web::ClientKind;
    if (n > cockpit::web::max_client_message || width == 0 || height == 0) std::abort();
    if (m->kind == ClientKind::down || m->kind == ClientKind::tip)
        if (m->x < 0 || m->y < 0 || m->x >= width || m->y >= height) std::abort();
    if (m->kind == ClientKind::move)
        if (m->x < -width || m->y < -height || m->x >= 2 * width || m->y >= 2 * height) std::abort();
    return 0;
}
