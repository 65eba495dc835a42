#include "app/core/menu_frame.h"

#include "app/common/theme_colors.h"
#include "app/core/login.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/region.h"
#include "ov/window.h"

int menu_start_page = 0;

namespace {

constexpr DWORD kFrameStyle = 0x28400000u;
constexpr DWORD kFrameExStyle = 0x24F00000u;
constexpr DWORD kItemStyle = 0x48008008u;
constexpr DWORD kExitStyle = 0x48008007u;
constexpr DWORD kButtonExStyle = 0x500000u;
constexpr DWORD kPageStyle = 0x08000000u;
constexpr DWORD kPageInArea = 0x20000000u;
constexpr DWORD kPageScaled = 0x20F00000u;

ControlResource* Key(const char* section, const char* key) {
    ControlResource* r = nullptr;
    return GetControlResource(section, key, &r) == 1 ? r : nullptr;
}

int DesignWidth() {
    return IsAuxOutput(CurrentDisplayIndex) ? 704 : 1024;
}
int DesignHeight() {
    return IsAuxOutput(CurrentDisplayIndex) ? 480 : 768;
}
int ScreenWidth() {
    int w = 1024, h = 768;
    GetScreenExtentEx(CurrentDisplayIndex, &w, &h);
    return w;
}
int ScreenHeight() {
    int w = 1024, h = 768;
    GetScreenExtentEx(CurrentDisplayIndex, &w, &h);
    return h;
}

int ScaledX(int x) {
    return static_cast<int>(static_cast<double>(x) * ScreenWidth() / DesignWidth() + 0.5);
}

} // namespace

extern "C" int has_camera_page_channel(void) {
    for (int kind : {1, 2, 3, 4, 5, 6, -1, 12})
        if (has_available_channel(kind)) return 1;
    return 0;
}

int menu_frame_open(HWND owner, const char* section, const char* rectKey, WNDPROC proc) {
    DialogTemplate t{};
    t.dwStyle = kFrameStyle;
    t.dwExStyle = kFrameExStyle;
    t.caption = "";
    if (const ControlResource* r = Key(section, rectKey)) {
        t.caption = r->caption ? r->caption : "";
        t.x = r->x;
        t.y = r->y;
        t.w = r->w;
        t.h = r->h;
    }
    return DialogBoxIndirectParam(&t, owner, proc, 0);
}

int menu_frame_page_rect(HWND frame, const char* section, RECT* out) {
    if (!IsMainWindow(frame) || !out) return -1;
    const ControlResource* div = Key(section, "divline");
    if (!div) return -1;
    RECT client{};
    GetClientRect(frame, &client);
    int left = ScaledX(div->x) + div->w + 4, top = client.top + 4;
    int right = client.right, bottom = client.bottom;
    ClientToScreen(frame, &left, &top);
    ClientToScreen(frame, &right, &bottom);
    *out = RECT{left, top, right, bottom};
    return 0;
}

