// Run-length encoded surfaces: the colour-key and alpha runs byte for byte,
// blits of encoded sources against the unencoded software path over random
// rectangles, the blends of keyed runs, decoding, and when surfaces are
// encoded and decoded around plans and blits.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <vector>

#include "engine_test_util.h"
#include "gui/engine/blitters.h"
#include "gui/engine/rle.h"

namespace {

using namespace engine_test;

using Bytes = std::vector<uint8_t>;

// Copies the first n bytes of the encoding. Nothing here knows how long the runs are, so n must
// not exceed what the encoder stored. A surface without runs gives an empty vector, so the
// comparison fails instead of reading through null.
Bytes RunBytes(const Surface* s, size_t n) {
    const auto* runs = static_cast<const uint8_t*>(s->map->row_slot->aux);
    return runs ? Bytes(runs, runs + n) : Bytes{};
}

// Takes the pixels row by row from the top left. The vector must hold at least width times height
// values, as its size is not checked.
void PutAll(Surface* s, const std::vector<uint32_t>& pixels) {
    for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; ++x)
            Put(s, x, y, pixels[size_t(y) * s->width + x]);
}

// Returns the pixels in the order PutAll takes them, so the two can be compared directly. The
// surface must hold pixels, so encoded ones are decoded or blitted elsewhere first.
std::vector<uint32_t> GetAll(const Surface* s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; ++x)
            out.push_back(Get(s, x, y));
    return out;
}

// ---- Colour-key runs byte for byte.

struct KeyedCase {
    const char* name;
    Fmt format;
    int width, height;
    uint32_t key;
    std::vector<uint32_t> pixels;
    // Pairs of skip and count, each followed by count pixels, until the row's width is used up; a
    // 0, 0 pair at the start of a row ends the stream. In Index8TwoRows, 2, 2, 5, 6 fills the
    // first row of 4, then 0, 1, 7 and 3, 0 fill the second, and 0, 0 closes.
    Bytes runs;
};

