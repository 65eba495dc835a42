// The text core: glyph pixels with their effects, backgrounds, decorations,
// tabbed lines and extents on a stand-in font whose glyph the test draws; on
// DejaVu Sans the agreement of drawing and measuring, and drawing that stays
// intact while another thread measures.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "ov/font.h"
#include "gdi/text_fixture.h"

namespace {

using text_test::RealFontTest;
using text_test::StubFont;
using text_test::StubFontTest;
using text_test::TextDC;

// An "H" with an empty bottom row (the descent); ascent 5.
const std::vector<std::string> kH = {"#..#", "#..#", "####", "#..#", "#..#", "...."};

using GlyphTest = StubFontTest;

TEST_F(GlyphTest, OpaqueFillsTheAdvanceTransparentLeavesTheBackground) {
    for (const int mode : {BM_OPAQUE, BM_TRANSPARENT}) {
        SCOPED_TRACE(mode);
        StubFont stub(kH, 5);
        TextDC dc(16, 12, stub.font());
        const uint32_t text = dc.Rgb(255, 0, 0), back = dc.Rgb(0, 255, 0);
        dc.Colors(text, back, mode);
        // Two glyphs of 4 columns each: the return value is the advance in pixels, not the
        // position where the pen ends.
        EXPECT_EQ(TextOutLen(dc.handle(), 2, 3, "HH", 2), 8);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 16; ++x) {
                uint32_t expected = TextDC::kPaper;
                // The text box covers x 2 to 9 and y 3 to 8. The remainder folds both letters onto
                // one glyph: x = 9 gives (9 - 2) % 4 = 3, the right stem of the second "H".
                if (x >= 2 && x < 10 && y >= 3 && y < 9)
                    expected = stub.Set((x - 2) % 4, y - 3) ? text
                               : mode == BM_OPAQUE          ? back
                                                            : expected;
                ASSERT_EQ(dc.Raw(x, y), expected) << x << "," << y;
            }
        }
    }
}

// A glyph three bytes wide cut by a clip rectangle at every pair of columns:
// inside it every set pixel is drawn, outside it nothing.
TEST_F(GlyphTest, ClipRectanglesCutGlyphRowsAtAnyColumn) {
    const std::vector<std::string> wide = {"#.#..##.#...####.#.", "##.#.#..###.#..#..#",
                                           ".#.#..##.#.#.##.#.#", "..................."};
    StubFont stub(wide, 3);
    const int width = int(wide[0].size());
    // 19 columns give 190 pairs of edges. Each pair gets a new DC, so no clip region or pixel
    // carries over from the one before.
    for (int left = 0; left < width; ++left) {
        for (int right = left + 1; right <= width; ++right) {
            TextDC dc(width + 6, 4, stub.font());
            const uint32_t text = dc.Rgb(255, 0, 0);
            dc.Colors(text, dc.Rgb(0, 255, 0), BM_TRANSPARENT);
            // The glyph is drawn at x = 3, so its column c lies at 3 + c. The right edge is
            // exclusive: left 0 and right 1 leave just column 0, at x = 3.
            const RECT clip = {3 + left, 0, 3 + right, 4};
            SelectClipRect(dc.handle(), &clip);
            TextOutLen(dc.handle(), 3, 0, "W", 1);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < width + 6; ++x) {
                    const int c = x - 3;
                    const bool shown = c >= left && c < right && stub.Set(c, y);
                    ASSERT_EQ(dc.Raw(x, y), shown ? text : TextDC::kPaper)
                        << left << ".." << right << " at " << x << "," << y;
                }
        }
    }
}

