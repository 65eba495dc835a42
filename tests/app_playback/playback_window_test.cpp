// The playback screen over the real layout: entered from the main menu it
// starts nothing and Esc gives the menu back; entered by the live view's
// shortcut it starts at once and reports the simulated recorder's failure;
// the transport buttons follow the run state; the mode switch swaps tabs,
// bars and the draw-frame button; the keys honour the key lock; and the
// screen as it looks in two modes and both languages.
#include <optional>
#include <string>
#include <vector>

#include "app/core/live_view.h"
#include "app/core/main_menu.h"
#include "app/core/menu_frame.h"
#include "app/core/menu_groups.h"
#include "app/core/right_menu.h"
#include "app/core/menu_usage.h"
#include "app/playback/mode_switch.h"
#include "app/playback/playback_controls.h"
#include "app/playback/start_play.h"
#include "app/playback/thumbnail.h"
#include "app/playback/transport.h"
#include "app/playback/record_band.h"
#include "app/playback/sidebar.h"
#include "app/playback/window_paint.h"
#include "app/common/app_ids.h"
#include "app/common/selection_state.h"
#include "app/core/display_state.h"
#include "ov/ctrl/static.h"
#include "ov/ctrl/trackbar.h"
#include "ov/cursor.h"
#include "ov/popupmenu.h"
#include "ov/timer.h"
#include "playback_fixture.h"
#include "support/fill_count.h"
#include "sim/device.h"

