// DC attributes by index, font selection with the two text ramps, and the DC
// clipping calls.
#include "gui/gdi/device_context.h"
#include "ov/font.h"
#include "ov/rect.h"

namespace {

// Keeps the drawing state of a device context: its attributes, its font, the colour ramps for text
// and its clipping. Text colour and font changes recompute both ramps from the stored attributes.
// Clipping calls on a window DC change the local region, relative to the device rectangle, and
// then either cut the effective region the same way or rebuild it under the clip lock. Other DCs
// have their effective region changed directly.
constexpr int kAttrCount = 10;

// The argument as a normalised copy; false when it covers no pixel.
bool NormalizedArgument(const RECT* rc, RECT* out) {
    if (!rc) return false;
    *out = *rc;
    // Works on the copy, so the caller's rectangle stays as it was.
    NormalizeRect(out);
    return out->left != out->right && out->top != out->bottom;
}

// With devRect at (100, 50), a local corner (10, 20) becomes (110, 70).
RECT MovedToScreen(const DeviceContext* dc, RECT rc) {
    rc.left += dc->devRect.left;
    rc.right += dc->devRect.left;
    rc.top += dc->devRect.top;
    rc.bottom += dc->devRect.top;
    return rc;
}

// Rebuilds a window DC's effective region from its local one.
void RebuildWindowClip(DeviceContext* dc) {
    if (!dc->clipInfo) return;
    pthread_mutex_lock(&dc->clipInfo->lock);
    UpdateDCClipRegion(dc, 1);
    pthread_mutex_unlock(&dc->clipInfo->lock);
}

// Window DCs keep their local region relative to the device rectangle; with
// no local clipping yet, it starts as everything.
void ChangeClip(HDC handle, const RECT* rc, int (*op)(ClipRegion*, const RECT*)) {
    DeviceContext* dc = DCFromHandle(handle);
    RECT r;
    if (!dc || !NormalizedArgument(rc, &r)) return;
    if (IsWindowDC(dc)) {
        // An empty local region stands for no clipping. Cutting it as it is would have no effect,
        // so it first becomes one large rectangle.
        if (IsEmptyClipRgn(&dc->localClip)) {
            const RECT all = {0, 0, 65535, 65535};
            SetClipRgn(&dc->localClip, &all);
        }
        // Both operations passed in only remove area, so the effective region can be cut directly,
        // with no rebuild; an operation that adds area could not take this path.
        op(&dc->localClip, &r);
        r = MovedToScreen(dc, r);
    }
    op(&dc->effClip, &r);
}

// The colour attributes hold pixels in the surface's format, so they are decoded with that one and
// not with alphaFormat.
void RgbOf(const DeviceContext* dc, uint32_t pixel, uint8_t* r, uint8_t* g, uint8_t* b) {
    GetRGBFromPixel(pixel, dc->surface->format, r, g, b);
}

} // namespace

LogFont* DefaultDCFont(int display) {
    return DisplaySlotOf(display) == 0 ? g_SysLogFont[SYSFONT_WINDOW] : g_SysLogFont[SYSFONT_AUX];
}

int EnsureDCAlphaFormat(DeviceContext* dc) {
    // The format is made once and kept in the DC; later calls return at once.
    if (dc->alphaFormat) return 0;
    switch (dc->surface->format->bits_per_pixel) {
        case 16:
            // The bits are split evenly over four channels: 4 each at 16 bits, 6 each at 24 and 8
            // each at 32. Other depths give -1, and the ramp functions then take their paths
            // without alpha.
            dc->alphaFormat = AllocPixelFormat(16, 0xF000, 0x0F00, 0x00F0, 0x000F);
            break;
        case 24:
            dc->alphaFormat = AllocPixelFormat(24, 0xFC0000, 0x3F000, 0xFC0, 0x3F);
            break;
        case 32:
            dc->alphaFormat = AllocPixelFormat(32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF);
            break;
        default:
            return -1;
    }
    return dc->alphaFormat ? 0 : -1;
}

