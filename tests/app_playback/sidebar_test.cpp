// The playback screen's side bar on the real layout: which channels its
// lists hold per user and smart rule, which sheet and page each mode shows,
// the calendar's record marks per month, the day change that acts only
// while stopped, checking channels while playing (and a clip running then),
// the synchronous-play buttons and count, and the side bar as it looks in
// both languages.
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/common/rights.h"
#include "app/playback/clips.h"
#include "app/playback/mode_switch.h"
#include "app/playback/sidebar.h"
#include "app/playback/time_bar.h"
#include "ov/ctrl/calendar.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "clip_double.h"
#include "playback_fixture.h"

namespace playback_test {
namespace {

class SidebarTest : public PlaybackTest {
  protected:
    void TearDown() override {
        sim_set_user_record(1, nullptr);
        PlaybackTest::TearDown();
    }
    static HWND Sheet(intptr_t id = kIdSidebarSheet) { return Control(id); }
    static HWND Page(int index, intptr_t sheet = kIdSidebarSheet) {
        return static_cast<HWND>(
            SendMessage(Sheet(sheet), SHEET_GET_PAGE, static_cast<WPARAM>(index), 0));
    }
    static HWND List(HWND page) { return GetDlgItem(page, kIdSidebarList); }
    static HWND Calendar(HWND page) { return GetDlgItem(page, kIdSidebarCalendar); }
    // The channels (value + 1) of a list's rows, in row order.
    static std::vector<int> Channels(HWND list) {
        std::vector<int> out;
        const auto rows = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
        for (int r = 0; r < rows; ++r)
            out.push_back(static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_VALUE, r, 0)) + 1);
        return out;
    }
    static std::vector<int> Checked(HWND list) {
        std::vector<int> out;
        const auto rows = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
        for (int r = 0; r < rows; ++r)
            if (SendMessage(list, LISTVIEW_GET_CHECK, r, 0) == 1)
                out.push_back(static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_VALUE, r, 0)) +
                              1);
        return out;
    }
    static std::vector<int> Range(int first, int last) {
        std::vector<int> out;
        for (int i = first; i <= last; ++i)
            out.push_back(i);
        return out;
    }
    static void SetDay(HWND cal, int year, int month, int day) {
        CalendarDate date{year, month, day, 0};
        SendMessage(cal, CALENDAR_SET_DATE, 0, reinterpret_cast<LPARAM>(&date));
        sidebar_calendar_notify(cal, kIdSidebarCalendar, CALENDAR_NOTE_CHANGED, 0);
    }
    // A user in slot 1 with the playback right on every channel.
    static void AddPlaybackUser() {
        user_record user{};
        snprintf(user.name, sizeof user.name, "%s", "guard");
        user.rights = kRightLocalPlayback;
        for (uint32_t c = 0; c < 64; ++c)
            big_bit_set(&user.channel_rights[3], c); // the local playback set
        ASSERT_EQ(sim_set_user_record(1, &user), 0);
    }
};

// The channel page lists every channel for the administrator, only the
// analog ones for another user (who has no IP channel set); the smart rule
// mask limits the analog channels of the motion and rule lists.
TEST_F(SidebarTest, ChannelListsPerUserAndSmartRule) {
    custom_.analog_channels = 4;
    custom_.ip_channels = 8;
    custom_.smart_rule_channels = 0x5; // channels 1 and 3
    g_dev_ability = &custom_;
    AddPlaybackUser();
    struct Case {
        const char* what;
        int slot, event_type, rule_type, kind;
        std::vector<int> channels;
    } const cases[] = {
        {"administrator", 0, 0, 0, kChannelListGeneral, Range(1, 12)},
        {"another user sees no IP channel", 1, 0, 0, kChannelListGeneral, Range(1, 4)},
        {"motion list ignores the user's IP set", 1, 0, 0, kChannelListMotion, Range(1, 12)},
        {"smart rule of the mask", 0, kEventTypeSmart, 1, kChannelListMotion, {1, 3}},
        {"rule type outside the masked ones", 0, kEventTypeSmart, 3, kChannelListMotion,
         Range(1, 12)},
        {"rule list without the smart type skips 1..16", 0, 0, 0, kChannelListSmartRules, {}},
    };
    RunFromMenu(kModeGeneral, {[&] {
                    const HWND list = List(Page(kPageChannels));
                    ASSERT_TRUE(IsWindow(list));
                    EXPECT_EQ(Channels(list), Range(1, 12)) << "the page as it opened";
                    display_state& state = display_state_of(MainDisplayIndex);
                    for (const Case& c : cases) {
                        state.user_slot = c.slot;
                        sidebar_event_type() = c.event_type;
                        sidebar_rule_type() = c.rule_type;
                        sidebar_fill_channel_list(MainDisplayIndex, list, c.kind);
                        EXPECT_EQ(Channels(list), c.channels) << c.what;
                    }
                    state.user_slot = 0;
                }});
}

