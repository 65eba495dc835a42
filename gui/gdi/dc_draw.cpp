// The locking steps around every drawing call, coordinate mapping, direct
// pixel access and the capability query.
#include "gui/gdi/device_context.h"
#include "base/display_model.h"
#include "ov/rect.h"
#include "ov/video.h"

namespace {

// Takes the display's screen lock and points the DC at the display's buffer;
// false (nothing held) when the display has no buffer.
bool LockDisplayBuffer(DeviceContext* dc) {
    const int display = GetDCDisplay(dc);
    const int slot = DisplaySlotOf(display);
    // The lock is taken before the buffer is looked up, so the pointer and pitch stored below are
    // read under the lock of the display they belong to.
    ScreenLockOfSlot(slot).lock();
    int pitch = 0;
    uint8_t* buffer = DisplayBufferOf(dc->surface, display, &pitch);
    if (!buffer) {
        ScreenLockOfSlot(slot).unlock();
        return false;
    }
    // The slot is remembered because the unlocking calls go by it. Asking GetDCDisplay again could
    // name another display by then, and the wrong lock would be released.
    dc->lockedSlot = slot;
    dc->buffer = buffer;
    dc->pitch = pitch;
    return true;
}

// What a screen DC changed goes to the engine's pending list, for the present
// that ends the paint round (memory surfaces have no device: nothing is sent).
void MarkDrawn(const DeviceContext* dc) {
    const RECT& r = dc->outputRect;
    if (IsMemoryDC(dc) || r.right <= r.left || r.bottom <= r.top) return;
    SurfaceRect rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    // On the main display a rectangle that PendingCovers reports as covered is not sent again; for
    // the auxiliary slot the test is skipped and the rectangle is always sent.
    if (dc->lockedSlot == 0 && PendingCovers(rect)) return;
    UpdateSurfaceRects(dc->surface, &rect);
}

} // namespace

// The caller sets outputRect in screen coordinates first; it is narrowed in place to the bounding
// box of the effective region, so 10..50 against a bound of 30..100 becomes 30..50. The single
// clip rectangles inside that box are left to the pixel operations. After -1, which a display
// without a buffer gives too, EndDCDraw must not be called.
int BeginDCDraw(DeviceContext* dc) {
    const RECT bound = dc->effClip.rcBound;
    if (!IntersectRect(&dc->outputRect, &dc->outputRect, &bound)) return -1;
    return LockDisplayBuffer(dc) ? 0 : -1;
}

void EndDCDraw(DeviceContext* dc) {
    // Marking comes before the unlock, because the drawn pixels and their pending entry should
    // both be in place when the next holder gets the screen lock.
    MarkDrawn(dc);
    ScreenLockOfSlot(dc->lockedSlot).unlock();
}

// Unlike BeginDCDraw this neither cuts outputRect nor leads to a pending entry, since reading
// changes no pixels.
int BeginDCRead(DeviceContext* dc) {
    return LockDisplayBuffer(dc) ? 0 : -1;
}

void EndDCRead(DeviceContext* dc) {
    ScreenLockOfSlot(dc->lockedSlot).unlock();
}

// With window origin 10, window extent 100, viewport extent 200, viewport origin 5 and a device
// rectangle starting at 50, x = 30 gives (30 - 10) * 200 / 100 + 50 + 5 = 95. The multiplication
// comes before the integer division to keep precision. The window extents must not be zero.
void LogicalToDevice(const DeviceContext* dc, int* x, int* y) {
    if (dc->kind == kKindScreenDC) return;
    if (dc->attr[DC_ATTR_MAP_MODE] == 0) {
        *x += dc->devRect.left;
        *y += dc->devRect.top;
        return;
    }
    *x = (*x - dc->windowOrigin.x) * dc->viewportExtent.x / dc->windowExtent.x + dc->devRect.left +
         dc->viewportOrigin.x;
    *y = (*y - dc->windowOrigin.y) * dc->viewportExtent.y / dc->windowExtent.y + dc->devRect.top +
         dc->viewportOrigin.y;
}

