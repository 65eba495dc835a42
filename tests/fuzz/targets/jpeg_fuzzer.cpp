// libFuzzer entry of the JPEG decoder.
#include <cstddef>
#include <cstdint>

#include "fuzz/decode_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodeImageForFuzz("jpg", data, size);
    return 0;
}
