// The playback state of a display: the mode tables, the two selection rules
// over display indexes 0..4, the channel list keeping the selected pane's
// channel, the initial state, the run-state reset, the entry checks and the
// way back to where playback was entered from.
#include <string>
#include <vector>

#include "app/common/result_paging.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/core/playback_hooks.h"
#include "app/playback/playback_state.h"
#include "app/playback/sidebar_search.h"
#include "app/playback/start_play.h"
#include "app/playback/wiring.h"
#include "base/display_model.h"
#include "ov/preview.h"
#include "sim/device.h"
#include "support/box_script.h"

namespace {

using dialogs_test::BoxScriptTest;
using dialogs_test::Seen;

// The playback and display states outlive a single test, so both are reset before and after each
// one. SetUp leaves the main display logged in as the administrator, and a test that needs another
// user logs in again over that.
class PlaybackStateTest : public BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        UseChannels(4, 4);
        reset_playback_states();
        reset_display_states();
        set_display_login(MainDisplayIndex, 0, 1);
    }
    void TearDown() override {
        reset_playback_states();
        reset_display_states();
        // Removes the guest record that the permission test installs, while the simulated device
        // is still set up; the base class is torn down last.
        sim_set_user_record(1, nullptr);
        BoxScriptTest::TearDown();
    }
    // Runs f, which may open a message box, and returns what was seen of it. The expectation has
    // to be in place before f runs, and the result is copied out only after Drain has let queued
    // work finish.
    template <typename F> Seen Answered(F f) {
        Seen* seen = Expect(0);
        f();
        Drain();
        return *seen;
    }
};

TEST_F(PlaybackStateTest, TabsAndModesMapBothWays) {
    // The index is the tab and the value its mode, so tab 3 gives mode 19 and mode 19 gives tab 3
    // back.
    const int modes[kModeTabs] = {2, 5, 8, 19, 21, 20, 15, 10};
    for (int tab = 0; tab < kModeTabs; ++tab) {
        EXPECT_EQ(playback_mode_of_tab(tab), modes[tab]);
        EXPECT_EQ(playback_tab_of_mode(modes[tab]), tab);
    }
    // Tabs run from 0 to 7, so 8 is the first index past the end; both sides answer -1.
    for (const int bad : {-1, 8, 9})
        EXPECT_EQ(playback_mode_of_tab(bad), -1);
    // Modes 6, 9 and 11 are real modes with rows in the table test below, yet no tab stands for
    // them. Callers must therefore expect -1 for a valid mode too.
    for (const int mode : {1, 6, 9, 11, 0, 22})
        EXPECT_EQ(playback_tab_of_mode(mode), -1);
}

