// libFuzzer entry of the cursor (.CUR) file reader.
#include <cstddef>
#include <cstdint>

#include "fuzz/read_small_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadCursorForFuzz(data, size);
    return 0;
}
