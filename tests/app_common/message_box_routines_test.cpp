// The message-box routines over the real layout: which text and title each
// shows, with which buttons, what it answers, and what it does without a box.
#include <cstdio>
#include <string>

#include "app/common/message_box.h"
#include "support/box_script.h"

namespace dialogs_test {
namespace {

// Opens message boxes over the real layout, answers them by script and checks what was on screen.
// Expect has to come before the routine under test, because the routine returns only once its box
// is answered; it takes the key to press and hands back a record of the title, text and buttons
// seen. With 0 in place of a letter, one-button boxes give OK and the shutdown question gives no.
// Several tests change global state such as the language, a caption or the power-key flag, and
// must restore or preset it around the call.
class RoutinesTest : public BoxScriptTest {};

TEST_F(RoutinesTest, TextsTitlesAndAnswers) {
    Seen* s = Expect(0);
    EXPECT_EQ(show_msg_box(host_, "commons", "permission", MSGBOX_ICON_INFO), MSGBOX_RESULT_OK);
    EXPECT_TRUE(s->shown);
    EXPECT_EQ(s->title, "Attention");
    EXPECT_EQ(s->text, Caption("commons", "permission"));
    EXPECT_EQ(s->buttons, 1);

    s = Expect('y');
    EXPECT_EQ(ask_yes_no(host_, "commons", "shutdownhint"), MSGBOX_RESULT_YES);
    EXPECT_EQ(s->buttons, 2);
    s = Expect(0);
    // No letter is given, so this pins down the default answer: the recorder must not shut down
    // unless somebody says yes.
    EXPECT_EQ(ask_shutdown(host_), MSGBOX_RESULT_NO);
    EXPECT_EQ(s->text, "Shut down the recorder?");
    s = Expect('n');
    EXPECT_EQ(ask_yes_no_text(host_, "Go on?"), MSGBOX_RESULT_NO);
    EXPECT_EQ(s->text, "Go on?");
    s = Expect(0);
    EXPECT_EQ(show_msg_box_text(host_, "Plain", MSGBOX_ICON_ERROR), MSGBOX_RESULT_OK);
    EXPECT_EQ(s->text, "Plain");
}

// One failure, one wording: a save refused with the middleware's plain
// failure says what every page says of it, without a number; a real code
// is shown, and other code boxes keep theirs.
TEST_F(RoutinesTest, ASaveRefusedWithoutACauseReadsAsEveryRefusedSave) {
    // Builds the expected text from the layout's own caption, so rewording the caption does not
    // break the test.
    const auto formatted = [](const char* section, const char* key, int code) {
        char text[256] = {};
        snprintf(text, sizeof text, Caption(section, key), code);
        return std::string(text);
    };
    // The swap to the plain wording needs both this key and the code -1. Either one alone, as in
    // the second and third case, keeps the number in the text.
    struct Case {
        const char* section;
        const char* key;
        int code;
        std::string shown;
    } const cases[] = {
        {"commons", "savefailed_code", -1, std::string(Caption("commons", "savefailed"))},
        {"commons", "savefailed_code", 0x2000D0, formatted("commons", "savefailed_code", 0x2000D0)},
        {"manualalarm", "trigger_failed", -1, formatted("manualalarm", "trigger_failed", -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Seen* s = Expect(0);
        EXPECT_EQ(show_code_msg_box(host_, c.section, c.key, c.code), MSGBOX_RESULT_OK);
        EXPECT_EQ(s->text, c.shown);
    }
}

TEST_F(RoutinesTest, MissingKeysShowNoBox) {
    Seen* s = Expect(0);
    EXPECT_EQ(show_msg_box(host_, "commons", "no_such_key", MSGBOX_ICON_INFO), 0);
    // The question answers -1 here where the other routines give 0, so callers have to compare
    // with the yes result and not merely test for nonzero.
    EXPECT_EQ(ask_yes_no(host_, "nosection", "x"), -1);
    EXPECT_EQ(confirm_msg_box(host_, "commons", "no_such_key"), 0);
    EXPECT_EQ(show_range_hint_box(host_, "commons", "no_such_key", "1", "2"), 0);
    Drain();
    EXPECT_FALSE(s->shown);
}

TEST_F(RoutinesTest, ConfirmLeavesThePowerKeyFlagAsAnswered) {
    struct Case {
        int letter;
        int result, flag;
    } const cases[] = {{'y', 1, 1}, {'n', 0, 0}};
    for (const Case& c : cases) {
        // Cleared before each round, so a flag of 1 after the yes answer can only come from the
        // call.
        SetPowerKeyDownFlag(0);
        Expect(c.letter);
        EXPECT_EQ(confirm_msg_box(host_, "commons", "shutdownhint"), c.result);
        EXPECT_EQ(GetPowerKeyDownFlag(), c.flag);
    }
    // Set beforehand so that the clearing done by the permission box can be seen.
    SetPowerKeyDownFlag(1);
    Expect(0);
    show_no_permission_box(host_);
    EXPECT_EQ(GetPowerKeyDownFlag(), 0);
}

TEST_F(RoutinesTest, RangeBoxesNameTheFieldAndTheBoundsInTheLanguagesOrder) {
    Seen* s = Expect(0);
    // Bounds in the wrong order, 10 above 5, are refused with -1 and no box. Equal bounds, as in
    // the next call, are a valid range.
    EXPECT_EQ(show_range_error_box(host_, "commons", "OK", 10, 5), -1);
    Drain();
    EXPECT_FALSE(s->shown);

    s = Expect(0);
    EXPECT_EQ(show_range_error_box(host_, "commons", "OK", 7, 7), 0);
    EXPECT_EQ(s->text, "OK must lie between 7 and 7.");
    const int language = SystemInfo.language;
    // In this language the three arguments go in reversed: upper bound, lower bound, field. The
    // sentence itself is unchanged, so 99 lands where the field name normally stands.
    SystemInfo.language = 31;
    s = Expect(0);
    show_range_hint_box(host_, "commons", "OK", "1", "99");
    EXPECT_EQ(s->text, "99 must lie between 1 and OK.");
    SystemInfo.language = language;

    s = Expect(0);
    show_valid_wanted_box(host_, "commons", "Retry");
    EXPECT_EQ(s->text, "Enter a valid Retry.");
    s = Expect(0);
    // Without a field name the whole text is empty, rather than a sentence with a gap in it.
    show_valid_wanted_box(host_, "commons", "no_such_key");
    EXPECT_EQ(s->text, "");
}

// A translation whose conversions differ from what the call supplies is shown
// as it stands instead of reading arguments that are not there.
TEST_F(RoutinesTest, TranslationsWithOtherConversionsAreShownUnformatted) {
    ControlResource* r = nullptr;
    ASSERT_EQ(GetControlResource("commons", "savefailed_code", &r), 1);
    // The test swaps the caption pointer inside the loaded resource, which the routines read too,
    // so the original has to be kept and put back.
    const char* const original = r->caption;
    struct Case {
        const char* translation;
        const char* shown;
    } const cases[] = {
        {"Saving failed (error %d).", "Saving failed (error -5)."},
        {"Error %d, %d", "Error %d, %d"}, // one conversion too many
        {"Error %s", "Error %s"},         // a string where a number comes
        {"Error %n%d", "Error %n%d"},     // a writing conversion
        {"Error %*d", "Error %*d"},       // a width read from the arguments
        {"100%% failed: %5d", "100% failed:    -5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.translation);
        r->caption = c.translation;
        Seen* s = Expect(0);
        // The code is -5 because -1 with this key would bring up the plain failure text and never
        // reach the patched caption. In the last case %% counts as no conversion, and %5d pads -5
        // with three blanks.
        EXPECT_EQ(show_code_msg_box(host_, "commons", "savefailed_code", -5), MSGBOX_RESULT_OK);
        EXPECT_EQ(s->text, c.shown);
    }
    r->caption = original;

    ASSERT_EQ(GetControlResource("commons", "exceedrange_hint", &r), 1);
    const char* const range = r->caption;
    // Four conversions against the three arguments the range box supplies.
    r->caption = "%s from %s to %s and %s";
    Seen* s = Expect(0);
    show_range_hint_box(host_, "commons", "OK", "1", "2");
    EXPECT_EQ(s->text, "%s from %s to %s and %s");
    r->caption = range;
}

TEST_F(RoutinesTest, LongTextsAreCutToTheirBuffers) {
    ControlResource* r = nullptr;
    ASSERT_EQ(GetControlResource("commons", "savefailed_code", &r), 1);
    const char* const original = r->caption;
    // Formatted with code 1 this is 301 characters, longer than the box text may be. The string
    // must live until the caption is restored, since the resource points straight into it.
    const std::string longText = std::string(300, 'x') + "%d";
    r->caption = longText.c_str();
    Seen* s = Expect(0);
    show_code_msg_box(host_, "commons", "savefailed_code", 1);
    // The limit counts characters without the terminator, so the cut text is exactly that long.
    EXPECT_EQ(s->text.size(), static_cast<size_t>(kMsgTextShortMax));
    r->caption = original;
}

TEST_F(RoutinesTest, NoChannelBoxTellsWhatIsMissing) {
    struct Case {
        int analog;
        const char* key;
    } const cases[] = {{4, "noavailablechan"}, {0, "addipc_hint"}};
    for (const Case& c : cases) {
        // Starts each round from the saved abilities, so only the analog channel count differs
        // between the cases. With none, the box suggests adding an IP camera; with some, it says
        // no channel is available.
        custom_ = *saved_;
        custom_.analog_channels = static_cast<uint8_t>(c.analog);
        g_dev_ability = &custom_;
        Seen* s = Expect(0);
        EXPECT_EQ(show_no_channel_box(host_), 0);
        EXPECT_EQ(s->text, Caption("mainmenu", c.key));
    }
}

} // namespace
} // namespace dialogs_test
