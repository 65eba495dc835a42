/*
 * Works out where a settings page's small live picture lies and keeps the one record through which
 * that place is shared. The rectangle from page_video_view goes to publish_video_area at paint,
 * which stores it in screen coordinates and fills the hole. One capability bit, read through
 * LiveViewOwnsArea, decides whether pages may reset owner and shown and whether the fill depends
 * on shown.
 */
#include "app/core/video_area.h"

#include <algorithm>

#include "app/common/layout.h"
#include "app/core/display_state.h"

#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/paint.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"
#include "base/display_model.h"
#include "sim/device.h"

namespace {

video_area_record g_area;

bool LiveViewOwnsArea() {
    return g_dev_ability && (g_dev_ability->features3 & kFeatureOwnVideoArea) != 0;
}

} // namespace

RECT page_video_view(const char* section, const char* key, int display) {
    const ControlResource* r = layout_record(section, key);
    if (!r) return RECT{0, 0, 0, 0};
    int x = r->x, w = r->w, y = 0, h = r->h;
    ScaleDesignX(&x, &w, display);
    ScaleDesignY(&y, &h, display);
    int videoWidth = 0, videoHeight = 0;
    get_page_video_size(&videoWidth, &videoHeight, display);
    const int left = std::max(0, x + (w - videoWidth) / 2);
    // Only the height is scaled here; the top starts from the unscaled r->y. With r->y 100, h 300
    // and a video height of 240, top is 100 + 30 = 130.
    const int top = std::max(0, r->y + (h - videoHeight) / 2);
    return RECT{left, top, left + videoWidth, top + videoHeight};
}

video_area_record& video_area() {
    return g_area;
}

void reset_video_area() {
    if (LiveViewOwnsArea()) return;
    g_area.owner = -1;
    g_area.shown = 0;
}

bool video_area_always_filled() {
    return !LiveViewOwnsArea();
}

void publish_video_area(HWND page, HDC dc, const RECT& view) {
    int x = view.left, y = view.top;
    // Converts copies in place, so view keeps the client coordinates the fill below needs.
    ClientToScreen(page, &x, &y);
    g_area.x = x;
    g_area.y = y;
    g_area.width = view.right - view.left;
    g_area.height = view.bottom - view.top;
    const bool owned = !video_area_always_filled();
    if (!owned || g_area.shown != 0) {
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[SYSPIXEL_TRANSPARENT]);
        FillBox(dc, view.left, view.top, g_area.width, g_area.height);
    }
    if (owned && GetMsgBoxState() != 0)
        InvalidateRect(GetPreviewWindow(CurrentDisplayIndex), nullptr, FALSE);
}
