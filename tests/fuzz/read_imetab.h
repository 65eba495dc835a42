// One run of the input-method table loader over in-memory bytes, as the fuzz
// target and the corpus replay drive it.
#pragma once

#include <cstddef>
#include <cstdint>

// The bytes are a 16-bit little-endian length n, n bytes of ".tab" file and
// the rest the ".phr" file. A table that loads is looked up with a few typed
// strings, page by page. Returns 0 when the table loaded, else the loader's
// error number (ime::TableError).
int ReadImeTableForFuzz(const uint8_t* data, size_t size);
