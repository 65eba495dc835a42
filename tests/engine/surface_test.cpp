// Surfaces: creation, pitches and the size mend, release, colour key and alpha
// with the plan cache, and the blit entry point's clipping.
#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <vector>

#include "engine_test_util.h"
#include "gui/engine/blitters.h"
#include "ov/video.h"

namespace {

using namespace engine_test;

// An empty surface is still a complete record: the map and its row slot exist, and only the two
// pixel buffers stay null.
TEST(Surface, ZeroSizedRecordHasNoBuffers) {
    SurfacePtr s = Make(kXRGB8888, 0, 0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pixels, nullptr);
    EXPECT_EQ(s->aux_pixels, nullptr);
    EXPECT_NE(s->map, nullptr);
    EXPECT_NE(s->map->row_slot, nullptr);
    EXPECT_EQ(s->refcount, 1);
    EXPECT_EQ(s->device, nullptr);
}

// Zero masks at 16 bits select the 5-6-5 layout. A row of 100 pixels takes 200 bytes, already a
// multiple of 4, so neither buffer is padded.
TEST(Surface, TwoZeroedBuffersOfTheSameSize) {
    SurfacePtr s(CreateSurface(0, 100, 50, 16, 0, 0, 0, 0));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pitch, 200);
    EXPECT_EQ(s->aux_pitch, 200);
    EXPECT_EQ(s->aux_width, 100);
    EXPECT_EQ(s->aux_height, 50);
    EXPECT_EQ(s->format->r_mask, 0xF800u);
    EXPECT_EQ(s->format->g_mask, 0x7E0u);
    EXPECT_EQ(s->format->b_mask, 0x1Fu);
    EXPECT_EQ(s->flags, 0u);
    EXPECT_EQ(s->clip_rect.w, 100);
    EXPECT_EQ(s->clip_rect.h, 50);
    // Covers pitch times height, 10,000 bytes in each buffer. ASSERT stops at the first byte that
    // is not zero instead of reporting thousands.
    for (int i = 0; i < 200 * 50; ++i) {
        ASSERT_EQ(s->pixels[i], 0);
        ASSERT_EQ(s->aux_pixels[i], 0);
    }
}

// Creation alone must set the flag; no alpha setter is called here.
TEST(Surface, AlphaMaskSetsTheAlphaFlag) {
    SurfacePtr s = Make(kARGB8888, 4, 4);
    EXPECT_EQ(s->flags & SURFACE_ALPHA, uint32_t(SURFACE_ALPHA));
}

// The pitch is the row's bits rounded up to whole bytes, then up to a multiple of 4. For example,
// 33 pixels at 1 bit need 5 bytes and get 8, and 5 pixels at 4 bits need 3 bytes and get 4.
TEST(Surface, PitchTable) {
    struct Case {
        int width, depth;
        uint32_t pitch;
    } cases[] = {
        {3, 8, 4},
        {10, 1, 4},
        {100, 24, 300},
        {33, 1, 8},
        {5, 4, 4},
        {1, 16, 4},
        {0, 32, 0},
        {1023, 32, 4092},
        // Past 16 bits: the pitch no longer wraps.
        {16384, 32, 65536},
        {20000, 24, 60000},
        {17000, 32, 68000},
    };
    for (const Case& c : cases) {
        SurfacePtr s(CreateSurface(0, c.width, 1, c.depth, 0, 0, 0, 0));
        ASSERT_TRUE(s) << c.width << "x" << c.depth;
        // The recomputed pitch and the stored field must agree, so a field too narrow for the wide
        // cases fails on the next line.
        EXPECT_EQ(ComputeSurfacePitch(s.get()), c.pitch) << c.width << " px at " << c.depth;
        EXPECT_EQ(uint32_t(s->pitch), c.pitch);
    }
}

TEST(Surface, WidePitchIsAllocatedInFull) {
    // 16384 pixels of 4 bytes: a 16-bit pitch would have wrapped to 0.
    SurfacePtr s(CreateSurface(0, 16384, 2, 32, 0, 0, 0, 0));
    ASSERT_TRUE(s);
    // The last pixel of the last row starts at byte 65536 + 65532 = 131068, the final four bytes
    // of a buffer of 131072.
    Put(s.get(), 16383, 1, 0x12345678); // inside the buffer: ASan would object otherwise
    EXPECT_EQ(Get(s.get(), 16383, 1), 0x12345678u);
}

