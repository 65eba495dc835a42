// The tools over the playing video: the clip, snapshot and lock buttons end
// in the boxes of a recorder without recordings, the menu key and the hide
// button give the video the whole display and back, and the video area
// keeps to the recorder's alignment.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/core/live_view_mouse.h"
#include "app/playback/clips.h"
#include "app/playback/playback.h"
#include "app/playback/smart_area.h"
#include "app/playback/transport.h"
#include "app/playback/view_tools.h"
#include "app/playback/pane_select.h"
#include "app/playback/sidebar_search.h"
#include "clip_double.h"
#include "playback_fixture.h"
#include "search_hooks_recorder.h"
#include "sim/device.h"

namespace playback_test {
namespace {

// The client point (0, 0) of window on the screen.
POINT Origin(HWND window) {
    int x = 0, y = 0;
    ClientToScreen(window, &x, &y);
    return {x, y};
}

TEST_F(PlaybackTest, TheVideoAreaIsAlignedInsideItsEdges) {
    const POINT o = Origin(host_);
    // Screen rectangles the cases expect, from the client edges given.
    struct Case {
        const char* name;
        RECT client;   // in screen coordinates before the host's offset
        RECT expected; // screen coordinates
    } const cases[] = {
        {"aligned already", {8, 40, 1016, 616}, {8, 40, 1016, 616}},
        {"a left edge at 3 moves to 8 and narrows", {3, 40, 1019, 616}, {8, 40, 1016, 616}},
        {"an odd top moves down, the height shrinks", {8, 41, 1016, 617}, {8, 42, 1016, 616}},
        {"a width short of a column", {8, 40, 20, 50}, {8, 40, 16, 50}},
    };
    for (const Case& c : cases) {
        RECT out{};
        playback_align_video_rect(&out, host_, c.client.left - o.x, c.client.top - o.y,
                                  c.client.right - o.x, c.client.bottom - o.y);
        EXPECT_EQ(out.left, c.expected.left) << c.name;
        EXPECT_EQ(out.top, c.expected.top) << c.name;
        EXPECT_EQ(out.right, c.expected.right) << c.name;
        EXPECT_EQ(out.bottom, c.expected.bottom) << c.name;
    }
}

// Each tool button and key while playing, and while stopped, with what it
// says.
TEST_F(PlaybackTest, ToolButtonsSayWhatTheRecorderRefuses) {
    const bool snapshots = g_dev_ability && (g_dev_ability->features1 & SIM_FEATURE_PICTURES);
    const std::string permission = Caption("commons", "permission");
    struct Case {
        const char* name;
        intptr_t id; // 0: the key instead
        int key;
        bool playing;
        std::string text; // empty: no box
    } const cases[] = {
        {"clip start", kIdClipStart, 0, true, permission},
        {"clip stop", kIdClipStop, 0, true, Caption("playback", "stopclip_err_fail")},
        {"lock", kIdLock, 0, true, Caption("playback", "lockfile_err_exceed")},
        {"snapshot", kIdSnapshot, 0, true, snapshots ? permission : ""},
        {"snapshot key", 0, SCANCODE_NVR_SNAPSHOT, true, snapshots ? permission : ""},
        {"clip start stopped", kIdClipStart, 0, false, ""},
        {"lock stopped", kIdLock, 0, false, ""},
        {"snapshot stopped", kIdSnapshot, 0, false, ""},
        {"snapshot key stopped", 0, SCANCODE_NVR_SNAPSHOT, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box box;
        RunFromMenu(kModeGeneral, {[&] {
                                       if (c.playing)
                                           playback_set_pane_state(MainDisplayIndex, 1,
                                                                   kPanePlaying);
                                       PostNextStep(host_);
                                       if (c.id)
                                           Command(c.id);
                                       else
                                           Key(c.key);
                                   },
                                   [&] { box = CloseBox(); }});
        EXPECT_EQ(box.shown, !c.text.empty());
        if (!c.text.empty()) {
            EXPECT_EQ(box.text, c.text);
        }
    }
    EXPECT_STRNE(Caption("playback", "lockfile_err_exceed"), "");
}

// A clip the recorder starts: the start records cleared, the recorder asked
// for the channels played (none in multi mode), the bar's start button
// swapped for its stop button. A refusal says why and changes nothing.
TEST_F(PlaybackTest, AClipTheRecorderStartsSwapsTheClipButtons) {
    const int d = MainDisplayIndex;
    struct Case {
        const char* name;
        int mode;
        int answer;
        intptr_t start, stop;
        std::vector<int> channels;
        std::string text; // empty: no box
    } const cases[] = {
        {"general", kModeGeneral, 0, kIdClipStart, kIdClipStop, {3}, ""},
        {"smart", kModeSmart, 0, kIdSmartFirst, kIdSmartClipStop, {3}, ""},
        {"multi", kModeMulti, 0, kIdClipStart, kIdClipStop, {}, ""},
        {"refused",
         kModeGeneral,
         static_cast<int>(kClipErrLimit),
         kIdClipStart,
         kIdClipStop,
         {3},
         "At most 1000 clips can be saved."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClipDouble recorder(c.answer);
        Box box;
        bool startShown = false, stopShown = false;
        int clip = -1;
        playback_clip_starts().fill(playback_clip_start{{7, 9}});
        RunFromMenu(c.mode,
                    {[&] {
                         playback_set_pane_state(d, 1, kPanePlaying);
                         PostNextStep(host_);
                         Command(c.start);
                     },
                     [&] { box = CloseBox(); },
                     [&] {
                         clip = playback_state_of(d).clip_active;
                         startShown = Shown(c.start);
                         stopShown = Shown(c.stop);
                         // Closed without a clip: a running one would be stopped.
                         playback_state_of(d).clip_active = 0;
                     }},
                    3);
        EXPECT_EQ(Clips().count, 1);
        EXPECT_EQ(Clips().channels, c.channels);
        for (const playback_clip_start& r : playback_clip_starts())
            ASSERT_EQ(r.words[0] | r.words[1], 0u);
        EXPECT_EQ(clip, c.text.empty() ? 1 : 0);
        EXPECT_EQ(stopShown, c.text.empty());
        EXPECT_EQ(startShown, !c.text.empty());
        EXPECT_EQ(box.shown, !c.text.empty());
        if (!c.text.empty()) EXPECT_EQ(box.text, c.text);
    }
}

// The tag and filter buttons open the search area's windows over the
// screen; a new tag needs a playing video, tag management does not.
TEST_F(PlaybackTest, TagAndFilterButtonsOpenTheSearchWindows) {
    const int d = MainDisplayIndex;
    struct Case {
        const char* name;
        int mode;
        intptr_t id;
        bool playing;
        int SearchCall::*opened; // null: nothing opens
        int dialogOpen;          // while it runs
    } const cases[] = {
        {"custom tag", kModeGeneral, kIdTagCustom, true, &SearchCall::tag, 1},
        {"custom tag stopped", kModeGeneral, kIdTagCustom, false, nullptr, -1},
        {"tag management", kModeGeneral, kIdTagManage, false, &SearchCall::manage, 1},
        {"smart bar tag management", kModeSmart, kIdSmartTagManage, true, &SearchCall::manage, 1},
        {"face filter", kModeSmart, kIdSmartFilter, true, &SearchCall::filter, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordedSearch recorded;
        HWND screen = 0;
        int kind = -1, dialogOpen = -1;
        RunFromMenu(c.mode, {[&] {
                        screen = Screen();
                        if (c.playing) playback_set_pane_state(d, 1, kPanePlaying);
                        kind = search_kind_of(d);
                        Command(c.id);
                        dialogOpen = playback_state_of(d).dialog_open;
                        // The filter's own search leaves the screen's kind alone.
                        EXPECT_EQ(search_kind_of(d), kind);
                    }});
        const SearchCall& r = Recorded();
        EXPECT_EQ(r.tag + r.manage + r.filter + r.smart, c.opened ? 1 : 0);
        if (c.opened) {
            EXPECT_EQ(r.*c.opened, 1);
            EXPECT_EQ(r.owner, screen);
        }
        EXPECT_EQ(r.dialogOpen, c.dialogOpen);
        EXPECT_EQ(dialogOpen, 0) << "cleared once the window has closed";
    }
}

// The face filter can be chosen only while playing with a line or an area
// drawn for the smart search.
TEST_F(PlaybackTest, TheFilterButtonNeedsALineOrAnArea) {
    const int d = MainDisplayIndex;
    struct Case {
        const char* name;
        int32_t figure;
        bool playing;
        bool enabled;
    } const cases[] = {
        {"line while playing", kSmartFigureLine, true, true},
        {"area while playing", kSmartFigureArea, true, true},
        {"grid while playing", 0, true, false},
        {"line while stopped", kSmartFigureLine, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool enabled = false;
        RunFromMenu(kModeSmart, {[&] {
                                     std::memcpy(reinterpret_cast<uint8_t*>(&smart_condition()) +
                                                     kRuleFigureKind,
                                                 &c.figure, sizeof c.figure);
                                     if (c.playing) playback_set_pane_state(d, 1, kPanePlaying);
                                     playback_update_smart_filter_button(d, Screen());
                                 },
                                 // The enabling is a queued message: it has arrived by now.
                                 [&] { enabled = Enabled(kIdSmartFilter); }});
        EXPECT_EQ(enabled, c.enabled);
    }
    reset_smart_area();
}

// The menu key hides the screen and gives the video the display; again, it
// brings the screen back with its aligned area. Stopped, it does nothing.
TEST_F(PlaybackTest, TheMenuKeyAndTheHideButtonSwitchFullScreen) {
    const int d = MainDisplayIndex;
    int sw = 0, sh = 0;
    GetScreenExtentEx(d, &sw, &sh);
    RunFromMenu(kModeGeneral, {[&] {
                    const RECT normal = playback_slot_read(d).video;
                    Key(SCANCODE_NVR_MENU);
                    EXPECT_EQ(playback_state_of(d).full_screen, 0) << "stopped";
                    EXPECT_TRUE(IsWindowVisible(Screen()));

                    playback_set_pane_state(d, 1, kPanePlaying);
                    Key(SCANCODE_NVR_MENU);
                    EXPECT_EQ(playback_state_of(d).full_screen, 1);
                    EXPECT_FALSE(IsWindowVisible(Screen()));
                    // The video the screen left is what the pane mark repaints
                    // next (no live view here repaints it at once).
                    const RECT mark = playback_pane_mark_rect(d);
                    EXPECT_EQ(mark.left, normal.left);
                    EXPECT_EQ(mark.bottom, normal.bottom);
                    const RECT full = playback_slot_read(d).video;
                    EXPECT_EQ(full.right - full.left, sw);
                    EXPECT_EQ(full.bottom - full.top, sh);

                    Key(SCANCODE_NVR_MENU);
                    EXPECT_EQ(playback_state_of(d).full_screen, 0);
                    EXPECT_TRUE(IsWindowVisible(Screen()));
                    const RECT back = playback_slot_read(d).video;
                    EXPECT_EQ(back.left, normal.left);
                    EXPECT_EQ(back.right, normal.right);
                    EXPECT_EQ(back.left % 8, 0);

                    Command(kIdHide);
                    EXPECT_EQ(playback_state_of(d).full_screen, 1);
                    EXPECT_FALSE(IsWindowVisible(Screen()));
                    playback_restore_view(d);
                    EXPECT_TRUE(IsWindowVisible(Screen()));
                }});
}

int g_shownPictures = 0;
const sidebar_result_source kPictures{
    [](int) { return 1; },
    nullptr,
    [](int, int) {
        ++g_shownPictures;
        return 0;
    },
};

// A picture is drawn to the video's size: in the picture results it is
// drawn again whenever the video area changes.
TEST_F(PlaybackTest, TheVideoAreaRedrawsTheCurrentPicture) {
    set_sidebar_result_source(&kPictures);
    struct Case {
        int mode;
        int shown;
    } const cases[] = {{kModePictureResult, 2}, {kModePicture, 0}, {kModeGeneral, 0}};
    RunFromMenu(kModeGeneral, {[&] {
                    const int d = MainDisplayIndex;
                    for (const Case& c : cases) {
                        playback_state_of(d).mode = c.mode;
                        g_shownPictures = 0;
                        playback_set_video_area(d, 1);
                        playback_set_video_area(d, 0);
                        EXPECT_EQ(g_shownPictures, c.shown) << c.mode;
                    }
                    playback_state_of(d).mode = kModeGeneral;
                }});
    set_sidebar_result_source(nullptr);
}

// Esc while zoomed leaves the zoom and keeps the screen; then it closes it.
TEST_F(PlaybackTest, EscLeavesTheZoomBeforeClosing) {
    const int d = MainDisplayIndex;
    bool open = false;
    RunFromMenu(kModeGeneral, {[&] {
                    playback_state_of(d).zoom_active = 1;
                    Key(SCANCODE_ESCAPE);
                    EXPECT_EQ(playback_state_of(d).zoom_active, 0);
                    open = IsWindow(Screen()) && IsWindowVisible(Screen());
                    Key(SCANCODE_ESCAPE);
                }});
    EXPECT_TRUE(open);
    EXPECT_EQ(Screen(), HWND_INVALID);
}

LPARAM PointAt(int x, int y) {
    return static_cast<LPARAM>((static_cast<uint32_t>(y) << 16) | static_cast<uint16_t>(x));
}

// With four panes playing the zoom button hides the screen and leaves the
// pane to the live view's next click: a pane starts its zoom (the hint of
// a one-pane zoom, for that pane), a point in no pane says to click a
// picture, a click while pane 1 cannot seek says the zoom failed and ends
// it; Esc ends a zoom that runs and brings the screen back.
TEST_F(PlaybackTest, TheLiveViewsNextClickPicksTheZoomPane) {
    const int d = MainDisplayIndex;
    struct Case {
        const char* name;
        int paneState;
        POINT click;
        const char* text;
        int zoomPane;    // the pane the zoom runs on, 0 none
        bool choiceOpen; // the zoom still waits for Esc
    } const cases[] = {
        {"a click on pane 3",
         kPanePlaying,
         {200, 600},
         "Click the picture to zoom in on.",
         3,
         true},
        {"a click on pane 2 while paused",
         kPanePaused,
         {900, 100},
         "Click the picture to zoom in on.",
         2,
         true},
        {"a click in no pane",
         kPanePlaying,
         {2000, 2000},
         "Click the picture to zoom in on.",
         0,
         true},
        {"a click while it cannot seek", kPaneNoSeek, {200, 600}, "Digital zoom failed.", 0, false},
    };
    // The live view the hidden screen leaves the display to.
    const HWND live = MakeHost(RECT{0, 0, 1024, 768}, 0, WEXSTYLE_OVER_PREVIEW);
    ASSERT_EQ(GetPreviewWindow(d), live);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box box;
        playback_view_state choosing{}, after{};
        bool hidden = false, shownBefore = false, shownAgain = false;
        RunFromMenu(kModeGeneral, {[&] {
                                       const int32_t four[kSearchChannelMax] = {1, 2, 3, 4};
                                       playback_set_channels(d, 4, four);
                                       playback_set_pane_state(d, 1, kPanePlaying);
                                       Command(kIdZoom);
                                       hidden = !IsWindowVisible(Screen());
                                       playback_get_view_state(d, &choosing);
                                       playback_set_pane_state(d, 1, c.paneState);
                                       PostNextStep(host_); // the box runs its own loop
                                       preview_on_lbutton_down(live, 0,
                                                               PointAt(c.click.x, c.click.y));
                                   },
                                   [&] { box = CloseBox(); },
                                   [&] {
                                       playback_get_view_state(d, &after);
                                       shownBefore = IsWindowVisible(Screen()) != 0;
                                       playback_set_pane_state(d, 1, kPanePlaying);
                                       if (c.choiceOpen) Key(SCANCODE_ESCAPE);
                                       shownAgain = IsWindowVisible(Screen()) != 0;
                                       playback_set_pane_state(d, 1, kPaneStopped);
                                   }});
        EXPECT_TRUE(hidden);
        EXPECT_EQ(choosing.zoom_choice, 1);
        EXPECT_EQ(choosing.zooming, 0);
        EXPECT_EQ(choosing.channel_count, 4);
        EXPECT_EQ(choosing.zoom_stage, kPanePlaying);
        EXPECT_TRUE(box.shown);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(after.zooming, c.zoomPane != 0 ? 1 : 0);
        EXPECT_EQ(after.zoom_choice, c.choiceOpen ? 1 : 0);
        if (c.zoomPane) EXPECT_EQ(playback_state_of(d).zoom_pane, c.zoomPane);
        // A failed zoom gives the screen back at once, a running one at Esc.
        EXPECT_EQ(shownBefore, !c.choiceOpen);
        EXPECT_TRUE(shownAgain);
        EXPECT_EQ(playback_state_of(d).zoom_active, 0);
        EXPECT_EQ(playback_state_of(d).zoom_running, 0);
    }
    if (DestroyPreviewWindow(live)) MainWindowThreadCleanup(live);
}

// A double click on the video with one pane playing gives it the display
// and, again, brings the screen back; with several panes, or stopped, or
// outside the video, or in summary mode, it changes nothing.
TEST_F(PlaybackTest, ADoubleClickOnOnePaneSwitchesFullScreen) {
    const int d = MainDisplayIndex;
    struct Case {
        const char* name;
        int mode, panes, paneState;
        bool inside;
        bool fullScreen;
    } const cases[] = {
        {"one pane", kModeGeneral, 1, kPanePlaying, true, true},
        {"one pane in smart mode", kModeSmart, 1, kPanePaused, true, true},
        {"four panes", kModeGeneral, 4, kPanePlaying, true, false},
        {"stopped", kModeGeneral, 1, kPaneStopped, true, false},
        {"outside the video", kModeGeneral, 1, kPanePlaying, false, false},
        {"summary mode", kModeSummary, 1, kPanePlaying, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int full = -1, back = -1;
        RunFromMenu(c.mode, {[&] {
                        const int32_t list[kSearchChannelMax] = {1, 2, 3, 4};
                        playback_set_channels(d, c.panes, list);
                        playback_set_pane_state(d, 1, c.paneState);
                        RECT video = playback_slot_read(d).video;
                        ScreenToClient(Screen(), &video.left, &video.top);
                        const LPARAM point = c.inside ? PointAt(video.left + 10, video.top + 10)
                                                      : PointAt(video.left + 10, 2);
                        SendMessage(Screen(), WMSG_LBUTTON_DBLCLK, 0, point);
                        full = playback_state_of(d).full_screen;
                        if (full) {
                            // The screen is hidden: the live view passes it on.
                            playback_on_dblclick(d, Screen(), point);
                            back = playback_state_of(d).full_screen;
                        }
                        playback_set_pane_state(d, 1, kPaneStopped);
                    }});
        EXPECT_EQ(full, c.fullScreen ? 1 : 0);
        if (c.fullScreen) EXPECT_EQ(back, 0);
    }
}

} // namespace
} // namespace playback_test
