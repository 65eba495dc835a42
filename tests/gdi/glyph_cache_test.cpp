// The glyph cache: drawing and measuring through it are pixel for pixel what
// they are without it, under any budget and from several threads; kept
// glyphs go with their fonts and faces.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ov/font.h"
#include "gdi/text_fixture.h"
#include "gui/gdi/glyph_cache.h"

namespace {

using text_test::TextDC;

// Latin, and Chinese in GB2312 ("中文测试" and "汉字") with Latin between.
const char kLatin[] = "AVATAR Wolf 0123 gjpq {[(@&%)]} fi fl";
// Two bytes with the high bit set make one Chinese character and the ASCII between is single-byte,
// so one string exercises both device fonts of a GB2312 font.
const char kMixed[] = "\xD6\xD0\xCE\xC4 Test \xB2\xE2\xCA\xD4 42 \xBA\xBA\xD7\xD6";

// The arguments of one CreateLogFontCore call. The first letter of charset also picks the face
// name in SetUp and the text in TextOf.
struct FontCase {
    const char* charset;
    int size;
    const char* style;
    int rotation;
};

// The order matters: a single-byte font must come first to fill system font 0 before a GB2312 font
// is created, the last must be GB2312 for the check in SetUp, and the warm-up test relies on
// entries 0 and 1 differing only in mono against grey.
const FontCase kFonts[] = {
    {"ISO8859-1", 16, "rrncnn", 0}, // mono
    {"ISO8859-1", 16, "krncnn", 0}, // grey
    {"ISO8859-1", 12, "brncnn", 0}, // bold
    {"ISO8859-1", 24, "rincnn", 0}, // italic
    {"ISO8859-1", 20, "dincnn", 0}, // bold grey italic
    {"ISO8859-1", 16, "rrnKnn", 0}, // kerning
    {"ISO8859-1", 16, "krHcnn", 0}, // mirrored
    {"ISO8859-1", 18, "rrncnn", 150}, {"GB2312-0", 16, "rrncnn", 0},
    {"GB2312-0", 24, "krncnn", 0},    {"GB2312-0", 13, "brncnn", 0},
};

// What one drawing leaves to compare: the pixels of the whole DC, the extent measured beforehand
// and the width TextOutLen returned.
struct Drawn {
    std::vector<uint32_t> pixels;
    SIZE extent;
    int width;
};

class GlyphCacheTest : public font_test::FontConfigTest {
  protected:
    void SetUp() override {
        font_test::FontConfigTest::SetUp();
        InitClipRectHeap();
        UseConfig(font_test::TrueTypeSection());
        ASSERT_EQ(LoadTrueTypeDevFonts(), 1);
        for (const FontCase& c : kFonts) {
            fonts_.push_back(CreateLogFontCore("ttf", c.charset[0] == 'G' ? "fixed" : "arial",
                                               c.charset, ParseFontStyle(c.style), c.size,
                                               c.rotation));
            ASSERT_NE(fonts_.back(), nullptr) << c.charset << " " << c.style;
            // The Chinese fonts take their single-byte glyphs from system font 0.
            if (!g_SysLogFont[SYSFONT_DEFAULT]) g_SysLogFont[SYSFONT_DEFAULT] = fonts_.back();
        }
        // The last font is a GB2312 one, so this shows that a multi-byte device font was found for
        // it.
        ASSERT_NE(fonts_.back()->mbc_devfont, nullptr);
        // The cache is shared by the whole process, so each test starts with it switched on and
        // without entries.
        SetGlyphCacheEnabled(true);
        ClearGlyphCache();
    }
    void TearDown() override {
        // Undoes what a test may have changed, even one that stopped early at a failed ASSERT, so
        // that the next test finds the usual settings.
        SetGlyphCacheEnabled(true);
        SetGlyphCacheBudget(kDefaultGlyphCacheBudget);
        // The slots only borrow pointers that fonts_ owns, so they are emptied before the fonts
        // are destroyed.
        for (LogFont*& slot : g_SysLogFont)
            slot = nullptr;
        for (LogFont* f : fonts_)
            DestroyLogFont(f);
        FreeGlyphBuffers();
        DestroyClipRectHeap();
        font_test::FontConfigTest::TearDown();
    }

