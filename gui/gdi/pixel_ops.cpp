// The pixel operations of a DC, once per byte depth and raster operation, and
// the exported single-pixel calls on top of them.
#include <cstring>

#include "gui/gdi/device_context.h"
#include "ov/rect.h"

namespace {

// Pixels are stored little-endian in 1 to 4 bytes.
template <int B> inline uint32_t LoadPixel(const uint8_t* p) {
    if constexpr (B == 1) {
        return p[0];
    } else if constexpr (B == 2) {
        uint16_t v;
        // memcpy reads the value whatever the alignment of p, which a cast to a wider pointer
        // would not allow.
        memcpy(&v, p, 2);
        return v;
    } else if constexpr (B == 3) {
        // Built byte by byte, because a 4-byte read would reach into the next pixel, or past the
        // buffer at the last one.
        return p[0] | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    } else {
        uint32_t v;
        memcpy(&v, p, 4);
        return v;
    }
}

// Bits above the depth are dropped: 0x12345678 stored in 2 bytes leaves 0x5678.
template <int B> inline void StorePixel(uint8_t* p, uint32_t v) {
    if constexpr (B == 1) {
        p[0] = static_cast<uint8_t>(v);
    } else if constexpr (B == 2) {
        const uint16_t w = static_cast<uint16_t>(v);
        memcpy(p, &w, 2);
    } else if constexpr (B == 3) {
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
        p[2] = static_cast<uint8_t>(v >> 16);
    } else {
        memcpy(p, &v, 4);
    }
}

// Works on raw pixel values, not on colour channels. An operation other than AND, OR and XOR
// yields the source.
template <int Rop> inline uint32_t Combine(uint32_t dst, uint32_t src) {
    if constexpr (Rop == ROP_AND)
        return dst & src;
    else if constexpr (Rop == ROP_OR)
        return dst | src;
    else if constexpr (Rop == ROP_XOR)
        return dst ^ src;
    else
        return src;
}

// A plain set skips reading the destination; the other operations need its old value.
template <int B, int Rop> inline void CombineInto(uint8_t* p, uint32_t src) {
    if constexpr (Rop == ROP_SET)
        StorePixel<B>(p, src);
    else
        StorePixel<B>(p, Combine<Rop>(LoadPixel<B>(p), src));
}

// A step of zero or less counts as 1, because the run loops subtract it from n and would otherwise
// never end.
inline int StepOf(const DeviceContext* dc) {
    return dc->pixelStep > 0 ? dc->pixelStep : 1;
}

// Widening to ptrdiff_t before multiplying keeps large offsets out of int overflow. With pitch
// 1920 and 3 bytes a pixel, (10, 2) lands at 3840 + 30 = 3870. No bounds are tested here; that is
// the caller's part.
template <int B> void MoveTo(DeviceContext* dc, int x, int y) {
    dc->writePos =
        dc->buffer + static_cast<ptrdiff_t>(y) * dc->pitch + static_cast<ptrdiff_t>(x) * B;
}

// Counts in pixels, not bytes; a negative n moves back.
template <int B> void Step(DeviceContext* dc, int n) {
    dc->writePos += static_cast<ptrdiff_t>(n) * B;
}

// The write position stays where it is, so a caller drawing a row must call Step itself. A null
// position draws nothing.
template <int B, int Rop> void PutPixel(DeviceContext* dc) {
    if (dc->writePos) CombineInto<B, Rop>(dc->writePos, dc->curPixel);
}

// Solid copy of n pixels: block fills where the bytes allow it.
template <int B> void FillRun(uint8_t* p, int n, uint32_t pixel) {
    if constexpr (B == 1) {
        memset(p, static_cast<int>(pixel & 0xFF), static_cast<size_t>(n));
    } else {
        const uint8_t b0 = pixel & 0xFF;
        // memset can only repeat one byte, so it serves pixels whose stored bytes are all equal:
        // 0x0808 at 16 bits qualifies, 0x001F does not. At 3 bytes the top byte of the value is
        // not compared, since it is never stored.
        bool sameBytes = ((pixel >> 8) & 0xFF) == b0;
        if constexpr (B >= 3) sameBytes = sameBytes && ((pixel >> 16) & 0xFF) == b0;
        if constexpr (B == 4) sameBytes = sameBytes && (pixel >> 24) == b0;
        if (sameBytes) {
            memset(p, b0, static_cast<size_t>(n) * B);
            return;
        }
        for (int i = 0; i < n; ++i, p += B)
            StorePixel<B>(p, pixel);
    }
}

// n is the length covered, not the number of pixels written: with step 2 and n 5, pixels 0, 2 and
// 4 are drawn. The DC's write position is not moved.
template <int B, int Rop> void PutRun(DeviceContext* dc, int n) {
    uint8_t* p = dc->writePos;
    const int s = StepOf(dc);
    if constexpr (Rop == ROP_SET) {
        if (s == 1) {
            if (n > 0) FillRun<B>(p, n, dc->curPixel);
            return;
        }
    }
    for (; n > 0; n -= s, p += static_cast<ptrdiff_t>(s) * B)
        CombineInto<B, Rop>(p, dc->curPixel);
}

template <int B, int Rop> void PutRunFromSource(DeviceContext* dc, const uint8_t* src, int n) {
    uint8_t* p = dc->writePos;
    const int s = StepOf(dc);
    // In transparent mode, source pixels equal to the key are left out, so the block copy below
    // can't be used.
    const bool transparent = dc->attr[DC_ATTR_BK_MODE] == BM_TRANSPARENT;
    if (Rop == ROP_SET && s == 1 && !transparent) {
        // memmove, not memcpy, so the source may overlap the destination, as when pixels shift
        // within one buffer.
        if (n > 0) memmove(p, src, static_cast<size_t>(n) * B);
        return;
    }
    // Loaded pixels never have bits above the depth, so the key must lose its own to be able to
    // match: at 16 bits 0xFF00F81F becomes 0xF81F. Four bytes are left out because a shift by 32
    // is undefined.
    uint32_t key = dc->keyPixel;
    if constexpr (B < 4) key &= (1u << (8 * B)) - 1;
    const ptrdiff_t advance = static_cast<ptrdiff_t>(s) * B;
    // Source and destination advance by the same step, so skipped pixels are skipped in both.
    for (; n > 0; n -= s, p += advance, src += advance) {
        const uint32_t v = LoadPixel<B>(src);
        if (transparent && v == key) continue;
        CombineInto<B, Rop>(p, v);
    }
}

// The initialisers are positional, so their order must follow the members of DCPixelOps.
template <int B, int Rop> constexpr DCPixelOps MakeOps() {
    return DCPixelOps{MoveTo<B>, Step<B>, PutPixel<B, Rop>, PutRun<B, Rop>,
                      PutRunFromSource<B, Rop>};
}

// SelectPixelOps indexes this array with the raster operation itself, so the order must match the
// values of the ROP constants, starting at 0.
template <int B>
constexpr DCPixelOps kOpsOfDepth[4] = {MakeOps<B, ROP_SET>(), MakeOps<B, ROP_AND>(),
                                       MakeOps<B, ROP_OR>(), MakeOps<B, ROP_XOR>()};

// [bytes per pixel - 1][raster operation]
const DCPixelOps* const DCPixelOpsTable[4] = {kOpsOfDepth<1>, kOpsOfDepth<2>, kOpsOfDepth<3>,
                                              kOpsOfDepth<4>};

// Turns a depth known only at run time into the matching template; other byte counts read as 0.
uint32_t ReadBufferPixel(const uint8_t* p, int bytes) {
    switch (bytes) {
        case 1:
            return LoadPixel<1>(p);
        case 2:
            return LoadPixel<2>(p);
        case 3:
            return LoadPixel<3>(p);
        case 4:
            return LoadPixel<4>(p);
        default:
            return 0;
    }
}

} // namespace

