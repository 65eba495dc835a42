// Blit selection and the copy and conversion blitters: which row blitter each
// pair of formats gets, pixel tables through every blitter, and the fast
// paths checked against the general loops or the reference arithmetic.
#include <gtest/gtest.h>

#include <ostream>

#include <random>
#include <vector>

#include "engine_test_util.h"
#include "gui/engine/blitters.h"

namespace {

using namespace engine_test;

// Tests the blitters at two levels. The BlitChoice and BlitPixels tables go through BlitSurface
// with real surfaces, then read the chosen row blitter or the resulting pixels. The FastPaths
// tests skip that selection: RunRow or the test itself fills a BlitJob and calls a row blitter
// directly, so two blitters can be given identical input. In the surface tests the palette, alpha
// flag and key must be set before the blit, because the choice of blitter depends on them.
constexpr uint32_t kNoKey = 0xDEADBEEF; // marks "no colour key" in the tables

// Has to run before the blit: with the cube in place an 8-bit destination gets ConvertRGB888To332,
// with other colours the mapped variant. The only paletted destination in these tables is kIndex8,
// whose 256 entries match the size of the cube.
void PrepareDestination(Surface* dst) {
    if (dst->format->palette) Fill332Palette(dst->format->palette->colors);
}

// A source with an alpha channel blends unless its alpha flag is cleared; these
// tables cover conversions, which carry the channel instead.
void CarryAlphaInsteadOfBlending(Surface* src) {
    // Flags of 0 leave out SURFACE_ALPHA, which is what turns blending off; the alpha value beside
    // it is then of no interest.
    SetSurfaceAlpha(src, 0, 0);
}

// The name doubles as the gtest parameter name, so it must be unique within its table and use only
// letters, digits and underscores. The key is a raw pixel value in the source format, such as
// 0xF81F for a 565 source.
struct ChoiceCase {
    const char* name;
    Fmt src, dst;
    uint32_t key;
    RowBlitter expected;
};

// gtest finds this overload through the argument's namespace, so it must stay in the same
// namespace as ChoiceCase; without it a failure would print the struct's raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class BlitChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Pixel contents don't matter here. The blit is made so that the source's map gets filled in, and
// the map is then compared by function pointer, which tells apart blitters that would give equal
// output.
TEST_P(BlitChoice, PicksTheRowBlitter) {
    const ChoiceCase& c = GetParam();
    SurfacePtr src = Make(c.src, 4, 4);
    SurfacePtr dst = Make(c.dst, 4, 4);
    PrepareDestination(dst.get());
    CarryAlphaInsteadOfBlending(src.get());
    if (c.key != kNoKey) SetSurfaceColorKey(src.get(), SURFACE_COLOR_KEY, c.key);
    ASSERT_EQ(BlitSurface(src.get(), nullptr, dst.get(), nullptr), 0);
    EXPECT_EQ(src->map->row_slot->blitter, c.expected);
    EXPECT_EQ(src->map->sw_blit, GenericSurfaceBlit);
}

// Small format differences decide the row. XrgbTo555 gets the fast converter, but XrgbTo1555 falls
// back to ConvertNToN because the alpha bit must be set. R565ToArgb can still use the lookup
// tables, since they fill the fourth byte with 255. ArgbToXrgb needs no alpha, while ArgbToAbgr
// must carry it and gets the CopyAlpha loop. A key replaces the fast converters with keyed loops;
// between equal 16-bit formats that is Copy16Keyed, between equal 32-bit ones ConvertNToNKeyed.
INSTANTIATE_TEST_SUITE_P(
    Table, BlitChoice,
    ::testing::Values(
        ChoiceCase{"Same565", kRGB565, kRGB565, kNoKey, BlitRowsCopy},
        ChoiceCase{"SameArgb", kARGB8888, kARGB8888, kNoKey, BlitRowsCopy},
        ChoiceCase{"R565ToXrgb", kRGB565, kXRGB8888, kNoKey, ConvertRGB565ToARGB},
        ChoiceCase{"R565ToXbgr", kRGB565, kXBGR8888, kNoKey, ConvertRGB565ToABGR},
        ChoiceCase{"R565ToRgbx", kRGB565, kRGBX8888, kNoKey, ConvertRGB565ToRGBA},
        ChoiceCase{"R565ToBgrx", kRGB565, kBGRX8888, kNoKey, ConvertRGB565ToBGRA},
        ChoiceCase{"R565ToArgbSetsAlpha", kRGB565, kARGB8888, kNoKey, ConvertRGB565ToARGB},
        ChoiceCase{"R565To555", kRGB565, kRGB555, kNoKey, ConvertNToN},
        ChoiceCase{"R565To24", kRGB565, kRGB888, kNoKey, ConvertNToN},
        ChoiceCase{"Argb4444ToXrgb", kARGB4444, kXRGB8888, kNoKey, ConvertNToN},
        ChoiceCase{"XrgbTo565", kXRGB8888, kRGB565, kNoKey, ConvertRGB888To565},
        ChoiceCase{"XrgbTo555", kXRGB8888, kRGB555, kNoKey, ConvertRGB888To555},
        ChoiceCase{"ArgbTo565", kARGB8888, kRGB565, kNoKey, ConvertRGB888To565},
        ChoiceCase{"XrgbTo1555NeedsAlpha", kXRGB8888, kARGB1555, kNoKey, ConvertNToN},
        ChoiceCase{"XrgbToArgb", kXRGB8888, kARGB8888, kNoKey, ConvertNToN},
        ChoiceCase{"ArgbToXrgb", kARGB8888, kXRGB8888, kNoKey, ConvertNToN},
        ChoiceCase{"ArgbToAbgr", kARGB8888, kABGR8888, kNoKey, ConvertNToNCopyAlpha},
        ChoiceCase{"XrgbTo24", kXRGB8888, kRGB888, kNoKey, ConvertNToN},
        ChoiceCase{"R24ToXrgb", kRGB888, kXRGB8888, kNoKey, ConvertNToN},
        ChoiceCase{"XrgbToCube", kXRGB8888, kIndex8, kNoKey, ConvertRGB888To332},
        ChoiceCase{"R565ToCube", kRGB565, kIndex8, kNoKey, ConvertNTo332},
        ChoiceCase{"Keyed565", kRGB565, kRGB565, 0xF81F, Copy16Keyed},
        ChoiceCase{"Keyed565ToXrgb", kRGB565, kXRGB8888, 0xF81F, ConvertNToNKeyed},
        ChoiceCase{"KeyedXrgb", kXRGB8888, kXRGB8888, 0xFF00FF, ConvertNToNKeyed},
        ChoiceCase{"KeyedXrgbTo565", kXRGB8888, kRGB565, 0xFF00FF, ConvertNToNKeyed},
        ChoiceCase{"KeyedXrgbToCube", kXRGB8888, kIndex8, 0xFF00FF, ConvertNTo332Keyed},
        ChoiceCase{"KeyedArgbToAbgr", kARGB8888, kABGR8888, 0xFF00FF, ConvertNToNKeyedCopyAlpha}),
    [](const auto& info) { return std::string(info.param.name); });

// The 3-3-2 byte can't serve as the index when the palette isn't the cube, so it has to be
// translated through a table. 0xFF8040 reduces to 0xF1 (red 7, green 4, blue 1) and must end up as
// entry 1, whose colour it is; black must end up as entry 0.
TEST(BlitChoice, NonCubePaletteGetsTheMappedConversion) {
    SurfacePtr src = Make(kXRGB8888, 2, 1);
    SurfacePtr dst = Make(kIndex8, 2, 1);
    PaletteEntry* p = dst->format->palette->colors;
    p[0] = PaletteEntry{0, 0, 0, 0};
    p[1] = PaletteEntry{255, 128, 64, 0};
    // Filling the rest with blue keeps the palette unlike the cube and leaves entries 0 and 1 as
    // the closest matches for the two test colours.
    for (int i = 2; i < 256; ++i)
        p[i] = PaletteEntry{0, 0, 255, 0};
    // The pixels are in the opposite order to their palette entries, so writing the column number
    // as the index would fail.
    Put(src.get(), 0, 0, 0xFF8040);
    Put(src.get(), 1, 0, 0x000000);
    ASSERT_EQ(BlitSurface(src.get(), nullptr, dst.get(), nullptr), 0);
    EXPECT_EQ(src->map->row_slot->blitter, ConvertRGB888To332Mapped);
    EXPECT_EQ(Get(dst.get(), 0, 0), 1u);
    EXPECT_EQ(Get(dst.get(), 1, 0), 0u);
}

// Pixels are raw values, srcPixel and key in the source format, the other two in the destination
// format. Equal dstBefore and dstAfter mean that the keyed pixel must be skipped.
struct PixelCase {
    const char* name;
    Fmt src, dst;
    uint32_t key;
    uint32_t srcPixel, dstBefore, dstAfter;
};

void PrintTo(const PixelCase& c, std::ostream* os) {
    *os << c.name;
}

class BlitPixels : public ::testing::TestWithParam<PixelCase> {};

// A 5 x 3 block from inside an 8 x 6 source onto an offset place of a 9 x 7
// destination: the converted value lands in the block and nowhere else, which
// also checks every blitter's row skips.
TEST_P(BlitPixels, ConvertsInsideTheRectangleOnly) {
    const PixelCase& c = GetParam();
    SurfacePtr src = Make(c.src, 8, 6);
    SurfacePtr dst = Make(c.dst, 9, 7);
    PrepareDestination(dst.get());
    // Limits the complement below to the bytes a pixel occupies, for example 0xFFFF for 565. Depth
    // 32 is handled apart because shifting a 32-bit value by 32 is undefined.
    const uint32_t srcMask =
        c.src.depth >= 32 ? ~0u : (1u << (8 * src->format->bytes_per_pixel)) - 1;
    // The border holds the complement of the tested pixel, 0x07FF around 0xF800, so a blitter that
    // starts at the wrong place or loses its row step reads a different value.
    FillAll(src.get(), ~c.srcPixel & srcMask);
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 6; ++x)
            Put(src.get(), x, y, c.srcPixel);
    FillAll(dst.get(), c.dstBefore);
    CarryAlphaInsteadOfBlending(src.get());
    if (c.key != kNoKey) SetSurfaceColorKey(src.get(), SURFACE_COLOR_KEY, c.key);
    // Only the position in the second rectangle counts; the size comes from the first. The block
    // therefore covers columns 3 to 7 and rows 2 to 4 of the destination.
    SurfaceRect from{1, 1, 5, 3}, to{3, 2, 0, 0};
    ASSERT_EQ(BlitSurface(src.get(), &from, dst.get(), &to), 0);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) {
            const bool inside = x >= 3 && x < 8 && y >= 2 && y < 5;
            ASSERT_EQ(Get(dst.get(), x, y), inside ? c.dstAfter : c.dstBefore) << x << "," << y;
        }
    }
}

