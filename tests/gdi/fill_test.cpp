#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OV_WATCH_ALLOCATIONS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define OV_WATCH_ALLOCATIONS 1
#endif
#ifdef OV_WATCH_ALLOCATIONS
#include <sanitizer/allocator_interface.h>
#endif

#include "dc_fixture.h"
#include "gui/gdi/bitmap_box.h"
#include "gui/gdi/bitmap_internal.h"
#include "gui/kernel/display_state.h"

namespace {

using dc_test::MemoryDC;
using dc_test::TestWindows;

class FillTest : public dc_test::ClipHeapTest {};

// A 32-bit bitmap of w x h whose pixel (x, y) is value(x, y).
struct TestBitmap {
    std::vector<uint32_t> pixels;
    Bitmap b{};
    TestBitmap(int w, int h, const std::function<uint32_t(int, int)>& value) {
        pixels.resize(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[size_t(y) * w + x] = value(x, y);
        b.bits_per_pixel = 32;
        b.bytes_per_pixel = 4;
        b.width = uint32_t(w);
        b.height = uint32_t(h);
        b.pitch = uint32_t(w * 4);
        b.bits = reinterpret_cast<uint8_t*>(pixels.data());
    }
};

void ClipTo(MemoryDC& dc, std::initializer_list<RECT> rects) {
    ClipRegion* r = &dc.record()->effClip;
    EmptyClipRgn(r);
    for (const RECT& rc : rects)
        AddClipRect(r, &rc);
}

TEST_F(FillTest, FillBoxUsesTheBrushThroughTheClipRegion) {
    MemoryDC dc(32, 20, 10);
    SetDCAttr(dc.handle(), DC_ATTR_BRUSH_COLOR, 0x123456);
    FillBox(dc.handle(), 2, 2, 0, 5);
    FillBox(dc.handle(), 2, 2, 5, -1);
    EXPECT_TRUE(dc.Lit().empty());

    ClipTo(dc, {RECT{0, 0, 4, 10}, RECT{6, 0, 20, 10}});
    FillBox(dc.handle(), 2, 3, 6, 2);
    dc_test::PointSet expect;
    for (int y = 3; y < 5; ++y)
        for (int x : {2, 3, 6, 7})
            expect.insert({x, y});
    EXPECT_EQ(dc.Lit(), expect);
    EXPECT_EQ(dc.Raw(2, 3), 0x123456u);
}

TEST_F(FillTest, FillBoxCombinesWithTheRasterOperation) {
    for (int depth : {8, 16, 24, 32}) {
        MemoryDC dc(depth, 8, 8);
        dc.Fill(0x5A);
        SetDCAttr(dc.handle(), DC_ATTR_BRUSH_COLOR, 0x0F);
        SetRasterOperation(dc.handle(), ROP_XOR);
        FillBox(dc.handle(), 1, 1, 3, 3);
        EXPECT_EQ(dc.Raw(2, 2), 0x55u) << depth;
        EXPECT_EQ(dc.Raw(5, 5), 0x5Au) << depth;
        FillBox(dc.handle(), 1, 1, 3, 3);
        EXPECT_EQ(dc.Raw(2, 2), 0x5Au) << depth;
    }
}

TEST_F(FillTest, BitmapAtItsOwnSizeAndScaledTwice) {
    MemoryDC dc(32, 16, 16);
    TestBitmap bmp(3, 2, [](int x, int y) { return uint32_t(0x100 * y + x + 1); });
    EXPECT_EQ(FillBoxWithBitmapEx(dc.handle(), 1, 1, 0, 0, &bmp.b, 0), 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(dc.Raw(1 + x, 1 + y), uint32_t(0x100 * y + x + 1));
    EXPECT_EQ(dc.Lit().size(), 6u);

    MemoryDC big(32, 16, 16);
    EXPECT_EQ(FillBoxWithBitmapEx(big.handle(), 4, 5, 6, 4, &bmp.b, 0), 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(big.Raw(4 + x, 5 + y), uint32_t(0x100 * (y / 2) + x / 2 + 1))
                << x << "," << y;
    EXPECT_EQ(big.Lit().size(), 24u);
}

TEST_F(FillTest, ColourKeyedPixelsAreSkippedScaledOrNot) {
    TestBitmap bmp(2, 2, [](int x, int y) { return x == y ? 0x00FF00u : 0x0000FFu; });
    bmp.b.type = BITMAP_COLOR_KEY;
    bmp.b.color_key = 0x00FF00;
    for (int scale : {1, 2}) {
        MemoryDC dc(32, 8, 8);
        dc.Fill(0x777777);
        FillBoxWithBitmapEx(dc.handle(), 0, 0, 2 * scale, 2 * scale, &bmp.b, 0);
        for (int y = 0; y < 2 * scale; ++y)
            for (int x = 0; x < 2 * scale; ++x)
                EXPECT_EQ(dc.Raw(x, y), x / scale == y / scale ? 0x777777u : 0x0000FFu)
                    << scale << ": " << x << "," << y;
        EXPECT_EQ(GetDCAttr(dc.handle(), DC_ATTR_BK_MODE), uint32_t(BM_OPAQUE));
    }
}

TEST_F(FillTest, AlphaChannelBitmapsBlendOntoTheSurface) {
    MemoryDC dc(32, 4, 4);
    dc.Fill(0x000000);
    // Red at alpha 255 and white at alpha 0x80, in the bitmap's own format.
    TestBitmap bmp(2, 1, [](int x, int) { return x == 0 ? 0xFF0000FFu : 0xFFFFFF80u; });
    bmp.b.type = BITMAP_ALPHA_CHANNEL;
    ASSERT_EQ(InitBitmapPixelFormat(dc.handle(), &bmp.b), 1);
    FillBoxWithBitmapEx(dc.handle(), 0, 0, 0, 0, &bmp.b, 0);
    EXPECT_EQ(dc.Raw(0, 0), 0xFF0000u);
    const uint32_t half = dc.Raw(1, 0);
    EXPECT_NEAR(double(half & 0xFF), 128.0, 2.0);
    // Binary alpha turns the half-transparent white fully on.
    FillBoxWithBitmapEx(dc.handle(), 0, 1, 0, 0, &bmp.b, 1);
    EXPECT_EQ(dc.Raw(1, 1), 0xFFFFFFu);
    DeleteBitmapAlphaPixel(&bmp.b);
}

TEST_F(FillTest, BitmapsAreCutByTheClipRegionAndDrawnWithTheRasterOperation) {
    TestBitmap bmp(4, 4, [](int, int) { return 0x0F0F0Fu; });
    for (bool scaled : {false, true}) {
        MemoryDC dc(32, 10, 10);
        dc.Fill(0xF0F0F0);
        ClipTo(dc, {RECT{0, 0, 3, 10}});
        SetRasterOperation(dc.handle(), ROP_XOR);
        const int size = scaled ? 8 : 4;
        FillBoxWithBitmapEx(dc.handle(), 1, 1, size, size, &bmp.b, 0);
        EXPECT_EQ(dc.Raw(2, 2), 0xFFFFFFu) << scaled;
        EXPECT_EQ(dc.Raw(3, 2), 0xF0F0F0u) << scaled;
        EXPECT_EQ(dc.Raw(0, 2), 0xF0F0F0u) << scaled;
    }
}

TEST_F(FillTest, RefusedBitmapsDrawNothing) {
    MemoryDC dc(32, 8, 8);
    TestBitmap bmp(2, 2, [](int, int) { return 1u; });
    Bitmap rle = bmp.b;
    rle.type = BITMAP_RUN_LENGTH;
    EXPECT_EQ(FillBoxWithBitmapEx(dc.handle(), 0, 0, 0, 0, &rle, 0), 0);
    Bitmap narrow = bmp.b;
    narrow.bytes_per_pixel = 2;
    EXPECT_EQ(FillBoxWithBitmapEx(dc.handle(), 0, 0, 0, 0, &narrow, 0), 0);
    EXPECT_EQ(FillBoxWithBitmapEx(dc.handle(), 0, 0, 0, 0, nullptr, 0), 0);
    EXPECT_EQ(FillBoxWithBitmapEx(HDC_INVALID, 0, 0, 0, 0, &bmp.b, 0), 0);
    EXPECT_TRUE(dc.Lit().empty());
}

// A box scaled far past the DC's edges, through a clip region with a hole:
// each pixel shown comes from the source pixel the scaling of the whole box
// gives it, and nothing is drawn where the clip leaves nothing.
TEST_F(FillTest, ScaledBoxesDrawWhatShowsAsTheWholeBoxWouldBe) {
    TestBitmap bmp(7, 5, [](int x, int y) { return uint32_t(0x100 * y + x + 1); });
    MemoryDC dc(32, 40, 30);
    ClipTo(dc,
           {RECT{0, 0, 40, 12}, RECT{0, 12, 10, 20}, RECT{25, 12, 40, 20}, RECT{0, 20, 40, 30}});
    const int bx = -1000, by = -700, bw = 3001, bh = 1303;
    EXPECT_EQ(FillBoxWithBitmapEx(dc.handle(), bx, by, bw, bh, &bmp.b, 0), 1);
    const uint64_t xstep = (uint64_t(7) << 16) / bw, ystep = (uint64_t(5) << 16) / bh;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool hole = y >= 12 && y < 20 && x >= 10 && x < 25;
            const uint32_t sx = uint32_t(uint64_t(x - bx) * xstep >> 16);
            const uint32_t sy = uint32_t(uint64_t(y - by) * ystep >> 16);
            ASSERT_EQ(dc.Raw(x, y), hole ? 0u : 0x100 * sy + sx + 1) << x << "," << y;
        }
}

// The largest block the allocator hands out while it watches, where the
// build's allocator tells of each block (the sanitizer build).
class LargestAllocation {
  public:
    static bool Available() {
#ifdef OV_WATCH_ALLOCATIONS
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnAlloc, OnFree);
        return installed;
#else
        return false;
#endif
    }
    static size_t During(const std::function<void()>& work) {
        largest_ = 0;
        watching_ = true;
        work();
        watching_ = false;
        return largest_;
    }

  private:
    static void OnAlloc(const volatile void*, size_t size) {
        if (!watching_) return;
        size_t seen = largest_.load();
        while (size > seen && !largest_.compare_exchange_weak(seen, size)) {
        }
    }
    static void OnFree(const volatile void*) {}
    static inline std::atomic<size_t> largest_{0};
    static inline std::atomic<bool> watching_{false};
};

// Fills of a box millions of pixels long lay out only what the DC shows:
// what they allocate is bounded by the DC, not by the box (a control's box
// may run far past the screen), and the part shown is drawn as before.
TEST_F(FillTest, FillsFarLongerThanTheDCAllocateForWhatShows) {
    if (!LargestAllocation::Available()) GTEST_SKIP() << "no allocation hooks in this build";
    constexpr int kLong = 4000000;
    TestBitmap strip(30, 10, [](int x, int y) { return uint32_t(1000 * y + x + 1); });
    TestBitmap tiles(31, 10, [](int x, int y) { return uint32_t(1000 * y + x + 1); });
    TestBitmap upright(10, 30, [](int x, int y) { return uint32_t(1000 * x + y + 1); });
    struct Case {
        const char* name;
        std::function<void(HDC)> fill;
        int x, y;                           // a pixel that shows
        std::function<uint32_t()> expected; // its value
    } const cases[] = {
        {"both caps",
         [&](HDC dc) {
             FillBoxWithBitampCombineEx(dc, -kLong / 2, 1, kLong, 10, &strip.b, 1, 1, 0, 0);
         },
         57, 5, [] { return uint32_t(4000 + 10 + (kLong / 2 + 57 - 10) % 10 + 1); }},
        // Whole bitmaps side by side, their middle rows only (a box of 6 rows).
        {"tiled",
         [&](HDC dc) { FillBoxWithBitampCombineEx(dc, 0, 1, kLong, 6, &tiles.b, 1, 1, 0, 0); }, 70,
         5, [] { return uint32_t(6000 + 70 % 31 + 1); }},
        {"upright",
         [&](HDC dc) {
             FillBoxWithBitampCombineEx(dc, 0, -kLong / 2, 10, kLong, &upright.b, 1, 1, 1, 0);
         },
         3, 11, [] { return uint32_t(3000 + 10 + (kLong / 2 + 11 - 10) % 10 + 1); }},
        {"scaled", [&](HDC dc) { FillBoxWithBitmapEx(dc, -kLong / 2, 0, kLong, 12, &strip.b, 0); },
         40, 6,
         [] {
             const uint64_t xstep = (uint64_t(30) << 16) / kLong, ystep = (uint64_t(10) << 16) / 12;
             return uint32_t(1000 * (6 * ystep >> 16) + (uint64_t(kLong / 2 + 40) * xstep >> 16) +
                             1);
         }},
    };
    for (const Case& c : cases) {
        MemoryDC dc(32, 120, 12);
        const size_t largest = LargestAllocation::During([&] { c.fill(dc.handle()); });
        EXPECT_LT(largest, size_t(64) << 10) << c.name;
        EXPECT_EQ(dc.Raw(c.x, c.y), c.expected()) << c.name;
    }
}

// Three-part strips: every drawn pixel is compared with the source column
// (or row) the strip's layout gives it.
struct StripCase {
    const char* name;
    int bitmapLength;
    int start, end;
    std::function<int(int)> source; // position along -> source position, -1 none
};

TEST_F(FillTest, HorizontalStripsPlaceCapsAndRepeatTheMiddle) {
    const std::vector<StripCase> cases = {
        {"both caps", 30, 1, 1,
         [](int x) { return x < 10    ? x
                            : x >= 90 ? 20 + x - 90
                                      : 10 + (x - 10) % 10; }},
        {"start cap", 30, 1, 0, [](int x) { return x < 10 ? x : 10 + x % 10; }},
        {"end cap", 30, 0, 1, [](int x) { return x >= 90 ? 20 + x - 90 : 10 + x % 10; }},
        {"no caps", 30, 0, 0, [](int x) { return 10 + x % 10; }},
        {"tiled 31", 31, 1, 1, [](int x) { return x < 93 ? x % 31 : x - 93; }},
    };
    for (const StripCase& c : cases) {
        MemoryDC dc(32, 120, 12);
        TestBitmap bmp(c.bitmapLength, 10, [](int x, int y) { return uint32_t(1000 * y + x + 1); });
        EXPECT_EQ(
            FillBoxWithBitampCombineEx(dc.handle(), 0, 1, 100, 10, &bmp.b, c.start, c.end, 0, 0),
            1);
        for (int x = 0; x < 120; ++x) {
            const int src = x < 100 ? c.source(x) : -1;
            for (int y : {1, 10})
                EXPECT_EQ(dc.Raw(x, y), src < 0 ? 0u : uint32_t(1000 * (y - 1) + src + 1))
                    << c.name << " at " << x << "," << y;
        }
        EXPECT_EQ(dc.Raw(5, 0), 0u);
        EXPECT_EQ(dc.Raw(5, 11), 0u);
    }
}

// A strip far longer than any screen (a control's box running far past it)
// draws what the DC shows of it, as a short one does.
TEST_F(FillTest, AStripFarLongerThanTheScreenDrawsItsVisiblePart) {
    MemoryDC dc(32, 120, 12);
    TestBitmap bmp(30, 10, [](int x, int y) { return uint32_t(1000 * y + x + 1); });
    EXPECT_EQ(FillBoxWithBitampCombineEx(dc.handle(), 0, 1, 100000, 10, &bmp.b, 1, 1, 0, 0), 1);
    for (int x = 0; x < 120; ++x) {
        const int src = x < 10 ? x : 10 + (x - 10) % 10;
        ASSERT_EQ(dc.Raw(x, 5), uint32_t(4000 + src + 1)) << x;
    }
}

// Draws a 100 x 10 strip of an alpha bitmap of the given width once as a
// strip and once by drawAlone, on two DCs clipped with a hole, under SET and
// XOR (a piece drawn twice would show), and expects the same picture.
void ExpectStripAsDrawnAlone(int bitmapWidth, uint32_t alphaStep,
                             const std::function<void(HDC, const Bitmap*)>& drawAlone) {
    const int ops[] = {ROP_SET, ROP_XOR};
    for (const int op : ops) {
        MemoryDC together(32, 120, 12), alone(32, 120, 12);
        TestBitmap bmp(bitmapWidth, 10, [alphaStep](int x, int y) {
            return uint32_t(0x40 + alphaStep * x) << 24 | uint32_t(0x010203 * (x + 3 * y));
        });
        bmp.b.type = BITMAP_ALPHA_CHANNEL;
        ASSERT_EQ(InitBitmapPixelFormat(together.handle(), &bmp.b), 1);
        for (MemoryDC* dc : {&together, &alone}) {
            dc->Fill(0x203040);
            ClipTo(*dc, {RECT{0, 0, 33, 12}, RECT{47, 0, 120, 12}});
            SetRasterOperation(dc->handle(), op);
        }
        FillBoxWithBitampCombineEx(together.handle(), 0, 1, 100, 10, &bmp.b, 1, 1, 0, 0);
        drawAlone(alone.handle(), &bmp.b);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_EQ(together.Raw(x, y), alone.Raw(x, y)) << op << " at " << x << "," << y;
        DeleteBitmapAlphaPixel(&bmp.b);
    }
}

// A strip's pieces go out together; through a clip region with a hole, with
// per-pixel alpha and with the XOR operation the picture is the one the
// pieces drawn one by one give.
TEST_F(FillTest, StripPiecesTogetherDrawAsOneByOne) {
    ExpectStripAsDrawnAlone(30, 4, [](HDC dc, const Bitmap* b) {
        // Start cap, eight middle pieces, end cap.
        DrawBitmapSection(dc, 0, 1, 10, 10, b, 0, 0, 0);
        for (int k = 1; k <= 8; ++k)
            DrawBitmapSection(dc, 10 * k, 1, 10, 10, b, 10, 0, 0);
        DrawBitmapSection(dc, 90, 1, 10, 10, b, 20, 0, 0);
    });
}

// Whole bitmaps side by side (a length no third of which is whole) are laid
// into one and drawn once: the picture is the one each bitmap drawn at its
// place gives, the last one cut short.
TEST_F(FillTest, WholeTilesTogetherDrawAsOneByOne) {
    ExpectStripAsDrawnAlone(8, 16, [](HDC dc, const Bitmap* b) {
        for (int k = 0; k < 12; ++k)
            FillBoxWithBitmapEx(dc, 8 * k, 1, 0, 0, b, 0);
        DrawBitmapSection(dc, 96, 1, 4, 10, b, 0, 0, 0);
    });
}

TEST_F(FillTest, ShortStripsAndBoxesAcrossAreCentred) {
    MemoryDC dc(32, 40, 30);
    TestBitmap bmp(30, 10, [](int x, int y) { return uint32_t(1000 * y + x + 1); });
    // Shorter than two thirds of the bitmap: middle pieces only; a box twice
    // the bitmap's height puts it in the middle.
    EXPECT_EQ(FillBoxWithBitampCombineEx(dc.handle(), 0, 0, 15, 20, &bmp.b, 1, 1, 0, 0), 1);
    EXPECT_EQ(dc.Raw(0, 5), 11u);
    EXPECT_EQ(dc.Raw(14, 14), uint32_t(9000 + 14 + 1)); // the rest, from the middle
    EXPECT_EQ(dc.Raw(0, 4), 0u);
    EXPECT_EQ(dc.Raw(0, 15), 0u);
    // A box thinner than the bitmap takes its middle rows.
    MemoryDC thin(32, 40, 30);
    FillBoxWithBitampCombineEx(thin.handle(), 0, 0, 30, 4, &bmp.b, 1, 1, 0, 0);
    EXPECT_EQ(thin.Raw(0, 0), 3001u);
    EXPECT_EQ(thin.Raw(0, 4), 0u);
    EXPECT_EQ(FillBoxWithBitampCombineEx(thin.handle(), 0, 0, 0, 4, &bmp.b, 1, 1, 0, 0), 0);
}

// Vertical strips: the caps at their ends, the middle rows repeated between
// them and cut short at the last repeat.
TEST_F(FillTest, VerticalStripsPlaceCapsAndRepeatTheMiddle) {
    const std::vector<StripCase> cases = {
        {"both caps", 30, 1, 1,
         [](int y) { return y < 10    ? y
                            : y >= 85 ? 20 + y - 85
                                      : 10 + (y - 10) % 10; }},
        {"start cap", 30, 1, 0, [](int y) { return y < 10 ? y : 10 + (y - 10) % 10; }},
        {"end cap", 30, 0, 1, [](int y) { return y >= 85 ? 20 + y - 85 : 10 + y % 10; }},
        {"no caps", 30, 0, 0, [](int y) { return 10 + y % 10; }},
    };
    for (const StripCase& c : cases) {
        MemoryDC dc(32, 12, 100);
        TestBitmap bmp(6, c.bitmapLength, [](int x, int y) { return uint32_t(1000 * x + y + 1); });
        EXPECT_EQ(
            FillBoxWithBitampCombineEx(dc.handle(), 2, 0, 6, 95, &bmp.b, c.start, c.end, 1, 0), 1);
        for (int y = 0; y < 100; ++y) {
            const int src = y < 95 ? c.source(y) : -1;
            EXPECT_EQ(dc.Raw(2, y), src < 0 ? 0u : uint32_t(src + 1)) << c.name << " at " << y;
            EXPECT_EQ(dc.Raw(7, y), src < 0 ? 0u : uint32_t(5000 + src + 1))
                << c.name << " at " << y;
        }
        EXPECT_EQ(dc.Raw(1, 50), 0u);
        EXPECT_EQ(dc.Raw(8, 50), 0u);
    }
}

// Window DCs on the real screen: device coordinates and the mapping mode.
class FillScreenTest : public dc_test::ScreenTest {};

TEST_F(FillScreenTest, WindowBoxesAreMovedAndScaledByTheMapping) {
    TestWindows windows;
    const HWND w = windows.Main({100, 100, 300, 300}, {110, 120, 290, 290});
    const HDC dc = GetClientDC(w);
    ASSERT_NE(dc, HDC_INVALID);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, RGB2Pixel(dc, 0, 0, 255));
    FillBox(dc, 10, 10, 20, 5);
    EXPECT_EQ(FramePixel(120, 130) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(FramePixel(139, 134) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(FramePixel(140, 134) & 0xFFFFFF, 0u);
    EXPECT_TRUE(Pushed(120, 130));

    DeviceContext* record = DCFromHandle(dc);
    SetDCAttr(dc, DC_ATTR_MAP_MODE, 1);
    record->viewportExtent = {2, 2};
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, RGB2Pixel(dc, 255, 0, 0));
    FillBox(dc, 10, 40, 5, 5); // device 130..140, 200..210
    EXPECT_EQ(FramePixel(139, 209) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(FramePixel(140, 209) & 0xFFFFFF, 0u);
    ReleaseDC(dc);

    // Straight into the display's buffer, past any clipping.
    SetDCAttr(HDC_SCREEN, DC_ATTR_BRUSH_COLOR, RGB2Pixel(HDC_SCREEN, 0, 255, 0));
    FillBoxByVoIdx(HDC_SCREEN, 500, 500, 4, 4, CurrentDisplayIndex);
    EXPECT_EQ(FramePixel(503, 503) & 0xFFFFFF, 0x00FF00u);
}

} // namespace
