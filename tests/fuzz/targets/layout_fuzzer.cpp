// libFuzzer entry of the layout (window-resource) reader.
#include <cstddef>
#include <cstdint>

#include "fuzz/read_config.h"
#include "ov/fixstr.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CreateFixStrPools(); // as the toolkit has them after start-up
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadLayoutForFuzz(data, size);
    return 0;
}
