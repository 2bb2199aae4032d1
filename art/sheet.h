// Contact sheets: every picture of a set on one PNG, labelled with its number, for review by eye.
// Pure black (transparent) shows as a grey checkerboard, (1, 1, 1) (see-through) as magenta
// hatching, so that both read at a glance.
#pragma once

#include <filesystem>

#include "artset.h"

namespace art {

// Draws the set into a scratch folder, then lays out its bitmaps in number order.
void write_contact_sheet(const ArtSet& set, const std::filesystem::path& png);

}  // namespace art
