// Set-up of the DC machinery: the screen DC, the pool records, handle checks
// and the display a DC draws to with its screen lock.
#include <cstring>

#include "gui/gdi/dc_pool.h"
#include "gui/gdi/device_context.h"
#include "gui/gdi/dc_services.h"
#include "gui/gdi/fonts.h"
#include "base/display_model.h"
#include "ov/font.h"
#include "ov/video.h"

DeviceContext ScreenDC;

namespace {

// Plain overwrite: anything the record owned is forgotten, not freed, so use it just on a record
// that holds nothing.
void ClearDCRecord(DeviceContext* dc) {
    memset(static_cast<void*>(dc), 0, sizeof *dc);
    InitClipRgn(&dc->localClip, &ClipRectHeap);
    InitClipRgn(&dc->effClip, &ClipRectHeap);
}

// The attributes and state every DC kind starts with; colours and font are
// filled in by the caller.
void ResetDrawingState(DeviceContext* dc) {
    dc->attr[DC_ATTR_BK_MODE] = BM_OPAQUE;
    dc->attr[DC_ATTR_TAB_STOP] = 8;
    dc->attr[DC_ATTR_CHAR_EXTRA] = 0;
    dc->attr[DC_ATTR_ALINE_EXTRA] = 0;
    dc->attr[DC_ATTR_BLINE_EXTRA] = 0;
    dc->attr[DC_ATTR_MAP_MODE] = 0;
    dc->viewportOrigin = {0, 0};
    // Extents of 1 keep the scaling neutral and the divisions valid if a mapping mode is switched
    // on before any extent is set.
    dc->viewportExtent = {1, 1};
    dc->windowOrigin = {0, 0};
    dc->windowExtent = {1, 1};
    dc->penPos = {0, 0};
    dc->lastTextPos = {0, 0};
    dc->rop = ROP_SET;
    dc->pixelStep = 1;
    // A reused record's cursor could still point into the clip rectangles of its previous region.
    dc->clipCursor = nullptr;
    memset(dc->colorRamp, 0, sizeof dc->colorRamp);
    memset(dc->alphaRamp, 0, sizeof dc->alphaRamp);
    // Pool records are reused, so a format left from earlier use is freed here. ClearDCPool,
    // ClearDCRecord and calloc leave null for the first time.
    FreePixelFormat(dc->alphaFormat);
    dc->alphaFormat = nullptr;
    SelectPixelOps(dc);
}

// Only moveTo positions are ever written through, so an origin off the
// buffer (a window partly off the screen) leaves the buffer start.
void SetWritePosition(DeviceContext* dc, const RECT& origin) {
    int pitch = 0;
    uint8_t* base = DisplayBufferOf(dc->surface, GetDCDisplay(dc), &pitch);
    const bool inside = origin.left >= 0 && origin.top >= 0 && origin.left < dc->surface->width &&
                        origin.top < dc->surface->height;
    // With 4 bytes per pixel, a pitch of 4096 and origin (10, 2) the offset is 40 + 8192 = 8232
    // bytes. A display without a buffer leaves null.
    dc->writePos = base && inside ? base + dc->surface->format->bytes_per_pixel * origin.left +
                                        static_cast<ptrdiff_t>(pitch) * origin.top
                                  : base;
}

} // namespace

int DisplaySlotOf(int display) {
    return display == MainDisplayIndex ? 0 : 1;
}

std::mutex& ScreenLockOf(int display) {
    return ScreenLockOfSlot(DisplaySlotOf(display));
}

// Pixels and pitch have to come from the same display, so both are returned together; pitch must
// not be null. The result can be null, which callers check for.
uint8_t* DisplayBufferOf(const Surface* surface, int display, int* pitch) {
    if (display == MainDisplayIndex) {
        *pitch = surface->pitch;
        return surface->pixels;
    }
    *pitch = surface->aux_pitch;
    return surface->aux_pixels;
}

DeviceContext* DCFromHandle(HDC handle) {
    // The screen handle works just between SetUpGDI and ShutDownGDI, as the latter sets dataType
    // to 0.
    if (handle == HDC_SCREEN) return ScreenDC.dataType == kDataTypeDC ? &ScreenDC : nullptr;
    if (handle == HDC_INVALID) return nullptr;
    auto* dc = reinterpret_cast<DeviceContext*>(handle);
    // A released pool record keeps its dataType, so inUse is what turns its old handle away. The
    // handle is dereferenced here and must therefore be the address of an existing record.
    if (dc->dataType != kDataTypeDC || !dc->inUse) return nullptr;
    return dc;
}

