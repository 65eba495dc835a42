// Captions that the layout gives as printf formats (an address range, a
// zone's name): a translated caption is outside input, so its conversions
// are checked before any number is formatted into it.
#pragma once

#include <cstddef>

// Formats caption with the count numbers of values when its conversions are
// exactly count "%d" (and any "%%"); any other caption is copied as it
// stands. A null caption gives "". out always ends with its terminator.
void format_caption_numbers(char* out, size_t size, const char* caption, const int* values,
                            int count);

// Formats caption with text when its only conversion is one "%s" (besides
// any "%%"); any other caption is copied as it stands. A null caption gives
// "", a null text is "". out always ends with its terminator.
void format_caption_text(char* out, size_t size, const char* caption, const char* text);