namespace playback_test {
namespace {

TEST_F(PlaybackTest, FromTheMainMenuNothingStartsAndEscGivesTheMenuBack) {
    HWND seen = HWND_INVALID;
    RunFromMenu(kModeGeneral,
                {[&] {
                     seen = Screen();
                     EXPECT_TRUE(IsWindowVisible(seen));
                     RECT rc{};
                     GetWindowRect(seen, &rc);
                     EXPECT_EQ(rc.right - rc.left, 1024);
                     EXPECT_EQ(rc.bottom - rc.top, 768);
                     EXPECT_EQ(get_preview_mode(MainDisplayIndex), PREVIEW_MODE_PLAYBACK);
                     EXPECT_EQ(get_idle_close_flag(MainDisplayIndex), 0);
                     EXPECT_FALSE(CloseBox().shown); // nothing was started
                 },
                 [] { Key(SCANCODE_ESCAPE); }, [] { EXPECT_EQ(Screen(), HWND_INVALID); }});
    EXPECT_EQ(Screen(), HWND_INVALID);
    EXPECT_EQ(get_preview_mode(MainDisplayIndex), PREVIEW_MODE_LIVE);
    EXPECT_EQ(get_idle_close_flag(MainDisplayIndex), 1);
}

// Entered as the live view's shortcut enters it (over the live view there,
// over the host here): the start is queued and fails as the recorder does.
TEST_F(PlaybackTest, TheShortcutEntryStartsAtOnceAndReportsTheFailure) {
    const int d = MainDisplayIndex;
    playback_init_state(d, 3);
    playback_set_mode(d, kModeGeneral);
    playback_set_entry_source(d, kPlaybackFromShortcut);
    Box box;
    Run({[&] { box = CloseBox(); },
         [&] {
             EXPECT_EQ(playback_pane1(d), kPaneStopped);
             EXPECT_EQ(playback_get_channels(d, nullptr), 1);
             Key(SCANCODE_ESCAPE);
         }},
        [this] { return playback_open(host_); });
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(box.text, Caption("playback", "playback_err_fail"));
    EXPECT_EQ(playback_last_request().channels[0], 3);
    EXPECT_EQ(get_preview_mode(d), PREVIEW_MODE_LIVE);
    EXPECT_EQ(Screen(), HWND_INVALID);
}

// What the screen sets up for the others at its start and gives back at its
// close: the embedded page video (unless the recorder keeps it), where an
// export comes from, the picture buffer, and the normal cursor after a zoom.
TEST_F(PlaybackTest, TheWindowSetsUpSharedStateAndGivesItBack) {
    struct Case {
        uint32_t features3;
        int channel; // the page video's channel while the screen is open
    } const cases[] = {{0, -1}, {SIM_FEATURE3_OWN_PAGE_VIDEO, 5}};
    for (const Case& c : cases) {
        custom_.features3 = c.features3;
        g_dev_ability = &custom_;
        inpage_video() = {5, 1};
        export_origin() = {0, 1, 1};
        RunFromMenu(kModeGeneral, {[&] {
                        EXPECT_EQ(inpage_video().channel, c.channel) << c.features3;
                        EXPECT_EQ(export_origin().file_manage, 1);
                        EXPECT_EQ(export_origin().clip, 0);
                        EXPECT_EQ(export_origin().snapshot, 0);
                        EXPECT_NE(playback_thumb_buffer(), nullptr);
                        inpage_video() = {7, 1};
                        playback_state_of(MainDisplayIndex).zoom_active = 1;
                        SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
                    }});
        EXPECT_EQ(inpage_video().channel, c.channel == -1 ? -1 : 7) << c.features3;
        EXPECT_EQ(playback_thumb_buffer(), nullptr);
        EXPECT_EQ(playback_state_of(MainDisplayIndex).zoom_active, 0);
        EXPECT_EQ(GetCurrentCursor(), GetSystemCursor(IDC_ARROW));
    }
    inpage_video() = {};
}

// The progress span: the time bar's axis in the modes that seek by time,
// else the progress bar inside its margins.
TEST_F(PlaybackTest, TheProgressSpanFollowsTheMode) {
    RunFromMenu(kModeGeneral, {[] {
                    const int d = MainDisplayIndex;
                    auto width = [](const char* key) {
                        ControlResource* r = nullptr;
                        return GetControlResource("playback", key, &r) == 1 ? r->w : 0;
                    };
                    const HWND bar = Control(kIdTimeBar);
                    const int margin = width("playback_time_margin_left");
                    int left = 0, right = 0;
                    playback_get_progress_span(d, &left, &right);
                    EXPECT_EQ(left, margin + SendMessage(bar, TRACKBAR_GET_MIN, 0, 0));
                    EXPECT_EQ(right, margin + SendMessage(bar, TRACKBAR_GET_MAX, 0, 0));
                    EXPECT_EQ(playback_record_band_of(d)->left, left);
                    playback_switch_mode(d, Screen(), kModePicture);
                    playback_get_progress_span(d, &left, &right);
                    RECT client{};
                    GetClientRect(Screen(), &client);
                    EXPECT_EQ(left, width("playback_prog_margin_left") + 8);
                    EXPECT_EQ(right, client.right - width("playback_prog_margin_right") - 8);
                    playback_switch_mode(d, Screen(), kModeGeneral);
                }});
}

// After a play-state change the pane's play time is the current one: the
// start of the day searched while stopped.
TEST_F(PlaybackTest, ARefreshAfterPlayKeepsTheCurrentTime) {
    struct Case {
        int mode, slot;
    } const cases[] = {{kModeGeneral, 1}, {kModeSummary, 2}};
    RunFromMenu(kModeGeneral, {[&] {
                    const int d = MainDisplayIndex;
                    int64_t start = 0, end = 0;
                    playback_local_day(2026, 4, 2, &start, &end);
                    for (const Case& c : cases) {
                        playback_state_of(d).mode = c.mode;
                        playback_set_pane_state(d, c.slot, kPaneStopped);
                        search_set_time_range(d, start + 5000, end);
                        playback_set_pane_time(d, c.slot, 12345);
                        playback_refresh_after_play(d, Screen());
                        EXPECT_EQ(playback_get_pane_time(d, c.slot), start) << c.mode;
                    }
                    playback_state_of(d).mode = kModeGeneral;
                }});
}

// The players of result files show their play time and progress in words;
// the other modes move their bar.
TEST_F(PlaybackTest, TheResultPlayersShowTheirTimeInWords) {
    const int d = MainDisplayIndex;
    const HWND percent = CreateWindowEx(STATIC_CLASS_NAME, "", WSTYLE_CHILD, 0, kPlayPercentId, 0,
                                        0, 80, 20, host_, 0);
    const HWND time = CreateWindowEx(STATIC_CLASS_NAME, "", WSTYLE_CHILD, 0, kPlayTimeId, 0, 30, 80,
                                     20, host_, 0);
    int64_t midnight = 0, end = 0;
    playback_local_day(2026, 4, 2, &midnight, &end);
    struct Case {
        int mode;
        const char* time;
        const char* percent;
    } const cases[] = {{kModeFilePlayer, "01:02:03", "42%"},
                       {kModeClipPlayer, "01:02:03", "42%"},
                       {kModeDevice, "", ""}};
    for (const Case& c : cases) {
        SetWindowText(percent, "");
        SetWindowText(time, "");
        playback_state_of(d).mode = c.mode;
        playback_set_pane_time(d, 1, midnight + 3723);
        playback_set_pane_percent(d, 1, 42);
        playback_show_time(host_, d, -1);
        EXPECT_STREQ(GetWindowCaption(time), c.time) << c.mode;
        EXPECT_STREQ(GetWindowCaption(percent), c.percent) << c.mode;
    }
    DestroyWindow(percent);
    DestroyWindow(time);
}

TEST_F(PlaybackTest, PlayReportsTheFailureAndEndsStopped) {
    Box box;
    RunFromMenu(kModeGeneral, {[&] {
                                   PostNextStep(host_); // the box runs its own loop
                                   Command(kIdPlay);
                               },
                               [&] { box = CloseBox(); },
                               [] { EXPECT_EQ(playback_pane1(MainDisplayIndex), kPaneStopped); }});
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(box.text, Caption("playback", "playback_err_fail"));
}

// Play in device mode plays the external device's chosen file: its own
// request, on channel 1 over the video area, refused by this recorder.
TEST_F(PlaybackTest, PlayInDeviceModePlaysTheDeviceFile) {
    const int d = MainDisplayIndex;
    Box box;
    RunFromMenu(kModeDevice, {[&] {
                                  PostNextStep(host_);
                                  Command(kIdDevPlay);
                              },
                              [&] { box = CloseBox(); },
                              [d] {
                                  EXPECT_EQ(playback_pane1(d), kPaneStopped);
                                  EXPECT_EQ(playback_state_of(d).mode, kModeDevice);
                              }});
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(box.text, Caption("playback", "playback_err_fail"));
    const play_request& r = playback_last_request();
    const RECT& video = playback_slot_read(d).video;
    EXPECT_EQ(r.kind, 11);
    EXPECT_EQ(r.device_word, 256);
    EXPECT_EQ(r.one, 1);
    EXPECT_EQ(r.display, d);
    EXPECT_EQ(r.channels[0], 1);
    EXPECT_EQ(r.channels[1], 0);
    EXPECT_EQ(r.video[0], video.left);
    EXPECT_EQ(r.video[2], video.right - video.left);
    EXPECT_GT(r.video[3], 0);
    int32_t channels[kSearchChannelMax] = {};
    EXPECT_EQ(playback_get_channels(d, channels), 1);
    EXPECT_EQ(channels[0], 1);
    // Without a file, or while playing, nothing is asked.
    playback_set_mode(d, kModeGeneral);
    playback_start_request(d);
    const int kind = playback_last_request().kind;
    const uint8_t file[128] = {};
    EXPECT_EQ(playback_start_file_request(d, nullptr), -1);
    playback_set_pane_state(d, 1, kPanePlaying);
    EXPECT_EQ(playback_start_file_request(d, file), -1);
    EXPECT_EQ(playback_last_request().kind, kind);
}

// Which transport buttons show and work, stopped and playing.
TEST_F(PlaybackTest, TransportButtonsFollowTheRunState) {
    struct Case {
        const char* name;
        int pane;
        int backward;
        bool play, pause, playEnabled, stopEnabled, backwardShown, pauseBackward;
    } const cases[] = {
        {"stopped", kPaneStopped, 0, true, false, true, false, true, false},
        {"playing", kPanePlaying, 0, false, true, true, true, true, false},
        {"paused", kPanePaused, 0, true, false, true, true, true, false},
        {"backward", kPanePlaying, 1, true, false, true, true, false, true},
    };
    RunFromMenu(kModeGeneral, {[&] {
                    for (const Case& c : cases) {
                        SCOPED_TRACE(c.name);
                        playback_state& s = playback_state_of(MainDisplayIndex);
                        s.pane_state[1] = c.pane;
                        s.backward_active = c.backward;
                        s.playing_count = 1;
                        playback_update_buttons(MainDisplayIndex, Screen());
                        Pump(); // enabling is told to a control through its queue
                        EXPECT_EQ(Shown(kIdPlay), c.play);
                        EXPECT_EQ(Shown(kIdPause), c.pause);
                        EXPECT_EQ(Enabled(kIdPlay), c.playEnabled);
                        EXPECT_EQ(Enabled(kIdStop), c.stopEnabled);
                        EXPECT_EQ(Enabled(kIdHide), c.stopEnabled);
                        EXPECT_EQ(Shown(kIdPlayBackward), c.backwardShown);
                        EXPECT_EQ(Shown(kIdPauseBackward), c.pauseBackward);
                        // Day stepping stays possible in general mode.
                        EXPECT_TRUE(Enabled(kIdPrev));
                        EXPECT_TRUE(Enabled(kIdNext));
                    }
                }});
}

TEST_F(PlaybackTest, PlayIsEnabledWhileStoppedOnlyInModesThatPlayAChoice) {
    struct Case {
        int mode;
        bool enabled;
    } const cases[] = {{2, true}, {6, true}, {9, true}, {20, true}, {5, false}, {8, false}};
    RunFromMenu(kModeGeneral, {[&] {
                    for (const Case& c : cases) {
                        playback_set_mode(MainDisplayIndex, c.mode);
                        playback_state_of(MainDisplayIndex).pane_state[1] = kPaneStopped;
                        playback_update_buttons(MainDisplayIndex, Screen());
                        Pump();
                        EXPECT_EQ(Enabled(kIdPlay), c.enabled) << c.mode;
                    }
                }});
}

TEST_F(PlaybackTest, TheSpeedTextShowsEmptyAtNormalSpeed) {
    struct Case {
        int speed;
        const char* text;
    } const cases[] = {{0, "XMAX"}, {2, "X128"}, {8, "X2"}, {9, "X1"}, {-1, "X1"}, {12, "X1/8"}};
    for (const Case& c : cases) {
        char text[kSpeedTextSize];
        playback_speed_text(c.speed, text);
        EXPECT_STREQ(text, c.text) << c.speed;
    }
    RunFromMenu(kModeGeneral, {[] {
                    playback_state_of(MainDisplayIndex).pane_state[1] = kPanePlaying;
                    playback_show_speed(MainDisplayIndex, Screen(), kSpeedNormal);
                    EXPECT_STREQ(GetWindowCaption(Control(kIdSpeedText)), "");
                    const std::string down = Caption("playback", "playback_speeddown");
                    EXPECT_EQ(GetWindowCaption(Control(kIdSpeedDown)), down + "(X1)");
                }});
}

// The switch from each mode of the model's menu to each other one.
TEST_F(PlaybackTest, ModeSwitchShowsTheTabAndBarOfTheNewMode) {
    const int modes[] = {kModeGeneral, kModeEvent,  kModeTag,    kModeSmart,
                         kModeMulti,   kModeDevice, kModePicture};
    auto barOf = [](int mode) -> intptr_t {
        switch (mode) {
            case kModeDevice:
                return kIdDevStop;
            case kModePicture:
                return kIdPicFirst + 1;
            case kModeSmart:
                return kIdSmartStop;
            default:
                return kIdStop;
        }
    };
    const intptr_t bars[] = {kIdStop, kIdDevStop, kIdPicFirst + 1, kIdSmartStop};
    RunFromMenu(kModeGeneral, {[&] {
                    const HWND w = Screen();
                    for (const int from : modes)
                        for (const int to : modes) {
                            if (from == to) continue;
                            SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
                            playback_switch_mode(MainDisplayIndex, w, from);
                            playback_slot_write(MainDisplayIndex)->key_lock = 1;
                            playback_switch_mode(MainDisplayIndex, w, to);
                            EXPECT_EQ(playback_state_of(MainDisplayIndex).mode, to);
                            EXPECT_EQ(playback_slot_read(MainDisplayIndex).last_mode, to);
                            EXPECT_EQ(playback_get_key_lock(MainDisplayIndex), 0);
                            for (int tab = 0; tab < kModeTabs; ++tab)
                                EXPECT_EQ(Shown(kIdTabFirst + tab), tab == playback_tab_of_mode(to))
                                    << tab;
                            for (const intptr_t bar : bars)
                                EXPECT_EQ(Shown(bar), bar == barOf(to)) << bar;
                        }
                }});
}

TEST_F(PlaybackTest, TheDrawFrameButtonFollowsPicturesAndDevices) {
    custom_.features1 |= SIM_FEATURE_DRAW_FRAME;
    g_dev_ability = &custom_;
    struct Case {
        int from, to;
        bool enabled;
    } const cases[] = {{kModePicture, kModeDevice, false},
                       {kModePicture, kModeGeneral, true},
                       {kModeGeneral, kModePicture, false},
                       {kModeDevice, kModeSmart, true}};
    RunFromMenu(kModeGeneral, {[&] {
                    ASSERT_TRUE(IsWindow(Control(kIdDrawFrame)));
                    for (const Case& c : cases) {
                        playback_switch_mode(MainDisplayIndex, Screen(), c.from);
                        playback_switch_mode(MainDisplayIndex, Screen(), c.to);
                        Pump();
                        EXPECT_EQ(Enabled(kIdDrawFrame), c.enabled) << c.from << " -> " << c.to;
                    }
                }});
}

TEST_F(PlaybackTest, TheModeMenuOffersSevenModesForTheModel) {
    const HMENU menu = playback_build_mode_menu();
    ASSERT_NE(menu, static_cast<HMENU>(0));
    std::vector<int> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        ids.push_back(GetMenuItemID(menu, i));
    DestroyMenu(menu);
    // No summary: the model's hardware does not offer it.
    EXPECT_EQ(ids, (std::vector<int>{17504, 17505, 17506, 17507, 17509, 17510, 17511}));
    custom_.features1 &= ~0x80u;
    g_dev_ability = &custom_;
    const HMENU without = playback_build_mode_menu();
    EXPECT_EQ(GetMenuItemCount(without), 6);
    DestroyMenu(without);
}

// A playback mode used often is offered among the right-click menu's
// frequent pages, with its tab's caption and picture.
TEST_F(PlaybackTest, TheModesAreEntriesOfTheFrequentMenus) {
    playback_load_bitmaps();
    int count = 0;
    const menu_entry* entries = menu_group_entries(kGroupPlayback, &count);
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(count, 8);
    for (int i = 0; i < count; ++i) {
        ASSERT_NE(entries[i].resource, nullptr) << i;
        EXPECT_STREQ(entries[i].resource->caption, Caption("playback", kPlaybackTabKeys[i][0]));
        EXPECT_GT(entries[i].normal.width, 0u) << i;
        EXPECT_EQ(entries[i].selected.bits, entries[i].normal.bits) << i;
    }
    menu_usage_row rows[1] = {};
    rows[0].group = kGroupPlayback;
    rows[0].item = 3;
    rows[0].count = kUsualMenuMinUses + 1;
    const HMENU usual = rightmenu_usual_items_of(rows, 1);
    ASSERT_NE(usual, static_cast<HMENU>(0));
    ASSERT_EQ(GetMenuItemCount(usual), 1);
    EXPECT_EQ(GetMenuItemID(usual, 0), ShortcutCommand(kGroupPlayback, 3));
    DestroyMenu(usual);
}

TEST_F(PlaybackTest, MenuItemsSwitchModesAndCountAUse) {
    RunFromMenu(kModeGeneral, {[] {
                    playback_first_use() = 0;
                    Command(kIdModeItemFirst + 0); // the mode shown: nothing
                    EXPECT_EQ(playback_first_use(), 0);
                    Command(kIdModeItemFirst + 3);
                    EXPECT_EQ(playback_state_of(MainDisplayIndex).mode, kModeSmart);
                    EXPECT_EQ(playback_first_use(), 1);
                }});
}

// Keys with and without the key lock; the lock is only taken in general mode.
TEST_F(PlaybackTest, KeysHonourTheKeyLock) {
    RunFromMenu(
        kModeGeneral,
        {[this] {
             const HWND w = Screen();
             const int d = MainDisplayIndex;
             playback_set_mode(d, kModeEvent);
             EXPECT_EQ(playback_on_key(d, w, 150), 0);
             EXPECT_EQ(playback_get_key_lock(d), 0);
             playback_set_mode(d, kModeGeneral);
             EXPECT_EQ(playback_on_key(d, w, 150), -1); // locked now: the key goes on too
             EXPECT_EQ(playback_get_key_lock(d), 1);
             struct Case {
                 int key;
                 int result;
             } const cases[] = {{SCANCODE_ESCAPE, -1}, {28, -1}, {105, -1}, {106, -1}, {156, 0}};
             for (const Case& c : cases) {
                 EXPECT_EQ(playback_on_key(d, w, c.key), c.result) << c.key;
                 EXPECT_TRUE(IsWindow(w)) << c.key; // Esc does not close while locked
             }
             playback_on_key(d, w, 150);
             EXPECT_EQ(playback_get_key_lock(d), 0);
             PostNextStep(host_); // Enter plays now, and its failure box runs a loop
             EXPECT_EQ(playback_on_key(d, w, 28), 0);
         },
         [] { EXPECT_TRUE(CloseBox().shown); }});
}

TEST_F(PlaybackTest, TheFirstKeyCountsOneUseOfTheMode) {
    struct Case {
        int key;
        int previewMode;
        bool counts;
    } const cases[] = {{105, PREVIEW_MODE_PLAYBACK, true},
                       {105, PREVIEW_MODE_LIVE, false},
                       {128, PREVIEW_MODE_PLAYBACK, false},
                       {103, PREVIEW_MODE_PLAYBACK, true}};
    RunFromMenu(kModeGeneral, {[&] {
                    for (const Case& c : cases) {
                        playback_first_use() = 1;
                        set_preview_mode(MainDisplayIndex, c.previewMode);
                        playback_on_key(MainDisplayIndex, Screen(), c.key);
                        EXPECT_EQ(playback_first_use(), c.counts ? 0 : 1) << c.key;
                    }
                    set_preview_mode(MainDisplayIndex, PREVIEW_MODE_PLAYBACK);
                }});
}

// Opening the screen fills its pixels about once: the video's colour goes
// around the side bar's page and the smart tools, the bar's colour stays out
// from under the bottom band's opaque picture, and the side bar's page goes
// around its channel list, which fills its own rows.
TEST_F(PlaybackTest, OpeningFillsTheScreenAboutOnce) {
    for (const int mode : {kModeGeneral, kModeSmart}) {
        SCOPED_TRACE(mode);
        std::optional<ov_test::FillCount> count(std::in_place, RECT{0, 0, 1024, 768});
        long long filled = 0;
        RECT screen{};
        RunFromMenu(mode, {[&] {
                        Pump();
                        filled = count->pixels();
                        count.reset();
                        GetWindowRect(Screen(), &screen);
                    }});
        const double area = double(screen.right - screen.left) * (screen.bottom - screen.top);
        ASSERT_GT(area, 0);
        EXPECT_GT(filled / area, 0.5);
        EXPECT_LE(filled / area, 1.0);
    }
}

// The side bar's calendar erases all of its box itself: the page beneath
// leaves it out, so opening fills it once, not twice.
TEST_F(PlaybackTest, OpeningFillsTheCalendarOnce) {
    RECT box{};
    const auto calendarBox = [&box] {
        const HWND cal = GetDlgItem(sidebar_page_of(MainDisplayIndex), kIdSidebarCalendar);
        ASSERT_TRUE(IsWindowVisible(cal));
        GetClientRect(cal, &box);
        ClientToScreen(cal, &box.left, &box.top);
        ClientToScreen(cal, &box.right, &box.bottom);
    };
    RunFromMenu(kModeGeneral, {calendarBox});
    const double area = double(box.right - box.left) * (box.bottom - box.top);
    ASSERT_GT(area, 0);
    std::optional<ov_test::FillCount> count(std::in_place, box);
    long long filled = 0;
    RunFromMenu(kModeGeneral, {[&] {
                    Pump();
                    filled = count->pixels();
                    count.reset();
                }});
    EXPECT_GT(filled / area, 0.5);
    EXPECT_LE(filled / area, 1.0);
}

// The first paint is the whole screen: a repaint of everything changes no
// pixel (a hidden twin's erase arriving after its visible twin drew would
// leave a hole until the next repaint).
TEST_F(PlaybackTest, TheFirstPaintMatchesAFullRepaint) {
    struct Case {
        int language;
        int mode;
    } const cases[] = {{1, kModeGeneral}, {2, kModeGeneral}, {1, kModeSmart}, {2, kModeSummary}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.language << " mode " << c.mode);
        RestartIn(c.language);
        set_display_login(MainDisplayIndex, 0, 1);
        ov_test::RgbImage first, repainted;
        RunFromMenu(c.mode, {[this, &first, &repainted] {
                        Pump();
                        first = CaptureScreen(RECT{0, 0, 1024, 768});
                        InvalidateRect(Screen(), nullptr, TRUE);
                        Pump();
                        repainted = CaptureScreen(RECT{0, 0, 1024, 768});
                    }});
        ASSERT_EQ(first.pixels.size(), repainted.pixels.size());
        size_t differing = 0;
        for (size_t i = 0; i < first.pixels.size(); ++i)
            differing += first.pixels[i] != repainted.pixels[i];
        EXPECT_EQ(differing, 0u);
    }
}

// The screen as a person sees it: general, smart and summary mode in both
// languages.
TEST_F(PlaybackTest, LooksLikeARecorderPlaybackScreen) {
    struct Case {
        int language;
        int mode;
        const char* name;
    } const cases[] = {
        {1, kModeGeneral, "playback_general_en"}, {2, kModeGeneral, "playback_general_zh"},
        {1, kModeSmart, "playback_smart_en"},     {2, kModeSmart, "playback_smart_zh"},
        {1, kModeSummary, "playback_summary_en"}, {2, kModeSummary, "playback_summary_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartIn(c.language);
        set_display_login(MainDisplayIndex, 0, 1);
        ov_test::RgbImage image;
        RunFromMenu(c.mode, {[] {},
                             [this] {
                                 // Paints wait behind posted steps: the whole screen now.
                                 InvalidateRect(Screen(), nullptr, TRUE);
                                 Pump();
                             },
                             [&] {
                                 image = CaptureScreen(RECT{0, 0, 1024, 768});
                                 SaveScreenshot(c.name, image);
                             }});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

} // namespace
} // namespace playback_test
