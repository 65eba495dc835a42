// Multi-byte text on a logical font's two charsets: characters, words and
// conversion to and from 16-bit Unicode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/font_fixture.h"
#include "ov/fixstr.h"
#include "ov/mbtext.h"

namespace {

class MbTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(CreateFixStrPools(), 1);
        registry_ = std::make_unique<font_test::FakeRegistry>();
        registry_->Add("rbf-fixed-rrncnn-8-16-ISO8859-1", 16);
        registry_->Add("rbf-fixed-rrncnn-16-16-GB2312-0", 16);
        registry_->Add("ttf-arial-rrncnn-16-16-UTF-8", 16);
        latin_ = registry_->MakeSystemFont("fixed", "ISO8859-1", 16);
        gb_ = Font("GB2312-0");
        utf8_ = Font("UTF-8");
        ASSERT_NE(gb_->mbc_devfont, nullptr);
        ASSERT_NE(utf8_->mbc_devfont, nullptr);
    }
    void TearDown() override {
        registry_.reset();
        DestroyFixStrPools();
    }
    LogFont* Font(const char* charset) {
        return registry_->Keep(
            CreateLogFont("*", "fixed", charset, 'r', 'r', 'n', 'c', 'n', 'n', 16, 0));
    }

    std::unique_ptr<font_test::FakeRegistry> registry_;
    LogFont* latin_ = nullptr;
    LogFont* gb_ = nullptr;
    LogFont* utf8_ = nullptr;
};

TEST_F(MbTextTest, CharactersOfMixedText) {
    int pos[8] = {};
    // "a" then a three-byte character.
    EXPECT_EQ(GetTextMCharInfo(utf8_, "a\xE4\xB8\xAD", 4, pos), 2);
    EXPECT_EQ(pos[0], 0);
    EXPECT_EQ(pos[1], 1);

    const char* gbText = "ab\xB0\xA1"
                         "c\xD6\xD0";
    EXPECT_EQ(GetTextMCharInfo(gb_, gbText, 7, pos), 5);
    EXPECT_EQ(std::vector<int>(pos, pos + 5), (std::vector<int>{0, 1, 2, 4, 5}));
    EXPECT_EQ(GetTextMCharInfo(gb_, gbText, 7, nullptr), 5);
    EXPECT_EQ(GetFirstMCharLen(gb_, gbText + 2, 5), 2);
    EXPECT_EQ(GetFirstMCharLen(gb_, gbText, 7), 1);
    EXPECT_EQ(GetLastMCharLen(gb_, gbText, 7), 2);
    EXPECT_EQ(GetLastMCharLen(gb_, gbText, 5), 1);
    EXPECT_EQ(GetLastMCharLen(gb_, gbText, 0), 0);
    // A NUL inside the length ends the text.
    EXPECT_EQ(GetTextMCharInfo(gb_, "ab\0cd", 5, pos), 2);
    EXPECT_EQ(GetTextMCharInfo(latin_, "ab\0cd", 5, pos), 2);
    // A cut UTF-8 sequence is read as single bytes of the single-byte charset.
    EXPECT_EQ(GetTextMCharInfo(utf8_, "a\xE4\xB8", 3, pos), 3);
}

TEST_F(MbTextTest, Words) {
    WordInfo info{};
    EXPECT_EQ(GetFirstWord(latin_, "ab  cd", 6, &info), 4);
    EXPECT_EQ(info.len, 2);
    EXPECT_EQ(info.nr_delimiters, 2);

    // A multi-byte run: each GB2312 character is a word of its own.
    const char* text = "\xB0\xA1\xD6\xD0"
                       "ab c";
    EXPECT_EQ(GetFirstWord(gb_, text, 8, &info), 2);
    EXPECT_EQ(info.len, 2);
    EXPECT_EQ(info.delimiter, 0);
    // Single-byte text stops at the next multi-byte character.
    EXPECT_EQ(GetFirstWord(gb_, "ab\xB0\xA1", 4, &info), 2);
    EXPECT_EQ(info.len, 2);

    int pos[8] = {};
    WordInfo words[8] = {};
    EXPECT_EQ(GetTextWordInfo(gb_, text, 8, pos, words), 4);
    EXPECT_EQ(std::vector<int>(pos, pos + 4), (std::vector<int>{0, 2, 4, 7}));
    EXPECT_EQ(words[2].len, 2);
    EXPECT_EQ(words[2].delimiter, ' ');
    EXPECT_EQ(words[2].nr_delimiters, 1);
    EXPECT_EQ(words[3].len, 1);
    EXPECT_EQ(GetTextWordInfo(gb_, text, 8, nullptr, nullptr), 4);

    EXPECT_EQ(GetTextWordInfo(utf8_, " a\xE4\xB8\xAD b", 7, pos, words), 3);
    EXPECT_EQ(words[0].len, 0); // the leading space
    EXPECT_EQ(words[1].len, 4);
    EXPECT_EQ(pos[2], 6);
    EXPECT_EQ(GetTextWordInfo(latin_, "", 0, pos, words), 0);
}

