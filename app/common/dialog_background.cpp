/*
 * Paints dialog backgrounds in layers: the menu colour, then an optional title picture, then a
 * band along the bottom. Each painter goes through dialog_paint_dc, which settles the context, the
 * clipping and the client rectangle, and draws nothing if no context could be had. The tip band's
 * height comes from the layout resources, the foot band's from a constant.
 */
#include "app/common/dialog_background.h"

#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/theme_colors.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/dc.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/window.h"

namespace {

// The auxiliary layout is used only for kDisplay while another output than the main one is
// current.
bool UseMainLayout(TipLayout layout) {
    return layout == TipLayout::kMain || CurrentDisplayIndex == MainDisplayIndex;
}

// The height of ("mainmenu", "tipinfo"), or 0 without the key.
int TipBandHeight(TipLayout tip) {
    const ControlResource* r = layout_record(
        "mainmenu", "tipinfo", UseMainLayout(tip) ? layout_source::main : layout_source::aux);
    return r ? r->h : 0;
}

} // namespace

void load_dialog_title(Bitmap* out, TipLayout layout) {
    layout_bitmap("mainmenu", "mainmenu_topmiddle_bmp", out,
                  UseMainLayout(layout) ? layout_source::main : layout_source::aux);
}

// Ownership follows from dc alone: only a context fetched here is released by the destructor.
// Without a valid context client_ stays zero, so callers test ok() first.
dialog_paint_dc::dialog_paint_dc(HWND window, HDC dc, const RECT* rc)
    : dc_(dc ? dc : GetClientDC(window)), owned_(!dc) {
    if (dc_ == HDC_INVALID) return;
    GetClientRect(window, &client_);
    if (rc) {
        // The conversion works in place, so it is done on a copy of the caller's rectangle.
        RECT local = *rc;
        ScreenToClient(window, &local.left, &local.top);
        ScreenToClient(window, &local.right, &local.bottom);
        IncludeClipRect(dc_, &local);
    }
}

dialog_paint_dc::~dialog_paint_dc() {
    if (owned_ && dc_ != HDC_INVALID) ReleaseDC(dc_);
}

extern "C" void paint_dialog_background(HWND window, HDC dc, const RECT* rc) {
    paint_titled_dialog_background(window, dc, rc, nullptr, TipLayout::kDisplay);
}

extern "C" void paint_main_dialog_background(HWND window, HDC dc, const RECT* rc) {
    paint_titled_dialog_background(window, dc, rc, nullptr, TipLayout::kMain);
}

void paint_titled_dialog_background(HWND window, HDC dc, const RECT* rc, const Bitmap* title,
                                    TipLayout tip) {
    const dialog_paint_dc paint(window, dc, rc);
    if (!paint.ok()) return;
    const HDC use = paint.dc();
    const RECT& client = paint.client();
    const int w = client.right - client.left, h = client.bottom - client.top;
    SetDCAttr(use, DC_ATTR_BRUSH_COLOR, static_cast<uint32_t>(SystemInfo.menu_bkcolor));
    FillBox(use, client.left, client.top, w, h);
    if (title) FillBoxWithBitampCombineEx(use, client.left, client.top, w, 0, title, 1, 1, 0, 0);
    // Drawn last, so it covers whatever lies beneath: a client bottom of 400 and a height of 40
    // fill rows 360 to 399. Height 0, a layout without the record, draws no band.
    if (const int band = TipBandHeight(tip); band > 0) {
        SetDCAttr(use, DC_ATTR_BRUSH_COLOR, theme_pixel(HDC_SCREEN, theme_color::tip_band));
        FillBox(use, client.left, client.bottom - band, w, band);
    }
}

extern "C" void paint_small_dialog_background(HWND window, HDC dc, const RECT* rc) {
    const dialog_paint_dc paint(window, dc, rc);
    if (!paint.ok()) return;
    const HDC use = paint.dc();
    const RECT& client = paint.client();
    const int w = client.right - client.left, h = client.bottom - client.top;
    SetDCAttr(use, DC_ATTR_BRUSH_COLOR, static_cast<uint32_t>(SystemInfo.menu_bkcolor));
    // Stops where the foot band begins, so the two fills do not overlap.
    FillBox(use, client.left, client.top, w, h - kFootBandHeight);
    SetDCAttr(use, DC_ATTR_BRUSH_COLOR, theme_pixel(HDC_SCREEN, theme_color::page_band));
    FillBox(use, client.left, client.bottom - kFootBandHeight, w, kFootBandHeight);
}