// Each mode shows its sheet and page, which becomes the display's page.
TEST_F(SidebarTest, EachModeShowsItsPage) {
    struct Case {
        int mode;
        intptr_t sheet;
        int page;
    } const cases[] = {
        {kModeGeneral, kIdSidebarSheet, kPageChannels},
        {kModeEvent, kIdSidebarSheet, kPageEventSearch},
        {kModeTag, kIdSidebarSheet, kPageTagSearch},
        {kModeSmart, kIdSidebarSheet, kPageSmart},
        {kModeMulti, kIdSidebarSheet, kPageMulti},
        {kModePicture, kIdPictureSheet, kPagePictureSearch},
        {kModeDevice, kIdPictureSheet, kPageDevice},
        {kModeGeneral, kIdSidebarSheet, kPageChannels},
    };
    RunFromMenu(kModeGeneral, {[&] {
                    for (const Case& c : cases) {
                        SCOPED_TRACE(c.mode);
                        playback_switch_mode(MainDisplayIndex, Screen(), c.mode);
                        const intptr_t other =
                            c.sheet == kIdSidebarSheet ? kIdPictureSheet : kIdSidebarSheet;
                        EXPECT_TRUE(IsWindowVisible(Sheet(c.sheet)));
                        EXPECT_FALSE(IsWindowVisible(Sheet(other)));
                        EXPECT_EQ(SendMessage(Sheet(c.sheet), SHEET_GET_ACTIVE_INDEX, 0, 0),
                                  c.page);
                        EXPECT_EQ(sidebar_page_of(MainDisplayIndex), Page(c.page, c.sheet));
                    }
                }});
}

int g_markLoads = 0;

// Marks that tell the month apart: day 1 always marked as an alarm, day
// `month` as a plan.
void MonthMarks(const big_bit&, int64_t start, int64_t, int32_t marks[31]) {
    ++g_markLoads;
    const time_t t = static_cast<time_t>(start);
    tm at{};
    localtime_r(&t, &at);
    for (int d = 0; d < 31; ++d)
        marks[d] = 0;
    marks[0] = CALENDAR_MARK_ALARM;
    marks[at.tm_mon] = CALENDAR_MARK_PLAN;
}

// The marks are loaded once per month the calendar moves to, keyed by that
// month, and not again for a day of the same month.
TEST_F(SidebarTest, CalendarMarksFollowTheMonth) {
    set_sidebar_mark_source(MonthMarks);
    struct Case {
        int year, month, day;
        int loads; // loads so far
    } const cases[] = {
        {2026, 3, 10, 1}, {2026, 3, 12, 1}, {2026, 4, 2, 2}, {2025, 4, 2, 3}, {2026, 2, 27, 4},
    };
    RunFromMenu(
        kModeGeneral, {[&] {
            const HWND cal = Calendar(Page(kPageChannels));
            ASSERT_TRUE(IsWindow(cal));
            g_markLoads = 0;
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
                SetDay(cal, c.year, c.month, c.day);
                EXPECT_EQ(g_markLoads, c.loads);
                const auto mark = [&](int d) {
                    return SendMessage(cal, CALENDAR_GET_DAY_MARK, (c.month << 16) | d, 0);
                };
                EXPECT_EQ(mark(1), CALENDAR_MARK_ALARM);
                EXPECT_EQ(mark(c.month), c.month == 1 ? CALENDAR_MARK_ALARM : CALENDAR_MARK_PLAN);
                EXPECT_EQ(mark(c.month + 1), CALENDAR_MARK_NONE);
                EXPECT_EQ(sidebar_day_marks(MainDisplayIndex)[c.month - 1], CALENDAR_MARK_PLAN);
            }
        }});
}

