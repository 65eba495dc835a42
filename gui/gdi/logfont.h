// Logical-font creation and the matching of a request against the registry.
#pragma once

#include "ov/font.h"

// Creates a logical font from separate fields; style is a style word (-1 fails).
LogFont* CreateLogFontCore(const char* type, const char* family, const char* charset, int style,
                           int size, int rotation);

// The device fonts for a logical font being created (its type, family,
// charset and size filled in). The single-byte match falls back to system
// font 0's single-byte device font; null only when there is nothing at all.
DevFont* MatchSingleByteDevFont(LogFont* font);
// Null for single-byte requests and when nothing of the charset is registered.
DevFont* MatchMultiByteDevFont(LogFont* font);
