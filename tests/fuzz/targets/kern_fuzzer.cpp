// libFuzzer entry of the font kerning-table parser.
#include <cstddef>
#include <cstdint>

#include "fuzz/read_small_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadKerningForFuzz(data, size);
    return 0;
}
