#include "client_message.h"

#include <charconv>

namespace cockpit::web {

namespace {

// Splits off the next word: the text up to one space, or to the end.
std::string_view next_word(std::string_view& text) {
    size_t space = text.find(' ');
    std::string_view word = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    return word;
}

// A decimal integer within [lowest, highest], digits only after an optional minus.
template <class T>
bool read_integer(std::string_view word, T lowest, T highest, T& out) {
    if (word.empty() || word.size() > 11 || word[0] == '+') return false;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc{} && end == word.data() + word.size() && out >= lowest && out <= highest;
}

}  // namespace

std::optional<ClientMessage> read_client_message(std::string_view text, int width, int height) {
    if (text.size() > max_client_message || width <= 0 || height <= 0) return std::nullopt;
    // Words one space apart, so that splitting at each space leaves no empty word unnoticed.
    if (text.empty() || text.front() == ' ' || text.back() == ' ' || text.find("  ") != std::string_view::npos)
        return std::nullopt;
    std::string_view word = next_word(text);
    ClientMessage m{};
    bool point = true, inside = true;
    if (word == "ack") {
        m.kind = ClientKind::ack;
        point = false;
        if (!read_integer<uint32_t>(next_word(text), 0, UINT32_MAX, m.seq)) return std::nullopt;
    } else if (word == "down") {
        m.kind = ClientKind::down;
    } else if (word == "move") {
        m.kind = ClientKind::move;
        inside = false;
    } else if (word == "tip") {
        m.kind = ClientKind::tip;
    } else if (word == "up") {
        m.kind = ClientKind::up;
        point = false;
    } else {
        return std::nullopt;
    }
    if (point) {
        int low_x = inside ? 0 : -width, high_x = inside ? width - 1 : 2 * width - 1;
        int low_y = inside ? 0 : -height, high_y = inside ? height - 1 : 2 * height - 1;
        if (!read_integer(next_word(text), low_x, high_x, m.x) || !read_integer(next_word(text), low_y, high_y, m.y))
            return std::nullopt;
    }
    if (!text.empty()) return std::nullopt;  // nothing may follow
    return m;
}

}  // namespace cockpit::web