TEST(Surface, SizesThatDoNotFitAreRefused) {
    // A refusal writes to stderr, so the output is captured to keep it out of the test log and to
    // compare it below.
    testing::internal::CaptureStderr();
    EXPECT_EQ(CreateSurface(0, INT_MAX / 2, 1, 32, 0, 0, 0, 0), nullptr); // pitch past 32 bits
    EXPECT_EQ(CreateSurface(0, -1, 10, 32, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(CreateSurface(0, 10, -1, 32, 0, 0, 0, 0), nullptr);
    // One line for each refused call: a missing or repeated message fails as well.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Out of memory\nOut of memory\nOut of memory\n");
}

// The pitch of 12 is 3 pixels of 4 bytes. Pixel (2, 1) is therefore element 1 * 3 + 2 = 5 of the
// array, which holds 6. A surface over caller memory gets no second buffer.
TEST(Surface, SurfaceOverCallerPixels) {
    uint32_t pixels[6] = {1, 2, 3, 4, 5, 6};
    SurfacePtr s(CreateSurfaceFrom(pixels, 3, 2, 32, 12, 0xFF0000, 0xFF00, 0xFF, 0));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->flags & SURFACE_PREALLOC, uint32_t(SURFACE_PREALLOC));
    EXPECT_EQ(s->pixels, reinterpret_cast<uint8_t*>(pixels));
    EXPECT_EQ(s->pitch, 12);
    EXPECT_EQ(s->clip_rect.w, 3);
    EXPECT_EQ(s->clip_rect.h, 2);
    EXPECT_EQ(s->aux_pixels, nullptr);
    EXPECT_EQ(s->aux_width, 0);
    EXPECT_EQ(s->aux_height, 0);
    EXPECT_EQ(Get(s.get(), 2, 1), 6u);
    // Freeing the surface leaves the caller's memory alone (ASan checks).
}

TEST(Surface, FreeOnlyReleasesAtReferenceCountZero) {
    // A plain pointer, because the test itself makes both release calls; an owning pointer would
    // free the surface once more.
    Surface* s = CreateSurface(0, 2, 2, 32, 0, 0, 0, 0);
    s->refcount = 2;
    FreeSurface(s);
    // Reading the record is still valid here, since the first call only lowered the count. After
    // the next call it must not be touched.
    EXPECT_EQ(s->refcount, 1);
    FreeSurface(s);
    // Freeing null has to be harmless.
    FreeSurface(nullptr);
}

// The plan cache: which setter calls keep the plan built by the last blit.
struct PlanCase {
    const char* name;
    // Runs before the blit, so it shapes the plan that the blit builds.
    void (*first)(Surface*);
    // Runs after the blit; its effect on the finished plan is what the case checks.
    void (*second)(Surface*);
    bool planKept;
};

void KeyA(Surface* s) {
    SetSurfaceColorKey(s, SURFACE_COLOR_KEY, 0x10);
}
void KeyB(Surface* s) {
    SetSurfaceColorKey(s, SURFACE_COLOR_KEY, 0x20);
}
// The same key value as KeyA, so only the RLE permission differs between the two.
void KeyARle(Surface* s) {
    SetSurfaceColorKey(s, SURFACE_COLOR_KEY | SURFACE_RLE_OK, 0x10);
}
void NoKey(Surface* s) {
    SetSurfaceColorKey(s, 0, 0);
}
void Alpha100(Surface* s) {
    SetSurfaceAlpha(s, SURFACE_ALPHA, 100);
}
void Alpha200(Surface* s) {
    SetSurfaceAlpha(s, SURFACE_ALPHA, 200);
}
// Fully opaque, which needs no blending, so a plan made for a lower alpha does not fit it.
void Alpha255(Surface* s) {
    SetSurfaceAlpha(s, SURFACE_ALPHA, 255);
}
void NoAlpha(Surface* s) {
    SetSurfaceAlpha(s, 0, 0);
}
// Leaves the source with neither key nor alpha, as the starting point for cases that add or remove
// one.
void Nothing(Surface*) {}

// GoogleTest finds this through the argument's namespace and prints the case name; otherwise it
// would dump the bytes of the struct.
void PrintTo(const PlanCase& c, std::ostream* os) {
    *os << c.name;
}

class PlanCache : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanCache, SetterKeepsOrDropsThePlan) {
    const PlanCase& c = GetParam();
    SurfacePtr src = Make(kRGB565, 4, 4);
    SurfacePtr dst = Make(kXRGB8888, 4, 4);
    c.first(src.get());
    ASSERT_EQ(BlitSurface(src.get(), nullptr, dst.get(), nullptr), 0);
    // Proves that a plan exists before the second setter runs. Without this check the dropped
    // cases could pass on a map that was never filled.
    ASSERT_EQ(src->map->dst, dst.get());
    c.second(src.get());
    if (c.planKept) {
        EXPECT_EQ(src->map->dst, dst.get());
    } else {
        // Dropping resets all three fields together, so no later blit can match the old
        // destination or use its table.
        EXPECT_EQ(src->map->dst, nullptr);
        EXPECT_EQ(src->map->format_version, UINT32_MAX);
        EXPECT_EQ(src->map->table, nullptr);
    }
}

