// Channel names, the channel combo boxes over several recorder models, the
// channel checks and the run text of a channel set.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/common/channel_names.h"
#include "app/core/display_state.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/keyboard.h"
#include "ov/paint.h"
#include "sim/device.h"
#include "support/box_script.h"

namespace dialogs_test {
namespace {

// Runs the channel naming, combo box, check and channel set functions against recorder models
// given as a count of analog and of IP channels. Tests choose a model with UseChannels, put active
// IP channels into this shared set where they matter, and compare return values, list items or
// texts. Channel numbers start at 1 and run through the analog channels before the IP ones, while
// bits start at 0. Bits of this set count from the first IP channel, but bits of a formatted set
// count from the first channel of the model. The source installed by the fixture hands this set to
// the code under test.
big_bit g_active;

// Installed as a plain function with no context argument, so it has to take its answer from the
// global.
int TestActiveSet(big_bit* out) {
    *out = g_active;
    return 0;
}

// Clears the set before adding bits, so an empty list gives an empty set. Bits are 0-based: as a
// set to format on a 4+8 model, SetOf({0, 5}) means channels 1 and 6, that is A1 and D2.
big_bit SetOf(std::initializer_list<int> bits) {
    big_bit set;
    big_bit_zero(&set);
    for (int b : bits)
        big_bit_set(&set, static_cast<uint32_t>(b));
    return set;
}

class ChannelNamesTest : public BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        // The global outlives a test, so bits left by an earlier one must go before the source is
        // installed.
        big_bit_zero(&g_active);
        set_ip_channel_set_source(TestActiveSet);
    }
    void TearDown() override {
        // Undone in reverse order of SetUp: the test source is taken out before the base fixture
        // goes down.
        set_ip_channel_set_source(nullptr);
        BoxScriptTest::TearDown();
    }
    static std::string Name(int channel) {
        // The zeroed buffer keeps the returned string defined when the call fails, because
        // EXPECT_EQ records the failure and goes on.
        char text[64] = {};
        EXPECT_EQ(format_channel_name(channel, text, sizeof text), 0);
        return text;
    }
    static std::string ShortName(int channel) {
        // The short form takes no size argument, so the caller's buffer must have this fixed size.
        char text[kChannelShortNameSize] = {};
        EXPECT_EQ(format_channel_short_name(channel, text), 0);
        return text;
    }
};

