// The simulator's side of the variables: current token values, in the units of the token table.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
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

private:
    std::map<uint32_t, VAR_VALUE> values_;
};

// Reads a variable's 8 bytes as a number, by the kind of its token.
double var_number(const MODULE_VAR& var);
// Stores a number into a variable, by the kind of its token.
void set_var_number(MODULE_VAR& var, double value);

}  // namespace host