void menu_frame_paint(HWND frame, HDC given, const RECT* clip, const char* section,
                      const char* pageSection, const char* pageKey) {
    HDC dc = given ? given : GetClientDC(frame);
    if (dc == HDC_INVALID) return;
    if (clip) {
        RECT rc = *clip;
        ScreenToClient(frame, &rc.left, &rc.top);
        ScreenToClient(frame, &rc.right, &rc.bottom);
        IncludeClipRect(dc, &rc);
    }
    RECT client{};
    GetClientRect(frame, &client);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, theme_pixel(dc, theme_color::frame_body));
    RECT page{};
    if (menu_frame_page_rect(frame, section, &page) == 0) {
        // The page paints its own area: the frame never paints over it.
        ScreenToClient(frame, &page.left, &page.top);
        ScreenToClient(frame, &page.right, &page.bottom);
        ExcludeClipRect(dc, &page);
        FillBox(dc, client.left, client.top, client.right - client.left,
                client.bottom - client.top);
    } else if (const ControlResource* p = Key(pageSection, pageKey)) {
        int x = p->x, y = p->y, w = p->w, h = p->h;
        ScaleDesignX(&x, &w, CurrentDisplayIndex);
        ScaleDesignY(&y, &h, CurrentDisplayIndex);
        ScreenToClient(frame, &x, &y);
        const int r = client.right, b = client.bottom;
        FillBox(dc, 0, 0, r, y);
        FillBox(dc, 0, y + h, r, b - (y + h));
        FillBox(dc, 0, y, x, h);
        FillBox(dc, x + w, y, r - (x + w), h);
    }
    if (const ControlResource* div = Key(section, "divline")) {
        const int x = ScaledX(div->x);
        const int h =
            static_cast<int>(static_cast<double>(div->h) * ScreenHeight() / DesignHeight());
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, theme_pixel(dc, theme_color::divider));
        FillBox(dc, x, 0, div->w, h);
        SetDCAttr(dc, DC_ATTR_PEN_COLOR, theme_pixel(dc, theme_color::divider_edge));
        MoveTo(dc, x + div->w, 0);
        LineTo(dc, x + div->w, h);
    }
    if (!given) ReleaseDC(dc);
}

HWND menu_frame_item_button(HWND frame, const ControlResource* key, intptr_t id, int y,
                            Bitmap* normal, Bitmap* selected) {
    const HWND button =
        CreateWindowEx("button", key->caption, kItemStyle, kButtonExStyle, id, key->x, y, key->w,
                       key->h, frame, reinterpret_cast<uintptr_t>(normal));
    if (button == HWND_INVALID) return button;
    SetWindowStateBitmaps(button, normal, nullptr, 1);
    SetWindowStateBitmaps(button, selected, nullptr, 2);
    // The button of the open page is disabled: it shows the selected picture,
    // so the column marks where the user is.
    SetWindowStateBitmaps(button, selected, nullptr, 3);
    return button;
}

HWND menu_frame_exit_button(HWND frame, const char* section, Bitmap* normal, Bitmap* selected) {
    const ControlResource* key = Key(section, "exit");
    if (!key) return HWND_INVALID;
    RECT client{};
    GetClientRect(frame, &client);
    const bool mainOutput = MainDisplayIndex == 2 || MainDisplayIndex == 3;
    const int y = client.bottom - client.top - (mainOutput ? 45 : 40);
    const HWND button =
        CreateWindowEx("button", key->caption, kExitStyle, kButtonExStyle, kMenuExitId, key->x, y,
                       key->w, key->h, frame, reinterpret_cast<uintptr_t>(normal));
    if (button == HWND_INVALID) return button;
    SetWindowStateBitmaps(button, normal, nullptr, 1);
    SetWindowStateBitmaps(button, selected, nullptr, 2);
    return button;
}

HWND menu_frame_create_page(HWND frame, const char* frameSection, const char* section,
                            const char* key, WNDPROC proc) {
    const ControlResource* r = Key(section, key);
    MainWindowCreateInfo info{};
    info.dwStyle = kPageStyle;
    info.spCaption = r && r->caption ? r->caption : "";
    info.MainWindowProc = proc;
    info.hHosting = frame;
    RECT area{};
    if (menu_frame_page_rect(frame, frameSection, &area) == 0) {
        info.dwExStyle = kPageInArea;
        info.lx = area.left;
        info.ty = area.top;
        info.rx = area.right;
        info.by = area.bottom;
    } else {
        int x = r ? r->x : 0, y = r ? r->y : 0, w = r ? r->w : 0, h = r ? r->h : 0;
        ScaleDesignX(&x, &w, CurrentDisplayIndex);
        ScaleDesignY(&y, &h, CurrentDisplayIndex);
        info.dwExStyle = kPageScaled;
        info.lx = x;
        info.ty = y;
        info.rx = x + w;
        info.by = y + h;
    }
    return CreateMainWindow(&info);
}
