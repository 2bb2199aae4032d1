// What a window's page sends the server: one short text message at a time.
//
//   ack SEQ     frame SEQ is drawn; the next may come
//   down X Y    the pointer went down at window pixel (X, Y): a click, a held repeat, a drag's start
//   move X Y    the pointer moved: a held lever follows, and the answer names the cursor there
//   up          the pointer was lifted
//   tip X Y     the pointer rests (or a finger is held) at (X, Y): the answer is the tooltip there
//
// Numbers are plain decimal integers, one space apart; anything else is malformed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace cockpit::web {

enum class ClientKind { ack, down, move, up, tip };

struct ClientMessage {
    ClientKind kind;
    uint32_t seq = 0;  // ack
    int x = 0, y = 0;  // window pixels
};

// The longest message a page sends; the server refuses longer ones unread.
constexpr size_t max_client_message = 64;

// Reads one message for a window `width` x `height` pixels; nothing when it is malformed. Where
// the pointer goes down or asks for a tooltip lies in the window; a drag may leave it, by at
// most the window's size.
std::optional<ClientMessage> read_client_message(std::string_view text, int width, int height);

}  // namespace cockpit::web
