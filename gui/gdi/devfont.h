// The device-font registry: one list for single-byte and one for multi-byte
// charsets, in registration order. Filled at start-up, emptied at shut-down.
#pragma once

#include "ov/font.h"

void AddSingleByteDevFont(DevFont* devfont);
void AddMultiByteDevFont(DevFont* devfont);
// Appends to the list that the device font's charset selects.
void AddDevFontByCharset(DevFont* devfont);
DevFont* FirstSingleByteDevFont();
DevFont* FirstMultiByteDevFont();
int SingleByteDevFontCount();
int MultiByteDevFontCount();
void ResetDevFontLists();

// Whether a charset has characters of more than one byte (multi-byte list).
inline bool IsMultiByteCharset(const CharsetOperations* ops) {
    return ops->max_char_bytes > 1;
}

// The logical font's magnification that applies to a device font: the
// multi-byte scale for charsets of more than one byte per character.
inline unsigned short* DevFontScale(LogFont* font, const DevFont* devfont) {
    return devfont->charset_ops->bytes_per_char > 1 ? &font->mbc_scale : &font->sbc_scale;
}

// Bit n of SelectableLanguageMask.
bool IsLanguageSelectable(int bit);
