// Logical fonts: matching requests against registered device fonts, the
// fall-backs, the effective size and the metric queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/font_fixture.h"
#include "gui/gdi/logfont.h"
#include "ov/font.h"
#include "ov/fixstr.h"

namespace {

using font_test::FakeRegistry;

// Eight fake device fonts are registered in a fixed order, and the tests name the expected match
// by its index in dev_. A request goes through Create or one of the library's creation calls, and
// the resulting logical font is checked for its single-byte part, its multi-byte part, the names
// written back and its size. Keep takes over the logical fonts and passes a null result through,
// so refused requests can use the same helper. The string pools are created before the registry
// and destroyed after it.
class FontMatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(CreateFixStrPools(), 1);
        const char* names[] = {
            "rbf-fixed-rrncnn-8-12-ISO8859-1", "ttf-arial-rrncnn-8-16-ISO8859-1",
            "ttf-arial-rrncnn-8-20-ISO8859-1", "rbf-courier-rrncnn-8-16-ISO8859-15",
            "ttf-other-rrncnn-8-16-ISO8859-1", "rbf-fixed-rrncnn-16-16-GB2312-0",
            "ttf-song-rrncnn-16-24-GB2312-0",  "ttf-arial-bincnn-16-16-UTF-8",
        };
        // Runs parallel to names. Entries 0 to 4 have single-byte charsets and 5 to 7 multi-byte
        // ones, an order the walk test relies on.
        const int heights[] = {12, 16, 20, 16, 16, 16, 24, 16};
        for (int i = 0; i < 8; ++i)
            dev_.push_back(registry_->Add(names[i], heights[i]));
        // This font resolves to dev_[1], so requests that fall back on system font 0 are expected
        // to end there.
        registry_->MakeSystemFont("arial", "ISO8859-1", 16);
    }
    void TearDown() override {
        // The registry and the logical fonts it keeps go first, while the pools still exist.
        registry_.reset();
        DestroyFixStrPools();
    }
    // The six letters are the neutral style, the same as "rrncnn" in a font name, and the last
    // argument is the rotation.
    LogFont* Create(const char* type, const char* family, const char* charset, int size) {
        return registry_->Keep(
            CreateLogFont(type, family, charset, 'r', 'r', 'n', 'c', 'n', 'n', size, 0));
    }

    std::unique_ptr<FakeRegistry> registry_ = std::make_unique<FakeRegistry>();
    std::vector<DevFont*> dev_;
};

// Type and family weigh more than height: "rbf fixed GB2312-0" at 16 takes dev_[0], 12 high,
// although dev_[1] is exactly 16 high. Among equal matches the nearest height wins: 19 is 3 away
// from 16 but 1 away from 20, so dev_[2] is chosen.
TEST_F(FontMatchTest, DistanceRuleAndFallBacks) {
    struct Case {
        const char* type;
        const char* family;
        const char* charset;
        int size;
        int sbc, mbc; // indexes of dev_, -1 none
        // The names are read back from the font, not from the request: "ARIAL" turns into "arial"
        // and "latin9" into "ISO8859-15".
        const char* family_after;
        const char* charset_after;
        int size_after;
    } cases[] = {
        {"ttf", "arial", "ISO8859-1", 16, 1, -1, "arial", "ISO8859-1", 16},
        {"ttf", "ARIAL", "iso8859-1", 19, 2, -1, "arial", "ISO8859-1", 20},
        {"ttf", "arial", "ISO8859-1", 18, 1, -1, "arial", "ISO8859-1", 16}, // tie: earlier
        {"*", "arial", "ISO8859-1", 20, 2, -1, "arial", "ISO8859-1", 20},
        {nullptr, "arial", "ISO8859-1", 20, 2, -1, "arial", "ISO8859-1", 20},
        // Type code -1 and an unknown family match through the charset alone.
        {"xyz", "arial", "ISO8859-1", 16, 1, -1, "arial", "ISO8859-1", 16},
        {"ttf", "nosuch", "ISO8859-1", 12, 0, -1, "fixed", "ISO8859-1", 12},
        {"rbf", "courier", "latin9", 16, 3, -1, "courier", "ISO8859-15", 16},
        // No single-byte font of the charset: system font 0's.
        {"ttf", "arial", "ISO8859-8", 30, 1, -1, "arial", "ISO8859-1", 16},
        // Multi-byte: the single-byte part in system font 0's charset; the
        // names afterwards are the multi-byte font's.
        {"rbf", "fixed", "GB2312-0", 16, 0, 5, "fixed", "GB2312-0", 16},
        {"ttf", "song", "GB2312-0", 24, 2, 6, "song", "GB2312-0", 24},
        {"ttf", "arial", "utf8", 16, 1, 7, "arial", "UTF-8", 16},
        // A multi-byte charset without fonts: no multi-byte part, no failure.
        {"ttf", "nosuch", "GBK", 16, 1, -1, "arial", "ISO8859-1", 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.charset + " " + std::to_string(c.size));
        LogFont* font = Create(c.type, c.family, c.charset, c.size);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->sbc_devfont, dev_[c.sbc]);
        // -1 has to become null before dev_ is indexed.
        EXPECT_EQ(font->mbc_devfont, c.mbc < 0 ? nullptr : dev_[c.mbc]);
        EXPECT_STREQ(font->family, c.family_after);
        EXPECT_STREQ(font->charset, c.charset_after);
        EXPECT_EQ(font->size, c.size_after);
        // Unlike family and charset, the type stays as requested, even the unknown "xyz"; only
        // null is replaced, by "*".
        EXPECT_STREQ(font->type, c.type ? c.type : "*");
    }
}

