// TrueType device fonts on the packaged DejaVu Sans: registration, the metric
// formulas, glyph boxes and advances, kerning, rotation and rendering. The
// expectations follow the geometry rules, not particular pixels.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <set>
#include <string>
#include <vector>

#include "ov/font.h"
#include "gdi/font_fixture.h"
#include "gui/gdi/logfont.h"
#include "gui/gdi/truetype_font.h"

namespace {

const unsigned char* U(const char* s) {
    return reinterpret_cast<const unsigned char*>(s);
}

std::string DejaVuSection(const std::string& charsets = "ISO8859-1,UTF-8") {
    return "[truetypefonts]\nfont_number=1\nname0=ttf-arial-rrncnn-16-16-" + charsets +
           "\nfontfile0=" + font_test::ResFont("DejaVuSans.ttf") + "\n";
}

class TrueTypeTest : public font_test::FontConfigTest {
  protected:
    // Loads DejaVu Sans and creates an "arial" font of the size, style and rotation.
    LogFont* Font(int size, const char* style = "rrncnn", int rotation = 0,
                  const char* charset = "ISO8859-1") {
        if (!loaded_) {
            UseConfig(DejaVuSection());
            EXPECT_EQ(LoadTrueTypeDevFonts(), 1);
            loaded_ = true;
        }
        LogFont* font =
            CreateLogFontCore("ttf", "arial", charset, ParseFontStyle(style), size, rotation);
        EXPECT_NE(font, nullptr);
        fonts_.push_back(font);
        return font;
    }
    void TearDown() override {
        for (LogFont*& slot : g_SysLogFont)
            slot = nullptr;
        for (LogFont* f : fonts_)
            DestroyLogFont(f);
        font_test::FontConfigTest::TearDown();
    }

    // What the rules compute from the face's own numbers, through FreeType directly.
    struct Expected {
        int max_width, ascent, descent, height;
    };
    static Expected Metrics(int size) {
        FT_Library lib;
        FT_Face face;
        EXPECT_EQ(FT_Init_FreeType(&lib), 0);
        EXPECT_EQ(FT_New_Face(lib, font_test::ResFont("DejaVuSans.ttf").c_str(), 0, &face), 0);
        FT_Set_Pixel_Sizes(face, size, size);
        const auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
        const FT_Size_Metrics& m = face->size->metrics;
        auto px = [](long units, long scale) {
            return static_cast<int>((units * scale / 65536) >> 6);
        };
        Expected e;
        e.max_width = px(hhea->xMax_Extent, m.x_scale);
        e.ascent = px(hhea->Ascender, m.y_scale) + 1;
        const int descentValue = px(hhea->Descender, m.y_scale) + 1;
        e.descent = -descentValue;
        e.height = e.ascent - descentValue;
        FT_Done_Face(face);
        FT_Done_FreeType(lib);
        return e;
    }

