// The window services table of the drawing layer and its defaults: no window,
// nothing to protect, left to right.
#include "gui/gdi/window_services.h"

#include "base/display_model.h"
#include "gui/gdi/device_context.h"

namespace {

HWND NoDesktop() {
    return HWND_NULL;
}
int NoWindow(HWND) {
    return 0;
}
WindowClipInfo* NoClipInfo(HWND) {
    return nullptr;
}
void EmptyRect(HWND, RECT* rc) {
    *rc = RECT{0, 0, 0, 0};
}
void KeepRect(HWND, RECT*) {}
int CurrentDisplay(HWND) {
    return CurrentDisplayIndex;
}
DeviceContext* NoPrivateDC(HWND) {
    return nullptr;
}
void NoCursor(DeviceContext*, int) {}
const uint8_t* NoPixelUnderCursor(int, int, uint32_t*) {
    return nullptr;
}
int LeftToRight() {
    return 0;
}

constinit GdiWindowServices g_services{
    NoDesktop, NoWindow,       NoClipInfo,  NoWindow, EmptyRect,          EmptyRect,
    KeepRect,  CurrentDisplay, NoPrivateDC, NoCursor, NoPixelUnderCursor, LeftToRight,
};

template <typename T> void Take(T* entry, T value) {
    if (value) *entry = value;
}

} // namespace

const GdiWindowServices& WindowServices() {
    return g_services;
}

void SetGdiWindowServices(const GdiWindowServices& s) {
    Take(&g_services.desktop, s.desktop);
    Take(&g_services.is_window, s.is_window);
    Take(&g_services.clip_info, s.clip_info);
    Take(&g_services.is_shown, s.is_shown);
    Take(&g_services.window_rect, s.window_rect);
    Take(&g_services.client_rect, s.client_rect);
    Take(&g_services.clip_to_ancestors, s.clip_to_ancestors);
    Take(&g_services.display_of, s.display_of);
    Take(&g_services.private_dc, s.private_dc);
    Take(&g_services.protect_cursor, s.protect_cursor);
    Take(&g_services.pixel_under_cursor, s.pixel_under_cursor);
    Take(&g_services.is_rtl_language, s.is_rtl_language);
}

void ProtectCursorArea(DeviceContext* dc, int phase) {
    g_services.protect_cursor(dc, phase);
}

const uint8_t* GetPixelUnderCursor(int x, int y, uint32_t* pixel) {
    return g_services.pixel_under_cursor(x, y, pixel);
}
