// Starting playback from what the side bar shows: Play takes the channel
// list's choice and the calendar's day, Previous and Next move the calendar
// by a day, a channel switch brings the list and calendar along, the smart
// play renews its search condition, and the summary play walks its range
// day by day for the first day with smart hits.
#include <cstring>
#include <ctime>
#include <vector>

#include "app/playback/sidebar.h"
#include "app/playback/smart_area.h"
#include "app/playback/start_play.h"
#include "ov/ctrl/calendar.h"
#include "ov/ctrl/listview.h"
#include "playback_fixture.h"

namespace playback_test {
namespace {

struct Date {
    int year, month, day;
    bool operator==(const Date&) const = default;
};

class StartPlayTest : public PlaybackTest {
  protected:
    static HWND Page() { return sidebar_page_of(MainDisplayIndex); }
    static HWND List() { return GetDlgItem(Page(), kIdSidebarList); }
    static HWND Calendar() { return GetDlgItem(Page(), kIdSidebarCalendar); }
    // The calendar moved to a day as a click moves it.
    static void ShowDay(const Date& date) {
        CalendarDate d{date.year, date.month, date.day, 0};
        SendMessage(Calendar(), CALENDAR_SET_DATE, 0, reinterpret_cast<LPARAM>(&d));
        sidebar_calendar_notify(Calendar(), kIdSidebarCalendar, CALENDAR_NOTE_CHANGED, 0);
    }
    static Date ShownDay() {
        return {static_cast<int>(SendMessage(Calendar(), CALENDAR_GET_YEAR, 0, 0)),
                static_cast<int>(SendMessage(Calendar(), CALENDAR_GET_MONTH, 0, 0)),
                static_cast<int>(SendMessage(Calendar(), CALENDAR_GET_DAY, 0, 0))};
    }
    static void CheckOnly(const std::vector<int>& rows) {
        const auto count = static_cast<int>(SendMessage(List(), LISTVIEW_GET_ITEM_COUNT, 0, 0));
        for (int r = 0; r < count; ++r)
            SendMessage(List(), LISTVIEW_UNCHECK_ITEM, static_cast<WPARAM>(r), 0);
        for (int r : rows)
            SendMessage(List(), LISTVIEW_CHECK_ITEM, static_cast<WPARAM>(r), 0);
    }
    static std::vector<int> SearchChannels() {
        int32_t list[kSearchChannelMax] = {};
        const int n = search_get_channels(MainDisplayIndex, list);
        return std::vector<int>(list, list + n);
    }
    static std::vector<int> CheckedChannels() {
        int32_t list[kSearchChannelMax] = {};
        const int n = sidebar_checked_channels(MainDisplayIndex, list, kSearchChannelMax);
        return std::vector<int>(list, list + n);
    }
    // The search range and the play window both hold the whole local day.
    static void ExpectDayPlayed(const Date& date) {
        const int d = MainDisplayIndex;
        int64_t start = 0, end = 0;
        playback_local_day(date.year, date.month, date.day, &start, &end);
        EXPECT_EQ(search_state_of(d).start_time, start);
        EXPECT_EQ(search_state_of(d).end_time, end);
        EXPECT_EQ(play_window_of(d)->start, start);
        EXPECT_EQ(play_window_of(d)->end, end);
    }
    // Runs action in the screen's loop; the failure box it ends in is read
    // and closed, then check runs.
    void RunWithBox(int mode, std::function<void()> action, std::function<void()> check, Box* box) {
        RunFromMenu(mode, {[this, action] {
                               PostNextStep(host_); // the box runs a loop of its own
                               action();
                           },
                           [box] { *box = CloseBox(); }, std::move(check)});
    }
};

// Play takes the channel page's checked rows while stopped (a playing
// screen keeps its channels), and on the smart and multi pages the selected
// row's channel alone; the day is the calendar's in every mode.
TEST_F(StartPlayTest, PlayTakesTheSideBarsChoice) {
    struct Case {
        const char* what;
        int mode;
        int pane;
        std::vector<int> checked; // rows of the channel page
        int selected;             // row of the smart and multi pages, -1 none chosen
        std::vector<int> channels;
    } const cases[] = {
        {"general, stopped", kModeGeneral, kPaneStopped, {1, 3}, -1, {2, 4}},
        {"general, none checked", kModeGeneral, kPaneStopped, {}, -1, {}},
        {"general, playing", kModeGeneral, kPanePlaying, {0}, -1, {5}},
        {"smart", kModeSmart, kPaneStopped, {}, 2, {3}},
        {"multi", kModeMulti, kPaneStopped, {}, 5, {6}},
    };
    const Date day{2026, 3, 10};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Box box;
        std::vector<int> channels;
        RunWithBox(
            c.mode,
            [&] {
                const int d = MainDisplayIndex;
                const int32_t five[kSearchChannelMax] = {5};
                search_set_channels(d, 1, five);
                if (c.mode == kModeGeneral) CheckOnly(c.checked);
                if (c.selected >= 0)
                    SendMessage(List(), LISTVIEW_SELECT_ITEM, static_cast<WPARAM>(c.selected), 0);
                search_set_channels(d, 1, five);
                ShowDay(day);
                playback_set_pane_state(d, 1, c.pane);
                playback_play_selection(d, Screen());
            },
            [&] {
                channels = SearchChannels();
                ExpectDayPlayed(day);
            },
            &box);
        EXPECT_EQ(channels, c.channels);
        EXPECT_EQ(playback_last_request().channels[0], c.channels.empty() ? 0 : c.channels[0]);
        EXPECT_EQ(box.text, Caption("playback", "playback_err_fail"));
    }
}

int g_hits = 0;
std::vector<std::pair<int64_t, int64_t>> g_asked;
int AskedHits(int, int64_t start, int64_t end) {
    g_asked.emplace_back(start, end);
    return g_hits;
}

int32_t FigureKind() {
    int32_t kind = 0;
    std::memcpy(&kind, reinterpret_cast<const uint8_t*>(&smart_condition()) + kRuleFigureKind,
                sizeof kind);
    return kind;
}

// The smart play keeps the drawn area for the channel it was drawn on and
// starts afresh on another; the condition searches the one channel played,
// and the hits the recorder counts become the screen's hit count. Play
// itself always starts from a fresh condition.
TEST_F(StartPlayTest, TheSmartPlayRenewsItsCondition) {
    struct Case {
        const char* what;
        int played; // the channel played before
        int hits;
        bool play; // the Play button, else a choice in the list
        bool kept; // the drawn rule figure is still there
    } const cases[] = {
        {"the same channel keeps the area", 3, 0, false, true},
        {"another channel starts afresh", 2, 0, false, false},
        {"hits counted", 3, 7, false, true},
        {"Play starts afresh", 3, 0, true, false},
    };
    playback_set_hit_query(AskedHits);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Box box;
        smart_search_condition after{};
        int hitCount = -1;
        g_hits = c.hits;
        RunWithBox(
            kModeSmart,
            [&] {
                const int d = MainDisplayIndex;
                playback_state_of(d).smart_hit_count = 0;
                SendMessage(List(), LISTVIEW_SELECT_ITEM, 2, 0); // channel 3
                const int32_t played[kSearchChannelMax] = {c.played};
                playback_set_channels(d, 1, played);
                smart_search_condition& cond = smart_condition();
                cond.kind = kSmartKindRule;
                cond.channels[6] = 1; // flagged by an earlier search
                const int32_t line = kSmartFigureLine;
                std::memcpy(reinterpret_cast<uint8_t*>(&cond) + kRuleFigureKind, &line,
                            sizeof line);
                if (c.play)
                    Command(kIdSmartPlay);
                else
                    playback_play_selection(d, Screen());
            },
            [&] {
                after = smart_condition();
                hitCount = playback_state_of(MainDisplayIndex).smart_hit_count;
            },
            &box);
        EXPECT_EQ(after.kind, c.kept ? kSmartKindRule : kSmartKindGrid);
        EXPECT_EQ(FigureKind(), c.kept ? kSmartFigureLine : 0);
        for (int i = 0; i < kSmartConditionChannels; ++i)
            EXPECT_EQ(after.channels[i], i == 2 ? 1 : 0) << "channel " << i + 1;
        EXPECT_EQ(hitCount, c.hits);
        EXPECT_EQ(box.text, Caption("playback", "playback_err_fail"));
    }
}

