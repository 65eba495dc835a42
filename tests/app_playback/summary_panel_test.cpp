// The summary mode's panel: shown only in summary mode, its search button
// reporting why the simulated recorder cannot play the choice, its players'
// buttons following the panes, and its texts showing a player's progress.
#include <string>

#include "app/common/time_range.h"
#include "app/playback/mode_switch.h"
#include "app/playback/summary_panel.h"
#include "app/playback/transport.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/trackbar.h"
#include "playback_fixture.h"
#include "search_hooks_recorder.h"

namespace playback_test {
namespace {

constexpr intptr_t kLabelOffset = 256;

std::string TextOf(HWND control) {
    const char* caption = GetWindowCaption(control);
    return caption ? caption : "";
}

// From each mode of the model's menu into summary mode and back: the panel
// comes with summary mode and leaves with it, and the other mode's bar goes
// and comes back.
TEST_F(PlaybackTest, TheSummaryPanelShowsOnlyInSummaryMode) {
    struct Case {
        int mode;
        intptr_t bar; // a control of that mode's bar
    } const cases[] = {{kModeGeneral, kIdStop},    {kModeEvent, kIdTimeBar},
                       {kModeSmart, kIdSmartStop}, {kModeMulti, kIdStop},
                       {kModeDevice, kIdDevStop},  {kModePicture, kIdPicFirst + 1}};
    const intptr_t panel[] = {
        kIdSummarySearch,   kIdSummaryChannel,  kIdSummaryChannel + kLabelOffset,
        kIdSummaryStop,     kIdSummaryPlay,     kIdSummaryBigBar,
        kIdSummaryBar,      kIdSummaryClipSave, kTimeRangeStartDateId,
        kTimeRangeEndTimeId};
    RunFromMenu(kModeGeneral, {[&] {
                    for (const Case& c : cases) {
                        SCOPED_TRACE(c.mode);
                        playback_switch_mode(MainDisplayIndex, Screen(), c.mode);
                        playback_switch_mode(MainDisplayIndex, Screen(), kModeSummary);
                        for (const intptr_t id : panel)
                            EXPECT_TRUE(Shown(id)) << id;
                        EXPECT_FALSE(Shown(c.bar));
                        EXPECT_FALSE(Shown(kIdTimeBar));
                        EXPECT_FALSE(Shown(kIdSummaryPause));
                        EXPECT_TRUE(Shown(kIdTabFirst + 4));
                        playback_switch_mode(MainDisplayIndex, Screen(), c.mode);
                        for (const intptr_t id : panel)
                            EXPECT_FALSE(Shown(id)) << id;
                        EXPECT_TRUE(Shown(c.bar));
                    }
                }});
}

// The search button plays the panel's channel over its range; the simulated
// recorder finds no smart event on any day, so a valid choice ends in that
// message and the others in theirs.
TEST_F(PlaybackTest, SummarySearchSaysWhyNothingPlays) {
    struct Case {
        const char* name;
        void (*prepare)(HWND screen);
        const char* text;
        int channels;
    } const cases[] = {
        {"the whole day of the first channel", [](HWND) {},
         "No smart events were found in the time range.", 1},
        {"a range ending before it starts",
         [](HWND s) {
             SendDlgItemMessage(s, kTimeRangeStartTimeId, COMBO_SET_FIELD, 1, 23);
             SendDlgItemMessage(s, kTimeRangeEndTimeId, COMBO_SET_FIELD, 1, 0);
         },
         "The time range is not valid.", 1},
        {"no channel to choose",
         [](HWND s) { SendDlgItemMessage(s, kIdSummaryChannel, COMBO_RESET_ITEMS, 0, 0); },
         "Choose one channel.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box box;
        RunFromMenu(kModeSummary, {[&] {
                                       c.prepare(Screen());
                                       PostNextStep(host_); // the box runs its own loop
                                       Command(kIdSummarySearch);
                                   },
                                   [&] { box = CloseBox(); },
                                   [&] {
                                       // The run ends stopped, its range kept.
                                       EXPECT_TRUE(playback_stopped(MainDisplayIndex));
                                       EXPECT_FALSE(Enabled(kIdSummaryPlay));
                                       int32_t list[kSearchChannelMax] = {};
                                       EXPECT_EQ(search_get_channels(MainDisplayIndex, list),
                                                 c.channels);
                                       int64_t start = 0, end = 0;
                                       search_get_time_range(MainDisplayIndex, &start, &end);
                                       EXPECT_EQ(play_window_of(MainDisplayIndex)->start, start);
                                       EXPECT_EQ(play_window_of(MainDisplayIndex)->end, end);
                                   }});
        EXPECT_TRUE(box.shown);
        EXPECT_EQ(box.text, c.text);
    }
}

// The big player follows pane 1, the small one pane 2, or pane 1 of the
// main display when the model plays no second pane.
TEST_F(PlaybackTest, SummaryButtonsFollowThePanes) {
    struct Case {
        int pane1, pane2, syncLimit;
        bool bigPlayShown, bigPlayEnabled, stopEnabled;
        bool smallPlayShown, smallPlayEnabled, saveEnabled;
    } const cases[] = {
        {kPaneStopped, kPaneStopped, 16, true, false, false, true, false, false},
        {kPanePlaying, kPaneStopped, 16, false, true, true, true, false, false},
        {kPanePaused, kPanePlaying, 16, true, true, true, false, true, true},
        {kPanePlaying, kPaneStopped, 1, false, true, true, false, true, true},
        {kPaneStopped, kPanePlaying, 1, true, false, false, true, false, false},
    };
    RunFromMenu(kModeSummary, {[&] {
                    for (const Case& c : cases) {
                        SCOPED_TRACE(testing::Message()
                                     << c.pane1 << " " << c.pane2 << " " << c.syncLimit);
                        custom_.playback_max_channels = static_cast<uint16_t>(c.syncLimit);
                        g_dev_ability = &custom_;
                        playback_set_pane_state(MainDisplayIndex, 1, c.pane1);
                        playback_set_pane_state(MainDisplayIndex, 2, c.pane2);
                        playback_update_summary_buttons(MainDisplayIndex, Screen());
                        Pump(); // enabling is a queued message
                        EXPECT_EQ(Shown(kIdSummaryPlay), c.bigPlayShown);
                        EXPECT_EQ(Shown(kIdSummaryPause), !c.bigPlayShown);
                        EXPECT_EQ(Enabled(kIdSummaryPlay), c.bigPlayEnabled);
                        EXPECT_EQ(Enabled(kIdSummaryStop), c.stopEnabled);
                        EXPECT_EQ(Shown(kIdSummarySmallPlay), c.smallPlayShown);
                        EXPECT_EQ(Shown(kIdSummarySmallPause), !c.smallPlayShown);
                        EXPECT_EQ(Enabled(kIdSummarySmallPlay), c.smallPlayEnabled);
                        EXPECT_EQ(Enabled(kIdSummaryClipSave), c.saveEnabled);
                        EXPECT_EQ(Enabled(kIdSummarySmallStop), c.saveEnabled);
                    }
                    playback_set_pane_state(MainDisplayIndex, 1, kPaneStopped);
                    playback_set_pane_state(MainDisplayIndex, 2, kPaneStopped);
                }});
}

// The small player's clip save opens the export dialog over the screen.
TEST_F(PlaybackTest, SummaryClipSaveOpensTheExport) {
    RecordedSearch recorded;
    RunFromMenu(kModeSummary, {[&] {
                    SendMessage(Screen(), WMSG_COMMAND, kIdSummaryClipSave, 0);
                    EXPECT_EQ(Recorded().exportClip, 1);
                    EXPECT_EQ(Recorded().owner, Screen());
                }});
}

// The play-time message in summary mode: slot 2 is the small player with
// its time and percent, any other slot the big one with its percent; a
// stopped player shows no numbers.
TEST_F(PlaybackTest, SummaryPlayersShowTheirProgress) {
    struct Case {
        int slot, pane;
        intptr_t bar;
        const char *percent, *time;
    } const cases[] = {
        {2, kPanePlaying, kIdSummaryBar, "42%", "01:01:01"},
        {2, kPaneStopped, kIdSummaryBar, "", ""},
        {1, kPanePlaying, kIdSummaryBigBar, "42%", nullptr},
        {-1, kPanePaused, kIdSummaryBigBar, "42%", nullptr},
        {1, kPaneStopped, kIdSummaryBigBar, "", nullptr},
    };
    // 01:01:01 of today, local time, as the screen shows times.
    const tm today = playback_local_fields(FixedToday());
    int64_t midnight = 0, last = 0;
    playback_local_day(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday, &midnight, &last);
    RunFromMenu(kModeSummary, {[&] {
                    const int d = MainDisplayIndex;
                    for (const Case& c : cases) {
                        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " pane " << c.pane);
                        playback_set_pane_state(d, c.slot == 2 ? 2 : 1, c.pane);
                        playback_set_pane_percent(d, c.slot, 42);
                        playback_set_pane_time(d, c.slot, midnight + 3661);
                        SendMessage(Screen(), kMsgShowTime, static_cast<WPARAM>(d), c.slot);
                        EXPECT_EQ(SendMessage(Control(c.bar), TRACKBAR_GET_POS, 0, 0), 42);
                        const intptr_t percent =
                            c.slot == 2 ? kIdSummarySmallPercent : kIdSummaryBigPercent;
                        EXPECT_EQ(TextOf(Control(percent)), c.percent);
                        if (c.time) EXPECT_EQ(TextOf(Control(kIdSummarySmallTime)), c.time);
                    }
                    playback_set_pane_state(d, 1, kPaneStopped);
                    playback_set_pane_state(d, 2, kPaneStopped);
                }});
}

} // namespace
} // namespace playback_test