// The top row of "H" has columns 0 and 3 set, so at x = 1 it lights 1 and 4. Bold made by the text
// core repeats each one pixel to the right, which adds 2 and 5 and widens the advance from 4 to 5.
// A device font that is bold already is drawn as it is.
TEST_F(GlyphTest, BoldAddsAColumnUnlessTheDeviceFontIsBold) {
    struct Case {
        DWORD own, style;
        int advance;
        std::vector<int> row0; // lit columns of the top row, drawn at x = 1
    } const cases[] = {
        {0, 0, 4, {1, 4}},
        {0, FS_WEIGHT_BOLD, 5, {1, 2, 4, 5}},
        {FS_WEIGHT_BOLD, FS_WEIGHT_BOLD, 4, {1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.advance);
        // StubFont takes the style of the logical font first and the device font's own style last,
        // the reverse of the order in Case.
        StubFont stub(kH, 5, c.style, c.own);
        TextDC dc(16, 8, stub.font());
        dc.Colors(dc.Rgb(0, 0, 0), dc.Rgb(255, 255, 255), BM_TRANSPARENT);
        EXPECT_EQ(TextOutLen(dc.handle(), 1, 0, "H", 1), c.advance);
        EXPECT_EQ(dc.LitColumns(0), c.row0);
        SIZE size;
        GetTextExtent(dc.handle(), "HH", 2, &size);
        // Measuring has to count the extra bold column for each character: two bold letters are 10
        // wide, not 9.
        EXPECT_EQ(size.cx, 2 * c.advance);
    }
}

TEST_F(GlyphTest, ItalicSlantsTheTopRowMost) {
    // Eleven rows of a single pixel, so the one lit column in a row is exactly the shift of that
    // row.
    const std::vector<std::string> bar(11, "#");
    for (const DWORD own : {DWORD{0}, DWORD{FS_SLANT_ITALIC}}) {
        StubFont stub(bar, 9, FS_SLANT_ITALIC, own);
        TextDC dc(12, 12, stub.font());
        dc.Colors(dc.Rgb(0, 0, 0), dc.Rgb(255, 255, 255), BM_TRANSPARENT);
        TextOutLen(dc.handle(), 0, 0, "I", 1);
        for (int r = 0; r < 11; ++r) {
            // Box height 11: 5 extra columns, shift (11 - r) / 2.
            const int shift = own ? 0 : std::min((11 - r) / 2, 5);
            // Rows shift in pairs: row 0 by 11 / 2 = 5, rows 1 and 2 by 5, row 5 by 3 and row 10
            // by 0. With a device font that is itself italic, the bar stays upright at column 0.
            const std::vector<int> lit = dc.LitColumns(r);
            ASSERT_FALSE(lit.empty()) << r;
            EXPECT_EQ(lit, std::vector<int>{shift}) << "row " << r;
        }
    }
}

TEST_F(GlyphTest, MagnifiedBitmapGlyphsRepeatPixelsAndRows) {
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold);
        StubFont stub(kH, 5, bold ? FS_WEIGHT_BOLD : 0);
        stub.SetScale(2);
        TextDC dc(16, 14, stub.font());
        dc.Colors(dc.Rgb(0, 0, 0), dc.Rgb(255, 255, 255), BM_TRANSPARENT);
        // The 4 columns doubled make 8. Bold widens the result by one screen pixel, not by one
        // magnified source pixel.
        EXPECT_EQ(TextOutLen(dc.handle(), 0, 0, "H", 1), bold ? 9 : 8);
        for (int y = 0; y < 12; ++y) {
            // Every source pixel is 2 x 2; bold adds one pixel after each set run.
            const std::vector<int> lit = dc.LitColumns(y);
            std::vector<int> expected;
            // Only the right half of a doubled pixel can have a bold column after it, hence the
            // test for an odd x - 1. The top row has source columns 0 and 3 set, which light 0, 1,
            // 6 and 7; bold adds 2 and 8.
            for (int x = 0; x < 9; ++x) {
                const bool set = x < 8 && stub.Set(x / 2, y / 2);
                const bool after =
                    bold && x > 0 && stub.Set((x - 1) / 2, y / 2) && (x - 1) % 2 == 1;
                if (set || after) expected.push_back(x);
            }
            EXPECT_EQ(lit, expected) << "row " << y;
        }
    }
}

