// The simulator's side of the variables: current token values, in the units of the token table.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "panel.h"
#include "token_table.h"

namespace host {

// Whether a token's value is an f64 or an integer held in the first 32 bits.
TokenKind token_kind(uint32_t id);

class TokenStore {
public:
    // Sets a token from a number: integer tokens take its integer value (two's complement for
    // negatives); gives an error message when the number does not fit the token.
    std::optional<std::string> set(uint32_t id, double value);
    VAR_VALUE get(uint32_t id) const;
    // The value as a number, read by the token's kind.
    double number(uint32_t id) const;
    bool contains(uint32_t id) const { return values_.count(id) != 0; }

    // A held token keeps the value it was set to: data sources write it no more until released.
    void hold(uint32_t id) { held_.insert(id); }
    void release(uint32_t id) { held_.erase(id); }
    bool held(uint32_t id) const { return held_.count(id) != 0; }
    const std::set<uint32_t>& held_tokens() const { return held_; }
    // A data source's write: like set, but a held token keeps its value.
    std::optional<std::string> offer(uint32_t id, double value) { return held(id) ? std::nullopt : set(id, value); }

private:
    std::map<uint32_t, VAR_VALUE> values_;
    std::set<uint32_t> held_;
};

// Reads a variable's 8 bytes as a number, by the kind of its token.
double var_number(const MODULE_VAR& var);
// Stores a number into a variable, by the kind of its token.
void set_var_number(MODULE_VAR& var, double value);

}  // namespace host
