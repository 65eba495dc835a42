// Option tables: captions of codes, the fallback for unknown codes in both
// text directions, combo-box fills, bit-rate codes and the option box.
#include <cstring>
#include <string>

#include "app/common/message_box.h"
#include "app/common/option_tables.h"
#include "base/display_model.h"
#include "base/seam.h"
#include "support/box_script.h"

namespace dialogs_test {
namespace {

// Each test starts with the language it found and gives it back at the end, so a test may switch
// SystemInfo.language freely. Caption wraps the lookup for the table-driven tests, which compare
// both the text and the result code.
class OptionTablesTest : public BoxScriptTest {
  protected:
    void TearDown() override {
        // The language is put back before the base class tears down, so nothing after this test
        // sees the switched value.
        SystemInfo.language = language_;
        BoxScriptTest::TearDown();
    }
    static std::string Caption(const option_entry* table, int rows, int value, int* result,
                               const char* section = "typecfg") {
        char text[128];
        // The buffer starts with no terminator in it, so an expected "" passes only if the lookup
        // itself wrote one.
        memset(text, 'z', sizeof text);
        *result = lookup_option_caption(section, table, rows, value, text, sizeof text);
        return text;
    }
    // Read while the fixture object is built; googletest builds a new one for each test, so it
    // holds the value from before that test's body.
    const int language_ = SystemInfo.language;
};

TEST_F(OptionTablesTest, CodesTurnIntoTheirCaptions) {
    struct Case {
        int rows, value;
        const char* section;
        int result;
        const char* text;
    } const cases[] = {
        {kInitModeRows, 0, "typecfg", 0, "Quick"},
        {kInitModeRows, 2, "typecfg", 0, "Background"},
        {kInitModeRows, 2, "commons", 0, ""}, // the key is missing from the section
        {kInitModeRows, 7, "typecfg", -1, "Unknown Type Value: 7"},
        {kInitModeRows, -3, "typecfg", -1, "Unknown Type Value: -3"},
        {0, 0, "typecfg", -1, "Unknown Type Value: 0"},
        {2, 2, "typecfg", -1, "Unknown Type Value: 2"}, // rows past the count are not read
    };
    // A known value gives 0 even when its key has no caption in the section; the text is then
    // empty. Only a value outside the counted rows gives -1 and the fallback text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int result = 0;
        EXPECT_EQ(Caption(init_mode_options, c.rows, c.value, &result, c.section), c.text);
        EXPECT_EQ(result, c.result);
    }
    // A row count of 0 makes the value 5 unknown without touching the table. For these two
    // language codes the number comes first and the words follow in reverse order.
    for (int rtl : {31, 56}) {
        SystemInfo.language = rtl;
        int result = 0;
        EXPECT_EQ(Caption(init_mode_options, 0, 5, &result), "5 :Value Type Unknown");
        EXPECT_EQ(result, -1);
    }
}

TEST_F(OptionTablesTest, TextsAreCutAndTerminated) {
    // Four bytes hold three characters and the terminator, so "Foreground" becomes "For" and the
    // fallback becomes "Unk". Cutting does not change the result code.
    char text[4] = "abc";
    EXPECT_EQ(lookup_option_caption("typecfg", init_mode_options, 3, 1, text, sizeof text), 0);
    EXPECT_STREQ(text, "For");
    // With a size of 1 only the terminator fits; the value was still found, so the result stays 0.
    EXPECT_EQ(lookup_option_caption("typecfg", init_mode_options, 3, 1, text, 1), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(lookup_option_caption("typecfg", init_mode_options, 3, 9, text, sizeof text), -1);
    EXPECT_STREQ(text, "Unk");
    // Value 1 is in the table, so the -1 here comes from the null buffer, and on the next line
    // from the null table.
    EXPECT_EQ(lookup_option_caption("typecfg", init_mode_options, 3, 1, nullptr, 8), -1);
    EXPECT_EQ(lookup_option_caption("typecfg", nullptr, 3, 1, text, sizeof text), -1);
    EXPECT_EQ(format_option_key(bitrate_options, kBitRateRows, 27, text, 0), -1);

    // A key that fills its 64 bytes has no terminator of its own.
    option_entry full{};
    // The value field follows the key, so a copy that looked for a terminator would run on into
    // it. The copy has to stop after 64 characters and add its own terminator to the output.
    memset(full.key, 'k', sizeof full.key);
    full.value = 1;
    char out[128];
    EXPECT_EQ(format_option_key(&full, 1, 1, out, sizeof out), 0);
    EXPECT_EQ(std::string(out), std::string(64, 'k'));
}

// The result tells the two kinds of code apart: 0 for one looked up in the table, known or not,
// and 1 for one with the top bit set, which carries the rate itself in bits 10 to 26. For example
// 3000 << 10 with the top bit reads back as "3000".
TEST_F(OptionTablesTest, BitRateCodes) {
    struct Case {
        uint32_t code;
        int custom;
        const char* text;
    } const cases[] = {
        {19, 0, "1024"},
        {2, 0, "32"},
        {27, 0, "16384"},
        {1, 0, "Unknown Type Value: 1"},
        {0x80000000u | (3000u << 10), 1, "3000"},
        {0x80000000u | (0x1FFFFu << 10) | 0x3FFu, 1, "131071"}, // bits below 10 are not the rate
        {0x80000000u | 0x78000000u, 1, "0"},                    // nor bits past 26
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Old text in the buffer shows that each code, even an unknown one, overwrites it.
        char text[32] = "stale";
        EXPECT_EQ(format_bitrate_option(c.code, text, sizeof text), c.custom);
        EXPECT_STREQ(text, c.text);
    }
}

// Bit n of the mask offers mode n: 5 is bits 0 and 2, hence Quick and Background. Each fill
// replaces the items of the one before, down to an empty list for a mask of 0.
TEST_F(OptionTablesTest, InitModeComboOffersTheFlaggedModes) {
    const HWND combo = Combo();
    fill_init_mode_combo(host_, kComboId, 5);
    EXPECT_EQ(ItemsOf(combo), (Items{{0, "Quick"}, {2, "Background"}}));
    fill_init_mode_combo(host_, kComboId, 2 | 8); // bit 3 offers nothing
    EXPECT_EQ(ItemsOf(combo), (Items{{1, "Foreground"}}));
    fill_init_mode_combo(host_, kComboId, 0);
    EXPECT_TRUE(ItemsOf(combo).empty());
}

TEST_F(OptionTablesTest, OptionComboAppendsEveryRow) {
    const HWND combo = Combo();
    ResetSeamCalls();
    // A missing section or a count of 0 is refused with -1 and adds no item.
    EXPECT_EQ(fill_option_combo(host_, kComboId, init_mode_options, 2, nullptr), -1);
    EXPECT_EQ(fill_option_combo(host_, kComboId, init_mode_options, 0, "typecfg"), -1);
    EXPECT_TRUE(ItemsOf(combo).empty());

    // Starting one row in skips Quick. The result is the value of the first row added: 1 here, and
    // 7 for the next fill.
    EXPECT_EQ(fill_option_combo(host_, kComboId, init_mode_options + 1, 2, "typecfg"), 1);
    EXPECT_EQ(ItemsOf(combo), (Items{{1, "Foreground"}, {2, "Background"}}));
    // Not emptied first: a second fill appends.
    const option_entry more[] = {{"task_init_fast", 7}, {"no_such_key", 8}};
    // The count of 1 keeps the second row, whose key does not exist, out of the list.
    EXPECT_EQ(fill_option_combo(host_, kComboId, more, 1, "typecfg"), 7);
    EXPECT_EQ(ItemsOf(combo), (Items{{1, "Foreground"}, {2, "Background"}, {7, "Quick"}}));
}

TEST_F(OptionTablesTest, PlaybackCaptionsFollowTheDisplay) {
    const option_entry table[kPlaybackOptionRows] = {{"no_such_a", 1}, {"no_such_b", 2}, {"c", 3},
                                                     {"d", 4},         {"e", 5},         {"f", 6}};
    char text[kPlaybackOptionTextSize];
    // The value is in the table but its key has no caption, so the lookup succeeds with an empty
    // text.
    EXPECT_EQ(lookup_playback_option_caption(MainDisplayIndex, table, 2, text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(lookup_playback_option_caption(AuxDisplayIndex, table, 9, text), -1);
    EXPECT_STREQ(text, "Unknown Type Value: 9");
    // A display index that is neither main nor auxiliary fails, yet still clears the buffer, so
    // the caller never shows an old caption.
    strcpy(text, "stale");
    EXPECT_EQ(lookup_playback_option_caption(3, table, 2, text), -1);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(lookup_playback_option_caption(MainDisplayIndex, table, 2, nullptr), -1);
}

TEST_F(OptionTablesTest, OptionBoxShowsTheCaptionOfTheValue) {
    Seen* s = Expect(0);
    show_option_msg_box(host_, "typecfg", init_mode_options, kInitModeRows, 1);
    EXPECT_TRUE(s->shown);
    EXPECT_EQ(s->title, "Attention");
    EXPECT_EQ(s->text, "Foreground");
    EXPECT_EQ(s->buttons, 1);
    // An unknown value still opens the box, with the fallback as its text.
    s = Expect(0);
    show_option_msg_box(host_, "typecfg", init_mode_options, kInitModeRows, 4);
    EXPECT_EQ(s->text, "Unknown Type Value: 4");

    // With the title's caption taken away no box is shown, although the option's own caption can
    // still be found.
    CaptionSwap title("commons", "attention", nullptr);
    s = Expect(0);
    show_option_msg_box(host_, "typecfg", init_mode_options, kInitModeRows, 1);
    Drain();
    EXPECT_FALSE(s->shown);
}

} // namespace
} // namespace dialogs_test