TEST_F(ChannelNamesTest, AnalogChannelsComeFirstThenIpChannels) {
    UseChannels(4, 8);
    // With 4 analog channels the IP number is the channel less 4: channel 5 is D1 and channel 12
    // is D8.
    struct Case {
        int channel;
        const char* shortName;
        const char* name;
    } const cases[] = {
        {1, "A1", "Camera 1"},
        {4, "A4", "Camera 4"},
        {5, "D1", "IPCamera 1"},
        {12, "D8", "IPCamera 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(ShortName(c.channel), c.shortName);
        EXPECT_EQ(Name(c.channel), c.name);
    }
    // A recorder without analog channels starts with D1.
    UseChannels(0, 8);
    EXPECT_EQ(ShortName(1), "D1");
    EXPECT_EQ(Name(1), "IPCamera 1");
}

TEST_F(ChannelNamesTest, LongNamesTakeTheLanguageCaptionOrTheFixedForm) {
    UseChannels(4, 8);
    {
        // The swaps live in their own block so that they end before the same captions are swapped
        // again below.
        CaptionSwap analog("rightmenu", "chan_analog", "Kamera");
        CaptionSwap ip("rightmenu", "chan_ipc", "IP-Kamera");
        EXPECT_EQ(Name(2), "Kamera 2");
        EXPECT_EQ(Name(6), "IP-Kamera 2");
    }
    {
        // A caption that looks like a format is still only text.
        CaptionSwap analog("rightmenu", "chan_analog", "%s%n");
        // Used as a format, this caption would make %s read and %n write through arguments that
        // were never passed.
        EXPECT_EQ(Name(3), "%s%n 3");
    }
    // With null as the caption the name falls back to the fixed English words, still numbered per
    // type: channel 7 is IP camera 3.
    CaptionSwap analog("rightmenu", "chan_analog", nullptr);
    CaptionSwap ip("rightmenu", "chan_ipc", nullptr);
    EXPECT_EQ(Name(3), "Camera 3");
    EXPECT_EQ(Name(7), "IPCamera 3");
}

TEST_F(ChannelNamesTest, NamesRefuseBadArgumentsAndAreCut) {
    UseChannels(4, 8);
    // The "x" is a marker: the refused calls below must leave the caller's buffer untouched.
    char text[kChannelShortNameSize] = "x";
    EXPECT_EQ(format_channel_name(1, nullptr, 16), -1);
    EXPECT_EQ(format_channel_name(1, text, 0), -1);
    EXPECT_EQ(format_channel_name(0, text, 16), -1);
    EXPECT_EQ(format_channel_name(-3, text, 16), -1);
    EXPECT_EQ(format_channel_short_name(0, text), -1);
    EXPECT_EQ(format_channel_short_name(-1, text), -1);
    EXPECT_EQ(format_channel_short_name(1, nullptr), -1);
    EXPECT_STREQ(text, "x");
    // A cut is no error. Size 5 leaves four characters and the terminator, so "Camera 1" becomes
    // "Came".
    EXPECT_EQ(format_channel_name(1, text, 5), 0);
    EXPECT_STREQ(text, "Came");
}

TEST_F(ChannelNamesTest, ChannelCombosListTheModelsChannels) {
    struct Case {
        const char* what;
        int analog, ip;
        // Bit n stands for channel analog + n + 1: with 2 analog channels, bits 0 and 2 list
        // channels 3 and 5.
        big_bit active;
        int kind;
        // The return value, which is the first channel that may be chosen and not simply the first
        // listed. Channel 18 alone is listed but gives -1, as does an empty list.
        int first;
        std::vector<int> channels;
    } const cases[] = {
        {"analog recorder", 4, 0, SetOf({}), 7, 1, {1, 2, 3, 4}},
        {"active IP channels only", 2, 4, SetOf({0, 2}), 7, 1, {1, 2, 3, 5}},
        {"nothing to list", 0, 4, SetOf({}), 7, -1, {}},
        {"every IP channel for kind 11", 0, 3, SetOf({}), 11, 1, {1, 2, 3}},
        {"IP channel past 16 is not chosen", 0, 20, SetOf({17, 2}), 4, 3, {3, 18}},
        {"kind 0 has no exemption here", 0, 20, SetOf({17}), 0, -1, {18}},
        {"kind 11 ignores the active bits", 1, 2, SetOf({}), 11, 1, {1, 2, 3}},
    };
    // One combo box serves all the cases, so a fill that kept old items would fail from the second
    // case on.
    const HWND combo = Combo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseChannels(c.analog, c.ip);
        g_active = c.active;
        EXPECT_EQ(fill_channel_combo(host_, kComboId, c.kind), c.first);
        const Items items = ItemsOf(combo);
        std::vector<int> channels;
        for (const auto& item : items)
            channels.push_back(item.first);
        EXPECT_EQ(channels, c.channels);
    }
}

TEST_F(ChannelNamesTest, ItemsShowTheShortAndTheLongName) {
    UseChannels(2, 2);
    g_active = SetOf({1});
    const HWND combo = Combo();
    EXPECT_EQ(fill_channel_combo(host_, kComboId, 3), 1);
    // Active bit 1 is channel 4 here. Channel 3 has no active bit and leaves a gap in the values,
    // so an item's position is not its channel.
    const Items expected = {{1, "[A1] Camera 1"}, {2, "[A2] Camera 2"}, {4, "[D2] IPCamera 2"}};
    EXPECT_EQ(ItemsOf(combo), expected);

    // Texts are cut to the item limit; a refill replaces the items.
    const std::string longCaption(200, 'c');
    CaptionSwap analog("rightmenu", "chan_analog", longCaption.c_str());
    fill_channel_combo(host_, kComboId, 3);
    const Items items = ItemsOf(combo);
    ASSERT_EQ(items.size(), 3u);
    // The limit counts visible characters. The prefix and the 200-letter caption exceed it, so the
    // channel number at the end is lost.
    EXPECT_EQ(items[0].second.size(), static_cast<size_t>(kChannelItemTextMax));
    EXPECT_EQ(items[0].second.substr(0, 6), "[A1] c");
}

TEST_F(ChannelNamesTest, On24AnalogChannelsChannel17IsListedButNeverChosen) {
    UseChannels(24, 0);
    const HWND combo = Combo();
    EXPECT_EQ(fill_channel_combo(host_, kComboId, 4), 1);
    EXPECT_EQ(ItemsOf(combo).size(), 24u);
    // Position 16 holds channel 17, which shows that the limit of 16 affects the choice and not
    // this list.
    EXPECT_EQ(ItemsOf(combo)[16].second, "[A17] Camera 17");

    // The record page lists the channels up to 16 only.
    const HWND record = Combo(kRecordChannelComboId);
    EXPECT_EQ(fill_record_channel_combo(host_), 1);
    EXPECT_EQ(ItemsOf(record).size(), 16u);
    UseChannels(2, 20);
    EXPECT_EQ(fill_record_channel_combo(host_), 1);
    const Items items = ItemsOf(record);
    ASSERT_EQ(items.size(), 16u);
    // The last item is channel 16, and 16 less 2 analog channels gives D14. No active bit is set
    // in this test, so this list takes IP channels without one.
    EXPECT_EQ(items.back(), (std::pair<int, std::string>{16, "[D14] IPCamera 14"}));
}

