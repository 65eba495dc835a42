// libFuzzer entry of the simulator's settings record.
#include <cstddef>
#include <cstdint>

#include "fuzz/read_settings.h"
#include "ov/fixstr.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CreateFixStrPools(); // as the toolkit has them after start-up
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadSettingsForFuzz(data, size);
    return 0;
}