// Undoes LogicalToDevice in reverse order: 95 - 50 = 45, then (45 - 5) * 100 / 200 + 10 = 30.
// Integer division drops fractions, so a scaled point need not come back exactly. Here the
// viewport extents are the divisors and must not be zero.
void DeviceToLogical(const DeviceContext* dc, int* x, int* y) {
    if (dc->kind == kKindScreenDC) return;
    *x -= dc->devRect.left;
    *y -= dc->devRect.top;
    if (dc->attr[DC_ATTR_MAP_MODE] == 0) return;
    *x = (*x - dc->viewportOrigin.x) * dc->windowExtent.x / dc->viewportExtent.x +
         dc->windowOrigin.x;
    *y = (*y - dc->viewportOrigin.y) * dc->windowExtent.y / dc->viewportExtent.y +
         dc->windowOrigin.y;
}

// A DC already locked gives none: its locks are held by this very caller.
extern "C" uint8_t* LockDC(HDC handle, const RECT* rc, int* width, int* height, int* pitch) {
    const DeviceContext* record = DCFromHandle(handle);
    if (!record || record->pixelsLocked) return nullptr;
    DeviceContext* dc = LockDCWindowClip(handle);
    if (!dc) return nullptr;
    RECT out = dc->devRect;
    bool visible = true;
    if (rc) {
        // For a window DC the rectangle is relative to the device rectangle: left 5 in a window at
        // 100 becomes 105. Other DCs pass it in device coordinates, and the mapping mode is not
        // applied.
        out = *rc;
        if (IsWindowDC(dc)) {
            out.left += dc->devRect.left;
            out.right += dc->devRect.left;
            out.top += dc->devRect.top;
            out.bottom += dc->devRect.top;
        }
        visible = IntersectRect(&out, &out, &dc->devRect);
    }
    const RECT bound = dc->effClip.rcBound;
    // LockDisplayBuffer stands last, so an empty rectangle never takes the screen lock and each
    // failure has just the clip lock to give back.
    if (!visible || !IntersectRect(&out, &out, &bound) || !LockDisplayBuffer(dc)) {
        UnlockDCWindowClip(dc);
        return nullptr;
    }
    // Kept for UnlockDC, whose EndDCDraw marks this rectangle. Both locks stay held until then, so
    // the caller should be brief.
    dc->outputRect = out;
    dc->pixelsLocked = true;
    // The sizes are those of the cut rectangle and can be smaller than the caller asked for.
    if (width) *width = RectWidth(&out);
    if (height) *height = RectHeight(&out);
    if (pitch) *pitch = dc->pitch;
    return dc->buffer + dc->surface->format->bytes_per_pixel * out.left +
           static_cast<ptrdiff_t>(dc->pitch) * out.top;
}

// Only a DC locked by LockDC is unlocked; anything else is ignored.
extern "C" void UnlockDC(HDC handle) {
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc || !dc->pixelsLocked) return;
    // The flag is cleared while both locks are still held; the locks then go in reverse order,
    // screen lock first.
    dc->pixelsLocked = false;
    EndDCDraw(dc);
    UnlockDCWindowClip(dc);
}

extern "C" int GetGDCapability(HDC handle, int item) {
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc || item < 0 || item > GDCAP_BMASK) return -1;
    std::lock_guard guard(ScreenLockOf(GetDCDisplay(dc)));
    const Surface* s = dc->surface;
    const PixelFormat* f = s->format;
    switch (item) {
        case GDCAP_COLORNUM:
            // Shifting a 32-bit int by 32 is undefined, so such depths report -1; 16 bits give
            // 65536.
            return f->bits_per_pixel >= 32 ? -1 : 1 << f->bits_per_pixel;
        case GDCAP_HPIXEL:
            return s->width;
        case GDCAP_VPIXEL:
            return s->height;
        case GDCAP_MAXX:
            // The last valid coordinate, not the size: a device rectangle 640 wide gives 639.
            return RectWidth(&dc->devRect) - 1;
        case GDCAP_MAXY:
            return RectHeight(&dc->devRect) - 1;
        case GDCAP_DEPTH:
            // These masks hold five bits each for red and green, so a 16-bit pixel laid out this
            // way counts as 15 bits deep.
            if (f->bits_per_pixel == 16 && f->r_mask == 0x7C00 && f->g_mask == 0x3E0) return 15;
            return f->bits_per_pixel;
        case GDCAP_BPP:
            return f->bytes_per_pixel;
        case GDCAP_BITSPP:
            return f->bits_per_pixel;
        case GDCAP_RMASK:
            return static_cast<int>(f->r_mask);
        case GDCAP_GMASK:
            return static_cast<int>(f->g_mask);
        default:
            return static_cast<int>(f->b_mask);
    }
}