TEST_F(ChannelNamesTest, PtzComboListsTheUsersChannels) {
    user_record user{};
    snprintf(user.name, sizeof user.name, "%s", "guard");
    // The local PTZ set is the sixth channel set of the record.
    user.channel_rights[5] = SetOf({1, 3, 17, 18});
    ASSERT_EQ(sim_set_user_record(1, &user), 0);
    display_state& state = display_state_of(CurrentDisplayIndex);
    // The display's own user slot is kept here, because the display state is shared and must be
    // put back at the end.
    const int32_t slot = state.user_slot;
    state.user_slot = 1;

    struct Case {
        const char* what;
        int analog, ip;
        // An IP channel needs both its right and its active bit. On the 2+20 model, rights cover
        // channels 2, 4, 18 and 19; active bits 1 and 16 are channels 4 and 19, so 18 drops out.
        big_bit active;
        int first;
        std::vector<int> channels;
    } const cases[] = {
        {"analog rights", 4, 0, SetOf({}), 2, {2, 4}},
        {"IP channels need their active bit", 2, 20, SetOf({1, 16}), 2, {2, 4, 19}},
        {"no channels", 0, 0, SetOf({}), -1, {}},
    };
    const HWND combo = Combo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseChannels(c.analog, c.ip);
        g_active = c.active;
        EXPECT_EQ(fill_channel_combo_by_right(host_, kComboId), c.first);
        std::vector<int> channels;
        for (const auto& item : ItemsOf(combo))
            channels.push_back(item.first);
        EXPECT_EQ(channels, c.channels);
    }
    UseChannels(20, 0);
    EXPECT_EQ(fill_channel_combo_by_right(host_, kComboId), 2);
    // Leaves rights for channels 18 and 19 alone: both are still listed, but neither may be
    // chosen, so the result is -1.
    user.channel_rights[5] = SetOf({17, 18});
    sim_set_user_record(1, &user);
    EXPECT_EQ(fill_channel_combo_by_right(host_, kComboId), -1);
    EXPECT_EQ(ItemsOf(combo).size(), 2u);

    // The slot goes back before record 1 is given up, so the display does not refer to it in
    // between.
    state.user_slot = slot;
    sim_set_user_record(1, nullptr);
}

TEST_F(ChannelNamesTest, SupportedChannelsPerKind) {
    UseChannels(4, 8); // in range: 1..72
    struct Case {
        // Kind 4 stops at channel 16, while kinds 0 and 11 take 17 as well. Kinds -1 and 13 are
        // refused. The range is wider than the 12 channels this model has.
        int channel, kind, supported;
    } const cases[] = {
        {1, 4, 1},  {16, 4, 1},  {17, 4, 0}, {17, 0, 1},  {17, 11, 1}, {72, 0, 1},
        {73, 0, 0}, {73, 11, 0}, {0, 0, 0},  {-1, 11, 0}, {20, -1, 0}, {20, 13, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channel << " kind " << c.kind);
        EXPECT_EQ(is_channel_supported(c.channel, c.kind), c.supported);
    }
}

TEST_F(ChannelNamesTest, AnUnsupportedChannelIsRefusedAndTheOldOneReselected) {
    UseChannels(24, 0);
    const HWND combo = Combo();
    fill_channel_combo(host_, kComboId, 4);
    // Selects the new channel as a user would, so that the return to channel 3 can be seen.
    SendMessage(combo, COMBO_SET_CUR_INDEX, 20, 0);

    // The answer must be arranged before the call, since the box opens and closes inside
    // check_channel_supported.
    Seen* s = Expect(0);
    // The arguments after the combo id are the new channel, the old one and the kind. Channel 20
    // is past 16, so kind 4 refuses it.
    EXPECT_EQ(check_channel_supported(host_, kComboId, 20, 3, 4), 0);
    EXPECT_TRUE(s->shown);
    EXPECT_EQ(s->text, Caption("commons", "chan_not_sup"));
    EXPECT_EQ(s->buttons, 1);
    EXPECT_EQ(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0), 3);

    // Supported switches and out-of-range channels show nothing.
    s = Expect(0);
    EXPECT_EQ(check_channel_supported(host_, kComboId, 20, 3, 0), 1);
    EXPECT_EQ(check_channel_supported(host_, kComboId, 5, 3, 4), 1);
    // A channel outside the range gives 0 like an unsupported one, but without a box. The range
    // depends on the model: the 4+8 model above takes even 72.
    EXPECT_EQ(check_channel_supported(host_, kComboId, 70, 3, 4), 0);
    EXPECT_EQ(check_channel_supported(host_, kComboId, 5, 0, 4), 0);
    // Lets pending messages run first, so a box that came late would still be noticed.
    Drain();
    EXPECT_FALSE(s->shown);
    EXPECT_EQ(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0), 3);
}