// The calendar shows the local day that is played, whatever the zone: east
// of UTC a local midnight falls on the day before in UTC.
TEST_F(SidebarTest, TheCalendarShowsThePlayedLocalDayInEveryZone) {
    const char* const machine = std::getenv("TZ");
    const std::string saved = machine ? machine : "";
    RunFromMenu(kModeGeneral, {[&] {
                    const HWND page = Page(kPageChannels);
                    const HWND cal = Calendar(page);
                    const int d = MainDisplayIndex;
                    for (const char* zone : {"", "Asia/Shanghai", "America/New_York"}) {
                        SCOPED_TRACE(zone);
                        if (*zone)
                            setenv("TZ", zone, 1);
                        else if (machine)
                            setenv("TZ", saved.c_str(), 1);
                        else
                            unsetenv("TZ");
                        tzset();
                        int64_t start = 0, end = 0;
                        playback_local_day(2024, 3, 1, &start, &end);
                        search_state_of(d).start_time = start;
                        search_state_of(d).end_time = end;
                        sidebar_sync_calendar(d, page);
                        EXPECT_EQ(SendMessage(cal, CALENDAR_GET_YEAR, 0, 0), 2024);
                        EXPECT_EQ(SendMessage(cal, CALENDAR_GET_MONTH, 0, 0), 3);
                        EXPECT_EQ(SendMessage(cal, CALENDAR_GET_DAY, 0, 0), 1);
                    }
                }});
    if (machine)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// Without a record calendar no day is ever marked.
TEST_F(SidebarTest, TheSimulatedRecorderMarksNoDay) {
    RunFromMenu(kModeGeneral, {[&] {
                    const HWND cal = Calendar(Page(kPageChannels));
                    SetDay(cal, 2026, 5, 1);
                    for (int d = 1; d <= 31; ++d)
                        EXPECT_EQ(SendMessage(cal, CALENDAR_GET_DAY_MARK, (5 << 16) | d, 0), 0)
                            << d;
                }});
}

// Another day becomes the search range only while stopped.
TEST_F(SidebarTest, ADayChangeActsOnlyWhileStopped) {
    struct Case {
        const char* what;
        int state;
        int day;
        bool moved;
    } const cases[] = {
        {"stopped, another day", kPaneStopped, 9, true},
        {"stopped, the same day", kPaneStopped, 9, false},
        {"playing", kPanePlaying, 20, false},
        {"paused", kPanePaused, 21, false},
    };
    RunFromMenu(kModeGeneral, {[&] {
                    const HWND cal = Calendar(Page(kPageChannels));
                    const int d = MainDisplayIndex;
                    SetDay(cal, 2026, 6, 1);
                    for (const Case& c : cases) {
                        playback_set_pane_state(d, 1, c.state);
                        const int64_t before = search_state_of(d).start_time;
                        SetDay(cal, 2026, 6, c.day);
                        int64_t start = 0, end = 0;
                        playback_local_day(2026, 6, c.day, &start, &end);
                        if (c.moved) {
                            EXPECT_EQ(search_state_of(d).start_time, start) << c.what;
                            EXPECT_EQ(search_state_of(d).end_time, end) << c.what;
                        } else {
                            EXPECT_EQ(search_state_of(d).start_time, before) << c.what;
                        }
                    }
                    playback_set_pane_state(d, 1, kPaneStopped);
                }});
}

// Checking and unchecking a row: applied while stopped; undone while paused
// or (for a check) while playing; an uncheck while playing is undone
// silently when no other playing channel has records, else the row is
// checked again and the refusal reported.
TEST_F(SidebarTest, CheckingWhilePlaying) {
    struct Case {
        const char* what;
        int state;
        bool check; // else uncheck
        bool otherHasRecords;
        bool checkedAfter;
        bool box;
    } const cases[] = {
        {"stopped: check applies", kPaneStopped, true, false, true, false},
        {"paused: check undone", kPanePaused, true, false, false, false},
        {"no seek: uncheck undone", kPaneNoSeek, false, false, true, false},
        {"playing: check undone", kPanePlaying, true, true, false, false},
        {"playing: last channel stays", kPanePlaying, false, false, true, false},
        {"playing: one of several is refused", kPanePlaying, false, true, true, true},
    };
    const int d = MainDisplayIndex;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Box box;
        std::vector<int> checked, bar;
        RunFromMenu(
            kModeGeneral,
            {[&] {
                 const HWND list = List(Page(kPageChannels));
                 // Channel 1 shown as playing, channel 2 with records.
                 playback_state& s = playback_state_of(d);
                 s.playing_channels[0] = 1;
                 s.playing_channels[1] = 2;
                 s.playing_count = 2;
                 reset_playback_spans();
                 if (c.otherHasRecords) *playback_channel_span(d, 1) = {100, 500};
                 SendMessage(list, c.check ? LISTVIEW_UNCHECK_ITEM : LISTVIEW_CHECK_ITEM, 0, 0);
                 playback_set_pane_state(d, 1, c.state);
                 PostNextStep(host_); // a box runs its own loop
                 // What the list does on a click, then tells.
                 SendMessage(list, c.check ? LISTVIEW_CHECK_ITEM : LISTVIEW_UNCHECK_ITEM, 0, 0);
                 sidebar_list_notify(list, kIdSidebarList,
                                     c.check ? LISTVIEW_NOTE_CHECKED : LISTVIEW_NOTE_UNCHECKED, 0);
             },
             [&] { box = CloseBox(); },
             [&] {
                 checked = Checked(List(Page(kPageChannels)));
                 int32_t list[kSearchChannelMax] = {};
                 const int n = playback_load_bar_channels(d, list);
                 bar.assign(list, list + n);
                 playback_set_pane_state(d, 1, kPaneStopped);
             }});
        EXPECT_EQ(!checked.empty() && checked[0] == 1, c.checkedAfter);
        EXPECT_EQ(box.shown, c.box);
        if (c.box) EXPECT_EQ(box.text, Caption("playback", "playback_err_fail"));
        if (c.state == kPaneStopped) EXPECT_EQ(bar, std::vector<int>{1});
    }
}

