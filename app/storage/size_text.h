// Texts of the disk list written without printf: a fill of many disks writes
// two sizes, a number and a group on every row.
#pragma once

#include <cstddef>
#include <cstdint>

// The text format_size(text, size, megabytes, "MB") writes, cut to size - 1
// characters as it would be.
void format_megabytes(char* text, size_t size, uint64_t megabytes);

// The decimal text of value, cut to size - 1 characters.
void format_count(char* text, size_t size, int value);
