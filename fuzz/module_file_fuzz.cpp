// A module file's headers, read before the loader maps it: any bytes are either passed on to the
// loader (empty answer) or refused with a reason, and nothing is read past the file's end.
#include "fuzz_input.h"
#include "module_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    (void)host::module_file_problem(fuzz::as_file(input, size));
    return 0;
}
