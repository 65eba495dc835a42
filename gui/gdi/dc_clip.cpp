// Upkeep of a window DC's effective clip region: the window's visible area,
// cut to the DC's device rectangle and, for controls, to every ancestor's
// client area; recomputed only when the window's clip age moved on.
#include "gui/gdi/device_context.h"
#include "gui/gdi/window_services.h"
#include "ov/rect.h"

namespace {

// The rectangle the effective region is cut to: the device rectangle, for
// controls limited to the ancestors' client areas (the device rectangle itself
// keeps the true origin, so coordinates stay right), and always to the buffer
// of the DC's display: the auxiliary output's may be smaller than the main
// one, whose size the windows' visible areas are worked out in.
RECT ClipLimitOf(const DeviceContext* dc) {
    RECT limit = dc->devRect;
    WindowServices().clip_to_ancestors(dc->window, &limit);
    if (const Surface* s = dc->surface) {
        const bool main = DisplaySlotOf(GetDCDisplay(dc)) == 0;
        const RECT buffer = {0, 0, main ? s->width : s->aux_width,
                             main ? s->height : s->aux_height};
        if (!IntersectRect(&limit, &limit, &buffer)) limit = RECT{0, 0, 0, 0};
    }
    return limit;
}

void RecomputeDeviceRect(DeviceContext* dc) {
    if (dc->clientFlag)
        WindowServices().client_rect(dc->window, &dc->devRect);
    else
        WindowServices().window_rect(dc->window, &dc->devRect);
}

} // namespace

WindowClipInfo* ClipInfoOfWindow(HWND window) {
    return WindowServices().clip_info(window);
}

int IsDCWindowVisible(const DeviceContext* dc) {
    if (!IsWindowDC(dc)) return 1;
    return WindowServices().is_shown(dc->window);
}

// A window without a visible-area record gets a DC that draws nothing.
void ResetWindowDCClip(DeviceContext* dc, int clientFlag) {
    WindowClipInfo* info = ClipInfoOfWindow(dc->window);
    dc->clipInfo = info;
    dc->clientFlag = clientFlag;
    if (!info) {
        EmptyClipRgn(&dc->effClip);
        dc->clipAge = 0;
        RecomputeDeviceRect(dc);
        return;
    }
    pthread_mutex_lock(&info->lock);
    dc->clipAge = info->age.load();
    ClipRgnCopy(&dc->effClip, &info->region);
    RecomputeDeviceRect(dc);
    const RECT limit = ClipLimitOf(dc);
    IntersectClipRect(&dc->effClip, &limit);
    pthread_mutex_unlock(&info->lock);
}

int UpdateDCClipRegion(DeviceContext* dc, int force) {
    WindowClipInfo* info = dc->clipInfo;
    if (!info) return 0;
    if (!force) {
        if (!IsDCWindowVisible(dc)) return 0;
        if (dc->clipAge == info->age.load()) return 1;
    }
    if (!WindowServices().is_window(dc->window)) return 0;
    if (!IsEmptyClipRgn(&dc->localClip)) {
        ClipRgnCopy(&dc->effClip, &dc->localClip);
        OffsetRegion(&dc->effClip, dc->devRect.left, dc->devRect.top);
        ClipRgnIntersect(&dc->effClip, &dc->effClip, &info->region);
    } else {
        ClipRgnCopy(&dc->effClip, &info->region);
    }
    RecomputeDeviceRect(dc);
    const RECT limit = ClipLimitOf(dc);
    IntersectClipRect(&dc->effClip, &limit);
    dc->clipAge = info->age.load();
    return 1;
}

DeviceContext* LockDCWindowClip(HDC handle) {
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc || !IsWindowDC(dc)) return dc;
    if (!dc->clipInfo) return nullptr;
    pthread_mutex_lock(&dc->clipInfo->lock);
    if (!UpdateDCClipRegion(dc, 0)) {
        pthread_mutex_unlock(&dc->clipInfo->lock);
        return nullptr;
    }
    return dc;
}

void UnlockDCWindowClip(DeviceContext* dc) {
    if (IsWindowDC(dc) && dc->clipInfo) pthread_mutex_unlock(&dc->clipInfo->lock);
}