// A plan survives when the setter changes nothing that it depends on: the same key and flags
// again, removing a key that was not set, or moving alpha from 100 to 200, both of which blend. It
// goes when the key value, the RLE permission, the presence of key or alpha, or the step to opaque
// 255 changes. The names become part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, PlanCache,
                         ::testing::Values(PlanCase{"SameKeyTwice", KeyA, KeyA, true},
                                           PlanCase{"OtherKey", KeyA, KeyB, false},
                                           PlanCase{"KeyNowAllowsRle", KeyA, KeyARle, false},
                                           PlanCase{"KeyRemoved", KeyA, NoKey, false},
                                           PlanCase{"NoKeyRemovedAgain", Nothing, NoKey, true},
                                           PlanCase{"Alpha100To200", Alpha100, Alpha200, true},
                                           PlanCase{"Alpha100To255", Alpha100, Alpha255, false},
                                           PlanCase{"Alpha100Again", Alpha100, Alpha100, true},
                                           PlanCase{"AlphaAdded", Nothing, Alpha200, false},
                                           PlanCase{"AlphaRemoved", Alpha100, NoAlpha, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Surface, AlphaSetterValues) {
    SurfacePtr s = Make(kRGB565, 2, 2);
    // The request carries SURFACE_RLE, and the surface then shows the permission flag
    // SURFACE_RLE_OK.
    SetSurfaceAlpha(s.get(), SURFACE_ALPHA | SURFACE_RLE, 77);
    EXPECT_EQ(s->flags & (SURFACE_ALPHA | SURFACE_RLE_OK),
              uint32_t(SURFACE_ALPHA | SURFACE_RLE_OK));
    EXPECT_EQ(s->format->alpha, 77);
    SetSurfaceAlpha(s.get(), 0, 0);
    // Removing alpha keeps the RLE permission and restores an opaque 255.
    EXPECT_EQ(s->flags & (SURFACE_ALPHA | SURFACE_RLE_OK), uint32_t(SURFACE_RLE_OK));
    EXPECT_EQ(s->format->alpha, 255);
    SetSurfaceColorKey(s.get(), SURFACE_COLOR_KEY, 0x1234);
    EXPECT_EQ(s->format->color_key, 0x1234u);
    // Without the colour key flag the key argument is ignored and 0 is stored. Unlike removing
    // alpha, removing the key also takes the RLE permission away.
    SetSurfaceColorKey(s.get(), 0, 0x1234);
    EXPECT_EQ(s->flags & (SURFACE_COLOR_KEY | SURFACE_RLE_OK), 0u);
    EXPECT_EQ(s->format->color_key, 0u);
}

TEST(Surface, PaletteChangeOfTheDestinationReplans) {
    SurfacePtr src = Make(kXRGB8888, 2, 2);
    SurfacePtr dst = Make(kIndex8, 2, 2);
    // Written straight into the palette before the first blit, so the first plan already sees the
    // full 3-3-2 cube.
    Fill332Palette(dst->format->palette->colors);
    ASSERT_EQ(BlitSurface(src.get(), nullptr, dst.get(), nullptr), 0);
    EXPECT_EQ(src->map->row_slot->blitter, ConvertRGB888To332); // cube: no table
    // The destination pointer stays the same across the palette change, so this version number is
    // what shows that the source's plan is out of date.
    const uint32_t before = dst->format_version;
    // Entry 0 now repeats the cube colour of 0x92, so the map sends 0x92 to 0.
    PaletteEntry repeated{146, 146, 170, 0};
    SetLogicalColors(dst.get(), &repeated, 0, 1);
    EXPECT_NE(dst->format_version, before);
    // Red 0x80 >> 5 is 4, green is 4 and blue 0x80 >> 6 is 2, which packs to 4 << 5 | 4 << 2 | 2 =
    // 0x92.
    Put(src.get(), 0, 0, 0x808080); // 3-3-2 index 0x92
    ASSERT_EQ(BlitSurface(src.get(), nullptr, dst.get(), nullptr), 0);
    EXPECT_EQ(src->map->format_version, dst->format_version);
    EXPECT_EQ(src->map->row_slot->blitter, ConvertRGB888To332Mapped);
    ASSERT_NE(src->map->table, nullptr);
    // Entries 0 and 0x92 now hold the same colour, and the lower one wins.
    EXPECT_EQ(Get(dst.get(), 0, 0), 0u);
}

// The allocator may give the second surface the address of the first, and then a comparison of
// pointers alone would accept the old plan. Version numbers must therefore differ between
// surfaces, not only between changes of one surface.
TEST(Surface, NewSurfaceAtAFreedAddressIsNeverTakenForTheOldDestination) {
    SurfacePtr src = Make(kRGB565, 2, 2);
    Surface* first = CreateSurface(0, 2, 2, 16, 0, 0, 0, 0);
    ASSERT_EQ(BlitSurface(src.get(), nullptr, first, nullptr), 0);
    EXPECT_EQ(src->map->row_slot->blitter, BlitRowsCopy);
    // Has to be saved before the surface is freed.
    const uint32_t version = first->format_version;
    FreeSurface(first);
    // A 32-bit destination, for which the row copy planned for 16 bits would be wrong.
    SurfacePtr second = Make(kXRGB8888, 2, 2);
    EXPECT_NE(second->format_version, version);
}

// One blit between two 40 by 30 surfaces, with the rectangle it must report.
struct ClipCase {
    const char* name;
    SurfaceRect src; // {0,0,0,0} with useSrc false: the whole source
    bool useSrc;
    SurfaceRect dst; // only x and y are read
    SurfaceRect clip;
    SurfaceRect expectDst; // reported back
    // The source pixel that lands on the top left corner of expectDst.
    int expectSrcX, expectSrcY;
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class BlitClipping : public ::testing::TestWithParam<ClipCase> {};

// Source pixels hold their own coordinates, so every copied pixel tells where
// it came from.
TEST_P(BlitClipping, CopiesTheClippedRectangleOnly) {
    const ClipCase& c = GetParam();
    SurfacePtr src = Make(kXRGB8888, 40, 30);
    SurfacePtr dst = Make(kXRGB8888, 40, 30);
    // Bit 24 sets even pixel (0, 0) apart from the zeroed destination. Pixel x = 5, y = 2 holds
    // 0x1000205.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            Put(src.get(), x, y, 0x1000000u | uint32_t(y) << 8 | uint32_t(x));
    dst->clip_rect = c.clip;
    // Copies, because the blit writes the clipped rectangle back through its destination argument
    // and the case is const.
    SurfaceRect sr = c.src, dr = c.dst;
    ASSERT_EQ(BlitSurface(src.get(), c.useSrc ? &sr : nullptr, dst.get(), &dr), 0);
    EXPECT_EQ(dr.x, c.expectDst.x);
    EXPECT_EQ(dr.y, c.expectDst.y);
    EXPECT_EQ(dr.w, c.expectDst.w);
    EXPECT_EQ(dr.h, c.expectDst.h);
    // Visits the whole destination, so a write outside the reported rectangle fails too.
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside =
                dr.w > 0 && x >= dr.x && x < dr.x + dr.w && y >= dr.y && y < dr.y + dr.h;
            // In NegativeDestination, pixel (0, 0) must come from source (3, 2) and so hold
            // 0x1000203.
            const uint32_t expected = inside ? 0x1000000u | uint32_t(c.expectSrcY + y - dr.y) << 8 |
                                                   uint32_t(c.expectSrcX + x - dr.x)
                                             : 0u;
            ASSERT_EQ(Get(dst.get(), x, y), expected) << x << "," << y;
        }
    }
}

