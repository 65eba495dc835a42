// Raw bitmap fonts: the generated 16 x 16 GB2312 font, loading and its size
// checks, scale picking and the glyph look-up.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gdi/font_fixture.h"
#include "gui/gdi/logfont.h"

namespace {

// The generated font file is checked byte by byte, then loaded through small configurations that
// vary its size, name and language mask. Once loaded, the device font is driven directly through
// its operations table and finally through a logical font that pairs it with a fake single-byte
// font. Glyphs lie one after another, 32 bytes each, and a character's position follows from its
// two code bytes. The configuration and the mask must be set before the fonts are loaded.
constexpr int kGlyphBytes = 2 * 16;
// Rows of 94 characters from 0xA1 to 0xF7 make 87 * 94 = 8178 glyphs, 261696 bytes in all.
constexpr size_t kFontBytes = size_t{kGlyphBytes} * 8178;

const unsigned char* U(const char* s) {
    return reinterpret_cast<const unsigned char*>(s);
}

// A file that cannot be opened gives an empty vector, so callers check the size before they index
// into it.
std::vector<unsigned char> ReadAll(const std::string& path) {
    std::vector<unsigned char> data;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        unsigned char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0)
            data.insert(data.end(), buf, buf + n);
        fclose(f);
    }
    return data;
}

// Counts the set bits of one glyph; the pointer must have all 32 bytes behind it.
int Ink(const unsigned char* glyph) {
    int bits = 0;
    for (int i = 0; i < kGlyphBytes; ++i)
        bits += __builtin_popcount(glyph[i]);
    return bits;
}

// Both bytes start at 0xA1 and each first byte covers 94 characters: 0xB0A1 gives 15 * 94 + 0 =
// 1410. Smaller bytes are not checked for.
int Gb2312Index(unsigned char first, unsigned char second) {
    return (first - 0xA1) * 94 + (second - 0xA1);
}

TEST(RawFontFile, GeneratedFromTheChineseTrueTypeFont) {
    const std::vector<unsigned char> data = ReadAll(font_test::ResFont("fixed-16x16-gb2312.bin"));
    // Has to stop the test on failure, since the lines below index straight into the data.
    ASSERT_EQ(data.size(), kFontBytes);
    // Hanzi and full-width letters have ink, within the 16 x 16 cell.
    EXPECT_EQ(Gb2312Index(0xB0, 0xA1), 1410);
    EXPECT_GT(Ink(&data[1410 * kGlyphBytes]), 20);                    // U+554A
    EXPECT_GT(Ink(&data[Gb2312Index(0xD6, 0xD0) * kGlyphBytes]), 20); // U+4E2D
    EXPECT_GT(Ink(&data[Gb2312Index(0xA3, 0xC1) * kGlyphBytes]), 10); // U+FF21
    // The ideographic space and the user-defined rows are blank.
    EXPECT_EQ(Ink(&data[0]), 0);
    EXPECT_EQ(Ink(&data[Gb2312Index(0xAA, 0xA1) * kGlyphBytes]), 0);
    // The baseline lies 14 rows down: the full-width A's bottom stroke ends there.
    const unsigned char* a = &data[Gb2312Index(0xA3, 0xC1) * kGlyphBytes];
    // A blank glyph leaves this at -1 and so fails the lower bound below.
    int lowest = -1;
    for (int row = 0; row < 16; ++row)
        if (a[2 * row] | a[2 * row + 1]) lowest = row;
    EXPECT_GE(lowest, 12);
    EXPECT_LE(lowest, 14);
}

TEST(RawFontScale, PickBitmapFontScale) {
    struct Case {
        int height, wanted, scale;
    } cases[] = {{12, 24, 2}, {12, 30, 3}, {12, 4, 1},  {16, 16, 1},
                 {16, 48, 3}, {16, 20, 1}, {16, 24, 2}, {8, 100, 13}};
    // The scale whose height comes nearest is taken, the larger one on a tie and never less than
    // 1. For 12 and 30, 24 and 36 are both 6 away, giving 3; for 16 and 20, 16 is 4 away and 32 is
    // 12 away, giving 1.
    for (const Case& c : cases)
        EXPECT_EQ(PickBitmapFontScale(c.height, c.wanted), c.scale) << c.height << " " << c.wanted;
}

