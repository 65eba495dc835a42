/*
 * Checks memory DCs: device contexts that draw into a surface of their own, into the pixels of a
 * Bitmap or into a decoded picture. The tests follow a DC from creation through drawing to
 * deletion and look at its record, its surface and the raw pixels. Conversion to another DC's
 * format, compatible DCs, blits into a window and slave screens build on the same record. Calls
 * given a DC of the wrong kind must refuse it and change nothing. DCs over foreign pixels borrow
 * them, so that storage must outlive the DC.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "dc_fixture.h"
#include "gui/gdi/memdc.h"
#include "ov/bitmap.h"
#include "ov/image.h"
#include "ov/rect.h"
#include "ov/window.h"
#include "shape_fixture.h"

namespace {

using shape_test::ClipHeap;
using shape_test::MemDC;
using shape_test::PointSet;

struct Masks {
    uint32_t r, g, b, a;
};

// Reads the masks from the surface behind the handle, so the handle must be valid.
Masks MasksOf(HDC dc) {
    const PixelFormat* f = DCFromHandle(dc)->surface->format;
    return {f->r_mask, f->g_mask, f->b_mask, f->a_mask};
}

bool operator==(const Masks& x, const Masks& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

// Kind, owner, device rectangle and clipping every memory DC starts with.
void ExpectFreshMemoryDC(HDC handle, int width, int height) {
    const DeviceContext* dc = DCFromHandle(handle);
    // A failed ASSERT leaves only this helper, before the pointer is used; the calling test goes
    // on.
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->dataType, kDataTypeDC);
    EXPECT_EQ(dc->kind, kKindMemoryDC);
    EXPECT_EQ(dc->inUse, 1);
    EXPECT_EQ(dc->window, __ov_hwnd_desktop);
    // A memory DC has no window whose visible area could change, so it carries no shared clip
    // information and its clip age stays 0.
    EXPECT_EQ(dc->clipInfo, nullptr);
    EXPECT_EQ(dc->clipAge, 0u);
    EXPECT_EQ(dc->alphaFormat, nullptr);
    // An empty local clip means that the caller has set no limit; the effective clip below then
    // spans the whole surface.
    EXPECT_TRUE(IsEmptyClipRgn(&dc->localClip));
    const RECT all = {0, 0, width, height};
    EXPECT_TRUE(EqualRect(&dc->devRect, &all));
    EXPECT_TRUE(EqualRect(&dc->effClip.rcBound, &all));
    // Equal ends of the list: the clip is not split into several rectangles.
    EXPECT_EQ(dc->effClip.head, dc->effClip.tail);
}

using MemDCTest = ClipHeap;

TEST_F(MemDCTest, CreateMemDCMakesASurfaceOfTheAskedFormat) {
    struct Case {
        int depth;
        Masks masks;
        int bytes;
    };
    const Case cases[] = {
        {8, {0, 0, 0, 0}, 1},
        {16, {0xF800, 0x7E0, 0x1F, 0}, 2},
        {16, {0xF000, 0xF00, 0xF0, 0xF}, 2},
        {24, {0xFF0000, 0xFF00, 0xFF, 0}, 3},
        {32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 4},
    };
    for (const Case& c : cases) {
        MemDC m(CreateMemDC(13, 7, c.depth, 0, c.masks.r, c.masks.g, c.masks.b, c.masks.a));
        ASSERT_TRUE(m.ok()) << c.depth;
        ExpectFreshMemoryDC(m.handle(), 13, 7);
        EXPECT_EQ(GetGDCapability(m.handle(), GDCAP_BITSPP), c.depth);
        EXPECT_EQ(GetGDCapability(m.handle(), GDCAP_BPP), c.bytes);
        // Eight-bit pixels are palette indices, so there are no colour masks to compare.
        if (c.depth > 8) {
            EXPECT_TRUE(MasksOf(m.handle()) == c.masks);
        }
        // White background and brush, black pen, as a window DC has them.
        const PixelFormat* f = m.surface()->format;
        EXPECT_EQ(GetDCAttr(m.handle(), DC_ATTR_BRUSH_COLOR), MapRGBColor(f, 255, 255, 255));
        EXPECT_EQ(GetDCAttr(m.handle(), DC_ATTR_PEN_COLOR), MapRGBColor(f, 0, 0, 0));
        // Whole pixels of the depth: the last pixel and nothing past it.
        const uint32_t pixel = 0x9ABCDEF1u & (c.bytes == 4 ? ~0u : (1u << (8 * c.bytes)) - 1);
        SetPixel(m.handle(), 12, 6, pixel);
        EXPECT_EQ(m.Raw(12, 6), pixel);
        EXPECT_EQ(GetPixel(m.handle(), 12, 6), pixel);
        // Only the corner pixel may be lit; a write wider than the pixel or at a wrong offset
        // would show up elsewhere.
        EXPECT_EQ(m.Lit(), PointSet({{12, 6}}));
    }
}

TEST_F(MemDCTest, ClippingCanBeNarrowedAndResetToTheWholeSurface) {
    MemDC m(32, 10, 8);
    SetDCAttr(m.handle(), DC_ATTR_BRUSH_COLOR, 0xFFFFFF);
    // The polygon reaches past the surface on all sides, so the number of lit pixels is just the
    // area of the clip.
    const POINT all[] = {{-5, -5}, {20, -5}, {20, 20}, {-5, 20}, {-5, -5}};
    const RECT clip = {2, 2, 5, 4};
    SelectClipRect(m.handle(), &clip);
    FillPolygon(m.handle(), all, 5);
    // The clip from (2, 2) to (5, 4) leaves out its right and bottom edge: 3 x 2 = 6 pixels.
    EXPECT_EQ(m.Lit().size(), 6u);
    // A null rectangle lifts the limit, and all 10 x 8 = 80 pixels are filled.
    SelectClipRect(m.handle(), nullptr);
    FillPolygon(m.handle(), all, 5);
    EXPECT_EQ(m.Lit().size(), 80u);
}

TEST_F(MemDCTest, ImpossibleSurfacesGiveNoDC) {
    EXPECT_EQ(CreateMemDC(-1, 5, 32, 0, 0xFF0000, 0xFF00, 0xFF, 0), HDC_INVALID);
    EXPECT_EQ(CreateMemDC(5, 5, 32, 0, 0xFFF000, 0xF00, 0xFF, 0), HDC_INVALID); // 12-bit red
    // Width times height times four bytes does not fit in 32 bits. The request has to fail instead
    // of wrapping round to a small buffer.
    EXPECT_EQ(CreateMemDC(0x7FFFFFFF, 0x7FFFFFFF, 32, 0, 0xFF0000, 0xFF00, 0xFF, 0), HDC_INVALID);
}

TEST_F(MemDCTest, DeleteAndTheSurfaceCallsRefuseOtherDCs) {
    DeleteMemDC(HDC_INVALID);
    DeleteMemDC(HDC_SCREEN);
    TerminateSlaveScreen(HDC_INVALID);
    dc_test::MemoryDC screenKind(32, 4, 4); // a screen-kind record over a plain surface
    TerminateSlaveScreen(screenKind.handle());
    DeleteMemDC(screenKind.handle());
    // The record is still marked as a DC, so neither call above has released it.
    EXPECT_EQ(screenKind.record()->dataType, kDataTypeDC);
    EXPECT_EQ(SetMemDCAlpha(screenKind.handle(), SURFACE_ALPHA, 9), 0);
    EXPECT_EQ(SetMemDCColorKey(HDC_INVALID, SURFACE_COLOR_KEY, 9), 0);
    EXPECT_EQ(ConvertMemDC(screenKind.handle(), screenKind.handle(), 0), 0);

    MemDC m(32, 4, 4);
    // The other way round: each of the two delete calls accepts only its own kind of DC.
    TerminateSlaveScreen(m.handle()); // a memory DC is no slave screen
    EXPECT_EQ(DCFromHandle(m.handle())->kind, kKindMemoryDC);
}

TEST_F(MemDCTest, AlphaAndColorKeyGoToTheSurface) {
    MemDC m(32, 4, 4);
    const Surface* s = m.surface();
    EXPECT_EQ(SetMemDCAlpha(m.handle(), SURFACE_ALPHA | SURFACE_RLE, 77), 1);
    EXPECT_TRUE(s->flags & SURFACE_ALPHA);
    // The RLE request is recorded under another flag on the surface, SURFACE_RLE_OK.
    EXPECT_TRUE(s->flags & SURFACE_RLE_OK);
    EXPECT_EQ(s->format->alpha, 77);
    EXPECT_EQ(SetMemDCAlpha(m.handle(), 0, 0), 1);
    EXPECT_FALSE(s->flags & SURFACE_ALPHA);
    // Switching alpha off also puts the value back to 255, fully opaque, whatever value was
    // passed.
    EXPECT_EQ(s->format->alpha, 255);
    EXPECT_EQ(SetMemDCColorKey(m.handle(), SURFACE_COLOR_KEY, 0x123456), 1);
    EXPECT_TRUE(s->flags & SURFACE_COLOR_KEY);
    EXPECT_EQ(s->format->color_key, 0x123456u);
    EXPECT_EQ(SetMemDCColorKey(m.handle(), 0, 0), 1);
    EXPECT_FALSE(s->flags & SURFACE_COLOR_KEY);
}

// ---- Memory DCs over the pixels of a Bitmap.

struct BitmapPixels {
    // The bitmap points into the vector held by the same object. A copy of this struct would still
    // point at the first one's pixels, so the tests build it in place.
    BitmapPixels(int bits, uint8_t type, int width, int height, int pitch)
        : store(size_t(pitch) * height) {
        bitmap.type = type;
        bitmap.bits_per_pixel = uint8_t(bits);
        // Rounds up to whole bytes: 15 bits take 2 bytes and 1 bit takes 1.
        bitmap.bytes_per_pixel = uint8_t((bits + 7) / 8);
        bitmap.width = uint32_t(width);
        bitmap.height = uint32_t(height);
        bitmap.pitch = uint32_t(pitch);
        bitmap.bits = store.data();
    }
    uint32_t At(int x, int y) const {
        uint32_t v = 0;
        // Copies only the bytes of this pixel into the low end of v, so the upper ones stay 0.
        // This relies on a little-endian machine. With a pitch of 48 and four bytes a pixel, (2,
        // 1) starts at 48 + 8 = 56.
        memcpy(&v, store.data() + y * bitmap.pitch + x * bitmap.bytes_per_pixel,
               bitmap.bytes_per_pixel);
        return v;
    }
    std::vector<uint8_t> store;
    Bitmap bitmap{};
};

TEST_F(MemDCTest, BitmapMasksFollowTheAlphaChannel) {
    MemDC source(32, 2, 2);
    // A bitmap without an alpha channel takes the masks of the source DC, so these are the
    // expected values for the first case.
    const Masks own = MasksOf(source.handle());
    struct Case {
        int bits;
        bool alphaChannel;
        bool made;
        Masks masks;
    };
    // With an alpha channel the bits are shared out evenly over four channels: 8 each at 32 bits,
    // 6 at 24 and 4 at 16. Depths 15 and 1 give no DC.
    const Case cases[] = {
        {32, false, true, own},
        {32, true, true, {0xFF000000, 0xFF0000, 0xFF00, 0xFF}},
        {24, true, true, {0xFC0000, 0x3F000, 0xFC0, 0x3F}},
        {16, true, true, {0xF000, 0x0F00, 0x00F0, 0x000F}},
        {8, true, true, {0, 0, 0, 0}},
        {15, true, false, {}},
        {1, true, false, {}},
    };
    for (const Case& c : cases) {
        // Created before the MemDC below and so destroyed after it: the DC must not outlive the
        // pixels it draws into. A pitch of 20 holds five pixels at the widest depth.
        BitmapPixels px(c.bits, c.alphaChannel ? BITMAP_ALPHA_CHANNEL : 0, 5, 3, 20);
        const HDC handle = CreateMemDCFromBitmap(source.handle(), &px.bitmap);
        if (!c.made) {
            EXPECT_EQ(handle, HDC_INVALID) << c.bits;
            continue;
        }
        MemDC m(handle);
        ASSERT_TRUE(m.ok()) << c.bits;
        ExpectFreshMemoryDC(m.handle(), 5, 3);
        // The surface uses the bitmap's memory directly. The flag marks the pixels as supplied
        // from outside, so they do not belong to the surface.
        EXPECT_EQ(m.surface()->pixels, px.store.data());
        EXPECT_TRUE(m.surface()->flags & SURFACE_PREALLOC);
        if (c.bits > 8) {
            EXPECT_TRUE(MasksOf(m.handle()) == c.masks) << c.bits;
        }
    }
    EXPECT_EQ(CreateMemDCFromBitmap(source.handle(), nullptr), HDC_INVALID);
    BitmapPixels px(32, 0, 2, 2, 8);
    EXPECT_EQ(CreateMemDCFromBitmap(HDC_INVALID, &px.bitmap), HDC_INVALID);
}

TEST_F(MemDCTest, DrawingIntoABitmapDCChangesTheBitmap) {
    MemDC source(32, 2, 2);
    // Nine pixels need 36 bytes, so each row of 48 ends in 12 spare bytes.
    BitmapPixels px(32, BITMAP_ALPHA | BITMAP_COLOR_KEY, 9, 9, 48); // rows wider than needed
    px.bitmap.alpha = 128;
    px.bitmap.color_key = 0x00FF00;
    {
        // The inner block ends the DC's life before the pixels are checked, which shows that
        // nothing has to be copied back.
        MemDC m(CreateMemDCFromBitmap(source.handle(), &px.bitmap));
        ASSERT_TRUE(m.ok());
        EXPECT_TRUE(m.surface()->flags & SURFACE_ALPHA);
        EXPECT_EQ(m.surface()->format->alpha, 128);
        EXPECT_TRUE(m.surface()->flags & SURFACE_COLOR_KEY);
        EXPECT_EQ(m.surface()->format->color_key, 0x00FF00u);
        SetDCAttr(m.handle(), DC_ATTR_BRUSH_COLOR, 0xABCDEF);
        FillCircle(m.handle(), 4, 4, 3);
    }
    // The DC is gone; the drawing stayed in the bitmap, in its rows.
    shape_test::Recorder rec;
    // The expected pixels come from the circle's own spans, recorded without any surface, and not
    // from a second drawing.
    CircleGenerator(&rec, 4, 4, 3, shape_test::Recorder::Span);
    const PointSet want = shape_test::PixelsOfSpans(rec.spans, true);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(px.At(x, y), want.count({x, y}) ? 0xABCDEFu : 0u) << x << "," << y;
    // The spare bytes start at 36, 84, 132 and so on. If drawing used the width instead of the
    // pitch to step down, or ran past a row, they would change.
    for (size_t i = 36; i < px.store.size(); i += 48) // the bytes past each row
        for (size_t k = 0; k < 12; ++k)
            EXPECT_EQ(px.store[i + k], 0);
}

TEST_F(MemDCTest, IndexedBitmapsTakeTheSourcePalette) {
    MemDC source(8, 2, 2);
    PaletteEntry colors[256] = {};
    colors[5] = {10, 20, 30, 0};
    // The colours have to be in the source before the bitmap DC is made, since that is when the
    // palette is taken over.
    SetLogicalColors(source.surface(), colors, 0, 256);
    BitmapPixels px(8, 0, 4, 4, 4);
    MemDC m(CreateMemDCFromBitmap(source.handle(), &px.bitmap));
    ASSERT_TRUE(m.ok());
    const PaletteEntry& got = m.surface()->format->palette->colors[5];
    EXPECT_EQ(got.r, 10);
    EXPECT_EQ(got.g, 20);
    EXPECT_EQ(got.b, 30);
}

// ---- Memory DCs over decoded pictures.

TEST_F(MemDCTest, PictureMasksFollowDepthAndByteOrder) {
    struct Case {
        int depth;
        uint32_t flags;
        bool made;
        Masks masks;
    };
    // The byte order flag swaps the red and blue masks, and an alpha channel at 24 bits leaves six
    // bits for each channel. Depths 1 and 16 and bottom-up pictures give no DC.
    const Case cases[] = {
        {24, IMAGE_RGB, true, {0xFF0000, 0xFF00, 0xFF, 0}},
        {24, IMAGE_BGR, true, {0xFF, 0xFF00, 0xFF0000, 0}},
        {24, IMAGE_RGB | IMAGE_ALPHA_CHANNEL, true, {0xFC0000, 0x3F000, 0xFC0, 0x3F}},
        {24, IMAGE_BGR | IMAGE_ALPHA_CHANNEL, true, {0xFC0, 0x3F000, 0xFC0000, 0x3F}},
        {32, IMAGE_RGB, true, {0xFF000000, 0xFF0000, 0xFF00, 0}},
        {32, IMAGE_RGBA | IMAGE_ALPHA_CHANNEL, true, {0xFF00, 0xFF0000, 0xFF000000, 0xFF}},
        {8, IMAGE_RGB, true, {0, 0, 0, 0}},
        {4, IMAGE_RGB, true, {0, 0, 0, 0}},
        {1, IMAGE_RGB, false, {}},
        {16, IMAGE_RGB, false, {}},
        {24, IMAGE_RGB | IMAGE_BOTTOM_UP, false, {}},
    };
    for (const Case& c : cases) {
        // Four rows of 64 bytes; even at four bytes a pixel, six pixels need just 24 of them.
        std::vector<uint8_t> bits(64 * 4);
        MyBitmap image{};
        image.flags = c.flags;
        image.depth = uint8_t(c.depth);
        image.width = 6;
        image.height = 4;
        image.pitch = 64;
        image.bits = bits.data();
        const HDC handle = CreateMemDCFromMyBitmap(&image, nullptr);
        if (!c.made) {
            EXPECT_EQ(handle, HDC_INVALID) << c.depth << " " << c.flags;
            continue;
        }
        MemDC m(handle);
        ASSERT_TRUE(m.ok()) << c.depth << " " << c.flags;
        ExpectFreshMemoryDC(m.handle(), 6, 4);
        EXPECT_EQ(m.surface()->pixels, bits.data());
        if (c.depth > 8) {
            EXPECT_TRUE(MasksOf(m.handle()) == c.masks) << c.depth << " " << c.flags;
        }
    }
    EXPECT_EQ(CreateMemDCFromMyBitmap(nullptr, nullptr), HDC_INVALID);
}

TEST_F(MemDCTest, PictureDCsTakePaletteKeyAndAlphaAndDrawIntoThePicture) {
    std::vector<uint8_t> bits(8 * 4);
    MyBitmap image{};
    image.flags = IMAGE_RGB | IMAGE_TRANSPARENT | IMAGE_ALPHA;
    image.depth = 8;
    image.alpha = 40;
    // In an 8-bit picture the transparent colour is a palette index, and it becomes the colour key
    // as it is.
    image.transparent = 3;
    image.width = 7;
    image.height = 4;
    image.pitch = 8;
    image.bits = bits.data();
    PaletteEntry palette[IMAGE_PALETTE_SIZE] = {};
    palette[2] = {200, 100, 50, 0};
    MemDC m(CreateMemDCFromMyBitmap(&image, palette));
    ASSERT_TRUE(m.ok());
    const Surface* s = m.surface();
    EXPECT_EQ(s->format->palette->colors[2].r, 200);
    EXPECT_EQ(s->format->palette->colors[2].b, 50);
    EXPECT_TRUE(s->flags & SURFACE_COLOR_KEY);
    EXPECT_EQ(s->format->color_key, 3u);
    EXPECT_TRUE(s->flags & SURFACE_ALPHA);
    EXPECT_EQ(s->format->alpha, 40);
    // The brush holds a raw pixel value, here palette index 2, and that same value is expected in
    // the picture bytes.
    SetDCAttr(m.handle(), DC_ATTR_BRUSH_COLOR, 2);
    const POINT box[] = {{1, 1}, {5, 1}, {5, 3}, {1, 3}, {1, 1}};
    EXPECT_EQ(FillPolygon(m.handle(), box, 5), 1);
    // The fill includes x = 1 to 5 but only rows 1 and 2, as the polygon's bottom row is left out.
    // The loop goes to x = 7, one past the width of 7, so the padding byte of each row is checked
    // as well.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(bits[y * 8 + x], (y >= 1 && y < 3 && x >= 1 && x <= 5) ? 2 : 0)
                << x << "," << y;
}

// ---- Conversion to another DC's format.

TEST_F(MemDCTest, ConvertMemDCMovesPixelsColoursAndPixelOperations) {
    MemDC m(16, 12, 12);
    MemDC reference(32, 1, 1);
    // Belongs to the 16-bit surface, which the conversion replaces, so it is used only before that
    // call.
    const PixelFormat* f16 = m.surface()->format;
    SetDCAttr(m.handle(), DC_ATTR_BRUSH_COLOR, MapRGBColor(f16, 255, 0, 0));
    SetDCAttr(m.handle(), DC_ATTR_PEN_COLOR, MapRGBColor(f16, 0, 0, 255));
    FillCircle(m.handle(), 6, 6, 4);
    // Taken before the conversion, because the picture has to be compared afterwards with what was
    // drawn at 16 bits.
    const PointSet drawn = m.Lit();
    SetRasterOperation(m.handle(), ROP_XOR);
    const Surface* before = m.surface();

    EXPECT_EQ(ConvertMemDC(m.handle(), reference.handle(), 0), 1);
    // The conversion gives the DC a new surface. The old pointer serves only for this comparison
    // and is not followed again.
    ASSERT_NE(m.surface(), before);
    EXPECT_EQ(m.bytes(), 4);
    EXPECT_EQ(GetGDCapability(m.handle(), GDCAP_BITSPP), 32);
    ExpectFreshMemoryDC(m.handle(), 12, 12);
    // Converted pixels are opaque: the byte no mask covers is 0xFF.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(m.Raw(x, y), (drawn.count({x, y}) ? 0xFF0000u : 0u) | 0xFF000000u)
                << x << "," << y;
    // The colours are converted as the pixels are: what is drawn now matches
    // what was drawn before (white is 255, 254, 255 after 5-6-5).
    EXPECT_EQ(GetDCAttr(m.handle(), DC_ATTR_BRUSH_COLOR), 0xFFFF0000u);
    EXPECT_EQ(GetDCAttr(m.handle(), DC_ATTR_PEN_COLOR), 0xFF0000FFu);
    EXPECT_EQ(GetDCAttr(m.handle(), DC_ATTR_BK_COLOR), 0xFFFFFEFFu);
    // With xor still set, red drawn over red would cancel out, so plain setting is needed to
    // compare the new brush with the converted pixels.
    SetRasterOperation(m.handle(), ROP_SET);
    FillCircle(m.handle(), 6, 6, 4);
    for (const auto& [x, y] : drawn)
        EXPECT_EQ(m.Raw(x, y), 0xFFFF0000u) << x << "," << y;
    SetRasterOperation(m.handle(), ROP_XOR);
    // The raster operation stays, now on whole 32-bit pixels.
    EXPECT_EQ(GetRasterOperation(m.handle()), ROP_XOR);
    SetPixel(m.handle(), 0, 0, 0xA1B2C3D4);
    EXPECT_EQ(m.Raw(0, 0), 0xFF000000u ^ 0xA1B2C3D4u);
    // The neighbour must be untouched: the pixel operation writes exactly four bytes, not the two
    // of the old format and not more.
    EXPECT_EQ(m.Raw(1, 0), 0xFF000000u);
    // The same value a second time undoes the first xor, 0x5EB2C3D4 back to 0xFF000000.
    SetPixel(m.handle(), 0, 0, 0xA1B2C3D4);
    EXPECT_EQ(m.Raw(0, 0), 0xFF000000u);
}

TEST_F(MemDCTest, AFailedConversionLeavesTheDCAsItWas) {
    MemDC m(32, 5, 5);
    SetPixel(m.handle(), 2, 2, 0x123456);
    MemDC allBlack(8, 1, 1); // a palette of nothing but black cannot be converted to
    // Both the surface and its content are compared, so a conversion that fails may not have
    // replaced or altered anything on the way.
    const Surface* before = m.surface();
    EXPECT_EQ(ConvertMemDC(m.handle(), allBlack.handle(), 0), 0);
    EXPECT_EQ(m.surface(), before);
    EXPECT_EQ(m.Raw(2, 2), 0x123456u);
    EXPECT_EQ(ConvertMemDC(m.handle(), HDC_INVALID, 0), 0);
}

// ---- With the screen: compatible DCs, blits to windows, slave screens.

class MemDCScreenTest : public dc_test::ScreenTest {};

TEST_F(MemDCScreenTest, CompatibleDCsCopyTheSourceFormatAndAttributes) {
    {
        // A size of 0 x 0 asks for the size of the source, here the whole screen.
        MemDC m(CreateCompatibleDCEx(HDC_SCREEN, 0, 0));
        ASSERT_TRUE(m.ok());
        ExpectFreshMemoryDC(m.handle(), ScreenSurface->width, ScreenSurface->height);
        EXPECT_EQ(m.surface()->format->bits_per_pixel, ScreenSurface->format->bits_per_pixel);
        EXPECT_TRUE(MasksOf(m.handle()) == MasksOf(HDC_SCREEN));
        // Only the format is shared in kind; the DC must have its own surface, or drawing would
        // show on the screen.
        EXPECT_NE(m.surface(), ScreenSurface);
        EXPECT_EQ(GetDCAttr(m.handle(), DC_ATTR_PEN_COLOR), SysPixelIndex[16]);
    }
    MemDC source(CreateMemDC(20, 10, 16, 0, 0xF800, 0x7E0, 0x1F, 0));
    SetDCAttr(source.handle(), DC_ATTR_PEN_COLOR, 0x1234);
    SetDCAttr(source.handle(), DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetRasterOperation(source.handle(), ROP_OR);
    const RECT clip = {2, 2, 4, 4};
    SelectClipRect(source.handle(), &clip); // clipping is not copied
    struct Case {
        int w, h, wantW, wantH;
    };
    // If either side is not positive, both come from the source: 0 x 3 and 7 x -1 give 20 x 10,
    // not a mix.
    for (const Case& c : {Case{7, 3, 7, 3}, Case{0, 3, 20, 10}, Case{7, -1, 20, 10}}) {
        MemDC m(CreateCompatibleDCEx(source.handle(), c.w, c.h));
        ASSERT_TRUE(m.ok());
        ExpectFreshMemoryDC(m.handle(), c.wantW, c.wantH);
        EXPECT_TRUE(MasksOf(m.handle()) == MasksOf(source.handle()));
        EXPECT_EQ(GetDCAttr(m.handle(), DC_ATTR_PEN_COLOR), 0x1234u);
        EXPECT_EQ(GetDCAttr(m.handle(), DC_ATTR_BK_MODE), uint32_t(BM_TRANSPARENT));
        EXPECT_EQ(GetRasterOperation(m.handle()), ROP_OR);
        // Two writes are needed to see the operation at work: 0x0F0F and then 0xF000 add up to
        // 0xFF0F, while plain setting would leave 0xF000.
        SetPixel(m.handle(), 0, 0, 0x0F0F);
        SetPixel(m.handle(), 0, 0, 0xF000);
        EXPECT_EQ(m.Raw(0, 0), 0xFF0Fu); // or-ed, as the source would
    }
    EXPECT_EQ(CreateCompatibleDCEx(HDC_INVALID, 4, 4), HDC_INVALID);
}

TEST_F(MemDCScreenTest, DrawingIntoAMemoryDCNeverReachesTheScreen) {
    MemDC m(CreateCompatibleDCEx(HDC_SCREEN, 64, 64));
    ASSERT_TRUE(m.ok());
    m.Colors(0xFFFFFF, 0xFFFFFF);
    FillCircle(m.handle(), 10, 10, 8);
    Circle(m.handle(), 30, 30, 9);
    const POINT tri[] = {{40, 0}, {60, 0}, {40, 20}};
    FillPolygon(m.handle(), tri, 3);
    SetPixel(m.handle(), 1, 1, 0xFFFFFF);
    // No rectangle may be sent to the display either, not even an unchanged one.
    EXPECT_TRUE(pushed.empty());
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(FramePixel(x, y), 0u) << x << "," << y;
    // Proves that the calls above did draw something; otherwise an untouched screen would say
    // nothing.
    EXPECT_FALSE(m.Lit().empty());
}

TEST_F(MemDCScreenTest, AMemoryDCBlittedIntoAWindowAppearsInTheFrameBuffer) {
    dc_test::TestWindows windows;
    const HWND main = windows.Main({100, 80, 300, 260}, {110, 100, 290, 250});
    const HDC client = GetClientDC(main);
    ASSERT_NE(client, HDC_INVALID);

    // Composed off screen in a 16-bit DC, converted to the window's format,
    // then copied in one blit.
    MemDC m(CreateMemDC(40, 30, 16, 0, 0xF800, 0x7E0, 0x1F, 0));
    ASSERT_TRUE(m.ok());
    // Valid only until the conversion below puts a new surface in place, so both colours are
    // mapped first.
    const PixelFormat* f16 = m.surface()->format;
    SetDCAttr(m.handle(), DC_ATTR_BRUSH_COLOR, MapRGBColor(f16, 255, 0, 0));
    SetDCAttr(m.handle(), DC_ATTR_PEN_COLOR, MapRGBColor(f16, 0, 0, 255));
    FillCircle(m.handle(), 12, 12, 9);
    ASSERT_EQ(ConvertMemDC(m.handle(), client, 0), 1);
    // Pen and brush were set as 16-bit values. Drawing now shows that the conversion translated
    // them along with the pixels.
    Circle(m.handle(), 12, 12, 11); // drawn after the conversion
    const POINT tri[] = {{25, 2}, {38, 2}, {25, 15}};
    FillPolygon(m.handle(), tri, 3);

    // Width and height 0 stand for the whole source, so all 40 x 30 pixels are copied, as the loop
    // below checks.
    BitBlt(m.handle(), 0, 0, 0, 0, client, 20, 10, 0);
    ReleaseDC(client);

    // Client origin (110, 100) + (20, 10).
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ(FramePixel(130 + x, 110 + y) & 0xFFFFFF, m.Raw(x, y) & 0xFFFFFF)
                << x << "," << y;
    // The centre of the filled circle. The top byte is masked off, since only the colour matters
    // here.
    EXPECT_EQ(FramePixel(130 + 12, 110 + 12) & 0xFFFFFF, 0xFF0000u);
    // Column 1 is the centre 12 minus the radius 11, so this is the leftmost point of the outline
    // in the pen colour.
    EXPECT_EQ(FramePixel(130 + 1, 110 + 12) & 0xFFFFFF, 0x0000FFu); // on the outline
    EXPECT_EQ(FramePixel(130 + 26, 110 + 3) & 0xFFFFFF, 0xFF0000u); // in the triangle
    EXPECT_EQ(FramePixel(129, 110), 0u);                            // nothing around it
    // The copy ends at column 130 + 39 = 169, so 170 is the first one outside.
    EXPECT_EQ(FramePixel(170, 139), 0u);
    EXPECT_TRUE(Pushed(130, 110) && Pushed(169, 139));
}

TEST_F(MemDCScreenTest, SlaveScreensCannotShareTheHostWindow) {
    EXPECT_EQ(InitSlaveScreen("windib", "320x240-32"), HDC_INVALID);
    EXPECT_EQ(InitSlaveScreen("windib", "320*240"), HDC_INVALID);
    EXPECT_EQ(InitSlaveScreen("nosuchengine", "320x240-32"), HDC_INVALID);
    // The failed attempts must leave the running video device and its surface in place.
    EXPECT_EQ(CurrentVideoDevice->screen_surface, ScreenSurface);
    // The main screen DC is never taken down as a slave.
    TerminateSlaveScreen(HDC_SCREEN);
    // The same DC named by the handle of its record, which must be protected as well as HDC_SCREEN
    // is.
    TerminateSlaveScreen(HandleOfDC(&ScreenDC));
    EXPECT_EQ(ScreenDC.dataType, kDataTypeDC);
    // Drawing that still reaches the frame buffer shows that the screen survived both calls.
    SetPixel(HDC_SCREEN, 3, 3, 0xFFFFFF);
    EXPECT_EQ(FramePixel(3, 3) & 0xFFFFFF, 0xFFFFFFu);
}

// A slave screen's engine of the test's own: the DC draws into its surface and
// terminating the DC takes the engine down with it.
struct FakeEngine {
    // The engine callbacks are plain functions without a place for test data, so the calls are
    // counted in static members.
    static inline int quits = 0, deletes = 0;
    static void Quit(VideoEngineDevice*) { ++quits; }
    static void Delete(VideoEngineDevice* dev) {
        ++deletes;
        // Matches the calloc in the test: the device is released here and the test must not free
        // it again.
        free(dev);
    }
};

TEST_F(MemDCScreenTest, TerminatingASlaveScreenQuitsItsEngine) {
    // Zeroed memory leaves each callback that is not set below as a null pointer.
    auto* dev = static_cast<VideoEngineDevice*>(calloc(1, sizeof(VideoEngineDevice)));
    dev->video_quit = FakeEngine::Quit;
    dev->delete_device = FakeEngine::Delete;
    Surface* screen = CreateSlaveScreenSurface(dev, 32, 0xFF0000, 0xFF00, 0xFF);
    ASSERT_NE(screen, nullptr);
    std::vector<uint8_t> frame(16 * 16 * 4);
    // The pixels belong to the vector, and the flag marks them as supplied from outside, so they
    // are not freed along with the surface.
    screen->flags |= SURFACE_PREALLOC; // the engine's buffer
    screen->pixels = frame.data();
    screen->width = screen->height = 16;
    // 16 pixels of four bytes make a row of 64.
    screen->pitch = 64;
    DeviceContext* dc = NewDCRecord();
    ASSERT_NE(dc, nullptr);
    SetUpScreenDC(dc, screen);
    const HDC handle = HandleOfDC(dc);
    SetDCAttr(handle, DC_ATTR_BRUSH_COLOR, 0x0000FF);
    FillCircle(handle, 8, 8, 2);
    // Byte 544, the lowest byte of the pixel at the centre, which holds blue on a little-endian
    // machine.
    EXPECT_EQ(frame[(8 * 16 + 8) * 4], 0xFF);
    EXPECT_EQ(FramePixel(8, 8), 0u); // not the main screen

    // Static counters keep their values when the test is repeated in one process, so they start
    // from 0 here.
    FakeEngine::quits = FakeEngine::deletes = 0;
    TerminateSlaveScreen(handle);
    // Each callback must run exactly once: a second delete would free the device twice. After the
    // call the device is gone, so only the counters are read.
    EXPECT_EQ(FakeEngine::quits, 1);
    EXPECT_EQ(FakeEngine::deletes, 1);
}

} // namespace
