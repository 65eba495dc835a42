// One run of the simulator's settings record over in-memory configuration
// text, as the fuzz target and the corpus replay drive it.
#pragma once

#include <cstddef>
#include <cstdint>

// The record read from the text (as at a load of the main configuration),
// every setting looked up, the administrator's password taken and the
// hashing limits worked out (nothing is hashed). Returns the settings found
// with a value (the password among them), or -1 when the text could not be
// loaded.
int ReadSettingsForFuzz(const uint8_t* data, size_t size);