// Unticking a channel while a clip runs starts the clip anew over the
// channels played, after the refusal of the untick: the start records
// cleared and the clip buttons shown for the result; a clip the recorder
// refuses ends, with its box.
TEST_F(SidebarTest, UntickingWhileAClipRunsStartsItAnew) {
    struct Case {
        const char* what;
        int clip, answer;
        int requests, clipAfter;
        std::string clipBox; // empty: none
    } const cases[] = {
        {"no clip", 0, 0, 0, 0, ""},
        {"clip started again", 1, 0, 1, 1, ""},
        {"clip refused", 1, static_cast<int>(kClipErrLimit), 1, 0,
         "At most 1000 clips can be saved."},
    };
    const int d = MainDisplayIndex;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ClipDouble recorder(c.answer);
        Box refusal, clipBox;
        int clipAfter = -1;
        bool stopShown = false, startShown = false;
        playback_clip_starts().fill(playback_clip_start{{7, 9}});
        RunFromMenu(kModeGeneral, {[&] {
                                       const HWND list = List(Page(kPageChannels));
                                       playback_state& s = playback_state_of(d);
                                       s.playing_channels[0] = 1;
                                       s.playing_channels[1] = 2;
                                       s.playing_count = 2;
                                       s.clip_active = c.clip;
                                       reset_playback_spans();
                                       *playback_channel_span(d, 1) = {100, 500};
                                       SendMessage(list, LISTVIEW_CHECK_ITEM, 0, 0);
                                       playback_set_pane_state(d, 1, kPanePlaying);
                                       PostNextStep(host_);
                                       SendMessage(list, LISTVIEW_UNCHECK_ITEM, 0, 0);
                                       sidebar_list_notify(list, kIdSidebarList,
                                                           LISTVIEW_NOTE_UNCHECKED, 0);
                                   },
                                   [&] { refusal = CloseBox(); }, [&] { clipBox = CloseBox(); },
                                   [&] {
                                       clipAfter = playback_state_of(d).clip_active;
                                       stopShown = Shown(kIdClipStop);
                                       startShown = Shown(kIdClipStart);
                                       playback_state_of(d).clip_active = 0;
                                       playback_set_pane_state(d, 1, kPaneStopped);
                                   }});
        EXPECT_EQ(refusal.text, Caption("playback", "playback_err_fail"));
        EXPECT_EQ(Clips().count, c.requests);
        EXPECT_EQ(clipAfter, c.clipAfter);
        EXPECT_EQ(clipBox.shown, !c.clipBox.empty());
        if (!c.clipBox.empty()) EXPECT_EQ(clipBox.text, c.clipBox);
        if (c.requests) {
            EXPECT_EQ(Clips().channels, (std::vector<int>{1, 2}));
            EXPECT_EQ(stopShown, c.clipAfter == 1);
            EXPECT_EQ(startShown, c.clipAfter == 0);
            for (const playback_clip_start& r : playback_clip_starts())
                ASSERT_EQ(r.words[0] | r.words[1], 0u);
        } else {
            EXPECT_EQ(playback_clip_starts()[0].words[0], 7u);
        }
    }
}