TEST_F(ChannelNamesTest, CopyButtonFollowsTheChannel) {
    const HWND button = CreateWindowEx(BUTTON_CLASS_NAME, "Copy", WSTYLE_VISIBLE, 0, kCopyButtonId,
                                       20, 80, 80, 26, host_, 0);
    ASSERT_NE(button, HWND_INVALID);
    struct Case {
        int analog, channel;
        // The two states are independent. Channel 17 disables the button on the model with 24
        // analog channels but hides it on the one with none.
        bool enabled, visible;
    } const cases[] = {
        {24, 3, true, true},  {24, 17, false, true}, {24, 100, false, true}, {24, 16, true, true},
        {0, 17, true, false}, {0, 16, true, true},   {0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.analog << " / " << c.channel);
        // Both states are reset for each case, because the button is shared and an earlier case
        // may have disabled or hidden it.
        EnableWindow(button, TRUE);
        ShowWindow(button, SW_SHOW);
        Pump();
        UseChannels(c.analog, 8);
        update_copy_button(host_, c.channel);
        Pump(); // the enable notice is queued
        EXPECT_EQ(IsWindowEnabled(button) != 0, c.enabled);
        EXPECT_EQ(IsWindowVisible(button) != 0, c.visible);
    }
}

TEST_F(ChannelNamesTest, ChannelSetsAreWrittenAsRuns) {
    struct Case {
        int analog, ip;
        // Neighbouring bits join into one run, but a run ends where the analog channels do: bits 3
        // and 4 give "A4 D1 ", not a range.
        big_bit set;
        const char* text;
    } const cases[] = {
        {4, 8, SetOf({0, 1, 2, 5}), "A1~A3 D2 "},
        {4, 8, SetOf({1}), "A2 "},
        {4, 8, SetOf({}), ""},
        {4, 8, SetOf({3, 4, 11}), "A4 D1 D8 "},
        {4, 8, SetOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), "A1~A4 D1~D8 "},
        {0, 8, SetOf({0, 2, 3, 7}), "D1 D3~D4 D8 "},
        {4, 0, SetOf({0, 5, 6}), "A1 "}, // bits past the model's channels are not channels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UseChannels(c.analog, c.ip);
        // The old text proves that an empty set writes an empty string and does not just return.
        char text[128] = "stale";
        EXPECT_EQ(format_channel_ranges(text, sizeof text, c.set), 0);
        EXPECT_STREQ(text, c.text);
    }
    UseChannels(4, 8);
    EXPECT_EQ(format_channel_ranges(nullptr, 16, SetOf({1})), -1);
    // Runs that do not fit are left out whole, the text stays terminated.
    char small[6] = {};
    // "A1~A3 " has six characters and needs seven bytes with its terminator, so six bytes hold no
    // run at all.
    EXPECT_EQ(format_channel_ranges(small, sizeof small, SetOf({0, 1, 2, 5})), -1);
    EXPECT_STREQ(small, "");
    char one[8] = {};
    // Eight bytes hold the first run but not "D2 " after it. The result is -1 although the text is
    // usable, so -1 also means incomplete.
    EXPECT_EQ(format_channel_ranges(one, sizeof one, SetOf({0, 1, 2, 5})), -1);
    EXPECT_STREQ(one, "A1~A3 ");
    char exact[kChannelRunTextSize * 2] = {};
    EXPECT_EQ(format_channel_ranges(exact, sizeof exact, SetOf({0, 1, 2, 5})), 0);
}

