// libFuzzer entry of the icon (ICO) reader.
#include <cstddef>
#include <cstdint>

#include "fuzz/decode_icon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodeIconForFuzz(data, size);
    return 0;
}