class RawFontTest : public font_test::FontConfigTest {
  protected:
    std::string Section(const std::string& file,
                        const std::string& name = "rbf-fixed-rrncnn-16-16-GB2312-0") {
        return "[rawbitmapfonts]\nfont_number=1\nname0=" + name + "\nfontfile0=" + file + "\n";
    }
    // The size is part of the file name, so files of different sizes do not overwrite each other.
    std::string WriteFont(size_t bytes) {
        const std::string path = File("font" + std::to_string(bytes) + ".bin");
        std::vector<unsigned char> data(bytes, 0);
        // Every byte of a glyph holds the glyph's number, cut to eight bits.
        for (size_t i = 0; i < bytes; ++i)
            data[i] = static_cast<unsigned char>(i / kGlyphBytes);
        FILE* f = fopen(path.c_str(), "wb");
        fwrite(data.data(), 1, data.size(), f);
        fclose(f);
        return path;
    }
    static int Registered() {
        int n = 0;
        for (DevFont* d = GetNextDevFont(nullptr); d; d = GetNextDevFont(d))
            ++n;
        return n;
    }
};

TEST_F(RawFontTest, FileSizeAndConfiguration) {
    const std::string exact = WriteFont(kFontBytes);
    struct Case {
        std::string section;
        uint32_t mask;
        // Success does not mean that a font was registered: a font the mask skips, or a count of
        // zero or less, still gives 1. A missing section or key, an unreadable file and an
        // unusable name give 0.
        int result;
        int fonts;
    } cases[] = {
        {Section(exact), 0x2, 1, 1},
        {Section(WriteFont(kFontBytes + 5)), 0x2, 1, 1}, // bytes after the data are not read
        {Section(WriteFont(kFontBytes - 1)), 0x2, 0, 0},
        {Section(File("missing.bin")), 0x2, 0, 0},
        // Skipped without reading the file while bit 1 is clear.
        {Section(File("missing.bin")), 0x1, 1, 0},
        {"[rawbitmapfonts]\nfont_number=0\n", 0x2, 1, 0},
        {"[rawbitmapfonts]\nfont_number=-3\n", 0x2, 1, 0},
        {"[other]\n", 0x2, 0, 0},
        {"[rawbitmapfonts]\nfont_number=1\nname0=rbf-fixed-rrncnn-16-16-GB2312-0\n", 0x2, 0, 0},
        {"[rawbitmapfonts]\nfont_number=2\nname0=rbf-fixed-rrncnn-16-16-GB2312-0\nfontfile0=" +
             exact + "\n",
         0x2, 0, 0},
        // BIG5 is wanted with bit 23 but has no charset operations.
        {Section(exact, "rbf-fixed-rrncnn-16-16-BIG5"), 1u << 23, 0, 0},
        {Section(exact, "rbf-fixed-rrncnn-16--GB2312-0"), 0x2, 0, 0}, // empty height field
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        UseConfig(c.section);
        SelectableLanguageMask[0] = c.mask;
        EXPECT_EQ(LoadRawBitmapDevFonts(), c.result);
        EXPECT_EQ(Registered(), c.fonts);
        // Removes this row's fonts, as Registered counts whatever is left from earlier rows too.
        TerminateFonts();
    }
}

