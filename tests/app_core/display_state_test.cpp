// Per-display state: preview modes, windows, contexts and design sizes by
// display index (main 2, auxiliary 1, others 0 and 3).
#include <gtest/gtest.h>

#include <cstring>

#include "ov/preview.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "gui/kernel/display_state.h"

namespace {

// Both displays' records are global, so they are reset before and after each test; a mode, window
// or handle written by one test would otherwise show up in the next.
class DisplayStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The current display is the main one here, which is why the context test expects index 7
        // to give display 2's entry.
        CurrentDisplayIndex = MainDisplayIndex = 2;
        AuxDisplayIndex = 1;
        reset_display_states();
        reset_live_view_state();
    }
    void TearDown() override {
        reset_display_states();
        reset_live_view_state();
    }
};

TEST_F(DisplayStateTest, PreviewModeIsKeptForTheMainAndAuxiliaryIndexOnly) {
    struct Case {
        int display;
        int stored; // what get_preview_mode answers after set_preview_mode(display,
                    // PREVIEW_MODE_PLAYBACK)
    } const cases[] = {{2, 9}, {1, 9}, {0, 0}, {3, 0}, {7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        // Without a reset for each case, the 9 stored for display 2 would still count in the sum
        // below when display 1 is tried, giving 18 instead of 9.
        reset_display_states();
        set_preview_mode(c.display, PREVIEW_MODE_PLAYBACK);
        EXPECT_EQ(get_preview_mode(c.display), c.stored);
        // Other indexes never reach a record, so the two displays stay apart.
        EXPECT_EQ(get_preview_mode(2) + get_preview_mode(1), c.stored);
    }
}

// Each record gets its own handle values, so an answer tells which record it was read from: 0 and
// 3 must give 0x2000 and 0x4000, as display 1 does.
TEST_F(DisplayStateTest, WindowsOfAnyOtherIndexAreTheAuxiliaryOnes) {
    display_state_of(2).quick_menu_window = 0x1000;
    display_state_of(1).quick_menu_window = 0x2000;
    display_state_of(2).playback_window = 0x3000;
    display_state_of(1).playback_window = 0x4000;
    struct Case {
        int display;
        HWND menu, playback;
    } const cases[] = {
        {2, 0x1000, 0x3000}, {1, 0x2000, 0x4000}, {0, 0x2000, 0x4000}, {3, 0x2000, 0x4000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        EXPECT_EQ(get_left_menu_window(c.display), c.menu);
        EXPECT_EQ(get_playback_window(c.display), c.playback);
    }
}

TEST_F(DisplayStateTest, ContextCarriesTheDisplaysHandleWhenFetched) {
    display_state_of(2).user_handle = 7;
    display_state_of(1).user_handle = 9;
    // The context holds a copy of the handle taken at the fetch, so this pointer is kept to see
    // below when the copy changes: it stays 7 after the record becomes 11, until the refresh.
    auto* main = static_cast<display_context*>(get_display_context(2));
    EXPECT_EQ(main->user_handle, 7);
    EXPECT_EQ(static_cast<display_context*>(get_display_context(0))->user_handle, 9);
    for (int word : main->reserved)
        EXPECT_EQ(word, 0);

    // An index beyond 3 gives the current display's entry without a refresh.
    display_state_of(2).user_handle = 11;
    EXPECT_EQ(get_display_context(7), main);
    EXPECT_EQ(main->user_handle, 7);
    refresh_display_context(2);
    EXPECT_EQ(main->user_handle, 11);
}

TEST_F(DisplayStateTest, DesignSizeFollowsTheOutputAndItsVideoStandard) {
    DisplaySettingsRecord settings;
    memset(&settings, 0, sizeof settings);
    // Each display's settings entry is 32 bytes long, so display 1's standard lies 32 bytes after
    // display 0's.
    settings.bytes[kSettingsDisplayEntry + 1 * 32 + kSettingsVideoStandard] = 1; // display 1 NTSC
    settings.bytes[kSettingsDisplayEntry + 0 * 32 + kSettingsVideoStandard] = 2; // display 0 PAL
    struct Case {
        // Only displays 1 and 0 take their size from the standard set above: 480 lines for 1, 576
        // for 2.
        int display, width, height;
    } const cases[] = {{2, 1024, 768}, {3, 1024, 768}, {1, 704, 480}, {0, 704, 576}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        int size[2] = {0, 0};
        EXPECT_EQ(get_design_screen_size(c.display, size, &settings), 0);
        EXPECT_EQ(size[0], c.width);
        EXPECT_EQ(size[1], c.height);
    }
}

TEST_F(DisplayStateTest, VideoStandardOfTheZeroedDeviceRecordIsNone) {
    EXPECT_EQ(is_video_standard(0), 1);
    EXPECT_EQ(is_video_standard(1), 0);
    EXPECT_EQ(is_video_standard(2), 0);
}

// The state changes only in the record of the display passed in; the main display's stays 0.
TEST_F(DisplayStateTest, CloseAllStopsAPlaybackClipOnce) {
    stop_playback_clip_on_close(1);
    EXPECT_EQ(display_state_of(1).playback_state, 6);
    EXPECT_EQ(display_state_of(2).playback_state, 0);
}

TEST_F(DisplayStateTest, IdleClosePermissionIsPerDisplay) {
    EXPECT_EQ(get_idle_close_flag(2), 1);
    set_idle_close_allowed(2, 0);
    EXPECT_EQ(get_idle_close_flag(2), 0);
    EXPECT_EQ(get_idle_close_flag(1), 1);
    set_idle_close_allowed(5, 0); // neither display: nothing changes
    EXPECT_EQ(get_idle_close_flag(1), 1);
    // Reads fall back to the auxiliary record although writes to index 5 are dropped.
    EXPECT_EQ(get_idle_close_flag(5), 1); // read from the auxiliary record
}

} // namespace
