// GetGlyphBitmap beside drawing: the bits it hands out are the caller's own
// copy, and asking for glyphs on one thread while another draws with the same
// font changes neither the drawing nor the answers.
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "gdi/text_fixture.h"

namespace {

using text_test::TextDC;

// One answer kept by value: bits is a copy the vector owns, so it stays valid whatever happens to
// the memory behind info.bits.
struct Glyph {
    GlyphBitmapInfo info{};
    std::vector<unsigned char> bits;

    // Leaves out the info.bits pointer, since two equal answers may lie at different addresses;
    // the copied bytes are compared instead.
    bool operator==(const Glyph& o) const {
        return info.bbox_x == o.info.bbox_x && info.bbox_y == o.info.bbox_y &&
               info.bbox_w == o.info.bbox_w && info.bbox_h == o.info.bbox_h &&
               info.advance_x == o.info.advance_x && info.advance_y == o.info.advance_y &&
               info.bmp_size == o.info.bmp_size && info.bmp_pitch == o.info.bmp_pitch &&
               bits == o.bits;
    }
};

Glyph Ask(LogFont* font, const char* ch) {
    Glyph g;
    GetGlyphBitmap(font, ch, int(strlen(ch)), &g.info);
    // A null pointer leaves the vector empty; otherwise bmp_size is the length in bytes.
    if (g.info.bits) g.bits.assign(g.info.bits, g.info.bits + g.info.bmp_size);
    return g;
}

using GlyphBitmapTest = text_test::RealFontTest;

TEST_F(GlyphBitmapTest, TheBitsStayAsTheyWereWhenOtherGlyphsAreDrawn) {
    LogFont* font = Font(16, "rrnKnn");
    ASSERT_NE(font, nullptr);
    const Glyph reference = Ask(font, "A");
    ASSERT_GT(reference.info.bmp_size, 0);

    // Held as the raw pointer, not through Ask, so that the drawing below would show in it if the
    // bits were shared with the font.
    GlyphBitmapInfo info{};
    GetGlyphBitmap(font, "A", 1, &info);
    TextDC dc(200, 24, font);
    TextOutLen(dc.handle(), 0, 0, "WM@#%&", -1);
    ASSERT_TRUE(dc.Drawn());
    ASSERT_NE(info.bits, nullptr);
    EXPECT_EQ(memcmp(info.bits, reference.bits.data(), reference.bits.size()), 0);

    // Asked after a drawing that ended on "A", "V" is still boxed as a lone
    // glyph: no kerning against the drawing's last character.
    const Glyph lone = Ask(font, "V");
    // Makes "A" the last character drawn before the second question.
    TextOutLen(dc.handle(), 0, 0, "A", 1);
    EXPECT_TRUE(Ask(font, "V") == lone);
}

TEST_F(GlyphBitmapTest, AskingOnAnotherThreadLeavesDrawingAndAnswersIntact) {
    const char* const chars[] = {"W", "A", "V", "g", "y"};
    const char text[] = "AVAWAY To, fly! The quick brown fox";
    for (const char* style : {"rrnKnn", "krncnn"}) {
        SCOPED_TRACE(style);
        LogFont* font = Font(16, style);
        ASSERT_NE(font, nullptr);
        std::vector<Glyph> expected;
        for (const char* ch : chars)
            expected.push_back(Ask(font, ch));
        TextDC dc(360, 24, font);
        dc.Colors(dc.Rgb(0, 0, 0), dc.Rgb(255, 255, 255), BM_OPAQUE);
        TextOutLen(dc.handle(), 0, 0, text, -1);
        const std::vector<uint32_t> reference = dc.Snapshot();
        ASSERT_TRUE(dc.Drawn());

        std::atomic<bool> stop{false};
        std::atomic<int> asked{0}, wrong{0};
        // The lambda captures by reference, so the thread must be joined before these locals go
        // out of scope. Up to the join there is no ASSERT, which would return early past it.
        std::thread service([&] {
            while (!stop) {
                for (size_t i = 0; i < expected.size(); ++i)
                    if (!(Ask(font, chars[i]) == expected[i])) ++wrong;
                ++asked;
            }
        });
        // Waits for one full round of questions, so that the drawings below run beside a thread
        // already at work.
        while (asked == 0)
            std::this_thread::yield();
        int mismatches = 0;
        for (int i = 0; i < 40; ++i) {
            // Back to bare paper, or pixels left from the last round could hide a glyph that was
            // not drawn.
            dc.Fill(TextDC::kPaper);
            TextOutLen(dc.handle(), 0, 0, text, -1);
            if (dc.Snapshot() != reference) ++mismatches;
        }
        stop = true;
        service.join();
        EXPECT_EQ(mismatches, 0);
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