void PrepareTextColorRamp(DeviceContext* dc) {
    const uint32_t bk = dc->attr[DC_ATTR_BK_COLOR];
    const uint32_t text = dc->attr[DC_ATTR_TEXT_COLOR];
    uint8_t r1, g1, b1;
    RgbOf(dc, text, &r1, &g1, &b1);
    // The alpha format is requested only for transparent text. If it cannot be had, the opaque
    // blend below is used instead.
    if (dc->attr[DC_ATTR_BK_MODE] == BM_TRANSPARENT && EnsureDCAlphaFormat(dc) == 0) {
        for (int i = 0; i < 16; ++i)
            dc->colorRamp[i] =
                MapRGBAColor(dc->alphaFormat, r1, g1, b1, static_cast<uint8_t>(16 * i));
        // Set apart from the loop because 16 * 16 = 256 would wrap to 0 in eight bits.
        dc->colorRamp[16] = MapRGBAColor(dc->alphaFormat, r1, g1, b1, 255);
        return;
    }
    dc->colorRamp[0] = bk;
    dc->colorRamp[16] = text;
    // No colours are mixed at these depths: the steps between stay background, and only entry 16
    // shows the text colour.
    if (dc->surface->format->bits_per_pixel <= 8) {
        for (int i = 1; i < 16; ++i)
            dc->colorRamp[i] = bk;
        return;
    }
    uint8_t r0, g0, b0;
    RgbOf(dc, bk, &r0, &g0, &b0);
    // The division drops the remainder. From 0 to 255 the step is 15, so entry 15 reaches 225, and
    // entry 16 holds the exact text pixel. Steps may be negative, yet 15 of them never pass the
    // text value, so the bytes do not wrap.
    const int dr = (r1 - r0) / 16, dg = (g1 - g0) / 16, db = (b1 - b0) / 16;
    uint8_t r = r0, g = g0, b = b0;
    for (int i = 1; i < 16; ++i) {
        r = static_cast<uint8_t>(r + dr);
        g = static_cast<uint8_t>(g + dg);
        b = static_cast<uint8_t>(b + db);
        dc->colorRamp[i] = MapRGBColor(dc->surface->format, r, g, b);
    }
}

void PrepareTextAlphaRamp(DeviceContext* dc) {
    const uint32_t style = dc->font ? dc->font->style : 0;
    const uint32_t bk = dc->attr[DC_ATTR_BK_COLOR];
    const uint32_t text = dc->attr[DC_ATTR_TEXT_COLOR];
    // When the alpha format is missing, a font with both style bits still gets the outline
    // entries.
    if ((style & FS_WEIGHT_GREY) && EnsureDCAlphaFormat(dc) == 0) {
        uint8_t r, g, b;
        RgbOf(dc, text, &r, &g, &b);
        for (int i = 0; i < 16; ++i)
            dc->alphaRamp[i] = MapRGBAColor(dc->alphaFormat, r, g, b, static_cast<uint8_t>(16 * i));
        dc->alphaRamp[16] = MapRGBAColor(dc->alphaFormat, r, g, b, 255);
    } else if (style & FS_WEIGHT_OUTLINE) {
        // Entry 0 must differ from both other colours. With bk 0 and text 1, bk ^ 1 equals the
        // text, so bk ^ 3 = 3 is taken.
        dc->alphaRamp[0] = (bk ^ 1) == text ? bk ^ 3 : bk ^ 1;
        dc->alphaRamp[1] = bk;
        dc->alphaRamp[2] = text;
    }
}

extern "C" uint32_t GetDCAttr(HDC handle, int index) {
    const DeviceContext* dc = DCFromHandle(handle);
    // The result 0 can also be a stored value, so it does not prove a failure.
    if (!dc || index < 0 || index >= kAttrCount) return 0;
    return dc->attr[index];
}

extern "C" uint32_t SetDCAttr(HDC handle, int index, uint32_t value) {
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc || index < 0 || index >= kAttrCount) return 0;
    const uint32_t previous = dc->attr[index];
    dc->attr[index] = value;
    // Writing another attribute, the background colour included, leaves the ramps as they were;
    // they pick it up when the text colour or the font is next set.
    if (index == DC_ATTR_TEXT_COLOR) {
        PrepareTextColorRamp(dc);
        PrepareTextAlphaRamp(dc);
    }
    return previous;
}

extern "C" LogFont* GetCurFont(HDC handle) {
    const DeviceContext* dc = DCFromHandle(handle);
    return dc ? dc->font : nullptr;
}

