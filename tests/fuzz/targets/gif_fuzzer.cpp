// libFuzzer entry of the GIF decoder.
#include <cstddef>
#include <cstdint>

#include "fuzz/decode_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodeImageForFuzz("gif", data, size);
    return 0;
}