    // The text of the case, grey on a coloured background, opaque, measured
    // first as TextOutLen does.
    static Drawn Draw(LogFont* font, const char* text) {
        TextDC dc(460, 72, font);
        return DrawInto(dc, text);
    }
    // Repaints the paper and sets the colours each time, so one DC can be used again and again
    // with the same result; the thread test depends on that.
    static Drawn DrawInto(TextDC& dc, const char* text) {
        dc.Fill(TextDC::kPaper);
        dc.Colors(dc.Rgb(20, 40, 200), dc.Rgb(250, 240, 200), BM_OPAQUE);
        Drawn d;
        GetTextExtent(dc.handle(), text, -1, &d.extent);
        d.width = TextOutLen(dc.handle(), 4, 20, text, -1);
        d.pixels = dc.Snapshot();
        return d;
    }
    const char* TextOf(size_t i) const { return kFonts[i].charset[0] == 'G' ? kMixed : kLatin; }

    std::vector<Drawn> DrawAll() {
        std::vector<Drawn> all;
        for (size_t i = 0; i < fonts_.size(); ++i)
            all.push_back(Draw(fonts_[i], TextOf(i)));
        return all;
    }
    // Gives the reference the cached drawings are held against. The cache is switched on again
    // before returning, whatever its state was before.
    std::vector<Drawn> DrawAllUncached() {
        SetGlyphCacheEnabled(false);
        std::vector<Drawn> all = DrawAll();
        SetGlyphCacheEnabled(true);
        return all;
    }
    // Both lists must be in the order of fonts_, since the trace takes its label from kFonts by
    // index. A size mismatch ends this helper only, not the test that called it.
    static void ExpectSame(const std::vector<Drawn>& a, const std::vector<Drawn>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(std::string(kFonts[i].charset) + " " + kFonts[i].style + " " +
                         std::to_string(kFonts[i].size));
            EXPECT_EQ(a[i].extent.cx, b[i].extent.cx);
            EXPECT_EQ(a[i].extent.cy, b[i].extent.cy);
            EXPECT_EQ(a[i].width, b[i].width);
            EXPECT_TRUE(a[i].pixels == b[i].pixels) << "pixels differ";
        }
    }

    std::vector<LogFont*> fonts_;
};

TEST_F(GlyphCacheTest, CachedDrawingIsPixelIdenticalColdAndWarm) {
    const std::vector<Drawn> plain = DrawAllUncached();
    // SetUp emptied the cache, so any entry here would have been kept by drawing with the cache
    // off.
    EXPECT_EQ(GetGlyphCacheStats().entries, 0u);
    for (const Drawn& d : plain)
        EXPECT_GT(d.width, 0);

    // Hits and misses are compared between snapshots, so the counts need not start at zero.
    const GlyphCacheStats before = GetGlyphCacheStats();
    const std::vector<Drawn> cold = DrawAll();
    const GlyphCacheStats filled = GetGlyphCacheStats();
    const std::vector<Drawn> warm = DrawAll();
    const GlyphCacheStats after = GetGlyphCacheStats();
    ExpectSame(cold, plain);
    ExpectSame(warm, plain);

    EXPECT_GT(filled.entries, 0u);
    EXPECT_GT(filled.misses, before.misses);
    // The warm pass finds every glyph: nothing new is loaded or kept.
    EXPECT_EQ(after.misses, filled.misses);
    EXPECT_EQ(after.entries, filled.entries);
    EXPECT_GT(after.hits, filled.hits);
}

TEST_F(GlyphCacheTest, TinyBudgetEvictsButDrawsTheSame) {
    const std::vector<Drawn> plain = DrawAllUncached();
    // A budget of 0 leaves room for no bytes at all, so drawing has to work from glyphs that are
    // not kept.
    for (const size_t budget : {size_t{0}, size_t{900}, size_t{4096}}) {
        SCOPED_TRACE(budget);
        SetGlyphCacheBudget(budget);
        for (size_t i = 0; i < fonts_.size(); ++i) {
            const Drawn d = Draw(fonts_[i], TextOf(i));
            EXPECT_TRUE(d.pixels == plain[i].pixels) << kFonts[i].style << " " << kFonts[i].size;
            EXPECT_EQ(d.width, plain[i].width);
            EXPECT_LE(GetGlyphCacheStats().bytes, budget);
        }
    }
    // A budget that shrinks below what is kept drops the oldest at once.
    SetGlyphCacheBudget(kDefaultGlyphCacheBudget);
    DrawAll();
    const GlyphCacheStats full = GetGlyphCacheStats();
    // Fewer entries but more than none tells eviction down to the budget from a plain clearing of
    // the cache.
    SetGlyphCacheBudget(full.bytes / 2);
    const GlyphCacheStats halved = GetGlyphCacheStats();
    EXPECT_LE(halved.bytes, full.bytes / 2);
    EXPECT_LT(halved.entries, full.entries);
    EXPECT_GT(halved.entries, 0u);
}

