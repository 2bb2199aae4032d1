/*
 * Converts between plain numbers and the 8-byte variable values, with the token table deciding
 * whether the bytes hold an f64 or a 32-bit integer. An id the table lacks counts as f64. The
 * store refuses numbers that don't fit an integer token, while the variable setter coerces them.
 */
#include "tokens.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace host {

namespace {

std::string hex_id(uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", id);
    return text;
}

// The shortest text that reads back as the same double: 1e+308, not three hundred digits.
std::string shortest(double value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

TokenKind token_kind(uint32_t id) {
    const TokenInfo* info = find_token(id);
    return info ? info->kind : TokenKind::f64;
}

std::optional<std::string> TokenStore::set(uint32_t id, double value) {
    VAR_VALUE v{};
    if (token_kind(id) == TokenKind::integer) {
        if (!std::isfinite(value) || value != std::floor(value) || value < -2147483648.0 || value > 4294967295.0)
            return "token " + hex_id(id) + " holds an integer; " + shortest(value) + " is not one";
        // Negatives pass through int32_t because converting a negative double straight to uint32_t
        // is undefined. So -1 is stored as 0xFFFFFFFF, and number() reads it back as 4294967295.
        v.d = value < 0 ? uint32_t(int32_t(value)) : uint32_t(value);
    } else {
        v.n = value;
    }
    values_[id] = v;
    return std::nullopt;
}

VAR_VALUE TokenStore::get(uint32_t id) const {
    auto it = values_.find(id);
    return it == values_.end() ? VAR_VALUE{0.0} : it->second;
}

double TokenStore::number(uint32_t id) const {
    VAR_VALUE v = get(id);
    return token_kind(id) == TokenKind::integer ? double(v.d) : v.n;
}

double var_number(const MODULE_VAR& var) {
    if (var.id != 0 && token_kind(var.id) == TokenKind::integer) return double(var.var_value.d);
    return var.var_value.n;
}

void set_var_number(MODULE_VAR& var, double value) {
    if (var.id != 0 && token_kind(var.id) == TokenKind::integer) {
        VAR_VALUE v{};
        // No error here, unlike TokenStore::set: fractions are cut toward zero (2.7 becomes 2),
        // and NaN, infinities or out-of-range numbers become 0.
        v.d = std::isfinite(value) && value >= -2147483648.0 && value <= 4294967295.0
                  ? (value < 0 ? uint32_t(int32_t(value)) : uint32_t(value))
                  : 0u;
        var.var_value = v;
    } else {
        var.var_value.n = value;
    }
}

}  // namespace host
