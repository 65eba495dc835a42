// libFuzzer entry of the input-method table files, loaded from a folder.
#include <cstddef>
#include <cstdint>

#include "fuzz/read_ime_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadImeFilesForFuzz(data, size);
    return 0;
}
