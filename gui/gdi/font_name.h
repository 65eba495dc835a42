// Font names: type "-" family "-" style "-" width "-" height "-" charset[,charset...]
// and the readers of their fields. The n-th dash is the n-th "-" from the start;
// a reader fails when a dash it needs is missing or is the last character.
#pragma once

#include "ov/font.h"

// Room of a charset list read from a name, terminator included.
constexpr int kCharsetListSize = 80;

// Code of a type name (the text up to the first "-" or the end), case-blind:
// rbf 1, vbf 2, ttf 16, t1f 17, "*" 255, anything else -1.
int FontTypeCode(const char* type);
// Given the text at a "-": copies what follows up to the next "-" or the end,
// at most LEN_FONT_NAME characters, into field (LEN_FONT_NAME + 1 bytes).
// Returns the characters copied; 0 (and an empty field) when nothing follows.
int CopyFontNameField(const char* at_dash, char* field);
// The type field (before the first dash) into type; -1 when there is no dash
// or nothing precedes it.
int ReadFontNameType(const char* name, char* type);
// The family field (after the first dash); -1 when it is missing or empty.
int ReadFontNameFamily(const char* name, char* family);
// The six style letters after the second dash, NUL-terminated (7 bytes); -1 on failure.
int ReadFontNameStyleLetters(const char* name, char* letters);
// The six letters parsed by ParseFontStyle; -1 on failure or an invalid style.
int ReadFontNameStyle(const char* name);
int ReadFontNameWidth(const char* name);
int fontGetHeightFromName(const char* name);
// First charset after the fifth dash (LEN_FONT_NAME + 1 bytes); -1 on failure.
int ReadFontNameCharset(const char* name, char* charset);
// At most 79 characters after the fifth dash (kCharsetListSize bytes); -1 on failure.
int ReadFontNameCharsetList(const char* name, char* list);
int CountCharsetsInList(const char* list);
// The n-th (from 0) charset of a list; -1 when the list has fewer entries.
int ReadCharsetFromList(const char* list, int n, char* charset);

// The style word of six style letters, -1 when they are not a valid style.
int ParseFontStyle(const char* letters);
