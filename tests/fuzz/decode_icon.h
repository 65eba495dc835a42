// One run of the icon reader over in-memory icon data, as the fuzz target and
// the corpus replay drive it.
#pragma once

#include <cstddef>
#include <cstdint>

// Reads the first, second, last and out-of-range images, every stored row of
// an accepted one in full. Returns whether the first image was accepted.
bool DecodeIconForFuzz(const uint8_t* data, size_t size);