// Size 31 does not occur in kFonts, so the two fonts made here cannot join a strike that the
// fixture's fonts already hold.
TEST_F(GlyphCacheTest, GlyphsGoWithTheLastFontOfTheirStrike) {
    const GlyphCacheStats empty = GetGlyphCacheStats();
    // Two logical fonts of one face, size and rotation share a strike; the
    // bold one draws from the same bits.
    LogFont* plain = CreateLogFontCore("ttf", "arial", "ISO8859-1", 0, 31, 0);
    LogFont* bold = CreateLogFontCore("ttf", "arial", "ISO8859-1", FS_WEIGHT_BOLD, 31, 0);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(GetGlyphCacheStats().strikes, empty.strikes + 1);
    Draw(plain, "Strike");
    const GlyphCacheStats one = GetGlyphCacheStats();
    Draw(bold, "Strike");
    EXPECT_EQ(GetGlyphCacheStats().entries, one.entries);
    EXPECT_GT(one.entries, empty.entries);

    // The bold font still holds the strike, so the entries must outlast the plain one; they go
    // when the second font is destroyed.
    DestroyLogFont(plain);
    EXPECT_EQ(GetGlyphCacheStats().entries, one.entries);
    DestroyLogFont(bold);
    const GlyphCacheStats gone = GetGlyphCacheStats();
    EXPECT_EQ(gone.entries, empty.entries);
    EXPECT_EQ(gone.bytes, empty.bytes);
    EXPECT_EQ(gone.strikes, empty.strikes);
}

TEST_F(GlyphCacheTest, AFontNamedNotToCacheKeepsNothing) {
    LogFont* kept = CreateLogFontCore("ttf", "arial", "ISO8859-1", 0, 29, 0);
    LogFont* unkept =
        CreateLogFontCore("ttf", "arial", "ISO8859-1", ParseFontStyle("rrnNnn"), 29, 0);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(unkept, nullptr);
    const GlyphCacheStats before = GetGlyphCacheStats();
    // The font that does not cache draws first: the entry count can then only grow through the
    // other font of the same face and size, which draws next.
    const Drawn plain = Draw(unkept, kLatin);
    EXPECT_EQ(GetGlyphCacheStats().entries, before.entries);
    EXPECT_TRUE(Draw(kept, kLatin).pixels == plain.pixels);
    EXPECT_GT(GetGlyphCacheStats().entries, before.entries);
    DestroyLogFont(kept);
    DestroyLogFont(unkept);
}