// Must run again whenever the surface's byte depth or the raster operation changes, since the DC
// holds its own copy of the table entry. A DC without a surface gets the 4-byte operations.
void SelectPixelOps(DeviceContext* dc) {
    int bytes = dc->surface ? dc->surface->format->bytes_per_pixel : 4;
    bytes = bytes < 1 ? 1 : bytes > 4 ? 4 : bytes;
    // An operation out of range falls back to a plain set, which keeps the table index within 0 to
    // 3.
    const int rop = dc->rop >= ROP_SET && dc->rop <= ROP_XOR ? dc->rop : ROP_SET;
    dc->ops = DCPixelOpsTable[bytes - 1][rop];
}

// Takes device coordinates. The output rectangle is filled in before the draw scope is built,
// because the scope is given nothing but the DC. For (5, 5) it is 4, 4 to 6, 6. The rectangle is
// tested again afterwards, which matters only if the scope has changed it.
void PlotDCPixel(DeviceContext* dc, int x, int y) {
    dc->outputRect = RECT{x - 1, y - 1, x + 1, y + 1};
    DCDrawScope draw(dc);
    if (draw && PtInRect(&dc->outputRect, x, y) && PtInRegion(&dc->effClip, x, y)) {
        // putPixel writes at the position moveTo stores, so this order is fixed, and both must run
        // while the draw scope is alive.
        dc->ops.moveTo(dc, x, y);
        dc->ops.putPixel(dc);
    }
}

