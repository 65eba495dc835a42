// One run of the configuration-file readers over in-memory file text, as the
// fuzz targets and the corpus replay drive them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct EtcFile;

// The bytes loaded as a configuration file (through a memory-backed file), or
// null when they could not be.
EtcFile* LoadEtcFromBytesForFuzz(const uint8_t* data, size_t size);
// The name of the memory-backed file the last bytes were written to.
std::string MemoryFileNameForFuzz();
// Writes the bytes to the memory-backed file; its name, or "" when none.
std::string WriteMemoryFileForFuzz(const uint8_t* data, size_t size);

// The whole-file reader, the look-ups of every key (loaded and directly on the
// file) and a few changes in memory. Returns the number of sections read, or
// -1 when the file could not be loaded.
int ReadEtcForFuzz(const uint8_t* data, size_t size);
// The layout reader over the same text: the window list after
// "global_defines" (loaded and from the file's headers) and every section's
// control records and bitmap lines. Returns the number of windows listed, or
// the header reader's error (-2 when there is no "global_defines").
int ReadLayoutForFuzz(const uint8_t* data, size_t size);