// Name by name, cut wherever the buffer ends, always terminated.
TEST_F(ChannelNamesTest, ChannelSetsAreWrittenNameByName) {
    struct Case {
        int analog, ip;
        big_bit set;
        // The size includes the terminator: 6 leaves five characters, "A1 A3", and 1 leaves room
        // for the terminator alone.
        size_t size;
        const char* text;
    } const cases[] = {
        {4, 8, SetOf({0, 2, 5}), 64, "A1 A3 D2 "},
        {4, 8, SetOf({3, 4, 11}), 64, "A4 D1 D8 "},
        {0, 8, SetOf({0, 7}), 64, "D1 D8 "},
        {4, 0, SetOf({0, 5}), 64, "A1 "}, // bits past the model's channels are not channels
        {4, 8, SetOf({0, 2, 5}), 6, "A1 A3"},
        {4, 8, SetOf({0, 2, 5}), 2, "A"},
        {4, 8, SetOf({0, 2, 5}), 1, ""},
        {4, 8, SetOf({}), 64, "None"}, // the "none" text of the log detail
        {4, 8, SetOf({}), 3, "No"},
        {4, 0, SetOf({5}), 64, ""}, // a set of no channel of the model is no empty set
        {0, 16, SetOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}), 30,
         "D1 D2 D3 D4 D5 D6 D7 D8 D9 D1"}, // cut inside a name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UseChannels(c.analog, c.ip);
        char text[64];
        // Filled with x so that a missing terminator shows up as extra characters in the
        // comparison.
        memset(text, 'x', sizeof text);
        // A cut text still returns 0 here, unlike format_channel_ranges, so a caller cannot tell
        // from the result that names are missing.
        EXPECT_EQ(format_channel_set(text, c.size, c.set), 0);
        EXPECT_STREQ(text, c.text);
    }
    char text[8];
    // Size 0 has no room even for a terminator, so it is refused rather than treated as a cut.
    EXPECT_EQ(format_channel_set(text, 0, SetOf({1})), -1);
    EXPECT_EQ(format_channel_set(nullptr, 8, SetOf({1})), -1);
}

// In a sentence: the same names, no blank after the last one.
TEST_F(ChannelNamesTest, ChannelListsEndWithTheLastName) {
    struct Case {
        big_bit set;
        // With size 4 the cut leaves "A1 " and the blank is then dropped, so the trimming has to
        // follow the cut.
        size_t size;
        const char* text;
    } const cases[] = {
        {SetOf({0}), 64, "A1"},
        {SetOf({0, 2, 5}), 64, "A1 A3 D2"},
        {SetOf({0, 2, 5}), 4, "A1"}, // cut after a name's blank
        {SetOf({}), 64, "None"},
    };
    UseChannels(4, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char text[64];
        memset(text, 'x', sizeof text);
        EXPECT_EQ(format_channel_list(text, c.size, c.set), 0);
        EXPECT_STREQ(text, c.text);
    }
    EXPECT_EQ(format_channel_list(nullptr, 8, SetOf({1})), -1);
}

} // namespace
} // namespace dialogs_test

namespace dialogs_test {
namespace {

// The refusal box over a page's channel combo box, in both languages: the
// captions fit the box and the list shows the long names.
TEST_F(ChannelNamesTest, RefusalLooksRightInBothLanguages) {
    for (int language : {1, 2}) {
        const char* name = language == 1 ? "chan_not_sup_en" : "chan_not_sup_zh";
        SCOPED_TRACE(name);
        RestartIn(language);
        // Channel 18 is an analog channel on this model, so it is listed, yet kind 4 refuses it
        // further down.
        UseChannels(20, 2);
        const HWND combo = Combo();
        fill_channel_combo(host_, kComboId, 4);
        SendMessage(combo, COMBO_SET_CUR_INDEX, 3, 0);
        Pump();
        // Declared outside the steps because the second one fills it while the check is running,
        // and the comparison needs it afterwards.
        ov_test::RgbImage image;
        // The steps are queued before the check, which does not return while its box is open. They
        // find the box, draw it, capture it and close it from inside that call.
        Steps().clear();
        Steps().push_back([&] {
            const HWND box = LastBox(host_);
            UpdateWindow(box, TRUE);
            // Walks the box's controls from the first one and stops at either a null or an invalid
            // handle.
            for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
                UpdateWindow(h, TRUE);
        });
        Steps().push_back([&] {
            const HWND box = LastBox(host_);
            image = CaptureScreen(RECT{40, 40, 984, 728});
            SaveScreenshot(name, image);
            // Escape closes the box. Without it the check below would not return.
            SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        PostNextStep(host_);
        EXPECT_EQ(check_channel_supported(host_, kComboId, 18, 3, 4), 0);
        ov_test::ExpectMatchesGolden(name, image);
        // Removed at the end of the pass, because the next language makes a combo box with the
        // same id.
        DestroyWindow(combo);
    }
}

} // namespace
} // namespace dialogs_test
