// The host's catalogue of simulator tokens read by the gauges and of simulator events they send.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace host {

// How a token's 8-byte value is held: an f64, or an integer (u32) in the first 32 bits.
enum class TokenKind { f64, integer };

struct TokenInfo {
    uint32_t id;
    const char* name;     // short snake_case identifier
    const char* meaning;  // what the value is, as the gauges use it
    const char* unit;     // units and scaling
    TokenKind kind;
};

struct EventInfo {
    uint32_t id;
    const char* name;
    const char* meaning;
};

std::span<const TokenInfo> token_table();  // sorted by id
const TokenInfo* find_token(uint32_t id);  // null when unknown
std::span<const EventInfo> event_table();  // sorted by id
const EventInfo* find_event(uint32_t id);  // null when unknown
const TokenInfo* find_token_named(std::string_view name);  // null when no token has that name
const EventInfo* find_event_named(std::string_view name);  // null when no event has that name

}  // namespace host
