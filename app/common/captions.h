// The language-table text of a (section, key) pair, for the routines that
// build their texts from the layout.
#pragma once

// The caption of (section, key), or null when either is null or the key is missing.
const char* find_caption(const char* section, const char* key);

// True while the texts run from right to left (language index 31 or 56).
bool is_rtl_text_language();
