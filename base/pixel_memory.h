// Zeroed memory for frames and large pictures.
#pragma once

#include <cstddef>

// Like calloc(size, 1), freed with free(). A block of a megabyte or more is
// laid in huge pages where the system offers them, so that its first writes
// fault a page or two instead of one per 4 KB (costly in a virtual machine,
// and start-up writes several such blocks).
void* AllocatePixelMemory(size_t size);
