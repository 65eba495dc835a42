#include "app/playback/stand_ins.h"

#include <algorithm>

#include "app/common/theme_colors.h"
#include "app/playback/playback_controls.h"
#include "app/playback/playback_state.h"
#include "ov/dc.h"
#include "ov/window.h"

namespace {

// Fills the part of a band inside the area asked for: an erase paints only
// what was uncovered, never over the controls around it.
void Fill(HDC dc, const RECT& area, int x, int y, int w, int h, theme_color color) {
    const int left = std::max(x, static_cast<int>(area.left));
    const int top = std::max(y, static_cast<int>(area.top));
    const int right = std::min(x + w, static_cast<int>(area.right));
    const int bottom = std::min(y + h, static_cast<int>(area.bottom));
    if (right <= left || bottom <= top) return;
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, theme_pixel(dc, color));
    FillBox(dc, left, top, right - left, bottom - top);
}

int Height(const char* key) {
    const ControlResource* r = playback_layout(key);
    return r ? r->h : 0;
}

} // namespace

extern "C" {

void playback_on_erase_background(HWND window, HDC dc, const RECT* rc) {
    const HDC use = dc ? dc : GetClientDC(window);
    if (use == HDC_INVALID) return;
    RECT client{};
    GetClientRect(window, &client);
    RECT area = client;
    if (rc) {
        area = *rc;
        ScreenToClient(window, &area.left, &area.top);
        ScreenToClient(window, &area.right, &area.bottom);
    }
    const int w = client.right - client.left, h = client.bottom - client.top;
    const int top = Height("playback_top_area");
    const int bottom = Height("playback_bottom_area");
    Fill(use, area, 0, 0, w, top, theme_color::playback_bar);
    Fill(use, area, 0, top, w, h - top - bottom, theme_color::playback_video);
    Fill(use, area, 0, h - bottom, w, bottom, theme_color::playback_bar);
    Fill(use, area, 0, top - 1, w, 1, theme_color::playback_bar_edge);
    Fill(use, area, 0, h - bottom, w, 1, theme_color::playback_bar_edge);
    if (!dc) ReleaseDC(use);
}
}
