// The picture numbers of one dial in a module: its face, its night face (the overlay drawn under
// the panel lights) and its day and night pointers, engine 1 and engine 2. A dial with one
// pointer uses the engine 1 numbers.
#pragma once

namespace engine_dials {

struct DialPictures {
    unsigned face, night_face;
    unsigned pointer_1, pointer_2;
    unsigned night_pointer_1, night_pointer_2;
};

}  // namespace engine_dials