// Takes logical coordinates and converts them inside the clip scope; if the scope can't be
// entered, nothing is drawn. The pixel stays in curPixel after the call.
void SetDCPixel(DeviceContext* dc, int x, int y, uint32_t pixel) {
    DCClipScope scope(HandleOfDC(dc));
    if (!scope) return;
    LogicalToDevice(dc, &x, &y);
    dc->curPixel = pixel;
    dc->clipCursor = nullptr;
    PlotDCPixel(dc, x, y);
}

// Reads the DC's own display buffer, so a DC on the auxiliary display reads
// back what it drew; points outside the buffer read as 0.
uint32_t ReadDCPixel(DeviceContext* dc, int x, int y) {
    const RECT& d = dc->devRect;
    if (x < d.left || y < d.top || x >= d.right || y >= d.bottom) return 0;
    const Surface* s = dc->surface;
    const int display = GetDCDisplay(dc);
    int pitch = 0;
    const uint8_t* buffer = DisplayBufferOf(s, display, &pitch);
    // The auxiliary buffer has a size of its own, so the bounds must come from the same display as
    // the buffer.
    const bool main = DisplaySlotOf(display) == 0;
    const int width = main ? s->width : s->aux_width;
    const int height = main ? s->height : s->aux_height;
    // The device rectangle may reach beyond the buffer, so the point is tested a second time
    // against the real dimensions.
    if (!buffer || x < 0 || y < 0 || x >= width || y >= height) return 0;
    const int bytes = s->format->bytes_per_pixel;
    return ReadBufferPixel(
        buffer + static_cast<ptrdiff_t>(y) * pitch + static_cast<ptrdiff_t>(x) * bytes, bytes);
}

// For a window DC the clip lock is held from the region update through the conversion and the
// read, so that they belong to one state of the window. An early return added in between would
// leave the mutex locked.
uint32_t GetPixelCore(DeviceContext* dc, int x, int y) {
    const bool window = IsWindowDC(dc) && dc->clipInfo;
    if (window) {
        pthread_mutex_lock(&dc->clipInfo->lock);
        UpdateDCClipRegion(dc, 0);
    }
    LogicalToDevice(dc, &x, &y);
    const uint32_t pixel = ReadDCPixel(dc, x, y);
    if (window) pthread_mutex_unlock(&dc->clipInfo->lock);
    return pixel;
}

