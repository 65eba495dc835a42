// One run of the layout loader (the window-resource tables the start-up
// builds from the main configuration) over in-memory configuration text, as
// the fuzz target and the corpus replay drive it.
#pragma once

#include <cstddef>
#include <cstdint>

// Loads the tables from the text, once from the loaded configuration and
// once from the file itself, and looks up every window and the first
// controls of each (pictures are never decoded). Returns the windows of the
// first load, or -1 when it failed.
int ReadLayoutLoaderForFuzz(const uint8_t* data, size_t size);
