// Measuring through a DC's font: extents, the characters that fit a width,
// and the font's height and width queries.
#include <algorithm>

#include "gui/gdi/text_layout.h"

namespace {

// The DC's font, or null (with nothing measured) for a bad DC.
LogFont* FontOf(HDC handle, const DeviceContext** dc) {
    *dc = DCFromHandle(handle);
    return *dc ? (*dc)->font : nullptr;
}

// Returns the larger of f's results for the two device fonts. The single-byte font is passed on
// unchecked, so a font must have one; the multi-byte font is optional.
template <typename F> int ForEachDevFont(LogFont* font, F f) {
    int result = f(font->sbc_devfont);
    if (font->mbc_devfont) result = std::max(result, f(font->mbc_devfont));
    return result;
}

int ExtentPoint(HDC handle, bool tabbed, const char* text, int len, int maxExtent, int* fitChars,
                int* posChars, int* dxChars, SIZE* size) {
    const DeviceContext* dc;
    LogFont* font = FontOf(handle, &dc);
    if (!font || !text) {
        // A failed call clears only the count and the size; posChars and dxChars keep whatever the
        // caller had in them.
        if (fitChars) *fitChars = 0;
        if (size) *size = SIZE{0, 0};
        return 0;
    }
    len = ResolveTextLength(text, len);
    // The DC's tab stop counts characters, so it is scaled by the average width: a stop of 8 with
    // an average width of 7 gives 56.
    const int tabWidth = tabbed ? TextTabWidth(font, int(dc->attr[DC_ATTR_TAB_STOP])) : 0;
    return ComputeTextExtentPoint(font, dc, tabbed, tabWidth, text, len, maxExtent, fitChars,
                                  posChars, dxChars, size);
}

} // namespace

// Adds the descent to TextLineHeight, so lines of the rectangle layout step further apart than
// those of TabbedTextOutEx, which uses TextLineHeight alone.
int DrawTextLineHeight(const DeviceContext* dc, LogFont* font) {
    return TextLineHeight(dc, font) + FontMaxDescent(font);
}

extern "C" {

int GetFontHeight(HDC handle) {
    const DeviceContext* dc;
    LogFont* font = FontOf(handle, &dc);
    return font ? font->size : 0;
}

// Unlike GetFontHeight, includes the larger descent: size 16 with a descent of 3 gives 19 here and
// 16 there.
int GetFontMaxHeight(HDC handle) {
    const DeviceContext* dc;
    LogFont* font = FontOf(handle, &dc);
    return font ? font->size + FontMaxDescent(font) : 0;
}

int GetMaxFontWidth(HDC handle) {
    const DeviceContext* dc;
    LogFont* font = FontOf(handle, &dc);
    if (!font) return 0;
    const int widest =
        ForEachDevFont(font, [font](DevFont* d) { return d->font_ops->max_width(font, d); });
    // A negative width from the font operations is reported as 0, the same result as for a bad DC.
    return std::max(widest, 0);
}

int GetTextExtent(HDC handle, const char* text, int len, SIZE* size) {
    const DeviceContext* dc;
    LogFont* font = FontOf(handle, &dc);
    // The size is required here, unlike in ExtentPoint; it is zeroed before the font and text
    // checks, so a failed call leaves zeros rather than stale values.
    if (!size) return 0;
    *size = SIZE{0, 0};
    if (!font || !text) return 0;
    ComputeTextExtent(font, dc, text, ResolveTextLength(text, len), size);
    return size->cx;
}

int GetFontTextExtent(LogFont* font, const char* text, int len, SIZE* size) {
    if (!size) return 0;
    *size = SIZE{0, 0};
    if (!font || !text) return 0;
    // Measures from the font alone, so no DC setting enters the result, and it may differ from
    // GetTextExtent for the same text.
    ComputeTextExtentSpaced(font, 0, 0, text, ResolveTextLength(text, len), size);
    return size->cx;
}

int GetTabbedTextExtent(HDC handle, const char* text, int len, SIZE* size) {
    const DeviceContext* dc;
    LogFont* font = FontOf(handle, &dc);
    if (!size) return 0;
    *size = SIZE{0, 0};
    if (!font || !text) return 0;
    const int tabWidth = TextTabWidth(font, int(dc->attr[DC_ATTR_TAB_STOP]));
    // The null last argument asks for no end position; TabbedTextOutLen passes a point there to
    // learn where the text ended.
    ComputeTabbedTextExtent(font, dc, tabWidth, text, ResolveTextLength(text, len), size, nullptr);
    return size->cx;
}

int GetTextExtentPoint(HDC handle, const char* text, int len, int maxExtent, int* fitChars,
                       int* posChars, int* dxChars, SIZE* size) {
    // The result is a length in bytes, while fitChars receives a count of characters; the two
    // differ once the text holds multi-byte characters.
    return ExtentPoint(handle, false, text, len, maxExtent, fitChars, posChars, dxChars, size);
}

int GetTabbedTextExtentPoint(HDC handle, const char* text, int len, int maxExtent, int* fitChars,
                             int* posChars, int* dxChars, SIZE* size) {
    return ExtentPoint(handle, true, text, len, maxExtent, fitChars, posChars, dxChars, size);
}

} // extern "C"