TEST_F(GlyphTest, TextColourEqualToTheBackgroundStaysVisibleWhenTransparent) {
    StubFont stub(kH, 5);
    TextDC dc(8, 8, stub.font());
    const uint32_t colour = dc.Rgb(10, 20, 30);
    // With both colours equal, drawing that took the background colour as a sign to skip a pixel
    // would lose the whole letter.
    dc.Colors(colour, colour, BM_TRANSPARENT);
    TextOutLen(dc.handle(), 0, 0, "H", 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(dc.Raw(x, y), x < 4 && y < 6 && stub.Set(x, y) ? colour : TextDC::kPaper)
                << x << "," << y;
}

// One set pixel in the middle of a 3 x 3 glyph, drawn at (4, 4).
const std::vector<std::string> kDot = {"...", ".#.", "..."};

// The halo is painted in the background colour although the mode is transparent, and it reaches
// one pixel beyond the 3 x 3 box of the glyph's set pixel on four sides only.
TEST_F(GlyphTest, OutlineGivesAHaloInTheBackgroundColour) {
    StubFont stub(kDot, 3, FS_WEIGHT_OUTLINE);
    TextDC dc(12, 12, stub.font());
    const uint32_t text = dc.Rgb(255, 255, 255), back = dc.Rgb(0, 0, 255);
    dc.Colors(text, back, BM_TRANSPARENT);
    TextOutLen(dc.handle(), 4, 4, "o", 1);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Steps along x and y from the set pixel, which lands on (5, 5). The four side
            // neighbours are at distance 1; the corners are at distance 2 and keep the paper.
            const int d = std::abs(x - 5) + std::abs(y - 5);
            const uint32_t expected = d == 0 ? text : d == 1 ? back : TextDC::kPaper;
            EXPECT_EQ(dc.Raw(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(GlyphTest, GreyStyleSmoothsOneBitGlyphs) {
    StubFont stub(kDot, 3, FS_WEIGHT_GREY);
    TextDC dc(12, 12, stub.font());
    // On black with white text the low byte of a pixel equals the alpha it was blended with, so
    // the levels can be read straight off the DC.
    dc.Fill(0);
    dc.Colors(dc.Rgb(255, 255, 255), dc.Rgb(0, 0, 0), BM_TRANSPARENT);
    TextOutLen(dc.handle(), 4, 4, "o", 1);
    // Alpha 16 x level: 16 set, 3 per set side neighbour, 1 per set corner.
    for (int y = 3; y < 8; ++y) {
        for (int x = 3; x < 8; ++x) {
            // The centre reaches 16 x 16 = 256 and is capped at 255, a side neighbour gets 3 x 16
            // = 48 and a corner 16. The rest of the 5 x 5 square must stay black.
            const int dx = std::abs(x - 5), dy = std::abs(y - 5);
            const int level = dx + dy == 0 ? 16 : dx + dy == 1 ? 3 : dx == 1 && dy == 1 ? 1 : 0;
            EXPECT_EQ(dc.Raw(x, y) & 0xFF, std::min(255u, uint32_t(16 * level))) << x << "," << y;
        }
    }
}

TEST_F(GlyphTest, GreyLevelsMapToTheColourRamp) {
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold);
        StubFont stub({"#####"}, 1, FS_WEIGHT_GREY | (bold ? FS_WEIGHT_BOLD : 0));
        // Replaces the one-bit row by five grey values, one for each column of the glyph.
        stub.SetGrey({0, 32, 64, 128, 255});
        TextDC dc(10, 2, stub.font());
        dc.Colors(dc.Rgb(255, 255, 255), dc.Rgb(0, 0, 0), BM_OPAQUE);
        TextOutLen(dc.handle(), 0, 0, "g", 1);
        // Entries 0, 2, 4, 8, 16 of a ramp stepping 255 / 16 per entry; the
        // bold column repeats the row's last pixel.
        const std::vector<uint32_t> expected = {0, 30, 60, 120, 255};
        // The ramp step is a whole number, 255 / 16 = 15, so entry 2 is 30 and entry 8 is 120. The
        // last entry is the text colour itself, 255, and not 16 x 15 = 240.
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(dc.Raw(x, 0) & 0xFF, expected[size_t(x)]) << x;
        // Column 5 lies just past the five of the glyph: only bold reaches it, and without bold
        // the paper must show through even in opaque mode.
        EXPECT_EQ(dc.Raw(5, 0), bold ? dc.Rgb(255, 255, 255) : TextDC::kPaper);
    }
}

TEST_F(GlyphTest, MirrorStylesFlipTheGlyph) {
    // Without symmetry in either direction, so that each flip gives a different picture and a
    // wrong one cannot pass.
    const std::vector<std::string> glyph = {"#...", "....", "##..", "....", "....", "...."};
    using Points = std::set<std::pair<int, int>>;
    // Left-right maps column x to 3 - x, so (1, 2) goes to (2, 2). Top-bottom maps row y to 5 - y
    // + 1, so row 0 goes to 6 and row 2 to 4. The last case does both.
    struct Case {
        DWORD style;
        Points lit;
    } const cases[] = {
        {0, {{0, 0}, {0, 2}, {1, 2}}},
        {FS_FLIP_HORZ, {{3, 0}, {2, 2}, {3, 2}}},
        // Top-bottom: rows reversed and moved by 2 x ascent - height / 2 - height = 1.
        {FS_FLIP_VERT, {{0, 6}, {0, 4}, {1, 4}}},
        {FS_FLIP_HORZVERT, {{3, 6}, {2, 4}, {3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        StubFont stub(glyph, 5, c.style);
        TextDC dc(8, 10, stub.font());
        dc.Colors(dc.Rgb(0, 0, 0), dc.Rgb(255, 255, 255), BM_TRANSPARENT);
        TextOutLen(dc.handle(), 0, 0, "m", 1);
        // Gathered in a set, so the comparison does not depend on the order in which Lit reports
        // the pixels.
        Points lit;
        for (const auto& [x, y] : dc.Lit(TextDC::kPaper))
            lit.insert({x, y});
        EXPECT_EQ(lit, c.lit);
    }
}

// Row 5 is the empty bottom row of the glyph and row 3 has its two middle columns clear, so an
// unbroken run of lit columns can only come from the line.
TEST_F(GlyphTest, DecorationsCrossEveryClipRectangle) {
    struct Case {
        DWORD style;
        int row; // baseline 5; strike-out at 5 + descent 1 - size 6 / 2
    } const cases[] = {{FS_UNDERLINE_LINE, 5}, {FS_STRUCKOUT_LINE, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        StubFont stub(kH, 5, c.style);
        TextDC dc(32, 8, stub.font());
        dc.Colors(dc.Rgb(0, 0, 0), dc.Rgb(255, 255, 255), BM_TRANSPARENT);
        const RECT left = {0, 0, 4, 8}, right = {8, 0, 12, 8};
        // The first call replaces the clip region and the second adds to it, which leaves two
        // rectangles with a gap at columns 4 to 7. The line must appear in both parts and not in
        // the gap.
        SelectClipRect(dc.handle(), &left);
        IncludeClipRect(dc.handle(), &right);
        EXPECT_EQ(TextOutLen(dc.handle(), 0, 0, "HHHH", 4), 16);
        EXPECT_EQ(dc.LitColumns(c.row), (std::vector<int>{0, 1, 2, 3, 8, 9, 10, 11}));
        for (const auto& [x, y] : dc.Lit(TextDC::kPaper))
            EXPECT_TRUE(x < 4 || (x >= 8 && x < 12)) << x << "," << y;
    }
}

// The first "H" covers 1 to 4 and leaves the pen at 5; the tab moves it by 32 to 37, where the
// second begins. The width returned is 4 + 32 + 4 = 40. Row 2 is read because the crossbar fills
// the whole width of the letter there.
TEST_F(GlyphTest, TabsMoveByAFixedWidthFromThePen) {
    StubFont stub(kH, 5);
    TextDC dc(48, 8, stub.font());
    dc.Colors(dc.Rgb(0, 0, 0), dc.Rgb(255, 255, 255), BM_TRANSPARENT);
    // Tab width: average width 4 x tab stop 8 = 32, not aligned to 32.
    EXPECT_EQ(TabbedTextOutLen(dc.handle(), 1, 0, "H\tH", 3), 40);
    EXPECT_EQ(dc.LitColumns(2), (std::vector<int>{1, 2, 3, 4, 37, 38, 39, 40}));
}

TEST_F(GlyphTest, TabbedExtentsCountLinesAndTheWidestLine) {
    // The width is that of the widest line and the height is 6 for each line. A carriage return
    // starts a new line width without adding height, so "HHH\rH" stays at 12 by 6, while the empty
    // line in "H\n\nH" counts and gives 18.
    struct Case {
        const char* text;
        int width, height; // line height 6
    } const cases[] = {
        {"HH", 8, 6}, {"HH\nHHH", 12, 12}, {"HHH\rH", 12, 6}, {"H\tH", 40, 6}, {"H\n\nH", 4, 18},
    };
    StubFont stub(kH, 5);
    // Nothing is drawn here, so the DC can be smaller than the text.
    TextDC dc(4, 4, stub.font());
    for (const Case& c : cases) {
        SIZE size;
        GetTabbedTextExtent(dc.handle(), c.text, -1, &size);
        EXPECT_EQ(size.cx, c.width) << c.text;
        EXPECT_EQ(size.cy, c.height) << c.text;
    }
}

TEST_F(GlyphTest, LineExtrasMoveTheBaselineAndCharacterExtraTheAdvance) {
    StubFont stub(kH, 5);
    TextDC dc(24, 12, stub.font());
    dc.Colors(dc.Rgb(0, 0, 0), dc.Rgb(255, 255, 255), BM_TRANSPARENT);
    // The extra above the line pushes the glyph down by 3, so the crossbar of row 2 is found at
    // row 5. The extra below the line shows only in the measured height, 6 + 3 + 2 = 11.
    SetDCAttr(dc.handle(), DC_ATTR_ALINE_EXTRA, 3);
    SetDCAttr(dc.handle(), DC_ATTR_BLINE_EXTRA, 2);
    SetDCAttr(dc.handle(), DC_ATTR_CHAR_EXTRA, 2);
    // The character extra follows each character, the last one included: 2 x (4 + 2) = 12, with
    // the second letter starting at 6.
    EXPECT_EQ(TextOutLen(dc.handle(), 0, 0, "HH", 2), 12);
    EXPECT_EQ(dc.LitColumns(3 + 2), (std::vector<int>{0, 1, 2, 3, 6, 7, 8, 9}));
    SIZE size;
    GetTextExtent(dc.handle(), "HH", 2, &size);
    EXPECT_EQ(size.cx, 12);
    EXPECT_EQ(size.cy, 6 + 3 + 2);
}

// ---- DejaVu Sans

using TrueTypeGlyphTest = RealFontTest;

// Layout reads the width before it draws, so three routes must agree for each style: the extent,
// the extent by points and the width that drawing returns.
TEST_F(TrueTypeGlyphTest, DrawnWidthEqualsTheMeasuredOne) {
    const char text[] = "AVAWAY To, fly! 0123";
    for (const char* style : {"rrncnn", "brncnn", "rincnn", "rrnKnn", "krncnn", "drncnn"}) {
        SCOPED_TRACE(style);
        LogFont* font = Font(16, style);
        ASSERT_NE(font, nullptr);
        TextDC dc(240, 24, font);
        SIZE size;
        GetTextExtent(dc.handle(), text, -1, &size);
        EXPECT_EQ(TextOutLen(dc.handle(), 0, 0, text, -1), size.cx);
        int count = 0;
        SIZE point;
        // With 0 as the fourth argument the text is not cut short: the return value is the 20
        // bytes taken in, and count is the number of characters, the same here because the text is
        // ASCII.
        EXPECT_EQ(GetTextExtentPoint(dc.handle(), text, -1, 0, &count, nullptr, nullptr, &point),
                  int(sizeof text - 1));
        EXPECT_EQ(point.cx, size.cx);
        EXPECT_EQ(count, int(sizeof text - 1));
    }
}

TEST_F(TrueTypeGlyphTest, MultiByteCharactersComeFromTheMultiByteFont) {
    LogFont* latin1 = Font(16);
    g_SysLogFont[SYSFONT_DEFAULT] =
        latin1; // a multi-byte request takes its single-byte part from it
    LogFont* utf8 = Font(16, "rrncnn", "UTF-8");
    ASSERT_NE(utf8, nullptr);
    ASSERT_NE(utf8->mbc_devfont, nullptr);
    TextDC wide(120, 24, utf8);
    // The literal is split after \x9F because a hex escape takes in as many hex digits as follow,
    // and the "e" would be read as one of them. The text has 7 characters in 11 bytes, so bytes
    // taken in and characters counted differ.
    const char utf8Text[] = "Gr\xC3\xBC\xC3\x9F"
                            "e \xE2\x82\xAC"; // "Grüße €"
    int count = 0;
    SIZE size;
    EXPECT_EQ(GetTextExtentPoint(wide.handle(), utf8Text, -1, 0, &count, nullptr, nullptr, &size),
              int(sizeof utf8Text - 1));
    EXPECT_EQ(count, 7);
    EXPECT_EQ(TextOutLen(wide.handle(), 2, 2, utf8Text, -1), size.cx);
    // The same face and size: the Latin-1 bytes of "Grüße" draw the same pixels.
    TextDC a(120, 24, utf8), b(120, 24, latin1);
    for (TextDC* dc : {&a, &b})
        dc->Colors(dc->Rgb(0, 0, 0), dc->Rgb(255, 255, 255), BM_TRANSPARENT);
    TextOutLen(a.handle(), 2, 2,
               "Gr\xC3\xBC\xC3\x9F"
               "e",
               -1);
    TextOutLen(b.handle(), 2, 2,
               "Gr\xFC\xDF"
               "e",
               -1);
    // Without this, two DCs left blank would also compare equal.
    EXPECT_TRUE(b.Drawn());
    EXPECT_EQ(a.Snapshot(), b.Snapshot());
}

// Drawing "A" with and without the three control characters after it must give the same pixels,
// while the longer text still returns a larger width, equal to the measured one.
TEST_F(TrueTypeGlyphTest, ControlCharactersAdvanceWithoutAGlyph) {
    LogFont* font = Font(16);
    TextDC with(60, 24, font), without(60, 24, font);
    for (TextDC* dc : {&with, &without})
        dc->Colors(dc->Rgb(0, 0, 0), dc->Rgb(255, 255, 255), BM_TRANSPARENT);
    const int a = TextOutLen(without.handle(), 2, 2, "A", 1);
    const int ab = TextOutLen(with.handle(), 2, 2, "A\r\t\n", 4);
    EXPECT_TRUE(without.Drawn());
    EXPECT_EQ(with.Snapshot(), without.Snapshot()); // no missing-glyph boxes
    EXPECT_GT(ab, a);
    SIZE size;
    GetTextExtent(with.handle(), "A\r\t\n", 4, &size);
    EXPECT_EQ(ab, size.cx);
}

TEST_F(TrueTypeGlyphTest, GreyGlyphsBlendTowardsTheCurrentBackground) {
    // A grey style is needed here: only smoothed edges have the levels between text and background
    // that this test looks at.
    LogFont* font = Font(16, "krncnn");
    struct Case {
        int mode;
        uint32_t paperRgb; // what the DC is filled with
    } const cases[] = {{BM_OPAQUE, 0x123456}, {BM_TRANSPARENT, 0xFF0000}};
    // The paper of the opaque case has three different channels, so it cannot be mistaken for a
    // grey of the ramp. In the transparent case it is pure red, so blending black over it can
    // change only the red channel.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TextDC dc(60, 24, font);
        dc.Fill(c.paperRgb);
        // The background colour comes after the text colour, so the ramp must
        // follow it at drawing time.
        dc.Colors(dc.Rgb(0, 0, 0), dc.Rgb(255, 255, 255), c.mode);
        TextOutLen(dc.handle(), 2, 2, "Sa", 2);
        int blended = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 60; ++x) {
                const uint32_t v = dc.Raw(x, y);
                // Pixels the text did not touch say nothing about the blending; in opaque mode
                // these lie outside the text box.
                if (v == c.paperRgb) continue;
                const uint32_t r = v >> 16 & 0xFF, g = v >> 8 & 0xFF, b = v & 0xFF;
                if (c.mode == BM_OPAQUE) {
                    EXPECT_TRUE(r == g && g == b) << std::hex << v; // black to white only
                } else {
                    EXPECT_TRUE(g == 0 && b == 0) << std::hex << v; // black over red only
                }
                if (r > 0 && r < 255) ++blended;
            }
        }
        // The checks above would also pass for nothing but pure text and background colours, so at
        // least one level in between must have turned up.
        EXPECT_GT(blended, 0);
    }
}

TEST_F(TrueTypeGlyphTest, WarmUpLeavesDrawingUnchanged) {
    LogFont* font = Font(16, "rrnKnn");
    TextDC dc(80, 24, font);
    TextOutLen(dc.handle(), 0, 0, "AVATAR", -1);
    const std::vector<uint32_t> before = dc.Snapshot();
    // One font in two slots and a second size in a third: the warm-up has to cope with a shared
    // font, and the glyphs it loads for size 12 must not get into the drawing at 16.
    g_SysLogFont[SYSFONT_DEFAULT] = font;
    g_SysLogFont[SYSFONT_CAPTION] = font;
    g_SysLogFont[SYSFONT_ALT] = Font(12);
    EXPECT_EQ(WarmUpFontCache(), 1);
    dc.Fill(TextDC::kPaper);
    TextOutLen(dc.handle(), 0, 0, "AVATAR", -1);
    EXPECT_EQ(dc.Snapshot(), before);
}

// A service thread measuring with a font while another thread draws with the
// same face must leave the drawn glyphs exactly as a lone drawing makes them.
TEST_F(TrueTypeGlyphTest, MeasuringOnAnotherThreadLeavesDrawnGlyphsIntact) {
    // When sameFont is false the service thread measures with a second font of the same style at
    // size 24; otherwise both threads use one LogFont.
    struct Case {
        const char* name;
        const char* style;
        bool sameFont;
    } const cases[] = {
        {"another size", "rrncnn", false},
        {"the same font", "rrnKnn", true},
        {"the same grey font", "krncnn", true},
    };
    const char text[] = "The quick brown fox jumps over the lazy dog";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogFont* drawing = Font(16, c.style);
        LogFont* measuring = c.sameFont ? drawing : Font(24, c.style);
        TextDC dc(360, 24, drawing);
        dc.Colors(dc.Rgb(0, 0, 0), dc.Rgb(255, 255, 255), BM_OPAQUE);
        TextOutLen(dc.handle(), 0, 0, text, -1);
        const std::vector<uint32_t> reference = dc.Snapshot();
        EXPECT_TRUE(dc.Drawn());

        // The measuring thread has a DC of its own, so the two threads share the font or its face
        // but no drawing state. It only measures, so 4 x 4 pixels are enough.
        TextDC other(4, 4, measuring);
        std::atomic<bool> stop{false};
        std::atomic<int> measured{0};
        std::thread service([&] {
            SIZE size;
            while (!stop) {
                GetTextExtent(other.handle(), "WAVY measured glyphs", -1, &size);
                ++measured;
            }
        });
        // Holds the drawing back until at least one measurement is done, or the 40 rounds might be
        // over before the thread has started.
        while (measured == 0)
            std::this_thread::yield();
        int mismatches = 0;
        for (int i = 0; i < 40; ++i) {
            // Clears the last round's pixels, so that each snapshot shows one drawing alone.
            dc.Fill(TextDC::kPaper);
            TextOutLen(dc.handle(), 0, 0, text, -1);
            if (dc.Snapshot() != reference) ++mismatches;
        }
        // The flag has to be set before the join, since the service loop has no other way to end.
        // The thread refers to other and the counters by reference, so it must be finished before
        // this pass of the loop destroys them.
        stop = true;
        service.join();
        EXPECT_EQ(mismatches, 0);
    }
}

} // namespace
