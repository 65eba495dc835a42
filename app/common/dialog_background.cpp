#include "app/common/dialog_background.h"

#include "app/common/theme_colors.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/dc.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/window.h"

namespace {

// The buttons' distance from the client bottom on a main and an auxiliary
// output, and the dark band they sit in.
constexpr int kFootMain = 45;
constexpr int kFootAux = 40;
constexpr int kBandHeight = 50;

bool UseMainLayout(TipLayout layout) {
    return layout == TipLayout::kMain || CurrentDisplayIndex == MainDisplayIndex;
}

// The height of ("mainmenu", "tipinfo"), or 0 without the key.
int TipBandHeight(TipLayout tip) {
    ControlResource* r = nullptr;
    const bool main = UseMainLayout(tip);
    const int found = main ? GetControlResource("mainmenu", "tipinfo", &r)
                           : GetAuxControlResource("mainmenu", "tipinfo", &r);
    return found == 1 && r ? r->h : 0;
}

} // namespace

void load_dialog_title(Bitmap* out, TipLayout layout) {
    const int found = UseMainLayout(layout)
                          ? GetBitmapResource("mainmenu", "mainmenu_topmiddle_bmp", out)
                          : GetAuxBitmapResource("mainmenu", "mainmenu_topmiddle_bmp", out);
    if (!found) *out = Bitmap{};
}

dialog_paint_dc::dialog_paint_dc(HWND window, HDC dc, const RECT* rc)
    : dc_(dc ? dc : GetClientDC(window)), owned_(!dc) {
    if (dc_ == HDC_INVALID) return;
    GetClientRect(window, &client_);
    if (rc) {
        RECT local = *rc;
        ScreenToClient(window, &local.left, &local.top);
        ScreenToClient(window, &local.right, &local.bottom);
        IncludeClipRect(dc_, &local);
    }
}

dialog_paint_dc::~dialog_paint_dc() {
    if (owned_ && dc_ != HDC_INVALID) ReleaseDC(dc_);
}

LRESULT titled_dialog_default_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_ERASE_BACKGROUND:
            paint_titled_dialog_background(dialog, reinterpret_cast<HDC>(wParam),
                                           reinterpret_cast<const RECT*>(lParam), nullptr,
                                           TipLayout::kDisplay);
            return 0;
        case WMSG_CLOSE:
            EndDialog(dialog, 0);
            return 0;
        case WMSG_DESTROY:
            DestroyAllControls(dialog);
            return 0;
        default:
            return DialogDefaultProc(dialog, message, wParam, lParam);
    }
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
    if (const int band = TipBandHeight(tip); band > 0) {
        SetDCAttr(use, DC_ATTR_BRUSH_COLOR, theme_pixel(HDC_SCREEN, theme_color::tip_band));
        FillBox(use, client.left, client.bottom - band, w, band);
    }
}

HWND create_foot_button(HWND dialog, const ControlResource* r, intptr_t id) {
    if (!r) return HWND_INVALID;
    RECT client{};
    GetClientRect(dialog, &client);
    const int foot = CurrentDisplayIndex == MainDisplayIndex ? kFootMain : kFootAux;
    constexpr DWORD kStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_AUTOSIZE;
    return CreateWindowEx(BUTTON_CLASS_NAME, r->caption, kStyle, 0, id, r->x, client.bottom - foot,
                          r->w, r->h, dialog, 0);
}

extern "C" void paint_small_dialog_background(HWND window, HDC dc, const RECT* rc) {
    const dialog_paint_dc paint(window, dc, rc);
    if (!paint.ok()) return;
    const HDC use = paint.dc();
    const RECT& client = paint.client();
    const int w = client.right - client.left, h = client.bottom - client.top;
    SetDCAttr(use, DC_ATTR_BRUSH_COLOR, static_cast<uint32_t>(SystemInfo.menu_bkcolor));
    FillBox(use, client.left, client.top, w, h - kBandHeight);
    SetDCAttr(use, DC_ATTR_BRUSH_COLOR, theme_pixel(HDC_SCREEN, theme_color::page_band));
    FillBox(use, client.left, client.bottom - kBandHeight, w, kBandHeight);
}
