// A character the host window's text input typed, as WMSG_CHAR carries it in
// the language in use: UTF-8 where the language writes UTF-8, its own
// charset's bytes elsewhere, nothing where that charset has no such character.
#include <gtest/gtest.h>

#include "base/display_model.h"
#include "gui/ime/softkbd/softkbd.h"

namespace {

constexpr int kEnglish = 1;
constexpr int kChinese = 2;

// The UTF-8 bytes of a character, the first in the low byte.
uint32_t Packed(const char* utf8) {
    uint32_t packed = 0;
    for (int k = 0; k < 4 && utf8[k]; ++k)
        packed |= uint32_t(static_cast<unsigned char>(utf8[k])) << (8 * k);
    return packed;
}

TEST(TypedCharacter, IsWrittenAsTheLanguageWritesItOrNotAtAll) {
    const int saved = SettingsLanguageId(DisplaySettings);
    const struct {
        const char* what;
        int language;
        const char* typed;
        int written;
        WPARAM wParam;
    } cases[] = {
        {"Chinese in English", kEnglish, "\xE4\xB8\xAD", 1, 0xADB8E4},
        {"an emoji in English", kEnglish, "\xF0\x9F\x98\x80", 1, 0x80989FF0},
        {"an accented letter in English", kEnglish, "\xC3\xA9", 1, 0xA9C3},
        // 中 is D6 D0 in GB2312, the first byte in the low byte as the
        // soft keyboard sends its pairs.
        {"Chinese in Chinese", kChinese, "\xE4\xB8\xAD", 1, 0xD0D6},
        {"an emoji in Chinese", kChinese, "\xF0\x9F\x98\x80", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetSettingsLanguageId(DisplaySettings, c.language);
        WPARAM w = 0;
        LPARAM l = -1;
        EXPECT_EQ(skb::EncodeTypedCharacter(Packed(c.typed), &w, &l), c.written);
        if (c.written) {
            EXPECT_EQ(w, c.wParam);
            EXPECT_EQ(l, 0);
        }
    }
    SetSettingsLanguageId(DisplaySettings, saved);
}

} // namespace
