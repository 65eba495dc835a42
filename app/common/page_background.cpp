#include "app/common/page_background.h"

#include <climits>

#include "app/common/foot_buttons.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/resource.h"
#include "ov/window.h"

namespace {

RECT ToClient(HWND window, const RECT& rc, erase_rect coordinates) {
    const bool screen = coordinates == erase_rect::screen ||
                        (coordinates == erase_rect::by_window && !IsControl(window));
    if (!screen) return rc;
    RECT local = rc;
    ScreenToClient(window, &local.left, &local.top);
    ScreenToClient(window, &local.right, &local.bottom);
    return local;
}

// The body down to the band in the menu background colour, the band (bar
// pixels high) in its own.
void Paint(HWND window, HDC dc, const RECT* rc, std::optional<theme_color> band, int bar,
           erase_rect coordinates) {
    const HDC use = dc ? dc : GetClientDC(window);
    if (use == HDC_INVALID) return;
    RECT client{};
    GetClientRect(window, &client);
    const int w = client.right - client.left, h = client.bottom - client.top;
    if (rc) {
        RECT local = ToClient(window, *rc, coordinates);
        IncludeClipRect(use, &local);
    }
    if (bar >= h) bar = h;
    SetDCAttr(use, DC_ATTR_BRUSH_COLOR, static_cast<uint32_t>(SystemInfo.menu_bkcolor));
    FillBox(use, 0, 0, w, h - bar);
    if (band) {
        SetDCAttr(use, DC_ATTR_BRUSH_COLOR, theme_pixel(HDC_SCREEN, *band));
        FillBox(use, 0, h - bar, w, bar);
    }
    if (!dc) ReleaseDC(use);
}

} // namespace

int page_background_band() {
    const int display = CurrentDisplayIndex;
    const int base = foot_inset(display);
    return display == 2 || display == 3 ? base * 10 / 9 : base * 5 / 4;
}

void paint_background(HWND window, HDC dc, const RECT* rc, std::optional<theme_color> band,
                      erase_rect coordinates) {
    Paint(window, dc, rc, band, band ? page_background_band() : 0, coordinates);
}

void paint_page_background_around(HWND window, HDC dc, const RECT* rc, const RECT* covered,
                                  int count) {
    const HDC use = dc ? dc : GetClientDC(window);
    if (use == HDC_INVALID) return;
    if (rc) {
        RECT local = ToClient(window, *rc, erase_rect::by_window);
        IncludeClipRect(use, &local);
    }
    for (int i = 0; i < count; ++i)
        ExcludeClipRect(use, &covered[i]);
    paint_background(window, use, nullptr, theme_color::page_band, erase_rect::by_window);
    if (!dc) ReleaseDC(use);
}

extern "C" {

void paint_page_background(HWND window, HDC dc, const RECT* rc) {
    paint_background(window, dc, rc, theme_color::page_band, erase_rect::by_window);
}

void ipcmanage_erase_background(HWND window, HDC dc, const RECT* rc) {
    paint_background(window, dc, rc, std::nullopt, erase_rect::client);
}

void ipcadding_paint_background(HWND window, HDC dc, const RECT* rc) {
    paint_background(window, dc, rc, theme_color::tip_band, erase_rect::screen);
}

void ipcadvset_paint_background(HWND window, HDC dc, const RECT* rc) {
    paint_background(window, dc, rc, theme_color::page_band, erase_rect::client);
}

void searchresult_paint_background(HWND window, HDC dc, const RECT* rc) {
    Paint(window, dc, rc, theme_color::page_band, INT_MAX, erase_rect::screen);
}

} // extern "C"
