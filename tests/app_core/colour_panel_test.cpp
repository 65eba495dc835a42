// The colour panel: its rows by the channel's colour ability (a missing row
// moves the ones below up), the sliders and spin boxes storing on their
// notifications, the colour and defogging modes, the writes on OK and on
// close, the cache's bounds, and how it looks in both languages.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/common/channel_cache.h"
#include "app/common/channel_checks.h"
#include "app/core/colour_panel.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/live_view_panes.h"
#include "app/core/live_view_popups.h"
#include "app/core/login.h"
#include "app/core/stand_in.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/dialog.h"
#include "ov/ctrl/trackbar.h"
#include "ov/keyboard.h"
#include "ov/preview.h"
#include "ov/resource.h"
#include "support/box_script.h"
#include "support/dialog_steps.h"
#include "support/golden.h"

namespace {

using dialogs_test::PostNextStep;
using dialogs_test::Steps;

// The rows' icon ids in ability order of the table below, and their slider
// and spin ids (icon + 1, icon + 2).
constexpr int kBrightness = 12545, kContrast = 12548, kSaturation = 12551, kHue = 12554,
              kSharpness = 12557, kDenoising = 12560;

// What the test's recorder answers: an ability per entry, the image record's
// colour bytes, the answer of every write, and the channels written with the
// byte values they carried and how many writes each got.
struct FakeRecorder {
    // Indexed by the kAbility constants. Zeroed entries offer nothing, so a fresh recorder gives a
    // panel without adjustment rows.
    color_ability_entry ability[kColorAbilityEntries]{};
    uint8_t params[kColorParamsSize]{};
    // 0 accepts a write; another value refuses it and is the code the panel's message has to show.
    int answer = 0;
    // Keeps the last write per channel, so an absent key means the channel was not written.
    std::map<int, std::vector<uint8_t>> written;
    // Shows a repeated write, which the map above would hide by overwriting the earlier one.
    std::map<int, int> writes;
};
// A global because the device's callbacks below capture nothing; SetUp replaces it with a fresh
// one for each test.
FakeRecorder g_recorder;

// The callbacks are, in order, reading the image record, reading the abilities and writing the
// colour bytes. Both readers fill just their part of the record, at its offset, and leave the
// other bytes as they were passed in.
const colour_panel_device kDevice{
    [](int, uint8_t* record) {
        std::memcpy(record + kImageParamsOffset, g_recorder.params, kColorParamsSize);
    },
    [](int, uint8_t* record) {
        std::memcpy(record + kAbilityOffset, g_recorder.ability, sizeof g_recorder.ability);
    },
    [](int channel, const uint8_t* params) {
        // The bytes are copied and counted before the answer is given, so a refused write shows up
        // in both maps as well.
        g_recorder.written[channel].assign(params, params + kColorParamsSize);
        ++g_recorder.writes[channel];
        return g_recorder.answer;
    },
};

// Clears the table first, so a call replaces the earlier offer instead of adding to it.
void Offer(std::initializer_list<int> entries) {
    for (color_ability_entry& e : g_recorder.ability)
        e = color_ability_entry{};
    for (int i : entries)
        g_recorder.ability[i] = color_ability_entry{1, 100, 0, 0, 0, {}};
}

// Replaces the base fixture's host with one over the live picture and puts the fake recorder
// behind the panel. The display, live view, pop-up and panel states outlast a test, so they are
// reset both before and after it.
class ColourPanelTest : public dialogs_test::BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        reset_display_states();
        reset_live_view_state();
        reset_preview_popups();
        reset_colour_panel();
        g_recorder = FakeRecorder{};
        set_colour_panel_device(&kDevice);
        // Twenty channels, so that channel 17, above the limit for presets, exists.
        UseChannels(20, 0);
        set_display_login(MainDisplayIndex, 0, 1); // the administrator
        UsePreviewHost();
    }
    void TearDown() override {
        // Drops steps that a failed test may have left in the shared queue, before the windows
        // they would act on are gone.
        Steps().clear();
        DropPreviewHost();
        set_colour_panel_device(nullptr);
        reset_colour_panel();
        reset_preview_popups();
        reset_display_states();
        reset_live_view_state();
        BoxScriptTest::TearDown();
    }
    void UsePreviewHost() {
        // Removes the host made by the base fixture. The thread cleanup follows only a successful
        // destroy.
        if (IsMainWindow(host_) && DestroyMainWindow(host_)) MainWindowThreadCleanup(host_);
        host_ = MakeHost(RECT{0, 0, 1024, 768}, 0, WEXSTYLE_OVER_PREVIEW);
        Pump();
    }
    void DropPreviewHost() {
        // The style check limits this to the host made over the preview. Clearing host_ afterwards
        // makes a second call harmless and leaves the base TearDown no stale handle.
        if (IsMainWindow(host_) && (GetWindowExStyle(host_) & WEXSTYLE_OVER_PREVIEW)) {
            DestroyPreviewWindow(host_);
            MainWindowThreadCleanup(host_);
            host_ = HWND_NULL;
        }
    }
    // Asked for afresh on each use, because the handle changes with each opening and is
    // HWND_INVALID after a close.
    static HWND Panel() { return colour_panel_window(); }
    static HWND Item(intptr_t id) { return GetDlgItem(Panel(), id); }
    static bool Has(intptr_t id) { return IsWindow(Item(id)) != 0; }
    // A control's window rectangle is in its parent's client coordinates.
    static RECT ClientRectOf(intptr_t id) {
        RECT rc{0, 0, 0, 0};
        GetWindowRect(Item(id), &rc);
        return rc;
    }
    // Sends what a control would send its parent when a user works it. The tests set a control's
    // value by message and then call this to have the panel take it up.
    static void Note(intptr_t id, int code) {
        SendMessage(Panel(), WMSG_COMMAND, MAKEWPARAM(id, code), 0);
    }
    // Reads the panel's working values, which can be ahead of what the recorder has been given
    // until OK or a close writes them.
    static int Byte(int offset) { return colour_panel_params()[offset]; }
    // Opens the panel on channel as the quick menu does and runs the steps in
    // its loop; a last step closes a panel still open.
    void Run(int channel, std::vector<std::function<void()>> steps) {
        // The opening call takes just the host, so the channel and the preview mode have to be in
        // place before it.
        set_selected_channel(channel, MainDisplayIndex);
        set_preview_mode(MainDisplayIndex, PREVIEW_MODE_COLOR_PANEL);
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        // Keeps Run from hanging when the steps leave the panel open. This close also writes
        // pending edits, which the slider test depends on.
        Steps().push_back([] {
            if (IsWindow(Panel())) SendMessage(Panel(), WMSG_CLOSE, 0, 0);
        });
        // Posted before the panel opens, because leftcolorset_open runs the panel's own loop and
        // returns when the panel has closed.
        PostNextStep(host_);
        leftcolorset_open(host_);
        Pump();
        Steps().clear();
    }
};