void PrintTo(const KeyedCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyedRuns : public ::testing::TestWithParam<KeyedCase> {};

TEST_P(KeyedRuns, EncodeByteForByte) {
    const KeyedCase& c = GetParam();
    SurfacePtr s = Make(c.format, c.width, c.height);
    PutAll(s.get(), c.pixels);
    // SURFACE_RLE_OK only permits runs. The surface keeps its pixels until SetSurfaceRLE encodes
    // it, which SURFACE_RLE then shows.
    SetSurfaceColorKey(s.get(), SURFACE_COLOR_KEY | SURFACE_RLE_OK, c.key);
    ASSERT_EQ(SetSurfaceRLE(s.get()), 0);
    EXPECT_TRUE(s->flags & SURFACE_RLE);
    EXPECT_EQ(s->pixels, nullptr); // the runs replace the pixels
    EXPECT_EQ(RunBytes(s.get(), c.runs.size()), c.runs);
}

// K32 is the colour of K24 with the top byte set. The Argb32 row mixes pixels with top byte 0 and
// 0xFF to show that both count as transparent.
constexpr uint32_t K8 = 9, K16 = 0xF81F, K24 = 0xFF00FF, K32 = 0xFFFF00FF;

INSTANTIATE_TEST_SUITE_P(
    Table, KeyedRuns,
    ::testing::Values(
        KeyedCase{"Index8TwoRows",
                  kIndex8,
                  4,
                  2,
                  K8,
                  {K8, K8, 5, 6, 7, K8, K8, K8},
                  {2, 2, 5, 6, 0, 1, 7, 3, 0, 0, 0}},
        KeyedCase{"Index8Transparent", kIndex8, 3, 2, K8, {K8, K8, K8, K8, K8, K8}, {0, 0}},
        // A wholly transparent row in the middle is kept as a skip; those at
        // the bottom are not stored.
        KeyedCase{"Rgb565",
                  kRGB565,
                  3,
                  4,
                  K16,
                  {K16, 0x1234, K16, K16, K16, K16, 0xABCD, 0x0001, K16, K16, K16, K16},
                  {1, 1, 0x34, 0x12, 1, 0, 3, 0, 0, 2, 0xCD, 0xAB, 0x01, 0x00, 1, 0, 0, 0}},
        KeyedCase{
            "Rgb24", kRGB888, 2, 1, K24, {0x112233, K24}, {0, 1, 0x33, 0x22, 0x11, 1, 0, 0, 0}},
        // 4-byte pixels: 16-bit counts; the key test ignores the alpha bits.
        KeyedCase{"Argb32",
                  kARGB8888,
                  3,
                  1,
                  K32,
                  {0x00FF00FF, 0x80123456, K32},
                  {1, 0, 1, 0, 0x56, 0x34, 0x12, 0x80, 1, 0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A count is one byte here, so the 600 key pixels before the single drawn one become skips of 255,
// 255 and 90. The first two records carry a count of 0, and only the third is followed by a pixel.
TEST(KeyedRunsLimits, LongSkipsSplitIntoRecordsOf255) {
    SurfacePtr s = Make(kIndex8, 601, 1);
    FillAll(s.get(), K8);
    Put(s.get(), 600, 0, 4);
    SetSurfaceColorKey(s.get(), SURFACE_COLOR_KEY | SURFACE_RLE_OK, K8);
    ASSERT_EQ(SetSurfaceRLE(s.get()), 0);
    EXPECT_EQ(RunBytes(s.get(), 9), (Bytes{255, 0, 255, 0, 90, 1, 4, 0, 0}));
}

TEST(KeyedRunsLimits, LongRunsOf32BitPixelsSplitAt65535) {
    constexpr int kWidth = 70000;
    SurfacePtr s = Make(kXRGB8888, kWidth, 1);
    for (int x = 0; x < kWidth; ++x)
        Put(s.get(), x, 0, uint32_t(x));
    // Pixel 0 has the value 0 and differs from this key in the top byte alone. The first record
    // starts with skip 0, so that byte does count when the format has no alpha bits, and the whole
    // row is one run of drawn pixels.
    SetSurfaceColorKey(s.get(), SURFACE_COLOR_KEY | SURFACE_RLE_OK, 0xFF000000);
    ASSERT_EQ(SetSurfaceRLE(s.get()), 0);
    // Each record is two 16-bit numbers, 4 bytes, followed by 4 bytes per pixel. The first record
    // holds 65535 pixels and the second the other 70000 - 65535 = 4465, or 0x1171, stored as 71
    // 11.
    const size_t second = 4 + 65535 * 4, end = second + 4 + 4465 * 4;
    const Bytes runs = RunBytes(s.get(), end + 4);
    EXPECT_EQ(Bytes(runs.begin(), runs.begin() + 4), (Bytes{0, 0, 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(runs.begin() + second, runs.begin() + second + 8),
              (Bytes{0, 0, 0x71, 0x11, 0xFF, 0xFF, 0, 0})); // 4465 pixels from 65535
    EXPECT_EQ(Bytes(runs.begin() + end, runs.end()), (Bytes{0, 0, 0, 0}));
}

// ---- Alpha runs byte for byte, and what their blit writes.

struct AlphaCase {
    const char* name;
    Fmt dst;
    int width, height;
    std::vector<uint32_t> pixels; // ARGB8888
    uint32_t dstBefore;
    // A 24-byte header, then for each row a section of opaque pixels followed by one of
    // translucent pixels. Each section has its own skips and counts and covers the full width.
    // Skips and counts take two bytes, except in the opaque sections for 16-bit targets and the
    // closing pair there, where they take one.
    Bytes runs;
    std::vector<uint32_t> dstAfter;
};

void PrintTo(const AlphaCase& c, std::ostream* os) {
    *os << c.name;
}

class AlphaRuns : public ::testing::TestWithParam<AlphaCase> {};

// The stored pixels depend on the destination's format, so the encoding is left to the first blit,
// which knows that format. One call therefore checks both the bytes and the picture drawn from
// them.
TEST_P(AlphaRuns, EncodeByteForByteAndBlit) {
    const AlphaCase& c = GetParam();
    SurfacePtr src = Make(kARGB8888, c.width, c.height);
    SurfacePtr dst = Make(c.dst, c.width, c.height);
    PutAll(src.get(), c.pixels);
    FillAll(dst.get(), c.dstBefore);
    SetSurfaceAlpha(src.get(), SURFACE_ALPHA | SURFACE_RLE_OK, 255);
    ASSERT_EQ(BlitSurface(src.get(), nullptr, dst.get(), nullptr), 0);
    // Confirms that the picture came from the runs. Without it a software blit could produce
    // matching pixels and hide a source that was not encoded.
    ASSERT_EQ(src->map->sw_blit, BlitRLEAlpha);
    EXPECT_EQ(src->pixels, nullptr);
    EXPECT_EQ(RunBytes(src.get(), c.runs.size()), c.runs);
    EXPECT_EQ(GetAll(dst.get()), c.dstAfter);
}

// The expected first 24 bytes of an encoding. They follow from the destination format and not from
// the picture: both 565 cases share one header although their pixels differ.
const Bytes kHeaderXrgb{4, 0,    0, 0, 16,   8, 0, 0, 0, 0, 0xFF, 0,
                        0, 0xFF, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0,    0};
const Bytes kHeader565{2,    3, 2, 3, 11,   5, 0, 0, 0, 0xF8, 0, 0,
                       0xE0, 7, 0, 0, 0x1F, 0, 0, 0, 0, 0,    0, 0};
const Bytes kHeader555{2,    3, 3, 3, 10,   5, 0, 0, 0, 0x7C, 0, 0,
                       0xE0, 3, 0, 0, 0x1F, 0, 0, 0, 0, 0,    0, 0};

// Joins the pieces into one byte string, so the table can show each section of each row on its own
// line.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A blend is d + (s - d) * a / 256, rounded down. In the Xrgb case 0x44 over 0x80 with alpha 0x80
// gives 128 - 30 = 98, or 0x62. For 16-bit targets alpha is cut to 5 bits and divided by 32: alpha
// 0x40 becomes 8, and full red 31 over black gives 31 * 8 / 32 = 7, which is 0x1C00 in 555.
INSTANTIATE_TEST_SUITE_P(Table, AlphaRuns,
                         ::testing::Values(
                             // Opaque runs carry alpha 255 in the top byte and are copied; blended
                             // pixels come out with top byte 0. Row 1 draws nothing but is stored,
                             // row 3 is not.
                             AlphaCase{"Xrgb",
                                       kXRGB8888,
                                       3,
                                       4,
                                       {0xFF112233, 0x80445566, 0x00778899, 0, 0, 0, 0x40AABBCC,
                                        0xFFDDEEFF, 0, 0x00123456, 0x00123456, 0x00123456},
                                       0x80808080,
                                       Cat({kHeaderXrgb,
                                            {0, 0, 1, 0, 0x33, 0x22, 0x11, 0xFF, 2, 0, 0, 0},
                                            {1, 0, 1, 0, 0x66, 0x55, 0x44, 0x80, 1, 0, 0, 0},
                                            {3, 0, 0, 0},
                                            {3, 0, 0, 0},
                                            {1, 0, 1, 0, 0xFF, 0xEE, 0xDD, 0xFF, 1, 0, 0, 0},
                                            {0, 0, 1, 0, 0xCC, 0xBB, 0xAA, 0x40, 2, 0, 0, 0},
                                            {0, 0, 0, 0}}),
                                       {0xFF112233, 0x00626A73, 0x80808080, 0x80808080, 0x80808080,
                                        0x80808080, 0x008A8E93, 0xFFDDEEFF, 0x80808080, 0x80808080,
                                        0x80808080, 0x80808080}},
                             // 16-bit: 2 padding bytes bring the translucent section to a 4-byte
                             // boundary; translucent pixels hold green high and alpha in its place.
                             AlphaCase{"Rgb565",
                                       kRGB565,
                                       2,
                                       1,
                                       {0xFFFF0000, 0x8000FF00},
                                       0x0000,
                                       Cat({kHeader565,
                                            {0, 1, 0x00, 0xF8, 1, 0},
                                            {0, 0},
                                            {1, 0, 1, 0, 0x00, 0x02, 0xE0, 0x07},
                                            {0, 0}}),
                                       {0xF800, 0x03E0}},
                             AlphaCase{"Rgb555",
                                       kRGB555,
                                       3,
                                       1,
                                       {0x40FF0000, 0xFF0000FF, 0xFF00FF00},
                                       0x0000,
                                       Cat({kHeader555,
                                            {1, 2, 0x1F, 0x00, 0xE0, 0x03},
                                            {0, 0},
                                            {0, 0, 1, 0, 0x00, 0x7D, 0x00, 0x00, 2, 0, 0, 0},
                                            {0, 0}}),
                                       {0x1C00, 0x001F, 0x03E0}},
                             // An opaque section that ends on a 4-byte boundary needs no padding.
                             AlphaCase{"Rgb565Aligned",
                                       kRGB565,
                                       1,
                                       2,
                                       {0xFF0000FF, 0x80FFFFFF},
                                       0x0000,
                                       Cat({kHeader565,
                                            {0, 1, 0x1F, 0x00},
                                            {1, 0, 0, 0},
                                            {1, 0},
                                            {0, 0},
                                            {0, 0, 1, 0, 0x1F, 0xFA, 0xE0, 0x07},
                                            {0, 0}}),
                                       {0x001F, 0x7BEF}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The runs hold colours in the precision of the destination. After a 565 blit 0x112233 decodes to
// 0x102030, as red and blue lose 3 low bits and green 2. A pixel with alpha 0 is not stored at
// all, so its colour is lost and it comes back as 0.
TEST(AlphaRunsDecode, KeepsThePrecisionStored) {
    struct {
        Fmt dst;
        std::vector<uint32_t> decoded;
    } cases[] = {{kXRGB8888, {0xFF112233, 0x80445566, 0x00000000}},
                 {kRGB565, {0xFF102030, 0x80405460, 0x00000000}}};
    for (const auto& c : cases) {
        SurfacePtr src = Make(kARGB8888, 3, 1);
        SurfacePtr dst = Make(c.dst, 3, 1);
        PutAll(src.get(), {0xFF112233, 0x80445566, 0x00778899});
        SetSurfaceAlpha(src.get(), SURFACE_ALPHA | SURFACE_RLE_OK, 255);
        ASSERT_EQ(BlitSurface(src.get(), nullptr, dst.get(), nullptr), 0);
        ASSERT_TRUE(src->flags & SURFACE_RLE);
        // The 1 asks for the pixels to be rebuilt from the runs. Afterwards the flag is off, the
        // run buffer is detached and the surface can be read again.
        ClearSurfaceRLE(src.get(), 1);
        EXPECT_FALSE(src->flags & SURFACE_RLE);
        EXPECT_EQ(src->map->row_slot->aux, nullptr);
        EXPECT_EQ(GetAll(src.get()), c.decoded) << c.dst.name;
    }
}

// These three destinations have no run format, so the source keeps its pixels and goes through the
// general software blit. That is why one source can serve the whole loop.
TEST(AlphaRunsDecode, OtherDestinationsAreNotEncoded) {
    SurfacePtr src = Make(kARGB8888, 3, 1);
    for (const Fmt& f : {kRGB888, kARGB4444, kRGBX8888}) {
        SurfacePtr dst = Make(f, 3, 1);
        SetSurfaceAlpha(src.get(), SURFACE_ALPHA | SURFACE_RLE_OK, 255);
        ASSERT_EQ(BlitSurface(src.get(), nullptr, dst.get(), nullptr), 0) << f.name;
        EXPECT_FALSE(src->flags & SURFACE_RLE) << f.name;
        EXPECT_EQ(src->map->sw_blit, GenericSurfaceBlit) << f.name;
    }
}

// ---- Encoded blits against the software path.

// Runs of random lengths, about half of them the key. 32-bit values leave the
// top byte 0: the software keyed conversion does not carry it.
void FillRuns(Surface* s, uint32_t key, std::mt19937& rng, bool bottomClear) {
    // For 1, 2 and 3 bytes this is 0xFF, 0xFFFF and 0xFFFFFF. The separate 4-byte branch also
    // keeps 1u from being shifted by 32, which is undefined.
    const uint32_t valueMask =
        s->format->bytes_per_pixel == 4 ? 0xFFFFFF : (1u << (8 * s->format->bytes_per_pixel)) - 1;
    // Declared outside the loops, so a run carries on over the end of a row and rows begin in the
    // middle of one.
    int left = 0;
    uint32_t value = 0;
    for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; ++x) {
            // The value just drawn is used for left + 1 pixels: a draw of 0 gives a run of 1 and a
            // draw of 8 a run of 9.
            if (left-- <= 0) {
                left = int(rng() % 9);
                value = rng() % 2 ? key : rng() & valueMask;
            }
            // With bottomClear the last two rows are pure key. The encoder does not store such
            // rows, so a blit that reaches them must stop at the end marker.
            Put(s, x, y, bottomClear && y >= s->height - 2 ? key : value);
        }
}

struct EquivalenceCase {
    const char* name;
    Fmt format;
    uint32_t key;
};

void PrintTo(const EquivalenceCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyedRunBlits : public ::testing::TestWithParam<EquivalenceCase> {};

// The same picture blitted from an encoded and from a plain keyed source onto
// equal destinations, through many rectangles cut at every side.
TEST_P(KeyedRunBlits, MatchTheUnencodedKeyedBlit) {
    const EquivalenceCase& c = GetParam();
    // The seed is fixed, so a failing blit number names the same rectangles on the next run.
    std::mt19937 rng(11);
    SurfacePtr encoded = Make(c.format, 37, 23);
    SurfacePtr plain = Make(c.format, 37, 23);
    FillRuns(plain.get(), c.key, rng, true);
    // Has to come before the first blit, which frees the encoded surface's pixels. The two
    // surfaces share format and size, so one pitch serves for both.
    memcpy(encoded->pixels, plain->pixels, size_t(plain->pitch) * plain->height);
    SetSurfaceColorKey(encoded.get(), SURFACE_COLOR_KEY | SURFACE_RLE_OK, c.key);
    // Without SURFACE_RLE_OK this source stays unencoded and gives the reference picture.
    SetSurfaceColorKey(plain.get(), SURFACE_COLOR_KEY, c.key);
    SurfacePtr a = Make(c.format, 41, 29), b = Make(c.format, 41, 29);
    for (int i = 0; i < 200; ++i) {
        // The background uses key + 1 where a run would hold the key, so a transparent pixel
        // copied by mistake changes the target.
        FillRuns(a.get(), c.key + 1, rng, false);
        memcpy(b->pixels, a->pixels, size_t(a->pitch) * a->height);
        // x runs from -4 to 40 and y from -3 to 25 over a source of 37 by 23, with sizes from 0 up
        // to 41 by 27. The rectangles therefore start outside, overlap any side or are empty, and
        // the encoded blit has to cut its runs at the same places as the software one.
        SurfaceRect from{int(rng() % 45) - 4, int(rng() % 29) - 3, int(rng() % 42),
                         int(rng() % 28)};
        // The target rectangle gives only a position; its size of 0 by 0 does not stop the
        // drawing. Each blit gets its own copies of both rectangles, so anything written back by
        // the first cannot affect the second.
        SurfaceRect toA{int(rng() % 45) - 4, int(rng() % 33) - 4, 0, 0}, toB = toA;
        SurfaceRect fromB = from;
        ASSERT_EQ(BlitSurface(encoded.get(), &from, a.get(), &toA), 0);
        ASSERT_EQ(BlitSurface(plain.get(), &fromB, b.get(), &toB), 0);
        ASSERT_EQ(GetAll(a.get()), GetAll(b.get())) << "blit " << i;
    }
    // Checked after the loop to prove that two different paths were compared and that the plain
    // source stayed plain throughout.
    EXPECT_EQ(encoded->map->sw_blit, BlitRLEKeyed);
    EXPECT_TRUE(encoded->flags & SURFACE_RLE);
    EXPECT_FALSE(plain->flags & SURFACE_RLE);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyedRunBlits,
                         ::testing::Values(EquivalenceCase{"Index8", kIndex8, K8},
                                           EquivalenceCase{"Rgb565", kRGB565, K16},
                                           EquivalenceCase{"Rgb24", kRGB888, K24},
                                           EquivalenceCase{"Xrgb", kXRGB8888, 0x00FF00FF}),
                         [](const auto& info) { return std::string(info.param.name); });

// Alpha runs give the software blend's colours wherever both use the same
// arithmetic: 565 for alpha outside 248..254 (which the software path rounds
// to opaque), the colour bytes of 32-bit pixels (the top bytes differ).
TEST(AlphaRunBlits, MatchTheSoftwareBlendWhereTheArithmeticAgrees) {
    for (const Fmt& f : {kRGB565, kXRGB8888}) {
        std::mt19937 rng(3);
        SurfacePtr encoded = Make(kARGB8888, 37, 23);
        SurfacePtr plain = Make(kARGB8888, 37, 23);
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x) {
                const uint32_t pick = rng() % 4;
                // Rows 21 and 22 are fully transparent. Elsewhere about a quarter of the pixels
                // have alpha 0, a quarter 255, and the rest lie in 1..247, which keeps them out of
                // the range where the two paths round differently.
                const uint32_t a = y >= 21 ? 0 : pick == 0 ? 0 : pick == 1 ? 255 : rng() % 247 + 1;
                Put(plain.get(), x, y, a << 24 | (rng() & 0xFFFFFF));
            }
        memcpy(encoded->pixels, plain->pixels, size_t(plain->pitch) * plain->height);
        SetSurfaceAlpha(encoded.get(), SURFACE_ALPHA | SURFACE_RLE_OK, 255);
        SurfacePtr a = Make(f, 41, 29), b = Make(f, 41, 29);
        // Leaves the top byte of 32-bit pixels out of the comparison; for 565 the whole pixel is
        // compared.
        const uint32_t colour = f.depth == 32 ? 0xFFFFFF : 0xFFFF;
        for (int i = 0; i < 200; ++i) {
            // Both targets get the same random bytes before each pair of blits, so the blend is
            // tested over changing backgrounds and errors cannot add up from one blit to the next.
            for (int p = 0; p < a->pitch * a->height; ++p)
                a->pixels[p] = b->pixels[p] = uint8_t(rng());
            SurfaceRect from{int(rng() % 45) - 4, int(rng() % 29) - 3, int(rng() % 42),
                             int(rng() % 28)};
            SurfaceRect toA{int(rng() % 45) - 4, int(rng() % 33) - 4, 0, 0}, toB = toA;
            SurfaceRect fromB = from;
            ASSERT_EQ(BlitSurface(encoded.get(), &from, a.get(), &toA), 0);
            ASSERT_EQ(BlitSurface(plain.get(), &fromB, b.get(), &toB), 0);
            for (int y = 0; y < 29; ++y)
                for (int x = 0; x < 41; ++x)
                    ASSERT_EQ(Get(a.get(), x, y) & colour, Get(b.get(), x, y) & colour)
                        << f.name << " blit " << i << " at " << x << "," << y;
        }
        // Without this the loop could pass by comparing the software blend with itself.
        EXPECT_EQ(encoded->map->sw_blit, BlitRLEAlpha) << f.name;
    }
}

// ---- Keyed runs with a per-surface alpha.

struct KeyedBlendCase {
    const char* name;
    Fmt format;
    uint32_t key;
    int alpha;
    uint32_t src, dstBefore, dstAfter;
};

void PrintTo(const KeyedBlendCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyedRunBlend : public ::testing::TestWithParam<KeyedBlendCase> {};

// One drawable pixel sits between two key pixels. The neighbours must keep the old target value,
// while the middle one is blended with the surface's alpha as the runs are drawn.
TEST_P(KeyedRunBlend, BlendsByTheSurfaceFormat) {
    const KeyedBlendCase& c = GetParam();
    SurfacePtr src = Make(c.format, 3, 1);
    SurfacePtr dst = Make(c.format, 3, 1);
    PutAll(src.get(), {c.key, c.src, c.key});
    FillAll(dst.get(), c.dstBefore);
    SetSurfaceColorKey(src.get(), SURFACE_COLOR_KEY | SURFACE_RLE_OK, c.key);
    SetSurfaceAlpha(src.get(), SURFACE_ALPHA | SURFACE_RLE_OK, uint8_t(c.alpha));
    ASSERT_EQ(BlitSurface(src.get(), nullptr, dst.get(), nullptr), 0);
    ASSERT_EQ(src->map->sw_blit, BlitRLEKeyed);
    EXPECT_EQ(GetAll(dst.get()), (std::vector<uint32_t>{c.dstBefore, c.dstAfter, c.dstBefore}));
}

// For 565, alpha 100 becomes 12 of 32: white over black gives 31 * 12 / 32 = 11 for red and blue
// and 63 * 12 / 32 = 23 for green, or 0x5AEB. The 8-bit channels use the alpha out of 256, so 255
// * 100 / 256 = 99, or 0x63. The byte that holds no colour comes out as 0, even where the target
// had 0xFF there.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyedRunBlend,
    ::testing::Values(
        KeyedBlendCase{"Rgb565Half", kRGB565, K16, 128, 0xFFFF, 0x0000, 0x7BEF},
        KeyedBlendCase{"Rgb565Half2", kRGB565, K16, 128, 0x0821, 0x0821, 0x0821},
        KeyedBlendCase{"Rgb565Alpha100", kRGB565, K16, 100, 0xFFFF, 0x0000, 0x5AEB},
        KeyedBlendCase{"Rgb555Half", kRGB555, 0x7C1F, 128, 0x7FFF, 0x0000, 0x3DEF},
        KeyedBlendCase{"XrgbHalf", kXRGB8888, K24, 128, 0xFFFFFF, 0xFF000000, 0x007F7F7F},
        KeyedBlendCase{"Xrgb100", kXRGB8888, K24, 100, 0xFFFFFF, 0xFF000000, 0x00636363},
        KeyedBlendCase{"Rgb24Half", kRGB888, K24, 128, 0x000000, 0xFFFFFF, 0x7F7F7F},
        KeyedBlendCase{"RgbxGeneral", kRGBX8888, 0xFF00FF00, 100, 0xFFFFFF00, 0x000000FF,
                       0x63636300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyedRunBlendIndex8, DrawsNothingWithAlpha) {
    SurfacePtr src = Make(kIndex8, 3, 1);
    SurfacePtr dst = Make(kIndex8, 3, 1);
    PutAll(src.get(), {K8, 4, K8});
    FillAll(dst.get(), 0x11);
    SetSurfaceColorKey(src.get(), SURFACE_COLOR_KEY | SURFACE_RLE_OK, K8);
    // With the key alone the runs are copied, so index 4 lands in the middle. This first blit also
    // encodes the source for the second half of the test.
    ASSERT_EQ(BlitSurface(src.get(), nullptr, dst.get(), nullptr), 0);
    EXPECT_EQ(GetAll(dst.get()), (std::vector<uint32_t>{0x11, 4, 0x11}));
    // With alpha allowing runs the encoding stays; the runs of indexes are
    // not blended.
    SetSurfaceAlpha(src.get(), SURFACE_ALPHA | SURFACE_RLE_OK, 100);
    ASSERT_TRUE(src->flags & SURFACE_RLE);
    FillAll(dst.get(), 0x11);
    SurfaceRect whole{0, 0, 3, 1}, to{0, 0, 3, 1};
    // Calls the run blitter directly, so no planning or clipping happens on the way and both
    // rectangles have to fit their surfaces already. It returns 0, since drawing nothing is not an
    // error here.
    EXPECT_EQ(BlitRLEKeyed(src.get(), &whole, dst.get(), &to), 0);
    EXPECT_EQ(GetAll(dst.get()), (std::vector<uint32_t>{0x11, 0x11, 0x11}));
}

// ---- Encoding and decoding around plans and blits.

TEST(RleLifecycle, EncodedOnTheFirstBlitOntoTheSameFormatOnly) {
    SurfacePtr src = Make(kXRGB8888, 4, 4);
    FillAll(src.get(), 0x123456);
    SetSurfaceColorKey(src.get(), SURFACE_COLOR_KEY | SURFACE_RLE_OK, K24);
    SurfacePtr r565 = Make(kRGB565, 4, 4), same = Make(kXRGB8888, 4, 4);
    ASSERT_EQ(BlitSurface(src.get(), nullptr, r565.get(), nullptr), 0);
    EXPECT_FALSE(src->flags & SURFACE_RLE);
    EXPECT_EQ(src->map->sw_blit, GenericSurfaceBlit);
    // For the 565 target the generic blit calls a row converter, which reads the source's pixels
    // directly and so needs them decoded.
    EXPECT_EQ(src->map->row_slot->blitter, ConvertNToNKeyed);
    ASSERT_EQ(BlitSurface(src.get(), nullptr, same.get(), nullptr), 0);
    EXPECT_TRUE(src->flags & SURFACE_RLE);
    EXPECT_EQ(src->map->sw_blit, BlitRLEKeyed);
    EXPECT_EQ(Get(same.get(), 3, 3), 0x123456u);
    // Back to the 565 target: re-planned, decoded, not encoded.
    ASSERT_EQ(BlitSurface(src.get(), nullptr, r565.get(), nullptr), 0);
    EXPECT_FALSE(src->flags & SURFACE_RLE);
    // The conversion to 565 needs pixels to read, so the source must have its buffer back, with
    // the colours it had before it was encoded.
    ASSERT_NE(src->pixels, nullptr);
    EXPECT_EQ(Get(src.get(), 3, 3), 0x123456u);
}

// A transparent pixel is stored only as part of a skip, so its own top byte is gone and decoding
// writes the full key: 0x80FF00FF comes back as 0xFFFF00FF. Drawn pixels keep their top byte, as
// 0x7F040506 shows.
TEST(RleLifecycle, DecodingPutsTheKeyInEveryTransparentPixel) {
    SurfacePtr s = Make(kARGB8888, 4, 3);
    const std::vector<uint32_t> pixels{0x00FF00FF, 0xFF010203, 0xFFFF00FF, 0x7F040506,
                                       0x00FF00FF, 0x00FF00FF, 0x00FF00FF, 0x00FF00FF,
                                       0x80FF00FF, 0x12345678, 0x00FF00FF, 0x00FF00FF};
    PutAll(s.get(), pixels);
    s->clip_rect = SurfaceRect{1, 1, 1, 1}; // the decoder fills the whole buffer
    SetSurfaceColorKey(s.get(), SURFACE_COLOR_KEY | SURFACE_RLE_OK, K32);
    ASSERT_EQ(SetSurfaceRLE(s.get()), 0);
    ClearSurfaceRLE(s.get(), 1);
    EXPECT_FALSE(s->flags & SURFACE_RLE);
    std::vector<uint32_t> expected = pixels;
    // Finds the key by its low 24 bits, as the encoder does for this format, and replaces it with
    // the full key value.
    for (uint32_t& p : expected)
        if ((p & 0xFFFFFF) == 0xFF00FF) p = K32;
    EXPECT_EQ(GetAll(s.get()), expected);
}

TEST(RleLifecycle, KeyChangeAndFreeingDecodeOrDrop) {
    SurfacePtr s = Make(kRGB565, 4, 2);
    PutAll(s.get(), {K16, 1, 2, K16, 3, K16, K16, K16});
    SetSurfaceColorKey(s.get(), SURFACE_COLOR_KEY | SURFACE_RLE_OK, K16);
    ASSERT_EQ(SetSurfaceRLE(s.get()), 0);
    // The runs have gaps where the old key was, and only the old key can fill them. Were the new
    // key stored before decoding, those pixels would come back as 1 instead of K16.
    SetSurfaceColorKey(s.get(), SURFACE_COLOR_KEY | SURFACE_RLE_OK, 1); // decoded first
    EXPECT_FALSE(s->flags & SURFACE_RLE);
    EXPECT_EQ(GetAll(s.get()), (std::vector<uint32_t>{K16, 1, 2, K16, 3, K16, K16, K16}));
    // Encodes again under key 1, so that the surface reaches the end of the test without a pixel
    // buffer.
    ASSERT_EQ(SetSurfaceRLE(s.get()), 0);
    // Freed while encoded: the runs go with it (the leak checker watches).
}

// No row has anything to draw, so the encoding is just the end marker, two 16-bit zeros. The blit
// starts at source row 1 and has to stop at that marker while it skips row 0, rather than look for
// further rows behind it.
TEST(RleLifecycle, TransparentSurfaceBlitsNothing) {
    SurfacePtr src = Make(kXRGB8888, 5, 5);
    FillAll(src.get(), K24);
    SetSurfaceColorKey(src.get(), SURFACE_COLOR_KEY | SURFACE_RLE_OK, K24);
    SurfacePtr dst = Make(kXRGB8888, 5, 5);
    FillAll(dst.get(), 0x42);
    SurfaceRect from{1, 1, 3, 3}, to{0, 0, 0, 0};
    EXPECT_EQ(BlitSurface(src.get(), &from, dst.get(), &to), 0);
    EXPECT_EQ(RunBytes(src.get(), 4), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(GetAll(dst.get()), std::vector<uint32_t>(25, 0x42));
}

// An encoded surface as the target: decoded for the blit, encoded again, for
// the software blit and for a blit of runs alike.
TEST(RleLifecycle, EncodedDestinationIsDecodedAndEncodedAgain) {
    SurfacePtr target = Make(kXRGB8888, 4, 1);
    PutAll(target.get(), {K24, 0x10, 0x20, K24});
    SetSurfaceColorKey(target.get(), SURFACE_COLOR_KEY | SURFACE_RLE_OK, K24);
    SurfacePtr screen = Make(kXRGB8888, 4, 1);
    // Serves only to encode the target. The key was set with SURFACE_RLE_OK, but it takes a blit
    // from the surface to make the runs.
    ASSERT_EQ(BlitSurface(target.get(), nullptr, screen.get(), nullptr), 0);
    ASSERT_TRUE(target->flags & SURFACE_RLE);

    SurfacePtr plain = Make(kXRGB8888, 1, 1);
    Put(plain.get(), 0, 0, 0x30);
    SurfaceRect to{0, 0, 0, 0};
    // Writing needs pixels, which the encoded target does not have, so it is decoded for the copy
    // and encoded again. Pixel 0 changes from transparent to 0x30.
    ASSERT_EQ(BlitSurface(plain.get(), nullptr, target.get(), &to), 0);
    EXPECT_TRUE(target->flags & SURFACE_RLE);
    EXPECT_EQ(target->pixels, nullptr);

    SurfacePtr runs = Make(kXRGB8888, 2, 1);
    PutAll(runs.get(), {0x40, K24});
    SetSurfaceColorKey(runs.get(), SURFACE_COLOR_KEY | SURFACE_RLE_OK, K24);
    // At x = 3 only the first pixel of the two fits on the target; the second, which is the key,
    // falls off the right edge.
    SurfaceRect at{3, 0, 0, 0};
    ASSERT_EQ(BlitSurface(runs.get(), nullptr, target.get(), &at), 0);
    ASSERT_EQ(runs->map->sw_blit, BlitRLEKeyed);
    EXPECT_TRUE(target->flags & SURFACE_RLE);

    // Cleared so that a pixel missing from the new runs would read as 0. The result has 0x30 and
    // 0x40 where the target used to be transparent, so the runs were built from the changed pixels
    // and not kept from before.
    FillAll(screen.get(), 0);
    ASSERT_EQ(BlitSurface(target.get(), nullptr, screen.get(), nullptr), 0);
    EXPECT_EQ(GetAll(screen.get()), (std::vector<uint32_t>{0x30, 0x10, 0x20, 0x40}));
}

// As source and target are one surface, it would have to be runs to read and pixels to write at
// the same time, so it stays unencoded. The blit moves 0x10 to x = 2, and the key at x = 1 leaves
// the 0x30 at x = 3 in place.
TEST(RleLifecycle, SurfaceBlittedOntoItselfKeepsItsPixels) {
    SurfacePtr s = Make(kXRGB8888, 4, 1);
    PutAll(s.get(), {0x10, K24, 0x20, 0x30});
    SetSurfaceColorKey(s.get(), SURFACE_COLOR_KEY | SURFACE_RLE_OK, K24);
    SurfaceRect from{0, 0, 2, 1}, to{2, 0, 0, 0};
    ASSERT_EQ(BlitSurface(s.get(), &from, s.get(), &to), 0);
    EXPECT_FALSE(s->flags & SURFACE_RLE);
    EXPECT_EQ(GetAll(s.get()), (std::vector<uint32_t>{0x10, K24, 0x10, 0x30}));
}

TEST(RleLifecycle, CallersPixelsAreKept) {
    // Declared before the surface that points into it, so it is destroyed after that surface.
    std::vector<uint32_t> pixels{K24, 0x10, 0x20, K24};
    // The pitch is 16: four pixels of 4 bytes.
    SurfacePtr s(CreateSurfaceFrom(pixels.data(), 4, 1, 32, 16, 0xFF0000, 0xFF00, 0xFF, 0));
    SetSurfaceColorKey(s.get(), SURFACE_COLOR_KEY | SURFACE_RLE_OK, K24);
    ASSERT_EQ(SetSurfaceRLE(s.get()), 0);
    // The buffer belongs to the caller, so encoding neither frees it nor clears the pointer,
    // unlike a surface with pixels of its own, where the pointer becomes null.
    EXPECT_EQ(s->pixels, reinterpret_cast<uint8_t*>(pixels.data()));
    // Decoding writes into the caller's buffer. The transparent pixels already held the exact key,
    // so filling them with it leaves the contents as they were.
    ClearSurfaceRLE(s.get(), 1);
    EXPECT_EQ(s->pixels, reinterpret_cast<uint8_t*>(pixels.data()));
    EXPECT_EQ(pixels, (std::vector<uint32_t>{K24, 0x10, 0x20, K24}));
}

} // namespace
