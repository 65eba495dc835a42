// The font a control draws its text with.
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/dc.h"
#include "ov/font.h"
#include "ov/window.h"

namespace {

LogFont* FontByStyle(DWORD exStyle) {
    if (exStyle & WEXSTYLE_ALT_FONT) return g_SysLogFont[SYSFONT_ALT];
    if (exStyle & WEXSTYLE_SYSFONT_8) return g_SysLogFont[SYSFONT_8];
    if (exStyle & WEXSTYLE_SYSFONT_9) return g_SysLogFont[SYSFONT_ALT];
    return IsAuxOutput(CurrentDisplayIndex) ? g_SysLogFont[SYSFONT_AUX]
                                            : g_SysLogFont[SYSFONT_CONTROL];
}

} // namespace

extern "C" LogFont* SelectControlFont(HWND control, HDC dc) {
    if (!IsControl(control)) return nullptr;
    LogFont* font = FontByStyle(GetWindowExStyle(control));
    // Setting the font notifies the control, which repaints: only on a change,
    // or every paint would ask for the next one.
    if (font && GetWindowFont(control) != font) SetWindowFont(control, font);
    LogFont* const previous = GetCurFont(dc);
    if (!font)
        font = g_SysLogFont[SYSFONT_WINDOW] ? g_SysLogFont[SYSFONT_WINDOW]
                                            : g_SysLogFont[SYSFONT_DEFAULT];
    // Selecting the font refreshes the glyph ramps for it; setting the text
    // colour again would only make them a second time.
    SelectFont(dc, font);
    return previous;
}