TEST_F(FontMatchTest, SizeIsClampedBeforeMatching) {
    // Sizes are limited to 4 to 256 before a device font is asked to fit them, so 2 arrives as 4
    // and 300 as 256.
    ASSERT_NE(Create("ttf", "arial", "ISO8859-1", 2), nullptr);
    EXPECT_EQ(font_test::g_lastFitRequest, 4);
    ASSERT_NE(Create("ttf", "arial", "ISO8859-1", 300), nullptr);
    EXPECT_EQ(font_test::g_lastFitRequest, 256);
}

TEST_F(FontMatchTest, EffectiveSizeAddsTheDescentDifference) {
    // The last argument is the descent, 5 here against 2 for the single-byte font it is paired
    // with.
    DevFont* deep = registry_->Add("ttf-deep-rrncnn-16-14-UTF-8", 14, 5);
    LogFont* font = Create("ttf", "deep", "UTF-8", 16);
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->mbc_devfont, deep);
    // max(16, 14) + |2 - 5|
    EXPECT_EQ(font->size, 19);

    FontMetricsInfo info;
    GetFontMetrics(font, &info);
    EXPECT_EQ(info.font_height, 19);
    EXPECT_EQ(info.ascent, 14); // max(16 - 2, 14 - 5)
    // Ascent and descent add up to the effective size, 14 + 5 = 19, so the descent here is the
    // size less the larger ascent.
    EXPECT_EQ(info.descent, 19 - 14);
    EXPECT_EQ(info.max_width, 8);
    EXPECT_EQ(info.ave_width, 8);
}

TEST_F(FontMatchTest, RefusedRequests) {
    // "*" is no valid weight, so the style cannot be parsed and no font is made.
    EXPECT_EQ(CreateLogFont("ttf", "arial", "ISO8859-1", '*', 'r', 'n', 'c', 'n', 'n', 16, 0),
              nullptr);
    // ISO8859-8 in the matching table has no font either but falls back on system font 0; this
    // name is refused outright.
    EXPECT_EQ(Create("ttf", "arial", "ISO8859-2", 16), nullptr); // no charset accepts it
    EXPECT_EQ(Create("ttf", "arial", nullptr, 16), nullptr);
    EXPECT_EQ(CreateLogFontIndirect(nullptr), nullptr);
    EXPECT_EQ(CreateLogFontByName("ttf-arial-*rncnn-0-16-UTF-8"), nullptr);
    EXPECT_EQ(CreateLogFontByName("ttf-arial-rrncnn-0-16"), nullptr);  // no charset field
    EXPECT_EQ(CreateLogFontByName("arial"), nullptr);                  // no type field
    EXPECT_EQ(CreateLogFontByName("ttf--rrncnn-0-16-UTF-8"), nullptr); // no family
    EXPECT_EQ(CreateLogFontByName(nullptr), nullptr);
    DestroyLogFont(nullptr);
}

TEST_F(FontMatchTest, ByNameAndIndirect) {
    LogFont* byName = registry_->Keep(CreateLogFontByName("ttf-arial-birKus-0-20-UTF-8"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->sbc_devfont, dev_[2]); // height 20 used, width 0 ignored
    EXPECT_EQ(byName->mbc_devfont, dev_[7]);
    // One value for each letter that sets something: b, i, K, u and s. The r in third place adds
    // nothing.
    EXPECT_EQ(byName->style, 0x2u | 0x100 | 0x40000 | 0x100000 | 0x1000000);
    EXPECT_EQ(byName->rotation, 0);

    LogFont request = *byName;
    // Type, family and style still come from byName. dev_[0] is exactly 12 high but is an rbf font
    // of another family, so the choice is between arial 16, 4 away, and arial 20, 8 away.
    request.size = 12;
    strcpy(request.charset, "ISO8859-1");
    LogFont* copy = registry_->Keep(CreateLogFontIndirect(&request));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sbc_devfont, dev_[1]); // nearest to 12 among the full matches
    EXPECT_EQ(copy->style, byName->style);
}

TEST_F(FontMatchTest, NoSystemFontForAMultiByteRequest) {
    // A multi-byte request takes its single-byte part in system font 0's charset, so with the slot
    // empty it has nothing to pair with.
    g_SysLogFont[SYSFONT_DEFAULT] = nullptr;
    EXPECT_EQ(Create("rbf", "fixed", "GB2312-0", 16), nullptr);
    // A single-byte request still matches on its own.
    EXPECT_NE(Create("ttf", "arial", "ISO8859-1", 16), nullptr);
}

TEST_F(FontMatchTest, WalkOverAllDeviceFonts) {
    std::vector<DevFont*> walked;
    // Null starts the walk and null ends it.
    for (DevFont* d = GetNextDevFont(nullptr); d; d = GetNextDevFont(d))
        walked.push_back(d);
    EXPECT_EQ(walked, dev_); // single-byte ones first, then the multi-byte ones
    // The device font's style comes from its name.
    EXPECT_EQ(dev_[7]->style, 0x2u | 0x100);
}

TEST(FontRegistry, WalkStartsWithMultiByteWhenNoSingleByte) {
    // No string pools are created here, as the test registers a device font but makes no logical
    // font.
    FakeRegistry registry;
    DevFont* only = registry.Add("ttf-a-rrncnn-16-16-UTF-8", 16);
    EXPECT_EQ(GetNextDevFont(nullptr), only);
    EXPECT_EQ(GetNextDevFont(only), nullptr);
}

} // namespace