extern "C" int GetRasterOperation(HDC handle) {
    const DeviceContext* dc = DCFromHandle(handle);
    return dc ? dc->rop : -1;
}

// An operation out of range changes nothing, yet still returns the current one; -1 means only that
// the handle names no DC.
extern "C" int SetRasterOperation(HDC handle, int rop) {
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc) return -1;
    const int previous = dc->rop;
    if (rop < ROP_SET || rop > ROP_XOR) return previous;
    dc->rop = rop;
    // Without this the DC would go on drawing with the functions of the previous operation.
    SelectPixelOps(dc);
    return previous;
}

extern "C" void SetPixel(HDC handle, int x, int y, uint32_t pixel) {
    if (DeviceContext* dc = DCFromHandle(handle)) SetDCPixel(dc, x, y, pixel);
}

// Returns the mapped pixel even when clipping kept it from being drawn. The 0 for a bad handle can
// also be a real pixel value.
extern "C" uint32_t SetPixelRGB(HDC handle, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc) return 0;
    const uint32_t pixel = MapRGBColor(dc->surface->format, r, g, b);
    SetDCPixel(dc, x, y, pixel);
    return pixel;
}

// Alpha only becomes part of the pixel value. The pixel is then stored by the raster operation,
// without blending.
extern "C" uint32_t SetPixelRGBA(HDC handle, int x, int y, uint8_t r, uint8_t g, uint8_t b,
                                 uint8_t a) {
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc) return 0;
    const uint32_t pixel = MapRGBAColor(dc->surface->format, r, g, b, a);
    SetDCPixel(dc, x, y, pixel);
    return pixel;
}

extern "C" uint32_t GetPixel(HDC handle, int x, int y) {
    DeviceContext* dc = DCFromHandle(handle);
    return dc ? GetPixelCore(dc, x, y) : 0;
}

// With a bad handle the outputs are left untouched. A point outside the buffer reads as pixel 0,
// and the outputs get whatever colour that is in the surface's format.
extern "C" uint32_t GetPixelRGB(HDC handle, int x, int y, uint8_t* r, uint8_t* g, uint8_t* b) {
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc) return 0;
    const uint32_t pixel = GetPixelCore(dc, x, y);
    GetRGBFromPixel(pixel, dc->surface->format, r, g, b);
    return pixel;
}

extern "C" uint32_t GetPixelRGBA(HDC handle, int x, int y, uint8_t* r, uint8_t* g, uint8_t* b,
                                 uint8_t* a) {
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc) return 0;
    const uint32_t pixel = GetPixelCore(dc, x, y);
    GetRGBAFromPixel(pixel, dc->surface->format, r, g, b, a);
    return pixel;
}

// Maps through the surface's format, so the value fits this DC and others of the same format only.
extern "C" uint32_t RGB2Pixel(HDC handle, uint8_t r, uint8_t g, uint8_t b) {
    const DeviceContext* dc = DCFromHandle(handle);
    return dc ? MapRGBColor(dc->surface->format, r, g, b) : 0;
}

extern "C" uint32_t RGBA2Pixel(HDC handle, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const DeviceContext* dc = DCFromHandle(handle);
    return dc ? MapRGBAColor(dc->surface->format, r, g, b, a) : 0;
}

// A bad handle leaves r, g and b as they were, so callers that can't rule it out should set them
// first.
extern "C" void Pixel2RGB(HDC handle, uint32_t pixel, uint8_t* r, uint8_t* g, uint8_t* b) {
    if (const DeviceContext* dc = DCFromHandle(handle))
        GetRGBFromPixel(pixel, dc->surface->format, r, g, b);
}

extern "C" void Pixel2RGBA(HDC handle, uint32_t pixel, uint8_t* r, uint8_t* g, uint8_t* b,
                           uint8_t* a) {
    if (const DeviceContext* dc = DCFromHandle(handle))
        GetRGBAFromPixel(pixel, dc->surface->format, r, g, b, a);
}