// Narrowing drops low bits: 0xFF8040 to 565 gives red 31, green 32, blue 8, so 0xFC08. General
// widening only shifts colours back, so 565 white becomes 0xF8FCF8, yet alpha is scaled to the
// full 255. R24ToXrgb starts from 0xAAAAAAAA to show that the unused byte is written as 0. Among
// the keyed loops, plain ConvertNToNKeyed compares the whole pixel, so 0x00FF00FF doesn't match
// key 0xFFFF00FF and is converted; the 16-bit copy, CopyAlpha and 3-3-2 loops leave alpha out of
// the comparison and skip it.
INSTANTIATE_TEST_SUITE_P(
    Table, BlitPixels,
    ::testing::Values(
        // 565 through the lookup tables: channels reach 255, green 63 gives 254.
        PixelCase{"R565RedToXrgb", kRGB565, kXRGB8888, kNoKey, 0xF800, 0, 0xFFFF0000},
        PixelCase{"R565GreenToXrgb", kRGB565, kXRGB8888, kNoKey, 0x07E0, 0, 0xFF00FE00},
        PixelCase{"R565WhiteToXrgb", kRGB565, kXRGB8888, kNoKey, 0xFFFF, 0, 0xFFFFFEFF},
        PixelCase{"R565LowToXrgb", kRGB565, kXRGB8888, kNoKey, 0x0821, 0, 0xFF080408},
        PixelCase{"R565RedToXbgr", kRGB565, kXBGR8888, kNoKey, 0xF800, 0, 0xFF0000FF},
        PixelCase{"R565WhiteToXbgr", kRGB565, kXBGR8888, kNoKey, 0xFFFF, 0, 0xFFFFFEFF},
        PixelCase{"R565RedToRgbx", kRGB565, kRGBX8888, kNoKey, 0xF800, 0, 0xFF0000FF},
        PixelCase{"R565GreenToRgbx", kRGB565, kRGBX8888, kNoKey, 0x07E0, 0, 0x00FE00FF},
        PixelCase{"R565RedToBgrx", kRGB565, kBGRX8888, kNoKey, 0xF800, 0, 0x0000FFFF},
        PixelCase{"R565BlueToBgrx", kRGB565, kBGRX8888, kNoKey, 0x001F, 0, 0xFF0000FF},
        PixelCase{"R565RedToArgb", kRGB565, kARGB8888, kNoKey, 0xF800, 0, 0xFFFF0000},
        // 888 to 16 bits by the fixed formulas.
        PixelCase{"XrgbTo565", kXRGB8888, kRGB565, kNoKey, 0x00FF8040, 0, 0xFC08},
        PixelCase{"XrgbTo555", kXRGB8888, kRGB555, kNoKey, 0x00FF8040, 0, 0x7E08},
        PixelCase{"ArgbTo565IgnoresAlpha", kARGB8888, kRGB565, kNoKey, 0x12FF8040, 0, 0xFC08},
        // 3-3-2 bytes of 8-bit cube destinations.
        PixelCase{"XrgbToCube", kXRGB8888, kIndex8, kNoKey, 0x00FF8040, 0, 0xF1},
        PixelCase{"R565ToCube", kRGB565, kIndex8, kNoKey, 0xFC08, 0, 0xF1},
        // General conversions: no bit replication, alpha set or copied.
        PixelCase{"R565To555", kRGB565, kRGB555, kNoKey, 0xFC08, 0, 0x7E08},
        PixelCase{"R565To24", kRGB565, kRGB888, kNoKey, 0xFC08, 0, 0xF88040},
        PixelCase{"R565WhiteTo24", kRGB565, kRGB888, kNoKey, 0xFFFF, 0, 0xF8FCF8},
        PixelCase{"R24ToXrgb", kRGB888, kXRGB8888, kNoKey, 0x123456, 0xAAAAAAAA, 0x123456},
        PixelCase{"Argb4444ToXrgb", kARGB4444, kXRGB8888, kNoKey, 0x8F81, 0, 0x00F08010},
        PixelCase{"XrgbToArgbSetsAlpha", kXRGB8888, kARGB8888, kNoKey, 0x010203, 0, 0xFF010203},
        PixelCase{"XrgbTo1555SetsAlpha", kXRGB8888, kARGB1555, kNoKey, 0x00FF8040, 0, 0xFE08},
        PixelCase{"ArgbToAbgrCopiesAlpha", kARGB8888, kABGR8888, kNoKey, 0x80112233, 0, 0x80332211},
        PixelCase{"ArgbToFourBitAlpha", kARGB8888, kBGRA4, kNoKey, 0x80112233, 0, 0x33221180},
        PixelCase{"Alpha4BitsWidenTo255", kARGB4444, kARGB8888, kNoKey, 0xF000, 0, 0xFF000000},
        PixelCase{"Alpha1BitWidensTo255", kARGB1555, kARGB8888, kNoKey, 0x8000, 0, 0xFF000000},
        PixelCase{"Alpha1BitZero", kARGB1555, kARGB8888, kNoKey, 0x7FFF, 0, 0x00F8F8F8},
        // Colour keys: a keyed pixel leaves the destination as it was.
        PixelCase{"Copy16KeySkips", kRGB565, kRGB565, 0xF81F, 0xF81F, 0x1111, 0x1111},
        PixelCase{"Copy16KeyCopies", kRGB565, kRGB565, 0xF81F, 0x1234, 0x1111, 0x1234},
        PixelCase{"Copy16KeyIgnoresAlpha", kARGB1555, kARGB1555, 0x7C1F, 0xFC1F, 0x1111, 0x1111},
        PixelCase{"KeyedWholePixelSkips", kXRGB8888, kRGB565, 0xFF00FF, 0xFF00FF, 0x1111, 0x1111},
        PixelCase{"KeyedWholePixelConverts", kXRGB8888, kRGB565, 0xFF00FF, 0xFF8040, 0x1111,
                  0xFC08},
        PixelCase{"KeyedWholePixelSeesAlpha", kARGB8888, kRGB565, 0xFFFF00FF, 0x00FF00FF, 0x1111,
                  0xF81F},
        PixelCase{"KeyedCopyAlphaIgnoresAlpha", kARGB8888, kABGR8888, 0xFFFF00FF, 0x00FF00FF,
                  0x11111111, 0x11111111},
        PixelCase{"KeyedCopyAlphaConverts", kARGB8888, kABGR8888, 0xFFFF00FF, 0x80112233,
                  0x11111111, 0x80332211},
        PixelCase{"Keyed332IgnoresAlpha", kARGB8888, kIndex8, 0xFFFF00FF, 0x00FF00FF, 0x11, 0x11},
        PixelCase{"Keyed332Converts", kARGB8888, kIndex8, 0xFFFF00FF, 0xFFFF8040, 0x11, 0xF1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Fast paths against their references over many inputs.

struct FormatDeleter {
    void operator()(PixelFormat* f) const { FreePixelFormat(f); }
};
using FormatPtr = std::unique_ptr<PixelFormat, FormatDeleter>;

// Gives a format without a surface, which is enough for calling a row blitter directly.
FormatPtr Alloc(const Fmt& f) {
    return FormatPtr(AllocPixelFormat(f.depth, f.r, f.g, f.b, f.a));
}

// Runs one blitter over a single row and returns the bytes it wrote. src must hold at least pixels
// times the source pixel size. Without a table the 3-3-2 blitters store the cube byte itself; with
// one they store the entry it selects.
std::vector<uint8_t> RunRow(RowBlitter blitter, const std::vector<uint8_t>& src, int pixels,
                            PixelFormat* sf, PixelFormat* df, uint8_t* table = nullptr) {
    std::vector<uint8_t> dst(size_t(pixels) * df->bytes_per_pixel, 0);
    // Value initialisation zeroes the fields not set below, including both row skips.
    BlitJob job{};
    // The job wants a mutable pointer, but callers pass the same vector to both sides of a
    // comparison, so a blitter under test must not write to its source.
    job.src_pixels = const_cast<uint8_t*>(src.data());
    job.src_width = job.dst_width = pixels;
    job.src_height = job.dst_height = 1;
    job.dst_pixels = dst.data();
    job.src_format = sf;
    job.dst_format = df;
    job.table = table;
    blitter(&job);
    return dst;
}

// The standard fixes the output of mt19937 for a given seed, so a failing input comes back on
// every run and platform.
std::vector<uint8_t> RandomPixels(int count, int bytes, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(size_t(count) * bytes);
    for (uint8_t& b : v)
        b = static_cast<uint8_t>(rng());
    return v;
}

// The fourth byte of each source pixel is random too, so a fast path that lets the unused byte
// leak into its result differs from the general loop.
TEST(FastPaths, Match888ConversionsOfTheGeneralLoops) {
    constexpr int kCount = 1 << 20;
    const std::vector<uint8_t> src = RandomPixels(kCount, 4, 1234);
    FormatPtr sf = Alloc(kXRGB8888), d565 = Alloc(kRGB565), d555 = Alloc(kRGB555),
              d8 = Alloc(kIndex8);
    EXPECT_EQ(RunRow(ConvertRGB888To565, src, kCount, sf.get(), d565.get()),
              RunRow(ConvertNToN, src, kCount, sf.get(), d565.get()));
    EXPECT_EQ(RunRow(ConvertRGB888To555, src, kCount, sf.get(), d555.get()),
              RunRow(ConvertNToN, src, kCount, sf.get(), d555.get()));
    EXPECT_EQ(RunRow(ConvertRGB888To332, src, kCount, sf.get(), d8.get()),
              RunRow(ConvertNTo332, src, kCount, sf.get(), d8.get()));
    // A reversed table changes every index, 0xF1 to 0x0E for instance, and maps no two to the same
    // value, so both an ignored table and a wrong index show up.
    std::vector<uint8_t> table(256);
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<uint8_t>(255 - i);
    EXPECT_EQ(RunRow(ConvertRGB888To332Mapped, src, kCount, sf.get(), d8.get(), table.data()),
              RunRow(ConvertNTo332, src, kCount, sf.get(), d8.get(), table.data()));
}

// Every 565 value through the four table orders, against floor(v * 255 / max)
// with the green split over the two bytes as the tables build it.
TEST(FastPaths, R565TablesMatchTheReferenceForEveryPixel) {
    struct Order {
        RowBlitter blitter;
        Fmt dst;
    } orders[] = {{ConvertRGB565ToARGB, kXRGB8888},
                  {ConvertRGB565ToABGR, kXBGR8888},
                  {ConvertRGB565ToRGBA, kRGBX8888},
                  {ConvertRGB565ToBGRA, kBGRX8888}};
    // Pixel v is stored at bytes 2v and 2v + 1, low byte first, so the position in the output also
    // identifies the input value.
    std::vector<uint8_t> src(65536 * 2);
    for (uint32_t v = 0; v < 65536; ++v) {
        src[2 * v] = static_cast<uint8_t>(v);
        src[2 * v + 1] = static_cast<uint8_t>(v >> 8);
    }
    FormatPtr sf = Alloc(kRGB565);
    for (const Order& o : orders) {
        FormatPtr df = Alloc(o.dst);
        const std::vector<uint8_t> out = RunRow(o.blitter, src, 65536, sf.get(), df.get());
        // The bits no colour mask covers, 0xFF000000 for xrgb8888 and 0xFF for rgbx8888. The
        // tables are expected to set them all, although these formats have no alpha mask.
        const uint32_t fourth = ~(df->r_mask | df->g_mask | df->b_mask);
        for (uint32_t v = 0; v < 65536; ++v) {
            const uint32_t lo = v & 0xFF, hi = v >> 8;
            const uint32_t r = (hi >> 3) * 255 / 31;
            // Each half is rounded down by itself, so full green gives 28 + 226 = 254, where a
            // single division would give 255.
            const uint32_t g = (lo >> 5) * 255 / 63 + ((hi & 7) << 3) * 255 / 63;
            const uint32_t b = (lo & 0x1F) * 255 / 31;
            const uint32_t expected =
                r << df->r_shift | g << df->g_shift | b << df->b_shift | fourth;
            uint32_t got;
            // Copying avoids reading a byte buffer through a pointer of another type.
            memcpy(&got, &out[4 * v], 4);
            ASSERT_EQ(got, expected) << o.dst.name << " pixel " << v;
        }
    }
}

TEST(FastPaths, RowsCopyHonoursSkips) {
    // Two rows of 2 pixels out of 4-pixel rows into 3-pixel rows.
    std::vector<uint8_t> src(4 * 2 * 2), dst(3 * 2 * 2, 0xEE);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = static_cast<uint8_t>(i);
    FormatPtr f = Alloc(kRGB565);
    BlitJob job{};
    // Starts at the second pixel of the first source row.
    job.src_pixels = src.data() + 2;
    job.src_width = job.dst_width = 2;
    job.src_height = job.dst_height = 2;
    // Skips are in bytes and run from the end of the copied pixels to the next row's start: 8-byte
    // source rows less 4 copied leave 4, and 6-byte destination rows less 4 leave 2.
    job.src_skip = 4;
    job.dst_pixels = dst.data();
    job.dst_skip = 2;
    job.src_format = job.dst_format = f.get();
    BlitRowsCopy(&job);
    // The second row is read from byte 2 + 4 + 4 = 10. The 0xEE pairs are the third pixel of each
    // destination row, which must stay untouched.
    EXPECT_EQ(dst, (std::vector<uint8_t>{2, 3, 4, 5, 0xEE, 0xEE, 10, 11, 12, 13, 0xEE, 0xEE}));
}

} // namespace
