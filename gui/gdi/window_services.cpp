// The window services table of the drawing layer and its defaults: no window,
// left to right.
#include "gui/gdi/window_services.h"

#include "base/display_model.h"
#include "gui/gdi/device_context.h"

namespace {

HWND NoDesktop() {
    return HWND_NULL;
}
// Serves both is_window and is_shown, which share a signature.
int NoWindow(HWND) {
    return 0;
}
WindowClipInfo* NoClipInfo(HWND) {
    return nullptr;
}
void EmptyRect(HWND, RECT* rc) {
    *rc = RECT{0, 0, 0, 0};
}
// Leaves the caller's rectangle uncut, since without a window manager there are no ancestors to
// limit it.
void KeepRect(HWND, RECT*) {}
int CurrentDisplay(HWND) {
    return CurrentDisplayIndex;
}
DeviceContext* NoPrivateDC(HWND) {
    return nullptr;
}
int LeftToRight() {
    return 0;
}

// The entries are positional and must follow the field order of GdiWindowServices; several share a
// signature, so a swap would still compile.
constexpr GdiWindowServices kDefaults{
    NoDesktop, NoWindow, NoClipInfo,     NoWindow,    EmptyRect,
    EmptyRect, KeepRect, CurrentDisplay, NoPrivateDC, LeftToRight,
};

// Constant-initialised, so static constructors in other files already find the defaults here.
constinit GdiWindowServices g_services = kDefaults;

// Keeps null out of the table, so callers can call an entry without testing it.
template <typename T> void Take(T* entry, T value, T fallback) {
    *entry = value ? value : fallback;
}

} // namespace

const GdiWindowServices& WindowServices() {
    return g_services;
}

// An entry left null returns to its default and does not keep the function set earlier. A field
// added to the struct needs its own line here.
void SetGdiWindowServices(const GdiWindowServices& s) {
    const GdiWindowServices& d = kDefaults;
    Take(&g_services.desktop, s.desktop, d.desktop);
    Take(&g_services.is_window, s.is_window, d.is_window);
    Take(&g_services.clip_info, s.clip_info, d.clip_info);
    Take(&g_services.is_shown, s.is_shown, d.is_shown);
    Take(&g_services.window_rect, s.window_rect, d.window_rect);
    Take(&g_services.client_rect, s.client_rect, d.client_rect);
    Take(&g_services.clip_to_ancestors, s.clip_to_ancestors, d.clip_to_ancestors);
    Take(&g_services.display_of, s.display_of, d.display_of);
    Take(&g_services.private_dc, s.private_dc, d.private_dc);
    Take(&g_services.is_rtl_language, s.is_rtl_language, d.is_rtl_language);
}