    bool loaded_ = false;
    std::vector<LogFont*> fonts_;
};

TEST_F(TrueTypeTest, OneFaceServesTwoCharsets) {
    UseConfig(DejaVuSection());
    ASSERT_EQ(LoadTrueTypeDevFonts(), 1);
    DevFont* sbc = GetNextDevFont(nullptr);
    ASSERT_NE(sbc, nullptr);
    DevFont* mbc = GetNextDevFont(sbc);
    ASSERT_NE(mbc, nullptr);
    EXPECT_EQ(GetNextDevFont(mbc), nullptr);
    EXPECT_STREQ(sbc->charset_ops->name, "ISO8859-1");
    EXPECT_STREQ(mbc->charset_ops->name, "UTF-8");
    EXPECT_EQ(mbc->charset_ops->max_char_bytes, 4);
    EXPECT_EQ(sbc->data, mbc->data); // the same face
    EXPECT_EQ(sbc->font_ops, mbc->font_ops);
}

TEST_F(TrueTypeTest, LoaderResults) {
    struct Case {
        std::string section;
        uint32_t mask;
        int result;
        int fonts;
    } cases[] = {
        {"[truetypefonts]\nfont_number=0\n", 1, 1, 0},
        {"[other]\nx=1\n", 1, 0, 0},
        {"[truetypefonts]\nfont_number=1\n", 1, 0, 0}, // name0 missing
        // Not wanted while bit 26 is clear: the file is not even opened.
        {"[truetypefonts]\nfont_number=1\nname0=ttf-newcentn-rrncnn-0-16-UTF-8\n"
         "fontfile0=/nonexistent.ttf\n",
         1, 1, 0},
        {"[truetypefonts]\nfont_number=1\nname0=ttf-newcentn-rrncnn-0-16-UTF-8\n"
         "fontfile0=/nonexistent.ttf\n",
         1u << 26, 0, 0},
        // "arial" with ISO8859-1 is always opened; a missing file fails the load.
        {"[truetypefonts]\nfont_number=1\nname0=ttf-arial-rrncnn-0-16-ISO8859-1\n"
         "fontfile0=/nonexistent.ttf\n",
         0, 0, 0},
        {"[truetypefonts]\nfont_number=1\nname0=ttf-arial-rrncnn-0-16-KOI8-R\n"
         "fontfile0=" +
             font_test::ResFont("DejaVuSans.ttf") + "\n",
         1, 0, 0},
        {"[truetypefonts]\nfont_number=1\nname0=ttf-arial-rrncnn-0-16-ISO8859-1\n", 1, 0, 0},
        {DejaVuSection(), 1, 1, 2},
        // A good font and a bad one: nothing stays registered.
        {"[truetypefonts]\nfont_number=2\nname0=ttf-arial-rrncnn-0-16-ISO8859-1\nfontfile0=" +
             font_test::ResFont("DejaVuSans.ttf") +
             "\nname1=ttf-arial-rrncnn-0-16-UTF-8\nfontfile1=" + File("fonts.cfg") + "\n",
         1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        UseConfig(c.section);
        SelectableLanguageMask[0] = c.mask;
        EXPECT_EQ(LoadTrueTypeDevFonts(), c.result);
        int fonts = 0;
        for (DevFont* d = GetNextDevFont(nullptr); d; d = GetNextDevFont(d))
            ++fonts;
        EXPECT_EQ(fonts, c.fonts);
        TerminateFonts();
    }
}

TEST_F(TrueTypeTest, MetricFormulas) {
    for (int size : {12, 16, 24, 40}) {
        SCOPED_TRACE(size);
        LogFont* font = Font(size);
        DevFont* d = font->sbc_devfont;
        const Expected e = Metrics(size);
        EXPECT_EQ(d->font_ops->max_width(font, d), e.max_width);
        EXPECT_EQ(d->font_ops->font_ascent(font, d), e.ascent);
        EXPECT_EQ(d->font_ops->font_descent(font, d), e.descent);
        EXPECT_EQ(d->font_ops->font_height(font, d), e.height);
        EXPECT_EQ(d->font_ops->fit_size(font, d, size + 3), size + 3);
        EXPECT_EQ(font->size, e.height); // a single device font: its height
        EXPECT_GT(d->font_ops->average_width(font, d), 0);
    }
    // DejaVu Sans at 16 pixels: ascender 1901, descender -483 on 2048 units.
    const Expected e16 = Metrics(16);
    EXPECT_EQ(e16.ascent, 15);
    EXPECT_EQ(e16.descent, 3);
    EXPECT_EQ(e16.height, 18);
}

TEST_F(TrueTypeTest, GlyphBoxesAndAdvances) {
    LogFont* font = Font(16);
    DevFont* d = font->sbc_devfont;
    const DevFontOperations* ops = d->font_ops;
    ops->begin_text(font, d);
    int widest = 0;
    for (const char* c : {"W", "i", "g", "A", "."}) {
        SCOPED_TRACE(c);
        int x = 100, y = 50, w = -1, h = -1;
        ASSERT_GT(ops->glyph_box(font, d, U(c), 1, &x, &y, &w, &h), 0);
        // The box hangs from the pen: its top above the baseline, within the ascent.
        EXPECT_LE(y, 50);
        EXPECT_GE(y, 50 - ops->font_ascent(font, d) - 1);
        EXPECT_GT(h, 0);
        EXPECT_GE(x, 100 - 2);
        // Below the baseline only by the descent (the g), never by more.
        EXPECT_LE(y + h - 50, ops->font_descent(font, d) + 1);
        int ax = 100, ay = 50;
        ops->glyph_advance(font, d, U(c), 1, &ax, &ay);
        EXPECT_EQ(ay, 50);
        EXPECT_GT(ax - 100, 0);
        // The width table holds the box width of the first 256 glyph indexes.
        EXPECT_EQ(ops->glyph_width(font, d, U(c), 1), w);
        widest = std::max(widest, w);
    }
    EXPECT_LE(widest, ops->max_width(font, d));
    int wx = 0, wy = 0, iw = 0, ih = 0, ww = 0, wh = 0;
    ops->glyph_box(font, d, U("i"), 1, &wx, &wy, &iw, &ih);
    wx = wy = 0;
    ops->glyph_box(font, d, U("W"), 1, &wx, &wy, &ww, &wh);
    EXPECT_LT(iw, ww);

    // A space has an advance but an empty box.
    int x = 0, y = 0, w = -1, h = -1;
    EXPECT_EQ(ops->glyph_box(font, d, U(" "), 1, &x, &y, &w, &h), 0);
    EXPECT_EQ(w, 0);
    int ax = 0, ay = 0;
    ops->glyph_advance(font, d, U(" "), 1, &ax, &ay);
    EXPECT_GT(ax, 0);
    EXPECT_NE(ops->mono_glyph(font, d, U(" "), 1, nullptr), nullptr);
}

// A new font hints none of its first 256 glyphs for the width table: each is
// measured when first asked for, to the same box width its drawing uses.
TEST_F(TrueTypeTest, WidthsAreMeasuredOnFirstUse) {
    LogFont* font = Font(16);
    DevFont* d = font->sbc_devfont;
    const DevFontOperations* ops = d->font_ops;
    const auto* inst = static_cast<const TrueTypeInstance*>(d->data);
    auto measured = [inst] {
        int n = 0;
        for (const auto& width : inst->widths)
            n += width.load() != kWidthUnmeasured;
        return n;
    };
    EXPECT_EQ(measured(), 0);
    EXPECT_GT(ops->average_width(font, d), 0);
    ops->begin_text(font, d);
    for (const char* c : {"W", "i", "W"}) {
        SCOPED_TRACE(c);
        int x = 0, y = 0, w = -1, h = -1;
        ops->glyph_box(font, d, U(c), 1, &x, &y, &w, &h);
        EXPECT_EQ(ops->glyph_width(font, d, U(c), 1), w);
    }
    EXPECT_EQ(measured(), 2);
}

TEST_F(TrueTypeTest, KerningFromTheKernTable) {
    // "T" then "o" is a kerned pair of DejaVu Sans (-348 units).
    auto penAfter = [&](LogFont* font) {
        DevFont* d = font->sbc_devfont;
        d->font_ops->begin_text(font, d);
        int x = 0, y = 0;
        for (const char* c : {"T", "o"}) {
            int bx = x, by = y, w, h;
            d->font_ops->glyph_box(font, d, U(c), 1, &bx, &by, &w, &h);
            d->font_ops->glyph_advance(font, d, U(c), 1, &x, &y);
        }
        return x;
    };
    LogFont* plain = Font(16, "rrncnn");
    LogFont* kerned = Font(16, "rrnKnn");
    LogFont* kernedR = Font(16, "rrnRnn");
    // -348 units scaled to 16 pixels on 2048 units per em: -2.72, rounded to -3.
    const int k = -3;
    EXPECT_EQ(penAfter(kerned), penAfter(plain) + k);
    EXPECT_EQ(penAfter(kernedR), penAfter(plain) + k);

    // A pair not in the table, and the first glyph of a string, are not moved.
    DevFont* d = kerned->sbc_devfont;
    d->font_ops->begin_text(kerned, d);
    int x = 0, y = 0, w, h;
    d->font_ops->glyph_box(kerned, d, U("T"), 1, &x, &y, &w, &h);
    int x2 = 0, y2 = 0;
    d->font_ops->glyph_box(plain, plain->sbc_devfont, U("T"), 1, &x2, &y2, &w, &h);
    EXPECT_EQ(x, x2);
}

TEST_F(TrueTypeTest, RotationMovesThePenAlongTheRotatedLine) {
    LogFont* font = Font(16, "rrncnn", 900);
    DevFont* d = font->sbc_devfont;
    int x = 0, y = 0, w, h;
    ASSERT_GT(d->font_ops->glyph_box(font, d, U("W"), 1, &x, &y, &w, &h), 0);
    // Turned a quarter: the wide W is now tall.
    EXPECT_GT(h, w);
    int ax = 0, ay = 0;
    d->font_ops->glyph_advance(font, d, U("W"), 1, &ax, &ay);
    EXPECT_EQ(ax, 0);
    EXPECT_LT(ay, 0); // up the screen
}

TEST_F(TrueTypeTest, MonoAndGreyRendering) {
    LogFont* font = Font(16);
    DevFont* d = font->sbc_devfont;
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_GT(d->font_ops->glyph_box(font, d, U("W"), 1, &x, &y, &w, &h), 0);
    unsigned short scale = 0;
    const unsigned char* mono = d->font_ops->mono_glyph(font, d, U("W"), 1, &scale);
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(scale, 1);
    const int pitch = (w + 7) / 8;
    int ink = 0;
    std::vector<int> rowsWithInk(h, 0);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            if (mono[r * pitch + c / 8] & (0x80 >> (c % 8))) {
                ++ink;
                rowsWithInk[r] = 1;
            }
    EXPECT_GT(ink, w);                                      // a W has strokes in many rows
    EXPECT_TRUE(rowsWithInk.front() && rowsWithInk.back()); // the box fits the ink

    int greyPitch = 0;
    const unsigned char* grey = d->font_ops->grey_glyph(font, d, U("W"), 1, &greyPitch, &scale);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(greyPitch, (w + 3) & ~3);
    std::set<int> levels;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            levels.insert(grey[r * greyPitch + c]);
    for (int v : levels)
        EXPECT_TRUE(v == 0 || v == 32 || v == 64 || v == 128 || v == 255) << v;
    EXPECT_TRUE(levels.count(255));
    EXPECT_TRUE(levels.count(0));
}

TEST_F(TrueTypeTest, UnicodeThroughTheMultiByteCharset) {
    g_SysLogFont[SYSFONT_DEFAULT] = Font(16); // the single-byte part of multi-byte requests
    LogFont* font = Font(16, "rrncnn", 0, "UTF-8");
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->mbc_devfont, nullptr);
    DevFont* d = font->mbc_devfont;
    // U+00E9 in UTF-8 and in ISO8859-1 reach the same glyph.
    int x = 0, y = 0, w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    d->font_ops->glyph_box(font, d, U("\xC3\xA9"), 2, &x, &y, &w1, &h1);
    DevFont* s = font->sbc_devfont;
    x = y = 0;
    s->font_ops->glyph_box(font, s, U("\xE9"), 1, &x, &y, &w2, &h2);
    EXPECT_EQ(w1, w2);
    EXPECT_EQ(h1, h2);
    EXPECT_GT(w1, 0);

    GlyphBitmapInfo info{};
    GetGlyphBitmap(font, "\xC3\xA9", 2, &info);
    EXPECT_EQ(info.bbox_w, w1);
    EXPECT_EQ(info.bbox_h, h1);
    EXPECT_EQ(info.bmp_pitch, (w1 + 7) / 8);
    EXPECT_EQ(info.bmp_size, info.bmp_pitch * h1);
    EXPECT_GT(info.advance_x, 0);
    EXPECT_EQ(info.advance_y, 0);
    EXPECT_NE(info.bits, nullptr);
}

// A logical font that falls back on system font 0 instantiates from that
// font's own instance.
TEST_F(TrueTypeTest, FallBackOnTheSystemFontsInstance) {
    LogFont* system = Font(16);
    g_SysLogFont[SYSFONT_DEFAULT] = system;
    LogFont* font = CreateLogFontCore("ttf", "arial", "ISO8859-8", 0, 20, 0);
    g_SysLogFont[SYSFONT_DEFAULT] = nullptr;
    ASSERT_NE(font, nullptr);
    fonts_.push_back(font);
    EXPECT_NE(font->sbc_devfont, system->sbc_devfont); // an instance of its own
    EXPECT_EQ(font->size, Metrics(20).height);
}

} // namespace