TEST_F(RawFontTest, OperationsAndScale) {
    UseConfig(font_test::RawSection());
    SelectableLanguageMask[0] = 0x2;
    ASSERT_EQ(LoadRawBitmapDevFonts(), 1);
    DevFont* d = FirstMultiByteDevFont();
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->charset_ops->name, "GB2312-0");
    EXPECT_EQ(FirstSingleByteDevFont(), nullptr);
    const DevFontOperations* ops = d->font_ops;
    // This kind of font has only one-bit glyphs. The three entries are null, so code that uses
    // them must test them first.
    EXPECT_EQ(ops->grey_glyph, nullptr);
    EXPECT_EQ(ops->glyph_box, nullptr);
    EXPECT_EQ(ops->make_instance, nullptr);

    LogFont font{};
    // The logical font is built by hand and starts zeroed, so both scales need a valid start
    // value. Equal values also show which of the two fit_size changes.
    font.mbc_scale = font.sbc_scale = 1;
    EXPECT_EQ(ops->fit_size(&font, d, 48), 16); // no auto-scale: always 1
    EXPECT_EQ(font.mbc_scale, 1);
    EXPECT_EQ(ops->font_ascent(&font, d), 14);
    EXPECT_EQ(ops->font_descent(&font, d), 2);

    font.style = FS_OTHER_AUTOSCALE;
    // 48 / 16 = 3. Only the multi-byte scale changes, because the device font is a multi-byte one.
    EXPECT_EQ(ops->fit_size(&font, d, 48), 48);
    EXPECT_EQ(font.mbc_scale, 3);
    EXPECT_EQ(font.sbc_scale, 1);
    EXPECT_EQ(ops->font_height(&font, d), 48);
    // The scaled height of 48 splits into 42 above the baseline and 6 below.
    EXPECT_EQ(ops->font_ascent(&font, d), 42);
    EXPECT_EQ(ops->font_descent(&font, d), 6);
    EXPECT_EQ(ops->glyph_width(&font, d, U("\xB0\xA1"), 2), 48);
    EXPECT_EQ(ops->average_width(&font, d), 48);

    // The glyph bits are never scaled; the scale is handed out with them.
    unsigned short scale = 0;
    // 0xA1A1 has index 0, so this pointer is the start of the glyph data and the checks below can
    // use plain offsets from it.
    const unsigned char* first = ops->mono_glyph(&font, d, U("\xA1\xA1"), 2, &scale);
    EXPECT_EQ(scale, 3);
    // The scale pointer may be null. The offset is 1410 * 32 = 45120 bytes.
    EXPECT_EQ(ops->mono_glyph(&font, d, U("\xB0\xA1"), 2, nullptr), first + 1410 * kGlyphBytes);
    // A character beyond the font's glyphs draws the default character (0xA1A1).
    EXPECT_EQ(ops->mono_glyph(&font, d, U("\xF8\xA1"), 2, nullptr), first);
}

TEST_F(RawFontTest, GlyphBitmapIsReportedUnscaled) {
    UseConfig(font_test::RawSection());
    SelectableLanguageMask[0] = 0x2;
    ASSERT_EQ(LoadRawBitmapDevFonts(), 1);
    // A GB2312 request also needs a single-byte font in system font 0's charset, which the raw
    // font cannot supply. Being local, this registry goes away with its logical font before the
    // fixture is torn down.
    font_test::FakeRegistry fakes;
    fakes.Add("rbf-fixed-rrncnn-8-16-ISO8859-1", 16);
    fakes.MakeSystemFont("fixed", "ISO8859-1", 16);
    LogFont* font =
        fakes.Keep(CreateLogFontCore("rbf", "fixed", "GB2312-0", ParseFontStyle("rrnSnn"), 32, 0));
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->mbc_devfont, nullptr);
    // A request for 32 from a 16-pixel font; the S among the style letters is what allows scaling.
    EXPECT_EQ(font->mbc_scale, 2);
    EXPECT_EQ(font->size, 33); // max(16, 32) + |2 - 3|

    GlyphBitmapInfo info{};
    GetGlyphBitmap(font, "\xB0\xA1", 2, &info);
    EXPECT_EQ(info.bbox_x, 0);
    EXPECT_EQ(info.bbox_y, 1); // the descent 3 of the 32-pixel font, divided by the scale
    // Box, advance and bits describe the stored 16 x 16 glyph, so whoever draws it applies the
    // scale.
    EXPECT_EQ(info.bbox_w, 16);
    EXPECT_EQ(info.bbox_h, 16);
    EXPECT_EQ(info.advance_x, 16);
    EXPECT_EQ(info.advance_y, 0);
    EXPECT_EQ(info.bmp_pitch, 2);
    // Two bytes for each of 16 rows.
    EXPECT_EQ(info.bmp_size, 32);
    const std::vector<unsigned char> file = ReadAll(font_test::ResFont("fixed-16x16-gb2312.bin"));
    ASSERT_NE(info.bits, nullptr);
    EXPECT_EQ(memcmp(info.bits, &file[1410 * kGlyphBytes], kGlyphBytes), 0);

    // ASCII goes to the single-byte part.
    GetGlyphBitmap(font, "A", 1, &info);
    // The same structure is filled again, now from the fake font that is 8 wide.
    EXPECT_EQ(info.bbox_w, 8);
}

} // namespace
