// One run of the input-method table files' loader over in-memory bytes, as
// the fuzz target and the corpus replay drive it.
#pragma once

#include <cstddef>
#include <cstdint>

// The bytes are laid out as ReadImeTableForFuzz takes them (a 16-bit length
// n, n bytes of ".tab" file, the rest the ".phr" file); the two files (and
// an empty ".lx" beside them) are written to a folder of the run's own and
// the table is loaded from there as the toolkit loads it, then looked up.
// Returns 0 when the table loaded, -1 when it was refused.
int ReadImeFilesForFuzz(const uint8_t* data, size_t size);