TEST_F(ColourPanelTest, RowsFollowTheAbilityAndTheOnesBelowAMissingRowMoveUp) {
    // Rows are 34 pixels apart, but a missing row lifts the ones below by 28, the icon's height.
    // Without brightness, contrast sits at 54 + 34 - 28 = 60; without sharpness as well, denoising
    // sits at 54 + 5 * 34 - 2 * 28 = 168.
    const int rowTop = 54, pitch = 34, icon = 28;
    struct Case {
        const char* name;
        std::initializer_list<int> offered;
        std::vector<int> rows; // icon ids present
        std::vector<int> tops; // their y, in the same order
        bool defog;
        int frameBottom;
    } const cases[] = {
        {"the simulated recorder: nothing", {}, {}, {}, false, 260 - 6 * icon},
        {"everything",
         {kAbilityBrightness, kAbilityContrast, kAbilitySaturation, kAbilitySharpness, kAbilityHue,
          kAbilityDenoising, kAbilityDefogging},
         {kBrightness, kContrast, kSaturation, kHue, kSharpness, kDenoising},
         {rowTop, rowTop + pitch, rowTop + 2 * pitch, rowTop + 3 * pitch, rowTop + 4 * pitch,
          rowTop + 5 * pitch},
         true,
         260},
        {"no brightness nor sharpness",
         {kAbilityContrast, kAbilitySaturation, kAbilityHue, kAbilityDenoising},
         {kContrast, kSaturation, kHue, kDenoising},
         {rowTop + pitch - icon, rowTop + 2 * pitch - icon, rowTop + 3 * pitch - icon,
          rowTop + 5 * pitch - 2 * icon},
         false,
         260 - 2 * icon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Offer(c.offered);
        std::vector<int> rows, tops;
        bool defog = false, mode = false, foot = false;
        Run(1, {[&] {
                // Goes through the rows in their order on the panel, which differs from the order
                // of the abilities offered: hue comes before sharpness here.
                for (int id : {kBrightness, kContrast, kSaturation, kHue, kSharpness, kDenoising}) {
                    if (!Has(id)) continue;
                    EXPECT_TRUE(Has(id + 1) && Has(id + 2)) << id; // slider and spin with it
                    rows.push_back(id);
                    // The slider's top stands for the row's position.
                    tops.push_back(ClientRectOf(id + 1).top);
                }
                defog = Has(kIdDefogMode) && Has(kIdDefogTitle);
                mode = Has(kIdColorMode) && Has(kIdColorModeLabel);
                foot = Has(kIdColorOk) && Has(kIdColorDefault) && Has(kIdColorCopy);
            }});
        // Comparing whole lists catches a row too many as well as one missing or out of order.
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(tops, c.tops);
        EXPECT_EQ(defog, c.defog);
        // The mode combo and the three buttons do not depend on the abilities: they are there even
        // when nothing is offered.
        EXPECT_TRUE(mode);
        EXPECT_TRUE(foot);
    }
}

TEST_F(ColourPanelTest, SlidersAndSpinsStoreOnTheirNotifications) {
    Offer({kAbilityBrightness});
    // The start value differs from each value set later, so an untouched byte can be told from a
    // stored one.
    g_recorder.params[kColorBrightness] = 10;
    // Filled in inside the panel's loop and checked after it. The -1 defaults lie outside the
    // values used, so a reading that was never taken fails.
    struct Seen {
        int spinWhileDragging = -1, byteWhileDragging = -1, byteAfterRelease = -1;
        int byteAfterStep = -1, sliderAfterSpin = -1, byteAfterSpin = -1;
    } s;
    Run(1, {[&] {
            EXPECT_EQ(Byte(kColorBrightness), 10);
            // The brightness byte goes 10, 10 during the drag to 40, 40 on release, 41 on a step
            // and 77 from the spin box.
            SendMessage(Item(kBrightness + 1), TRACKBAR_SET_POS, 40, 0);
            Note(kBrightness + 1, TRACKBAR_NOTE_DRAGGED);
            // During the drag the spin box already follows the slider, although the byte has not
            // changed yet.
            s.spinWhileDragging =
                static_cast<int>(SendMessage(Item(kBrightness + 2), COMBO_SPIN_GET_VALUE, 0, 0));
            s.byteWhileDragging = Byte(kColorBrightness);
            Note(kBrightness + 1, TRACKBAR_NOTE_RELEASED);
            s.byteAfterRelease = Byte(kColorBrightness);
            // A single step has no release to wait for, so its notification stores at once.
            SendMessage(Item(kBrightness + 1), TRACKBAR_SET_POS, 41, 0);
            Note(kBrightness + 1, TRACKBAR_NOTE_STEPPED);
            s.byteAfterStep = Byte(kColorBrightness);
            // The other direction: a change in the spin box both moves the slider and stores the
            // value.
            SendMessage(Item(kBrightness + 2), COMBO_SPIN_SET_VALUE, 77, 0);
            Note(kBrightness + 2, COMBO_NOTE_CLICKED);
            s.sliderAfterSpin =
                static_cast<int>(SendMessage(Item(kBrightness + 1), TRACKBAR_GET_POS, 0, 0));
            s.byteAfterSpin = Byte(kColorBrightness);
        }});
    EXPECT_EQ(s.spinWhileDragging, 40);
    EXPECT_EQ(s.byteWhileDragging, 10); // a drag stores only when released
    EXPECT_EQ(s.byteAfterRelease, 40);
    EXPECT_EQ(s.byteAfterStep, 41);
    EXPECT_EQ(s.sliderAfterSpin, 77);
    EXPECT_EQ(s.byteAfterSpin, 77);
    // Closing wrote the edit for the focus channel.
    ASSERT_EQ(g_recorder.written.count(1), 1u);
    EXPECT_EQ(g_recorder.written[1][kColorBrightness], 77);
}

TEST_F(ColourPanelTest, AColourModeResetsTheAdjustmentsAndDefaultAlsoDefogging) {
    Offer({kAbilityBrightness, kAbilityDefogging});
    // All three values start away from 0, so a reset is visible and defogging can be seen to
    // survive the mode change.
    g_recorder.params[kColorBrightness] = 60;
    g_recorder.params[kColorDefogMode] = kDefogModeOpen;
    g_recorder.params[kColorDefogLevel] = 9;
    struct Seen {
        int mode = -1, brightness = -1, defogAfterMode = -1, defogAfterDefault = -1;
        bool levelShown = false, levelHiddenAfterOff = true;
    } s;
    Run(1, {[&] {
            // The level slider shows because the recorder's defogging mode is open; the last step
            // below hides it by choosing another mode.
            s.levelShown = IsWindowVisible(Item(kIdDefogSlider)) != 0;
            SendMessage(Item(kIdColorMode), COMBO_SET_CUR_INDEX, 2, 0);
            Note(kIdColorMode, COMBO_NOTE_CHANGED);
            s.mode = Byte(kColorMode);
            s.brightness = Byte(kColorBrightness);
            s.defogAfterMode = Byte(kColorDefogMode);
            // Sent after the mode change, when brightness is already 0, so what it adds is the
            // reset of defogging.
            Note(kIdColorDefault, 0);
            s.defogAfterDefault = Byte(kColorDefogMode);
            SendMessage(Item(kIdDefogMode), COMBO_SET_CUR_INDEX, 2, 0);
            Note(kIdDefogMode, COMBO_NOTE_CHANGED);
            s.levelHiddenAfterOff = IsWindowVisible(Item(kIdDefogSlider)) == 0;
        }});
    EXPECT_TRUE(s.levelShown);
    EXPECT_EQ(s.mode, 2); // night
    EXPECT_EQ(s.brightness, 0);
    EXPECT_EQ(s.defogAfterMode, kDefogModeOpen); // a mode leaves defogging alone
    EXPECT_EQ(s.defogAfterDefault, 0);
    EXPECT_TRUE(s.levelHiddenAfterOff);
}

TEST_F(ColourPanelTest, ChannelsAbove16OfferOnlyCustomAndNoDefaultOrCopy) {
    // One channel on each side of the limit: 3 has all four modes and both buttons, 17 has the
    // custom mode alone.
    struct Case {
        int channel;
        std::vector<int> modes;
        bool presets;
    } const cases[] = {{3, {0, 1, 2, 3}, true}, {17, {kColorModeCustom}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        std::vector<int> modes;
        bool presets = true;
        Run(c.channel, {[&] {
                // The first of each pair is compared as the mode's value, so the list's texts and
                // language do not matter.
                for (const auto& item : ItemsOf(Item(kIdColorMode)))
                    modes.push_back(item.first);
                presets = Has(kIdColorDefault) && Has(kIdColorCopy);
            }});
        EXPECT_EQ(modes, c.modes);
        EXPECT_EQ(presets, c.presets);
    }
}

TEST_F(ColourPanelTest, EveryCloseWritesTheEditsAndGivesTheLiveViewBack) {
    // The close is run as a step of its own, between the edit and the check, so all three ways go
    // through the same sequence.
    struct Case {
        const char* name;
        std::function<void()> close;
    } const cases[] = {
        {"OK", [] { Note(kIdColorOk, 0); }},
        {"Esc", [] { SendMessage(Panel(), WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0); }},
        {"a right click", [] { SendMessage(Panel(), WMSG_RBUTTON_UP, 0, MAKELONG(20, 20)); }},
    };
    Offer({kAbilityContrast});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the write of an earlier case would satisfy the count below even if this
        // close wrote nothing.
        g_recorder.written.clear();
        bool closed = false;
        Run(2, {[] {
                    SendMessage(Item(kContrast + 2), COMBO_SPIN_SET_VALUE, 33, 0);
                    Note(kContrast + 2, COMBO_NOTE_CLICKED);
                },
                c.close, [&closed] { closed = !IsWindow(Panel()); }});
        EXPECT_TRUE(closed);
        ASSERT_EQ(g_recorder.written.count(2), 1u);
        EXPECT_EQ(g_recorder.written[2][kColorContrast], 33);
        // The display is back in live mode, the handle is invalid and the quick menu is not left
        // open.
        EXPECT_EQ(get_preview_mode(MainDisplayIndex), PREVIEW_MODE_LIVE);
        EXPECT_EQ(Panel(), HWND_INVALID);
        EXPECT_EQ(live_view_state_of(MainDisplayIndex).quick_menu_shown, 0);
    }
}

// A write the recorder refuses is told: OK then keeps the panel and its edit
// for another OK; any other close tells it and closes.
TEST_F(ColourPanelTest, ARefusedWriteIsToldAndOnlyOkKeepsThePanel) {
    constexpr int kRefused = 0x200321;
    Offer({kAbilityContrast});
    char expected[128];
    // The caption is a format that takes the code, so the expected text holds the very number the
    // recorder answered.
    std::snprintf(expected, sizeof expected, Caption("commons", "savefailed_code"), kRefused);
    // Posted, not sent: the handler opens a box with its own loop, and a sent message would hold
    // this step until the box closed. After a post the step returns, and the next one can run
    // inside the box's loop to answer it.
    const auto post = [](int message, WPARAM wParam) {
        return [message, wParam] { PostMessage(Panel(), message, wParam, 0); };
    };
    const auto answer = [](std::string* text) {
        return [text] { dialogs_test::AnswerBoxOver(Panel(), 0, text); };
    };
    // Refusals are tried with a pending edit, so that there is a value to keep or lose.
    const auto edit = [] {
        SendMessage(Item(kContrast + 2), COMBO_SPIN_SET_VALUE, 33, 0);
        Note(kContrast + 2, COMBO_NOTE_CLICKED);
    };
    // OK refused: told, still open; the next OK, taken, closes.
    g_recorder.answer = kRefused;
    std::string told;
    bool openAfterRefusal = false, closed = false;
    // The order matters: edit, OK refused, answer the box, find the panel open and switch the
    // recorder to accepting, OK again, find it closed.
    Run(2, {edit, post(WMSG_COMMAND, kIdColorOk), answer(&told),
            [&] {
                openAfterRefusal = IsWindow(Panel()) != 0;
                g_recorder.answer = 0;
            },
            post(WMSG_COMMAND, kIdColorOk), [&] { closed = !IsWindow(Panel()); }});
    EXPECT_EQ(told, expected);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_TRUE(closed);
    // The edit was made once, before the first OK, so 33 in the second write shows that the
    // refusal did not discard it.
    EXPECT_EQ(g_recorder.written[2][kColorContrast], 33);
    // Esc refused: told, and closed all the same.
    g_recorder = FakeRecorder{};
    // The fresh recorder above has lost its abilities, and without the contrast row the edit would
    // have no control to act on.
    Offer({kAbilityContrast});
    g_recorder.answer = kRefused;
    told.clear();
    closed = false;
    Run(2, {edit, post(WMSG_KEY_DOWN, SCANCODE_ESCAPE), answer(&told),
            [&] { closed = !IsWindow(Panel()); }});
    EXPECT_EQ(told, expected);
    EXPECT_TRUE(closed);
    // The counts began at zero with the fresh recorder: the refused Esc wrote once and did not try
    // again while closing.
    EXPECT_EQ(g_recorder.writes[2], 1);
}

// The cache holds 96 channels: a recorder numbering more never reaches past it.
TEST_F(ColourPanelTest, TheCacheStaysWithinItsNinetySixChannels) {
    // Both 96 and 120 have to be real channels, so that the cache's size and not the channel count
    // decides.
    UseChannels(64, 64); // 128 channels
    Offer({kAbilityBrightness});
    // Channels count from 1, so 96 takes the last slot and 120 lies past the end. For 120 the
    // panel still opens and OK closes it, but nothing is written.
    for (int channel : {96, 120}) {
        SCOPED_TRACE(channel);
        g_recorder.written.clear();
        Run(channel, {[] { Note(kIdColorOk, 0); }});
        EXPECT_EQ(g_recorder.written.count(channel), channel <= kChannelCacheSlots ? 1u : 0u);
    }
}

// Copy opens the copy dialog over the hidden panel; the channels it chooses
// take the panel's values, which OK then writes with the panel's own.
TEST_F(ColourPanelTest, CopyGivesTheChosenChannelsThePanelsValues) {
    Offer({kAbilityBrightness});
    bool hiddenDuringCopy = false, shownAfter = false;
    RECT before{}, after{};
    Run(2, {[] {
                SendMessage(Item(kBrightness + 2), COMBO_SPIN_SET_VALUE, 77, 0);
                Note(kBrightness + 2, COMBO_NOTE_CLICKED);
            },
            [&] {
                GetWindowRect(Panel(), &before);
                PostNextStep(host_); // the next step runs in the copy dialog's loop
                // This call returns when the copy dialog has closed, so a step posted after it
                // would come too late to work the dialog.
                Note(kIdColorCopy, 0);
            },
            [&] {
                const HWND dialog = preview_popup_window(PREVIEW_MODE_COPY_DIALOG);
                hiddenDuringCopy = !IsWindowVisible(Panel());
                const HWND group = GetDlgItem(dialog, kCheckGroupWindowId);
                // The boxes of channels 1 and 3. Channel 2 is the panel's own and needs no tick to
                // be written.
                for (intptr_t id : {kCheckGroupFirstAnalogId, kCheckGroupFirstAnalogId + 2}) {
                    // The boxes sit inside a scrolling window, so they are fetched through its own
                    // message and not as direct children of the dialog.
                    const HWND box =
                        static_cast<HWND>(SendMessage(group, SCROLLWND_GET_CONTROL, id, 0));
                    SendMessage(box, BUTTON_SET_CHECK, 1, 0);
                }
                SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_OK, 0);
            },
            [&] {
                // Runs once the dialog has closed: the panel has to be back, at the same place,
                // before OK writes all three channels.
                shownAfter = IsWindowVisible(Panel()) != 0;
                GetWindowRect(Panel(), &after);
                Note(kIdColorOk, 0);
            }});
    EXPECT_TRUE(hiddenDuringCopy);
    EXPECT_TRUE(shownAfter);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    for (int channel : {1, 2, 3}) {
        SCOPED_TRACE(channel);
        ASSERT_EQ(g_recorder.written.count(channel), 1u);
        EXPECT_EQ(g_recorder.written[channel][kColorBrightness], 77);
    }
    // Channel 4 was not ticked, so it must get no write.
    EXPECT_EQ(g_recorder.written.count(4), 0u);
}