TEST_F(MbTextTest, SingleCharacterConversion) {
    unsigned short wc = 0;
    EXPECT_EQ(MB2WC(gb_, &wc, "\xB0\xA1", 2), 2);
    EXPECT_EQ(wc, 0x554A);
    EXPECT_EQ(MB2WC(gb_, &wc, "\xE9", 1), 1); // the single-byte charset
    EXPECT_EQ(wc, 0xE9);
    EXPECT_EQ(MB2WC(gb_, nullptr, "A", 1), 1);
    EXPECT_EQ(MB2WC(gb_, &wc, "", 1), 0);

    unsigned char out[4] = {};
    EXPECT_EQ(WC2MB(gb_, out, 0x554A), 2);
    EXPECT_EQ(out[0], 0xB0);
    EXPECT_EQ(out[1], 0xA1);
    EXPECT_EQ(WC2MB(gb_, out, 0xC0), 1); // GB2312 lacks it, ISO8859-1 has it
    EXPECT_EQ(out[0], 0xC0);
    EXPECT_EQ(WC2MB(gb_, out, 0x0400), -1);
    EXPECT_EQ(WC2MB(gb_, nullptr, 0x554A), 0);
    EXPECT_EQ(WC2MB(gb_, out, 0), 0);
    // Only a single-byte device font: -1 even for a value it has.
    EXPECT_EQ(WC2MB(latin_, out, 'A'), -1);
}

TEST_F(MbTextTest, StringConversion) {
    unsigned short wide[8];
    std::fill(std::begin(wide), std::end(wide), 0xFFFF);
    EXPECT_EQ(MBS2WCS(gb_, wide, "a\xB0\xA1", -1, 8), 2);
    EXPECT_EQ(wide[0], 'a');
    EXPECT_EQ(wide[1], 0x554A);
    EXPECT_EQ(wide[2], 0); // ended at the NUL: terminated

    std::fill(std::begin(wide), std::end(wide), 0xFFFF);
    EXPECT_EQ(MBS2WCS(gb_, wide, "a\xB0\xA1", 3, 1), 1); // full: no terminator
    EXPECT_EQ(wide[1], 0xFFFF);
    EXPECT_EQ(MBS2WCS(gb_, wide, "a\xB0\xA1", 3, 8), 2); // length reached: no terminator
    EXPECT_EQ(wide[2], 0xFFFF);
    EXPECT_EQ(MBS2WCS(gb_, nullptr, "a\xB0\xA1", 3, 0), 2);
    EXPECT_EQ(MBS2WCS(gb_, wide, nullptr, 3, 8), -1);

    unsigned char bytes[8];
    std::fill(std::begin(bytes), std::end(bytes), 0xEE);
    const unsigned short two[] = {0x554A, 0x4E2D, 0};
    // Capacity 3 holds only the first two-byte value and no terminator.
    EXPECT_EQ(WCS2MBS(gb_, bytes, two, 2, 3), 2);
    EXPECT_EQ(bytes[2], 0xEE);
    EXPECT_EQ(WCS2MBS(gb_, bytes, two, -1, 8), 4);
    EXPECT_EQ(bytes[4], 0); // ended at the 0 value
    std::fill(std::begin(bytes), std::end(bytes), 0xEE);
    EXPECT_EQ(WCS2MBS(gb_, bytes, two, 2, 8), 4); // ended at the count: no terminator
    EXPECT_EQ(bytes[4], 0xEE);
    const unsigned short missing[] = {'a', 0x0400, 0};
    EXPECT_EQ(WCS2MBS(gb_, bytes, missing, -1, 8), -1);
    EXPECT_EQ(WCS2MBS(latin_, bytes, two, -1, 8), -1);
    EXPECT_EQ(WCS2MBS(gb_, bytes, nullptr, -1, 8), -1);

    // UTF-8 round trip.
    EXPECT_EQ(MBS2WCS(utf8_, wide, "x\xE4\xB8\xAD", -1, 8), 2);
    EXPECT_EQ(wide[1], 0x4E2D);
    EXPECT_EQ(WCS2MBS(utf8_, bytes, wide, -1, 8), 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes)), "x\xE4\xB8\xAD");
}

} // namespace
