// Opening files named by the resource tree or the configuration: only a
// regular file is opened, so a named pipe, a device or a folder put in its
// place fails like a missing file instead of blocking the reader.
#pragma once

#include <cstdio>

// fopen for regular files alone: mode as fopen takes it ("r", "rb", "wb+",
// "a", ...). The open itself never waits (O_NONBLOCK) and the type is checked
// on the opened descriptor, so nothing can be swapped in between. Null, with
// errno set, when the path cannot be opened or is not a regular file.
FILE* OpenRegularFile(const char* path, const char* mode);