// Both synchronous-play buttons clear the list's checks, only while stopped
// in general mode.
TEST_F(SidebarTest, TheSyncButtonsClearTheChecks) {
    struct Case {
        intptr_t button;
        int state;
        bool cleared;
    } const cases[] = {{kIdMaxSync, kPaneStopped, true},
                       {kIdMinSync, kPaneStopped, true},
                       {kIdMaxSync, kPanePlaying, false},
                       {kIdMinSync, kPanePaused, false}};
    RunFromMenu(kModeGeneral, {[&] {
                    const int d = MainDisplayIndex;
                    const HWND page = Page(kPageChannels);
                    const HWND list = List(page);
                    for (const Case& c : cases) {
                        for (int r = 0; r < 3; ++r)
                            SendMessage(list, LISTVIEW_CHECK_ITEM, r, 0);
                        playback_set_pane_state(d, 1, c.state);
                        SendMessage(page, WMSG_COMMAND, static_cast<WPARAM>(c.button), 0);
                        EXPECT_EQ(Checked(list).empty(), c.cleared) << c.button << " " << c.state;
                    }
                    playback_set_pane_state(d, 1, kPaneStopped);
                }});
}

// The multi page's count lists 1..the recorder's limit and shows at most 4;
// a limit of 0 leaves it empty and the count as it was.
TEST_F(SidebarTest, TheMultiCountFollowsTheLimit) {
    struct Case {
        int limit;
        int items;
        int shown;
        int count;
    } const cases[] = {{16, 16, 4, 4}, {2, 2, 2, 2}, {0, 0, -1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        custom_.playback_max_channels = static_cast<uint16_t>(c.limit);
        g_dev_ability = &custom_;
        RunFromMenu(kModeMulti, {[&] {
                        const HWND combo = GetDlgItem(Page(kPageMulti), kIdMultiCombo);
                        ASSERT_TRUE(IsWindow(combo));
                        EXPECT_EQ(SendMessage(combo, COMBO_GET_COUNT, 0, 0), c.items);
                        if (c.shown > 0) {
                            EXPECT_EQ(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0), c.shown);
                            char text[8] = {};
                            GetWindowText(combo, text, sizeof text);
                            EXPECT_EQ(std::string(text), std::to_string(c.shown));
                        }
                        EXPECT_EQ(playback_get_sync_count(MainDisplayIndex), c.count);
                    }});
    }
}