int g_markLoads = 0;
void CountMarks(const big_bit&, int64_t, int64_t, int32_t marks[31]) {
    ++g_markLoads;
    std::fill_n(marks, 31, 0);
}

// Previous and Next move the calendar's day, so that the calendar, the
// search range and the time bar's window show one day; a new month reloads
// the calendar's marks, and a stopped screen plays the channels the list
// holds.
TEST_F(StartPlayTest, DayStepsMoveTheCalendar) {
    struct Case {
        const char* what;
        int mode;
        Date from;
        intptr_t button;
        Date to;
        int loads;
        std::vector<int> channels;
    } const cases[] = {
        {"next day", kModeGeneral, {2026, 3, 10}, kIdNext, {2026, 3, 11}, 0, {2, 3}},
        {"into the next year", kModeGeneral, {2026, 12, 31}, kIdNext, {2027, 1, 1}, 1, {2, 3}},
        {"back into February", kModeGeneral, {2026, 3, 1}, kIdPrev, {2026, 2, 28}, 1, {2, 3}},
        {"multi plays the selected row", kModeMulti, {2026, 6, 15}, kIdPrev, {2026, 6, 14}, 0, {5}},
    };
    set_sidebar_mark_source(CountMarks);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Box box;
        Date shown{};
        std::vector<int> channels;
        RunWithBox(
            c.mode,
            [&] {
                if (c.mode == kModeGeneral)
                    CheckOnly({1, 2});
                else
                    SendMessage(List(), LISTVIEW_SELECT_ITEM, 4, 0);
                ShowDay(c.from);
                g_markLoads = 0;
                Command(c.button);
            },
            [&] {
                shown = ShownDay();
                channels = SearchChannels();
                ExpectDayPlayed(c.to);
            },
            &box);
        EXPECT_EQ(shown, c.to);
        EXPECT_EQ(g_markLoads, c.loads);
        EXPECT_EQ(channels, c.channels);
        EXPECT_EQ(box.text, Caption("playback", "playback_err_fail"));
    }
}

