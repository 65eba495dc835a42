// libFuzzer entry of the input-method table loader and its lookup.
#include <cstddef>
#include <cstdint>

#include "fuzz/read_imetab.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadImeTableForFuzz(data, size);
    return 0;
}