TEST_F(GlyphCacheTest, SeveralThreadsDrawTheSameAsOne) {
    // Drawn at the default budget and before any thread starts, so the reference depends on
    // neither.
    const std::vector<Drawn> plain = DrawAllUncached();
    // Small enough that the threads evict each other's glyphs all the time.
    SetGlyphCacheBudget(6000);
    // A vector<bool> packs its elements into shared words, so two threads must not write to the
    // same one. Each thread writes only to its own inner vector, same[t].
    std::vector<std::vector<bool>> same(4, std::vector<bool>(fonts_.size(), true));
    // Each thread draws into DCs of its own, made here.
    std::vector<std::vector<std::unique_ptr<TextDC>>> dcs(same.size());
    for (auto& mine : dcs)
        for (LogFont* font : fonts_)
            mine.push_back(std::make_unique<TextDC>(460, 72, font));
    std::vector<std::thread> threads;
    for (size_t t = 0; t < same.size(); ++t) {
        // t is captured by value because the loop goes on changing it while the thread runs; the
        // rest is captured by reference and outlives the joins below.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round) {
                for (size_t k = 0; k < fonts_.size(); ++k) {
                    // Each thread starts one font further on, so they work on different fonts at a
                    // time yet each draws all of them. With 11 fonts, thread 3 begins at 3 and
                    // ends its round at (10 + 3) % 11 = 2.
                    const size_t i = (k + t) % fonts_.size();
                    const Drawn d = DrawInto(*dcs[t][i], TextOf(i));
                    // The flag is only ever cleared, so one bad round out of three is enough to
                    // fail; the checks wait until the threads have ended.
                    if (d.pixels != plain[i].pixels || d.width != plain[i].width)
                        same[t][i] = false;
                }
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    for (size_t t = 0; t < same.size(); ++t)
        for (size_t i = 0; i < fonts_.size(); ++i)
            EXPECT_TRUE(same[t][i]) << "thread " << t << " font " << kFonts[i].style;
    EXPECT_LE(GetGlyphCacheStats().bytes, 6000u);
}

TEST_F(GlyphCacheTest, WarmUpKeepsThePrintableAsciiOfTheSystemFonts) {
    // SetUp left a font in the default slot; emptying them leaves just the three slots set below
    // to be warmed up.
    for (LogFont*& slot : g_SysLogFont)
        slot = nullptr;
    g_SysLogFont[SYSFONT_DEFAULT] = fonts_[0];
    g_SysLogFont[SYSFONT_WINDOW] = fonts_[0]; // shared slots count once
    // Same face, size and rotation as fonts_[0] but grey instead of mono, so each glyph is kept
    // once for each mode: 2 x 95 = 190 entries.
    g_SysLogFont[SYSFONT_ALT] = fonts_[1];
    ASSERT_EQ(WarmUpFontCache(), 1);
    const GlyphCacheStats warm = GetGlyphCacheStats();
    // 95 printable characters; DejaVu Sans has a glyph for each.
    EXPECT_EQ(warm.entries, 2u * 95u);
    // Both texts hold nothing but printable ASCII, so a single new miss means that the warm-up
    // left a glyph out.
    Draw(fonts_[0], "Any printable ASCII: ~!@#$%^&*()_+`{}|");
    Draw(fonts_[1], "is drawn without a load.");
    EXPECT_EQ(GetGlyphCacheStats().misses, warm.misses);
}

// The cache on its own: a closed face takes its glyphs along, and a new face
// at the same address never finds the old strike.
TEST(GlyphCacheStore, ClosingAFaceDropsItsGlyphs) {
    ClearGlyphCache();
    const GlyphCacheStats empty = GetGlyphCacheStats();
    // A made-up address that serves as a key only: no FreeType face lies behind it, so nothing
    // called in this test may read through it.
    auto* face = reinterpret_cast<FT_Face>(uintptr_t{0x1000});
    GlyphStrike* strike = AcquireGlyphStrike(face, 16, 0);
    for (unsigned index = 1; index <= 3; ++index) {
        // The smallest glyph that will do: one zeroed byte of bits, enough to be counted and found
        // again.
        auto glyph = std::make_shared<CachedGlyph>();
        glyph->bits.reset(new unsigned char[1]());
        KeepCachedGlyph(strike, index, GlyphMode::kMono, glyph);
    }
    ASSERT_NE(FindCachedGlyph(strike, 2, GlyphMode::kMono), nullptr);
    // The mode is part of the key: index 2 was kept as mono, so asking for it in grey finds
    // nothing.
    EXPECT_EQ(FindCachedGlyph(strike, 2, GlyphMode::kGrey), nullptr);
    EXPECT_EQ(GetGlyphCacheStats().entries, empty.entries + 3);

    // The glyphs go at once, but strike is still held by this test, so the lookup through it below
    // is allowed and comes back empty.
    DropFaceGlyphs(face);
    EXPECT_EQ(GetGlyphCacheStats().entries, empty.entries);
    EXPECT_EQ(FindCachedGlyph(strike, 2, GlyphMode::kMono), nullptr);
    // Same address, size and rotation as before. The old strike has not been released yet, so the
    // two pointers can be told apart.
    GlyphStrike* fresh = AcquireGlyphStrike(face, 16, 0);
    EXPECT_NE(fresh, strike);
    // Each acquire needs its own release; only after both is the strike count back where it began.
    ReleaseGlyphStrike(fresh);
    ReleaseGlyphStrike(strike);
    EXPECT_EQ(GetGlyphCacheStats().strikes, empty.strikes);
}

} // namespace
