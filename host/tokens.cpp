#include "tokens.h"

#include <cmath>

namespace host {

TokenKind token_kind(uint32_t id) {
    const TokenInfo* info = find_token(id);
    return info ? info->kind : TokenKind::f64;
}

std::optional<std::string> TokenStore::set(uint32_t id, double value) {
    VAR_VALUE v{};
    if (token_kind(id) == TokenKind::integer) {
        if (!std::isfinite(value) || value != std::floor(value) || value < -2147483648.0 || value > 4294967295.0)
            return "token " + std::to_string(id) + " holds an integer; " + std::to_string(value) + " is not one";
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
        v.d = std::isfinite(value) && value >= -2147483648.0 && value <= 4294967295.0
                  ? (value < 0 ? uint32_t(int32_t(value)) : uint32_t(value))
                  : 0u;
        var.var_value = v;
    } else {
        var.var_value.n = value;
    }
}

}  // namespace host
