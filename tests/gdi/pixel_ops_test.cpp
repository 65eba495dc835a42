/*
 * Tests how single pixels, runs and source copies reach a surface at 8, 16, 24 and 32 bits per
 * pixel, under the raster operations, clipping and background mode. Some tests use the public
 * calls on a handle; others go through WithDrawing, which opens a drawing call and runs the DC's
 * own operation table. Results are mostly checked with Raw, which looks at the surface's memory,
 * so an error shared by SetPixel and GetPixel cannot hide. Expected and DepthMask work out the
 * wanted value independently of the drawing code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "dc_fixture.h"
#include "gui/kernel/display_state.h"
#include "ov/rect.h"

namespace {

using dc_test::ClipHeapTest;
using dc_test::MemoryDC;

constexpr int kDepths[] = {8, 16, 24, 32};

// Four bytes are handled apart because shifting a 32-bit value by 32 is undefined. For three bytes
// the result is (1 << 24) - 1 = 0xFFFFFF.
uint32_t DepthMask(int bytes) {
    return bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
}

// The reference result for one pixel, with ROP_SET falling to the default. Callers pass operands
// already masked to the depth.
uint32_t Expected(int rop, uint32_t dst, uint32_t src) {
    switch (rop) {
        case ROP_AND:
            return dst & src;
        case ROP_OR:
            return dst | src;
        case ROP_XOR:
            return dst ^ src;
        default:
            return src;
    }
}

// Runs the DC's pixel operations directly inside a drawing call over the whole surface.
template <typename Body> void WithDrawing(MemoryDC& m, Body body) {
    // The output rectangle must be set before BeginDCDraw, so that the drawing call covers the
    // whole device area. If BeginDCDraw fails, the assertion leaves this helper only: the body and
    // EndDCDraw are skipped, and the calling test carries on to its own checks.
    DeviceContext* dc = m.record();
    dc->outputRect = dc->devRect;
    ASSERT_EQ(BeginDCDraw(dc), 0);
    body(dc);
    EndDCDraw(dc);
}

using PixelOpsTest = ClipHeapTest;

TEST_F(PixelOpsTest, SetPixelCombinesWithEachRasterOperationAtEveryDepth) {
    // At 32 bits these give four different results: SET 0x3C5A0FF0, AND 0x24420000, OR 0xBDDBFFFF
    // and XOR 0x9999FFFF.
    const uint32_t background = 0xA5C3F00F, source = 0x3C5A0FF0;
    for (int depth : kDepths) {
        for (int rop = ROP_SET; rop <= ROP_XOR; ++rop) {
            MemoryDC m(depth, 8, 8);
            const uint32_t mask = DepthMask(m.bytes());
            m.Fill(background & mask);
            // Setting an operation returns the previous one, which is ROP_SET on a new DC.
            EXPECT_EQ(SetRasterOperation(m.handle(), rop), ROP_SET);
            SetPixel(m.handle(), 3, 4, source & mask);
            const uint32_t want = Expected(rop, background & mask, source & mask) & mask;
            EXPECT_EQ(GetPixel(m.handle(), 3, 4), want) << depth << " bpp, rop " << rop;
            EXPECT_EQ(m.Raw(3, 4), want);
            EXPECT_EQ(m.Raw(2, 4), background & mask) << "neighbour untouched";
            EXPECT_EQ(m.Raw(3, 3), background & mask) << "neighbour untouched";
        }
    }
}

TEST_F(PixelOpsTest, XorTwiceRestoresThePixel) {
    for (int depth : kDepths) {
        MemoryDC m(depth, 4, 4);
        m.Fill(0x123456 & DepthMask(m.bytes()));
        SetRasterOperation(m.handle(), ROP_XOR);
        // The colour is passed unmasked at every depth. At 8 bits the pixel goes 0x56, 0xA9 and
        // back to 0x56. The check between the two writes is needed, since a SetPixel that did
        // nothing would also leave the start value.
        SetPixel(m.handle(), 1, 1, 0xFFFFFF);
        EXPECT_NE(m.Raw(1, 1), 0x123456 & DepthMask(m.bytes()));
        SetPixel(m.handle(), 1, 1, 0xFFFFFF);
        EXPECT_EQ(m.Raw(1, 1), 0x123456 & DepthMask(m.bytes())) << depth;
    }
}

TEST_F(PixelOpsTest, RasterOperationAboveThreeIsRefused) {
    MemoryDC m(32, 4, 4);
    SetRasterOperation(m.handle(), ROP_OR);
    // A refused value also returns the current operation, so the return value alone does not
    // reveal the refusal. The later calls still answering ROP_OR show that it stayed in force.
    EXPECT_EQ(SetRasterOperation(m.handle(), 4), ROP_OR);
    EXPECT_EQ(GetRasterOperation(m.handle()), ROP_OR);
    EXPECT_EQ(SetRasterOperation(m.handle(), -1), ROP_OR);
    EXPECT_EQ(SetRasterOperation(m.handle(), ROP_SET), ROP_OR);
}

TEST_F(PixelOpsTest, RunsHonourPixelStepAndRasterOperation) {
    // The count is the length of the run in pixels, not the number of pixels lit. With step 2, a
    // count of 5 lights offsets 0, 2 and 4, while a count of 4 lights 0 and 2; a count of 0 draws
    // nothing.
    struct Case {
        int step;
        int count;
        std::vector<int> lit;
    };
    const Case cases[] = {
        {1, 5, {0, 1, 2, 3, 4}}, {2, 5, {0, 2, 4}}, {2, 4, {0, 2}}, {2, 1, {0}}, {1, 0, {}}};
    for (int depth : kDepths) {
        for (int rop = ROP_SET; rop <= ROP_XOR; ++rop) {
            for (const Case& c : cases) {
                MemoryDC m(depth, 12, 2);
                const uint32_t mask = DepthMask(m.bytes());
                // Per byte, 0x0F and 0xF3 give 0xF3 for SET, 0x03 for AND, 0xFF for OR and 0xFC
                // for XOR. All differ from each other and from the background, so a wrong
                // operation or a missed pixel shows at any depth.
                const uint32_t bg = 0x0F0F0F0F & mask, pen = 0xF3F3F3F3 & mask;
                m.Fill(bg);
                SetRasterOperation(m.handle(), rop);
                WithDrawing(m, [&](DeviceContext* dc) {
                    dc->curPixel = pen;
                    dc->pixelStep = c.step;
                    dc->ops.moveTo(dc, 2, 1);
                    dc->ops.putRun(dc, c.count);
                });
                for (int x = 0; x < 12; ++x) {
                    // The run starts at x = 2, so x - 2 is the offset listed in the case. Pixels
                    // on both sides of the run, and all of row 0, must keep the background.
                    const bool lit = std::find(c.lit.begin(), c.lit.end(), x - 2) != c.lit.end();
                    EXPECT_EQ(m.Raw(x, 1), lit ? Expected(rop, bg, pen) & mask : bg)
                        << depth << " bpp rop " << rop << " step " << c.step << " count " << c.count
                        << " x " << x;
                    EXPECT_EQ(m.Raw(x, 0), bg);
                }
            }
        }
    }
}

TEST_F(PixelOpsTest, TransparentCopyFromSourceSkipsTheKeyPixel) {
    for (int depth : kDepths) {
        for (int mode : {BM_OPAQUE, BM_TRANSPARENT}) {
            MemoryDC m(depth, 8, 1);
            const int b = m.bytes();
            const uint32_t mask = DepthMask(b);
            const uint32_t bg = 0x11223344 & mask, key = 0x00ABCDEF & mask;
            // The key stands between ordinary pixels, so a transparent copy has to stop and resume
            // twice within one run. The other values stay different from the key even when cut to
            // 8 bits.
            const uint32_t source[5] = {0x01020304 & mask, key, 0x05060708 & mask, key,
                                        0x090A0B0C & mask};
            // The source row is packed with b bytes per pixel and no padding, the layout
            // putRunFromSource reads at that depth.
            std::vector<uint8_t> row(5 * b);
            for (int i = 0; i < 5; ++i)
                memcpy(row.data() + i * b, &source[i], b);
            m.Fill(bg);
            SetDCAttr(m.handle(), DC_ATTR_BK_MODE, mode);
            WithDrawing(m, [&](DeviceContext* dc) {
                dc->keyPixel = key;
                dc->ops.moveTo(dc, 1, 0);
                dc->ops.putRunFromSource(dc, row.data(), 5);
            });
            EXPECT_EQ(m.Raw(0, 0), bg);
            for (int i = 0; i < 5; ++i) {
                // The key pixel matters in transparent mode only; an opaque copy writes it like
                // any other.
                const bool skipped = mode == BM_TRANSPARENT && source[i] == key;
                EXPECT_EQ(m.Raw(1 + i, 0), skipped ? bg : source[i])
                    << depth << " bpp mode " << mode << " i " << i;
            }
            EXPECT_EQ(m.Raw(6, 0), bg);
        }
    }
}

TEST_F(PixelOpsTest, ColourCallsUseTheSurfaceFormat) {
    MemoryDC m32(32, 4, 4), m16(16, 4, 4);
    EXPECT_EQ(SetPixelRGB(m32.handle(), 1, 1, 0x12, 0x34, 0x56), 0x123456u);
    EXPECT_EQ(m32.Raw(1, 1), 0x123456u);
    uint8_t r = 0, g = 0, b = 0, a = 0;
    EXPECT_EQ(GetPixelRGBA(m32.handle(), 1, 1, &r, &g, &b, &a), 0x123456u);
    // The pixel's top byte is 0, yet alpha reads as 255.
    EXPECT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{0x12, 0x34, 0x56, 255}));

    const uint32_t p16 = RGB2Pixel(m16.handle(), 255, 0, 255);
    // Red and blue keep five bits each: 31 << 11 is 0xF800 and 31 is 0x1F. Reading back shifts
    // them up without filling the low bits, so 255 returns as 0xF8.
    EXPECT_EQ(p16, 0xF81Fu);
    EXPECT_EQ(SetPixelRGB(m16.handle(), 2, 3, 255, 0, 255), p16);
    EXPECT_EQ(GetPixelRGB(m16.handle(), 2, 3, &r, &g, &b), p16);
    EXPECT_EQ(r, 0xF8); // the bits the format keeps
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0xF8);
}

TEST_F(PixelOpsTest, ReadsOutsideTheDeviceRectangleAreZero) {
    MemoryDC m(32, 4, 4);
    m.Fill(0x777777);
    // 4 is the first coordinate past the edge. The surface is filled with a nonzero colour, so a 0
    // cannot have come from its pixels.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}, {100000, 5}})
        EXPECT_EQ(GetPixel(m.handle(), x, y), 0u) << x << "," << y;
    EXPECT_EQ(GetPixel(m.handle(), 3, 3), 0x777777u);
}

TEST_F(PixelOpsTest, PixelsOutsideTheClipRegionAreNotWritten) {
    MemoryDC m(32, 8, 8);
    // Right and bottom are exclusive, so this rectangle lets through x and y of 2 and 3 only.
    const RECT clip = {2, 2, 4, 4};
    SelectClipRect(m.handle(), &clip);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            SetPixel(m.handle(), x, y, 0xFF);
    EXPECT_EQ(m.Lit(), (dc_test::PointSet{{2, 2}, {3, 2}, {2, 3}, {3, 3}}));
}

// Drawing on the auxiliary display goes to the surface's auxiliary buffer and
// reads back from there; a surface without one draws and reads nothing.
TEST_F(PixelOpsTest, TheAuxiliaryDisplayUsesItsOwnBuffer) {
    MemoryDC m(32, 8, 8);
    // The display index is a global, so it has to be restored before the test ends. The checks in
    // between are EXPECTs, which do not return early and so cannot skip that.
    const int saved = CurrentDisplayIndex;
    CurrentDisplayIndex = AuxDisplayIndex;
    SetPixel(m.handle(), 2, 3, 0xABCDEF);
    EXPECT_EQ(GetPixel(m.handle(), 2, 3), 0xABCDEFu);
    uint32_t aux;
    // The address is worked out by hand as row 3 times the pitch plus 2 pixels of 4 bytes, to
    // prove where the write landed without relying on GetPixel.
    memcpy(&aux, m.surface()->aux_pixels + 3 * m.surface()->aux_pitch + 2 * 4, 4);
    EXPECT_EQ(aux, 0xABCDEFu);
    EXPECT_EQ(m.Raw(2, 3), 0u) << "the main buffer is untouched";

    uint8_t* own = m.surface()->aux_pixels;
    m.surface()->aux_pixels = nullptr;
    SetPixel(m.handle(), 1, 1, 0xFF);
    MoveTo(m.handle(), 0, 0);
    LineTo(m.handle(), 7, 7);
    EXPECT_EQ(GetPixel(m.handle(), 2, 3), 0u);
    m.surface()->aux_pixels = own;
    CurrentDisplayIndex = saved;
    EXPECT_EQ(GetPixel(m.handle(), 2, 3), 0u);
    EXPECT_TRUE(m.Lit().empty());
}

TEST_F(PixelOpsTest, TheRefusedHandleIsRefusedByEveryPixelCall) {
    uint8_t r = 1, g = 2, b = 3;
    SetPixel(HDC_INVALID, 0, 0, 0xFF);
    EXPECT_EQ(SetPixelRGB(HDC_INVALID, 0, 0, 1, 2, 3), 0u);
    EXPECT_EQ(GetPixel(HDC_INVALID, 0, 0), 0u);
    EXPECT_EQ(GetPixelRGB(HDC_INVALID, 0, 0, &r, &g, &b), 0u);
    EXPECT_EQ(RGB2Pixel(HDC_INVALID, 1, 2, 3), 0u);
    EXPECT_EQ(GetRasterOperation(HDC_INVALID), -1);
    EXPECT_EQ(SetRasterOperation(HDC_INVALID, ROP_XOR), -1);
    // The output variables keep their old values when the handle is refused.
    EXPECT_EQ(r, 1);
}

} // namespace