extern "C" LogFont* SelectFont(HDC handle, LogFont* font) {
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc) return nullptr;
    // A null font asks for the system window font, or the default one if that is not set.
    if (!font)
        font = g_SysLogFont[SYSFONT_WINDOW] ? g_SysLogFont[SYSFONT_WINDOW]
                                            : g_SysLogFont[SYSFONT_DEFAULT];
    LogFont* previous = dc->font;
    dc->font = font;
    // The new font must be stored first, because PrepareTextAlphaRamp reads its style.
    PrepareTextColorRamp(dc);
    PrepareTextAlphaRamp(dc);
    return previous;
}

extern "C" void ExcludeClipRect(HDC handle, const RECT* rc) {
    ChangeClip(handle, rc, SubtractClipRect);
}

extern "C" void ClipRectIntersect(HDC handle, const RECT* rc) {
    ChangeClip(handle, rc, IntersectClipRect);
}

extern "C" void IncludeClipRect(HDC handle, const RECT* rc) {
    DeviceContext* dc = DCFromHandle(handle);
    RECT r;
    if (!dc || !NormalizedArgument(rc, &r)) return;
    if (IsWindowDC(dc)) {
        // With no local clipping yet, the rectangle becomes the whole local region, so this first
        // call narrows the drawing area.
        if (IsEmptyClipRgn(&dc->localClip))
            SetClipRgn(&dc->localClip, &r);
        else
            AddClipRect(&dc->localClip, &r);
        // Added area may be hidden for other reasons, so the effective region is recomputed and
        // not simply enlarged.
        RebuildWindowClip(dc);
        return;
    }
    // Nothing is rebuilt for these DCs, so the rectangle is cut to the device here.
    if (IntersectRect(&r, &r, &dc->devRect)) AddClipRect(&dc->effClip, &r);
}

extern "C" void SelectClipRect(HDC handle, const RECT* rc) {
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc) return;
    RECT r = dc->devRect;
    // A null rc resets the clipping and uses devRect; a rectangle without area changes nothing.
    if (rc && !NormalizedArgument(rc, &r)) return;
    if (IsWindowDC(dc)) {
        if (rc)
            SetClipRgn(&dc->localClip, &r);
        else
            EmptyClipRgn(&dc->localClip);
        RebuildWindowClip(dc);
        return;
    }
    // An empty effective region means that nothing is visible, the opposite of an empty local
    // region.
    if (IntersectRect(&r, &r, &dc->devRect))
        SetClipRgn(&dc->effClip, &r);
    else
        EmptyClipRgn(&dc->effClip);
}

extern "C" void SelectClipRegion(HDC handle, const ClipRegion* region) {
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc || !region) return;
    if (IsWindowDC(dc)) {
        ClipRgnCopy(&dc->localClip, region);
        RebuildWindowClip(dc);
        return;
    }
    ClipRgnCopy(&dc->effClip, region);
    // The copied region may reach beyond the device, so it is cut after the copy.
    IntersectClipRect(&dc->effClip, &dc->devRect);
}

// Window DCs report the local bound, relative to the device rectangle; it is all zeros while there
// is no local clipping.
extern "C" void GetBoundsRect(HDC handle, RECT* bound) {
    const DeviceContext* dc = DCFromHandle(handle);
    if (!dc || !bound) return;
    *bound = IsWindowDC(dc) ? dc->localClip.rcBound : dc->effClip.rcBound;
}

extern "C" int PtVisible(HDC handle, int x, int y) {
    const DeviceContext* dc = DCFromHandle(handle);
    if (!dc) return 0;
    if (!IsWindowDC(dc)) return PtInRegion(&dc->effClip, x, y);
    // For window DCs only the local region is asked, so the answer does not take the effective
    // region into account.
    return IsEmptyClipRgn(&dc->localClip) ? 1 : PtInRegion(&dc->localClip, x, y);
}

extern "C" int RectVisible(HDC handle, const RECT* rc) {
    const DeviceContext* dc = DCFromHandle(handle);
    if (!dc || !rc) return 0;
    if (!IsWindowDC(dc)) return RectInRegion(&dc->effClip, rc);
    // Without local clipping the answer is 1 whatever rc holds, even if it has no area;
    // RectInRegion would return 0 for that.
    return IsEmptyClipRgn(&dc->localClip) ? 1 : RectInRegion(&dc->localClip, rc);
}