// A count chosen on the multi page becomes the display's, and the play
// starts again in the new layout (refused by the simulated recorder).
TEST_F(SidebarTest, AChosenCountIsTheDisplays) {
    custom_.playback_max_channels = 16;
    g_dev_ability = &custom_;
    Box box;
    RunFromMenu(kModeMulti,
                {[&] {
                     const HWND page = Page(kPageMulti);
                     const HWND combo = GetDlgItem(page, kIdMultiCombo);
                     SendMessage(combo, COMBO_SET_CUR_INDEX, 9, 0);
                     PostNextStep(host_); // the box runs its own loop
                     SendMessage(page, WMSG_COMMAND,
                                 static_cast<WPARAM>(kIdMultiCombo | (COMBO_NOTE_CHANGED << 16)),
                                 0);
                 },
                 [&] { box = CloseBox(); }});
    EXPECT_EQ(playback_get_sync_count(MainDisplayIndex), 9);
    EXPECT_TRUE(box.shown);
}

// The side bar with its calendar, in both languages.
TEST_F(SidebarTest, LooksLikeARecorderSideBar) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "playback_sidebar_en"}, {2, "playback_sidebar_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartIn(c.language);
        set_display_login(MainDisplayIndex, 0, 1);
        ov_test::RgbImage image;
        RunFromMenu(kModeGeneral,
                    {[] {},
                     [&] {
                         const HWND cal = Calendar(Page(kPageChannels));
                         CalendarDate date{2026, 3, 14, 0};
                         SendMessage(cal, CALENDAR_SET_DATE, 0, reinterpret_cast<LPARAM>(&date));
                         SendMessage(cal, CALENDAR_SET_DAY_MARK, (3 << 16) | 5,
                                     CALENDAR_MARK_ALARM);
                         SendMessage(cal, CALENDAR_SET_DAY_MARK, (3 << 16) | 9, CALENDAR_MARK_PLAN);
                         SendMessage(List(Page(kPageChannels)), LISTVIEW_CHECK_ITEM, 1, 0);
                         InvalidateRect(Screen(), nullptr, TRUE);
                         Pump();
                     },
                     [&] {
                         RECT rc{};
                         GetWindowRect(Sheet(), &rc);
                         image = CaptureScreen(rc);
                         SaveScreenshot(c.name, image);
                     }});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

// The screen's first paint draws the side bar's page, its list and
// calendar, and the bands under the time bar as a whole repaint does, in
// each mode with a side-bar page, over whatever the screen showed before.
TEST_F(SidebarTest, TheFirstPaintDrawsTheScreenAsAWholeRepaintDoes) {
    for (int mode : {kModeGeneral, kModeSmart, kModeMulti, kModeEvent}) {
        SCOPED_TRACE(mode);
        SetDCAttr(HDC_SCREEN, DC_ATTR_BRUSH_COLOR, RGB2Pixel(HDC_SCREEN, 0xFF, 0, 0xFF));
        FillBox(HDC_SCREEN, 0, 0, 1024, 768);
        ov_test::RgbImage first, whole;
        RunFromMenu(mode, {[&] {
                        // Posted steps come before the paint: this is the first.
                        Pump();
                        RECT rc{};
                        GetWindowRect(Screen(), &rc);
                        first = CaptureScreen(rc);
                        InvalidateRect(Screen(), nullptr, TRUE);
                        Pump();
                        whole = CaptureScreen(rc);
                    }});
        ASSERT_EQ(first.pixels.size(), whole.pixels.size());
        size_t differ = 0;
        for (size_t i = 0; i < first.pixels.size(); ++i)
            differ += first.pixels[i] != whole.pixels[i];
        EXPECT_EQ(differ, 0u) << "pixels unlike a whole repaint";
    }
}

} // namespace
} // namespace playback_test
