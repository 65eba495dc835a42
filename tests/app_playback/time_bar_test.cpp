// The time bar's notifications: a click or the end of a drag seeks (and, as
// the player takes no seek here, prints its failure once), the zoom keeps
// the hours shown, Stop puts the bar back to the whole day, and the times
// read off the bar.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/core/search_hooks.h"
#include "app/playback/mode_switch.h"
#include "app/playback/selection_state.h"
#include "app/playback/sidebar.h"
#include "app/playback/thumbnail.h"
#include "base/big_bit.h"
#include "base/display_model.h"
#include "app/playback/time_bar.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/trackbar.h"
#include "ov/dialog.h"
#include "playback_fixture.h"
#include "sim/device.h"

namespace playback_test {
namespace {

constexpr int64_t kMarch15 = 1773532800; // 2026-03-15 00:00:00 UTC
const char kTimeFailure[] = "---PLAY_SKIP_BY_TIME_E sc_play_skip error!!!\n";
const char kPercentFailure[] = "---PLAY_SKIP_BY_PERCENT_E sc_play_skip error!!!\n";

// Runs with the time zone set, then gives the old one back.
class TimeZone {
  public:
    explicit TimeZone(const char* zone) {
        const char* old = getenv("TZ");
        had_ = old != nullptr;
        if (had_) saved_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (had_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    bool had_ = false;
    std::string saved_;
};

void Notify(intptr_t bar, int code) {
    SendMessage(get_playback_window_of(MainDisplayIndex), WMSG_COMMAND,
                static_cast<WPARAM>(code) << 16 | static_cast<WPARAM>(bar), 0);
}

// One notification and what must hold after it.
struct Note {
    int code;
    bool dragging; // drag_active afterwards
};

// A click or a drag on the bar of a mode, with pane 1 in a state: what is
// printed over the whole sequence and the percent stored for the pane.
TEST_F(PlaybackTest, ClicksAndDragsSeekOnceAtTheEnd) {
    const std::string percentAt40 = std::string(kPercentFailure) + "---percent = 40\n";
    struct Case {
        const char* name;
        int mode;
        int state;
        intptr_t bar;
        std::vector<Note> notes;
        std::string printed;
        int pane;    // whose percent is checked (-1: none)
        int percent; // the percent expected for it
    };
    const std::vector<Note> drag = {{TRACKBAR_NOTE_PRESSED, false},
                                    {TRACKBAR_NOTE_DRAGGED, true},
                                    {TRACKBAR_NOTE_DRAGGED, true},
                                    {TRACKBAR_NOTE_RELEASED, false}};
    const std::vector<Note> click = {{TRACKBAR_NOTE_STEPPED, false}};
    const std::vector<Case> cases = {
        {"click by time", kModeGeneral, kPanePlaying, kIdTimeBar, click, kTimeFailure, -1, 0},
        {"drag by time", kModeGeneral, kPanePlaying, kIdTimeBar, drag, kTimeFailure, -1, 0},
        {"click stopped, day mode", kModeEvent, kPaneStopped, kIdTimeBar, click, kTimeFailure, -1,
         0},
        {"click by percent", kModeDevice, kPanePlaying, kIdDevProgress, click, percentAt40, 1, 40},
        {"drag by percent", kModeDevice, kPanePlaying, kIdDevProgress, drag, percentAt40, 1, 40},
        {"click stopped, device", kModeDevice, kPaneStopped, kIdDevProgress, click, "", 1, 40},
        {"drag paused, device",
         kModeDevice,
         kPanePaused,
         kIdDevProgress,
         {{TRACKBAR_NOTE_DRAGGED, false}, {TRACKBAR_NOTE_RELEASED, false}},
         "",
         1,
         40},
        {"focus lost",
         kModeGeneral,
         kPanePlaying,
         kIdTimeBar,
         {{TRACKBAR_NOTE_KILL_FOCUS, false}},
         "",
         -1,
         0},
    };
    RunFromMenu(kModeGeneral, {[&] {
                    const int d = MainDisplayIndex;
                    for (const Case& c : cases) {
                        playback_state& s = playback_state_of(d);
                        s.mode = c.mode;
                        s.drag_active = 0;
                        playback_set_pane_state(d, 1, c.state);
                        playback_set_pane_percent(d, 1, 0);
                        SendMessage(Control(c.bar), TRACKBAR_SET_RANGE, 0, 100);
                        SendMessage(Control(c.bar), TRACKBAR_SET_POS, 40, 0);
                        testing::internal::CaptureStdout();
                        for (const Note& n : c.notes) {
                            Notify(c.bar, n.code);
                            EXPECT_EQ(s.drag_active != 0, n.dragging) << c.name << " " << n.code;
                        }
                        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.name;
                        if (c.pane > 0)
                            EXPECT_EQ(playback_get_pane_percent(d, c.pane), c.percent) << c.name;
                    }
                    playback_state_of(d).mode = kModeGeneral;
                }});
}

// While the thumbnail is on, pressing the bar holds it over the bar,
// dragging asks for the picture of the bar's place and the release lets
// it go; losing the focus hides it.
TEST_F(PlaybackTest, ADragCarriesTheThumbnailAlong) {
    struct Step {
        int code;
        int hover, refresh;
    } const steps[] = {
        {TRACKBAR_NOTE_PRESSED, 1, 0},
        {TRACKBAR_NOTE_DRAGGED, 1, 1},
        {TRACKBAR_NOTE_RELEASED, 0, 0},
    };
    RunFromMenu(kModeGeneral, {[&] {
                    const int d = MainDisplayIndex;
                    playback_set_pane_state(d, 1, kPanePlaying);
                    playback_slot_write(d)->thumb_enabled = 1;
                    testing::internal::CaptureStdout();
                    for (const Step& s : steps) {
                        Notify(kIdTimeBar, s.code);
                        const playback_thumb_state* t = playback_thumb_state_of(d);
                        EXPECT_EQ(t->hover, s.hover) << s.code;
                        EXPECT_EQ(t->refresh_now, s.refresh) << s.code;
                    }
                    EXPECT_EQ(testing::internal::GetCapturedStdout(), kTimeFailure);
                    ASSERT_TRUE(IsWindow(Control(kIdThumbnail)));
                    ShowWindow(Control(kIdThumbnail), SW_SHOW);
                    ASSERT_TRUE(IsWindowVisible(Control(kIdThumbnail)));
                    Notify(kIdTimeBar, TRACKBAR_NOTE_KILL_FOCUS);
                    EXPECT_FALSE(IsWindowVisible(Control(kIdThumbnail)));
                    playback_slot_write(d)->thumb_enabled = 0;
                    reset_playback_thumbs();
                }});
}

// The end of a seek puts the pane's time at the local midnight of its day,
// also in the local hours whose UTC date is the day before.
TEST_F(PlaybackTest, ASeekTakesThePaneToTheStartOfItsDay) {
    const TimeZone zone("CST-8");
    for (const int64_t time : {kMarch15 + 50000, kMarch15 - 6 * 3600}) {
        RunFromMenu(kModeGeneral, {[&] {
                        const int d = MainDisplayIndex;
                        playback_set_pane_state(d, 1, kPanePlaying);
                        playback_set_pane_time(d, -1, time);
                        testing::internal::CaptureStdout();
                        Notify(kIdTimeBar, TRACKBAR_NOTE_STEPPED);
                        testing::internal::GetCapturedStdout();
                        EXPECT_EQ(playback_get_pane_time(d, -1), kMarch15 - 8 * 3600) << time;
                    }});
    }
}

// The play-time message puts the thumb at the pane's local time of day.
TEST_F(PlaybackTest, ThePlayTimeShowsAtItsLocalTimeOfDay) {
    struct Case {
        const char* zone;
        int64_t time;
        int seconds;
    } const cases[] = {
        {"UTC", kMarch15 + 10 * 3600, 10 * 3600},
        {"CST-8", kMarch15 + 10 * 3600, 18 * 3600},
        {"CST-8", kMarch15 - 7 * 3600, 3600}, // 01:00 local, the UTC day before
    };
    for (const Case& c : cases) {
        const TimeZone zone(c.zone);
        RunFromMenu(kModeGeneral, {[&] {
                        const int d = MainDisplayIndex;
                        playback_set_pane_time(d, -1, c.time);
                        SendMessage(Screen(), kMsgShowTime, static_cast<WPARAM>(d), -1);
                        int seconds = -1;
                        SendMessage(Control(kIdTimeBar), TRACKBAR_GET_TIME_TEXT, 0,
                                    reinterpret_cast<LPARAM>(&seconds));
                        EXPECT_EQ(seconds, c.seconds) << c.zone << " " << c.time;
                    }});
    }
}

// The bar's hours are kept when its zoom changes them; its ends only count
// in the modes that seek by time.
TEST_F(PlaybackTest, TheBarZoomKeepsItsHours) {
    struct Case {
        int mode;
        int code;
        bool stored;
    } const cases[] = {
        {kModeGeneral, TRACKBAR_NOTE_MIN, true},    {kModeEvent, TRACKBAR_NOTE_MAX, true},
        {kModeSummary, TRACKBAR_NOTE_MIN, false},   {kModeGeneral, TRACKBAR_NOTE_ZOOMED, true},
        {kModeSummary, TRACKBAR_NOTE_ZOOMED, true}, {kModeGeneral, TRACKBAR_NOTE_CHANGED, false},
    };
    RunFromMenu(kModeGeneral, {[&] {
                    const int d = MainDisplayIndex;
                    SendMessage(Control(kIdTimeBar), TRACKBAR_SET_TIME_RANGE,
                                reinterpret_cast<WPARAM>("6"), reinterpret_cast<LPARAM>("12"));
                    for (const Case& c : cases) {
                        playback_state_of(d).mode = c.mode;
                        playback_set_pane_state(d, 1, kPanePlaying);
                        playback_set_bar_hours(d, 0, 24);
                        Notify(kIdTimeBar, c.code);
                        const playback_slot& s = playback_slot_read(d);
                        EXPECT_EQ(s.bar_first_hour, c.stored ? 6 : 0) << c.mode << " " << c.code;
                        EXPECT_EQ(s.bar_last_hour, c.stored ? 12 : 24) << c.mode << " " << c.code;
                    }
                    playback_state_of(d).mode = kModeGeneral;
                }});
}

// The record-duration text shows the span of the time bar's channels: the
// smart mode's one channel, the multi mode's selected pane, else the
// checked rows; the spans are read again first.
struct SpanText {
    int resets = 0;
    intptr_t id = 0;
    std::vector<uint32_t> bits;
};
SpanText g_spanText;

TEST_F(PlaybackTest, TheTimeBarChannelsShowTheirSpanText) {
    search_hooks hooks = area_search();
    hooks.reset_time_spans = [](const big_bit*) { ++g_spanText.resets; };
    hooks.show_time_span = [](HWND window, intptr_t id, const big_bit* set) {
        g_spanText.id = id;
        g_spanText.bits.clear();
        for (uint32_t i = 0; i < BIG_BIT_BITS; ++i)
            if (big_bit_check(set, i)) g_spanText.bits.push_back(i);
        SetWindowText(GetDlgItem(window, id), "span");
    };
    struct Case {
        int mode;
        std::vector<uint32_t> bits;
    } const cases[] = {{kModeGeneral, {0, 2}}, {kModeSmart, {4}}, {kModeMulti, {1}}};
    const search_hooks* saved = &area_search();
    RunFromMenu(kModeGeneral, {[&] {
                    const int d = MainDisplayIndex;
                    const HWND list = GetDlgItem(sidebar_page_of(d), kIdSidebarList);
                    for (int r = 0; r < 12; ++r)
                        SendMessage(list, LISTVIEW_UNCHECK_ITEM, static_cast<WPARAM>(r), 0);
                    SendMessage(list, LISTVIEW_CHECK_ITEM, 0, 0);
                    SendMessage(list, LISTVIEW_CHECK_ITEM, 2, 0);
                    const int32_t five[kSearchChannelMax] = {5};
                    playback_store_bar_channels(d, 1, five);
                    playback_slot_write(d)->selected_pane = 2;
                    set_search_hooks(&hooks);
                    for (const Case& c : cases) {
                        g_spanText = {};
                        SetWindowText(Control(kIdDurationText), "");
                        playback_state_of(d).mode = c.mode;
                        playback_time_bar_channels(d, Screen());
                        EXPECT_EQ(g_spanText.resets, 1) << c.mode;
                        EXPECT_EQ(g_spanText.id, kIdDurationText) << c.mode;
                        EXPECT_EQ(g_spanText.bits, c.bits) << c.mode;
                        EXPECT_STREQ(GetWindowCaption(Control(kIdDurationText)), "span") << c.mode;
                    }
                    set_search_hooks(saved);
                    // The recorder reports no span: the text stays empty.
                    playback_state_of(d).mode = kModeGeneral;
                    playback_time_bar_channels(d, Screen());
                    EXPECT_STREQ(GetWindowCaption(Control(kIdDurationText)), "");
                }});
}

// A zoomed bar shows the whole day again after any mode switch: its hours
// and its labels, also on the way back from a mode without the time bar.
TEST_F(PlaybackTest, AModeSwitchUnzoomsTheBar) {
    const std::vector<std::vector<int>> paths = {
        {kModeEvent},
        {kModeTag},
        {kModeSmart},
        {kModeMulti},
        {kModePicture, kModeGeneral},
        {kModeDevice, kModeGeneral},
        {kModeSmart, kModeGeneral},
    };
    RunFromMenu(kModeGeneral, {[&] {
                    const int d = MainDisplayIndex;
                    for (const std::vector<int>& path : paths) {
                        playback_switch_mode(d, Screen(), kModeGeneral);
                        SendMessage(Control(kIdTimeBar), TRACKBAR_SET_TIME_RANGE,
                                    reinterpret_cast<WPARAM>("6"), reinterpret_cast<LPARAM>("12"));
                        playback_set_bar_hours(d, 6, 12);
                        for (int mode : path)
                            playback_switch_mode(d, Screen(), mode);
                        const playback_slot& s = playback_slot_read(d);
                        EXPECT_EQ(s.bar_first_hour, 0) << path.front();
                        EXPECT_EQ(s.bar_last_hour, 24) << path.front();
                        int first = -1, last = -1;
                        SendMessage(Control(kIdTimeBar), TRACKBAR_GET_TIME_RANGE,
                                    reinterpret_cast<WPARAM>(&first),
                                    reinterpret_cast<LPARAM>(&last));
                        EXPECT_EQ(first, 0) << path.front();
                        EXPECT_EQ(last, 24) << path.front();
                    }
                }});
}

int g_markLoads = 0;
void CountMarks(const big_bit&, int64_t, int64_t, int32_t marks[31]) {
    ++g_markLoads;
    std::fill_n(marks, 31, 0);
}

// The draw-frame button changes which days hold records: the calendar's
// marks are loaded again in the modes whose side bar shows the calendar.
TEST_F(PlaybackTest, TheDrawFrameButtonReloadsTheDayMarks) {
    custom_.features1 |= SIM_FEATURE_DRAW_FRAME;
    g_dev_ability = &custom_;
    set_sidebar_mark_source(CountMarks);
    struct Case {
        int mode;
        int loads;
    } const cases[] = {{kModeGeneral, 1}, {kModeSmart, 1}, {kModeMulti, 1}, {kModeEvent, 0}};
    RunFromMenu(kModeGeneral, {[&] {
                    const int d = MainDisplayIndex;
                    for (const Case& c : cases) {
                        playback_switch_mode(d, Screen(), c.mode);
                        g_markLoads = 0;
                        SendMessage(Control(kIdDrawFrame), BUTTON_SET_CHECK, BUTTON_CHECKED, 0);
                        SendMessage(Screen(), WMSG_COMMAND, static_cast<WPARAM>(kIdDrawFrame), 0);
                        EXPECT_EQ(g_markLoads, c.loads) << c.mode;
                        EXPECT_EQ(search_get_display_flag(d), kRecordModeDrawFrame) << c.mode;
                        SendMessage(Control(kIdDrawFrame), BUTTON_SET_CHECK, BUTTON_UNCHECKED, 0);
                    }
                }});
}

// Stop shows the whole day again; with no calendar day chosen the day
// searched stays.
TEST_F(PlaybackTest, StopPutsTheBarBackToTheWholeDay) {
    int64_t dayStart = 0, dayEnd = 0;
    playback_local_day(2026, 3, 15, &dayStart, &dayEnd);
    for (intptr_t stop : {kIdStop, kIdSmartStop}) {
        RunFromMenu(kModeGeneral, {[&] {
                        const int d = MainDisplayIndex;
                        playback_state_of(d).mode = stop == kIdStop ? kModeGeneral : kModeSmart;
                        SendMessage(Control(kIdTimeBar), TRACKBAR_SET_TIME_RANGE,
                                    reinterpret_cast<WPARAM>("6"), reinterpret_cast<LPARAM>("12"));
                        playback_set_bar_hours(d, 6, 12);
                        search_set_time_range(d, dayStart, dayEnd);
                        SendMessage(Screen(), WMSG_COMMAND, static_cast<WPARAM>(stop), 0);
                        const playback_slot& s = playback_slot_read(d);
                        EXPECT_EQ(s.bar_first_hour, 0) << stop;
                        EXPECT_EQ(s.bar_last_hour, 24) << stop;
                        int first = -1, last = -1;
                        SendMessage(Control(kIdTimeBar), TRACKBAR_GET_TIME_RANGE,
                                    reinterpret_cast<WPARAM>(&first),
                                    reinterpret_cast<LPARAM>(&last));
                        EXPECT_EQ(first, 0) << stop;
                        EXPECT_EQ(last, 24) << stop;
                        int64_t start = 0, end = 0;
                        search_get_time_range(d, &start, &end);
                        EXPECT_EQ(start, dayStart) << stop;
                        EXPECT_EQ(end, dayEnd) << stop;
                        playback_state_of(d).mode = kModeGeneral;
                    }});
    }
}

// The time under the thumb is on the local day of the play window's start;
// the modes without a day have none.
TEST_F(PlaybackTest, TheBarTimeIsOnThePlayWindowsDay) {
    constexpr int kThumb = 10 * 3600 + 61;
    struct Case {
        const char* zone;
        int mode;
        int64_t dayStart;
        int64_t expected;
    } const cases[] = {
        {"UTC", kModeGeneral, kMarch15 + 40000, kMarch15 + kThumb},
        {"CST-8", kModeGeneral, kMarch15 + 40000, kMarch15 - 8 * 3600 + kThumb},
        // A window from its local midnight, whose UTC date is the day before.
        {"CST-8", kModeGeneral, kMarch15 - 8 * 3600, kMarch15 - 8 * 3600 + kThumb},
        {"CST-8", kModeGeneral, kMarch15 - 8 * 3600 + 86399, kMarch15 - 8 * 3600 + kThumb},
        {"UTC", kModeTagResult, kMarch15, kMarch15 + kThumb},
        {"UTC", kModeDevice, kMarch15, 0},
        {"UTC", kModeSummary, kMarch15, 0},
        // A start with no calendar date has no time of day.
        {"UTC", kModeGeneral, INT64_MAX, 0},
    };
    for (const Case& c : cases) {
        const TimeZone zone(c.zone);
        RunFromMenu(kModeGeneral, {[&] {
                        const int d = MainDisplayIndex;
                        playback_state_of(d).mode = c.mode;
                        SendMessage(Control(kIdTimeBar), TRACKBAR_SET_TIME, 0, kThumb);
                        play_window_of(d)->start = c.dayStart;
                        EXPECT_EQ(playback_get_bar_time(d, Screen()), c.expected)
                            << c.zone << " " << c.mode;
                        playback_state_of(d).mode = kModeGeneral;
                    }});
    }
}

// A pane's play time: none while it cannot seek, the bar's while it
// plays, and the searched day's start while stopped.
TEST_F(PlaybackTest, ThePaneTimeFollowsItsState) {
    const TimeZone zone("UTC");
    constexpr int kThumb = 3600;
    struct Case {
        int state;
        int pane;
        int64_t expected;
    } const cases[] = {
        {kPaneNoSeek, 1, 0},
        {kPanePlaying, 1, kMarch15 + kThumb},
        {kPanePaused, -1, kMarch15 + kThumb},
        {kPaneStopped, 1, kMarch15},
        // No such pane: pane 1's time.
        {kPanePlaying, 0, kMarch15 + kThumb},
        {kPanePlaying, kPaneMax + 40, kMarch15 + kThumb},
    };
    RunFromMenu(kModeGeneral, {[&] {
                    const int d = MainDisplayIndex;
                    SendMessage(Control(kIdTimeBar), TRACKBAR_SET_TIME, 0, kThumb);
                    play_window_of(d)->start = kMarch15;
                    search_set_time_range(d, kMarch15 + 500, kMarch15 + 86399);
                    play_window_of(d)->start = kMarch15;
                    for (const Case& c : cases) {
                        playback_set_pane_state(d, 1, c.state);
                        EXPECT_EQ(playback_get_current_time(d, Screen(), c.pane), c.expected)
                            << c.state << " " << c.pane;
                    }
                }});
}

class SpanTest : public PlaybackTest {
  protected:
    void TearDown() override {
        reset_playback_spans();
        PlaybackTest::TearDown();
    }
};

// A span is shared out among the panes in equal parts, the last reaching
// its end; nothing is shared without panes or from a reversed span.
TEST_F(SpanTest, ASpanIsSharedOutAmongThePanes) {
    constexpr playback_span kUntouched{-7, -7};
    struct Case {
        const char* name;
        playback_span span;
        int n;
        std::vector<playback_span> slots; // the first slots after the split
    } const cases[] = {
        {"three panes", {1000, 1100}, 3, {{1000, 1033}, {1033, 1066}, {1066, 1100}, kUntouched}},
        {"one pane", {1000, 1100}, 1, {{1000, 1100}, kUntouched}},
        {"no pane", {1000, 1100}, 0, {kUntouched}},
        {"shorter than the panes", {0, 2}, 3, {{0, 0}, {0, 0}, {0, 2}}},
        {"reversed", {100, 50}, 2, {{0, 0}, {0, 0}, kUntouched}},
        {"more panes than the table", {0, 6400}, 1000, {{0, 100}, {100, 200}}},
    };
    for (const Case& c : cases) {
        std::vector<playback_span> slots(kSpanChannels + 1, kUntouched);
        playback_split_span(c.span, c.n, slots.data());
        for (size_t i = 0; i < c.slots.size(); ++i) {
            EXPECT_EQ(slots[i].start, c.slots[i].start) << c.name << " " << i;
            EXPECT_EQ(slots[i].end, c.slots[i].end) << c.name << " " << i;
        }
        EXPECT_EQ(slots[kSpanChannels].start, kUntouched.start) << c.name;
    }
    std::vector<playback_span> slots(kSpanChannels, kUntouched);
    playback_split_span({0, 6400}, 1000, slots.data());
    EXPECT_EQ(slots[kSpanChannels - 1].end, 6400);
}

// The play window ends where the latest span of the set ends; multi mode
// also starts where its first pane starts; a set without a span keeps it.
TEST_F(SpanTest, ThePlayWindowFollowsTheSpansOfItsChannels) {
    struct Case {
        const char* name;
        int mode;
        std::vector<int> indexes;
        play_window_entry expected;
    } const cases[] = {
        {"two channels", kModeGeneral, {0, 2}, {10, 900}},
        {"one channel", kModeGeneral, {0}, {10, 500}},
        {"multi takes the first start", kModeMulti, {0, 2}, {100, 500}},
        {"nothing recorded", kModeGeneral, {1}, {10, 20}},
        {"no channel", kModeGeneral, {}, {10, 20}},
        {"past the span table", kModeGeneral, {kSpanChannels + 3}, {10, 20}},
    };
    const int d = MainDisplayIndex;
    *playback_channel_span(d, 0) = {100, 500};
    *playback_channel_span(d, 2) = {50, 900};
    for (const Case& c : cases) {
        playback_state_of(d).mode = c.mode;
        *play_window_of(d) = {10, 20};
        big_bit set{};
        for (int i : c.indexes)
            big_bit_set(&set, static_cast<uint32_t>(i));
        playback_update_play_window(d, &set);
        EXPECT_EQ(play_window_of(d)->start, c.expected.start) << c.name;
        EXPECT_EQ(play_window_of(d)->end, c.expected.end) << c.name;
    }
}

// Rebuilding the spans clears them: the recorder reports none.
TEST_F(SpanTest, RebuildingClearsTheSpans) {
    const int d = MainDisplayIndex;
    for (int mode : {kModeGeneral, kModeMulti}) {
        playback_state_of(d).mode = mode;
        *playback_channel_span(d, 0) = {100, 500};
        *playback_channel_span(d, kSpanChannels - 1) = {100, 500};
        playback_build_segments(d);
        EXPECT_EQ(playback_channel_span(d, 0)->end, 0) << mode;
        EXPECT_EQ(playback_channel_span(d, kSpanChannels - 1)->end, 0) << mode;
    }
    EXPECT_EQ(playback_channel_span(d, kSpanChannels), nullptr);
    EXPECT_EQ(playback_channel_span(kDisplaySlots, 0), nullptr);
}

// Another playing channel with a span counts; the channel asked about, a
// channel past the span table and a channel or display out of range do not.
TEST_F(SpanTest, AnotherPlayingChannelsSpanIsFound) {
    const int d = MainDisplayIndex;
    playback_state& s = playback_state_of(d);
    s.playing_count = 3;
    s.playing_channels[0] = 1;
    s.playing_channels[1] = 3;
    s.playing_channels[2] = kSpanChannels + 5;
    *playback_channel_span(d, 2) = {0, 60};
    struct Case {
        int display, channel, expected;
    } const cases[] = {{d, 1, 1}, {d, 3, 0}, {d, 0, 0}, {4, 1, 0}, {-1, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(playback_other_channel_has_span(c.display, c.channel), c.expected)
            << c.display << " " << c.channel;
}

} // namespace
} // namespace playback_test
