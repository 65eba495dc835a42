// Zeroed memory for frames and large pictures.
#pragma once

#include <cstddef>

// Like calloc(size, 1), freed with free(). The pages of a block of a
// megabyte or more are made present at once, so that its first writes do not
// fault once per 4 KB (costly in a virtual machine, and start-up writes
// several such blocks).
void* AllocatePixelMemory(size_t size);
