// One decoder run over an in-memory file, as the fuzz targets and the corpus
// replay drive it: the registry's type check, a whole-image load and a
// scan-line load, every delivered row read in full.
#pragma once

#include <cstddef>
#include <cstdint>

// extension: "bmp", "png" or "jpg". Returns the whole-image load's result.
int DecodeImageForFuzz(const char* extension, const uint8_t* data, size_t size);