// A channel chosen from the live view's menu while playing: the list checks
// that channel alone and the calendar shows the day searched.
TEST_F(StartPlayTest, AChannelSwitchBringsTheSideBarAlong) {
    Box box;
    std::vector<int> checked;
    Date shown{};
    RunWithBox(
        kModeGeneral,
        [&] {
            const int d = MainDisplayIndex;
            CheckOnly({1});
            playback_state& s = playback_state_of(d);
            s.playing_count = 1;
            s.playing_channels[0] = 2;
            playback_set_pane_state(d, 1, kPanePlaying);
            int64_t start = 0, end = 0;
            playback_local_day(2026, 5, 20, &start, &end);
            search_set_time_range(d, start, end);
            ShowDay({2026, 5, 1});
            playback_switch_channel(d, Screen(), 3);
        },
        [&] {
            checked = CheckedChannels();
            shown = ShownDay();
        },
        &box);
    EXPECT_EQ(checked, std::vector<int>{3});
    EXPECT_EQ(shown, (Date{2026, 5, 20}));
    EXPECT_EQ(box.text, Caption("playback", "playback_err_fail"));
}

// The summary play's range is walked a day at a time from the first day;
// the first day with hits becomes the day played, and a range without any
// says so.
TEST_F(StartPlayTest, TheSummaryRangeIsWalkedForTheFirstDayWithHits) {
    const int d = MainDisplayIndex;
    constexpr int64_t kDay = 86400;
    const int64_t start = 1000 * kDay;
    search_state& s = search_state_of(d);
    s.start_time = start;
    s.end_time = start + 3 * kDay - 1;
    s.channel_count = 1;
    playback_set_hit_query(AskedHits);
    struct Case {
        const char* what;
        int hits;
        int code;
        size_t asked;
        int64_t first;
    } const cases[] = {
        {"hits on the first day", 2, 0, 1, start},
        {"no hits in three days", 0, kSummaryErrNoSmart, 3, start + 2 * kDay},
    };
    for (const Case& c : cases) {
        g_hits = c.hits;
        g_asked.clear();
        int64_t first = start;
        EXPECT_EQ(playback_check_summary_range(d, &first), c.code) << c.what;
        ASSERT_EQ(g_asked.size(), c.asked) << c.what;
        EXPECT_EQ(first, c.first) << c.what;
        for (size_t i = 0; i < c.asked; ++i) {
            EXPECT_EQ(g_asked[i].first, start + static_cast<int64_t>(i) * kDay) << c.what;
            EXPECT_EQ(g_asked[i].second, start + static_cast<int64_t>(i + 1) * kDay - 1) << c.what;
        }
    }
    // A later first day than the search start is where the walk begins.
    g_hits = 1;
    g_asked.clear();
    int64_t first = start + kDay + 5;
    EXPECT_EQ(playback_check_summary_range(d, &first), 0);
    EXPECT_EQ(first, start + kDay + 5);
    ASSERT_EQ(g_asked.size(), 1u);
    EXPECT_EQ(g_asked[0].second, start + 2 * kDay + 4);
}

} // namespace
} // namespace playback_test
