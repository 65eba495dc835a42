// libFuzzer entry of the layout loader (the window-resource tables).
#include <cstddef>
#include <cstdint>

#include "fuzz/read_layout_loader.h"
#include "ov/fixstr.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CreateFixStrPools(); // as the toolkit has them after start-up
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadLayoutLoaderForFuzz(data, size);
    return 0;
}