// Whatever is cut from the left or top of one rectangle moves the other by the same amount. In
// NegativeSourceY four rows lie above the source, so the height falls from 10 to 6 and the
// destination y moves from 1 to 5. In ClipLeftTop the clip cuts 3 columns and 4 rows, so copying
// starts at source (3, 4). In ClipRightBottom the clip ends at x = 20 and y = 19, which leaves 5
// by 4 pixels. A blit wholly outside the clip still returns 0 and reports an empty size.
INSTANTIATE_TEST_SUITE_P(
    Table, BlitClipping,
    ::testing::Values(
        ClipCase{"NegativeSourceX",
                 {-5, 0, 20, 10},
                 true,
                 {0, 0, 0, 0},
                 {0, 0, 40, 30},
                 {5, 0, 15, 10},
                 0,
                 0},
        ClipCase{"NegativeSourceY",
                 {3, -4, 5, 10},
                 true,
                 {1, 1, 0, 0},
                 {0, 0, 40, 30},
                 {1, 5, 5, 6},
                 3,
                 0},
        ClipCase{"SourcePastItsEdge",
                 {30, 25, 20, 20},
                 true,
                 {0, 0, 0, 0},
                 {0, 0, 40, 30},
                 {0, 0, 10, 5},
                 30,
                 25},
        ClipCase{"NegativeDestination",
                 {0, 0, 10, 10},
                 true,
                 {-3, -2, 0, 0},
                 {0, 0, 40, 30},
                 {0, 0, 7, 8},
                 3,
                 2},
        ClipCase{
            "ClipLeftTop", {0, 0, 10, 10}, true, {2, 2, 0, 0}, {5, 6, 20, 20}, {5, 6, 7, 6}, 3, 4},
        ClipCase{"ClipRightBottom",
                 {0, 0, 10, 10},
                 true,
                 {15, 15, 0, 0},
                 {5, 6, 15, 13},
                 {15, 15, 5, 4},
                 0,
                 0},
        ClipCase{"WholeSource",
                 {0, 0, 0, 0},
                 false,
                 {35, 28, 0, 0},
                 {0, 0, 40, 30},
                 {35, 28, 5, 2},
                 0,
                 0},
        ClipCase{"OutsideTheClip",
                 {0, 0, 10, 10},
                 true,
                 {30, 0, 0, 0},
                 {0, 0, 20, 30},
                 {30, 0, 0, 0},
                 0,
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Either surface may be null; the result is -1 in both cases.
TEST(Surface, BlitRefusesNullSurfaces) {
    SurfacePtr s = Make(kXRGB8888, 2, 2);
    EXPECT_EQ(BlitSurface(nullptr, nullptr, s.get(), nullptr), -1);
    EXPECT_EQ(BlitSurface(s.get(), nullptr, nullptr, nullptr), -1);
}

TEST(Surface, IntersectionMayOverwriteItsSecondArgument) {
    SurfaceRect a{0, 0, 10, 10}, b{5, -5, 10, 10};
    // b is both input and output, so its old values must be used up before they are overwritten.
    // Vertically it spans -5 to 5, which leaves 0 to 5 and a height of 5; storing y = 0 first and
    // then adding the old height would give 10.
    EXPECT_EQ(IntersectBlitRects(&a, &b, &b), 1);
    EXPECT_EQ(b.x, 5);
    EXPECT_EQ(b.y, 0);
    EXPECT_EQ(b.w, 5);
    EXPECT_EQ(b.h, 5);
    // Starts at x = 20, past the right edge of a at 10, so there is no overlap.
    SurfaceRect c{20, 0, 5, 5};
    SurfaceRect out;
    EXPECT_EQ(IntersectBlitRects(&a, &c, &out), 0);
    EXPECT_EQ(out.w, 0);
}

// A surface blitted onto itself: rows and columns overlap in every direction.
TEST(Surface, OverlappingSelfBlitsMoveCorrectly) {
    struct Case {
        SurfaceRect from;
        int toX, toY;
    } cases[] = {{{2, 2, 10, 8}, 4, 5}, {{4, 5, 10, 8}, 2, 2}, {{2, 3, 10, 8}, 5, 3},
                 {{5, 3, 10, 8}, 2, 3}, {{0, 4, 16, 8}, 0, 0}, {{0, 0, 16, 8}, 0, 4}};
    for (const Case& c : cases) {
        SurfacePtr s = Make(kRGB565, 16, 16);
        // Each pixel holds its own index, 0 to 255, so all values differ and a misplaced pixel is
        // recognised.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                Put(s.get(), x, y, uint32_t(y * 16 + x));
        // Taken before the blit, since the overlap overwrites part of the source area.
        std::vector<uint32_t> before;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                before.push_back(Get(s.get(), x, y));
        SurfaceRect from = c.from, to{c.toX, c.toY, 0, 0};
        ASSERT_EQ(BlitSurface(s.get(), &from, s.get(), &to), 0);
        // Source and destination are the same surface, so the plan must use the row mover that
        // allows for overlap, not the plain copy.
        EXPECT_EQ(s->map->row_slot->blitter, BlitRowsMove);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const bool inside =
                    x >= c.toX && x < c.toX + c.from.w && y >= c.toY && y < c.toY + c.from.h;
                // In the first case, (2, 2) moves to (4, 5), so pixel (4, 5) must hold before[2 *
                // 16 + 2] = 34. Pixels outside the target keep their old value.
                const uint32_t expected =
                    inside ? before[(c.from.y + y - c.toY) * 16 + c.from.x + x - c.toX]
                           : before[y * 16 + x];
                ASSERT_EQ(Get(s.get(), x, y), expected) << x << "," << y;
            }
        }
    }
}

// An alpha of 255 on a source without an alpha mask leaves every pixel opaque, so the flag must
// not cost a blending blitter.
TEST(Surface, OpaqueAlphaWithoutMaskIsAPlainCopy) {
    SurfacePtr src = Make(kXRGB8888, 3, 3);
    SurfacePtr dst = Make(kXRGB8888, 3, 3);
    SetSurfaceAlpha(src.get(), SURFACE_ALPHA, 255);
    ASSERT_EQ(BlitSurface(src.get(), nullptr, dst.get(), nullptr), 0);
    EXPECT_EQ(src->map->row_slot->blitter, BlitRowsCopy);
    EXPECT_EQ(src->map->sw_blit, GenericSurfaceBlit);
}

TEST(Surface, NoBlitterMeansFailureAndAnInvalidPlan) {
    SurfacePtr src = Make(kXRGB8888, 3, 3);
    SurfacePtr four = Make(kIndex4, 3, 3);
    EXPECT_EQ(BlitSurface(src.get(), nullptr, four.get(), nullptr), -1);
    // The failed plan must not name a destination, or the next blit to it would take the plan for
    // a finished one.
    EXPECT_EQ(src->map->dst, nullptr);
    // The pair has to fail with a colour key too, as the key leads to a different choice of
    // blitter.
    SetSurfaceColorKey(src.get(), SURFACE_COLOR_KEY, 0);
    EXPECT_EQ(BlitSurface(src.get(), nullptr, four.get(), nullptr), -1);

    // Identical 1-bit formats are not copied as if a pixel were a byte.
    SurfacePtr bits1(CreateSurface(0, 64, 4, 1, 0, 0, 0, 0));
    SurfacePtr bits1b(CreateSurface(0, 64, 4, 1, 0, 0, 0, 0));
    // The result is left open; only the chosen row blitter matters. At 1 bit, 64 pixels fill just
    // 8 bytes, so a copy of one byte per pixel would run past the row.
    BlitSurface(bits1.get(), nullptr, bits1b.get(), nullptr);
    EXPECT_NE(bits1->map->row_slot->blitter, BlitRowsCopy);

    // Creation accepts this depth; it is the blit that has to refuse it.
    SurfacePtr five(CreateSurface(0, 3, 3, 40, 0, 0, 0, 0)); // 5 bytes per pixel
    ASSERT_TRUE(five);
    SurfacePtr dst = Make(kXRGB8888, 3, 3);
    EXPECT_EQ(BlitSurface(five.get(), nullptr, dst.get(), nullptr), -1);
}

} // namespace
