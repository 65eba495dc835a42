// Shared pieces of the text API: lengths, tab and line sizes, and the line
// measurement of the rectangle layout.
#pragma once

#include <cstring>

#include "gui/gdi/glyph.h"
#include "ov/text.h"

// A negative length means up to the NUL.
inline int ResolveTextLength(const char* text, int len) {
    return len < 0 ? int(strnlen(text, size_t(INT32_MAX))) : len;
}

// average_width of the single-byte device font times a count of characters.
int TextTabWidth(LogFont* font, int chars);
// The layout's line height: font size, the larger descent and the line extras.
int DrawTextLineHeight(const DeviceContext* dc, LogFont* font);

struct TextLine {
    int bytes; // 0 ends the layout
    int width;
};

// What one line of the rectangle layout needs to know.
struct LineRules {
    LogFont* font;
    const DeviceContext* dc;
    UINT format;
    int tabWidth;
    bool backward; // right-to-left languages centred or right-aligned
};

// The next line of text[0, len): from the front, or taken from the end when
// backward (bytes then counts from the end).
TextLine MeasureTextLine(const LineRules& rules, const unsigned char* text, int len, int available);