TEST_F(ColourPanelTest, LooksLikeARecorderImagePanelInBothLanguages) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "colourpanel_en"}, {2, "colourpanel_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host is dropped before the restart and made anew after it, so no window handle is
        // carried across. The ability pointer and the login are set again for the same reason.
        DropPreviewHost();
        RestartIn(c.language);
        UsePreviewHost();
        g_dev_ability = &custom_;
        set_display_login(MainDisplayIndex, 0, 1);
        // Every row but defogging: the defogging-mode combo's hidden drop-down
        // list still keeps the rows under it from painting.
        Offer({kAbilityBrightness, kAbilityContrast, kAbilitySaturation, kAbilitySharpness,
               kAbilityHue, kAbilityDenoising});
        g_recorder.params[kColorBrightness] = 50;
        g_recorder.params[kColorContrast] = 45;
        g_recorder.params[kColorSaturation] = 55;
        g_recorder.params[kColorHue] = 50;
        g_recorder.params[kColorSharpness] = 30;
        g_recorder.params[kColorDenoising] = 20;
        Run(1, {[&c] {
                // Paints what is still pending, so the capture does not catch a half-drawn panel.
                dialogs_test::UpdateTree(Panel());
                RECT rc{};
                GetWindowRect(Panel(), &rc);
                const ov_test::RgbImage image = CaptureScreen(rc);
                // Saved before the comparison, so the picture is there to look at when it does not
                // match.
                SaveScreenshot(c.name, image);
                ov_test::ExpectMatchesGolden(c.name, image);
            }});
    }
}

} // namespace