TEST_F(PlaybackStateTest, ModeTableColumns) {
    struct Case {
        int mode, page, result, request, byTime;
    } const cases[] = {
        {2, 0, 1, 7, 1},   {5, 1, 1, 6, 1},   {6, 0, 8, 6, 1},   {8, 3, 1, 2, 1},
        {9, 0, 9, 2, 1},   {10, 1, 1, 7, 0},  {11, 0, 10, 7, 0}, {15, 0, 1, 11, 0},
        {19, 5, 1, 13, 1}, {20, 6, 1, 15, 1}, {21, 0, 1, 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(playback_sidebar_page_of_mode(c.mode), c.page);
        EXPECT_EQ(playback_result_kind(c.mode), c.result);
        EXPECT_EQ(playback_request_kind(c.mode), c.request);
        EXPECT_EQ(playback_seeks_by_time(c.mode), c.byTime);
    }
    // Pairs of mode and request kind. Mode 99 has no meaning of its own and still answers 7, the
    // kind of mode 2, so this lookup does not report an unknown mode.
    const int extra[][2] = {{1, 5}, {12, 10}, {13, 9}, {14, 3}, {18, 11}, {3, 7}, {99, 7}};
    for (const auto& e : extra)
        EXPECT_EQ(playback_request_kind(e[0]), e[1]) << e[0];
}

TEST_F(PlaybackStateTest, PairedFieldsAndIndexedSlotsByDisplay) {
    // Fixes which slot a read for display 4 falls back to.
    CurrentDisplayIndex = MainDisplayIndex;
    // Paired fields have just two copies: display 2 uses the main one and the others, 4 included,
    // share the auxiliary one. Mode 20 set on display 4 is thus kept, while its indexed writes are
    // dropped.
    struct Case {
        int display;
        bool main;    // paired fields: the main copy
        bool ownSlot; // indexed tables: a slot of its own
    } const cases[] = {
        {0, false, true}, {1, false, true}, {2, true, true}, {3, false, true}, {4, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        // Needed for each case, because the loop at the end expects the slots of the other
        // displays to be untouched.
        reset_playback_states();
        playback_set_mode(c.display, 20);
        EXPECT_EQ(playback_state_of(MainDisplayIndex).mode, c.main ? 20 : 0);
        EXPECT_EQ(playback_state_of(AuxDisplayIndex).mode, c.main ? 0 : 20);
        playback_set_entry_source(c.display, kPlaybackFromMainMenu);
        playback_set_pane_time(c.display, 3, 1234);
        // A pane of -1 reaches pane 1, where the value is read back below.
        playback_set_pane_percent(c.display, -1, 55);
        // A write above 3 is skipped; its read gives the current display's slot.
        EXPECT_EQ(playback_slot_read(c.display).entry_source,
                  c.ownSlot ? kPlaybackFromMainMenu : 0);
        EXPECT_EQ(playback_get_pane_time(c.display, 3), c.ownSlot ? 1234 : 0);
        EXPECT_EQ(playback_get_pane_percent(c.display, 1), c.ownSlot ? 55 : 0);
        for (int other = 0; other < kDisplaySlots; ++other)
            if (other != c.display) EXPECT_EQ(playback_slot_read(other).entry_source, 0);
    }
    // Panes count from 1, so 0 is as invalid as 97: the writes are dropped and the reads give 0.
    playback_set_pane_time(2, 97, 1);
    playback_set_pane_time(2, 0, 1);
    EXPECT_EQ(playback_get_pane_time(2, 97), 0);
    EXPECT_EQ(playback_get_pane_time(2, 0), 0);
}

TEST_F(PlaybackStateTest, InitialStateIsTodayWithTheEntryChannel) {
    // With -1 there is no entry channel and the lists come out empty; with 3 they hold that one
    // channel.
    for (const int channel : {-1, 3}) {
        SCOPED_TRACE(channel);
        // Leaves values from an earlier use behind, so that the initialisation has something to
        // overwrite.
        search_set_record_mode(2, kRecordModeDrawFrame);
        playback_slot_write(2)->selected_pane = 4;
        playback_init_state(2, channel);
        // Filled with -1 so that the 0 expected in the first place without a channel must have
        // been written by the getter.
        std::vector<int32_t> list(kSearchChannelMax, -1);
        const int want = channel > 0 ? 1 : 0;
        EXPECT_EQ(search_get_channels(2, list.data()), want);
        // A null list asks for the count alone.
        EXPECT_EQ(playback_get_channels(2, nullptr), want);
        EXPECT_EQ(playback_load_bar_channels(2, nullptr), want);
        EXPECT_EQ(list[0], channel > 0 ? channel : 0);
        EXPECT_EQ(playback_get_split(2), 1);
        EXPECT_EQ(search_get_display_flag(2), kRecordModeNormal);
        const search_state& s = search_state_of(2);
        // 24 * 3600 - 1: the end is the last second of the day, not the next midnight.
        EXPECT_EQ(s.end_time - s.start_time, 86399);
        EXPECT_EQ(play_window_of(2)->start, s.start_time);
        EXPECT_EQ(play_window_of(2)->end, s.end_time);
    }
}

TEST_F(PlaybackStateTest, TheSelectedPaneFollowsItsChannel) {
    const int32_t first[kSearchChannelMax] = {5, 6, 7};
    playback_set_channels(2, 3, first);
    playback_store_split(2, 3); // channel 7
    struct Case {
        std::vector<int32_t> list;
        int pane;
    } const cases[] = {
        {{7, 5}, 1},    // 7 moved to the first pane
        {{1, 2, 7}, 3}, // and back to the third
        {{1, 2}, 1},    // gone: back to pane 1
    };
    // The cases build on each other and their order matters: channel 7 goes from pane 3 to 1, back
    // to 3, and is then missing.
    for (const Case& c : cases) {
        std::vector<int32_t> list(kSearchChannelMax, 0);
        std::copy(c.list.begin(), c.list.end(), list.begin());
        playback_set_channels(2, static_cast<int>(c.list.size()), list.data());
        EXPECT_EQ(playback_get_split(2), c.pane);
    }
    playback_store_split(2, 17); // beyond the sync-play limit
    EXPECT_EQ(playback_get_split(2), 1);
}

TEST_F(PlaybackStateTest, TheTimeWindowFallsBackToTheSearchStart) {
    search_set_time_range(2, 5000, 6000);
    struct Case {
        // The two halves of a 64-bit time: low 1 and high 1 give 4294967297. A combined value of 0
        // or -1 counts as unset and yields the search start, 5000.
        int low, high;
        int64_t want;
    } const cases[] = {{0, 0, 5000}, {-1, -1, 5000}, {7, 0, 7}, {1, 1, (int64_t{1} << 32) | 1}};
    for (const Case& c : cases) {
        playback_set_time_window(2, c.low, c.high);
        EXPECT_EQ(playback_state_of(2).play_start_time, c.want) << c.low << "," << c.high;
    }
}

TEST_F(PlaybackStateTest, SeekingNeedsGeneralModeAPlayingPaneAndNoZoom) {
    // Pane states 7 and 8 allow seeking, while 6 and 9 on either side do not. Modes 20 and 5 are
    // refused even with a pane state that would do.
    struct Case {
        int mode, pane, zoom, want;
    } const cases[] = {{2, 7, 0, 1}, {2, 8, 0, 1},  {2, 6, 0, 0}, {2, 9, 0, 0},
                       {2, 7, 1, 0}, {20, 7, 0, 0}, {5, 7, 0, 0}};
    for (const Case& c : cases) {
        playback_state& s = playback_state_of(2);
        s.mode = c.mode;
        s.pane_state[1] = c.pane;
        s.zoom_active = c.zoom;
        EXPECT_EQ(playback_can_seek(2), c.want) << c.mode << " " << c.pane << " " << c.zoom;
    }
}

TEST_F(PlaybackStateTest, TheRunStateResetStopsPaneOne) {
    playback_state& s = playback_state_of(2);
    s.pane_state[1] = kPanePlaying;
    s.backward_active = s.clip_active = s.pane_move = 1;
    playback_set_pane_percent(2, 1, 40);
    // Set to live first, so that the change to playback mode below is the reset's own doing.
    set_preview_mode(2, PREVIEW_MODE_LIVE);
    playback_reset_run_state(2);
    EXPECT_EQ(s.pane_state[1], kPaneStopped);
    EXPECT_EQ(s.backward_active + s.clip_active + s.pane_move, 0);
    EXPECT_EQ(playback_get_pane_percent(2, 1), 0);
    EXPECT_EQ(get_preview_mode(2), PREVIEW_MODE_PLAYBACK);
    EXPECT_EQ(get_idle_close_flag(2), 0);
    // The reset also switched the preview mode and turned idle closing off; both are put back
    // here.
    set_preview_mode(2, PREVIEW_MODE_LIVE);
    set_idle_close_allowed(2, 1);
}

TEST_F(PlaybackStateTest, EntriesNeedThePlaybackRight) {
    // The administrator may open every tab; items beyond the tabs never open.
    for (int item = -1; item < 10; ++item)
        EXPECT_EQ(playback_permission(2, host_, item), item == -1 ? 0 : item <= 7 ? item : -1);
    // A user without the right: the group's own box, the items' no-permission box.
    user_record user{};
    snprintf(user.name, sizeof user.name, "%s", "guest");
    // Apart from its name the record is all zeros, so it carries no playback right. The checks
    // below depend on it, hence the assertion.
    ASSERT_EQ(sim_set_user_record(1, &user), 0);
    set_display_login(2, 1, 2);
    for (const int item : {-1, 0}) {
        int answer = 0;
        const Seen seen = Answered([&] { answer = playback_permission(2, host_, item); });
        EXPECT_EQ(answer, -1);
        EXPECT_TRUE(seen.shown) << item;
    }
}

// What the tag page and the log's small player ask of the playback area
// through its hooks: the playing tag (tag results playing on pane 1), a
// deleted tag moving the playing entry and the side list's selection above
// it, the first pane's progress, and the picture result window's current
// entry and play state.
TEST_F(PlaybackStateTest, TheHooksAnswerForTheTagPlaybackAndTheProgress) {
    // Wiring replaces the hooks, so the old ones are remembered first and restored at the end. The
    // checks in between do not abort the test, so a failed one still reaches the restore.
    const playback_hooks* const saved = &area_playback();
    WirePlaybackServices();
    const int d = MainDisplayIndex;
    // Deleting tag 2 lowers entry 4 and selection 6 to 3 and 5, whereas deleting 6 or 9 moves
    // neither. The shift depends on the mode and not on the pane, so it happens while paused too;
    // the playing tag needs both and is -1 otherwise.
    struct Case {
        const char* name;
        int mode, pane1, entry, selected, deleted;
        int playing, entryAfter, selectedAfter;
    } const cases[] = {
        {"a tag plays; an earlier one goes", kModeTagResult, kPanePlaying, 4, 6, 2, 4, 3, 5},
        {"paused: no tag plays, the indexes move", kModeTagResult, kPanePaused, 4, 6, 2, -1, 3, 5},
        {"the selected tag goes: nothing moves", kModeTagResult, kPanePlaying, 4, 6, 6, 4, 4, 6},
        {"a later tag goes: nothing moves", kModeTagResult, kPanePlaying, 4, 6, 9, 4, 4, 6},
        {"general playback plays no tag", kModeGeneral, kPanePlaying, 4, 6, 2, -1, 4, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_playback_states();
        playback_set_mode(d, c.mode);
        playback_set_pane_state(d, 1, c.pane1);
        playback_current_entry() = c.entry;
        searchresult_set_selected(kResultKindSideTags, c.selected);
        // Asked before the deletion, which may move the entry this answer comes from.
        EXPECT_EQ(area_playback().playing_tag(d), c.playing);
        area_playback().tag_deleted(d, c.deleted);
        EXPECT_EQ(playback_current_entry(), c.entryAfter);
        EXPECT_EQ(searchresult_get_selected(kResultKindSideTags), c.selectedAfter);
    }
    playback_set_pane_percent(d, 1, 55);
    area_playback().set_progress(d, 1, 0);
    EXPECT_EQ(playback_get_pane_percent(d, 1), 0);
    // The picture result window: the current entry back to 0, pane 1 stopped.
    playback_current_entry() = 7;
    area_playback().clear_current_entry();
    EXPECT_EQ(playback_current_entry(), 0);
    // Starts from playing so that the stop through the hook shows.
    playback_set_pane_state(d, 1, kPanePlaying);
    area_playback().set_play_state(d, kPaneStopped);
    EXPECT_EQ(playback_pane1(d), kPaneStopped);
    // The entry and the side selection take no display and are shared, so they are cleared by
    // hand.
    playback_current_entry() = 0;
    searchresult_set_selected(kResultKindSideTags, 0);
    set_playback_hooks(saved);
}

} // namespace
