// Window DCs: the pool of GetDC and GetClientDC, ReleaseDC and private DCs.
#include "gui/gdi/dc_pool.h"

#include <cstdlib>
#include <cstring>
#include <functional>

#include "gui/gdi/device_context.h"
#include "ov/video.h"

namespace {

DeviceContext DCPool[kDCPoolSize];
std::mutex DCPoolLock;

bool CanHaveWindowDC(HWND window) {
    // ScreenDC.surface is null until SetUpScreenDC has run, so no window DC is handed out before
    // the set-up.
    return WindowServices().is_window(window) && ScreenDC.surface;
}

HDC GetPoolDC(HWND window, int clientFlag) {
    if (!CanHaveWindowDC(window)) return HDC_INVALID;
    DeviceContext* dc = nullptr;
    {
        // The lock covers just the search and the claim. Once inUse is set no other caller picks
        // the record, so SetUpWindowDC can run outside and its clip lock is never taken inside
        // DCPoolLock.
        std::lock_guard guard(DCPoolLock);
        for (DeviceContext& candidate : DCPool) {
            if (!candidate.inUse) {
                dc = &candidate;
                dc->inUse = 1;
                dc->dataType = kDataTypeDC;
                dc->kind = kKindWindowDC;
                dc->surface = ScreenDC.surface;
                break;
            }
        }
    }
    // With all 16 records out the call fails at once instead of waiting, so every GetDC needs its
    // ReleaseDC.
    if (!dc) return HDC_INVALID;
    SetUpWindowDC(dc, window, clientFlag);
    return HandleOfDC(dc);
}

HDC NewPrivateDC(HWND window, int clientFlag) {
    if (!CanHaveWindowDC(window)) return HDC_INVALID;
    // Zeroed memory matters: ResetDrawingState passes alphaFormat to FreePixelFormat, so it must
    // be null rather than garbage on first use.
    auto* dc = static_cast<DeviceContext*>(calloc(1, sizeof(DeviceContext)));
    if (!dc) return HDC_INVALID;
    InitClipRgn(&dc->localClip, &ClipRectHeap);
    InitClipRgn(&dc->effClip, &ClipRectHeap);
    dc->inUse = 1;
    dc->dataType = kDataTypeDC;
    dc->kind = kKindWindowDC;
    dc->surface = ScreenDC.surface;
    SetUpWindowDC(dc, window, clientFlag);
    return HandleOfDC(dc);
}

void EmptyRecord(DeviceContext* dc) {
    FreePixelFormat(dc->alphaFormat);
    dc->alphaFormat = nullptr;
    EmptyClipRgn(&dc->localClip);
    EmptyClipRgn(&dc->effClip);
}

} // namespace

// std::less orders unrelated pointers too, which the built-in comparison does not promise; a
// private DC's address lies outside the array. The end of the range is exclusive.
bool IsPoolDC(const DeviceContext* dc) {
    const std::less<const DeviceContext*> before;
    return !before(dc, DCPool) && before(dc, DCPool + kDCPoolSize);
}

void ClearDCPool() {
    std::lock_guard guard(DCPoolLock);
    for (DeviceContext& dc : DCPool) {
        // Overwrites without freeing, so records must hold no region nodes or alpha format at this
        // point. ClipRectHeap has to be initialised first, as SetUpGDI does.
        memset(static_cast<void*>(&dc), 0, sizeof dc);
        InitClipRgn(&dc.localClip, &ClipRectHeap);
        InitClipRgn(&dc.effClip, &ClipRectHeap);
    }
}

void EmptyDCPool() {
    std::lock_guard guard(DCPoolLock);
    for (DeviceContext& dc : DCPool) {
        // A null heap means ClearDCPool never set this record up, so there is nothing to give
        // back.
        if (dc.localClip.heap) EmptyRecord(&dc);
        dc.inUse = 0;
        dc.clipInfo = nullptr;
        dc.clipAge = 0;
    }
}

extern "C" HDC GetDC(HWND window) {
    return GetPoolDC(window, 0);
}

// The flag 1 makes the device rectangle the client area, where GetDC's 0 selects the whole window
// rectangle.
extern "C" HDC GetClientDC(HWND window) {
    return GetPoolDC(window, 1);
}

extern "C" HDC CreatePrivateDC(HWND window) {
    return NewPrivateDC(window, 0);
}

extern "C" HDC CreatePrivateClientDC(HWND window) {
    return NewPrivateDC(window, 1);
}

extern "C" void ReleaseDC(HDC handle) {
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc || !IsWindowDC(dc)) return;
    FreePixelFormat(dc->alphaFormat);
    dc->alphaFormat = nullptr;
    EmptyClipRgn(&dc->localClip);
    // A window's own private client DC stays valid: only its clip state is reset.
    if (WindowServices().private_dc(dc->window) == dc) {
        // The local clip is already empty here, so the effective region starts again from the
        // window's visible area.
        ResetWindowDCClip(dc, dc->clientFlag);
        return;
    }
    EmptyClipRgn(&dc->effClip);
    dc->clipInfo = nullptr;
    dc->clipAge = 0;
    std::lock_guard guard(DCPoolLock);
    // This comes last, because from here on another thread's GetDC may claim a pool record. A
    // private DC that gets here is marked unused but not freed; its memory goes with
    // DeletePrivateDC.
    dc->inUse = 0;
}

// Only records made by CreatePrivateDC and CreatePrivateClientDC are freed;
// the screen DC and the pool records are static.
extern "C" void DeletePrivateDC(HDC handle) {
    if (handle == HDC_SCREEN || handle == HDC_INVALID) return;
    // The handle is converted directly because DCFromHandle rejects records with inUse 0, and a
    // private DC that went through ReleaseDC must still be deletable.
    auto* dc = reinterpret_cast<DeviceContext*>(handle);
    if (dc->dataType != kDataTypeDC || dc->kind != kKindWindowDC || IsPoolDC(dc)) return;
    EmptyRecord(dc);
    dc->dataType = 0;
    free(dc);
}

extern "C" HDC GetPrivateClientDC(HWND window) {
    DeviceContext* dc = WindowServices().private_dc(window);
    return dc ? HandleOfDC(dc) : HDC_INVALID;
}
