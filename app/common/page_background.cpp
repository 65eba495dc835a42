#include "app/common/page_background.h"

#include "app/common/foot_buttons.h"
#include "app/common/theme_colors.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/resource.h"
#include "ov/window.h"

int page_background_band() {
    const int display = CurrentDisplayIndex;
    const int base = foot_inset(display);
    return display == 2 || display == 3 ? base * 10 / 9 : base * 5 / 4;
}

extern "C" void paint_page_background(HWND window, HDC dc, const RECT* rc) {
    const HDC use = dc ? dc : GetClientDC(window);
    if (use == HDC_INVALID) return;
    RECT client{};
    GetClientRect(window, &client);
    const int w = client.right - client.left, h = client.bottom - client.top;
    if (rc) {
        // An erase gives a main window its rectangle on the screen and a
        // control (a sheet's tab page) its rectangle in its own client area.
        RECT local = *rc;
        if (!IsControl(window)) {
            ScreenToClient(window, &local.left, &local.top);
            ScreenToClient(window, &local.right, &local.bottom);
        }
        IncludeClipRect(use, &local);
    }
    SetDCAttr(use, DC_ATTR_BRUSH_COLOR, theme_pixel(HDC_SCREEN, theme_color::page_band));
    FillBox(use, 0, 0, w, h);
    SetDCAttr(use, DC_ATTR_BRUSH_COLOR, static_cast<uint32_t>(SystemInfo.menu_bkcolor));
    FillBox(use, 0, 0, w, h - page_background_band());
    if (!dc) ReleaseDC(use);
}
