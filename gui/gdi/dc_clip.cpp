// Upkeep of a window DC's effective clip region: the window's visible area,
// cut to the DC's device rectangle and, for controls, to every ancestor's
// client area; recomputed only when the window's clip age moved on.
#include <vector>

#include "gui/gdi/device_context.h"
#include "ov/rect.h"

namespace {

bool IsLimitedByAncestors(const WindowRecord* w) {
    return w->kind == kKindControl && !(w->exStyle & WEXSTYLE_LAYERED);
}

// Screen position of a rectangle given in the client space of w's parent.
void MoveByAncestors(const WindowRecord* w, RECT* rc) {
    for (const WindowRecord* a = w->parent; a; a = a->parent) {
        rc->left += a->client.left;
        rc->right += a->client.left;
        rc->top += a->client.top;
        rc->bottom += a->client.top;
    }
}

// The rectangle the effective region is cut to: the device rectangle, for
// controls limited to the ancestors' client areas (the device rectangle itself
// keeps the true origin, so coordinates stay right).
RECT ClipLimitOf(const DeviceContext* dc) {
    RECT limit = dc->devRect;
    if (IsValidWindowHandle(dc->window) && IsLimitedByAncestors(WindowFromHandle(dc->window)))
        ClipRectToAncestors(&limit, dc->window);
    return limit;
}

void RecomputeDeviceRect(DeviceContext* dc) {
    if (dc->clientFlag)
        GetScreenClientRect(dc->window, &dc->devRect);
    else
        GetScreenWindowRect(dc->window, &dc->devRect);
}

} // namespace

WindowClipInfo* ClipInfoOfWindow(HWND window) {
    return WindowFromHandle(window)->clipInfo;
}

int IsDCWindowVisible(const DeviceContext* dc) {
    if (!IsWindowDC(dc) || IsDesktopHandle(dc->window)) return 1;
    if (!IsValidWindowHandle(dc->window)) return 0;
    for (const WindowRecord* w = WindowFromHandle(dc->window); w; w = w->parent) {
        if (!(w->style & WSTYLE_VISIBLE)) return 0;
    }
    return 1;
}

void GetScreenWindowRect(HWND window, RECT* rc) {
    if (IsDesktopHandle(window)) {
        *rc = ScreenDC.devRect;
        return;
    }
    const WindowRecord* w = WindowFromHandle(window);
    *rc = w->window;
    MoveByAncestors(w, rc);
}

void GetScreenClientRect(HWND window, RECT* rc) {
    if (IsDesktopHandle(window)) {
        *rc = ScreenDC.devRect;
        return;
    }
    const WindowRecord* w = WindowFromHandle(window);
    *rc = w->client;
    MoveByAncestors(w, rc);
}

void ClipRectToAncestors(RECT* rc, HWND control) {
    std::vector<const WindowRecord*> chain; // parent first, main window last
    for (const WindowRecord* a = WindowFromHandle(control)->parent; a; a = a->parent)
        chain.push_back(a);
    int dx = 0, dy = 0;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const RECT& c = (*it)->client;
        const RECT client = {c.left + dx, c.top + dy, c.right + dx, c.bottom + dy};
        if (!IntersectRect(rc, rc, &client)) {
            *rc = RECT{0, 0, 0, 0};
            return;
        }
        dx += c.left;
        dy += c.top;
    }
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
    if (!IsValidWindowHandle(dc->window)) return 0;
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
