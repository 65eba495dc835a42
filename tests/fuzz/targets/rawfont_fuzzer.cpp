// libFuzzer entry of the raw bitmap font reader.
#include <cstddef>
#include <cstdint>

#include "fuzz/read_small_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadRawFontForFuzz(data, size);
    return 0;
}
