/*
 * Paints a dialog's background in layers: the menu colour over the client area, then the title
 * picture at the top, then the tip band at the bottom. The band's height comes from the main or
 * the auxiliary layout, and without an entry there is no band. A client context obtained here is
 * released at the end; one passed in stays with the caller.
 */
#include "app/core/dialog_background.h"

#include "app/common/theme_colors.h"
#include "base/display_model.h"
#include "ov/dc.h"
#include "ov/resource.h"
#include "ov/window.h"

namespace {

// The height of ("mainmenu", "tipinfo"), or 0 without the key.
int TipBandHeight(TipLayout tip) {
    ControlResource* r = nullptr;
    const bool main = tip == TipLayout::kMain || CurrentDisplayIndex == MainDisplayIndex;
    const int found = main ? GetControlResource("mainmenu", "tipinfo", &r)
                           : GetAuxControlResource("mainmenu", "tipinfo", &r);
    return found == 1 && r ? r->h : 0;
}

} // namespace

void paint_titled_dialog_background(HWND window, HDC dc, const RECT* rc, const Bitmap* title,
                                    TipLayout tip) {
    const HDC use = dc ? dc : GetClientDC(window);
    if (use == HDC_INVALID) return;
    RECT client{};
    GetClientRect(window, &client);
    const int w = client.right - client.left, h = client.bottom - client.top;
    // rc is in screen coordinates, so both corners are converted in a copy and the caller's
    // rectangle stays unchanged.
    if (rc) {
        RECT local = *rc;
        ScreenToClient(window, &local.left, &local.top);
        ScreenToClient(window, &local.right, &local.bottom);
        IncludeClipRect(use, &local);
    }
    SetDCAttr(use, DC_ATTR_BRUSH_COLOR, static_cast<uint32_t>(SystemInfo.menu_bkcolor));
    FillBox(use, client.left, client.top, w, h);
    if (title) FillBoxWithBitampCombineEx(use, client.left, client.top, w, 0, title, 1, 1, 0, 0);
    if (const int band = TipBandHeight(tip); band > 0) {
        SetDCAttr(use, DC_ATTR_BRUSH_COLOR, theme_pixel(HDC_SCREEN, theme_color::tip_band));
        FillBox(use, client.left, client.bottom - band, w, band);
    }
    if (!dc) ReleaseDC(use);
}