int GetDCDisplay(const DeviceContext* dc) {
    // Without a window the answer follows CurrentDisplayIndex and may differ from call to call.
    if (dc->window == HWND_NULL) return CurrentDisplayIndex;
    return WindowServices().display_of(dc->window);
}

void SetUpScreenDC(DeviceContext* dc, Surface* surface) {
    dc->dataType = kDataTypeDC;
    dc->kind = kKindScreenDC;
    dc->inUse = 1;
    dc->window = HWND_NULL;
    dc->surface = surface;
    dc->attr[DC_ATTR_BK_COLOR] = SysPixelIndex[15];
    dc->attr[DC_ATTR_BRUSH_COLOR] = SysPixelIndex[15];
    dc->attr[DC_ATTR_PEN_COLOR] = SysPixelIndex[16];
    dc->attr[DC_ATTR_TEXT_COLOR] = SysPixelIndex[16];
    dc->font = g_SysLogFont[SYSFONT_WINDOW];
    ResetDrawingState(dc);
    dc->clientFlag = 0;
    dc->devRect = {0, 0, surface->width, surface->height};
    // Initialising a region that already holds rectangles would lose its nodes, so a repeated call
    // on the same record keeps the existing heap binding and lets SetClipRgn replace the contents.
    if (!dc->effClip.heap) InitClipRgn(&dc->effClip, &ClipRectHeap);
    if (!dc->localClip.heap) InitClipRgn(&dc->localClip, &ClipRectHeap);
    // Clip upkeep skips DCs that are not window DCs, so this region, the whole surface, is not
    // recomputed by LockDCWindowClip.
    SetClipRgn(&dc->effClip, &dc->devRect);
    dc->clipInfo = nullptr;
    dc->clipAge = 0;
    SetWritePosition(dc, RECT{0, 0, 0, 0});
}

// The caller must have set kind and surface: the colours are mapped through the surface's pixel
// format, and kind decides whether the clip state is bound.
void SetUpWindowDC(DeviceContext* dc, HWND window, int clientFlag) {
    dc->window = window;
    const PixelFormat* format = dc->surface->format;
    dc->attr[DC_ATTR_BK_COLOR] = MapRGBColor(format, 255, 255, 255);
    dc->attr[DC_ATTR_BRUSH_COLOR] = dc->attr[DC_ATTR_BK_COLOR];
    dc->attr[DC_ATTR_PEN_COLOR] = MapRGBColor(format, 0, 0, 0);
    dc->attr[DC_ATTR_TEXT_COLOR] = dc->attr[DC_ATTR_PEN_COLOR];
    dc->font = DefaultDCFont(GetDCDisplay(dc));
    // Must precede SetWritePosition, which reads the device rectangle computed here. Other kinds
    // need devRect filled in beforehand, and clientFlag has no effect on them.
    if (dc->kind == kKindWindowDC) ResetWindowDCClip(dc, clientFlag);
    ResetDrawingState(dc);
    SetWritePosition(dc, dc->devRect);
}

int SetUpGDI() {
    if (!ScreenSurface) return 0;
    // The heap comes first because the pool's and the screen DC's regions are bound to it in the
    // next two steps. ScreenDC must then be ready before any window DC is made, as those copy its
    // surface.
    InitClipRectHeap();
    ClearDCPool();
    ClearDCRecord(&ScreenDC);
    SetUpScreenDC(&ScreenDC, ScreenSurface);
    return 1;
}

// TerminateGUI destroys ClipRectHeap afterwards, so every region node the DC
// records hold goes back to it here.
void ShutDownGDI() {
    FreeSystemFontSlots();
    FreeTrueTypeDevFonts();
    FreeRawBitmapDevFonts();
    FreeGlyphBuffers();
    EmptyDCPool();
    EmptyClipRgn(&ScreenDC.effClip);
    EmptyClipRgn(&ScreenDC.localClip);
    FreePixelFormat(ScreenDC.alphaFormat);
    ScreenDC.alphaFormat = nullptr;
    // From here DCFromHandle gives null for HDC_SCREEN, so later calls that go through it find no
    // screen DC.
    ScreenDC.dataType = 0;
    ScreenDC.inUse = 0;
}
