// The font a control draws its text with.
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/text.h"
#include "ov/window.h"

namespace {

LogFont* FontByStyle(DWORD exStyle) {
    if (exStyle & WEXSTYLE_ALT_FONT) return g_SysLogFont[SYSFONT_ALT];
    if (exStyle & WEXSTYLE_SYSFONT_8) return g_SysLogFont[SYSFONT_8];
    if (exStyle & WEXSTYLE_SYSFONT_9) return g_SysLogFont[SYSFONT_ALT];
    return IsAuxOutput(CurrentDisplayIndex) ? g_SysLogFont[SYSFONT_AUX]
                                            : g_SysLogFont[SYSFONT_CONTROL];
}

// The font by style, stored as the control's window font; the system
// window font when the style names none.
LogFont* TakeControlFont(HWND control) {
    LogFont* font = FontByStyle(GetWindowExStyle(control));
    // Setting the font notifies the control, which repaints: only on a change,
    // or every paint would ask for the next one.
    if (font && GetWindowFont(control) != font) SetWindowFont(control, font);
    if (!font)
        font = g_SysLogFont[SYSFONT_WINDOW] ? g_SysLogFont[SYSFONT_WINDOW]
                                            : g_SysLogFont[SYSFONT_DEFAULT];
    return font;
}

} // namespace

extern "C" LogFont* SelectControlFont(HWND control, HDC dc) {
    if (!IsControl(control)) return nullptr;
    LogFont* const font = TakeControlFont(control);
    LogFont* const previous = GetCurFont(dc);
    // Selecting the font refreshes the glyph ramps for it; setting the text
    // colour again would only make them a second time.
    SelectFont(dc, font);
    return previous;
}

extern "C" int ControlTextExtent(HWND control, const char* text, int len, SIZE* size) {
    // Measuring needs only the font; a fresh DC would add no spacing.
    LogFont* const font = IsControl(control) ? TakeControlFont(control) : GetWindowFont(control);
    return GetFontTextExtent(font, text, len, size);
}
